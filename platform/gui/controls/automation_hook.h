// The automation hook: a process-wide handler that sees every modal dialog,
// message box and find dialog before the user does, and may answer for the
// user. Tests and the automation driver install one so that nothing waits
// for a person.
//
// With no hook installed a real dialog shows, except on Qt's offscreen
// platform, where nobody could answer it: there a message box returns its
// default button and a dialog is cancelled, so a headless run never blocks.
#pragma once

#include "platform/core/cstring.h"

#include <vector>

class CWnd;
class CFindReplaceDialog;

// A message box about to be shown.
struct AfxMessageBoxInfo {
    CString text;
    CString caption;
    UINT nType; // MB_* buttons, icon and default button
};

// One control of a dialog as it stands after OnInitDialog.
struct AfxDialogControlInfo {
    int id;       // -1 for the template's IDC_STATIC
    CString kind; // "groupbox", "checkbox", "radio", "button", "defbutton",
                  // "text", "icon", "edit", "listbox", "other"
    CString text; // caption, or an edit's contents
    int check;    // 0 or 1 for check boxes and radio buttons, else -1
    BOOL bEnabled;
    BOOL bVisible;
};

// A modal dialog about to be shown.
struct AfxDialogInfo {
    UINT nTemplateID;
    CString caption;
    std::vector<AfxDialogControlInfo> controls; // template order
    CWnd* pDialog; // the dialog object itself; null for the print dialog (printdlg.h)
};

// What the hook does in the user's place: set check boxes and type into
// edits (in this order), then press a button (IDOK, IDCANCEL or any other
// push button's id; 0 presses nothing). A dialog that is still open after
// the press is cancelled.
struct AfxDialogAnswer {
    struct Check {
        int id;
        int check;
    };
    struct Text {
        int id;
        CString text;
    };
    std::vector<Check> checks;
    std::vector<Text> texts;
    int nButton = 0;
};

class IAfxAutomationHook {
public:
    virtual ~IAfxAutomationHook() = default;
    // Return TRUE with *pnResult set (IDOK, IDYES, ...) to answer the box;
    // FALSE lets the real box show.
    virtual BOOL OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) = 0;
    // Return TRUE with *pAnswer filled to answer the dialog; FALSE lets the
    // real dialog show.
    virtual BOOL OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) = 0;
    // A modeless find dialog has been created and shown. The hook may keep
    // the pointer until the dialog reports FR_DIALOGTERM to its owner, and
    // drive it: SetFindText, SetMatchCase, PressFindNext, PressCancel.
    virtual void OnFindDialogCreated(CFindReplaceDialog* pDialog) {}
};

// Installs a hook (null removes it); returns the one it replaces.
IAfxAutomationHook* AfxSetAutomationHook(IAfxAutomationHook* pHook);
IAfxAutomationHook* AfxGetAutomationHook();

// Installs a hook for the lifetime of a local object, then puts the previous
// one back.
class CAutomationHookScope {
public:
    explicit CAutomationHookScope(IAfxAutomationHook* pHook)
        : m_pPrevious(AfxSetAutomationHook(pHook)) {}
    ~CAutomationHookScope() { AfxSetAutomationHook(m_pPrevious); }
    CAutomationHookScope(const CAutomationHookScope&) = delete;
    CAutomationHookScope& operator=(const CAutomationHookScope&) = delete;

private:
    IAfxAutomationHook* m_pPrevious;
};

// TRUE when no person can answer a dialog: no hook and the offscreen platform.
BOOL AfxNobodyToAsk();
