#include "model/TreePacking.h"

#include "model/HierNewsGroup.h"
#include "model/TreeArena.h"

#include <utility>
#include <vector>

namespace {
// The live nodes and names in each block of the arena the old nodes lie in,
// so that each block is freed once the last of them has been copied. Loading
// places the groups of one first component together, and the tree keeps each
// first component's subtree together, so the blocks empty one after another
// as the copying walks on: the old tree and its copy are never held whole at
// once, which took a tenth of the peak memory of a large list.
class CBlockRelease {
public:
    CBlockRelease(CTreeArena& arena, const CTreeArena& recordNames)
        : m_arena(arena), m_recordNames(recordNames), m_live(arena.BlockCount(), 0) {}

    // Whether pNode's name shows bytes of a record's name (the end of its
    // own record's, as insertion makes group nodes): found by its address,
    // without reading it, as those names lie in the order the records were
    // read and reading each cost a wait for memory per group.
    bool ShowsRecordsName(const CHierNewsGroup* pNode) const {
        return m_recordNames.BlockOf(pNode->m_strName.GetString()) < m_recordNames.BlockCount();
    }

    // Counts the subtree below pFolder, then frees the blocks that hold
    // nothing alive (the nodes and names that folding merged away).
    void CountBelow(const CHierNewsGroup* pFolder) {
        Count(pFolder);
        for (size_t n = 0; n < m_live.size(); ++n) {
            if (m_live[n] == 0)
                m_arena.ReleaseBlock(n);
        }
    }
    // pNode and its name, still to be read, will not be read again.
    struct Held {
        size_t nNodeBlock, nNameBlock;
    };
    Held HeldBy(const CHierNewsGroup* pNode) const {
        return Held{m_arena.BlockOf(pNode), m_arena.BlockOf(pNode->m_strName.GetString())};
    }
    void Done(const Held& held) {
        Drop(held.nNodeBlock);
        Drop(held.nNameBlock);
    }

    // For each node CopyChildrenInto meets, in the order met (the count's):
    // whether its name shows a record's (ShowsRecordsName), and for one that
    // does not, where its record's name ends with its own (RecordNameEndAt).
    bool NextShowsRecordsName() { return m_shown[m_nNextShown++]; }
    int NextEnd() { return m_ends[m_nNextEnd++]; }

    // The bytes the copies and their names take in a new arena, with the
    // padding their alignments add.
    size_t BytesToCopy() const { return m_nAlignedBytes + m_nNameBytes; }

private:
    void Count(const CHierNewsGroup* pFolder) {
        for (const CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr;
             p = p->m_pNextSibling) {
            m_nAlignedBytes =
                AlignUp(m_nAlignedBytes, alignof(CHierNewsGroup)) + sizeof(CHierNewsGroup);
            // A group node's copy shows the end of its record's name where
            // it can (CopyNode): no bytes of its own. Where that end is is
            // asked here once, for the copy to find in the same order.
            int nLength = 0;
            m_shown.push_back(ShowsRecordsName(p));
            if (!m_shown.back()) {
                nLength = p->m_strName.GetLength();
                const int nEnd =
                    p->m_pGroup != nullptr ? RecordNameEndAt(p->m_pGroup, p->m_strName.View()) : -1;
                m_ends.push_back(nEnd);
                if (nEnd >= 0)
                    nLength = 0;
            }
            if (nLength > 0) {
                // A short name needs no alignment and lies apart from the
                // nodes (CTreeArena::Allocate); a long one lies among them.
                const size_t nAlignment = CString::PlacedBlockAlignment(nLength);
                if (nAlignment == 1)
                    m_nNameBytes += CString::PlacedBlockSize(nLength);
                else
                    m_nAlignedBytes =
                        AlignUp(m_nAlignedBytes, nAlignment) + CString::PlacedBlockSize(nLength);
            }
            const Held held = HeldBy(p);
            Add(held.nNodeBlock);
            Add(held.nNameBlock);
            Count(p);
        }
    }
    void Add(size_t nBlock) {
        if (nBlock < m_live.size())
            ++m_live[nBlock];
    }
    void Drop(size_t nBlock) {
        if (nBlock < m_live.size() && --m_live[nBlock] == 0)
            m_arena.ReleaseBlock(nBlock);
    }

    static size_t AlignUp(size_t n, size_t nAlignment) {
        return (n + nAlignment - 1) & ~(nAlignment - 1);
    }

    CTreeArena& m_arena;
    const CTreeArena& m_recordNames;
    std::vector<size_t> m_live;
    std::vector<bool> m_shown;
    size_t m_nNextShown = 0;
    std::vector<int> m_ends;
    size_t m_nNextEnd = 0;
    size_t m_nAlignedBytes = 0; // the nodes and long names, with their padding
    size_t m_nNameBytes = 0;    // the short names
};

// Makes the copy of pOld that takes its place and leaves pOld without links.
// With an arena, bShowsRecordsName tells that pOld's name lies among the
// records' names, in an arena that stays; otherwise nEnd is where its
// record's name ends with it (RecordNameEndAt), or -1.
CHierNewsGroup* CopyNode(CHierNewsGroup* pOld, CTreeArena* pArena, bool bShowsRecordsName = false,
                         int nEnd = -1) {
    CHierNewsGroup* pNew;
    if (pArena == nullptr) {
        pNew = new CHierNewsGroup(std::move(pOld->m_strName), pOld->m_bHasArticles);
    } else if (bShowsRecordsName) {
        pNew = pArena->NewNode(std::string_view(), pOld->m_bHasArticles);
        pNew->m_strName.SharePlacedUnread(pOld->m_strName);
        pOld->m_strName.ForgetPlacedUnread();
    } else if (nEnd >= 0) {
        // A group node's name is the end of its record's: in an arena,
        // which frees neither, the copy shows that end rather than a copy
        // of it (folding gave the node a dotted name of its own).
        pNew = pArena->NewNode(std::string_view(), pOld->m_bHasArticles);
        pNew->m_strName.SharePlacedUnread(pOld->m_pGroup->m_strName, nEnd);
    } else {
        pNew = pArena->NewNode(pOld->m_strName.View(), pOld->m_bHasArticles);
    }
    pNew->m_nLevel = pOld->m_nLevel;
    pNew->m_bExpanded = pOld->m_bExpanded;
    pNew->m_pGroup = pOld->m_pGroup;
    pNew->m_pFirstChild = pOld->m_pFirstChild;
    pNew->m_pNextSibling = pOld->m_pNextSibling;
    pOld->m_pGroup = nullptr;
    pOld->m_pFirstChild = nullptr;
    pOld->m_pNextSibling = nullptr;
    return pNew;
}

// On the heap the old nodes are freed only after every copy is made: freed
// one by one amid the copies, each block would be handed straight back to
// the next copy and the copies would lie where the old nodes did.
void CopyChildren(CHierNewsGroup* pFolder, std::vector<CHierNewsGroup*>& old) {
    for (CHierNewsGroup** ppLink = &pFolder->m_pFirstChild; *ppLink != nullptr;) {
        CHierNewsGroup* pOld = *ppLink;
        CHierNewsGroup* pNew = CopyNode(pOld, nullptr);
        old.push_back(pOld);
        *ppLink = pNew;
        CopyChildren(pNew, old);
        ppLink = &pNew->m_pNextSibling;
    }
}

// With arenas the copies go into a new one, so each old node can go at
// once, and the old arena's blocks as they empty.
void CopyChildrenInto(CHierNewsGroup* pFolder, CTreeArena& arena, CBlockRelease& release) {
    for (CHierNewsGroup** ppLink = &pFolder->m_pFirstChild; *ppLink != nullptr;) {
        CHierNewsGroup* pOld = *ppLink;
        const CBlockRelease::Held held = release.HeldBy(pOld);
        const bool bShown = release.NextShowsRecordsName();
        CHierNewsGroup* pNew = CopyNode(pOld, &arena, bShown, bShown ? -1 : release.NextEnd());
        DeleteNode(pOld); // nothing left below it
        release.Done(held);
        *ppLink = pNew;
        CopyChildrenInto(pNew, arena, release);
        ppLink = &pNew->m_pNextSibling;
    }
}
} // namespace

void PackInTreeOrder(CHierNewsGroup* pFolder) {
    CArenaFolder* pArenaFolder = AsArenaFolder(pFolder);
    if (pArenaFolder == nullptr) {
        std::vector<CHierNewsGroup*> old;
        CopyChildren(pFolder, old);
        for (CHierNewsGroup* pOld : old)
            DeleteNode(pOld);
        return;
    }
    auto pArena = std::make_unique<CTreeArena>();
    CBlockRelease release(pArenaFolder->Nodes(), pArenaFolder->Records().Names());
    release.CountBelow(pFolder);
    pArena->ExpectBytes(release.BytesToCopy());
    CopyChildrenInto(pFolder, *pArena, release);
    // What is left of the old arena goes with it.
    pArenaFolder->SwapNodes(std::move(pArena));
}
