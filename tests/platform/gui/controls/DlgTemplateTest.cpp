/*
 * Checks the layout of a dialog template as plain arithmetic, with no window created. A hand-made
 * template goes through AfxLayoutDialog together with base units, and the rectangles of the
 * resulting DialogLayout are compared in pixels. AfxDialogTabOrder and AfxDialogDefaultButton then
 * work on such a layout. Both answer with indexes into its controls, which keep the order of the
 * template, and not with control ids.
 */
#include "platform/gui/controls/dlgtemplate.h"

#include <gtest/gtest.h>

namespace {

const AFX_RC_DIALOGITEM s_items[] = {
    {AfxRcControlKind::GroupBox, "Box", -1, 5, 4, 165, 136, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {AfxRcControlKind::AutoCheckBox, "Off", 104, 20, 30, 76, 9,
     WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED},
    {AfxRcControlKind::AutoCheckBox, "On", 105, 20, 40, 120, 10,
     WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP},
    {AfxRcControlKind::LText, "Label", -1, 20, 60, 50, 8, WS_CHILD | WS_VISIBLE | WS_GROUP},
    {AfxRcControlKind::DefPushButton, "OK", 1, 190, 5, 50, 14,
     WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {AfxRcControlKind::PushButton, "Cancel", 2, 190, 25, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {AfxRcControlKind::AutoCheckBox, "Hidden", 106, 20, 80, 50, 10,
     WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP},
};
const AFX_RC_DIALOG s_dialog = {900,
                                0,
                                0,
                                246,
                                168,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                "Test",
                                8,
                                "MS Sans Serif",
                                s_items,
                                static_cast<int>(std::size(s_items))};

TEST(DialogUnits, RoundToNearestPixelLikeMapDialogRect) {
    DialogBaseUnits base{6, 11};
    struct {
        int units, x, y;
    } cases[] = {{0, 0, 0}, {1, 2, 1},   {2, 3, 3},    {3, 5, 4},       {4, 6, 6},
                 {5, 8, 7}, {9, 14, 12}, {10, 15, 14}, {246, 369, 338}, {-3, -5, -4}};
    // Halves are rounded away from zero: 1 unit across is 1.5 and gives 2, and -3 units are -4.5
    // and give -5. Down, -3 units are -4.125 and give -4.
    for (auto c : cases) {
        EXPECT_EQ(AfxDialogUnitsToPixelsX(c.units, base), c.x) << c.units;
        EXPECT_EQ(AfxDialogUnitsToPixelsY(c.units, base), c.y) << c.units;
    }
    EXPECT_EQ(AfxDialogFontPixelSize(8), 10);
    EXPECT_EQ(AfxDialogFontPixelSize(10), 13);
}

TEST(DialogTemplate, ControlsComeOutInPixelsInTemplateOrder) {
    DialogLayout layout = AfxLayoutDialog(s_dialog, DialogBaseUnits{6, 11});
    EXPECT_EQ(layout.rect, CRect(0, 0, 369, 231));
    EXPECT_STREQ(layout.caption, "Test");
    ASSERT_EQ(layout.controls.size(), std::size(s_items));
    // Both edges are mapped: 5,4,165,136 -> 8,6 .. 170*6/4=255, 140*11/8=192.5
    EXPECT_EQ(layout.controls[0].rect, CRect(8, 6, 255, 193));
    EXPECT_EQ(layout.controls[2].rect, CRect(30, 55, 210, 69));
    EXPECT_EQ(layout.controls[4].rect, CRect(285, 7, 360, 26));
    EXPECT_EQ(layout.controls[4].id, 1);
    EXPECT_STREQ(layout.controls[5].text, "Cancel");
}

TEST(DialogTemplate, TabOrderSkipsDisabledHiddenAndPlainControls) {
    DialogLayout layout = AfxLayoutDialog(s_dialog, DialogBaseUnits{});
    std::vector<int> ids;
    for (int i : AfxDialogTabOrder(layout))
        ids.push_back(layout.controls[static_cast<size_t>(i)].id);
    // The group box and the label have no WS_TABSTOP, 104 is disabled and 106 lacks WS_VISIBLE,
    // which leaves these three.
    EXPECT_EQ(ids, (std::vector<int>{105, 1, 2}));
    // 4 is the position of OK in the template; its id is 1.
    EXPECT_EQ(AfxDialogDefaultButton(layout), 4);
}

} // namespace
