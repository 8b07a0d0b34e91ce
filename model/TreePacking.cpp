#include "model/TreePacking.h"

#include "model/HierNewsGroup.h"
#include "model/TreeArena.h"

#include <utility>
#include <vector>

namespace {
// The old nodes are freed only after every copy is made: freed one by one
// amid the copies, each block would be handed straight back to the next copy
// and the copies would lie where the old nodes did. With an arena the copies
// go into a new one and the old one is released as a whole.
void CopyChildren(CHierNewsGroup* pFolder, CTreeArena* pArena, std::vector<CHierNewsGroup*>& old) {
    for (CHierNewsGroup** ppLink = &pFolder->m_pFirstChild; *ppLink != nullptr;) {
        CHierNewsGroup* pOld = *ppLink;
        CHierNewsGroup* pNew =
            pArena != nullptr
                ? pArena->NewNode(pOld->m_strName.View(), pOld->m_bHasArticles)
                : new CHierNewsGroup(std::move(pOld->m_strName), pOld->m_bHasArticles);
        pNew->m_nLevel = pOld->m_nLevel;
        pNew->m_bExpanded = pOld->m_bExpanded;
        pNew->m_pGroup = pOld->m_pGroup;
        pNew->m_pFirstChild = pOld->m_pFirstChild;
        pNew->m_pNextSibling = pOld->m_pNextSibling;
        pOld->m_pGroup = nullptr;
        pOld->m_pFirstChild = nullptr;
        pOld->m_pNextSibling = nullptr;
        old.push_back(pOld);
        *ppLink = pNew;
        CopyChildren(pNew, pArena, old);
        ppLink = &pNew->m_pNextSibling;
    }
}
} // namespace

void PackInTreeOrder(CHierNewsGroup* pFolder) {
    CArenaFolder* pArenaFolder = AsArenaFolder(pFolder);
    auto pArena = pArenaFolder != nullptr ? std::make_unique<CTreeArena>() : nullptr;
    std::vector<CHierNewsGroup*> old;
    CopyChildren(pFolder, pArena.get(), old);
    for (CHierNewsGroup* pOld : old)
        DeleteNode(pOld);
    // The old nodes' arena goes with the last of them.
    if (pArenaFolder != nullptr)
        pArenaFolder->SwapNodes(std::move(pArena));
}
