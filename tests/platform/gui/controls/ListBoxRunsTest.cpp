// Runs of rows inserted or deleted in one step (CListBox::InsertRun and
// DeleteRun) against the same rows inserted or deleted one at a time with
// LB_INSERTSTRING / LB_DELETESTRING: two list boxes are made alike, one gets
// the run, the other the row-by-row sequence, and everything the program can
// ask afterwards must agree.
#include "ControlsSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Rows are 16 pixels high, or the data's hundreds digit times 10 when it has
// one; every MeasureItem and DeleteItem call is written down.
class CRecordingList : public CListBox {
public:
    // The index is kept with the data, so the comparison also catches a run that reports the right
    // rows under other indexes. The defaulted operator== is what lets whole vectors be compared.
    struct Call {
        UINT itemID;
        LPARAM data;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> measured;
    std::vector<Call> deleted;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back({mis->itemID, static_cast<LPARAM>(mis->itemData)});
        const int tens = static_cast<int>(mis->itemData / 100) % 10;
        mis->itemHeight = tens ? static_cast<UINT>(tens * 10) : 16;
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override {
        deleted.push_back({dis->itemID, dis->itemData});
    }
};

constexpr DWORD s_base = WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
constexpr DWORD s_single = s_base | LBS_OWNERDRAWVARIABLE;
constexpr DWORD s_extended = s_base | LBS_OWNERDRAWVARIABLE | LBS_EXTENDEDSEL;
constexpr DWORD s_multiple = s_base | LBS_OWNERDRAWVARIABLE | LBS_MULTIPLESEL;
// The one style here with LBS_HASSTRINGS; the test reads that bit to decide whether a row is a
// text or a number.
constexpr DWORD s_strings = s_base | LBS_HASSTRINGS | LBS_EXTENDEDSEL;

// Data for row i of a case's starting rows: some rows without data (no
// DeleteItem), some 20 or 30 pixels high.
LPARAM StartData(int i) {
    // Tested first, so this wins over the heights below: row 31 would be 0 although 31 % 5 is 1.
    if (i % 7 == 3)
        return 0;
    // The row number goes in at the thousands, clear of the hundreds digit that gives the height:
    // row 6 has 6200 and is 20 high. Row 26 meets this test and the next one, and gets 26200.
    if (i % 5 == 1)
        return 200 + i * 1000;
    if (i % 11 == 4)
        return 300 + i * 1000;
    // The 1 keeps row 0 from having data 0, which would count as no data. The hundreds digit is 0,
    // so these rows are 16 high.
    return 1 + i * 1000;
}

// Eight texts, used in turn with % 8; a change in their number has to be made in those expressions
// too.
const char* const s_texts[] = {"alpha", "beta", "", "gamma", "delta", "epsilon", "zeta", "eta"};

// The table gives no expected state. That comes from the second list, so a new case needs a
// starting point and a run, plus whether the run is refused.
struct RunCase {
    const char* name;
    DWORD style;
    int rows;                             // rows before the run
    // May be empty, in which case the list is used as filled.
    std::function<void(CListBox&)> setup; // selection, caret, top index
    bool insert;                          // InsertRun, else DeleteRun
    int at;                               // index (-1: the end, for inserts)
    int count;
    bool refused; // the run call returns LB_ERR
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

// One of data and texts is filled, depending on the kind of list; the other stays empty on both
// sides and compares equal.
struct State {
    int count, curSel, caret, anchor, selCount, top, scrollMax;
    std::vector<LPARAM> data;
    std::vector<int> heights, selected;
    std::vector<std::string> texts;
    std::vector<RECT> rects;
    // Written out because RECT has no operator== for a defaulted one to use.
    bool operator==(const State& o) const {
        // Indexes the other side's rectangles before it compares the sizes, so it has to come
        // after the count in the condition below: StateOf stores one rectangle for each counted
        // row.
        auto sameRects = [&] {
            for (size_t i = 0; i < rects.size(); ++i)
                if (!EqualRect(&rects[i], &o.rects[i]))
                    return false;
            return rects.size() == o.rects.size();
        };
        return count == o.count && curSel == o.curSel && caret == o.caret && anchor == o.anchor &&
               selCount == o.selCount && top == o.top && scrollMax == o.scrollMax &&
               data == o.data && heights == o.heights && selected == o.selected &&
               texts == o.texts && sameRects();
    }
};

State StateOf(CListBox& list, bool bStrings) {
    PumpEvents(); // the scroll range follows through a posted update
    State s{};
    s.count = list.GetCount();
    s.curSel = list.GetCurSel();
    s.caret = list.GetCaretIndex();
    s.anchor = list.GetAnchorIndex();
    s.selCount = list.GetSelCount();
    s.top = list.GetTopIndex();
    int lo = 0;
    list.GetScrollRange(SB_VERT, &lo, &s.scrollMax);
    for (int i = 0; i < s.count; ++i) {
        if (bStrings) {
            CString text;
            list.GetText(i, text);
            s.texts.emplace_back(text.GetString());
        } else {
            s.data.push_back(list.GetItemData(i));
        }
        s.heights.push_back(list.GetItemHeight(i));
        s.selected.push_back(list.GetSel(i));
        RECT rc{};
        list.GetItemRect(i, &rc);
        s.rects.push_back(rc);
    }
    return s;
}

class ListBoxRuns : public ::testing::TestWithParam<RunCase> {
protected:
    void Make(CRecordingList& list, const RunCase& c, UINT nID) {
        ASSERT_TRUE(list.Create(c.style, CRect(0, 0, 120, 80), &m_parent, nID));
        const bool bStrings = (c.style & LBS_HASSTRINGS) != 0;
        // Index -1 appends, so the rows stand in the order of i.
        for (int i = 0; i < c.rows; ++i)
            list.InsertString(-1,
                              bStrings ? s_texts[i % 8] : reinterpret_cast<LPCSTR>(StartData(i)));
        if (c.setup)
            c.setup(list);
        // Filling the list has measured its rows too. With those cleared, the later comparison
        // sees what the run caused.
        list.measured.clear();
    }
    CTestParent m_parent;
};

TEST_P(ListBoxRuns, RunGivesWhatRowByRowGives) {
    const RunCase& c = GetParam();
    const bool bStrings = (c.style & LBS_HASSTRINGS) != 0;
    ASSERT_TRUE(m_parent.CreateTop(300, 300));
    CRecordingList byRow, byRun;
    Make(byRow, c, 1);
    Make(byRun, c, 2);
    m_parent.ShowWindow(SW_SHOW);
    PumpEvents();
    const State before = StateOf(byRun, bStrings);
    // If the two lists differed already, a difference after the run would say nothing about the
    // run.
    ASSERT_EQ(before, StateOf(byRow, bStrings));

    // Numbers run 500, 1200, 0, 3500, 4200, 4900, so the run mixes heights of 50, 20, 16, 50, 20
    // and 90, and every fourth item, from the third on, has no data. Texts start at the fourth of
    // s_texts. A negative count leaves this empty.
    std::vector<LPARAM> items;
    for (int k = 0; k < c.count; ++k)
        items.push_back(bStrings ? reinterpret_cast<LPARAM>(s_texts[(k + 3) % 8])
                                 : (k % 4 == 2 ? 0 : 500 + k * 1000 - (k % 3) * 300));
    int result = 0;
    if (c.insert) {
        result = byRun.InsertRun(c.at, items.data(), c.count);
        // The end has to be read before the row-by-row inserts, which move it. With six rows at
        // the start it is 6, and the run must return the same index.
        const int at = c.at == -1 ? byRow.GetCount() : c.at;
        for (int k = 0; !c.refused && k < c.count; ++k)
            ASSERT_EQ(
                byRow.InsertString(at + k, reinterpret_cast<LPCSTR>(items[static_cast<size_t>(k)])),
                at + k);
        if (!c.refused) {
            EXPECT_EQ(result, at);
        }
    } else {
        // The rows close up after a deletion, so the sequence deletes at the same index again and
        // again: at 3, four times, takes the old rows 3 to 6. The run returns the number of rows
        // left, as the last LB_DELETESTRING would.
        result = byRun.DeleteRun(c.at, c.count);
        for (int k = 0; !c.refused && k < c.count; ++k)
            ASSERT_NE(byRow.DeleteString(static_cast<UINT>(c.at)), LB_ERR);
        if (!c.refused) {
            EXPECT_EQ(result, byRow.GetCount());
        }
    }
    if (c.refused) {
        EXPECT_EQ(result, LB_ERR);
        // This compares with the state taken before the call, since the other list was left alone.
        EXPECT_EQ(StateOf(byRun, bStrings), before) << "a refused run changes nothing";
        EXPECT_TRUE(byRun.measured.empty());
        EXPECT_TRUE(byRun.deleted.empty());
        return;
    }
    EXPECT_EQ(StateOf(byRun, bStrings), StateOf(byRow, bStrings));
    EXPECT_EQ(byRun.measured, byRow.measured);
    // Order counts here: the run must report its rows in the sequence in which single deletions
    // do.
    EXPECT_EQ(byRun.deleted, byRow.deleted);

    // What comes next builds on the indexes the run left: a click-free
    // extension of the selection and one more row-by-row step agree too.
    for (CRecordingList* pList : {&byRow, &byRun}) {
        // With one row or none there is no room for the steps below; DeleteEveryRow arrives here
        // with an empty list.
        if (pList->GetCount() > 1) {
            pList->SetCaretIndex(pList->GetCount() - 1);
            // An insert at 1 and a delete at 0 both lie above the caret on the last row, so a
            // caret, anchor or top index left wrong by the run has to move once more and shows.
            pList->InsertString(1, bStrings ? "omega" : reinterpret_cast<LPCSTR>(7));
            pList->DeleteString(0);
        }
    }
    EXPECT_EQ(StateOf(byRun, bStrings), StateOf(byRow, bStrings));
}

// The values are captured by copy because the returned function runs long after this one has
// returned. Caret and anchor are given apart from the range, so a case can put the caret inside
// the selection, as 5 to 9 with caret 7 does.
auto SelectRange(int first, int last, int caret, int anchor) {
    return [=](CListBox& list) {
        list.SelItemRange(TRUE, first, last);
        list.SetCaretIndex(caret);
        list.SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(anchor));
    };
}

// In InsertAtTheSelectedRow three rows go in before selected row 4, which thereby becomes row 7.
// In DeleteSelectionEnd rows 4 to 9 are selected and 8 to 12 go, so the selection is cut to 4 to
// 7. DeleteZeroRows uses index 5 in a list of five rows: with a count of 0 the end is a valid
// place.
const RunCase s_cases[] = {
    {"InsertIntoEmpty", s_extended, 0, nullptr, true, 0, 12, false},
    {"InsertAtEnd", s_single, 6, [](CListBox& l) { l.SetCurSel(2); }, true, -1, 9, false},
    {"InsertAboveSelectedRow", s_single, 10, [](CListBox& l) { l.SetCurSel(7); }, true, 3, 5,
     false},
    {"InsertAtTheSelectedRow", s_single, 10, [](CListBox& l) { l.SetCurSel(4); }, true, 4, 3,
     false},
    {"InsertInsideExtendedSelection", s_extended, 20, SelectRange(5, 9, 7, 5), true, 7, 6, false},
    {"InsertAtSelectionStart", s_extended, 20, SelectRange(5, 9, 9, 5), true, 5, 4, false},
    {"InsertAboveTopNearEnd", s_extended, 30,
     [](CListBox& l) {
         // Both the selected row and the top lie below the insertion at 10, so both have to move
         // down with their rows. Rows 26 to 29 take 20 + 16 + 16 + 16 = 68 of the 80 pixels, so
         // the list starts near the end of its scrolling.
         l.SetSel(28);
         l.SetTopIndex(26);
     },
     true, 10, 7, false},
    {"InsertMultipleAtZero", s_multiple, 8,
     [](CListBox& l) {
         // Four rows at 0 push the selected rows 0 and 5 to 4 and 9, and the caret goes along to
         // 9.
         l.SetSel(0);
         l.SetSel(5);
         l.SetCaretIndex(5);
     },
     true, 0, 4, false},
    {"InsertStrings", s_strings, 9, SelectRange(2, 4, 3, 2), true, 3, 5, false},
    {"InsertZeroRows", s_extended, 5, SelectRange(1, 2, 2, 1), true, 2, 0, false},
    {"InsertPastTheEndIsRefused", s_extended, 5, nullptr, true, 6, 2, true},
    {"InsertNegativeCountIsRefused", s_extended, 5, nullptr, true, 1, -1, true},

    {"DeleteTheSelectedRow", s_single, 10, [](CListBox& l) { l.SetCurSel(5); }, false, 3, 4, false},
    {"DeleteBelowSelectedRow", s_single, 10, [](CListBox& l) { l.SetCurSel(8); }, false, 2, 3,
     false},
    {"DeleteAboveSelectedRow", s_single, 10, [](CListBox& l) { l.SetCurSel(1); }, false, 2, 3,
     false},
    {"DeleteCaretInsideRun", s_extended, 20, SelectRange(4, 9, 6, 4), false, 5, 3, false},
    {"DeleteWholeSelection", s_extended, 20, SelectRange(4, 9, 9, 4), false, 4, 6, false},
    {"DeleteSelectionEnd", s_extended, 20, SelectRange(4, 9, 4, 9), false, 8, 5, false},
    {"DeleteAcrossSelectionStart", s_extended, 20, SelectRange(6, 12, 12, 6), false, 3, 5, false},
    {"DeleteToTheEndWithCaretThere", s_extended, 20,
     [](CListBox& l) {
         // Rows 10 to 19 go. Row 2 stays selected, row 15 goes with its mark, and the caret's row
         // 17 no longer exists in a list of ten.
         l.SetSel(2);
         l.SetSel(15);
         l.SetCaretIndex(17);
     },
     false, 10, 10, false},
    {"DeleteNearEndPullsTopBack", s_extended, 30,
     [](CListBox& l) {
         // Rows 20 to 27 go, the selected one among them. With 22 rows left a top index of 25 is
         // no longer possible.
         l.SetSel(27);
         l.SetTopIndex(25);
     },
     false, 20, 8, false},
    {"DeleteAboveTop", s_extended, 30, [](CListBox& l) { l.SetTopIndex(20); }, false, 2, 6, false},
    {"DeleteMultiple", s_multiple, 12,
     [](CListBox& l) {
         // The run takes rows 5 to 7: row 1 stays, row 6 goes with the caret on it, and row 11
         // becomes row 8.
         l.SetSel(1);
         l.SetSel(6);
         l.SetSel(11);
         l.SetCaretIndex(6);
     },
     false, 5, 3, false},
    {"DeleteEveryRow", s_extended, 9, SelectRange(0, 8, 4, 0), false, 0, 9, false},
    {"DeleteStrings", s_strings, 14, SelectRange(3, 6, 5, 3), false, 4, 6, false},
    {"DeleteZeroRows", s_single, 5, [](CListBox& l) { l.SetCurSel(3); }, false, 5, 0, false},
    {"DeletePastTheEndIsRefused", s_extended, 5, nullptr, false, 3, 3, true},
    {"DeleteNegativeIndexIsRefused", s_extended, 5, nullptr, false, -1, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxRuns, ::testing::ValuesIn(s_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows that all measure alike, as a tree list's do: a run is measured by its
// first row and then goes in as one block, and must still give what the
// rows one at a time give (each of them measured).
class CAlikeList : public CRecordingList {
public:
    // Can be changed between inserts, which is how a run gets another height than the rows already
    // there.
    int height = 16;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back({mis->itemID, static_cast<LPARAM>(mis->itemData)});
        mis->itemHeight = static_cast<UINT>(height);
    }
    // Tells InsertRun that one measurement will do for the whole run. MeasureItem must then ignore
    // the data, as the one above does.
    BOOL MeasuresRowsAlike() const override { return TRUE; }
};

struct AlikeCase {
    const char* name;
    DWORD style;
    int rows;
    std::function<void(CListBox&)> setup;
    int at, count;
    int startHeight, runHeight; // of the rows before, of the run's rows
};

void PrintTo(const AlikeCase& c, std::ostream* os) {
    *os << c.name;
}

class ListBoxAlikeRuns : public ::testing::TestWithParam<AlikeCase> {
protected:
    CTestParent m_parent;
};

TEST_P(ListBoxAlikeRuns, RunMeasuredOnceGivesWhatRowByRowGives) {
    const AlikeCase& c = GetParam();
    ASSERT_TRUE(m_parent.CreateTop(300, 300));
    CAlikeList byRow, byRun;
    UINT nID = 1;
    for (CAlikeList* pList : {&byRow, &byRun}) {
        ASSERT_TRUE(pList->Create(c.style, CRect(0, 0, 120, 80), &m_parent, nID++));
        // Set before the rows go in and changed after the setup, so the new height applies to the
        // run alone. TallerThanTheRows puts rows of 24 among rows of 16.
        pList->height = c.startHeight;
        for (int i = 0; i < c.rows; ++i)
            pList->InsertString(-1, reinterpret_cast<LPCSTR>(StartData(i)));
        if (c.setup)
            c.setup(*pList);
        pList->measured.clear();
        pList->height = c.runHeight;
    }
    m_parent.ShowWindow(SW_SHOW);
    PumpEvents();
    std::vector<LPARAM> items;
    for (int k = 0; k < c.count; ++k)
        items.push_back(k % 4 == 2 ? 0 : 500 + k * 1000);
    // For -1 the result is the index of the first new row, which equals the number of rows before.
    ASSERT_EQ(byRun.InsertRun(c.at, items.data(), c.count), c.at == -1 ? c.rows : c.at);
    const int at = c.at == -1 ? byRow.GetCount() : c.at;
    for (int k = 0; k < c.count; ++k)
        ASSERT_EQ(byRow.InsertString(at + k, reinterpret_cast<LPCSTR>(items[size_t(k)])), at + k);

    EXPECT_EQ(StateOf(byRun, false), StateOf(byRow, false));
    if ((c.style & LBS_OWNERDRAWVARIABLE) != 0) {
        ASSERT_EQ(byRow.measured.size(), size_t(c.count));
        // The single measurement must be the one for the run's first row, with its index and data.
        // Taking front() needs a count of at least 1, which the cases have.
        EXPECT_EQ(byRun.measured, std::vector<CRecordingList::Call>{byRow.measured.front()});
    } else {
        EXPECT_EQ(byRun.measured, byRow.measured); // a fixed list measures once for all
    }
    // Heights set afterwards, and rows taken away again, agree too: the
    // count of rows of another height stays right.
    for (CAlikeList* pList : {&byRow, &byRun}) {
        pList->DeleteString(0);
        // Row 2 has to exist to be given a height. It is then among the rows DeleteRun takes: in
        // IntoEmpty 12 rows become 11, and 11 / 2 = 5 of them go, with the tall one.
        if (pList->GetCount() > 2)
            pList->SetItemHeight(2, 40);
        pList->DeleteRun(0, pList->GetCount() / 2);
    }
    EXPECT_EQ(StateOf(byRun, false), StateOf(byRow, false));
}

constexpr DWORD s_fixed = s_base | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL;

const AlikeCase s_alikeCases[] = {
    {"IntoEmpty", s_extended, 0, nullptr, 0, 12, 16, 16},
    {"AtEndBelowSelection", s_single, 6, [](CListBox& l) { l.SetCurSel(2); }, -1, 9, 16, 16},
    {"InsideExtendedSelection", s_extended, 20, SelectRange(5, 9, 7, 5), 7, 6, 16, 16},
    {"TallerThanTheRows", s_extended, 10, SelectRange(2, 4, 3, 2), 3, 5, 16, 24},
    {"AmongRowsOfOddHeights", s_multiple, 10,
     [](CListBox& l) {
         // The run goes in right below a row of height 30, so the rows before it are not alike
         // although the new ones are. The selected row 6 lies below the run and moves to 10.
         l.SetItemHeight(4, 30);
         l.SetSel(6);
     },
     5, 4, 16, 16},
    {"FixedOwnerDrawn", s_fixed, 8, SelectRange(1, 3, 3, 1), 2, 7, 16, 16},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxAlikeRuns, ::testing::ValuesIn(s_alikeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
