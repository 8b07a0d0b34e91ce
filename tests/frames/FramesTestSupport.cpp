/*
 * Runs the news reader application inside a test and records what it does. CTestApp overrides
 * factory and status calls to count, fail or log them around the CNewsReaderApp versions, while
 * CRecordingHook gives message boxes their default answer and dialogs a queued one, so no test
 * waits for a user. AppTest joins the two: SetUp builds the surroundings and starts the
 * application, the test acts through Command, PressKey or ProcessEvents, and TearDown closes it
 * all down. The free functions at the end read and operate a CHierListBox.
 */
#include "FramesTestSupport.h"

#include "model/FolderManager.h"
#include "platform/core/resources.h"
#include "platform/gui/qtwindow_p.h"

#include <QCoreApplication>
#include <QKeyEvent>

// --- The hook -------------------------------------------------------------------------

BOOL CRecordingHook::OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) {
    // The box is stored before the callback runs, so a callback that looks at m_messageBoxes
    // already finds its own box there.
    m_messageBoxes.push_back(info);
    if (m_onMessageBox)
        m_onMessageBox(info);
    *pnResult = AfxDefaultMessageBoxAnswer(info.nType);
    return TRUE;
}

BOOL CRecordingHook::OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) {
    m_dialogs.push_back(info);
    // Each dialog uses up the oldest queued answer. With none left it is cancelled, so an
    // unscripted dialog confirms nothing.
    if (m_answers.empty()) {
        pAnswer->nButton = IDCANCEL;
    } else {
        *pAnswer = m_answers.front();
        m_answers.pop_front();
    }
    return TRUE;
}

void CRecordingHook::OnFindDialogCreated(CFindReplaceDialog* pDialog) {
    // Only the pointer is kept; it must not be used once the dialog has been destroyed.
    m_findDialogs.push_back(pDialog);
}

std::vector<std::string> CRecordingHook::MessageTexts() const {
    std::vector<std::string> texts;
    for (const AfxMessageBoxInfo& info : m_messageBoxes)
        texts.emplace_back(info.text.GetString());
    return texts;
}

// --- The application ------------------------------------------------------------------

CTestApp::CTestApp() {
    // What the entry point does for the real program.
    m_hInstance = AfxGetInstanceHandle();
    m_strAppName = AfxFindString(AFX_IDS_APP_TITLE);
    m_pszAppName = m_strAppName;
}

CpxFrame* CTestApp::NewFrameOfType(UINT nType) {
    // A type chosen to fail returns before the counter, so m_nFramesMade counts the requests
    // handed to the base class, whatever that then returns.
    if (nType == m_nFailFrameType)
        return nullptr;
    ++m_nFramesMade;
    return CNewsReaderApp::NewFrameOfType(nType);
}

CFolderManager* CTestApp::NewFolderManager() {
    // Captures how far start-up had come when the folder manager was requested. It runs before the
    // failure switch, so a failing start leaves a snapshot too. nChildFrames is only 1 or 0, for
    // some child or none, not a count.
    m_beforeLoad.bMainWndSet = m_pMainWnd != nullptr;
    if (m_pMainWnd != nullptr) {
        auto* pMain = static_cast<CMainFrame*>(m_pMainWnd);
        m_beforeLoad.bMainWndVisible = pMain->IsWindowVisible();
        m_beforeLoad.nToolBarButtons = pMain->m_wndToolBar.GetCount();
        CWnd* pClient = pMain->GetMDIClient();
        m_beforeLoad.nChildFrames = pClient && pClient->GetTopWindow() ? 1 : 0;
    }
    if (m_bFailFolderManager)
        return nullptr;
    return CNewsReaderApp::NewFolderManager();
}

void CTestApp::SetPercent(int nPercent) {
    // The base class goes first, so the entry shows the status bar after the new percentage took
    // effect. Without a main window both flags are logged as FALSE.
    CNewsReaderApp::SetPercent(nPercent);
    BOOL bProgress = FALSE;
    BOOL bBusy = FALSE;
    if (m_pMainWnd != nullptr) {
        const CProgressStatusBar& bar = static_cast<CMainFrame*>(m_pMainWnd)->m_wndStatusBar;
        bProgress = bar.IsProgressMode();
        bBusy = bar.m_bBusy;
    }
    m_progress.push_back({nPercent, bProgress, bBusy});
}

void CTestApp::SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) {
    m_statusTexts.emplace_back(lpszText);
    CNewsReaderApp::SetStatusText(lpszText, bUpdateNow);
}

// --- The fixture -------------------------------------------------------------------------

std::string AppTest::NewsrcText() const {
    // In newsrc format a colon marks a subscribed group and an exclamation mark an unsubscribed
    // one, followed by the article numbers already read: here four subscribed and two not.
    // Returning an empty string makes SetUp write no file.
    return "comp.lang.c++: 1-10\n"
           "comp.lang.c: 1-5\n"
           "comp.os.linux.misc: 1\n"
           "rec.arts.books! 1-2\n"
           "sci.physics! 1\n"
           "alt.test: 1-3\n";
}

// The newsrc file has to exist and the hook has to be in place before InitInstance runs, since
// start-up may read the one and raise boxes for the other. BeforeInit is the last chance to set
// switches such as m_nFailFrameType.
void AppTest::SetUp() {
    m_pDir = std::make_unique<CTempCurrentDirectory>("pelix-frames");
    const std::string newsrc = NewsrcText();
    if (!newsrc.empty()) {
        ASSERT_TRUE(m_pDir->WriteFile("newsrc", newsrc));
    }
    m_pHookScope = std::make_unique<CAutomationHookScope>(&m_hook);
    m_pApp = std::make_unique<CTestApp>();
    BeforeInit();
    if (m_bStartAutomatically) {
        ASSERT_TRUE(Start());
    }
}

BOOL AppTest::Start() {
    // The result is remembered because TearDown calls ExitInstance only after a successful start.
    m_bStarted = m_pApp->InitInstance();
    return m_bStarted;
}

void AppTest::TearDown() {
    AfxClearKeyStatesForTest();
    // As the framework ends a run: a failed start-up destroys the main
    // window without ExitInstance.
    if (m_pApp->m_pMainWnd != nullptr)
        m_pApp->m_pMainWnd->DestroyWindow();
    // Messages posted while the window was being destroyed are delivered now, while the
    // application object still exists.
    AfxPumpPostedMessages();
    if (m_bStarted) {
        EXPECT_EQ(m_pApp->ExitInstance(), 0);
    }
    m_pApp.reset();
    m_pHookScope.reset();
    m_pDir.reset();
}

CMainFrame* AppTest::MainFrame() const {
    // Null before start-up and after the main window is gone; ChildFrames, PaneText, Command and
    // IsEnabled use it without checking.
    return static_cast<CMainFrame*>(m_pApp->m_pMainWnd);
}

CMDIChildWnd* AppTest::ActiveChild() const {
    return MainFrame() != nullptr ? MainFrame()->MDIGetActive() : nullptr;
}

CGroupsFrame* AppTest::GroupsFrame() const {
    // Only the active child is considered, so this gives null when another type is in front, even
    // if a group list is open behind it.
    CMDIChildWnd* pChild = ActiveChild();
    return pChild != nullptr && pChild->IsKindOf(RUNTIME_CLASS(CGroupsFrame))
               ? static_cast<CGroupsFrame*>(pChild)
               : nullptr;
}

std::vector<CWnd*> AppTest::ChildFrames() const {
    std::vector<CWnd*> frames;
    CWnd* pClient = MainFrame()->GetMDIClient();
    // Walks the siblings in Z order, so the topmost child comes first in the result.
    for (CWnd* p = pClient->GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT))
        frames.push_back(p);
    return frames;
}

CString AppTest::PaneText(int nIndex) const {
    return MainFrame()->m_wndStatusBar.GetPaneText(nIndex);
}

void AppTest::Command(UINT nID) {
    // SendMessage returns only after the command has been handled, including any modal dialog it
    // opened.
    MainFrame()->SendMessage(WM_COMMAND, nID, 0);
}

BOOL AppTest::IsEnabled(UINT nID) {
    return MainFrame()->IsCommandEnabled(nID);
}

BOOL AppTest::PressKey(UINT nVirtKey, bool bCtrl, bool bShift, bool bAlt) {
    // The high bit, 0x8000, is how a key state reports a key as held down.
    AfxSetKeyStateForTest(VK_CONTROL, bCtrl ? SHORT(0x8000) : SHORT(0));
    AfxSetKeyStateForTest(VK_SHIFT, bShift ? SHORT(0x8000) : SHORT(0));
    AfxSetKeyStateForTest(VK_MENU, bAlt ? SHORT(0x8000) : SHORT(0));
    CWnd* pFocus = CWnd::GetFocus();
    MSG msg{};
    msg.hwnd = pFocus != nullptr ? pFocus->m_hWnd : MainFrame()->m_hWnd;
    // Windows reports keys pressed with Alt as WM_SYSKEYDOWN, and accelerators with Alt are
    // matched against that message.
    msg.message = bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    msg.wParam = nVirtKey;
    msg.lParam = 1;
    // The message is only offered for translation and never dispatched, so the result says whether
    // a shortcut took the key. The key states are cleared afterwards so that no modifier stays
    // held for the next step.
    const BOOL bTaken = m_pApp->PreTranslateMessage(&msg);
    AfxClearKeyStatesForTest();
    return bTaken;
}

void AppTest::ProcessEvents() {
    AfxPumpPostedMessages();
    // The first idle pass is where command states reach the tool bar, so it follows the posted
    // messages that may change them.
    m_pApp->OnIdle(0);
}

// --- List rows ----------------------------------------------------------------------------

std::vector<std::string> RowTexts(const CHierListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i)
        rows.emplace_back(list.GetItemAt(i)->GetText().GetString());
    return rows;
}

int FindRow(const CHierListBox& list, const std::string& text) {
    // The text must match exactly; of several equal rows the first is returned, and -1 when there
    // is none.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (text == list.GetItemAt(i)->GetText().GetString())
            return i;
    }
    return -1;
}

// Index -1 with FALSE clears the selection of all rows, so it must come before the new row is
// selected. The caret is moved separately, because LB_SETSEL does not make it the current row in
// every case. The list must be a multiple-selection one for LB_SETSEL to work.
void SetCurrentRow(CHierListBox& list, int nRow) {
    ::SendMessage(list.m_hWnd, LB_SETSEL, FALSE, -1);
    ::SendMessage(list.m_hWnd, LB_SETSEL, TRUE, nRow);
    ::SendMessage(list.m_hWnd, LB_SETCARETINDEX, static_cast<WPARAM>(nRow), 0);
}

void PressListKey(CHierListBox& list, int nQtKey) {
    // The events go straight to the list's widget and are handled before sendEvent returns, so the
    // list does not need the focus and the event objects can live on the stack. A failed assertion
    // leaves only this helper, not the calling test.
    QWidget* pWidget = AfxClientWidgetOf(list.m_hWnd);
    ASSERT_NE(pWidget, nullptr);
    QKeyEvent press(QEvent::KeyPress, nQtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, nQtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &release);
}
