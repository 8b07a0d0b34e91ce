#include "frames/NewsReaderApp.h"

#include "frames/MainFrame.h"
#include "frames/PxFrame.h"
#include "model/FolderManager.h"
#include "platform/gui/gdi.h"
#include "platform/gui/wnd.h"
#include "resources/resource.h"

#include <new>

BEGIN_MESSAGE_MAP(CNewsReaderApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
ON_COMMAND(ID_HELP_INDEX, CWinApp::OnHelpIndex)
ON_COMMAND(ID_HELP_USING, CWinApp::OnHelpUsing)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
ON_COMMAND(ID_CONTEXT_HELP, CWinApp::OnContextHelp)
ON_COMMAND(ID_DEFAULT_HELP, CWinApp::OnHelpIndex)
// The framework's own Exit, which this layer's CWinApp does not map itself.
ON_COMMAND(ID_APP_EXIT, CWinApp::OnAppExit)
END_MESSAGE_MAP()

// The application's name comes from string AFX_IDS_APP_TITLE. The services
// are installed now, before any window exists; they stay idle until there
// is a main window.
CNewsReaderApp::CNewsReaderApp() : CWinApp(nullptr) {
    AfxSetAppServices(this);
}

CNewsReaderApp::~CNewsReaderApp() {
    if (AfxGetAppServices() == this)
        AfxSetAppServices(nullptr);
}

CNewsReaderApp* AfxGetNewsReaderApp() {
    return static_cast<CNewsReaderApp*>(AfxGetApp());
}

BOOL CNewsReaderApp::InitInstance() {
    // 1. Light grey dialogs and message boxes with black text.
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    // 2. The framework's standard profile values; nothing here uses them.
    LoadStdProfileSettings();
    // 3. The class of the article view's panes.
    m_strClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                         static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)),
                                         ::LoadIcon(m_hInstance, MAKEINTRESOURCE(IDR_MAINFRAME)));

    // 4. The main window with its menu, accelerators, icon and caption. A
    // frame that fails to load has destroyed itself with its window.
    CMainFrame* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                               nullptr))
        return FALSE;
    // 5. Visible before the load starts, so the user sees its progress.
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    // 6. Before the folder manager: the loader reaches the status bar
    // through the main window.
    m_pMainWnd = pMainFrame;

    // 7. The folder manager reads newsrc as it is made.
    m_pFolderManager.reset(NewFolderManager());
    if (!m_pFolderManager) {
        AfxMessageBox("Memory low - creating the Folder Manager failed", MB_OK, 0);
        return FALSE;
    }

    // 8. The first group list; CreateNewWindow has told the user if it fails.
    return CreateNewWindow(IDR_GROUPLIST) != nullptr;
}

// The subscription file is the one named on the command line, else newsrc
// in the current directory.
CFolderManager* CNewsReaderApp::NewFolderManager() {
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!cmdInfo.m_strFileName.IsEmpty())
        return new (std::nothrow) CFolderManager(cmdInfo.m_strFileName);
    return new (std::nothrow) CFolderManager;
}

int CNewsReaderApp::ExitInstance() {
    m_pFolderManager.reset();
    return 0;
}
