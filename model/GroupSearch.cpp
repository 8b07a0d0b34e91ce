// The group search: copies of matching groups under "Search Results".
#include "model/FolderManager.h"

#include "pattern/CrePattern.h"
#include "pattern/CreResult.h"
#include "platform/core/appservices.h"
#include "resources/resource.h"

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

    {
        // A new results folder holds only what this search inserts, so its
        // chains are in order and the ordered index applies: a search that
        // finds all 10^6 groups of a generated list took 2.9 s and 618 MB
        // with the checking index, 2.5 s and 509 MB with the ordered one
        // (bench/startup, docs/performance.md).
        CInsertBatch batch(*this, bFreshResults);
        CollectMatches(m_pSubscribed, pattern, pResults);
        CollectMatches(m_pUnsubscribed, pattern, pResults);
    }
    pResults->Fold();
}

// Every group below pFolder, depth first in tree order, whose full name
// contains a match anywhere (letters a to z in either case).
void CFolderManager::CollectMatches(CHierNewsGroup* pFolder, CrePattern& pattern,
                                    CHierNewsGroup* pResults) {
    for (CHierNewsGroup* pChild = pFolder->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        CNewsGroup* pGroup = pChild->GetNewsGroup();
        if (pGroup == nullptr) {
            CollectMatches(pChild, pattern, pResults);
            continue;
        }
        CreResult result = pattern.Search(pGroup->m_strName, 0, 0, 0);
        if (result.m_nStatus >= 0)
            InsertGroup(pResults, new CNewsGroup(pGroup->m_strName, pGroup->m_bHasArticles,
                                                 pGroup->m_nReserved));
    }
}
