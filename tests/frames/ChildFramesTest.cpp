// Child frames: the main tool bar they drive, their rectangles, reuse of
// open windows, window creation by type and the Interface Options dialog.
#include "FramesTestSupport.h"

#include "platform/core/styles.h"
#include "platform/gui/qtwindow_p.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

// Separators are returned too, as ID_SEPARATOR, so comparing the whole vector checks the grouping
// and position of the buttons as well as their commands.
std::vector<UINT> ToolBarIDs(const CToolBar& bar) {
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

// Twelve positions: seven command buttons and five separators, two of them side by side before the
// expand group. Tests below rely on the positions, for instance on ID_VIEW_COLLAPSE being at index
// 11.
const std::vector<UINT> s_groupButtons = {
    ID_GROUP_SUBSCRIBE, ID_SEPARATOR,   ID_FILE_OPEN,       ID_SEPARATOR,
    ID_GROUP_SCAN,      ID_SEPARATOR,   ID_EDIT_FIND,       ID_SEPARATOR,
    ID_SEPARATOR,       ID_VIEW_EXPAND, ID_VIEW_EXPAND_ALL, ID_VIEW_COLLAPSE,
};

// The group list with reuse off, so that a second one can be opened.
CGroupsFrame* OpenAnotherGroupList(CTestApp& app) {
    // GetOptions is copied, changed and handed back, because editing the copy alone has no effect
    // on the application. Reuse stays off after this returns, so a test that needs it on again has
    // to set it itself.
    CpxOptions options = app.GetOptions();
    options.SetReuse(IDR_GROUPLIST, FALSE);
    app.SetOptions(options);
    // The result is null both when no window was created and when it is of another class, so
    // callers assert on it before using it.
    CpxFrame* pFrame = app.CreateNewWindow(IDR_GROUPLIST);
    return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CGroupsFrame))
               ? static_cast<CGroupsFrame*>(pFrame)
               : nullptr;
}

using ChildFramesTest = AppTest;

TEST_F(ChildFramesTest, GroupListPutsItsButtonsOnTheMainToolBar) {
    const CToolBar& bar = MainFrame()->m_wndToolBar;
    EXPECT_EQ(ToolBarIDs(bar), s_groupButtons);
    // Each button is its 48 by 24 picture plus 6 pixels in each direction: 48 + 6 = 54 and 24 + 6
    // = 30.
    EXPECT_EQ(bar.GetButtonSize(), CSize(54, 30));
    EXPECT_EQ(bar.GetImageSize(), CSize(48, 24));
    // The seven pictures go to the seven buttons in order.
    UINT nID = 0;
    // Separators take an index but no picture. Index 11 has five separators and six buttons before
    // it, so it is the seventh button and, counting from zero, shows picture 6.
    UINT nStyle = 0;
    int iImage = -1;
    bar.GetButtonInfo(11, nID, nStyle, iImage);
    EXPECT_EQ(iImage, 6);
}

TEST_F(ChildFramesTest, ButtonsStayAndGreyOutWhenTheLastChildCloses) {
    // Button states are refreshed in the idle pass that ProcessEvents runs, not at the moment a
    // window opens or closes. Without this call, and the one after DestroyWindow, the checks would
    // read states from before the change.
    ProcessEvents();
    const CToolBar& bar = MainFrame()->m_wndToolBar;
    EXPECT_FALSE(bar.GetButtonStyle(bar.CommandToIndex(ID_GROUP_SCAN)) & TBBS_DISABLED);
    GroupsFrame()->DestroyWindow();
    ProcessEvents();
    EXPECT_EQ(ToolBarIDs(bar), s_groupButtons);
    // With no child left, nothing handles these commands, so the idle update disables them while
    // the buttons themselves stay in place.
    for (UINT nID : {ID_GROUP_SCAN, ID_EDIT_FIND, ID_VIEW_EXPAND, ID_GROUP_SUBSCRIBE}) {
        SCOPED_TRACE(nID);
        EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(nID)) & TBBS_DISABLED);
    }
    // The application's own handler keeps Open enabled.
    EXPECT_FALSE(bar.GetButtonStyle(bar.CommandToIndex(ID_FILE_OPEN)) & TBBS_DISABLED);
}

TEST_F(ChildFramesTest, GroupListTakesTheLeftHalfOnceAndKeepsIt) {
    CRect client;
    MainFrame()->GetMDIClient()->GetClientRect(&client);
    // The expected rectangle is in client coordinates of the MDI area. Halving is integer
    // division, so a client 801 pixels wide would give a group list 400 wide.
    const RECT stored = m_pApp->GetOptions().GetRect(IDR_GROUPLIST);
    EXPECT_EQ(CRect(stored), CRect(0, 0, client.right / 2, client.bottom));

    CRect window;
    GroupsFrame()->GetWindowRect(&window);
    // GetWindowRect reports screen coordinates, so the rectangle is converted to the MDI client's
    // before it can match the stored one.
    MainFrame()->GetMDIClient()->ScreenToClient(&window);
    EXPECT_EQ(window, CRect(stored));

    // A later group list reuses the stored rectangle even when the client
    // area has changed since.
    CRect frame;
    // The main window shrinks by 100 by 50 pixels. Had the second list computed its own half, it
    // would come out narrower and lower than the stored rectangle, and the comparisons below would
    // fail.
    MainFrame()->GetWindowRect(&frame);
    MainFrame()->MoveWindow(frame.left, frame.top, frame.Width() - 100, frame.Height() - 50);
    CGroupsFrame* pSecond = OpenAnotherGroupList(*m_pApp);
    ASSERT_NE(pSecond, nullptr);
    const RECT again = m_pApp->GetOptions().GetRect(IDR_GROUPLIST);
    EXPECT_TRUE(EqualRect(&again, &stored));
    pSecond->GetWindowRect(&window);
    MainFrame()->GetMDIClient()->ScreenToClient(&window);
    EXPECT_EQ(window, CRect(stored));
}

// The count from CTestApp::NewFrameOfType must stay at 1: the second request returns the existing
// window without even asking for a new frame object.
TEST_F(ChildFramesTest, ReuseBringsTheOpenGroupListForward) {
    CGroupsFrame* pFirst = GroupsFrame();
    EXPECT_EQ(m_pApp->CreateNewWindow(IDR_GROUPLIST), pFirst);
    EXPECT_EQ(ChildFrames().size(), 1u);
    EXPECT_EQ(m_pApp->m_nFramesMade, 1);
}

// Moves activation back and forth between two group lists and checks that the search follows it,
// rather than the order in which the windows were created.
TEST_F(ChildFramesTest, FindWindowOfTypePicksTheMostRecentlyActive) {
    CGroupsFrame* pFirst = GroupsFrame();
    CGroupsFrame* pSecond = OpenAnotherGroupList(*m_pApp);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond, pFirst);
    EXPECT_EQ(ActiveChild(), pSecond);
    EXPECT_EQ(m_pApp->FindWindowOfType(IDR_GROUPLIST), pSecond);

    MainFrame()->MDIActivate(pFirst);
    EXPECT_EQ(m_pApp->FindWindowOfType(IDR_GROUPLIST), pFirst);

    // With reuse on again, opening the type brings that one forward.
    CpxOptions options = m_pApp->GetOptions();
    // OpenAnotherGroupList left reuse off. Unless it is switched on here, CreateNewWindow would
    // open a third list instead of returning the second.
    options.SetReuse(IDR_GROUPLIST, TRUE);
    m_pApp->SetOptions(options);
    MainFrame()->MDIActivate(pSecond);
    EXPECT_EQ(m_pApp->CreateNewWindow(IDR_GROUPLIST), pSecond);
    EXPECT_EQ(ChildFrames().size(), 2u);

    // Once the most recent window is gone the search falls back to the remaining one of that type,
    // and a type with no open window gives null.
    pSecond->DestroyWindow();
    EXPECT_EQ(m_pApp->FindWindowOfType(IDR_GROUPLIST), pFirst);
    EXPECT_EQ(m_pApp->FindWindowOfType(IDR_ARTICLEVIEW), nullptr);
}

// An unmatched type number gives null and one message box, which the hook records and answers, and
// the group list from start-up remains the only child.
TEST_F(ChildFramesTest, UnknownWindowTypeIsReported) {
    EXPECT_EQ(m_pApp->CreateNewWindow(999), nullptr);
    EXPECT_EQ(m_hook.MessageTexts(), std::vector<std::string>{"Error creating new Window"});
    EXPECT_EQ(ChildFrames().size(), 1u);
}

// The child must carry a menu handle of its own; sharing the main frame's would pass the null
// check but fail the comparison.
TEST_F(ChildFramesTest, MenuAndKeysBelongToTheChild) {
    CGroupsFrame* pFrame = GroupsFrame();
    EXPECT_NE(pFrame->m_hMenuShared, nullptr);
    EXPECT_NE(pFrame->m_hMenuShared, MainFrame()->m_hMenuShared);
    EXPECT_NE(pFrame->m_hAccelTable, nullptr);
}

// The pictures of the tool bar's first button as last painted.
QImage FirstButtonPicture(CToolBar& bar) {
    // Any pending repaint is forced first, otherwise the backing image could still show the
    // previous bitmap. The copy is cut to the first button's rectangle and owns its pixels, so a
    // picture kept by a test does not change when the bar is painted again.
    bar.UpdateWindow();
    CRect rect;
    bar.GetItemRect(0, &rect);
    return AfxBackingImageOf(bar.m_hWnd).copy(rect.left, rect.top, rect.Width(), rect.Height());
}

// Follows the bar through creation, activation and minimising of children. Items are compared by
// ID, and the first button by its pixels, since a correct ID list alone would not show that the
// bitmap was swapped too.
TEST_F(ChildFramesTest, ActivationSwapsTheToolBarBetweenWindowTypes) {
    CToolBar& bar = MainFrame()->m_wndToolBar;
    CGroupsFrame* pGroups = GroupsFrame();
    const QImage groupPicture = FirstButtonPicture(bar);

    CpxFrame* pArticles = m_pApp->CreateNewWindow(IDR_ARTICLELIST);
    ASSERT_NE(pArticles, nullptr);
    EXPECT_EQ(ToolBarIDs(bar),
              (std::vector<UINT>{ID_FILE_OPEN, ID_SEPARATOR, ID_ARTICLE_FORWARD, ID_SEPARATOR,
                                 ID_VIEW_EXPAND, ID_VIEW_EXPAND_ALL, ID_VIEW_COLLAPSE}));
    const QImage articlePicture = FirstButtonPicture(bar);
    EXPECT_NE(articlePicture, groupPicture); // bitmap 104, not 103

    MainFrame()->MDIActivate(pGroups);
    EXPECT_EQ(ToolBarIDs(bar), s_groupButtons);
    EXPECT_EQ(FirstButtonPicture(bar), groupPicture);

    MainFrame()->MDIActivate(pArticles);
    // Seven items here are five buttons and two separators, against twelve for the group list.
    EXPECT_EQ(bar.GetCount(), 7);
    EXPECT_EQ(FirstButtonPicture(bar), articlePicture);

    // Minimising the active child changes nothing on the bar.
    pArticles->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(bar.GetCount(), 7);

    // Creating the view makes it the active child, so its own set replaces the article list's at
    // once. Only the length and the two ends, index 0 and index 13, are checked.
    CpxFrame* pView = m_pApp->CreateNewWindow(IDR_ARTICLEVIEW);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(bar.GetCount(), 14);
    EXPECT_EQ(bar.GetItemID(0), UINT(ID_FILE_SAVE_AS));
    EXPECT_EQ(bar.GetItemID(13), UINT(ID_FILE_PRINT));
}

// Article views store no rectangle: each opens at the MDI area's cascading
// default.
TEST_F(ChildFramesTest, ArticleViewsOpenAtTheSystemDefault) {
    // With reuse on, the second call would return the first window, and the two positions compared
    // below would be the same.
    CpxOptions options = m_pApp->GetOptions();
    options.SetReuse(IDR_ARTICLEVIEW, FALSE);
    m_pApp->SetOptions(options);
    CpxFrame* pFirst = m_pApp->CreateNewWindow(IDR_ARTICLEVIEW);
    CpxFrame* pSecond = m_pApp->CreateNewWindow(IDR_ARTICLEVIEW);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    const RECT stored = m_pApp->GetOptions().GetRect(IDR_ARTICLEVIEW);
    // The option still holds the default rectangle after two views have opened, unlike the group
    // list, whose computed rectangle is written back.
    EXPECT_TRUE(EqualRect(&stored, &CFrameWnd::rectDefault));
    CRect first;
    CRect second;
    pFirst->GetWindowRect(&first);
    pSecond->GetWindowRect(&second);
    EXPECT_NE(first.TopLeft(), second.TopLeft());
    EXPECT_GT(first.Width(), 0);
    EXPECT_GT(first.Height(), 0);
}

// --- The Interface Options dialog --------------------------------------------------------

const AfxDialogControlInfo* Control(const AfxDialogInfo& info, int nID) {
    // The result points into info.controls, so it is usable only as long as that dialog record
    // stays unchanged. An ID the dialog lacks gives null.
    for (const AfxDialogControlInfo& c : info.controls) {
        if (c.id == nID)
            return &c;
    }
    return nullptr;
}

// Scripts the dialog and reads back what it showed. Answers are queued first, then Command opens
// the dialog, and the hook records its controls before answering.
class OptionsDialogTest : public AppTest {
protected:
    // The check states the dialog showed, in the order 104 to 108.
    std::vector<int> Shown(size_t nDialog) const {
        // A dialog index that was never recorded throws from at(). A missing control is entered as
        // -2, so it cannot be taken for a clear box (0) or a checked one (1).
        std::vector<int> checks;
        const AfxDialogInfo& info = m_hook.m_dialogs.at(nDialog);
        for (int nID = 104; nID <= 108; ++nID) {
            const AfxDialogControlInfo* pControl = Control(info, nID);
            checks.push_back(pControl != nullptr ? pControl->check : -2);
        }
        return checks;
    }
    // Queues one answer for one dialog, used in the order given. It has to be called before
    // Command, because the dialog is already closed when Command returns.
    void Answer(std::vector<AfxDialogAnswer::Check> checks, int nButton) {
        AfxDialogAnswer answer;
        answer.checks = std::move(checks);
        answer.nButton = nButton;
        m_hook.m_answers.push_back(answer);
    }
};

TEST_F(OptionsDialogTest, ShowsTheOptionsWithGroupReuseDisabledAndClear) {
    Command(ID_OPTIONS_INTERFACE);
    ASSERT_EQ(m_hook.m_dialogs.size(), 1u);
    const AfxDialogInfo& info = m_hook.m_dialogs[0];
    EXPECT_EQ(info.nTemplateID, 103u);
    const AfxDialogControlInfo* pGroupReuse = Control(info, 104);
    ASSERT_NE(pGroupReuse, nullptr);
    // The box is clear although group list reuse is on by default, so its state says nothing about
    // the option.
    EXPECT_FALSE(pGroupReuse->bEnabled);
    // 104 (bound to nothing), 105 group ext. sel., 106 article ext. sel.,
    // 107 article reuse, 108 view reuse.
    EXPECT_EQ(Shown(0), (std::vector<int>{0, 1, 1, 1, 1}));
}

TEST_F(OptionsDialogTest, OkStoresTheFourFlags) {
    Answer({{105, 0}, {106, 0}, {107, 0}, {108, 0}}, IDOK);
    Command(ID_OPTIONS_INTERFACE);
    const CpxOptions& options = m_pApp->GetOptions();
    EXPECT_FALSE(options.GetExtendedSel(IDR_GROUPLIST));
    EXPECT_FALSE(options.GetExtendedSel(IDR_ARTICLELIST));
    EXPECT_FALSE(options.GetReuse(IDR_ARTICLELIST));
    EXPECT_FALSE(options.GetReuse(IDR_ARTICLEVIEW));
    EXPECT_TRUE(options.GetReuse(IDR_GROUPLIST)); // never changed by the dialog

    // No answer is queued for this second dialog, so the hook cancels it. That makes it a plain
    // look at the stored options, recorded as dialog 1.
    Command(ID_OPTIONS_INTERFACE); // shows what OK confirmed
    EXPECT_EQ(Shown(1), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(OptionsDialogTest, CancelKeepsEverything) {
    Answer({{105, 0}, {107, 0}}, IDCANCEL);
    Command(ID_OPTIONS_INTERFACE);
    const CpxOptions& options = m_pApp->GetOptions();
    EXPECT_TRUE(options.GetExtendedSel(IDR_GROUPLIST));
    EXPECT_TRUE(options.GetReuse(IDR_ARTICLELIST));
    // Reopening shows that the cleared boxes 105 and 107 were dropped with the cancelled dialog
    // and that the new one starts from the stored options.
    Command(ID_OPTIONS_INTERFACE);
    EXPECT_EQ(Shown(1), (std::vector<int>{0, 1, 1, 1, 1}));
}

// The answer asks for box 104 to be checked and confirms with OK, yet the next dialog shows it
// clear again and the reuse option is still on.
TEST_F(OptionsDialogTest, TheGroupReuseBoxCannotBeChecked) {
    Answer({{104, 1}}, IDOK);
    Command(ID_OPTIONS_INTERFACE);
    Command(ID_OPTIONS_INTERFACE);
    ASSERT_EQ(m_hook.m_dialogs.size(), 2u);
    EXPECT_EQ(Shown(1)[0], 0);
    EXPECT_TRUE(m_pApp->GetOptions().GetReuse(IDR_GROUPLIST));
}

// The selection style of a list opened later follows the option; windows
// already open keep theirs.
TEST_F(OptionsDialogTest, SelectionStyleOfLaterGroupLists) {
    // This list was opened at start-up, while extended selection was still at its default of on.
    CGroupsFrame* pFirst = GroupsFrame();
    EXPECT_TRUE(pFirst->m_wndHierList.GetStyle() & LBS_EXTENDEDSEL);
    Answer({{105, 0}}, IDOK);
    Command(ID_OPTIONS_INTERFACE);
    // The helper changes only the reuse flag in a copy of the current options, so the selection
    // flag just cleared by the dialog reaches the new window.
    CGroupsFrame* pSecond = OpenAnotherGroupList(*m_pApp);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FALSE(pSecond->m_bExtendedSelection);
    // Turning the option off selects LBS_MULTIPLESEL in place of LBS_EXTENDEDSEL; the list still
    // allows several selected rows.
    EXPECT_TRUE(pSecond->m_wndHierList.GetStyle() & LBS_MULTIPLESEL);
    EXPECT_FALSE(pSecond->m_wndHierList.GetStyle() & LBS_EXTENDEDSEL);
    EXPECT_TRUE(pFirst->m_wndHierList.GetStyle() & LBS_EXTENDEDSEL);
}

} // namespace
