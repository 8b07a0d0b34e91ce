// Owner drawing: MeasureItem when rows come, DrawItem for the rows that
// show and only those, nothing while redrawing is off, and the selection and
// focus drawn into the rows they change.
#include "ControlsSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

namespace {

// A copy of what DrawItem was given, since the structure and its DC are good for the length of the
// call alone. Of the DC just its presence is kept.
struct DrawCall {
    UINT itemID;
    UINT action;
    UINT state;
    CRect rc;
    LPARAM data;
    bool hasDC;
};

class CRecordingList : public CListBox {
public:
    int nRowHeight = 20;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DrawCall> drawn;

    // The structure is copied before the height is set, so measured shows the height that came in
    // and not the one given back.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(*mis);
        mis->itemHeight = static_cast<UINT>(nRowHeight);
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // These checks run on whatever a test draws, so a wrong control type or window shows up in
        // tests that look at something else.
        EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(dis->hwndItem, m_hWnd);
        drawn.push_back({dis->itemID, dis->itemAction, dis->itemState, CRect(dis->rcItem),
                         dis->itemData, dis->hDC != nullptr});
    }
    // Rows come in the order they were drawn, and a row drawn twice appears twice. The action must
    // match exactly, so a call with two action flags set would show up under neither.
    std::vector<UINT> DrawnRows(UINT action = ODA_DRAWENTIRE) const {
        std::vector<UINT> rows;
        for (const DrawCall& d : drawn)
            if (d.action == action)
                rows.push_back(d.itemID);
        return rows;
    }
};

constexpr DWORD s_style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
                          LBS_EXTENDEDSEL | WS_VSCROLL;

class ListBoxPaint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateTop(300, 300));
        // At 110 pixels the list ends in the middle of its sixth row of 20, so a partly visible
        // row is part of the tests.
        ASSERT_TRUE(m_list.Create(s_style, CRect(0, 0, 150, 110), &m_parent, 7));
        m_parent.ShowWindow(SW_SHOW);
        PumpEvents();
    }
    void Fill(int nRows) {
        for (int i = 0; i < nRows; ++i)
            m_list.SendMessage(LB_ADDSTRING, 0, 1000 + i);
    }
    // Paints that are still pending are done first and their records thrown away. The list is then
    // painted in full by UpdateWindow before it returns, so drawn holds that one pass.
    void Repaint() {
        PumpEvents();
        m_list.drawn.clear();
        m_list.Invalidate();
        m_list.UpdateWindow();
    }
    CTestParent m_parent;
    CRecordingList m_list;
};

TEST_F(ListBoxPaint, MeasureItemAsksForEachRowAsItComes) {
    m_list.SendMessage(LB_ADDSTRING, 0, 500);
    m_list.SendMessage(LB_INSERTSTRING, 0, 501);
    ASSERT_EQ(m_list.measured.size(), 2u);
    EXPECT_EQ(m_list.measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(m_list.measured[0].CtlID, 7u);
    EXPECT_EQ(m_list.measured[0].itemID, 0u);
    EXPECT_EQ(m_list.measured[0].itemData, 500);
    EXPECT_GT(m_list.measured[0].itemHeight, 8u) << "comes in as the font's height";
    EXPECT_EQ(m_list.measured[1].itemData, 501);
    EXPECT_EQ(m_list.GetItemHeight(0), 20);
}

TEST_F(ListBoxPaint, DrawItemForTheVisibleRowsOnly) {
    Fill(1000);
    Repaint();
    // 110 pixels: five whole rows of 20 and part of the sixth.
    EXPECT_EQ(m_list.DrawnRows(), (std::vector<UINT>{0, 1, 2, 3, 4, 5}));
    // The count covers calls of any action, so a stray focus or selection call would fail here.
    ASSERT_EQ(m_list.drawn.size(), 6u);
    for (size_t i = 0; i < m_list.drawn.size(); ++i) {
        const DrawCall& d = m_list.drawn[i];
        // The tops run from 0 to 100. The sixth row keeps its full height of 20 and ends at 120,
        // beyond the window: the rectangle is not cut to the visible part.
        EXPECT_EQ(d.rc.top, static_cast<LONG>(20 * i));
        EXPECT_EQ(d.rc.Height(), 20);
        EXPECT_EQ(d.rc.left, 0);
        EXPECT_GT(d.rc.right, 100);
        EXPECT_EQ(d.data, static_cast<LPARAM>(1000 + i));
        EXPECT_TRUE(d.hasDC);
        EXPECT_EQ(d.state & ODS_SELECTED, 0u);
    }
    m_list.SetTopIndex(700);
    Repaint();
    EXPECT_EQ(m_list.DrawnRows(), (std::vector<UINT>{700, 701, 702, 703, 704, 705}));
    EXPECT_EQ(m_list.drawn.front().rc.top, 0);
}

TEST_F(ListBoxPaint, InvalidatedRowOnlyIsRedrawn) {
    Fill(20);
    Repaint();
    // Repaint leaves its own pass in the record. Without this the six rows it drew would be
    // counted as well.
    m_list.drawn.clear();
    CRect rc;
    m_list.GetItemRect(3, &rc);
    m_list.InvalidateRect(&rc, FALSE);
    m_list.UpdateWindow();
    EXPECT_EQ(m_list.DrawnRows(), (std::vector<UINT>{3}));
}

TEST_F(ListBoxPaint, NothingIsPaintedWhileRedrawIsOff) {
    Fill(3);
    Repaint();
    m_list.drawn.clear();
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    // Each insert at 1 pushes the earlier ones down, so the last one, with data 2049, ends up in
    // row 1 and row 0 stays where it was.
    for (int i = 0; i < 50; ++i)
        m_list.SendMessage(LB_INSERTSTRING, 1, 2000 + i);
    m_list.SetSel(0, TRUE);
    m_list.Invalidate();
    m_list.UpdateWindow();
    PumpEvents();
    EXPECT_TRUE(m_list.drawn.empty());
    // There is no Invalidate after this, so turning redraw on must itself leave the list in need
    // of painting.
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.UpdateWindow();
    PumpEvents();
    EXPECT_EQ(m_list.DrawnRows(), (std::vector<UINT>{0, 1, 2, 3, 4, 5}));
    ASSERT_FALSE(m_list.drawn.empty());
    EXPECT_EQ(m_list.drawn[1].data, 2049) << "the rows as they are now";
    EXPECT_NE(m_list.drawn[0].state & ODS_SELECTED, 0u);
}

TEST_F(ListBoxPaint, SelectionAndFocusChangesDrawTheirRows) {
    Fill(10);
    Repaint();
    m_list.SetFocus();
    PumpEvents();
    ASSERT_EQ(CWnd::GetFocus(), &m_list);
    // Row 0 is selected beforehand, so Shift+Down changes the selection of row 1 alone and one
    // ODA_SELECT call is expected.
    m_list.SendMessage(LB_SETSEL, TRUE, 0);
    m_list.drawn.clear();
    // Shift+Down in the extended style: the caret moves to row 1 and both
    // rows become selected.
    PressKey(m_list.m_hWnd, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(m_list.GetCurSel(), 1);
    std::vector<UINT> focus = m_list.DrawnRows(ODA_FOCUS);
    std::vector<UINT> select = m_list.DrawnRows(ODA_SELECT);
    EXPECT_EQ(focus, (std::vector<UINT>{0, 1})) << "old focus off, then new focus on";
    EXPECT_EQ(select, (std::vector<UINT>{1}));
    // The focus must be drawn after the selection: the last call for row 1 then carries both
    // states.
    const DrawCall& last = m_list.drawn.back();
    EXPECT_EQ(last.action, static_cast<UINT>(ODA_FOCUS));
    EXPECT_EQ(last.itemID, 1u);
    EXPECT_NE(last.state & ODS_FOCUS, 0u);
    EXPECT_NE(last.state & ODS_SELECTED, 0u);
    // A full repaint draws the focus in the row that has it.
    Repaint();
    ASSERT_GE(m_list.drawn.size(), 2u);
    EXPECT_EQ(m_list.drawn[1].state & (ODS_FOCUS | ODS_SELECTED),
              static_cast<UINT>(ODS_FOCUS | ODS_SELECTED));
    EXPECT_EQ(m_list.drawn[0].state & ODS_FOCUS, 0u);
}

TEST(ListBoxPixels, TextRowsShowTheSelectionInHighlightColours) {
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop(300, 300));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            CRect(0, 0, 120, 100), &parent, 5));
    parent.ShowWindow(SW_SHOW);
    list.AddString("alpha");
    list.AddString("beta");
    list.AddString("gamma");
    list.SetCurSel(1);
    PumpEvents();
    list.Invalidate();
    list.UpdateWindow();
    const QImage& img = AfxBackingImageOf(list.m_hWnd);
    // The height is asked for and not assumed, since this test does not set it; the sample points
    // are worked out from it.
    const int h = list.GetItemHeight(0);
    ASSERT_GT(h, 0);
    // The right end of each row is background: window colour, or highlight
    // for the selected row.
    auto at = [&](int row) { return AfxColorRef(img.pixelColor(110, row * h + h / 2)); };
    EXPECT_EQ(at(0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(at(1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(at(2), GetSysColor(COLOR_WINDOW));
    // Below the last row is empty window.
    EXPECT_EQ(AfxColorRef(img.pixelColor(60, 3 * h + 5)), GetSysColor(COLOR_WINDOW));
}

} // namespace
