// CNewsReaderApp: the application object.
//
// One static instance exists. Start-up shows the main window, then builds the
// folder manager (whose construction reads newsrc while the main window
// already shows its progress), then opens the first group list. The object
// is also the application services of the layers below (status text,
// progress, wait cursor and lamp, message boxes), which do nothing while
// there is no main window.
#pragma once

#include "frames/FrameOptions.h"
#include "platform/core/appservices.h"
#include "platform/gui/app.h"

#include <memory>

class CFolderManager;
class CpxFrame;

class CNewsReaderApp : public CWinApp, public IAppServices {
public:
    CNewsReaderApp();
    // Leaves the folder manager to ExitInstance.
    ~CNewsReaderApp() override;

    BOOL InitInstance() override;
    // Deletes the folder manager and with it the whole tree; returns 0. The
    // framework's profile settings are not written back.
    int ExitInstance() override;

    CFolderManager* GetFolderManager() const { return m_pFolderManager.get(); }
    const CpxOptions& GetOptions() const { return m_options; }
    void SetOptions(const CpxOptions& options) { m_options = options; }

    // Opens a child window of type nType (103, 104 or 106), or brings an open
    // one forward when the type's reuse option is on. Null, after telling the
    // user, when no window results.
    CpxFrame* CreateNewWindow(UINT nType);
    // The most recently active open child window of type nType, or null.
    CpxFrame* FindWindowOfType(UINT nType);

    // --- IAppServices -------------------------------------------------------------
    // Writes the message pane. Prompts that the framework queued for the main
    // window are dropped so they cannot overwrite the text; with bUpdateNow
    // the pane is repainted before returning.
    void SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) override;
    void SetPercent(int nPercent) override;
    void BeginLongOperation() override;
    void EndLongOperation() override;
    int MessageBox(LPCSTR lpszText, UINT nType) override;

    CString m_strClassName; // the window class registered at start-up

protected:
    // Makes the frame object of a window type; null for an unknown type
    // (frames/WindowFactory.cpp).
    virtual CpxFrame* NewFrameOfType(UINT nType);
    // Makes the folder manager, which loads the file named on the command
    // line or else newsrc; null when it cannot.
    virtual CFolderManager* NewFolderManager();

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()

private:
    CpxOptions m_options;
    std::unique_ptr<CFolderManager> m_pFolderManager;
    // Wait cursors begun by the long-operation services, so that an end
    // without a begin (no main window at the time) ends none.
    int m_nLongOperations = 0;
};

// The application object, as a CNewsReaderApp.
CNewsReaderApp* AfxGetNewsReaderApp();
