// The program's own menu 103 and accelerator table 103 through the menu and
// accelerator models.
#include "platform/core/afxres.h"
#include "platform/gui/frames/accel.h"
#include "platform/gui/frames/menu_p.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads the program's own menu and accelerator table and compares them with the titles, marks,
// shortcut texts and key bindings the program relies on. Each test loads its resource, queries it
// through the handle and destroys it at the end. The titles are collected by position, because a
// popup has no command id to ask for.
std::vector<std::string> PopupTitles(HMENU hMenu) {
    std::vector<std::string> titles;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char text[64];
        GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        titles.emplace_back(text);
    }
    return titles;
}

TEST(ProgramMenu103, HasItsPopupsMarksAndShortcutTexts) {
    HMENU hMenu = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_GROUPLIST));
    ASSERT_NE(hMenu, nullptr);
    EXPECT_EQ(PopupTitles(hMenu), (std::vector<std::string>{"&File", "&Group", "&View", "&Sort",
                                                            "&Options", "&Window", "&Help"}));
    // The mask keeps the check to the mark alone, whatever other state bits the item carries.
    EXPECT_EQ(GetMenuState(hMenu, ID_GROUP_SUBSCRIBE, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(hMenu, ID_SORT_NAME, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    char text[64];
    GetMenuString(hMenu, ID_VIEW_EXPAND, text, sizeof text, MF_BYCOMMAND);
    CString label, shortcut;
    AfxSplitMenuText(text, label, shortcut);
    EXPECT_EQ(label, "&Expand");
    EXPECT_EQ(shortcut, "Keypad +");
    // The Window popup is the sixth, and ends with the Group Window item.
    HMENU hWindow = GetSubMenu(hMenu, 5);
    const int n = GetMenuItemCount(hWindow);
    EXPECT_EQ(GetMenuItemID(hWindow, 0), static_cast<UINT>(ID_WINDOW_NEW));
    EXPECT_EQ(GetMenuItemID(hWindow, n - 1), static_cast<UINT>(ID_WINDOW_GROUPS));
    DestroyMenu(hMenu);
}

TEST(ProgramAccelerators103, KeypadKeysExpandAndCollapseMainPlusDoesNothing) {
    HACCEL hTable = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_GROUPLIST));
    ASSERT_NE(hTable, nullptr);
    // With no destination buffer the call copies nothing and returns the number of entries.
    EXPECT_EQ(CopyAcceleratorTable(hTable, nullptr, 0), 23);
    EXPECT_EQ(AfxFindAccelerator(hTable, WM_KEYDOWN, VK_ADD, 0, 0, 0), ID_VIEW_EXPAND);
    // The same key with the first modifier flag set is a different entry, so modifiers take part
    // in the match.
    EXPECT_EQ(AfxFindAccelerator(hTable, WM_KEYDOWN, VK_ADD, 1, 0, 0), ID_VIEW_EXPAND_ALL);
    EXPECT_EQ(AfxFindAccelerator(hTable, WM_KEYDOWN, VK_SUBTRACT, 0, 0, 0), ID_VIEW_COLLAPSE);
    // The plus of the main keyboard has its own key code, distinct from VK_ADD, and -1 reports
    // that no entry matches.
    EXPECT_EQ(AfxFindAccelerator(hTable, WM_KEYDOWN, VK_OEM_PLUS, 0, 0, 0), -1);
    // Windows reports a key pressed with Alt as WM_SYSKEYDOWN, hence the other message along with
    // the last flag.
    EXPECT_EQ(AfxFindAccelerator(hTable, WM_SYSKEYDOWN, 'S', 0, 0, 1), ID_GROUP_SUBSCRIBE);
    EXPECT_EQ(AfxFindAccelerator(hTable, WM_KEYDOWN, 'S', 0, 1, 0), ID_FILE_SAVE);
    DestroyAcceleratorTable(hTable);
    // The article list has no table of its own.
    EXPECT_EQ(LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_ARTICLELIST)), nullptr);
}

} // namespace
