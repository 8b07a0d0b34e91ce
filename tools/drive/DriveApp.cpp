/*
 * Passes status-bar calls on to the news reader application and reports what they changed. The
 * progress and lamp overrides read the bar's state first, let the base class act, then compare and
 * print a line through m_print. Text changes are found by comparing pane 0 with the last text
 * seen. That text is remembered even while tracing is off, but nothing is printed unless tracing
 * is on and m_print is set.
 */
#include "tools/drive/DriveApp.h"

#include "frames/MainFrame.h"
#include "platform/core/resources.h"
#include "tools/drive/ScriptLexer.h"

#include <filesystem>

void CDriveApp::PrepareAsEntryPoint(int argc, char** argv) {
    std::filesystem::path module = argc > 0 ? argv[0] : "pelix-drive";
    const std::string title = module.stem().string();
    m_hInstance = AfxGetInstanceHandle();
    // The m_psz pointers set below point into the CString members, so a later change to one of
    // those strings must set its pointer again.
    m_strExeName = title.c_str();
    m_pszExeName = m_strExeName;
    LPCSTR name = AfxFindString(AFX_IDS_APP_TITLE);
    m_strAppName = name != nullptr ? CString(name) : m_strExeName;
    m_pszAppName = m_strAppName;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::absolute(module, ec);
    // Drops the extension: a module /opt/drive.exe gives the help file /opt/drive.HLP.
    base.replace_extension();
    m_strHelpFilePath = (base.string() + ".HLP").c_str();
    m_pszHelpFilePath = m_strHelpFilePath;
    m_strProfileName = (title + ".INI").c_str();
    m_pszProfileName = m_strProfileName;
}

// Checks the main window's class before the cast and the bar's window before use, so callers need
// to test only for null.
CProgressStatusBar* CDriveApp::StatusBar() const {
    if (m_pMainWnd == nullptr || !m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)))
        return nullptr;
    CProgressStatusBar* pBar = &static_cast<CMainFrame*>(m_pMainWnd)->m_wndStatusBar;
    return pBar->m_hWnd != nullptr && ::IsWindow(pBar->m_hWnd) ? pBar : nullptr;
}

void CDriveApp::NoteStatusText() {
    CProgressStatusBar* pBar = StatusBar();
    if (pBar == nullptr || pBar->GetCount() == 0)
        return;
    const CString text = pBar->GetPaneText(0);
    if (m_strLastStatus == text.GetString())
        return;
    m_strLastStatus = text.GetString();
    if (m_bTrace && m_print)
        m_print("status> " + QuoteText(m_strLastStatus));
}

void CDriveApp::SetTrace(bool bTrace) {
    m_bTrace = false;
    NoteStatusText(); // the present text is not a change
    m_bTrace = bTrace;
}

void CDriveApp::SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) {
    CNewsReaderApp::SetStatusText(lpszText, bUpdateNow);
    NoteStatusText();
}

void CDriveApp::SetPercent(int nPercent) {
    CProgressStatusBar* pBar = StatusBar();
    const BOOL bWasProgress = pBar != nullptr && pBar->IsProgressMode();
    const int nWasPercent = pBar != nullptr ? pBar->m_nPercent : 0;
    CNewsReaderApp::SetPercent(nPercent);
    // Looked up again because the base class call may have closed the main window.
    pBar = StatusBar();
    if (pBar == nullptr || !m_bTrace || !m_print)
        return;
    const BOOL bProgress = pBar->IsProgressMode();
    // One line per call at most: entering the mode at 0 prints only "progress> on", a later 30
    // prints "percent> 30", and leaving prints only "progress> off".
    if (bProgress && !bWasProgress)
        m_print("progress> on");
    else if (bProgress && pBar->m_nPercent != nWasPercent)
        m_print("percent> " + std::to_string(pBar->m_nPercent));
    else if (!bProgress && bWasProgress)
        m_print("progress> off");
    NoteStatusText();
}

void CDriveApp::NoteLamp(BOOL bWasBusy) {
    CProgressStatusBar* pBar = StatusBar();
    if (pBar == nullptr || !m_bTrace || !m_print || pBar->m_bBusy == bWasBusy)
        return;
    m_print(pBar->m_bBusy ? "lamp> red" : "lamp> green");
}

void CDriveApp::BeginLongOperation() {
    CProgressStatusBar* pBar = StatusBar();
    const BOOL bWasBusy = pBar != nullptr && pBar->m_bBusy;
    CNewsReaderApp::BeginLongOperation();
    NoteLamp(bWasBusy);
}

void CDriveApp::EndLongOperation() {
    CProgressStatusBar* pBar = StatusBar();
    const BOOL bWasBusy = pBar != nullptr && pBar->m_bBusy;
    CNewsReaderApp::EndLongOperation();
    NoteLamp(bWasBusy);
}
