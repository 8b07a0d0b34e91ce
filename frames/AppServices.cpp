// The application's services to the layers below it: status text, progress,
// the long-operation bracket and message boxes.
#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "platform/gui/controls/msgbox.h"
#include "platform/gui/wnd.h"

namespace {
// The status bar of the main window, or null while there is none.
CProgressStatusBar* MainStatusBar(CWnd* pMainWnd) {
    if (pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)))
        return nullptr;
    CProgressStatusBar* pBar = &static_cast<CMainFrame*>(pMainWnd)->m_wndStatusBar;
    return pBar->m_hWnd != nullptr ? pBar : nullptr;
}

void DropQueuedPromptsOf(HWND hWnd) {
    MSG msg;
    while (::PeekMessage(&msg, hWnd, WM_SETMESSAGESTRING, WM_SETMESSAGESTRING, PM_REMOVE)) {
    }
}

// The framework queues prompts (WM_SETMESSAGESTRING) for a frame, one at its
// creation; left queued, they would overwrite a text just set as soon as the
// message loop runs. Every frame whose prompts land in the main window's
// message pane counts: the main window and each child frame, whose idle
// prompt a new article view queues just before it reports the loaded
// article. A child frame made after the text was set (the first group list,
// after "Load complete.") still brings "For Help, press F1".
void DropQueuedPrompts(CMainFrame* pMain, CWnd* pBar) {
    DropQueuedPromptsOf(pMain->m_hWnd);
    CWnd* pClient = pMain->GetMDIClient();
    if (pClient == nullptr)
        return;
    for (CWnd* p = pClient->GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
        if (p->IsFrameWnd() && static_cast<CFrameWnd*>(p)->GetMessageBar() == pBar)
            DropQueuedPromptsOf(p->m_hWnd);
    }
}
} // namespace

void CNewsReaderApp::SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) {
    CProgressStatusBar* pBar = MainStatusBar(m_pMainWnd);
    if (pBar == nullptr)
        return;
    pBar->SetWindowText(lpszText);
    DropQueuedPrompts(static_cast<CMainFrame*>(m_pMainWnd), pBar);
    if (bUpdateNow) {
        CRect rect;
        pBar->GetItemRect(0, &rect);
        pBar->InvalidateRect(&rect, TRUE);
        pBar->UpdateWindow();
    }
}

void CNewsReaderApp::SetPercent(int nPercent) {
    if (CProgressStatusBar* pBar = MainStatusBar(m_pMainWnd))
        pBar->SetPercent(nPercent);
}

void CNewsReaderApp::BeginLongOperation() {
    CProgressStatusBar* pBar = MainStatusBar(m_pMainWnd);
    if (pBar == nullptr)
        return;
    BeginWaitCursor();
    m_nLongOperations++;
    pBar->SetBusy(TRUE);
}

// The wait cursor is counted, the lamp is not: after nested operations the
// lamp turns green when the inner one ends, the cursor when the outer one does.
void CNewsReaderApp::EndLongOperation() {
    CProgressStatusBar* pBar = MainStatusBar(m_pMainWnd);
    if (m_nLongOperations > 0) {
        m_nLongOperations--;
        EndWaitCursor();
    }
    if (pBar != nullptr)
        pBar->SetBusy(FALSE);
}

// The only service that works without a main window.
int CNewsReaderApp::MessageBox(LPCSTR lpszText, UINT nType) {
    return AfxShowMessageBox(lpszText, m_pszAppName, nType);
}
