// The application object: wait cursor, idle processing, start-up and exit
// codes (in child processes, so this process keeps running).
#include "RecorderWnd.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <string>

namespace {

// Runs application objects through the wait cursor, idle processing and the message loop, from a
// posted WM_CLOSE to the value Run returns. The start-up tests go through AfxWinMain and leave by
// std::exit, so each runs in a child process and is judged by its exit code. The small app classes
// return distinctive values from ExitInstance, so the code shows which route was taken.
TEST(CoreWaitCursor, ShowsWhileTheCountIsAboveZero) {
    CWinApp app("WaitCursorTest");
    EXPECT_EQ(AfxGetApp(), &app);
    app.BeginWaitCursor();
    app.BeginWaitCursor();
    EXPECT_EQ(app.GetWaitCursorCount(), 2);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    app.EndWaitCursor();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    app.EndWaitCursor();
    EXPECT_EQ(app.GetWaitCursorCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    app.EndWaitCursor(); // one too many changes nothing
    EXPECT_EQ(app.GetWaitCursorCount(), 0);
}

// Idle time updates the main window's commands; closing it ends the loop.
class CIdleFrame : public CRecorderWnd {
public:
    // The frames are locals or members of an app, so the end of the window must not delete the
    // object.
    void PostNcDestroy() override {}
};

class CLoopApp : public CWinApp {
public:
    int m_nExitCalls = 0;
    int ExitInstance() override {
        ++m_nExitCalls;
        return CWinApp::ExitInstance() + 40;
    }
};

TEST(CoreMessageLoop, IdleUpdatesThenClosingTheMainWindowEndsRun) {
    CLoopApp app;
    CIdleFrame frame;
    ASSERT_TRUE(frame.CreateTop(50, 50));
    app.m_pMainWnd = &frame;
    // Posted rather than sent, so the message waits in the queue until Run starts its loop.
    frame.PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 40); // WM_QUIT's 0, then ExitInstance's own
    EXPECT_EQ(app.m_nExitCalls, 1);
    EXPECT_EQ(frame.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(CoreMessageLoop, IdleSendsUpdateCommandsToTheMainWindow) {
    CLoopApp app;
    CIdleFrame frame;
    ASSERT_TRUE(frame.CreateTop(50, 50));
    app.m_pMainWnd = &frame;
    // The first pass asks for another by returning TRUE and the second ends the idling; between
    // them the update is sent once.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(frame.Count(WM_IDLEUPDATECMDUI), 1);
    // Locals are destroyed in reverse order, frame before app, so the app must not keep the
    // pointer.
    app.m_pMainWnd = nullptr;
}

// --- AfxWinMain, in child processes -----------------------------------------------------

class CFailingApp : public CWinApp {
public:
    BOOL InitInstance() override { return FALSE; }
    int ExitInstance() override { std::_Exit(99); } // must not run
};

class CQuittingApp : public CWinApp {
public:
    CIdleFrame m_frame;
    BOOL InitInstance() override {
        // Start-up as a program does it: names filled in before InitInstance.
        const std::string profile = m_pszProfileName ? m_pszProfileName : "";
        const std::string help = m_pszHelpFilePath ? m_pszHelpFilePath : "";
        if (profile != "gui_core_tests.INI" || help.size() < 4 ||
            help.substr(help.size() - 19) != "/gui_core_tests.HLP" || m_pszAppName == nullptr ||
            std::string(m_pszAppName) != AfxFindString(57344))
            std::_Exit(98);
        if (!m_frame.CreateTop(40, 40))
            return FALSE;
        m_pMainWnd = &m_frame;
        m_frame.ShowWindow(SW_SHOW);
        m_frame.PostMessage(WM_CLOSE);
        return TRUE;
    }
    int ExitInstance() override { return 7; }
};

// The parameter is unused: taking it makes the caller construct the app first, and the constructor
// registers it as the current application.
int RunApp(CWinApp&) {
    static char name[] = "gui_core_tests";
    char* argv[] = {name, nullptr};
    return AfxWinMain(1, argv);
}

TEST(CoreAfxWinMainDeathTest, FalseFromInitInstanceEndsWithoutLoopOrExitInstance) {
    // The threadsafe style starts the test binary afresh for the child instead of only forking a
    // process in which Qt already runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CFailingApp app;
            std::exit(RunApp(app));
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(CoreAfxWinMainDeathTest, ExitCodeIsExitInstancesValue) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CQuittingApp app;
            std::exit(RunApp(app));
        },
        ::testing::ExitedWithCode(7), "");
}

} // namespace
