// The menu tree behind HMENU: loading, look-up by command and by position,
// item states, and ownership of popups.
#include "platform/gui/frames/menu_p.h"
#include "tests/platform/gui/frames/TestResources.h"

#include <gtest/gtest.h>

namespace {

// Exercises the menu functions on a menu loaded afresh for each fixture test, so a test may change
// states, remove popups or add items without disturbing the next. Most checks start at m_hMenu and
// reach a popup either by position, counted from zero, or by a command id that is searched for
// inside the popups as well. State changes are checked twice, through the value the call returns
// and through a later query. The CMenu checks go through the same handles, and the text splitter
// at the end needs no menu at all.
class MenuModel : public ::testing::Test {
protected:
    void SetUp() override {
        AfxRegisterResources();
        m_hMenu = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_CHILD));
        // A fatal failure here skips the test body, but TearDown still runs and then hands
        // DestroyMenu a null handle.
        ASSERT_NE(m_hMenu, nullptr);
    }
    void TearDown() override { DestroyMenu(m_hMenu); }
    HMENU m_hMenu = nullptr;
};

TEST_F(MenuModel, LoadsPopupsItemsAndTextsFromTheResource) {
    ASSERT_EQ(GetMenuItemCount(m_hMenu), 4);
    EXPECT_EQ(GetMenuItemID(m_hMenu, 0), static_cast<UINT>(-1)); // a popup
    HMENU hFile = GetSubMenu(m_hMenu, 0);
    ASSERT_NE(hFile, nullptr);
    EXPECT_EQ(GetMenuItemCount(hFile), 3);
    EXPECT_EQ(GetMenuItemID(hFile, 0), ID_TEST_ALPHA);
    EXPECT_EQ(GetMenuItemID(hFile, 1), 0u); // separator
    // Index 3 is one past the last of the three items; the answer is the same -1 that a popup
    // gives, so the value alone does not tell the two apart.
    EXPECT_EQ(GetMenuItemID(hFile, 3), static_cast<UINT>(-1));
    char buf[64];
    // The count leaves out the terminator: 6 for "&Alpha", 1 for the tab and 6 for "Ctrl+A" make
    // 13.
    EXPECT_EQ(GetMenuString(m_hMenu, ID_TEST_ALPHA, buf, sizeof buf, MF_BYCOMMAND), 13);
    EXPECT_STREQ(buf, "&Alpha\tCtrl+A");
    EXPECT_EQ(GetMenuString(m_hMenu, 1, buf, sizeof buf, MF_BYPOSITION), 5);
    EXPECT_STREQ(buf, "&View");
    // A short buffer takes what fits.
    EXPECT_EQ(GetMenuString(m_hMenu, 1, buf, 3, MF_BYPOSITION), 2);
    // One of the three bytes goes to the terminator, which leaves room for two of the five
    // characters.
    EXPECT_STREQ(buf, "&V");
    EXPECT_EQ(LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(999)), nullptr);
}

TEST_F(MenuModel, StatesByCommandReachIntoPopupsAndReportThePreviousState) {
    EXPECT_EQ(GetMenuState(m_hMenu, ID_TEST_GAMMA, MF_BYCOMMAND), MF_CHECKED);
    // The return value is the state before the call, so clearing the mark that came with the
    // resource still answers MF_CHECKED.
    EXPECT_EQ(CheckMenuItem(m_hMenu, ID_TEST_GAMMA, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(m_hMenu, ID_TEST_GAMMA, MF_BYCOMMAND), 0u);
    // MF_ENABLED is zero, so a zero here means "was enabled"; failure is -1, as the unknown id
    // below shows.
    EXPECT_EQ(EnableMenuItem(m_hMenu, ID_TEST_BETA, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(m_hMenu, ID_TEST_BETA, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(m_hMenu, 4711, MF_CHECKED), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(m_hMenu, 4711, MF_BYCOMMAND), static_cast<UINT>(-1));
    // A popup's state carries its item count in the high byte.
    EXPECT_EQ(GetMenuState(m_hMenu, 1, MF_BYPOSITION), (4u << 8) | MF_POPUP);
    // The same id in two popups: by command finds the first.
    HMENU hWindow = GetSubMenu(m_hMenu, 2);
    // The mark is set by position inside the popup and then read by command from the top menu,
    // which shows that both ways lead to the same item.
    EXPECT_EQ(CheckMenuItem(hWindow, 1, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(m_hMenu, ID_WINDOW_CASCADE, MF_BYCOMMAND), MF_CHECKED);
}

TEST_F(MenuModel, PopupsBelongToTheirMenu) {
    HMENU hView = GetSubMenu(m_hMenu, 1);
    EXPECT_FALSE(DestroyMenu(hView)); // still inside its menu
    EXPECT_TRUE(IsMenu(hView));
    // RemoveMenu only detaches the popup, so the handle stays valid and can be appended again;
    // DeleteMenu further down destroys it too.
    ASSERT_TRUE(RemoveMenu(m_hMenu, 1, MF_BYPOSITION)); // handed back to us
    EXPECT_EQ(GetMenuItemCount(m_hMenu), 3);
    EXPECT_TRUE(IsMenu(hView));
    ASSERT_TRUE(AppendMenu(m_hMenu, MF_POPUP, reinterpret_cast<uintptr_t>(hView), "&View"));
    // A popup can sit in one menu only; a second entry would leave two owners for one handle.
    EXPECT_FALSE(AppendMenu(m_hMenu, MF_POPUP, reinterpret_cast<uintptr_t>(hView), "twice"));
    // Three items were left at positions 0 to 2, so the appended popup lands at 3.
    EXPECT_EQ(GetSubMenu(m_hMenu, 3), hView);
    ASSERT_TRUE(DeleteMenu(m_hMenu, 3, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(hView));
    EXPECT_EQ(GetMenuItemCount(hView), -1); // a stale handle is refused
}

TEST_F(MenuModel, InsertAndModifyByCommandWorkInTheItemsPopup) {
    // The new item goes in front of Exit, in the popup where Exit is found: Exit moves from
    // position 2 to 3 and 77 takes its place.
    ASSERT_TRUE(InsertMenu(m_hMenu, ID_APP_EXIT, MF_BYCOMMAND | MF_STRING, 77, "&New"));
    HMENU hFile = GetSubMenu(m_hMenu, 0);
    EXPECT_EQ(GetMenuItemID(hFile, 2), 77u);
    EXPECT_EQ(GetMenuItemID(hFile, 3), static_cast<UINT>(ID_APP_EXIT));
    // Modifying replaces the id along with the text and state, so from here on the item answers to
    // 78 and no longer to 77.
    ASSERT_TRUE(ModifyMenu(m_hMenu, 77, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 78, "&Other"));
    EXPECT_EQ(GetMenuState(hFile, 78, MF_BYCOMMAND), MF_GRAYED);
    // Position -1 means the end; the popup holds four items by now, so the separator gets index 4.
    EXPECT_TRUE(InsertMenu(hFile, static_cast<UINT>(-1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    EXPECT_EQ(GetMenuState(hFile, 4, MF_BYPOSITION), MF_SEPARATOR);
}

TEST_F(MenuModel, CMenuWrapsHandlesAndOwnsWhatItLoads) {
    CMenu* pTemp = CMenu::FromHandle(m_hMenu);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CMenu::FromHandle(m_hMenu), pTemp); // one object per handle
    CMenu* pView = pTemp->GetSubMenu(1);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetMenuItemCount(), 4u);
    CString text;
    pView->GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&Beta\tKeypad +");
    {
        CMenu owned;
        ASSERT_TRUE(owned.LoadMenu(IDR_TEST_MAIN));
        EXPECT_EQ(owned.GetMenuItemCount(), 3u);
    } // destroyed with the object; the sanitizer build sees a leak otherwise
    CMenu empty;
    EXPECT_FALSE(empty.LoadMenu(999));
}

TEST(MenuText, SplitsLabelAndShortcutAtTheTab) {
    CString label, shortcut;
    AfxSplitMenuText("&Save\tCtrl+S", label, shortcut);
    EXPECT_EQ(label, "&Save");
    EXPECT_EQ(shortcut, "Ctrl+S");
    // The shortcut still holds "Ctrl+S" from the call above, so this also proves that a text
    // without a tab clears it.
    AfxSplitMenuText("E&xit", label, shortcut);
    EXPECT_EQ(label, "E&xit");
    EXPECT_TRUE(shortcut.IsEmpty());
}

} // namespace
