// Start-up, the status services and the end of a run.
#include "FramesTestSupport.h"

#include "model/FolderManager.h"
#include "platform/gui/qtwindow_p.h"

#include <QImage>

#include <string>

namespace {

using StartupTest = AppTest;

TEST_F(StartupTest, MainWindowComesFirstThenTheLoadThenTheGroupList) {
    // When the folder manager was made, the main window was set and shown,
    // its tool bar still empty and no child open yet.
    EXPECT_TRUE(m_pApp->m_beforeLoad.bMainWndSet);
    EXPECT_TRUE(m_pApp->m_beforeLoad.bMainWndVisible);
    EXPECT_EQ(m_pApp->m_beforeLoad.nToolBarButtons, 0);
    EXPECT_EQ(m_pApp->m_beforeLoad.nChildFrames, 0);

    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_TRUE(MainFrame()->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    ASSERT_NE(m_pApp->GetFolderManager(), nullptr);
    ASSERT_NE(GroupsFrame(), nullptr);
    EXPECT_EQ(GroupsFrame()->m_nWindowType, UINT(IDR_GROUPLIST));
    EXPECT_EQ(ChildFrames().size(), 1u);
    // The main window and the group list are both open here, yet the count is 1: m_nFramesMade
    // leaves the main window out.
    EXPECT_EQ(m_pApp->m_nFramesMade, 1);

    CString caption;
    MainFrame()->GetWindowText(caption);
    // rfind with position 0 tries a match at the very start and nowhere else, so this is a "begins
    // with" test. The caption may go on after the program's name, whereas the group list's caption
    // below must match in full.
    EXPECT_EQ(std::string(caption.GetString()).rfind("Fendrel/Kobbin/??? News Reader", 0), 0u);
    CString childCaption;
    GroupsFrame()->GetWindowText(childCaption);
    EXPECT_STREQ(childCaption.GetString(), "Fendrel/Kobbin/??? News Groups");
    EXPECT_FALSE(m_pApp->m_strClassName.IsEmpty());
}

TEST_F(StartupTest, LoadShowsLineCountsTheBarAndTheRedLamp) {
    // Three entries are the least that give the checks below something to look at: an opening 0,
    // one step in between and the closing 0. With exactly three, the loop runs once, for i = 1,
    // and that same entry must be the 100.
    ASSERT_GE(m_pApp->m_progress.size(), 3u);
    // The first 0 starts progress mode with the lamp already red; every
    // later step shows in progress mode until the closing 0 ends it.
    EXPECT_EQ(m_pApp->m_progress.front().nPercent, 0);
    EXPECT_TRUE(m_pApp->m_progress.front().bProgressMode);
    EXPECT_TRUE(m_pApp->m_progress.front().bBusy);
    // The first and last entries are left out because they have checks of their own. The bound is
    // written as i + 1 < size() so that nothing is subtracted from an unsigned size.
    for (size_t i = 1; i + 1 < m_pApp->m_progress.size(); ++i) {
        EXPECT_TRUE(m_pApp->m_progress[i].bProgressMode);
        EXPECT_TRUE(m_pApp->m_progress[i].bBusy);
    }
    EXPECT_EQ(m_pApp->m_progress.back().nPercent, 0);
    EXPECT_FALSE(m_pApp->m_progress.back().bProgressMode);
    EXPECT_EQ(m_pApp->m_progress[m_pApp->m_progress.size() - 2].nPercent, 100);

    ASSERT_GE(m_pApp->m_statusTexts.size(), 2u);
    EXPECT_EQ(m_pApp->m_statusTexts.front(), "Reading line 0 of newsrc...");
    EXPECT_EQ(m_pApp->m_statusTexts.back(), "Load complete.");
    EXPECT_FALSE(MainFrame()->m_wndStatusBar.m_bBusy);
    EXPECT_EQ(m_pApp->GetWaitCursorCount(), 0);
}

// The prompt queued at the main window's creation was drained by the load's
// texts; the group list's own prompt comes once the loop runs.
TEST_F(StartupTest, LoadTextSurvivesUntilTheLoopShowsTheIdlePrompt) {
    // This must be read before ProcessEvents, because handling the queued messages replaces the
    // text with the idle prompt.
    EXPECT_STREQ(PaneText(0).GetString(), "Load complete.");
    ProcessEvents();
    EXPECT_STREQ(PaneText(0).GetString(), "For Help, press F1");
}

TEST_F(StartupTest, StatusTextDropsPromptsQueuedForTheMainWindow) {
    // Clears what start-up left in the queue, so that the prompt posted next is the one
    // SetStatusText has to deal with. Were that prompt still queued at the second ProcessEvents,
    // it would overwrite "Still here".
    ProcessEvents();
    MainFrame()->PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    m_pApp->SetStatusText("Still here", FALSE);
    ProcessEvents();
    EXPECT_STREQ(PaneText(0).GetString(), "Still here");
}

class StatusPaintTest : public AppTest {
protected:
    QImage PaneImage() {
        CRect rect;
        MainFrame()->m_wndStatusBar.GetItemRect(0, &rect);
        // QImage::copy makes a separate image of the pane's rectangle, so a picture taken earlier
        // keeps its pixels when the status bar is painted again.
        return AfxBackingImageOf(MainFrame()->m_wndStatusBar.m_hWnd)
            .copy(rect.left, rect.top, rect.Width(), rect.Height());
    }
};

TEST_F(StatusPaintTest, ImmediateUpdatePaintsBeforeReturning) {
    ProcessEvents();
    // Finishes any outstanding paint before the first picture is taken. Otherwise an older change
    // could account for the difference found below.
    MainFrame()->m_wndStatusBar.UpdateWindow();
    const QImage before = PaneImage();
    m_pApp->SetStatusText("Painted now", TRUE);
    EXPECT_STREQ(PaneText(0).GetString(), "Painted now");
    // No event is processed and UpdateWindow is not called after SetStatusText, so the changed
    // pixels must come from the call itself.
    EXPECT_NE(PaneImage(), before);
}

TEST_F(StatusPaintTest, DeferredUpdatePaintsAtTheNextPaint) {
    ProcessEvents();
    MainFrame()->m_wndStatusBar.UpdateWindow();
    const QImage before = PaneImage();
    m_pApp->SetStatusText("Painted later", FALSE);
    EXPECT_STREQ(PaneText(0).GetString(), "Painted later");
    // The pane already holds the new text while its pixels are still the old ones: FALSE stores
    // the text and leaves the painting to the next paint.
    EXPECT_EQ(PaneImage(), before);
    MainFrame()->m_wndStatusBar.UpdateWindow();
    EXPECT_NE(PaneImage(), before);
}

// The cursor is counted, the lamp is not.
TEST_F(StartupTest, NestedLongOperations) {
    const CProgressStatusBar& bar = MainFrame()->m_wndStatusBar;
    {
        // The cursor count goes 1, 2, 1, 0 as the two objects come and go. The lamp has no such
        // count: the end of inner puts it out although outer is still alive.
        CLongOperation outer;
        EXPECT_EQ(m_pApp->GetWaitCursorCount(), 1);
        EXPECT_TRUE(bar.m_bBusy);
        {
            CLongOperation inner;
            EXPECT_EQ(m_pApp->GetWaitCursorCount(), 2);
            EXPECT_TRUE(bar.m_bBusy);
        }
        EXPECT_EQ(m_pApp->GetWaitCursorCount(), 1);
        EXPECT_FALSE(bar.m_bBusy);
    }
    EXPECT_EQ(m_pApp->GetWaitCursorCount(), 0);
    EXPECT_FALSE(bar.m_bBusy);
}

TEST_F(StartupTest, ClosingTheMainWindowEndsTheLoopWithCodeZero) {
    // The message is posted, not sent, so that it waits in the queue until Run fetches it. The
    // window is therefore closed from inside the loop, and Run returns the exit code.
    MainFrame()->PostMessage(WM_CLOSE);
    EXPECT_EQ(m_pApp->Run(), 0);
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    EXPECT_EQ(m_pApp->GetFolderManager(), nullptr);
    m_bStarted = FALSE; // ExitInstance has run
}

TEST_F(StartupTest, MainWindowAtItsDefaultRectangleOnce) {
    // m is the margin at the left, top and right; the bottom edge keeps clear of one icon spacing
    // instead. With a caption of 20, a frame of 4, an icon spacing of 75 and a 1024 x 768 screen,
    // the rectangle is {24, 24, 1000, 693}.
    const int m = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    const RECT expected{m, m, ::GetSystemMetrics(SM_CXSCREEN) - m,
                        ::GetSystemMetrics(SM_CYSCREEN) - ::GetSystemMetrics(SM_CYICONSPACING)};
    const RECT stored = m_pApp->GetOptions().GetRect(IDR_MAINFRAME);
    EXPECT_TRUE(EqualRect(&stored, &expected));
    CRect window;
    MainFrame()->GetWindowRect(&window);
    EXPECT_EQ(window, CRect(expected));
}

// --- Start-ups that fail --------------------------------------------------------------------

class FailedStartupTest : public AppTest {
protected:
    // With the automatic start off, a test can first set the failure it wants on m_pApp and then
    // call Start itself to see the result.
    void BeforeInit() override { m_bStartAutomatically = FALSE; }
};

TEST_F(FailedStartupTest, NoFolderManagerEndsWithItsMessage) {
    m_pApp->m_bFailFolderManager = TRUE;
    EXPECT_FALSE(Start());
    EXPECT_EQ(m_hook.MessageTexts(),
              std::vector<std::string>{"Memory low - creating the Folder Manager failed"});
    EXPECT_EQ(m_pApp->m_nFramesMade, 0);
    ASSERT_EQ(m_hook.m_messageBoxes.size(), 1u);
    // The mask strips the icon and default-button bits from the style, so the check is about the
    // set of buttons alone.
    EXPECT_EQ(m_hook.m_messageBoxes[0].nType & MB_TYPEMASK, MB_OK);
    EXPECT_STREQ(m_hook.m_messageBoxes[0].caption.GetString(), "Fendrel/Kobbin/??? Newsreader");
}

TEST_F(FailedStartupTest, NoGroupListEndsWithTheWindowMessage) {
    // Makes the creation of the group list frame fail. That comes after the load, which is why the
    // folder manager exists here but no child window does.
    m_pApp->m_nFailFrameType = IDR_GROUPLIST;
    EXPECT_FALSE(Start());
    EXPECT_EQ(m_hook.MessageTexts(), std::vector<std::string>{"Error creating new Window"});
    EXPECT_NE(m_pApp->GetFolderManager(), nullptr); // the load had run
    EXPECT_TRUE(ChildFrames().empty());
}

// --- The load itself --------------------------------------------------------------------------

class BuiltInListStartupTest : public AppTest {
protected:
    std::string NewsrcText() const override { return ""; }
};

TEST_F(BuiltInListStartupTest, WithoutNewsrcTheBuiltInListShows) {
    ASSERT_NE(GroupsFrame(), nullptr);
    EXPECT_EQ(RowTexts(GroupsFrame()->m_wndHierList),
              (std::vector<std::string>{"Subscribed", "Unsubscribed"}));
    EXPECT_STREQ(PaneText(0).GetString(), "Load complete.");
    EXPECT_TRUE(m_hook.m_messageBoxes.empty());
}

class SyntaxErrorStartupTest : public AppTest {
protected:
    // The first line is well formed and the second is not, so the load meets the error after it
    // has already accepted a group.
    std::string NewsrcText() const override { return "comp.lang.c: 1-5\nthis line is bad\n"; }
};

TEST_F(SyntaxErrorStartupTest, ABadLineIsReportedAndStartUpGoesOn) {
    EXPECT_EQ(m_hook.MessageTexts(),
              std::vector<std::string>{"There was a syntax error in the NEWSRC file."});
    EXPECT_NE(GroupsFrame(), nullptr);
}

} // namespace
