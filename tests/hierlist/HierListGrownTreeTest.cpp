// Rows of a tree that grew below folders already shown: the refresh after a
// search brings every open folder of a subtree up to date, and expanding or
// collapsing rows that are out of step with the tree puts them back in step
// instead of walking onto wrong rows or past the last one.
#include "HierListTestSupport.h"

#include "tests/support/TempCurrentDirectory.h"

#include <functional>

using Outline = std::vector<std::string>;

namespace {

// The rows the open part of the tree below pRoot should have.
Outline OpenListing(CHierListItem* pRoot) {
    Outline rows;
    std::function<void(CHierListItem*)> walk = [&](CHierListItem* pItem) {
        for (CHierListItem* p = pItem->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            rows.push_back(std::string(2 * std::max<int>(0, p->GetLevel()), ' ') +
                           p->GetText().GetString());
            if (p->HasChildren() && p->m_bExpanded)
                walk(p);
        }
    };
    walk(pRoot);
    return rows;
}

class HierListGrown : public HierListTest {
protected:
    void SetUp() override {
        HierListTest::SetUp();
        m_tree = BuildSampleTree(m_root);
        m_list.SetRoot(&m_root);
    }
    void ExpandRow(int nRow, bool bAll) {
        SelectRow(m_list, nRow);
        m_list.Expand(bAll ? TRUE : FALSE);
    }
    SampleTree m_tree;
};

TEST_F(HierListGrown, ExpandAllOverRowsMissingForNewChildrenInsertsThem) {
    ExpandRow(2, true); // C and everything below it
    ASSERT_EQ(RowOutline(m_list), OpenListing(&m_root));

    // Children appear below open folders with no refresh: an inner one, a
    // new folder with a child, and a new last child of C's last folder.
    CTreeNode& c11 = *m_tree.pC->m_children[0]->m_children[0];
    c11.Add("c113");
    CTreeNode& c3 = m_tree.pC->Add("c3", true);
    c3.Add("c31");
    m_tree.pC->m_children[1]->Add("c22");

    ExpandRow(2, true);
    EXPECT_EQ(RowOutline(m_list), OpenListing(&m_root));
    EXPECT_TRUE(c3.m_bExpanded);
    const std::vector<std::string> expectedTail{"  c3", "    c31", "D"};
    const Outline rows = RowOutline(m_list);
    EXPECT_EQ(Outline(rows.end() - 3, rows.end()), expectedTail);

    // Collapsing takes off exactly the rows of C's subtree.
    m_list.CollapseRow(2);
    EXPECT_EQ(RowOutline(m_list), (Outline{"A", "B", "C", "D"}));
}

TEST_F(HierListGrown, ExpandAllOfTheLastRowStaysWithinTheRows) {
    // The last top row is a folder shown open whose child's rows are gone:
    // the walk must not read beyond the last row.
    CTreeNode& e = m_root.Add("E", true);
    CTreeNode& e1 = e.Add("e1", true);
    e1.Add("e11");
    m_list.RefreshItem(&m_root);
    ExpandRow(4, true);
    ASSERT_EQ(RowOutline(m_list), (Outline{"A", "B", "C", "D", "E", "  e1", "    e11"}));
    e1.Add("e12");
    e.Add("e2", true).Add("e21");
    ExpandRow(4, true);
    EXPECT_EQ(RowOutline(m_list), OpenListing(&m_root));
    EXPECT_EQ(RowCount(m_list), 10);
}

TEST_F(HierListGrown, CollapseOfAFolderWithUnshownChildrenKeepsTheRowsAfterIt) {
    ExpandRow(0, false); // A: a1, a2, F, a3
    m_tree.pA->Add("a4");
    m_list.CollapseRow(0);
    EXPECT_EQ(RowOutline(m_list), (Outline{"A", "B", "C", "D"}));
}

TEST_F(HierListGrown, RefreshSubtreeAddsRowsInEveryOpenFolderBelow) {
    ExpandRow(2, true);
    CTreeNode& c1 = *m_tree.pC->m_children[0];
    CTreeNode& c11 = *c1.m_children[0];
    c11.Add("c113");
    c1.Add("c12", true).Add("c121"); // new, so closed
    m_tree.pC->Add("c3");
    m_tree.pA->Add("a4"); // A is closed: no rows for it

    m_list.RefreshSubtree(m_tree.pC);
    EXPECT_EQ(RowOutline(m_list),
              (Outline{"A", "B", "C", "  c1", "    c11", "      c111", "      c112", "      c113",
                       "    c12", "  c2", "    c21", "  c3", "D"}));
    EXPECT_EQ(RowOutline(m_list), OpenListing(&m_root));
}

// The search's own path: a later search adds a group below a folder of the
// results that is open, and the frame's refresh then Expand All.
class HierListSearchRefresh : public HierListTest {
protected:
    void SetUp() override {
        HierListTest::SetUp();
        const CTempCurrentDirectory dir("hierlist-search");
        ASSERT_TRUE(dir.WriteFile("newsrc", "a.b: 1\na.c: 1\nd: 1\na.e: 1\nx.y! 1\nx.z! 1\n"));
        m_pManager = std::make_unique<CFolderManager>();
        m_list.SetRoot(m_pManager->m_pRoot);
    }
    // What the group list frame does for Find Next.
    void Search(const char* pszPattern) {
        m_pManager->SearchGroups(pszPattern);
        m_list.RefreshItem(m_pManager->m_pRoot);
        m_list.RefreshSubtree(m_pManager->m_pRoot->GetFirstChild());
    }
};

TEST_F(HierListSearchRefresh, RowsFollowTheResultsAfterEachSearch) {
    Search("^a\\.[bc]\\|^d");
    SelectRow(m_list, 0);
    m_list.Expand(TRUE);
    ASSERT_EQ(RowOutline(m_list), (Outline{"Search Results", "  a", "    b", "    c", "  d",
                                           "Subscribed", "Unsubscribed.x"}));

    Search("a\\.e\\|z");
    EXPECT_EQ(RowOutline(m_list), (Outline{"Search Results", "  a", "    b", "    c", "    e",
                                           "  d", "  x.z", "Subscribed", "Unsubscribed.x"}));
    SelectRow(m_list, 0);
    m_list.Expand(TRUE);
    EXPECT_EQ(RowOutline(m_list), OpenListing(m_pManager->m_pRoot));
    CHierListItem* pSubscribed = m_pManager->m_pSubscribed;
    EXPECT_FALSE(pSubscribed->m_bExpanded) << "Expand All opened a row outside the results";
    EXPECT_EQ(pSubscribed->GetImageColumn(), 0);
}

} // namespace
