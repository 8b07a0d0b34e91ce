// The group search: copies of matching groups under "Search Results".
#include "model/FolderManager.h"

#include "pattern/CrePattern.h"
#include "platform/core/appservices.h"
#include "resources/resource.h"

#include <vector>

void CFolderManager::SearchGroups(CString strPattern) {
    CrePattern pattern(nullptr, g_nPatternSyntax);
    LPCSTR pszError = pattern.Compile(strPattern);
    if (pszError != nullptr) {
        CString strMessage = CString("The search pattern is invalid:\n\n") + pszError;
        AfxMessageBox(strMessage, MB_OK);
        return;
    }

    CHierNewsGroup* pResults;
    const BOOL bFreshResults = !m_bHaveResults;
    if (!m_bHaveResults) {
        CString strTitle;
        strTitle.LoadString(IDS_SEARCH_RESULTS);
        pResults = new CHierNewsGroup(strTitle, FALSE);
        pResults->m_pNextSibling = m_pRoot->m_pFirstChild;
        m_pRoot->m_pFirstChild = pResults;
        m_bHaveResults = TRUE;
    } else {
        // Nothing else is ever linked ahead of the results folder.
        pResults = m_pRoot->m_pFirstChild;
    }

    if (bFreshResults) {
        // A new results folder holds only what this search inserts, in tree
        // order: its chains stay in order and each copy is placed by walking
        // on from the previous one's place.
        CInOrderBatch batch(*this);
        CollectMatches(m_pSubscribed, pattern, pResults);
        CollectMatches(m_pUnsubscribed, pattern, pResults);
    } else {
        // The folder was folded by earlier searches: its chains are of
        // unknown order, which the checking index handles.
        CInsertBatch batch(*this);
        CollectMatches(m_pSubscribed, pattern, pResults);
        CollectMatches(m_pUnsubscribed, pattern, pResults);
    }
    pResults->Fold();
}

namespace {
// Every group below pFolder, depth first in tree order.
void GatherGroups(const CHierNewsGroup* pFolder, std::vector<const CNewsGroup*>& groups) {
    for (const CHierNewsGroup* pChild = pFolder->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        if (const CNewsGroup* pGroup = pChild->GetNewsGroup())
            groups.push_back(pGroup);
        else
            GatherGroups(pChild, groups);
    }
}
} // namespace

// Every group below pFolder, depth first in tree order, whose full name
// contains a match anywhere (letters a to z in either case). The groups are
// gathered first: a walk that matches and inserts as it goes waits for
// memory at every node and record of a large tree (a fifth of a search that
// finds a million groups), while a list of the records lets them be fetched
// ahead.
void CFolderManager::CollectMatches(CHierNewsGroup* pFolder, CrePattern& pattern,
                                    CHierNewsGroup* pResults) {
    std::vector<const CNewsGroup*> groups;
    GatherGroups(pFolder, groups);
    constexpr size_t nRecordsAhead = 8, nNamesAhead = 4;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i + nRecordsAhead < groups.size())
            __builtin_prefetch(groups[i + nRecordsAhead]);
        if (i + nNamesAhead < groups.size())
            __builtin_prefetch(groups[i + nNamesAhead]->m_strName.GetString());
        const CNewsGroup* pGroup = groups[i];
        if (pattern.SearchStatus(pGroup->m_strName, 0, 0, 0) >= 0)
            InsertGroup(pResults, new CNewsGroup(pGroup->m_strName, pGroup->m_bHasArticles,
                                                 pGroup->m_nReserved));
    }
}
