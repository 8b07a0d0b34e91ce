/*
 * Runs scripted user and program actions against a list box selection and checks which rows end up
 * selected and where the current row is. Each table case names a style, a starting row count and a
 * list of actions; the parameterized test builds the rows, builds the selection over them, feeds
 * the actions through one dispatcher in order and compares the end state. The rows and the
 * selection are separate objects, so inserting or erasing takes two calls, first on the rows and
 * then on the selection. Two further tests check the change report that the selection gathers
 * between calls to TakeChanges.
 */
#include "platform/gui/controls/listbox_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Space acts on the caret, so its row value is ignored. For SetCur a row of -1 means no row, while
// for SetSel and Unsel it means every row.
enum Op { Click, Move, Space, Drag, Insert, Erase, SetCur, SetSel, Unsel };
// Modifier values are separate bits, so a case can hold both keys down with S | C, which is 3.
constexpr int S = 1; // Shift
constexpr int C = 2; // Ctrl

struct Action {
    Op op;
    int row;
    int mods = 0;
};

struct SelectionCase {
    const char* name;
    ListBoxSelStyle style;
    int rows;
    std::vector<Action> actions;
    // Must be in ascending order, because SelectedRows collects the marks from row 0 upwards and
    // the vectors are compared element by element.
    std::vector<int> selected; // rows marked selected afterwards
    // In the Single cases this is the selected row, or -1 when there is none. In the other styles
    // it follows the caret, which may stand on an unselected row: after Click 1 and a Ctrl move to
    // 4, row 1 is selected and this is 4.
    int curSel;                // LB_GETCURSEL afterwards
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter,
// in place of a dump of the struct's bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

// Asks about each row in turn instead of relying on the selection's own count, so the count can be
// checked against the result.
std::vector<int> SelectedRows(const ListBoxSelection& sel, const ListBoxRows& rows) {
    std::vector<int> out;
    for (int i = 0; i < rows.Count(); ++i)
        if (sel.IsSelected(i))
            out.push_back(i);
    return out;
}

void Apply(ListBoxSelection& sel, ListBoxRows& rows, const Action& a) {
    // A default of 0 for mods gives false for both, so a case without modifiers is a plain click
    // or key.
    bool shift = a.mods & S, ctrl = a.mods & C;
    switch (a.op) {
    case Click:
        sel.Click(a.row, shift, ctrl);
        break;
    case Move:
        sel.MoveTo(a.row, shift, ctrl);
        break;
    case Space:
        sel.Space(shift, ctrl);
        break;
    case Drag:
        sel.DragTo(a.row);
        break;
    case Insert:
        // The rows change before the selection hears of it, here and in Erase. Keep the two calls
        // paired: without the second, marks and caret would still stand at the old indexes.
        rows.Insert(a.row, 0, 16);
        sel.OnInsert(a.row);
        break;
    case Erase:
        rows.Erase(a.row);
        sel.OnErase(a.row);
        break;
    case SetCur:
        sel.SetCurSel(a.row);
        break;
    case SetSel:
        sel.SetSel(a.row, true);
        break;
    case Unsel:
        sel.SetSel(a.row, false);
        break;
    }
}

class SelectionTable : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTable, GivesSelectionAndCurrentRow) {
    const SelectionCase& c = GetParam();
    ListBoxRows rows;
    // The rows go in before the selection is constructed, so they are its starting content and not
    // inserts it has to follow. A case with 0 rows skips the loop and starts from an empty list.
    for (int i = 0; i < c.rows; ++i)
        rows.Insert(i, i, 16);
    ListBoxSelection sel(rows, c.style);
    for (const Action& a : c.actions)
        Apply(sel, rows, a);
    EXPECT_EQ(SelectedRows(sel, rows), c.selected);
    EXPECT_EQ(sel.CurSel(), c.curSel);
    // Compares the selection's own count with the size of the expected list, which catches a count
    // that has drifted from the marks.
    EXPECT_EQ(sel.SelectedCount(), static_cast<int>(c.selected.size()));
}

using St = ListBoxSelStyle;
// Each entry gives name, style, starting rows, actions, selected rows and current row. In
// ExtendedCtrlShiftAddsRange, Click 0 selects row 0, Ctrl with 3 adds row 3 and makes it the
// anchor, and Ctrl+Shift with 5 adds 3 to 5 while row 0 stays, giving 0, 3, 4, 5. In
// ExtendedInsertKeepsMarksOnTheirRows, rows 1 and 2 are marked with the caret on 2; a row inserted
// at 2 pushes the second mark and the caret to 3.
const SelectionCase s_cases[] = {
    // Single selection: the selection is the current row.
    {"SingleNothingSelected", St::Single, 5, {}, {}, -1},
    {"SingleClick", St::Single, 5, {{Click, 3}}, {3}, 3},
    {"SingleClickIgnoresModifiers", St::Single, 5, {{Click, 1}, {Click, 3, S | C}}, {3}, 3},
    {"SingleArrowMoves", St::Single, 5, {{Click, 1}, {Move, 2}}, {2}, 2},
    {"SingleSetCurSelNone", St::Single, 5, {{SetCur, 2}, {SetCur, -1}}, {}, -1},
    {"SingleInsertAboveShifts", St::Single, 5, {{Click, 2}, {Insert, 0}}, {3}, 3},
    {"SingleInsertBelowKeeps", St::Single, 5, {{Click, 2}, {Insert, 3}}, {2}, 2},
    {"SingleEraseSelectedClears", St::Single, 5, {{Click, 2}, {Erase, 2}}, {}, -1},
    {"SingleEraseAboveShifts", St::Single, 5, {{Click, 2}, {Erase, 0}}, {1}, 1},
    {"SingleSpaceSelectsCaret", St::Single, 5, {{SetCur, 3}, {SetCur, -1}, {Space, 0}}, {3}, 3},

    // Extended selection.
    {"ExtendedCaretStartsAtTop", St::Extended, 5, {}, {}, 0},
    {"ExtendedClickSelectsOne", St::Extended, 6, {{Click, 1}, {Click, 4}}, {4}, 4},
    {"ExtendedShiftClickRange", St::Extended, 6, {{Click, 1}, {Click, 4, S}}, {1, 2, 3, 4}, 4},
    {"ExtendedShiftClickUpward", St::Extended, 6, {{Click, 4}, {Click, 1, S}}, {1, 2, 3, 4}, 1},
    {"ExtendedShiftClickReplacesRange",
     St::Extended,
     6,
     {{Click, 2}, {Click, 5, S}, {Click, 0, S}},
     {0, 1, 2},
     0},
    {"ExtendedCtrlClickToggles",
     St::Extended,
     6,
     {{Click, 1}, {Click, 3, C}, {Click, 5, C}, {Click, 1, C}},
     {3, 5},
     1},
    {"ExtendedCtrlShiftAddsRange",
     St::Extended,
     8,
     {{Click, 0}, {Click, 3, C}, {Click, 5, S | C}},
     {0, 3, 4, 5},
     5},
    {"ExtendedArrowMovesAndSelects", St::Extended, 6, {{Click, 1}, {Move, 2}}, {2}, 2},
    {"ExtendedShiftArrowsExtend",
     St::Extended,
     6,
     {{Click, 1}, {Move, 2, S}, {Move, 3, S}},
     {1, 2, 3},
     3},
    {"ExtendedShiftArrowsShrink",
     St::Extended,
     6,
     {{Click, 1}, {Move, 3, S}, {Move, 2, S}},
     {1, 2},
     2},
    {"ExtendedCtrlArrowMovesCaretOnly", St::Extended, 6, {{Click, 1}, {Move, 4, C}}, {1}, 4},
    {"ExtendedCtrlSpaceToggles",
     St::Extended,
     6,
     {{Click, 1}, {Move, 4, C}, {Space, 0, C}},
     {1, 4},
     4},
    {"ExtendedDragExtends", St::Extended, 8, {{Click, 2}, {Drag, 3}, {Drag, 5}}, {2, 3, 4, 5}, 5},
    {"ExtendedDragBackShrinks", St::Extended, 8, {{Click, 2}, {Drag, 5}, {Drag, 1}}, {1, 2}, 1},
    {"ExtendedSetCurSelRefused", St::Extended, 6, {{Click, 1}, {SetCur, 3}}, {1}, 1},
    {"ExtendedSetSelAll", St::Extended, 4, {{SetSel, -1}}, {0, 1, 2, 3}, 0},
    {"ExtendedUnselectAll", St::Extended, 4, {{Click, 1}, {Click, 3, S}, {Unsel, -1}}, {}, 3},
    {"ExtendedInsertKeepsMarksOnTheirRows",
     St::Extended,
     6,
     {{Click, 1}, {Click, 2, S}, {Insert, 2}},
     {1, 3},
     3},
    {"ExtendedEraseCaretRowKeepsIndex",
     St::Extended,
     6,
     {{Click, 2}, {Click, 3, S}, {Erase, 3}},
     {2},
     3},
    {"ExtendedEraseLastRowClampsCaret", St::Extended, 4, {{Click, 3}, {Erase, 3}}, {}, 2},
    {"ExtendedEraseEverything", St::Extended, 2, {{Click, 1}, {Erase, 0}, {Erase, 0}}, {}, -1},
    {"ExtendedFirstInsertIntoEmpty", St::Extended, 0, {{Insert, 0}}, {}, 0},

    // Multiple selection.
    {"MultipleClickToggles", St::Multiple, 6, {{Click, 1}, {Click, 3}, {Click, 1}}, {3}, 1},
    {"MultipleShiftClickStillToggles", St::Multiple, 6, {{Click, 1}, {Click, 4, S}}, {1, 4}, 4},
    {"MultipleArrowsMoveCaretOnly", St::Multiple, 6, {{Click, 1}, {Move, 2}, {Move, 3}}, {1}, 3},
    {"MultipleSpaceToggles",
     St::Multiple,
     6,
     {{Click, 1}, {Move, 3}, {Space, 0}, {Move, 4}, {Space, 0}, {Space, 0}},
     {1, 3},
     4},
    {"MultipleDragDoesNothing", St::Multiple, 6, {{Click, 1}, {Drag, 4}}, {1}, 1},
};

INSTANTIATE_TEST_SUITE_P(Styles, SelectionTable, testing::ValuesIn(s_cases),
                         [](const testing::TestParamInfo<SelectionCase>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // in the table and made of letters, digits and underscores only.
                             return std::string(info.param.name);
                         });

// Clearing a selection must not walk every row of a long list: the span of
// possibly selected rows bounds the work.
TEST(ListBoxSelection, ClickAfterFarSelectionsRepaintsOnlyTheirSpan) {
    ListBoxRows rows;
    for (int i = 0; i < 1000; ++i)
        rows.Insert(i, i, 16);
    ListBoxSelection sel(rows, ListBoxSelStyle::Extended);
    sel.Click(10, false, false);
    sel.Click(20, false, true);
    // Throws away what the two set-up clicks reported, so the next report covers the click on row
    // 15 alone.
    sel.TakeChanges();
    sel.Click(15, false, false);
    ListBoxChanges c = sel.TakeChanges();
    // The span includes both ends. Rows 10 and 20 lose their marks and row 15 gains one, which
    // lies between them, so the report stays 10 to 20 out of 1000 rows.
    EXPECT_EQ(c.selection.lo, 10);
    EXPECT_EQ(c.selection.hi, 20);
    EXPECT_EQ(c.oldCaret, 20);
    EXPECT_EQ(c.newCaret, 15);
    EXPECT_EQ(SelectedRows(sel, rows), std::vector<int>{15});
}

TEST(ListBoxSelection, CaretMovesReportWhereItWasAndWentOnce) {
    ListBoxRows rows;
    for (int i = 0; i < 10; ++i)
        rows.Insert(i, i, 16);
    ListBoxSelection sel(rows, ListBoxSelStyle::Multiple);
    sel.MoveTo(7, false, false);
    sel.MoveTo(8, false, false);
    // Two moves before one report are merged into a single step: the caret went 0, 7, 8, and the
    // report says 0 to 8 without the stop at 7.
    ListBoxChanges c = sel.TakeChanges();
    // Plain moves in the Multiple style change no marks, so there is no selection span to report.
    EXPECT_TRUE(c.selection.Empty());
    EXPECT_EQ(c.oldCaret, 0);
    EXPECT_EQ(c.newCaret, 8);
    // The report just taken made row 8 the new starting point. Going to 9 and back to 8 ends where
    // it began, so no caret move is reported.
    sel.MoveTo(9, false, false);
    sel.MoveTo(8, false, false);
    EXPECT_FALSE(sel.TakeChanges().CaretMoved());
}

} // namespace
