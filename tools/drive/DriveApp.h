// CDriveApp: pelix's application as the automation driver runs it. It is
// CNewsReaderApp unchanged, except that it reports the status-bar changes it
// brings about (message text, progress, lamp) while tracing is on.
#pragma once

#include "frames/NewsReaderApp.h"

#include <functional>
#include <string>

class CProgressStatusBar;

class CDriveApp : public CNewsReaderApp {
public:
    CDriveApp() = default;

    // What AfxWinMain does before InitInstance: the module's names, the help
    // file and the profile.
    void PrepareAsEntryPoint(int argc, char** argv);

    void SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) override;
    void SetPercent(int nPercent) override;
    void BeginLongOperation() override;
    void EndLongOperation() override;

    // The main window's status bar, or null when there is none.
    CProgressStatusBar* StatusBar() const;
    // Prints "status> ..." when pane 0 changed since it was last seen.
    void NoteStatusText();
    // Starts (or stops) tracing from the bar's present state.
    void SetTrace(bool bTrace);

    std::function<void(const std::string&)> m_print;

private:
    void NoteLamp(BOOL bWasBusy);

    bool m_bTrace = false;
    std::string m_strLastStatus;
};
