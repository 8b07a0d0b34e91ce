// The About box and the Interface Options dialog templates.
#include "platform/core/afxres.h"
#include "platform/core/appservices.h"
#include "platform/core/resources.h"
#include "platform/core/styles.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Kind = AfxRcControlKind;

// The switch has no default, so compilers that check enum switches can point out a kind added
// without a name; the "?" is reached only by a value outside the listed kinds.
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::GroupBox:
        return "GroupBox";
    case Kind::AutoCheckBox:
        return "AutoCheckBox";
    case Kind::CheckBox:
        return "CheckBox";
    case Kind::DefPushButton:
        return "DefPushButton";
    case Kind::PushButton:
        return "PushButton";
    case Kind::LText:
        return "LText";
    case Kind::CText:
        return "CText";
    case Kind::RText:
        return "RText";
    case Kind::Icon:
        return "Icon";
    case Kind::Edit:
        return "Edit";
    case Kind::ListBox:
        return "ListBox";
    case Kind::Other:
        return "Other";
    }
    return "?";
}

// One control as the test expects it. Of the style bits only WS_DISABLED is represented, so other
// style differences do not show in these comparisons.
struct ExpectedControl {
    Kind kind;
    const char* text;
    int id;
    int x, y, cx, cy;
    bool disabled;
};

// Both the template and the expected rows pass through here, which makes a mismatch readable, for
// example: DefPushButton "OK" id=1 at 190,5,50,14.
std::string Describe(Kind kind, const char* text, int id, int x, int y, int cx, int cy,
                     bool disabled) {
    // snprintf cuts a line at 159 characters, which leaves ample room for the longest control
    // expected here.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s \"%s\" id=%d at %d,%d,%d,%d%s", KindName(kind), text, id, x,
                  y, cx, cy, disabled ? " disabled" : "");
    return buf;
}

// Keeps the template's order, so comparing two results checks position in the list as well as
// content.
std::vector<std::string> Controls(const AFX_RC_DIALOG& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.count; ++i) {
        const AFX_RC_DIALOGITEM& c = d.items[i];
        out.push_back(
            Describe(c.kind, c.text, c.id, c.x, c.y, c.cx, c.cy, (c.style & WS_DISABLED) != 0));
    }
    return out;
}

std::vector<std::string> Controls(const std::vector<ExpectedControl>& expected) {
    std::vector<std::string> out;
    for (const ExpectedControl& c : expected)
        out.push_back(Describe(c.kind, c.text, c.id, c.x, c.y, c.cx, c.cy, c.disabled));
    return out;
}

// Tested with a mask, so a dialog may carry further style bits but must have all of these.
constexpr DWORD kModalStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

TEST(InterfaceOptionsDialog, HasItsControlsInTemplateOrder) {
    const AFX_RC_DIALOG* d = AfxFindDialogResource(IDD_INTERFACE_OPTIONS);
    // A fatal assertion, because the lines below dereference the pointer.
    ASSERT_NE(d, nullptr);
    // The first Reuse Window box is the one disabled control. Three boxes share that caption, so
    // the id and the position are what tell them apart.
    const std::vector<ExpectedControl> expected = {
        {Kind::GroupBox, "Interface Options", IDC_INTERFACE_GROUPBOX, 5, 4, 165, 136, false},
        {Kind::GroupBox, "Group List", IDC_STATIC, 15, 20, 131, 35, false},
        {Kind::AutoCheckBox, "Reuse Window", IDC_GROUP_REUSE, 20, 30, 76, 9, true},
        {Kind::AutoCheckBox, "Use extended selection list", IDC_GROUP_EXTSEL, 20, 40, 120, 10,
         false},
        {Kind::GroupBox, "Article List", IDC_STATIC, 15, 60, 131, 35, false},
        {Kind::AutoCheckBox, "Reuse Window", IDC_ARTICLE_REUSE, 20, 70, 76, 9, false},
        {Kind::AutoCheckBox, "Use extended selection list", IDC_ARTICLE_EXTSEL, 20, 80, 120, 10,
         false},
        // OK and Cancel stand before the view window's box so that the
        // keyboard reaches them before 108.
        {Kind::DefPushButton, "OK", IDOK, 190, 5, 50, 14, false},
        {Kind::PushButton, "Cancel", IDCANCEL, 190, 25, 50, 14, false},
        {Kind::AutoCheckBox, "Reuse Window", IDC_VIEW_REUSE, 20, 110, 76, 9, false},
        {Kind::GroupBox, "View Article Window", IDC_STATIC, 15, 100, 131, 35, false},
    };
    EXPECT_EQ(Controls(*d), Controls(expected));
}

TEST(InterfaceOptionsDialog, HasItsFrameCaptionAndFont) {
    const AFX_RC_DIALOG* d = AfxFindDialogResource(IDD_INTERFACE_OPTIONS);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->caption, "Dialog");
    EXPECT_EQ(d->cx, 246);
    EXPECT_EQ(d->cy, 168);
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_STREQ(d->font, "MS Sans Serif");
    // Masking first drops bits outside kModalStyle; comparing with the whole mask rather than with
    // zero demands every one of its bits.
    EXPECT_EQ(d->style & kModalStyle, kModalStyle);
}

// The dialog manager moves the focus in item order, so filtering the items in sequence gives the
// order in which Tab visits them. Moving a control in the template therefore changes the keyboard
// order even if its place on the screen stays the same.
TEST(InterfaceOptionsDialog, TabsThroughTheEnabledCheckBoxesAndButtons) {
    const AFX_RC_DIALOG* d = AfxFindDialogResource(IDD_INTERFACE_OPTIONS);
    ASSERT_NE(d, nullptr);
    std::vector<int> order;
    for (int i = 0; i < d->count; ++i) {
        const AFX_RC_DIALOGITEM& c = d->items[i];
        EXPECT_EQ(c.style & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD | WS_VISIBLE)) << c.text;
        // A disabled control cannot take the focus, which is why IDC_GROUP_REUSE is absent from
        // the expected order although its group comes first.
        if ((c.style & WS_TABSTOP) && !(c.style & WS_DISABLED))
            order.push_back(c.id);
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_GROUP_EXTSEL, IDC_ARTICLE_REUSE, IDC_ARTICLE_EXTSEL,
                                       IDOK, IDCANCEL, IDC_VIEW_REUSE}));
}

TEST(AboutDialog, HasItsShape) {
    const AFX_RC_DIALOG* d = AfxFindDialogResource(IDD_ABOUTBOX);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->caption, "About PELIX");
    EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{34, 22, 217, 63}));
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_STREQ(d->font, "MS Sans Serif");
    EXPECT_EQ(d->style & kModalStyle, kModalStyle);

    // Fatal because the checks below index items 0 to 5 directly. The layout is the icon, the
    // version line, three notice lines and the OK button.
    ASSERT_EQ(d->count, 6);
    // An icon control's text is the id of its icon written as a string, here "2"; the last check
    // of this test makes sure that icon exists.
    EXPECT_EQ(Controls(*d)[0], Describe(Kind::Icon, "2", IDC_STATIC, 11, 17, 18, 20, false));
    EXPECT_EQ(Controls(*d)[1], Describe(Kind::LText, "??? Application Version .00001", IDC_STATIC,
                                        40, 10, 119, 8, false));
    // For the notice lines only kind, place and a non-empty text are pinned, so their wording can
    // change without touching this test.
    const int notice[3][4] = {{40, 25, 119, 8}, {40, 40, 135, 8}, {40, 50, 125, 8}};
    for (int k = 0; k < 3; ++k) {
        // The notice lines follow the icon and the version line, so k = 0 to 2 reads items 2 to 4.
        const AFX_RC_DIALOGITEM& line = d->items[2 + k];
        EXPECT_EQ(line.kind, Kind::LText);
        EXPECT_GT(std::string(line.text).size(), 0u);
        EXPECT_EQ((std::vector<int>{line.x, line.y, line.cx, line.cy}),
                  (std::vector<int>(notice[k], notice[k] + 4)));
    }
    EXPECT_EQ(Controls(*d)[5], Describe(Kind::DefPushButton, "OK", IDOK, 176, 6, 32, 14, false));
    EXPECT_NE(AfxFindIconResource(2), nullptr) << "the About box shows icon 2";
}

} // namespace
