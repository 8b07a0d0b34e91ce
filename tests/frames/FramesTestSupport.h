// Shared fixtures of the program-window tests: an application object per
// test started in a temporary directory with a newsrc of the test's making,
// an automation hook that answers message boxes and dialogs, and helpers
// that drive the windows the way the user does.
#pragma once

#include "frames/GroupsFrame.h"
#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "platform/gui/controls/automation_hook.h"
#include "resources/resource.h"
#include "tests/support/ListBoxInput.h"
#include "tests/support/TempCurrentDirectory.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles and sizes in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CSize& s, std::ostream* os) {
    *os << s.cx << " x " << s.cy;
}

// Answers every message box with its default button and every dialog from
// a queue of answers (Cancel when the queue is empty); records all of them.
class CRecordingHook : public IAfxAutomationHook {
public:
    BOOL OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) override;
    BOOL OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) override;
    void OnFindDialogCreated(CFindReplaceDialog* pDialog) override;

    std::vector<std::string> MessageTexts() const;

    std::vector<AfxMessageBoxInfo> m_messageBoxes;
    std::vector<AfxDialogInfo> m_dialogs;
    std::deque<AfxDialogAnswer> m_answers;
    std::vector<CFindReplaceDialog*> m_findDialogs;
    // Runs inside a message box, while it is up (for checks of that moment).
    std::function<void(const AfxMessageBoxInfo&)> m_onMessageBox;
};

// The application with the seams the tests need: it can fail to make its
// folder manager or its frames, and it records what start-up looked like.
class CTestApp : public CNewsReaderApp {
public:
    CTestApp();

    BOOL m_bFailFolderManager = FALSE;
    UINT m_nFailFrameType = 0; // NewFrameOfType gives no object for this type

    // The state seen when the folder manager was about to be made.
    struct StartupSnapshot {
        BOOL bMainWndSet = FALSE;
        BOOL bMainWndVisible = FALSE;
        int nToolBarButtons = -1;
        int nChildFrames = -1;
    } m_beforeLoad;
    // Every progress step, with the bar's mode and lamp right after it.
    struct ProgressStep {
        int nPercent;
        BOOL bProgressMode;
        BOOL bBusy;
    };
    std::vector<ProgressStep> m_progress;
    std::vector<std::string> m_statusTexts;
    int m_nFramesMade = 0;

    void SetPercent(int nPercent) override;
    void SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) override;

protected:
    CpxFrame* NewFrameOfType(UINT nType) override;
    CFolderManager* NewFolderManager() override;
};

// One application per test. SetUp writes the newsrc (NewsrcText, empty: no
// file, the built-in list) and runs InitInstance; TearDown closes the main
// window and runs ExitInstance when start-up succeeded.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The newsrc of the test; empty means none, so the built-in list loads.
    virtual std::string NewsrcText() const;
    // Called after the application object exists, before InitInstance.
    virtual void BeforeInit() {}
    BOOL Start();

    CMainFrame* MainFrame() const;
    CGroupsFrame* GroupsFrame() const; // the active child as a group list
    CMDIChildWnd* ActiveChild() const;
    // Child frames of the MDI client, topmost first.
    std::vector<CWnd*> ChildFrames() const;
    CString PaneText(int nIndex = 0) const;
    // A command as chosen from a menu (runs only when enabled).
    void Command(UINT nID);
    BOOL IsEnabled(UINT nID);
    // A key as typed into the focused window, accelerators first. Returns
    // whether an accelerator took it.
    BOOL PressKey(UINT nVirtKey, bool bCtrl = false, bool bShift = false, bool bAlt = false);
    // Dispatches what is posted and runs idle processing once.
    void ProcessEvents();

    std::unique_ptr<CTempCurrentDirectory> m_pDir;
    CRecordingHook m_hook;
    std::unique_ptr<CAutomationHookScope> m_pHookScope;
    std::unique_ptr<CTestApp> m_pApp;
    BOOL m_bStarted = FALSE;
    BOOL m_bStartAutomatically = TRUE;
};

// Row operations on a hierarchical list box (RowCount and ClickRow come from
// tests/support).
std::vector<std::string> RowTexts(const CHierListBox& list);
int FindRow(const CHierListBox& list, const std::string& text);
// Makes a row current as the list windows see it (the caret).
void SetCurrentRow(CHierListBox& list, int nRow);
// A key pressed in the list box, through its widget.
void PressListKey(CHierListBox& list, int nQtKey);
