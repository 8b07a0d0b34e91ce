// CDriver: reads driver commands and carries them out on the running
// program, as a person at the keyboard and mouse would, printing what the
// windows show (docs/automation.md has the commands and line formats).
#pragma once

#include "platform/core/types.h"
#include "platform/gui/controls/automation_hook.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

class CDriveApp;
class CHierListBox;
class CMainFrame;
class CMDIChildWnd;
class CMenu;

using Words = std::vector<std::string>;

class CDriver : public IAfxAutomationHook {
public:
    explicit CDriver(CDriveApp& app);
    ~CDriver() override;

    // Every command of the script; 1 when any failed, else 0.
    int Run(std::istream& script);

    // --- The automation hook ----------------------------------------------------------------
    BOOL OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) override;
    BOOL OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) override;
    void OnFindDialogCreated(CFindReplaceDialog* pDialog) override;

private:
    enum class State { NotStarted, Running, Failed, Ended };

    // One command; FALSE after printing "error: ...".
    bool Execute(const Words& words);
    bool Error(const std::string& why);
    void Print(const std::string& line);

    // Life
    bool DoStart(const Words& w);
    bool DoTrace(const Words& w);
    bool DoClose(const Words& w);
    bool DoQuit(const Words& w);
    // Looking (tools/drive/DriverQueries.cpp)
    bool DoTree(const Words& w);
    bool DoRows(const Words& w);
    bool DoStatus(const Words& w);
    bool DoStatusBar(const Words& w);
    bool DoWindows(const Words& w);
    bool DoMenu(const Words& w);
    bool DoToolBar(const Words& w);
    bool DoArticle(const Words& w);
    bool DoDump(const Words& w);
    bool DoShot(const Words& w);
    void PrintMenu(CMenu* pMenu, int nDepth);
    // Acting (tools/drive/DriverInput.cpp)
    bool DoClick(const Words& w, bool bDouble);
    bool DoKey(const Words& w);
    bool DoCommand(const Words& w);
    bool DoFind(const Words& w);
    bool DoInterface(const Words& w);
    // Long random sessions (tools/drive/DriverChecks.cpp)
    bool DoCheck(const Words& w);
    bool DoState(const Words& w);
    bool DoFindCancel(const Words& w);
    // The popup (opened as the menu bar opens it) whose item is nID; null when none holds it.
    CMenu* OpenPopupHolding(CMenu* pMenu, UINT nID);

    CMainFrame* MainFrame() const;
    CMDIChildWnd* ActiveChild() const;
    // The active child's list box; null (after an error line) when there is none.
    CHierListBox* ActiveList();
    // A command id by its symbol name or number.
    std::optional<UINT> CommandId(const std::string& word) const;
    static std::string CommandName(UINT nID);
    void Settle();
    void EndAfterMainWindow();

    CDriveApp& m_app;
    IAfxAutomationHook* m_pPreviousHook;
    State m_state = State::NotStarted;
    // The answer the next Interface Options dialog gets; printing its boxes
    // is asked for when set.
    std::optional<AfxDialogAnswer> m_interfaceAnswer;
    bool m_bInterfaceSeen = false;
    std::vector<CFindReplaceDialog*> m_findDialogs;
    // Every find dialog made so far, by its window and its owner's: a
    // dialog's object is looked up by its window only while that exists.
    struct FindDialogWindows {
        HWND hDialog;
        HWND hOwner;
    };
    std::vector<FindDialogWindows> m_liveFindDialogs;
    void NoteFindDialog(CFindReplaceDialog* pDialog);
    // The find dialogs still open, the most recent last.
    std::vector<CFindReplaceDialog*> OpenFindDialogs();
};
