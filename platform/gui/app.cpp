// CWinApp: the application object, its message loop and start-up.
#include "platform/gui/app.h"
#include "platform/core/resources.h"
#include "platform/gui/cmdline.h"
#include "platform/gui/frames/help_p.h"
#include "platform/gui/sessionbus_p.h"
#include "platform/gui/windowrecord_p.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyleFactory>

#include <fstream>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_pApp = nullptr;

} // namespace

// The application object is a static object: its constructor only records
// it, before Qt exists.
CWinApp::CWinApp(LPCSTR lpszAppName) {
    g_pApp = this;
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const {
    rCmdInfo.m_strFileName = m_strCmdLineFile;
}

int CWinApp::Run() {
    m_nExitCode = AfxRunMessageLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return m_nExitCode;
}

// Idle time: first the main window's update handlers (tool bar buttons),
// then nothing more until the next message.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd))
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        return TRUE;
    }
    return FALSE;
}

namespace {
// Set by a window whose PreTranslateMessage keeps the message to itself
// without eating it (a dialog's keys); the walk then stops there.
bool g_bWalkStopped = false;

bool WalkStopped() {
    const bool b = g_bWalkStopped;
    g_bWalkStopped = false;
    return b;
}
} // namespace

void AfxStopPreTranslateWalk() {
    g_bWalkStopped = true;
}

// Keys go to PreTranslateMessage of the window they are for and then of its
// parents (a top-level window's parent is its owner), up to the main window
// (accelerators); a window outside the main window's tree still gets the
// main window's last. A dialog keeps its keys: its PreTranslateMessage stops
// the walk, so that the edit keys of its fields (Ctrl+C, Ctrl+V, Shift+Insert,
// Ctrl+Z ...) reach the fields, never a frame's accelerator table.
BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    HWND hMain = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    g_bWalkStopped = false;
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandle(h);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) {
            g_bWalkStopped = false;
            return TRUE;
        }
        if (WalkStopped() || h == hMain)
            return FALSE;
    }
    if (m_pMainWnd != nullptr && pMsg->hwnd != nullptr && ::IsWindow(hMain))
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
    if (pMsg == nullptr || pMsg->hwnd == nullptr)
        return FALSE;
    if (g_pApp != nullptr)
        return g_pApp->PreTranslateMessage(pMsg);
    g_bWalkStopped = false;
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandle(h);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) {
            g_bWalkStopped = false;
            return TRUE;
        }
        if (WalkStopped())
            return FALSE;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// The count is kept even without Qt, so that code below the windows can be
// tested on its own; the cursor follows the count when Qt runs.
void CWinApp::DoWaitCursor(int nCode) {
    const bool bQt = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (nCode > 0) {
        if (m_nWaitCursorCount++ == 0 && bQt)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (nCode < 0) {
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0 && bQt)
            QGuiApplication::restoreOverrideCursor();
    } else if (m_nWaitCursorCount > 0 && bQt && QGuiApplication::overrideCursor() == nullptr) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void CCmdTarget::BeginWaitCursor() {
    if (g_pApp)
        g_pApp->DoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
    if (g_pApp)
        g_pApp->DoWaitCursor(-1);
}

// The recent-file list and the preview setting are read and not used;
// nothing is ever written back.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    if (m_pszProfileName == nullptr)
        return;
    std::ifstream in(m_pszProfileName);
    std::string line;
    UINT nEntries = 0;
    bool bInRecent = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            bInRecent = line.rfind("[Recent File List]", 0) == 0;
        else if (bInRecent && line.rfind("File", 0) == 0 && nEntries < nMaxMRU)
            ++nEntries;
    }
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    m_clrDialogBk = clrCtlBk;
    m_clrDialogText = clrCtlText;
}

// The program's help calls open our own help window (platform/gui/frames);
// there is no other help program to tell that it may quit.
void CWinApp::WinHelp(DWORD, UINT nCmd) {
    if (nCmd != HELP_QUIT)
        AfxShowHelpWindow(nCmd);
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

void AfxEnsureApplication(int& argc, char** argv) {
    if (QCoreApplication::instance() != nullptr)
        return;
    // Qt keeps the reference to argc for the life of the application.
    static int s_argc = argc;
    // With shared memory, Qt's X11 backing store asks the server for a reply
    // before it paints again over pixels it has just shown, so every repaint
    // during a long operation (the progress while newsrc loads) would wait a
    // round trip. The program repaints small parts of its windows; sent down
    // the socket they need only a flush. A value set by the user is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto* app = new QApplication(s_argc, argv); // kept for the whole run
    app->setQuitOnLastWindowClosed(false);
    // While the main window is being made (sessionbus_p.h).
    AfxConnectSessionBusEarly();
#ifdef PELIX_APP_ID
    // The desktop matches the windows to the installed desktop entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(PELIX_APP_ID));
#endif
    QApplication::setFont(AfxDefaultFont());
    AfxPumpPostedMessages(); // messages posted before Qt existed
}

// The entry point. When InitInstance fails the program ends with exit
// code 1, without the message loop and without ExitInstance.
int AfxWinMain(int argc, char** argv) {
    // First, as the command line's --help and --version read the tables.
    AfxRegisterResources();
    // Before Qt's application object, which would need a display.
    const AfxProgramArguments args = AfxParseProgramArguments(argc, argv);
    if (args.nExitCode >= 0)
        return args.nExitCode;
    // Qt sees only the program's name: every argument is the program's own.
    int nQtArgc = argc > 0 ? 1 : 0;
    AfxEnsureApplication(nQtArgc, argv);
    AfxInstallStateDump();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 1;
    QFileInfo module(QCoreApplication::applicationFilePath());
    if (module.fileName().isEmpty() && argc > 0)
        module = QFileInfo(QString::fromLocal8Bit(argv[0]));
    const QString title =
        module.completeBaseName().isEmpty() ? module.fileName() : module.completeBaseName();
    pApp->m_strCmdLineFile = args.strFile;
    pApp->m_hInstance = AfxGetInstanceHandle();
    pApp->m_strExeName = AfxFromQString(title);
    pApp->m_pszExeName = pApp->m_strExeName;
    if (pApp->m_pszAppName == nullptr) {
        LPCSTR name = AfxFindString(57344); // AFX_IDS_APP_TITLE
        pApp->m_strAppName = name ? CString(name) : pApp->m_strExeName;
        pApp->m_pszAppName = pApp->m_strAppName;
    }
    QString base = module.absoluteFilePath();
    if (!module.suffix().isEmpty())
        base.chop(module.suffix().size() + 1);
    pApp->m_strHelpFilePath = AfxFromQString(base + QStringLiteral(".HLP"));
    pApp->m_pszHelpFilePath = pApp->m_strHelpFilePath;
    pApp->m_strProfileName = AfxFromQString(title + QStringLiteral(".INI"));
    pApp->m_pszProfileName = pApp->m_strProfileName;

    const BOOL bStarted = pApp->InitInstance();
    AfxAwaitSessionBus();
    if (!bStarted) {
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return 1;
    }
    return pApp->Run();
}

// Sanitizer builds: the system's font configuration library keeps caches
// that it never frees; they are not leaks of ours. (Here, in a file every
// program of the layer links, so that the hook is always present.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
