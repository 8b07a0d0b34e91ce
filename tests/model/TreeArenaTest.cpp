// Nodes, records and names kept in a top folder's arenas: ownership stays as
// ever (deleting a node deletes its subtree and records), with heap nodes
// and records mixed in; the sanitizer build checks that everything is
// destroyed once and freed once.
#include "model/TreeArena.h"
#include "model/TreeOutline.h"
#include "model/TreePacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
int g_nLiveHeapRecords = 0;

class CCountedGroup : public CNewsGroup {
public:
    explicit CCountedGroup(LPCSTR name) : CNewsGroup(name, FALSE, 0) { ++g_nLiveHeapRecords; }
    ~CCountedGroup() override { --g_nLiveHeapRecords; }
};

CHierNewsGroup* Link(CHierNewsGroup* pParent, CHierNewsGroup* pNode) {
    pNode->m_nLevel = static_cast<SHORT>(pParent->m_nLevel + 1);
    CHierNewsGroup** ppLink = &pParent->m_pFirstChild;
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->m_pNextSibling;
    *ppLink = pNode;
    return pNode;
}
} // namespace

TEST(TreeArena, MixedTreeIsReleasedOnceAndRecordsAreHeld) {
    g_nLiveHeapRecords = 0;
    auto* pTop = new CArenaFolder("Unsubscribed", FALSE);
    CTreeArena& nodes = pTop->Nodes();
    CRecordArena& records = pTop->Records();
    CHierNewsGroup* pComp = Link(pTop, nodes.NewNode("comp", FALSE));
    CHierNewsGroup* pLang = Link(pComp, nodes.NewNode("lang", TRUE));
    CHierNewsGroup* pC = Link(pLang, nodes.NewNode("c", TRUE));
    pC->m_pGroup = records.NewRecord("comp.lang.c", TRUE, 0);
    // A heap node below an arena node, with a heap record, and a heap
    // record on an arena node.
    CHierNewsGroup* pPerl = Link(pLang, new CHierNewsGroup("perl", FALSE));
    pPerl->m_pGroup = new CCountedGroup("comp.lang.perl");
    CHierNewsGroup* pMisc = Link(pTop, nodes.NewNode("misc", FALSE));
    pMisc->m_pGroup = new CCountedGroup("misc");
    EXPECT_EQ(g_nLiveHeapRecords, 2);

    EXPECT_TRUE(records.Holds(pC->m_pGroup));
    EXPECT_FALSE(records.Holds(pPerl->m_pGroup));
    EXPECT_EQ(pC->m_pGroup->m_strName, "comp.lang.c");
    EXPECT_TRUE(pC->m_strName.IsPlaced());

    // A dropped record of the arena, and a name changed to one of its own.
    DeleteRecord(records.NewRecord("dropped", FALSE, 0));
    pLang->SetName("lang.x");
    EXPECT_FALSE(pLang->m_strName.IsPlaced());

    // Folding merges comp into its single child: the arena node goes and
    // its name is made anew; then the nodes are made again in tree order.
    pComp->Fold();
    EXPECT_EQ(TreeOutline(pTop), "F \"comp.lang.x\" level=1 flag=0\n"
                                 "  G \"c\" level=2 flag=1 record=\"comp.lang.c\"\n"
                                 "  G \"perl\" level=2 flag=0 record=\"comp.lang.perl\"\n"
                                 "G \"misc\" level=1 flag=0 record=\"misc\"\n");
    const std::string strBefore = TreeOutline(pTop);
    PackInTreeOrder(pTop);
    EXPECT_EQ(TreeOutline(pTop), strBefore);
    EXPECT_TRUE(pTop->m_pFirstChild->m_bPlaced);

    // Deleting a subtree alone, then the folder with the rest.
    CHierNewsGroup* pFolder = pTop->m_pFirstChild;
    pTop->m_pFirstChild = pFolder->m_pNextSibling;
    DeleteNode(pFolder);
    EXPECT_EQ(g_nLiveHeapRecords, 1);
    delete pTop;
    EXPECT_EQ(g_nLiveHeapRecords, 0);
}

// Packing releases a node arena a block at a time: a released block is no
// longer found, and the arena makes nothing more in it even when it was the
// block being filled (the sanitizer build fails a write into freed memory).
TEST(TreeArena, ReleasedBlocksAreForgottenAndAllocationMovesOn) {
    CTreeArena arena;
    std::vector<char*> objects;
    for (int i = 0; i < 40; ++i) // 8 KB each: several blocks of growing size
        objects.push_back(static_cast<char*>(arena.Allocate(8192, 8)));
    const size_t nBlocks = arena.BlockCount();
    ASSERT_GE(nBlocks, 3u);
    const size_t nFirst = arena.BlockOf(objects.front());
    const size_t nLast = arena.BlockOf(objects.back());
    EXPECT_EQ(nFirst, 0u);
    EXPECT_EQ(nLast, nBlocks - 1);
    EXPECT_EQ(arena.BlockOf(objects.back() + 8191), nLast);
    int nOnStack = 0;
    EXPECT_EQ(arena.BlockOf(&nOnStack), nBlocks) << "an address outside every block";

    const size_t nHeld = arena.BytesHeld();
    arena.ReleaseBlock(nFirst);
    arena.ReleaseBlock(nLast); // the block being filled
    arena.ReleaseBlock(nLast); // twice is harmless
    EXPECT_LT(arena.BytesHeld(), nHeld);
    EXPECT_EQ(arena.BlockOf(objects.back()), nBlocks);

    char* pNext = static_cast<char*>(arena.Allocate(16, 8));
    std::memset(pNext, 1, 16);
    EXPECT_EQ(arena.BlockOf(pNext), nBlocks) << "a block of its own, made after the others";
    EXPECT_EQ(arena.BlockCount(), nBlocks + 1);
    const size_t nMiddle = arena.BlockOf(objects[objects.size() / 2]);
    EXPECT_LT(nMiddle, nBlocks);
    std::memset(objects[objects.size() / 2], 2, 8192); // still held
}

TEST(TreeArena, ExpectedBytesEndInABlockThatFitsAndTailsComeBack) {
    // 3 MB of 100-byte objects, announced: the blocks grow to 2 MB and the
    // last one is made to hold what remains instead of another 2 MB.
    constexpr size_t nObjects = 30000, nSize = 100;
    CTreeArena arena;
    arena.ExpectBytes(nObjects * nSize);
    std::vector<char*> objects;
    for (size_t i = 0; i < nObjects; ++i) {
        objects.push_back(static_cast<char*>(arena.Allocate(nSize, 4)));
        std::memset(objects.back(), static_cast<int>(i % 251), nSize);
    }
    EXPECT_LE(arena.BytesHeld(), nObjects * nSize + arena.BlockCount() * nSize);
    // Beyond what was announced the arena goes on as before.
    char* pMore = static_cast<char*>(arena.Allocate(nSize, 4));
    std::memset(pMore, 7, nSize);

    // The pages after the last object go back; the objects stay, and the
    // arena keeps making objects where they were.
    arena.ReleaseUnusedTail();
    for (size_t i = 0; i < nObjects; i += 997)
        EXPECT_EQ(objects[i][nSize - 1], static_cast<char>(i % 251)) << i;
    EXPECT_EQ(pMore[nSize - 1], 7);
    for (int i = 0; i < 20000; ++i) {
        char* p = static_cast<char*>(arena.Allocate(nSize, 4));
        std::memset(p, 9, nSize);
        ASSERT_EQ(p[0], 9);
    }
}

// Nodes and names made in turn, as loading and packing make them: the nodes
// keep their alignment, no byte is shared between two objects (each keeps
// the bytes written to it), and nothing is lost to padding between them.
TEST(TreeArena, NodesAndNamesInTurnLeaveNoPaddingAndNeverOverlap) {
    struct Made {
        char* p;
        size_t nSize;
        char chFill;
    };
    std::vector<Made> made;
    size_t nTotal = 0;
    for (size_t i = 0; i < 60000; ++i)
        nTotal += 48 + 3 + i % 13;
    CTreeArena arena;
    arena.ExpectBytes(nTotal);
    auto make = [&](size_t nSize, size_t nAlignment) {
        char* p = static_cast<char*>(arena.Allocate(nSize, nAlignment));
        const char chFill = static_cast<char>(made.size() % 251);
        std::memset(p, chFill, nSize);
        made.push_back(Made{p, nSize, chFill});
        return p;
    };
    for (size_t i = 0; i < 60000; ++i) {
        char* pNode = make(48, 8);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pNode) % 8, 0u);
        make(3 + i % 13, 1);
    }
    EXPECT_LE(arena.BytesHeld(), nTotal + arena.BlockCount() * 64);
    arena.ReleaseUnusedTail();
    for (int i = 0; i < 2000; ++i) // more after the tail went back, at both ends
        make(i % 2 == 0 ? 48 : 7, i % 2 == 0 ? 8 : 1);
    size_t nKept = 0;
    for (const Made& m : made)
        nKept += std::all_of(m.p, m.p + m.nSize, [&](char ch) { return ch == m.chFill; });
    EXPECT_EQ(nKept, made.size());
}
