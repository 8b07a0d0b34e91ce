// The menus and accelerator tables as the frames load them, and the
// commands whose handling is fixed by the routing: the framework's
// new-document handler, the save command nobody handles, Group Window.
#include "FramesTestSupport.h"

#include "platform/gui/frames/accel.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/menu.h"
#include "platform/gui/qtwindow_p.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

namespace {

// One line per item: "Text = id" for commands ("[x]" when checked), "-" for
// separators, "Text >" for popups with their items indented below.
void Outline(HMENU hMenu, const std::string& indent, std::vector<std::string>& lines) {
    // An invalid menu handle gives -1, so the loop does not run and no lines are added.
    const int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        // Cleared for each item, so an item without text yields an empty string and not the text
        // of the one before.
        char text[128] = {};
        ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        // The submenu test has to come before the separator test. For a popup, Win32 puts the item
        // count in the high byte of the state, so a popup of eight items would give 0x800, the
        // value of MF_SEPARATOR.
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            lines.push_back(indent + text + " >");
            // Each level adds two spaces, which is how the expected lists show nesting. Ampersands
            // and tabs stay in the text, so mnemonics and key hints are compared too.
            Outline(hSub, indent + "  ", lines);
        } else if (state & MF_SEPARATOR) {
            lines.push_back(indent + "-");
        } else {
            lines.push_back(indent + text + " = " + std::to_string(::GetMenuItemID(hMenu, i)) +
                            ((state & MF_CHECKED) ? " [x]" : ""));
        }
    }
}

std::vector<std::string> Outline(HMENU hMenu) {
    std::vector<std::string> lines;
    Outline(hMenu, "", lines);
    return lines;
}

// Writes the number the way Outline does, so expected and actual lines match as text.
std::string Id(UINT n) {
    return std::to_string(n);
}

// The three popups every menu ends with.
std::vector<std::string> SharedPopups() {
    return {
        "&Options >",
        "  &Interface... = " + Id(ID_OPTIONS_INTERFACE),
        "&Window >",
        "  &New Window = " + Id(ID_WINDOW_NEW),
        "  &Cascade = " + Id(ID_WINDOW_CASCADE),
        "  &Tile = " + Id(ID_WINDOW_TILE_HORZ),
        "  &Arrange Icons = " + Id(ID_WINDOW_ARRANGE),
        "  -",
        "  &Group Window\t^G = " + Id(ID_WINDOW_GROUPS),
        "&Help >",
        "  &Index = " + Id(ID_HELP_INDEX),
        "  &Using Help = " + Id(ID_HELP_USING),
        "  -",
        "  &About PELIX... = " + Id(ID_APP_ABOUT),
    };
}

// The first list is taken by value and extended, so the caller's lists stay unchanged.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using MenusAndKeysTest = AppTest;

TEST_F(MenusAndKeysTest, GroupListMenuEntryForEntry) {
    ASSERT_NE(GroupsFrame(), nullptr);
    // Order counts, as whole lists are compared. Two items of the Sort popup carry ID_SORT_NUMBER
    // and differ only in their text, so a lookup by command could not tell them apart.
    const std::vector<std::string> expected = Concat(
        {
            "&File >",
            "  &Save\tCtrl+S = " + Id(ID_FILE_SAVE),
            "  -",
            "  P&rint Setup... = " + Id(ID_FILE_PRINT_SETUP),
            "  -",
            "  E&xit = " + Id(ID_APP_EXIT),
            "&Group >",
            "  &Open...\tCtrl+O = " + Id(ID_FILE_OPEN),
            "  S&can\tAlt+C = " + Id(ID_GROUP_SCAN),
            "  Find...\tAlt+F3 = " + Id(ID_EDIT_FIND),
            "  Find next\tF3 = " + Id(ID_FIND_NEXT_MATCH),
            "  -",
            "  &Subscribe\tAlt+S = " + Id(ID_GROUP_SUBSCRIBE) + " [x]",
            "  -",
            "&View >",
            "  &Toolbar = " + Id(ID_VIEW_TOOLBAR),
            "  &Status Bar = " + Id(ID_VIEW_STATUS_BAR),
            "  -",
            "  &Expand\tKeypad + = " + Id(ID_VIEW_EXPAND),
            "  Expand &All\tShift-Keypad + = " + Id(ID_VIEW_EXPAND_ALL),
            "  &Close Folder\tKeypad - = " + Id(ID_VIEW_COLLAPSE),
            "&Sort >",
            "  &Name = " + Id(ID_SORT_NAME) + " [x]",
            "  &Number of messages = " + Id(ID_SORT_NUMBER),
            "  Others? = " + Id(ID_SORT_NUMBER),
        },
        SharedPopups());
    EXPECT_EQ(Outline(GroupsFrame()->m_hMenuShared), expected);
    // While the group list is active the main window shows its menu.
    EXPECT_EQ(AfxGetFrameMenu(MainFrame()), GroupsFrame()->m_hMenuShared);
}

TEST_F(MenusAndKeysTest, MainMenuShowsOnceNoChildIsActive) {
    // Without a child window there are no Group and Sort popups, and File has no Save.
    const std::vector<std::string> expected = Concat(
        {
            "&File >",
            "  P&rint Setup... = " + Id(ID_FILE_PRINT_SETUP),
            "  -",
            "  E&xit = " + Id(ID_APP_EXIT),
            "&View >",
            "  &Toolbar = " + Id(ID_VIEW_TOOLBAR),
            "  &Status Bar = " + Id(ID_VIEW_STATUS_BAR),
        },
        SharedPopups());
    // The group list is the only child after start-up. The menu is read after posted messages and
    // one idle pass have been handled.
    GroupsFrame()->DestroyWindow();
    ProcessEvents();
    EXPECT_EQ(Outline(AfxGetFrameMenu(MainFrame())), expected);
}

struct AccelRow {
    // Position in the table, counted from 0. The tests pick out single entries, so moving an entry
    // breaks them even when its key still works.
    int nIndex;
    BYTE fVirt; // beyond FVIRTKEY | FNOINVERT, which every entry has
    WORD key;
    WORD cmd;
};

std::vector<ACCEL> Entries(HACCEL hAccel) {
    // With no buffer the call returns the number of entries, which sizes the vector for the second
    // call.
    const int n = ::CopyAcceleratorTable(hAccel, nullptr, 0);
    // A failed count gives an empty vector, which the size checks of the callers then report.
    std::vector<ACCEL> entries(static_cast<size_t>(n > 0 ? n : 0));
    if (n > 0)
        ::CopyAcceleratorTable(hAccel, entries.data(), n);
    return entries;
}

void ExpectEntries(const std::vector<ACCEL>& entries, const std::vector<AccelRow>& rows) {
    for (const AccelRow& row : rows) {
        SCOPED_TRACE(row.nIndex);
        // Guards the access below. A failed ASSERT leaves only this helper: its remaining rows are
        // skipped, but the calling test goes on.
        ASSERT_LT(static_cast<size_t>(row.nIndex), entries.size());
        const ACCEL& a = entries[static_cast<size_t>(row.nIndex)];
        // Compared as a whole, so a modifier too many fails as well as one missing. For a Ctrl
        // entry the value is 1 | 2 | 8 = 11.
        EXPECT_EQ(a.fVirt, BYTE(FVIRTKEY | FNOINVERT | row.fVirt));
        EXPECT_EQ(a.key, row.key);
        EXPECT_EQ(a.cmd, row.cmd);
    }
}

TEST_F(MenusAndKeysTest, AcceleratorTablesOfTheMainWindowAndTheGroupList) {
    const std::vector<ACCEL> main = Entries(MainFrame()->m_hAccelTable);
    // With 16 entries the last index is 15, which is among the rows checked below.
    EXPECT_EQ(main.size(), 16u);
    // Undo appears twice, as Alt+Backspace at 6 and Ctrl+Z at 15; both have to give the same
    // command.
    ExpectEntries(main, {
                            {0, FCONTROL, 'C', ID_EDIT_COPY},
                            {1, FCONTROL, 'N', ID_FILE_NEW},
                            {6, FALT, VK_BACK, ID_EDIT_UNDO},
                            {8, 0, VK_F1, ID_HELP},
                            {9, FSHIFT, VK_F1, ID_CONTEXT_HELP},
                            {15, FCONTROL, 'Z', ID_EDIT_UNDO},
                        });

    ASSERT_NE(GroupsFrame(), nullptr);
    const std::vector<ACCEL> group = Entries(GroupsFrame()->m_hAccelTable);
    EXPECT_EQ(group.size(), 23u);
    // The same key with another modifier is an entry of its own: C copies with Ctrl and scans with
    // Alt, and keypad plus opens one level, or all levels with Shift.
    ExpectEntries(group, {
                             {0, FCONTROL, 'C', ID_EDIT_COPY},
                             {1, FALT, 'C', ID_GROUP_SCAN},
                             {5, FCONTROL, 'S', ID_FILE_SAVE},
                             {6, FALT, 'S', ID_GROUP_SUBSCRIBE},
                             {8, 0, VK_ADD, ID_VIEW_EXPAND},
                             {9, FSHIFT, VK_ADD, ID_VIEW_EXPAND_ALL},
                             {14, 0, VK_F3, ID_FIND_NEXT_MATCH},
                             {15, FALT, VK_F3, ID_EDIT_FIND},
                             {20, 0, VK_SUBTRACT, ID_VIEW_COLLAPSE},
                             {22, FCONTROL, 'Z', ID_EDIT_UNDO},
                         });
}

TEST_F(MenusAndKeysTest, CtrlNReportsThatNoDocumentCanBeMade) {
    // The hook answers the message box, so the key press returns without a person at the screen.
    EXPECT_TRUE(PressKey('N', true));
    EXPECT_EQ(m_hook.MessageTexts(), std::vector<std::string>{"Failed to create empty document."});
}

TEST_F(MenusAndKeysTest, SaveInTheGroupListIsDisabledAndItsKeyDoesNothing) {
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));
    const std::vector<std::string> rows = RowTexts(GroupsFrame()->m_wndHierList);
    // The result is not checked. The table has an entry for Ctrl+S, but the command is disabled;
    // what counts is that no box, row or window comes of it.
    PressKey('S', true);
    EXPECT_TRUE(m_hook.m_messageBoxes.empty());
    EXPECT_EQ(RowTexts(GroupsFrame()->m_wndHierList), rows);
    // Just the group list is left as a child, so the key opened no window.
    EXPECT_EQ(ChildFrames().size(), 1u);
}

TEST_F(MenusAndKeysTest, GroupWindowIsAlwaysDisabled) {
    EXPECT_FALSE(IsEnabled(ID_WINDOW_GROUPS));
    // Checked again with no child window, where only the main window and the application can
    // handle the command.
    GroupsFrame()->DestroyWindow();
    ProcessEvents();
    EXPECT_FALSE(IsEnabled(ID_WINDOW_GROUPS));
}

// What the application and the main window offer in every window.
TEST_F(MenusAndKeysTest, ApplicationAndMainWindowCommandsAreEnabled) {
    for (UINT nID : {ID_APP_ABOUT, ID_FILE_NEW, ID_FILE_PRINT_SETUP, ID_HELP_INDEX, ID_HELP_USING,
                     ID_OPTIONS_INTERFACE, ID_APP_EXIT}) {
        SCOPED_TRACE(nID);
        EXPECT_TRUE(IsEnabled(nID));
    }
    // The menu of the group list offers the sort items and Find next, yet they are disabled while
    // that window is active.
    for (UINT nID : {ID_SORT_NAME, ID_SORT_NUMBER, ID_FIND_NEXT_MATCH, ID_FILE_CLOSE}) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(IsEnabled(nID));
    }
}

TEST_F(MenusAndKeysTest, AboutBoxIsDialogOneHundred) {
    // The answer queue is empty, so the hook cancels the dialog and the command returns with the
    // dialog on record.
    Command(ID_APP_ABOUT);
    ASSERT_EQ(m_hook.m_dialogs.size(), 1u);
    EXPECT_EQ(m_hook.m_dialogs[0].nTemplateID, 100u);
    EXPECT_STREQ(m_hook.m_dialogs[0].caption.GetString(), "About PELIX");
}

} // namespace

namespace {

// The Group popup ends with a separator, and it is drawn there as the
// classic menu draws it: it takes its place at the bottom of the popup.
TEST_F(MenusAndKeysTest, PopupEndingInASeparatorShowsIt) {
    QMenuBar* pBar = AfxMenuBarOf(MainFrame());
    ASSERT_NE(pBar, nullptr);
    QMenu* pGroup = nullptr;
    // The popup is found by its text with the mnemonic, since the bar holds Qt actions and not the
    // menu handles used above.
    for (QAction* pAction : pBar->actions())
        if (pAction->menu() != nullptr && pAction->text() == QStringLiteral("&Group"))
            pGroup = pAction->menu();
    ASSERT_NE(pGroup, nullptr);
    pGroup->popup(QPoint(50, 50)); // fills it as opening does
    // The actions are read only after the popup is shown, because opening is what fills it.
    ASSERT_FALSE(pGroup->actions().isEmpty());
    QAction* pLast = pGroup->actions().back();
    ASSERT_TRUE(pLast->isSeparator());
    // The Group menu has seven entries, so this is index 5, the Subscribe item just above the last
    // separator.
    QAction* pBefore = pGroup->actions().at(pGroup->actions().size() - 2);
    const QRect last = pGroup->actionGeometry(pLast);
    // A QMenu that collapses separators gives a trailing one no room, which would show here as a
    // height of 0.
    EXPECT_GT(last.height(), 0);
    // QRect's bottom is the last row inside the rectangle: an item at top 40 with height 20 has
    // bottom 59, and the next one starts at 60.
    EXPECT_GE(last.top(), pGroup->actionGeometry(pBefore).bottom());
    // Closed again so that no open popup is left when TearDown closes the main window.
    pGroup->hide();
}

} // namespace
