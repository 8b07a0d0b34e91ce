// The group list window: its commands and update handlers, the status texts
// of clicked rows, and the group search from its Find dialog.
#include "FramesTestSupport.h"

#include "frames/ArticlesFrame.h"
#include "model/FolderManager.h"
#include "platform/gui/controls/finddlg.h"
#include "platform/gui/frames/menu.h"

#include <QKeyEvent>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The name has 72 characters, more than a status text keeps. It is the only alt group in the
// newsrc, and the tests look it up as one row under its whole name.
const std::string s_longName =
    "alt.this.group.has.a.name.long.enough.to.overflow.the.status.text.buffer";

class GroupsFrameTest : public AppTest {
protected:
    // A colon marks a subscribed group and an exclamation mark an unsubscribed one, so both top
    // folders get content. The two comp.lang groups share a parent, which gives rows named just
    // "c" and "c++" several levels down.
    std::string NewsrcText() const override {
        return "comp.lang.c++: 1-10\n"
               "comp.lang.c: 1-5\n"
               "comp.os.linux.misc: 1\n"
               "rec.arts.books! 1-2\n"
               "sci.physics! 1\n" +
               s_longName + ": 1\n";
    }
    // Goes through the active child on each call, so it serves only while the group list is the
    // active window.
    CpxHierListBox& List() { return GroupsFrame()->m_wndHierList; }
    // A missing row is reported but does not stop the test; the caller then goes on with -1.
    int Row(const std::string& text) {
        const int nRow = FindRow(List(), text);
        EXPECT_GE(nRow, 0) << text;
        return nRow;
    }
    // Opens every folder, so each group has a row.
    void ExpandEverything() {
        // Runs from the bottom up because opening a folder inserts rows below it: the rows still
        // to be visited keep their numbers. With the two top folders, row 1 is opened first and
        // row 0 is still "Subscribed" afterwards.
        for (int nRow = List().GetCount() - 1; nRow >= 0; --nRow) {
            SetCurrentRow(List(), nRow);
            // The command acts on the current row, hence the caret move before it. Groups and
            // folders already open are left alone.
            if (List().CurrentHasChildren() && !List().GetItemAt(nRow)->m_bExpanded)
                Command(ID_VIEW_EXPAND_ALL);
        }
    }
};

TEST_F(GroupsFrameTest, RowsStartWithTheTwoTopFolders) {
    EXPECT_EQ(RowTexts(List()), (std::vector<std::string>{"Subscribed", "Unsubscribed"}));
    // The root itself has no row; the two folders are its children.
    EXPECT_EQ(List().m_pRoot, m_pApp->GetFolderManager()->m_pRoot);
    EXPECT_EQ(List().GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    const DWORD dwStyle = List().GetStyle();
    for (DWORD bit :
         {DWORD(WS_CHILD), DWORD(WS_VISIBLE), DWORD(LBS_OWNERDRAWVARIABLE),
          DWORD(LBS_NOINTEGRALHEIGHT), DWORD(LBS_WANTKEYBOARDINPUT), DWORD(LBS_EXTENDEDSEL)})
        EXPECT_TRUE(dwStyle & bit) << bit;
    // Without LBS_NOTIFY a list box sends its parent no LBN_ messages, and without LBS_HASSTRINGS
    // an owner-drawn one keeps item data instead of text.
    EXPECT_FALSE(dwStyle & LBS_NOTIFY);
    EXPECT_FALSE(dwStyle & LBS_HASSTRINGS);
    EXPECT_FALSE(dwStyle & LBS_MULTIPLESEL);
    // The list fills the client area.
    CRect client;
    GroupsFrame()->GetClientRect(&client);
    CRect list;
    List().GetWindowRect(&list);
    // Only the sizes are compared, since GetClientRect answers in client coordinates and
    // GetWindowRect in screen coordinates.
    EXPECT_EQ(list.Size(), client.Size());
}

// The list's caret starts on its first row, so a folder is current at once.
TEST_F(GroupsFrameTest, FirstFolderIsCurrentAfterStartUp) {
    // The enabled states below depend on the current row, so the test stops here if the caret is
    // elsewhere.
    ASSERT_EQ(List().GetCurSel(), 0);
    for (UINT nID : {ID_VIEW_EXPAND, ID_VIEW_EXPAND_ALL, ID_VIEW_COLLAPSE, ID_FILE_OPEN}) {
        SCOPED_TRACE(nID);
        EXPECT_TRUE(IsEnabled(nID));
    }
    EXPECT_FALSE(IsEnabled(ID_GROUP_SUBSCRIBE));
    EXPECT_TRUE(IsEnabled(ID_GROUP_SCAN));
    EXPECT_TRUE(IsEnabled(ID_EDIT_FIND));
}

TEST_F(GroupsFrameTest, FolderCommandsStayEnabledOpenOrClosed) {
    SetCurrentRow(List(), Row("Subscribed"));
    // Pass 0 checks the closed folder and then opens it; pass 1 checks it open and sends the same
    // command again. More than two rows at the end mean that the second Expand did not close the
    // folder.
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass);
        for (UINT nID : {ID_VIEW_EXPAND, ID_VIEW_EXPAND_ALL, ID_VIEW_COLLAPSE, ID_FILE_OPEN})
            EXPECT_TRUE(IsEnabled(nID)) << nID;
        EXPECT_FALSE(IsEnabled(ID_GROUP_SUBSCRIBE));
        Command(ID_VIEW_EXPAND);
    }
    EXPECT_GT(RowCount(List()), 2);
    // The count is back at zero and the busy lamp is off, so no wait state outlives the commands.
    EXPECT_EQ(m_pApp->GetWaitCursorCount(), 0);
    EXPECT_FALSE(MainFrame()->m_wndStatusBar.m_bBusy);
}

TEST_F(GroupsFrameTest, ExpandOneLevelAllLevelsAndClose) {
    SetCurrentRow(List(), Row("Subscribed"));
    Command(ID_VIEW_EXPAND);
    const int nOneLevel = RowCount(List());
    EXPECT_GT(nOneLevel, 2);
    EXPECT_EQ(FindRow(List(), "c++"), -1); // deeper than one level

    // The caret is set again before each command, so that the step does not depend on where the
    // previous one left it.
    SetCurrentRow(List(), Row("Subscribed"));
    Command(ID_VIEW_EXPAND_ALL);
    // Expand All also works on a folder that is already open by one level, and adds the deeper
    // rows.
    EXPECT_GT(RowCount(List()), nOneLevel);
    EXPECT_GE(FindRow(List(), s_longName), 0);

    SetCurrentRow(List(), Row("Subscribed"));
    Command(ID_VIEW_COLLAPSE);
    EXPECT_EQ(RowTexts(List()), (std::vector<std::string>{"Subscribed", "Unsubscribed"}));
}

TEST_F(GroupsFrameTest, KeypadKeysExpandAndClose) {
    SetCurrentRow(List(), Row("Subscribed"));
    // PressKey types into the focused window. Its TRUE result means that the key arrived as an
    // accelerator and was not left to the list box.
    List().SetFocus();
    EXPECT_TRUE(PressKey(VK_ADD));
    EXPECT_GT(RowCount(List()), 2);
    SetCurrentRow(List(), Row("Subscribed"));
    EXPECT_TRUE(PressKey(VK_SUBTRACT));
    EXPECT_EQ(RowCount(List()), 2);
}

TEST_F(GroupsFrameTest, SubscribeIsForGroupsAndOnlyTellsItIsNotSupported) {
    ExpandEverything();
    SetCurrentRow(List(), Row(s_longName));
    EXPECT_TRUE(IsEnabled(ID_GROUP_SUBSCRIBE));
    // Kept to show that the command leaves the rows as they were.
    const std::vector<std::string> rows = RowTexts(List());
    Command(ID_GROUP_SUBSCRIBE);
    EXPECT_EQ(m_hook.MessageTexts(), std::vector<std::string>{"Not supported yet"});
    // The mask leaves just the button set, so an icon flag does not matter. MB_OK is zero and can
    // only be tested by comparison, not as a bit.
    EXPECT_EQ(m_hook.m_messageBoxes[0].nType & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(RowTexts(List()), rows);

    SetCurrentRow(List(), Row("Subscribed"));
    EXPECT_FALSE(IsEnabled(ID_GROUP_SUBSCRIBE));
}

// The update handler changes the enabled state only; the check mark of the
// menu resource stays.
TEST_F(GroupsFrameTest, SubscribeMenuItemKeepsItsCheckMark) {
    // Popup 1 is Group, after File at position 0.
    CMenu* pGroupPopup = CMenu::FromHandle(::GetSubMenu(GroupsFrame()->m_hMenuShared, 1));
    ASSERT_NE(pGroupPopup, nullptr);
    ExpandEverything();
    for (const std::string& row : {std::string("Subscribed"), s_longName}) {
        SCOPED_TRACE(row);
        SetCurrentRow(List(), Row(row));
        // GetMenuState reads the stored state, so the update handlers have to run after the caret
        // has moved and before the state is read.
        MainFrame()->UpdateMenuItems(pGroupPopup);
        const UINT state = pGroupPopup->GetMenuState(ID_GROUP_SUBSCRIBE, MF_BYCOMMAND);
        EXPECT_TRUE(state & MF_CHECKED);
        // Grayed is expected for the folder row and not for the group row, so one line covers both
        // passes.
        EXPECT_EQ((state & MF_GRAYED) != 0, row == "Subscribed");
    }
}

TEST_F(GroupsFrameTest, OpenOnAGroupOpensItsArticleList) {
    ExpandEverything();
    // The row shows just the last part of the name; the caption checked below has to carry the
    // full comp.lang.c.
    SetCurrentRow(List(), Row("c"));
    Command(ID_FILE_OPEN);
    // The article list is now the active child, so List() must not be used from here on.
    CMDIChildWnd* pChild = ActiveChild();
    ASSERT_NE(pChild, nullptr);
    ASSERT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(CArticlesFrame)));
    CString caption;
    pChild->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), "Articles - comp.lang.c");
    EXPECT_EQ(m_pApp->GetWaitCursorCount(), 0);
}

TEST_F(GroupsFrameTest, ScanOnlyTellsItIsNotSupported) {
    SetCurrentRow(List(), Row("Subscribed"));
    EXPECT_TRUE(IsEnabled(ID_GROUP_SCAN));
    EXPECT_TRUE(PressKey('C', false, false, true)); // Alt+C
    EXPECT_EQ(m_hook.MessageTexts(), std::vector<std::string>{"Not supported yet"});
    EXPECT_EQ(RowTexts(List()), (std::vector<std::string>{"Subscribed", "Unsubscribed"}));
}

TEST_F(GroupsFrameTest, OpenOnAFolderTogglesIt) {
    SetCurrentRow(List(), Row("Subscribed"));
    Command(ID_FILE_OPEN);
    EXPECT_GT(RowCount(List()), 2);
    SetCurrentRow(List(), Row("Subscribed"));
    Command(ID_FILE_OPEN);
    EXPECT_EQ(RowCount(List()), 2);
    EXPECT_TRUE(m_hook.m_messageBoxes.empty());
}

TEST_F(GroupsFrameTest, ClickedFolderShowsTheHint) {
    // A real click is needed here: SetCurrentRow moves the caret without the click that writes the
    // status text.
    ClickRow(List(), Row("Unsubscribed"));
    EXPECT_STREQ(PaneText(0).GetString(), "Double-click to open (hold Shift to open fully)");
    EXPECT_EQ(List().GetCurSel(), Row("Unsubscribed"));
}

TEST_F(GroupsFrameTest, ClickedGroupShowsItsFullName) {
    ExpandEverything();
    ClickRow(List(), Row("c"));
    EXPECT_STREQ(PaneText(0).GetString(), "Selected newsgroup comp.lang.c");
}

TEST_F(GroupsFrameTest, LongGroupNameIsCutToSixtyThreeCharacters) {
    ExpandEverything();
    ClickRow(List(), Row(s_longName));
    // The prefix has 19 characters and the name 72, together 91. The cut to 63 leaves 44 of the
    // name, so the text ends in "to.ove".
    const std::string expected = ("Selected newsgroup " + s_longName).substr(0, 63);
    EXPECT_EQ(std::string(PaneText(0).GetString()), expected);
}

TEST_F(GroupsFrameTest, KeyboardMovesChangeNoStatusText) {
    SetCurrentRow(List(), 0);
    List().SetFocus();
    // Written after the caret and focus are set, so that the key press is the only step left that
    // could replace it.
    m_pApp->SetStatusText("unchanged", FALSE);
    PressListKey(List(), Qt::Key_Down);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_STREQ(PaneText(0).GetString(), "unchanged");
}

TEST_F(GroupsFrameTest, ActivatingTheWindowGivesTheKeyboardToTheList) {
    // Takes the focus to the main window first, so that the check does not merely find it where
    // start-up put it.
    MainFrame()->SetFocus();
    ActiveChild()->SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &List());
}

TEST_F(GroupsFrameTest, ClosingTheWindowKeepsTheTree) {
    CFolderManager* pManager = m_pApp->GetFolderManager();
    // The pointer is kept to tell the same tree from a rebuilt one with equal texts. The tree
    // hangs on the application's folder manager, and the list only shows it.
    CHierListItem* pFirst = pManager->m_pRoot->GetFirstChild();
    GroupsFrame()->DestroyWindow();
    EXPECT_EQ(pManager->m_pRoot->GetFirstChild(), pFirst);
    EXPECT_STREQ(pFirst->GetText().GetString(), "Subscribed");
    // A second window made from the same manager has to show the same two folders.
    ASSERT_NE(m_pApp->CreateNewWindow(IDR_GROUPLIST), nullptr);
    EXPECT_EQ(RowTexts(GroupsFrame()->m_wndHierList),
              (std::vector<std::string>{"Subscribed", "Unsubscribed"}));
}

} // namespace

// --- Find ---------------------------------------------------------------------------------

using GroupFindTest = GroupsFrameTest;

TEST_F(GroupFindTest, FindNextFillsSearchResultsAndClosesTheDialog) {
    Command(ID_EDIT_FIND);
    ASSERT_EQ(m_hook.m_findDialogs.size(), 1u);
    CFindReplaceDialog* pDialog = m_hook.m_findDialogs[0];
    // The handle is copied while the dialog exists. Once Find Next is pressed pDialog must not be
    // touched, and the handle is all that IsWindow needs.
    const HWND hDialog = pDialog->m_hWnd;
    EXPECT_TRUE(pDialog->SearchDown());
    EXPECT_STREQ(pDialog->GetFindString().GetString(), "");
    // The pattern matches both comp.lang groups and the alt group. It leaves out
    // comp.os.linux.misc, rec.arts.books and sci.physics.
    pDialog->SetFindText("^(comp\\.lang\\|alt)"); // in this syntax \| alternates
    pDialog->PressFindNext();                     // the dialog is gone after this
    EXPECT_FALSE(::IsWindow(hDialog));

    EXPECT_EQ(RowTexts(List()),
              (std::vector<std::string>{"Search Results", "Subscribed", "Unsubscribed"}));
    // Only the results folder at row 0 is opened. The other two stay closed, so a group row found
    // below can come from the results alone.
    SetCurrentRow(List(), 0);
    Command(ID_VIEW_EXPAND_ALL);
    const std::vector<std::string> rows = RowTexts(List());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "c"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "c++"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), s_longName), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "misc"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "books"), rows.end());
    EXPECT_TRUE(m_hook.m_messageBoxes.empty());
}

TEST_F(GroupFindTest, InvalidPatternIsReportedAndTheDialogClosesToo) {
    EXPECT_TRUE(PressKey(VK_F3, false, false, true)); // Alt+F3
    ASSERT_EQ(m_hook.m_findDialogs.size(), 1u);
    const HWND hDialog = m_hook.m_findDialogs[0]->m_hWnd;
    // The parenthesis is never closed, which makes the pattern invalid.
    m_hook.m_findDialogs[0]->SetFindText("comp(");
    m_hook.m_findDialogs[0]->PressFindNext();
    EXPECT_FALSE(::IsWindow(hDialog));
    ASSERT_EQ(m_hook.m_messageBoxes.size(), 1u);
    // rfind with position 0 tests for a prefix and gives 0 on a match. The explanation that
    // follows the blank line is left open.
    EXPECT_EQ(std::string(m_hook.m_messageBoxes[0].text.GetString())
                  .rfind("The search pattern is invalid:\n\n", 0),
              0u);
    // A failed search adds no "Search Results" folder.
    EXPECT_EQ(RowTexts(List()), (std::vector<std::string>{"Subscribed", "Unsubscribed"}));
}

TEST_F(GroupFindTest, EachFindOpensItsOwnDialog) {
    Command(ID_EDIT_FIND);
    Command(ID_EDIT_FIND);
    ASSERT_EQ(m_hook.m_findDialogs.size(), 2u);
    CFindReplaceDialog* pFirst = m_hook.m_findDialogs[0];
    CFindReplaceDialog* pSecond = m_hook.m_findDialogs[1];
    ASSERT_NE(pFirst, pSecond);
    // Both handles are taken before either dialog closes, as the objects cannot be asked
    // afterwards.
    const HWND hFirst = pFirst->m_hWnd;
    const HWND hSecond = pSecond->m_hWnd;

    pFirst->PressCancel(); // closing notifies too, and changes nothing
    EXPECT_FALSE(::IsWindow(hFirst));
    ASSERT_TRUE(::IsWindow(hSecond));
    // Two rows mean that cancelling ran no search that added a results folder.
    EXPECT_EQ(RowCount(List()), 2);

    // Matches sci.physics alone, in the middle of its name. It is an unsubscribed group, so the
    // search covers both top folders.
    pSecond->SetFindText("physics");
    pSecond->PressFindNext();
    EXPECT_FALSE(::IsWindow(hSecond));
    // A single match folds into the folder's row.
    EXPECT_EQ(RowTexts(List()).front(), "Search Results.sci.physics");
}
