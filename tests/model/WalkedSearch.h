// The group search as insertion alone defines it, for comparing the real one
// against: every group of the two top folders, depth first in tree order,
// whose name the pattern finds is copied and inserted below a new results
// folder by walking the child chains (no batch), and the folder is folded.
// Used by the model tests and the insertion fuzz target.
#pragma once

#include "model/FolderManager.h"
#include "pattern/CrePattern.h"
#include "resources/resource.h"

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
} // namespace walked_search

// The manager must not have a results folder yet; a pattern that does not
// compile changes nothing.
inline void SearchByWalking(CFolderManager& manager, const char* pszPattern) {
    CrePattern pattern(nullptr, g_nPatternSyntax);
    if (pattern.Compile(pszPattern) != nullptr)
        return;
    CString strTitle;
    strTitle.LoadString(IDS_SEARCH_RESULTS);
    auto* pResults = new CHierNewsGroup(strTitle, FALSE);
    pResults->m_pNextSibling = manager.m_pRoot->m_pFirstChild;
    manager.m_pRoot->m_pFirstChild = pResults;
    manager.m_bHaveResults = TRUE;

    std::vector<const CNewsGroup*> groups;
    walked_search::Gather(manager.m_pSubscribed, groups);
    walked_search::Gather(manager.m_pUnsubscribed, groups);
    for (const CNewsGroup* pGroup : groups)
        if (pattern.Search(pGroup->m_strName).m_nStatus >= 0)
            manager.InsertGroup(pResults, new CNewsGroup(pGroup->m_strName, pGroup->m_bHasArticles,
                                                         pGroup->m_nReserved));
    pResults->Fold();
}
