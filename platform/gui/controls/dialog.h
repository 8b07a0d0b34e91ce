// CDialog: a window built from a DIALOG template of the resources, and
// CDataExchange with DDX_Check for moving values between members and
// controls.
//
// The template's controls are made in template order, which is their tab
// order, at their positions in dialog units of the template's font (see
// dlgtemplate.h for the base units). Enter presses the default push button
// (or the focused push button), Escape and closing the window send IDCANCEL,
// Tab and Shift+Tab walk the enabled, visible WS_TABSTOP controls. The
// background and texts take the colours of CWinApp::SetDialogBkColor.
//
// DoModal runs a real modal loop and returns the EndDialog value: IDOK,
// IDCANCEL, or -1 when the template does not exist or the window cannot be
// made. The automation hook sees the dialog after OnInitDialog and may answer
// it (automation_hook.h).
#pragma once

#include "platform/core/resources.h"
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/wnd.h"

#include <memory>
#include <vector>

class CDialog;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bFailed = FALSE;

    // The window of control nIDC, or null (and Fail) when there is none.
    HWND PrepareCtrl(int nIDC);
    // A value could not be taken: UpdateData returns FALSE and the focus
    // goes to the control last prepared.
    void Fail();
};

// Check box nIDC and a member: 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value);
// Edit nIDC and a string member.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: makes and shows the dialog of template nIDTemplate.
    // The window's own form beside CWnd's general one, which stays callable
    // (and overridable) on this class as it is on every window.
    using CWnd::Create;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const AFX_RC_DIALOG* pTemplate, CWnd* pParentWnd = nullptr);

    virtual int DoModal();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // WM_INITDIALOG: the default fills the controls (UpdateData(FALSE)) and
    // returns TRUE, which puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    // IDOK: takes the controls' values (UpdateData(TRUE)) and ends with IDOK.
    virtual void OnOK();
    // IDCANCEL: ends with IDCANCEL.
    virtual void OnCancel();

    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(CWnd* pWndCtrl);

    UINT GetTemplateID() const { return m_nIDTemplate; }
    // What the dialog shows now, as the automation hook sees it.
    AfxDialogInfo DescribeForAutomation() const;
    // Does what an answer says: checks, typing, then the button.
    void ApplyAnswer(const AfxDialogAnswer& answer);
    // Presses a button as the user would (IDOK and IDCANCEL always work,
    // as Enter and Escape do); FALSE when no enabled button has the id.
    BOOL PressButton(int nID);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // A dialog is a window of the dialog type, transient for its owner's
    // top-level window: the window manager keeps it above the owner and gives
    // it no minimise or maximise button unless the template asks for one.
    QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate = 0;
    const AFX_RC_DIALOG* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    // The window that gets the keyboard back when a modeless dialog that
    // holds it closes: the owner it was created for (a frame or a view).
    HWND m_hWndFocusOwner = nullptr;
    // The control that had the keyboard when the dialog last went inactive;
    // it gets the keyboard back when the dialog is active again.
    HWND m_hWndFocusSaved = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(const AFX_RC_DIALOG* pTemplate, CWnd* pParentWnd, BOOL bShow);
    void MakeControls(const AFX_RC_DIALOG& tmpl);
    // WM_ACTIVATE: keeps the focused control while the dialog is inactive
    // and hands the keyboard back to it (or to the first tab stop) when the
    // dialog is activated, never to the dialog window itself.
    void OnActivateKeepFocus(UINT nState);
    // Names group boxes for screen readers and describes each control by the
    // group box it stands in (dialog_access.cpp).
    void DescribeControlsByGroups();
    void PlaceOnOwner(CWnd* pOwner, const AFX_RC_DIALOG& tmpl);
    std::vector<CWnd*> TabStops() const;
    CWnd* FocusedControl() const;
    void PressDefault();
    void GiveFocusBackToOwner();

    struct ControlEntry {
        std::unique_ptr<CWnd> pWnd;
        AfxRcControlKind kind;
        int id;
    };
    std::vector<ControlEntry> m_controls; // template order
    UINT m_nDefID = 0;
    int m_nModalResult = -1;
    bool m_bModal = false;
    bool m_bEnded = false;
    void* m_pLoop = nullptr; // the running modal loop (a QEventLoop)
};
