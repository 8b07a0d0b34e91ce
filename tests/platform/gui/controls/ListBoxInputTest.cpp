// What clicks, drags, keys and the wheel do to a list box of each selection
// style, seen through LB_GETCURSEL, LB_GETSEL and the notifications, and what
// a subclass sees when its handlers call the default handling.
#include "ControlsSupport.h"

#include <gtest/gtest.h>

namespace {

// One known row height lets a test work out positions. The 100-pixel list of Make shows five rows
// of 20, so with 20 rows the last top index is 20 - 5 = 15.
class CTwentyPixelList : public CListBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }
};

// There is no LBS_HASSTRINGS, so the last argument of LB_ADDSTRING is kept as the row's data and
// is not read as text. Without LBS_NOTIFY the parent would get no LBN_ codes to count.
constexpr DWORD s_base =
    WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL;

template <class List> class InputFixture : public ::testing::Test {
protected:
    void Make(DWORD dwStyle, int nRows = 20) {
        ASSERT_TRUE(m_parent.CreateTop(300, 300));
        ASSERT_TRUE(m_list.Create(dwStyle, CRect(0, 0, 150, 100), &m_parent, 9));
        m_parent.ShowWindow(SW_SHOW);
        for (int i = 0; i < nRows; ++i)
            m_list.SendMessage(LB_ADDSTRING, 0, 100 + i);
        PumpEvents();
    }
    QPoint RowPoint(int row) {
        // GetItemRect measures from the current top row, so the point follows scrolling. With row
        // 0 at the top, row 3 starts at 60 and is clicked at y 70, its middle. The x of 20 keeps
        // clear of the scroll bar at the right edge.
        CRect rc;
        m_list.GetItemRect(row, &rc);
        return QPoint(20, rc.top + 10);
    }
    void ClickRow(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Click(m_list.m_hWnd, RowPoint(row), mods);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        PressKey(m_list.m_hWnd, key, mods, text);
    }
    // GetSel gives LB_ERR, which is -1, when it fails, hence the test for more than 0. Rows come
    // out in ascending order, whatever order they were selected in.
    std::vector<int> Selected() {
        std::vector<int> rows;
        for (int i = 0; i < m_list.GetCount(); ++i)
            if (m_list.GetSel(i) > 0)
                rows.push_back(i);
        return rows;
    }
    // Declared before the list so that the list is destroyed first and its parent after it.
    CTestParent m_parent;
    List m_list;
};

using ListBoxInput = InputFixture<CTwentyPixelList>;

TEST_F(ListBoxInput, ExtendedClicksSelectExtendAndToggle) {
    Make(s_base | LBS_EXTENDEDSEL);
    ClickRow(2);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    // The plain click left the anchor on row 2, and Shift selects from the anchor to the clicked
    // row.
    ClickRow(4, Qt::ShiftModifier);
    EXPECT_EQ(m_list.GetCurSel(), 4);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
    // Ctrl toggles row 3 alone, here off, but the caret goes there all the same, so GetCurSel
    // names a row that is not selected.
    ClickRow(3, Qt::ControlModifier);
    EXPECT_EQ(m_list.GetCurSel(), 3);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 4}));
    ClickRow(1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_GE(m_parent.CountCommand(LBN_SELCHANGE), 4);
}

TEST_F(ListBoxInput, ExtendedKeysMoveSelectAndExtend) {
    Make(s_base | LBS_EXTENDEDSEL);
    ClickRow(1);
    Key(Qt::Key_Down);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(m_list.GetCurSel(), 4);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(m_list.GetCurSel(), 3) << "Ctrl moves the caret alone";
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
    Key(Qt::Key_End);
    EXPECT_EQ(m_list.GetCurSel(), 19);
    EXPECT_EQ(Selected(), (std::vector<int>{19}));
    EXPECT_EQ(m_list.GetTopIndex(), 15) << "the caret scrolls into view";
    // End moved the anchor to row 19 together with the caret, so Shift+Home selects from 19 back
    // to 0, which is 20 rows.
    Key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(m_list.GetCurSel(), 0);
    EXPECT_EQ(static_cast<int>(Selected().size()), 20);
    EXPECT_EQ(m_list.GetTopIndex(), 0);
    // From row 0 the step is 5 - 1 = 4, one less than SB_PAGEDOWN scrolls by.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(m_list.GetCurSel(), 4) << "a page is the visible rows less one";
}

TEST_F(ListBoxInput, ExtendedDragSelectsTheRowsPassed) {
    Make(s_base | LBS_EXTENDEDSEL);
    SendMouse(m_list.m_hWnd, QEvent::MouseButtonPress, RowPoint(1));
    // The pointer jumps from row 1 to row 3 with no move over row 2, which must be selected too: a
    // drag selects the range from the anchor, not just the rows where a move arrived.
    SendMouse(m_list.m_hWnd, QEvent::MouseMove, RowPoint(3));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    SendMouse(m_list.m_hWnd, QEvent::MouseButtonRelease, RowPoint(3));
    SendMouse(m_list.m_hWnd, QEvent::MouseMove, RowPoint(4));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3})) << "no drag once the button is up";
    EXPECT_EQ(m_list.GetCurSel(), 3);
}

TEST_F(ListBoxInput, MultipleClicksToggleAndKeysMoveTheCaretOnly) {
    Make(s_base | LBS_MULTIPLESEL);
    ClickRow(1);
    ClickRow(3);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(m_list.GetCurSel(), 3);
    ClickRow(1);
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
    EXPECT_EQ(m_list.GetCurSel(), 1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(m_list.GetCurSel(), 3);
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
    // Space toggles the caret's row. Row 3 was on and goes off, which leaves nothing; after one
    // Down the second Space turns row 4 on.
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(Selected(), std::vector<int>{});
    Key(Qt::Key_Down);
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
}

TEST_F(ListBoxInput, SingleSelectionFollowsClicksAndArrows) {
    Make(s_base);
    EXPECT_EQ(m_list.GetCurSel(), LB_ERR);
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(m_list.GetCurSel(), 3);
    Key(Qt::Key_Up);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    // From row 2 the three steps give 1, 0 and 0 again. The count of notices is taken after that,
    // so the next Up starts at the first row.
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(m_list.GetCurSel(), 0) << "stops at the first row";
    const int before = m_parent.CountCommand(LBN_SELCHANGE);
    Key(Qt::Key_Up);
    EXPECT_EQ(m_parent.CountCommand(LBN_SELCHANGE), before) << "no change, no notice";
}

TEST_F(ListBoxInput, WheelScrollsThreeRowsANotch) {
    Make(s_base);
    Wheel(m_list.m_hWnd, QPoint(20, 20), -120);
    EXPECT_EQ(m_list.GetTopIndex(), 3);
    // Two halves of -60 make one notch of -120 and take the top from 3 to 6. If the first half
    // were dropped, the second would scroll nothing either.
    Wheel(m_list.m_hWnd, QPoint(20, 20), -60);
    EXPECT_EQ(m_list.GetTopIndex(), 3) << "half a notch waits for the other half";
    Wheel(m_list.m_hWnd, QPoint(20, 20), -60);
    EXPECT_EQ(m_list.GetTopIndex(), 6);
    // Ten notches up would be 30 rows; from row 6 the list stops at 0.
    Wheel(m_list.m_hWnd, QPoint(20, 20), 1200);
    EXPECT_EQ(m_list.GetTopIndex(), 0);
}

TEST_F(ListBoxInput, ScrollBarMessagesMoveTheTopIndex) {
    Make(s_base);
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(m_list.GetTopIndex(), 1);
    // A page is the five visible rows here, so the top goes from 1 to 6.
    m_list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(m_list.GetTopIndex(), 6);
    m_list.SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(m_list.GetTopIndex(), 15);
    m_list.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(m_list.GetTopIndex(), 0);
}

// A program's subclass, as the hierarchical list box is: its handlers call
// the default handling first and then look at the current row.
class CSubclassedList : public CTwentyPixelList {
public:
    std::vector<int> rowsAfterClick;
    std::vector<UINT> chars;
    std::vector<CListBox*> charLists;
    int nDoubleClicks = 0;
    // While this is -1 the default handling answers OnCharToItem; another value is returned in its
    // place.
    int nCharResult = -1;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) {
        // The base call must come first: read before it, GetCurSel would still give the row from
        // before the click.
        CListBox::OnLButtonDown(nFlags, point);
        rowsAfterClick.push_back(GetCurSel());
    }
    void OnLButtonDblClk(UINT nFlags, CPoint point) {
        ++nDoubleClicks;
        CListBox::OnLButtonDblClk(nFlags, point);
    }
    int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex) {
        chars.push_back(nChar);
        charLists.push_back(pListBox);
        if (nCharResult != -1)
            return nCharResult;
        return CListBox::OnCharToItem(nChar, pListBox, nIndex);
    }
    DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual overrides. A message reaches them through these entries, and one
// without an entry goes on to the map of CTwentyPixelList.
BEGIN_MESSAGE_MAP(CSubclassedList, CTwentyPixelList)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CHARTOITEM()
END_MESSAGE_MAP()

using SubclassInput = InputFixture<CSubclassedList>;

TEST_F(SubclassInput, DefaultHandlingOfAClickHasMovedTheCurrentRow) {
    Make(s_base | LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT);
    ClickRow(3);
    ClickRow(1, Qt::ShiftModifier);
    EXPECT_EQ(m_list.rowsAfterClick, (std::vector<int>{3, 1}));
}

TEST_F(SubclassInput, DoubleClickReachesTheListAndItsParent) {
    Make(s_base | LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT);
    DoubleClick(m_list.m_hWnd, RowPoint(2));
    EXPECT_EQ(m_list.nDoubleClicks, 1);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    EXPECT_EQ(m_parent.CountCommand(LBN_DBLCLK), 1);
}

TEST_F(SubclassInput, CharactersGoToTheListBoxItselfFirst) {
    Make(s_base | LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT);
    ClickRow(2);
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // This has to be an ASSERT, since front() below needs at least one entry.
    ASSERT_EQ(m_list.chars, (std::vector<UINT>{13}));
    EXPECT_EQ(m_list.charLists.front(), &m_list);
    // A handler that answers with a row moves the caret there.
    m_list.nCharResult = 6;
    Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(m_list.GetCurSel(), 6);
}

TEST_F(SubclassInput, WithoutKeyboardInputStyleNoCharToItem) {
    Make(s_base | LBS_EXTENDEDSEL);
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(m_list.chars.empty());
}

TEST(ListBoxTypeAhead, StringRowsJumpToTheNextRowWithTheLetter) {
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop(200, 200));
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &parent, 4));
    for (LPCSTR s : {"apple", "banana", "blueberry", "cherry"})
        list.AddString(s);
    // The search starts after the current row. With none current, the first b finds row 1, the
    // second goes on to row 2, and a has to wrap past the end to reach row 0.
    PressKey(list.m_hWnd, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(list.GetCurSel(), 1);
    PressKey(list.m_hWnd, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(list.GetCurSel(), 2);
    PressKey(list.m_hWnd, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(list.GetCurSel(), 0);
}

} // namespace
