// The group search as insertion alone defines it, for comparing the real one
// against: every group of the two top folders, depth first in tree order,
// whose name the pattern finds is copied and inserted below the results
// folder by walking the child chains (no batch), and the folder is folded.
// A results folder that folding made a group node is first made the folder
// "Search Results" again, holding the chain its name spells. Used by the
// model tests and the fuzz targets.
#pragma once

#include "model/FolderManager.h"
#include "pattern/CrePattern.h"
#include "resources/resource.h"

#include <string>
#include <vector>

namespace walked_search {
inline void Gather(const CHierNewsGroup* pFolder, std::vector<const CNewsGroup*>& groups) {
    for (const CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        if (p->m_pGroup != nullptr)
            groups.push_back(p->m_pGroup);
        else
            Gather(p, groups);
    }
}

// "Search Results.a.b" with a record becomes "Search Results" > a > b, the
// record on b, every new node carrying the record's flag.
inline void Unfold(CHierNewsGroup* pResults, const CString& strTitle) {
    std::string rest(pResults->m_strName.GetString() + strTitle.GetLength() + 1);
    CNewsGroup* pGroup = pResults->m_pGroup;
    pResults->m_pGroup = nullptr;
    pResults->SetName(strTitle);
    CHierNewsGroup* pParent = pResults;
    for (;;) {
        const size_t nDot = rest.find('.');
        auto* pNode =
            new CHierNewsGroup(CString(rest.substr(0, nDot).c_str()), pGroup->m_bHasArticles);
        pNode->m_nLevel = static_cast<SHORT>(pParent->m_nLevel + 1);
        pParent->m_pFirstChild = pNode;
        pParent = pNode;
        if (nDot == std::string::npos)
            break;
        rest.erase(0, nDot + 1);
    }
    pParent->m_pGroup = pGroup;
}
} // namespace walked_search

// A pattern that does not compile changes nothing.
inline void SearchByWalking(CFolderManager& manager, const char* pszPattern) {
    CrePattern pattern(nullptr, g_nPatternSyntax);
    if (pattern.Compile(pszPattern) != nullptr)
        return;
    std::vector<const CNewsGroup*> groups, found;
    walked_search::Gather(manager.m_pSubscribed, groups);
    walked_search::Gather(manager.m_pUnsubscribed, groups);
    for (const CNewsGroup* pGroup : groups)
        if (pattern.Search(pGroup->m_strName).m_nStatus >= 0)
            found.push_back(pGroup);

    CString strTitle;
    strTitle.LoadString(IDS_SEARCH_RESULTS);
    CHierNewsGroup* pResults = manager.m_pRoot->m_pFirstChild;
    if (!manager.m_bHaveResults) {
        pResults = new CHierNewsGroup(strTitle, FALSE);
        pResults->m_pNextSibling = manager.m_pRoot->m_pFirstChild;
        manager.m_pRoot->m_pFirstChild = pResults;
        manager.m_bHaveResults = TRUE;
    } else if (pResults->m_pGroup != nullptr && !found.empty()) {
        walked_search::Unfold(pResults, strTitle);
    }
    for (const CNewsGroup* pGroup : found)
        manager.InsertGroup(pResults, new CNewsGroup(pGroup->m_strName, pGroup->m_bHasArticles,
                                                     pGroup->m_nReserved));
    pResults->Fold();
}
