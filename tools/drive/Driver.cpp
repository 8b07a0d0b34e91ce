/*
 * Runs a script against the application, one line at a time, and prints the results to standard
 * output. Run splits each line into words and Execute picks the handler, checking first that the
 * program is in a state to take the command. After a handler the message queue is emptied, so the
 * next command meets a settled program. While the driver lives it is also the automation hook,
 * which answers message boxes and dialogs that would otherwise wait for a person. The state goes
 * from NotStarted to Running or Failed, and from Running to Ended; no command leads back.
 */
#include "tools/drive/Driver.h"

#include "frames/HierFrame.h"
#include "frames/MainFrame.h"
#include "platform/core/resources.h"
#include "platform/gui/automation.h"
#include "platform/gui/controls/finddlg.h"
#include "resources/resource.h"
#include "tools/drive/DriveApp.h"
#include "tools/drive/ScriptLexer.h"

#include <cstdio>
#include <cstdlib>

// The previous hook is kept so that the destructor can put it back. The print function captures
// this driver, so the application must outlive the driver and drop the function when the driver
// goes.
CDriver::CDriver(CDriveApp& app) : m_app(app), m_pPreviousHook(AfxSetAutomationHook(this)) {
    m_app.m_print = [this](const std::string& line) { Print(line); };
}

CDriver::~CDriver() {
    AfxSetAutomationHook(m_pPreviousHook);
    m_app.m_print = nullptr;
}

void CDriver::Print(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Flushed after each line, so that a reader on a pipe sees the output at once and nothing
    // printed is lost if the program ends abruptly.
    std::fflush(stdout);
}

// The false result lets a handler report and fail in one statement: return Error(...).
bool CDriver::Error(const std::string& why) {
    Print("error: " + why);
    return false;
}

// A bad line or a failed command does not stop the script. It is remembered, the remaining lines
// still run, and the result is 1.
int CDriver::Run(std::istream& script) {
    bool bFailed = false;
    std::string line;
    while (std::getline(script, line)) {
        const ScriptLine parsed = SplitScriptLine(line);
        if (!parsed.error.empty()) {
            bFailed = true;
            Error(parsed.error);
            continue;
        }
        if (parsed.words.empty())
            continue;
        if (!Execute(parsed.words))
            bFailed = true;
    }
    // A script that ends with the program still running leaves it as the
    // window system would at log-out: closed, without a transcript line.
    if (m_state == State::Running) {
        if (m_app.m_pMainWnd != nullptr && ::IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        AfxPumpUntilIdle();
        m_app.ExitInstance();
        m_state = State::Ended;
    }
    return bFailed || m_state == State::Failed ? 1 : 0;
}

bool CDriver::Execute(const Words& w) {
    const std::string& name = w[0];
    // trace and start are handled before the state check because both must work before the program
    // runs. Tracing switched on first also reports the start-up texts.
    if (name == "trace")
        return DoTrace(w);
    if (name == "start")
        return DoStart(w);
    struct Entry {
        const char* name;
        bool (CDriver::*handler)(const Words&);
    };
    static const Entry s_commands[] = {
        {"tree", &CDriver::DoTree},
        {"rows", &CDriver::DoRows},
        {"status", &CDriver::DoStatus},
        {"statusbar", &CDriver::DoStatusBar},
        {"windows", &CDriver::DoWindows},
        {"menu", &CDriver::DoMenu},
        {"toolbar", &CDriver::DoToolBar},
        {"article", &CDriver::DoArticle},
        {"dump", &CDriver::DoDump},
        {"shot", &CDriver::DoShot},
        {"key", &CDriver::DoKey},
        {"command", &CDriver::DoCommand},
        {"find", &CDriver::DoFind},
        {"interface", &CDriver::DoInterface},
        {"close", &CDriver::DoClose},
        {"quit", &CDriver::DoQuit},
        {"check", &CDriver::DoCheck},
        {"state", &CDriver::DoState},
        {"findcancel", &CDriver::DoFindCancel},
    };
    const Entry* pEntry = nullptr;
    for (const Entry& e : s_commands) {
        if (name == e.name)
            pEntry = &e;
    }
    // The two click commands share a handler with an extra argument, so they do not fit the
    // table's handler type and are told apart here.
    const bool bClick = name == "click" || name == "dblclick";
    if (pEntry == nullptr && !bClick)
        return Error("unknown command " + QuoteText(name));
    switch (m_state) {
    case State::NotStarted:
        return Error("not started");
    case State::Failed:
        return Error("not started");
    case State::Ended:
        return Error("the program has ended");
    case State::Running:
        break;
    }
    // Handlers such as DoQuit use the main window without testing it, so none may run once that
    // window is gone.
    if (m_app.m_pMainWnd == nullptr || !::IsWindow(m_app.m_pMainWnd->m_hWnd)) {
        m_state = State::Ended;
        return Error("the main window is closed");
    }
    const bool bDone = bClick ? DoClick(w, name == "dblclick") : (this->*pEntry->handler)(w);
    // quit sets the state to Ended, and then neither the settling nor the exit line below may run:
    // DoQuit has already done both parts itself.
    if (m_state == State::Running)
        Settle();
    if (m_state == State::Running &&
        (m_app.m_pMainWnd == nullptr || !::IsWindow(m_app.m_pMainWnd->m_hWnd)))
        EndAfterMainWindow();
    return bDone;
}

// A command other than quit closed the main window (File > Exit): the message
// loop would end now, and the program with ExitInstance's code.
void CDriver::EndAfterMainWindow() {
    AfxPumpUntilIdle();
    m_state = State::Ended;
    const int nCode = m_app.ExitInstance();
    Print("exit: " + std::to_string(nCode));
}

// As between two actions of a person: everything posted is handled and the
// idle update has run; status changes of the framework show then.
void CDriver::Settle() {
    AfxPumpUntilIdle();
    m_app.NoteStatusText();
}

// --- Life ---------------------------------------------------------------------------------------

bool CDriver::DoStart(const Words& w) {
    if (w.size() != 1)
        return Error("start takes no arguments");
    // Only the first start is accepted; after a failed start or an end the application object is
    // not started again.
    if (m_state != State::NotStarted)
        return Error("already started");
    const BOOL bStarted = m_app.InitInstance();
    // A failed start still counts as a command carried out, so true is returned. Run gives 1 all
    // the same, because it looks at State::Failed.
    if (!bStarted) {
        // As the entry point ends a failed start-up: no loop, no ExitInstance.
        if (m_app.m_pMainWnd != nullptr && ::IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        AfxPumpUntilIdle();
        m_state = State::Failed;
        return true;
    }
    m_state = State::Running;
    Settle();
    return true;
}

bool CDriver::DoTrace(const Words& w) {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
        return Error("trace takes on or off");
    m_app.SetTrace(w[1] == "on");
    return true;
}

bool CDriver::DoClose(const Words& w) {
    if (w.size() != 1)
        return Error("close takes no arguments");
    CMDIChildWnd* pChild = ActiveChild();
    if (pChild == nullptr)
        return Error("no child window is open");
    // Sent, not posted, so the window has handled the request before the handler returns. The
    // window may still refuse to close, which is no error here.
    pChild->SendMessage(WM_CLOSE, 0, 0);
    return true;
}

bool CDriver::DoQuit(const Words& w) {
    if (w.size() != 1)
        return Error("quit takes no arguments");
    m_app.m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    AfxPumpUntilIdle();
    // The window may refuse WM_CLOSE. The state then stays Running and the script can go on.
    if (m_app.m_pMainWnd != nullptr && ::IsWindow(m_app.m_pMainWnd->m_hWnd))
        return Error("the main window did not close");
    m_state = State::Ended;
    const int nCode = m_app.ExitInstance();
    Print("exit: " + std::to_string(nCode));
    return true;
}

// --- The hook -----------------------------------------------------------------------------------

BOOL CDriver::OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) {
    Print("box: " + QuoteText(info.text.GetString()));
    *pnResult = AfxDefaultMessageBoxAnswer(info.nType);
    return TRUE;
}

BOOL CDriver::OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) {
    // The scripted answer is used only when one is waiting; without it this dialog is closed with
    // OK like the others.
    if (info.nTemplateID == IDD_INTERFACE_OPTIONS && m_interfaceAnswer) {
        m_bInterfaceSeen = true;
        for (const AfxDialogControlInfo& c : info.controls) {
            if (c.kind != "checkbox")
                continue;
            std::string line = "check " + std::to_string(c.id) + " " + std::to_string(c.check);
            if (!c.bEnabled)
                line += " disabled";
            Print(line);
        }
        *pAnswer = *m_interfaceAnswer;
        // The answer serves one dialog. Left in place, it would also be given to the next one.
        m_interfaceAnswer.reset();
        return TRUE;
    }
    // Any other dialog is closed with its default button, as a person in a
    // hurry does.
    pAnswer->nButton = IDOK;
    return TRUE;
}

// One list keeps the object's pointer and the other, filled by NoteFindDialog, its window handles,
// which can be tested after the object is gone.
void CDriver::OnFindDialogCreated(CFindReplaceDialog* pDialog) {
    m_findDialogs.push_back(pDialog);
    NoteFindDialog(pDialog);
}

// --- Helpers
// --------------------------------------------------------------------------------------

CMainFrame* CDriver::MainFrame() const {
    CWnd* pMain = m_app.m_pMainWnd;
    return pMain != nullptr && pMain->IsKindOf(RUNTIME_CLASS(CMainFrame))
               ? static_cast<CMainFrame*>(pMain)
               : nullptr;
}

CMDIChildWnd* CDriver::ActiveChild() const {
    CMainFrame* pMain = MainFrame();
    return pMain != nullptr ? pMain->MDIGetActive() : nullptr;
}

// Prints the reason itself before returning null, so a caller must not report a second error.
CHierListBox* CDriver::ActiveList() {
    CMDIChildWnd* pChild = ActiveChild();
    if (pChild == nullptr) {
        Error("no child window is open");
        return nullptr;
    }
    if (!pChild->IsKindOf(RUNTIME_CLASS(CHierFrame))) {
        Error("the active window has no list");
        return nullptr;
    }
    CHierListBox* pList = &static_cast<CHierFrame*>(pChild)->m_wndHierList;
    if (pList->m_hWnd == nullptr || !::IsWindow(pList->m_hWnd)) {
        Error("the active window's list was not made");
        return nullptr;
    }
    return pList;
}

std::optional<UINT> CDriver::CommandId(const std::string& word) const {
    if (word.empty())
        return std::nullopt;
    // A symbol name is tried before a number. Base 0 lets strtoul take decimal, 0x and octal
    // forms: "0x10" gives 16, "010" gives 8.
    UINT nValue = 0;
    if (AfxFindSymbolValue(word.c_str(), &nValue))
        return nValue;
    char* end = nullptr;
    const unsigned long n = std::strtoul(word.c_str(), &end, 0);
    // The whole word must be a number from 1 to 65535. "12ab" fails because text is left over, and
    // "-1" because it wraps to a huge unsigned value.
    if (end != nullptr && *end == '\0' && n > 0 && n <= 0xFFFF)
        return static_cast<UINT>(n);
    return std::nullopt;
}

// Looks only among names beginning with ID_, since other kinds of symbol may share the same value.
// Without a match the number is printed, which CommandId can read back.
std::string CDriver::CommandName(UINT nID) {
    LPCSTR name = AfxFindSymbolName(nID, "ID_");
    return name != nullptr ? std::string(name) : std::to_string(nID);
}
