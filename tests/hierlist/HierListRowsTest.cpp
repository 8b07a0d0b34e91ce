// Rows of the hierarchical list box: the root's rows, expansion one level and
// fully, collapse, scrolling into view, refresh after the tree grew, and a
// second list box on the same tree.
#include "HierListTestSupport.h"

#include "platform/gui/controls/listbox.h"

using Outline = std::vector<std::string>;

namespace {

class HierListRows : public HierListTest {
protected:
    void SetUp() override {
        HierListTest::SetUp();
        m_tree = BuildSampleTree(m_root);
        m_pA = m_tree.pA;
        m_pF = m_tree.pF;
        m_pC = m_tree.pC;
    }

    SampleTree m_tree;
    CTreeNode* m_pA = nullptr;
    CTreeNode* m_pF = nullptr;
    CTreeNode* m_pC = nullptr;
};

const Outline s_topRows{"A", "B", "C", "D"};

TEST_F(HierListRows, SetRootAddsOneRowPerChildWhateverTheirState) {
    m_pA->m_bExpanded = TRUE; // left open by an earlier window
    m_list.SetRoot(&m_root);
    EXPECT_EQ(RowOutline(m_list), s_topRows);
    EXPECT_TRUE(m_root.m_bExpanded);
    EXPECT_TRUE(m_pA->m_bExpanded);
    EXPECT_FALSE(m_pC->m_bExpanded);
    EXPECT_EQ(m_list.m_pRoot, &m_root);
    EXPECT_EQ(m_list.GetRowItem(4), nullptr);
    EXPECT_EQ(m_list.GetItemAt(2), m_pC);
}

TEST_F(HierListRows, ExpandOneLevelInsertsTheChildren) {
    m_list.SetRoot(&m_root);
    int nRow = 0;
    EXPECT_EQ(m_list.ExpandItem(&nRow, FALSE), 4);
    EXPECT_EQ(nRow, 4);
    EXPECT_EQ(RowOutline(m_list), (Outline{"A", "  a1", "  a2", "  F", "  a3", "B", "C", "D"}));
    EXPECT_TRUE(m_pA->m_bExpanded);
    EXPECT_FALSE(m_pF->m_bExpanded);
}

TEST_F(HierListRows, ExpandFullyOpensEveryFolderBelow) {
    m_list.SetRoot(&m_root);
    int nRow = 0;
    EXPECT_EQ(m_list.ExpandItem(&nRow, TRUE), 6);
    EXPECT_EQ(nRow, 6);
    EXPECT_EQ(RowOutline(m_list),
              (Outline{"A", "  a1", "  a2", "  F", "    f1", "    f2", "  a3", "B", "C", "D"}));
    EXPECT_TRUE(m_pA->m_bExpanded);
    EXPECT_TRUE(m_pF->m_bExpanded);
}

// More rows than the expansion gathers in one piece, with rows above and
// below: the rows come in tree order between them, and go again.
TEST_F(HierListRows, ExpandFullyLargerThanAPieceKeepsTreeOrderBetweenTheRows) {
    CTreeNode& big = m_pA->Add("big", true);
    for (int nFolder = 0; nFolder < 3; ++nFolder) {
        CTreeNode& folder = big.Add("s" + std::to_string(nFolder), true);
        for (int i = 0; i < 9000; ++i)
            folder.Add("l" + std::to_string(i));
    }
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 0);
    m_list.Expand(TRUE);

    Outline expected{"A", "  a1", "  a2", "  F", "    f1", "    f2", "  a3", "  big"};
    for (int nFolder = 0; nFolder < 3; ++nFolder) {
        expected.push_back("    s" + std::to_string(nFolder));
        for (int i = 0; i < 9000; ++i)
            expected.push_back("      l" + std::to_string(i));
    }
    expected.insert(expected.end(), {"B", "C", "D"});
    EXPECT_EQ(RowOutline(m_list), expected);
    EXPECT_TRUE(big.m_bExpanded);
    EXPECT_TRUE(big.m_children.back()->m_bExpanded);

    m_list.CollapseRow(0);
    EXPECT_EQ(RowOutline(m_list), s_topRows);
    EXPECT_EQ(m_log, (std::vector<std::string>{"F", "s0", "s1", "s2", "big", "A"}));
}

TEST_F(HierListRows, ExpandFullyAnOpenFolderAddsOnlyTheClosedFoldersRows) {
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 0);
    m_list.Expand(FALSE);
    SelectRow(m_list, 0);
    m_list.Expand(TRUE);
    EXPECT_EQ(RowOutline(m_list),
              (Outline{"A", "  a1", "  a2", "  F", "    f1", "    f2", "  a3", "B", "C", "D"}));
    // Walking the existing rows, the count still covers the whole subtree.
    int nRow = 0;
    EXPECT_EQ(m_list.ExpandItem(&nRow, TRUE), 6);
    EXPECT_EQ(nRow, 6);
    EXPECT_EQ(RowCount(m_list), 10);
}

TEST_F(HierListRows, ExpandingAnEmptyFolderOpensItWithoutRows) {
    CTreeNode& empty = m_root.Add("E", true);
    m_list.SetRoot(&m_root);
    int nRow = 4;
    EXPECT_EQ(m_list.ExpandItem(&nRow, TRUE), 0);
    EXPECT_EQ(nRow, 4);
    EXPECT_TRUE(empty.m_bExpanded);
    EXPECT_EQ(RowCount(m_list), 5);
}

TEST_F(HierListRows, CollapseDeletesExactlyTheSubtreeInnermostFirst) {
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 2);
    m_list.Expand(TRUE);
    ASSERT_EQ(RowOutline(m_list), (Outline{"A", "B", "C", "  c1", "    c11", "      c111",
                                           "      c112", "  c2", "    c21", "D"}));
    SelectRow(m_list, 2);
    m_list.Collapse();
    EXPECT_EQ(RowOutline(m_list), s_topRows);
    EXPECT_EQ(m_log, (std::vector<std::string>{"c11", "c1", "c2", "C"}));
    for (CHierListItem* p = m_pC->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
        EXPECT_FALSE(p->m_bExpanded) << p->GetText().GetString();
    EXPECT_FALSE(m_pC->m_bExpanded);

    // Collapsing a closed row changes nothing.
    m_list.CollapseRow(2);
    EXPECT_EQ(RowOutline(m_list), s_topRows);
    EXPECT_EQ(m_log.size(), 4u);
}

TEST_F(HierListRows, RefreshAfterTheRootGrewInsertsOnlyTheNewRow) {
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 0);
    m_list.Expand(TRUE);
    const Outline before = RowOutline(m_list);

    CTreeNode& results = m_root.AddFirst("Search Results", true);
    results.Add("r1");
    results.m_bExpanded = TRUE; // a new row is closed whatever the item said
    m_list.RefreshItem(&m_root);

    Outline expected = before;
    expected.insert(expected.begin(), "Search Results");
    EXPECT_EQ(RowOutline(m_list), expected);
    EXPECT_FALSE(results.m_bExpanded);
}

TEST_F(HierListRows, RefreshAfterAFolderGrewInsertsRowsOnlyForNewChildren) {
    // An open folder whose first child is open too: its rows are skipped.
    CTreeNode& results = m_root.AddFirst("Search Results", true);
    CTreeNode& g1 = results.Add("g1", true);
    g1.Add("g1.x");
    results.Add("g3");
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 0);
    m_list.Expand(TRUE);
    ASSERT_EQ(RowOutline(m_list),
              (Outline{"Search Results", "  g1", "    g1.x", "  g3", "A", "B", "C", "D"}));

    // The search adds g2 between g1 and g3, and g4 at the end.
    results.m_children.insert(results.m_children.begin() + 1,
                              std::make_unique<CTreeNode>("g2", 1, false, &m_log));
    results.Add("g4");
    m_list.RefreshItem(&results);
    EXPECT_EQ(RowOutline(m_list), (Outline{"Search Results", "  g1", "    g1.x", "  g2", "  g3",
                                           "  g4", "A", "B", "C", "D"}));
    EXPECT_TRUE(g1.m_bExpanded);
}

TEST_F(HierListRows, RefreshOfAClosedItemOrOneWithoutARowDoesNothing) {
    m_list.SetRoot(&m_root);
    m_pA->Add("a4");
    m_list.RefreshItem(m_pA); // closed
    m_pF->m_bExpanded = TRUE;
    m_list.RefreshItem(m_pF); // open, but no row in this list
    m_list.RefreshItem(nullptr);
    EXPECT_EQ(RowOutline(m_list), s_topRows);
}

struct ScrollCase {
    const char* name;
    int nFolders; // top rows, each a folder of nChildren leaves
    int nChildren;
    int nTopBefore;
    int nExpand; // the row that is expanded
    int nTopAfter;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class HierListScroll : public HierListTest, public ::testing::WithParamInterface<ScrollCase> {};

// The window shows 10 rows.
TEST_P(HierListScroll, ExpandScrollsTheChildrenIntoView) {
    const ScrollCase& c = GetParam();
    for (int i = 0; i < c.nFolders; ++i) {
        CTreeNode& folder = m_root.Add("folder " + std::to_string(i), true);
        for (int k = 0; k < c.nChildren; ++k)
            folder.Add("leaf " + std::to_string(k));
    }
    m_list.SetRoot(&m_root);
    m_list.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(c.nTopBefore));
    ASSERT_EQ(m_list.SendMessage(LB_GETTOPINDEX), c.nTopBefore);
    SelectRow(m_list, c.nExpand);
    m_list.Expand(FALSE);
    EXPECT_EQ(m_list.SendMessage(LB_GETTOPINDEX), c.nTopAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Hier, HierListScroll,
    ::testing::Values(
        // Room enough below: no scrolling.
        ScrollCase{"Room", 12, 5, 0, 2, 0},
        // The last visible row: scrolled just far enough for its 5 children.
        ScrollCase{"LastVisibleRow", 12, 5, 0, 9, 5},
        // More children than the window holds: the row goes to the top, no further.
        ScrollCase{"ManyChildren", 12, 20, 0, 9, 9},
        // Already scrolled: the same, counted from the top index.
        ScrollCase{"Scrolled", 30, 5, 10, 19, 15}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

TEST_F(HierListRows, ASecondListBoxFindsTheOpenStatesTheFirstLeft) {
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 0);
    m_list.Expand(TRUE);
    m_list.DestroyWindow();
    EXPECT_EQ(m_log, (std::vector<std::string>{"root"})); // released with the window
    EXPECT_EQ(m_list.m_hMemDC, nullptr);
    EXPECT_EQ(m_list.m_hBitmap, nullptr);

    CpxHierListBox second;
    second.LoadPictures(105, 6, 4, TRUE, 1);
    ASSERT_TRUE(second.Create(ListBoxStyle(), RECT{0, 0, 300, 160}, &m_owner, 1));
    second.SetRoot(&m_root);
    EXPECT_EQ(RowOutline(second), s_topRows);
    EXPECT_TRUE(m_pA->m_bExpanded); // shows the open picture, but no rows
    EXPECT_EQ(m_pA->GetImageColumn(), 2);

    // Open collapses it first (nothing to delete), then opens it again.
    SelectRow(second, 0);
    second.Open();
    EXPECT_FALSE(m_pA->m_bExpanded);
    EXPECT_EQ(RowOutline(second), s_topRows);
    second.Open();
    EXPECT_EQ(RowOutline(second), (Outline{"A", "  a1", "  a2", "  F", "  a3", "B", "C", "D"}));
    second.DestroyWindow();
}

// Regression: expanding a folder that an earlier list left open walked rows
// that this list does not have, expanding the wrong items (or reading past
// the last row).
TEST_F(HierListRows, ExpandAllOfAFolderLeftOpenElsewhereInsertsItsRows) {
    m_pA->m_bExpanded = TRUE;
    m_pF->m_bExpanded = TRUE;
    m_pC->m_bExpanded = TRUE;
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 2); // C, followed by D
    m_list.Expand(TRUE);
    SelectRow(m_list, 0); // A
    m_list.Expand(TRUE);
    EXPECT_EQ(RowOutline(m_list),
              (Outline{"A", "  a1", "  a2", "  F", "    f1", "    f2", "  a3", "B", "C", "  c1",
                       "    c11", "      c111", "      c112", "  c2", "    c21", "D"}));
}

TEST_F(HierListRows, WithoutACurrentRowNothingHappens) {
    // No root: an empty list has no current row.
    ASSERT_EQ(m_list.SendMessage(LB_GETCURSEL), LB_ERR);
    m_list.Open();
    m_list.Expand(TRUE);
    m_list.Collapse();
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    m_list.SendMessage(WM_CHAR, '\r', 1);
    EXPECT_FALSE(m_list.CurrentHasChildren());
    EXPECT_FALSE(m_list.CurrentIsLeaf());
    EXPECT_EQ(RowCount(m_list), 0);
    EXPECT_TRUE(m_owner.m_calls.empty());
}

TEST_F(HierListRows, CurrentRowKind) {
    m_list.SetRoot(&m_root);
    SelectRow(m_list, 0);
    EXPECT_TRUE(m_list.CurrentHasChildren());
    EXPECT_FALSE(m_list.CurrentIsLeaf());
    SelectRow(m_list, 1);
    EXPECT_FALSE(m_list.CurrentHasChildren());
    EXPECT_TRUE(m_list.CurrentIsLeaf());
}

} // namespace
