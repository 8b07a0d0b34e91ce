// Nodes, records and names kept in a top folder's arenas: ownership stays as
// ever (deleting a node deletes its subtree and records), with heap nodes
// and records mixed in; the sanitizer build checks that everything is
// destroyed once and freed once.
#include "model/TreeArena.h"
#include "model/TreeOutline.h"
#include "model/TreePacking.h"

#include <gtest/gtest.h>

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
