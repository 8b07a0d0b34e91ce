// CWinApp: the application object and its message loop.
//
// The program's one application object is a static object; its constructor
// makes it the application (AfxGetApp) before main runs, and touches no
// window. AfxWinMain then starts Qt, runs InitInstance, and when that returns
// TRUE runs the message loop until the main window is closed; the loop's end
// calls ExitInstance, whose result is the exit code. When InitInstance
// returns FALSE the program ends without the loop and without ExitInstance.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gui/cmdtarget.h"

class CWnd;

// Help commands, with the values of the classic help interface.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;

// What the command line named for the program: the subscription file to
// read (empty: newsrc in the current directory).
class CCommandLineInfo {
public:
    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // With no name, the name is string AFX_IDS_APP_TITLE of the resources.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr; // the module's path with ".HLP"
    LPCSTR m_pszProfileName = nullptr;  // the module's title with ".INI"
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 10; // SW_SHOWDEFAULT
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    // Fills rCmdInfo from the command line that AfxWinMain read (--help,
    // --version and errors have ended the program before InitInstance).
    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;
    // The message loop: Qt's event loop, with our posted-message queue and
    // idle processing (update handlers of the tool bar) when it is empty.
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // The wait cursor shows while the count is above zero.
    void DoWaitCursor(int nCode); // 1 begin, -1 end, 0 restore
    int GetWaitCursorCount() const { return m_nWaitCursorCount; }

    // Reads the standard profile values (recent files, preview pages); the
    // program uses none of them and nothing is written back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Background and text colours of dialogs and message boxes.
    void SetDialogBkColor(COLORREF clrCtlBk = 0x00C0C0C0, COLORREF clrCtlText = 0);
    COLORREF GetDialogBkColor() const { return m_clrDialogBk; }
    COLORREF GetDialogTextColor() const { return m_clrDialogText; }

    // Opens the program's own help document; never runs a shell command.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // The framework's command handlers.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnHelp();
    void OnHelpIndex();
    void OnHelpUsing();
    void OnContextHelp();

    DECLARE_MESSAGE_MAP()

protected:
    friend int AfxWinMain(int argc, char** argv);
    int m_nWaitCursorCount = 0;
    int m_nExitCode = 0; // WM_QUIT's code; ExitInstance returns it by default
    CString m_strExeName;
    COLORREF m_clrDialogBk = 0x00C0C0C0;
    COLORREF m_clrDialogText = 0;
    CString m_strHelpFilePath;
    CString m_strProfileName;
    CString m_strAppName;
    CString m_strCmdLineFile;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The entry point: reads the command line (see platform/gui/cmdline.h), then
// runs the application object's start-up, loop and exit.
int AfxWinMain(int argc, char** argv);
