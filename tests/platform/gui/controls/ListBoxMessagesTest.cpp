// The list box's messages: what each LB_* returns after sequences of adds,
// inserts, deletes and selections, and the geometry queries.
#include "ControlsSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Rows are 16 pixels high, or the data's hundreds digit times 10 when it
// has one (data 250 gives 20), so geometry is known.
class CSizedListBox : public CListBox {
public:
    // The % 10 keeps the hundreds digit alone, so data 1250 gives 20 just as 250 does. A digit of
    // 0, as in 50 or 1000, falls back to 16, which keeps a row from getting no height.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        const int tens = static_cast<int>(mis->itemData / 100) % 10;
        mis->itemHeight = tens ? static_cast<UINT>(tens * 10) : 16;
    }
};

constexpr DWORD s_variable = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
                             LBS_WANTKEYBOARDINPUT | LBS_NOTIFY | WS_VSCROLL;

class ListBoxFixture : public ::testing::Test {
protected:
    // The default height of 80 holds five rows of 16, and LBS_NOINTEGRALHEIGHT in s_variable keeps
    // it at that. Tests that count visible rows rely on both numbers.
    void Make(DWORD dwStyle, int cx = 120, int cy = 80) {
        ASSERT_TRUE(m_parent.CreateTop(300, 300));
        ASSERT_TRUE(m_list.Create(dwStyle, CRect(0, 0, cx, cy), &m_parent, 7));
        m_parent.ShowWindow(SW_SHOW);
        PumpEvents();
    }
    // Sends the raw message, so a test sees the LRESULT itself with no CListBox wrapper in
    // between.
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return m_list.SendMessage(msg, w, l); }
    CTestParent m_parent;
    CSizedListBox m_list;
};

// The two arguments are signed and pointer-sized, so a table can hold -1 as well as the address of
// a text. They become WPARAM and LPARAM when the step is sent.
struct Step {
    UINT msg;
    intptr_t w;
    intptr_t l;
    LRESULT expected;
};

// The steps run in order on one list that starts empty, so an expected value depends on the steps
// before it. A step put in the middle can change the results of those that follow.
struct MessageCase {
    const char* name;
    DWORD style;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument type and prints the case's name in place of the bytes of the
// struct.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter is added here and not in ListBoxFixture, so plain TEST_F tests can use that
// fixture without a parameter.
class ListBoxMessages : public ListBoxFixture, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ListBoxMessages, ReturnWhatTheClassicControlReturns) {
    const MessageCase& c = GetParam();
    Make(c.style);
    // EXPECT and not ASSERT: the remaining steps still run after a mismatch, and the step number
    // with the message in hex tells which row of the table failed. The first failure is the one to
    // look at, as later steps build on it.
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        EXPECT_EQ(Send(s.msg, static_cast<WPARAM>(s.w), static_cast<LPARAM>(s.l)), s.expected)
            << "step " << i << " message 0x" << std::hex << s.msg;
    }
}

constexpr DWORD s_single = s_variable;
constexpr DWORD s_extended = s_variable | LBS_EXTENDEDSEL;
constexpr DWORD s_multiple = s_variable | LBS_MULTIPLESEL;
// Gives LB_ERR the type of Step::expected.
constexpr LRESULT ERR = LB_ERR;

// A step reads message, w, l, result. In SingleSelectionFollowsInsertsAndDeletes row 1 is current;
// an insert at 0 makes it 2, deleting row 0 makes it 1 again, and deleting row 1 itself leaves no
// current row. In MultipleSelectionRangesAndMarks rows 1 to 3 are selected; with row 2 deleted the
// old row 3 is row 2 and keeps its mark, so the count is 2. LB_SETCURSEL with -1 returns LB_ERR
// although it does what was asked and clears the selection, whereas with 5 it returns LB_ERR and
// leaves row 2 current.
const MessageCase s_cases[] = {
    {"AddAppends",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 200, 1},
      {LB_ADDSTRING, 0, 300, 2},
      {LB_GETCOUNT, 0, 0, 3},
      {LB_GETITEMDATA, 0, 0, 100},
      {LB_GETITEMDATA, 2, 0, 300}}},
    {"InsertGoesBeforeTheRowAtTheIndex",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 300, 1},
      {LB_INSERTSTRING, 1, 200, 1},
      {LB_INSERTSTRING, 0, 50, 0},
      {LB_GETITEMDATA, 0, 0, 50},
      {LB_GETITEMDATA, 1, 0, 100},
      {LB_GETITEMDATA, 2, 0, 200},
      {LB_GETITEMDATA, 3, 0, 300}}},
    {"InsertAtMinusOneAppends",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0}, {LB_INSERTSTRING, -1, 200, 1}, {LB_GETITEMDATA, 1, 0, 200}}},
    {"InsertAtTheEndAndPastIt",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_INSERTSTRING, 1, 200, 1},
      {LB_INSERTSTRING, 5, 300, ERR},
      {LB_GETCOUNT, 0, 0, 2}}},
    {"DeleteReturnsTheRowsLeft",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 200, 1},
      {LB_ADDSTRING, 0, 300, 2},
      {LB_DELETESTRING, 1, 0, 2},
      {LB_GETITEMDATA, 1, 0, 300},
      {LB_DELETESTRING, 2, 0, ERR},
      {LB_DELETESTRING, 0, 0, 1},
      {LB_DELETESTRING, 0, 0, 0},
      {LB_DELETESTRING, 0, 0, ERR}}},
    {"MissingRowsAreErrors",
     s_single,
     {{LB_GETITEMDATA, 0, 0, ERR},
      {LB_SETITEMDATA, 0, 5, ERR},
      {LB_GETSEL, 0, 0, ERR},
      {LB_ADDSTRING, 0, 100, 0},
      {LB_GETITEMDATA, 1, 0, ERR},
      {LB_GETITEMDATA, -1, 0, ERR}}},
    {"SetItemDataReplacesTheData",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0}, {LB_SETITEMDATA, 0, 555, 0}, {LB_GETITEMDATA, 0, 0, 555}}},
    {"ResetContentEmptiesTheList",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 200, 1},
      {LB_SETCURSEL, 1, 0, 1},
      {LB_RESETCONTENT, 0, 0, 0},
      {LB_GETCOUNT, 0, 0, 0},
      {LB_GETCURSEL, 0, 0, ERR},
      {LB_ADDSTRING, 0, 300, 0}}},
    {"SingleSelectionIsTheCurrentRow",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 200, 1},
      {LB_ADDSTRING, 0, 300, 2},
      {LB_GETCURSEL, 0, 0, ERR},
      {LB_SETCURSEL, 2, 0, 2},
      {LB_GETCURSEL, 0, 0, 2},
      {LB_GETSEL, 2, 0, 1},
      {LB_GETSEL, 1, 0, 0},
      {LB_SETSEL, 1, 1, ERR},
      {LB_SETCURSEL, 5, 0, ERR},
      {LB_GETCURSEL, 0, 0, 2},
      {LB_SETCURSEL, -1, 0, ERR},
      {LB_GETCURSEL, 0, 0, ERR}}},
    {"SingleSelectionFollowsInsertsAndDeletes",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 200, 1},
      {LB_ADDSTRING, 0, 300, 2},
      {LB_SETCURSEL, 1, 0, 1},
      {LB_INSERTSTRING, 0, 50, 0},
      {LB_GETCURSEL, 0, 0, 2},
      {LB_DELETESTRING, 0, 0, 3},
      {LB_GETCURSEL, 0, 0, 1},
      {LB_DELETESTRING, 1, 0, 2},
      {LB_GETCURSEL, 0, 0, ERR}}},
    {"ExtendedCurSelIsTheCaret",
     s_extended,
     {{LB_GETCURSEL, 0, 0, ERR},
      {LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 200, 1},
      {LB_ADDSTRING, 0, 300, 2},
      {LB_ADDSTRING, 0, 400, 3},
      {LB_GETCURSEL, 0, 0, 0},
      {LB_SETCURSEL, 1, 0, ERR},
      {LB_SETSEL, 1, 2, 0},
      {LB_SETSEL, 1, 3, 0},
      {LB_GETSEL, 2, 0, 1},
      {LB_GETSELCOUNT, 0, 0, 2},
      {LB_SETCARETINDEX, 3, 0, 0},
      {LB_GETCURSEL, 0, 0, 3},
      {LB_GETCARETINDEX, 0, 0, 3},
      {LB_SETSEL, 0, -1, 0},
      {LB_GETSELCOUNT, 0, 0, 0},
      {LB_SETCARETINDEX, 9, 0, ERR}}},
    {"MultipleSelectionRangesAndMarks",
     s_multiple,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 200, 1},
      {LB_ADDSTRING, 0, 300, 2},
      {LB_ADDSTRING, 0, 400, 3},
      {LB_SELITEMRANGE, 1, MAKELPARAM(1, 3), 0},
      {LB_GETSELCOUNT, 0, 0, 3},
      {LB_GETSEL, 0, 0, 0},
      {LB_DELETESTRING, 2, 0, 3},
      {LB_GETSELCOUNT, 0, 0, 2},
      {LB_GETSEL, 2, 0, 1},
      {LB_SETSEL, 0, 9, ERR},
      {LB_GETSELCOUNT, 0, 0, 2}}},
    {"VariableHeightsPerRow",
     s_single,
     {{LB_ADDSTRING, 0, 100, 0},
      {LB_ADDSTRING, 0, 250, 1},
      {LB_GETITEMHEIGHT, 0, 0, 10},
      {LB_GETITEMHEIGHT, 1, 0, 20},
      {LB_SETITEMHEIGHT, 0, 33, 0},
      {LB_GETITEMHEIGHT, 0, 0, 33},
      {LB_GETITEMHEIGHT, 1, 0, 20},
      {LB_SETITEMHEIGHT, 0, 300, ERR},
      {LB_SETITEMHEIGHT, 5, 20, ERR},
      {LB_GETITEMHEIGHT, 5, 0, ERR}}},
    {"FixedHeightIsForAllRows",
     WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
     {{LB_SETITEMHEIGHT, 0, 18, 0},
      {LB_ADDSTRING, 0, reinterpret_cast<intptr_t>("one"), 0},
      {LB_ADDSTRING, 0, reinterpret_cast<intptr_t>("two"), 1},
      {LB_GETITEMHEIGHT, 1, 0, 18},
      {LB_SETITEMHEIGHT, 1, 21, 0},
      {LB_GETITEMHEIGHT, 0, 0, 21}}},
    {"StringsAreTextAndSortedWhenAsked",
     WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_SORT | LBS_NOINTEGRALHEIGHT,
     {{LB_ADDSTRING, 0, reinterpret_cast<intptr_t>("pear"), 0},
      {LB_ADDSTRING, 0, reinterpret_cast<intptr_t>("Apple"), 0},
      {LB_ADDSTRING, 0, reinterpret_cast<intptr_t>("fig"), 1},
      {LB_GETTEXTLEN, 2, 0, 4},
      {LB_FINDSTRING, static_cast<intptr_t>(-1), reinterpret_cast<intptr_t>("f"), 1},
      {LB_FINDSTRINGEXACT, static_cast<intptr_t>(-1), reinterpret_cast<intptr_t>("APPLE"), 0},
      {LB_FINDSTRINGEXACT, static_cast<intptr_t>(-1), reinterpret_cast<intptr_t>("app"), ERR},
      {LB_GETITEMDATA, 0, 0, 0}}},
};

// The case's name becomes part of the test's name, so names must be unique within the table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, ListBoxMessages, ::testing::ValuesIn(s_cases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ListBoxFixture, TextOfStringRowsComesBack) {
    Make(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS);
    m_list.AddString("first");
    // Inserting at 0 pushes "first" down to row 1, which is where its text is read below.
    m_list.InsertString(0, "zeroth");
    CString text;
    m_list.GetText(1, text);
    EXPECT_STREQ(text, "first");
    char buf[16];
    // The result counts the characters without the terminator: "zeroth" gives 6 and takes 7 bytes
    // of the buffer.
    EXPECT_EQ(m_list.GetText(0, buf), 6);
    EXPECT_STREQ(buf, "zeroth");
    EXPECT_EQ(m_list.GetText(2, buf), LB_ERR);
}

TEST_F(ListBoxFixture, ItemRectsFollowTheTopIndexAndHeights) {
    // The scroll bar style is taken out so that the rows have the full 120 pixels the rectangles
    // below expect.
    Make(s_single & ~WS_VSCROLL, 120, 80);
    // The pointer is a number in disguise: a list without LBS_HASSTRINGS keeps it as the row's
    // data, from which MeasureItem takes the height.
    m_list.AddString(reinterpret_cast<LPCSTR>(100)); // 10 high
    m_list.AddString(reinterpret_cast<LPCSTR>(250)); // 20 high
    for (int i = 0; i < 10; ++i)
        m_list.AddString(reinterpret_cast<LPCSTR>(16)); // 16 high
    CRect rc;
    // Rows 0 to 3 are 10, 20, 16 and 16 high, so they start at 0, 10, 30 and 46.
    ASSERT_EQ(m_list.GetItemRect(1, &rc), 0);
    EXPECT_EQ(rc, CRect(0, 10, 120, 30));
    ASSERT_EQ(m_list.GetItemRect(3, &rc), 0);
    EXPECT_EQ(rc, CRect(0, 46, 120, 62));
    // Row 2 now starts at 0 and row 3 at 16. Row 1 still has a rectangle, above the window: it is
    // 20 high and ends at 0, so its top is -20.
    m_list.SetTopIndex(2);
    EXPECT_EQ(m_list.GetTopIndex(), 2);
    ASSERT_EQ(m_list.GetItemRect(3, &rc), 0);
    EXPECT_EQ(rc, CRect(0, 16, 120, 32));
    ASSERT_EQ(m_list.GetItemRect(1, &rc), 0);
    EXPECT_EQ(rc, CRect(0, -20, 120, 0));
    EXPECT_EQ(m_list.GetItemRect(99, &rc), LB_ERR);

    BOOL bOutside = FALSE;
    // With row 2 at the top, y 17 lies in row 3, which covers 16 to 32, and y 79 lies in the fifth
    // visible row, 2 + 4 = 6.
    EXPECT_EQ(m_list.ItemFromPoint(CPoint(5, 17), bOutside), 3u);
    EXPECT_FALSE(bOutside);
    EXPECT_EQ(m_list.ItemFromPoint(CPoint(5, 79), bOutside), 6u);
    EXPECT_FALSE(bOutside);
    // Below the last row: the last row, and outside.
    m_list.SetTopIndex(0);
    EXPECT_EQ(m_list.GetTopIndex(), 0);
    EXPECT_EQ(m_list.ItemFromPoint(CPoint(5, 500), bOutside), 11u);
    EXPECT_TRUE(bOutside);
}

TEST_F(ListBoxFixture, TopIndexStopsWhereTheLastRowIsAtTheBottom) {
    Make(s_single, 120, 80); // five rows of 16
    for (int i = 0; i < 20; ++i)
        m_list.AddString(reinterpret_cast<LPCSTR>(16));
    EXPECT_EQ(m_list.SetTopIndex(8), 0);
    EXPECT_EQ(m_list.GetTopIndex(), 8);
    // Row 19 exists, so the call succeeds, but the top stops at 20 - 5 = 15. Row 20 does not exist
    // and is an error.
    EXPECT_EQ(m_list.SetTopIndex(19), 0);
    EXPECT_EQ(m_list.GetTopIndex(), 15);
    EXPECT_EQ(m_list.SetTopIndex(20), LB_ERR);
    // Deleting rows at the end pulls the top back so the window stays full.
    for (int i = 0; i < 5; ++i)
        m_list.DeleteString(static_cast<UINT>(m_list.GetCount() - 1));
    // Fifteen rows are left, so the last top index is 15 - 5 = 10.
    EXPECT_EQ(m_list.GetTopIndex(), 10);
}

TEST_F(ListBoxFixture, ScrollBarRangeFollowsTheRowsOnceMessagesArePumped) {
    Make(s_single, 120, 80);
    for (int i = 0; i < 3; ++i)
        m_list.AddString(reinterpret_cast<LPCSTR>(16));
    // The range is brought up to date by a posted update, so without pumping the test would read
    // the old one. Three rows take 48 of the 80 pixels.
    PumpEvents();
    int lo = 0, hi = 0;
    m_list.GetScrollRange(SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 0) << "all rows fit: no range";
    for (int i = 0; i < 17; ++i)
        m_list.AddString(reinterpret_cast<LPCSTR>(16));
    PumpEvents();
    m_list.GetScrollRange(SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    // The range counts rows, not pixels, and ends at the last top index, 20 - 5 = 15.
    EXPECT_EQ(hi, 15);
    // The position follows at once, with no pumping in between.
    m_list.SetTopIndex(7);
    EXPECT_EQ(m_list.GetScrollPos(SB_VERT), 7);
}

// Deleting rows tells the owner of every row with data, as WM_DELETEITEM does.
class CDeleteRecordingList : public CListBox {
public:
    std::vector<LPARAM> deleted;
    void DeleteItem(LPDELETEITEMSTRUCT dis) override { deleted.push_back(dis->itemData); }
};

TEST(ListBoxDelete, DeleteItemForEachRowWithData) {
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop(200, 200));
    CDeleteRecordingList list;
    ASSERT_TRUE(list.Create(s_variable, CRect(0, 0, 100, 100), &parent, 3));
    // The row with data 0 is there to show that it is passed over: the reset reports 11 and 14 but
    // nothing for it.
    for (LPARAM d : {11, 0, 13, 14})
        list.SendMessage(LB_ADDSTRING, 0, d);
    list.SendMessage(LB_DELETESTRING, 2);
    EXPECT_EQ(list.deleted, (std::vector<LPARAM>{13}));
    list.SendMessage(LB_RESETCONTENT);
    EXPECT_EQ(list.deleted, (std::vector<LPARAM>{13, 11, 14}));
    list.SendMessage(LB_ADDSTRING, 0, 21);
    // Destroying the window must report the rows still in the list. The record lives in the C++
    // object, so it can be read afterwards.
    list.DestroyWindow();
    EXPECT_EQ(list.deleted.back(), 21);
}

} // namespace
