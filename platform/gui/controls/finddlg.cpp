/*
 * Runs the modeless find and replace dialog and reports each user action to its owner by a sent
 * message. Create fills the FINDREPLACE record and builds the window; a button press goes through
 * Notify, which reads the controls into the record, sets one event bit and sends the record's
 * address. The owner gets the object back with GetNotifier and queries it while the message is
 * being handled. Since the owner may destroy the dialog during that call, a shared alive flag
 * outlives the object and is tested before members are touched again.
 */
#include "platform/gui/controls/finddlg.h"

#include "platform/gui/app.h"
#include "platform/gui/controls/button.h"
#include "platform/gui/controls/editconst.h"
#include "platform/gui/controls/finddlg_p.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)

namespace {
// Registering the same string gives the same number everywhere, so owners that register
// FINDMSGSTRING themselves receive this message.
UINT FindReplaceMessage() {
    static const UINT s_nMsg = RegisterWindowMessage(FINDMSGSTRING);
    return s_nMsg;
}

// Cuts the text to 127 bytes and always ends it with a zero: a source of 200 bytes gives n = 127
// and the zero goes to dest[127]. Null gives an empty string.
void CopyBounded(char (&dest)[128], LPCSTR src) {
    const size_t n = src ? std::min(std::strlen(src), sizeof(dest) - 1) : 0;
    if (n)
        std::memcpy(dest, src, n);
    dest[n] = '\0';
}
} // namespace

// The record points into this object, at both text buffers and at the object itself, so it is
// valid only as long as the dialog lives.
CFindReplaceDialog::CFindReplaceDialog() : m_pAlive(std::make_shared<bool>(true)) {
    std::memset(&m_fr, 0, sizeof(m_fr));
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.Flags = FR_DOWN;
    m_szFindWhat[0] = '\0';
    m_szReplaceWith[0] = '\0';
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wFindWhatLen = sizeof(m_szFindWhat);
    m_fr.wReplaceWithLen = sizeof(m_szReplaceWith);
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
}

CFindReplaceDialog::~CFindReplaceDialog() {
    *m_pAlive = false;
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCSTR lpszFindWhat, LPCSTR lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd) {
    m_bFindOnly = bFindDialogOnly != 0;
    // Event bits belong to Notify; a caller's flags can set only options.
    m_fr.Flags = dwFlags & ~(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM);
    CWnd* pOwner = pParentWnd ? pParentWnd : AfxGetMainWnd();
    m_fr.hwndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    m_fr.hInstance = AfxGetInstanceHandle();
    CopyBounded(m_szFindWhat, lpszFindWhat);
    CopyBounded(m_szReplaceWith, lpszReplaceWith);
    // Creation can end with the object deleted, so the flag is copied first and a failure returns
    // without touching a member.
    std::shared_ptr<bool> alive = m_pAlive;
    if (!CreateIndirect(AfxFindDialogTemplate(bFindDialogOnly), pOwner))
        return FALSE;
    if (*alive && m_hWnd != nullptr) {
        if (IAfxAutomationHook* pHook = AfxGetAutomationHook())
            pHook->OnFindDialogCreated(this);
    }
    return TRUE;
}

// Works only for records filled by this class, whose lCustData holds the object's address.
CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam) {
    auto* pfr = reinterpret_cast<FINDREPLACE*>(lParam);
    return pfr ? reinterpret_cast<CFindReplaceDialog*>(pfr->lCustData) : nullptr;
}

CString CFindReplaceDialog::GetFindString() const {
    return CString(m_szFindWhat);
}
CString CFindReplaceDialog::GetReplaceString() const {
    return CString(m_szReplaceWith);
}

BOOL CFindReplaceDialog::OnInitDialog() {
    SetDlgItemTextOf(AFX_IDC_FINDWHAT, m_szFindWhat);
    if (!m_bFindOnly)
        SetDlgItemTextOf(AFX_IDC_REPLACEWITH, m_szReplaceWith);
    // A control that the form lacks is skipped, as the direction buttons are in the replace form.
    auto check = [this](int nID, bool b) {
        if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nID)))
            pButton->SetCheck(b ? 1 : 0);
    };
    // Hiding wins when both bits are given: FR_HIDEUPDOWN with FR_NOUPDOWN hides the controls and
    // does not disable them.
    auto hideOrDisable = [this](int nID, DWORD dwHide, DWORD dwDisable) {
        if (CWnd* pWnd = GetDlgItem(nID)) {
            if (m_fr.Flags & dwHide)
                pWnd->ShowWindow(SW_HIDE);
            else if (m_fr.Flags & dwDisable)
                pWnd->EnableWindow(FALSE);
        }
    };
    check(AFX_IDC_WHOLEWORD, m_fr.Flags & FR_WHOLEWORD);
    check(AFX_IDC_MATCHCASE, m_fr.Flags & FR_MATCHCASE);
    check(AFX_IDC_DOWN, m_fr.Flags & FR_DOWN);
    check(AFX_IDC_UP, !(m_fr.Flags & FR_DOWN));
    hideOrDisable(AFX_IDC_WHOLEWORD, FR_HIDEWHOLEWORD, FR_NOWHOLEWORD);
    hideOrDisable(AFX_IDC_MATCHCASE, FR_HIDEMATCHCASE, FR_NOMATCHCASE);
    for (int nID : {AFX_IDC_UP, AFX_IDC_DOWN, AFX_IDC_DIRECTION})
        hideOrDisable(nID, FR_HIDEUPDOWN, FR_NOUPDOWN);
    UpdateFindNextButton();
    // The text to find starts selected, ready to be typed over.
    if (CWnd* pEdit = GetDlgItem(AFX_IDC_FINDWHAT)) {
        pEdit->SendMessage(EM_SETSEL, 0, -1);
        pEdit->SetFocus();
    }
    // FALSE tells the dialog code that the focus has been set here and must not be moved.
    return FALSE;
}

void CFindReplaceDialog::SetDlgItemTextOf(int nID, LPCSTR lpszText) {
    if (CWnd* pWnd = GetDlgItem(nID))
        pWnd->SetWindowText(lpszText);
}

// Serves Replace and Replace All too; in the find-only form these are absent and skipped.
void CFindReplaceDialog::UpdateFindNextButton() {
    CWnd* pEdit = GetDlgItem(AFX_IDC_FINDWHAT);
    const bool bText = pEdit != nullptr && pEdit->GetWindowTextLength() > 0;
    for (int nID : {static_cast<int>(IDOK), AFX_IDC_REPLACE, AFX_IDC_REPLACEALL})
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->EnableWindow(bText);
}

void CFindReplaceDialog::ReadControls() {
    CString text;
    if (CWnd* pEdit = GetDlgItem(AFX_IDC_FINDWHAT)) {
        pEdit->GetWindowText(text);
        CopyBounded(m_szFindWhat, text);
    }
    if (CWnd* pEdit = GetDlgItem(AFX_IDC_REPLACEWITH)) {
        pEdit->GetWindowText(text);
        CopyBounded(m_szReplaceWith, text);
    }
    // A missing control leaves its bit as Create set it.
    auto flag = [this](int nID, DWORD dwFlag) {
        if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nID))) {
            if (pButton->GetCheck())
                m_fr.Flags |= dwFlag;
            else
                m_fr.Flags &= ~dwFlag;
        }
    };
    flag(AFX_IDC_WHOLEWORD, FR_WHOLEWORD);
    flag(AFX_IDC_MATCHCASE, FR_MATCHCASE);
    if (m_bFindOnly)
        flag(AFX_IDC_DOWN, FR_DOWN);
    else
        m_fr.Flags |= FR_DOWN; // the replace form always searches down
}

// Leaves exactly one event bit beside the options. After a Find Next downward the flags are 0x09;
// a Replace then clears 0x08 and adds 0x10, giving 0x11.
bool CFindReplaceDialog::Notify(DWORD dwFlag) {
    ReadControls();
    m_fr.Flags =
        (m_fr.Flags & ~(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM)) | dwFlag;
    // The owner may destroy this dialog while it handles the message.
    std::shared_ptr<bool> alive = m_pAlive;
    // Without a living owner window nothing is sent and the result is true, so Terminate still
    // goes on to destroy the dialog.
    const HWND hOwner = m_fr.hwndOwner;
    if (hOwner != nullptr && ::IsWindow(hOwner)) {
        m_bNotifying = true;
        ::SendMessage(hOwner, FindReplaceMessage(), 0, reinterpret_cast<LPARAM>(&m_fr));
        if (*alive)
            m_bNotifying = false;
    }
    return *alive;
}

void CFindReplaceDialog::Terminate() {
    if (m_bTerminating)
        return;
    // Set before the notification, so that neither a second close nor the WM_DESTROY that follows
    // reports the end again.
    m_bTerminating = true;
    if (!Notify(FR_DIALOGTERM))
        return;
    DestroyWindow(); // PostNcDestroy deletes the object
}

// Enter can arrive while Find Next is disabled for lack of text; it is then ignored. The base OnOK
// is not called, so the dialog stays open.
void CFindReplaceDialog::OnOK() {
    if (GetDlgItem(IDOK) != nullptr && !GetDlgItem(IDOK)->IsWindowEnabled())
        return;
    Notify(FR_FINDNEXT);
}

void CFindReplaceDialog::OnCancel() {
    Terminate();
}

BOOL CFindReplaceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    const WORD nCode = HIWORD(wParam);
    if (nID == AFX_IDC_FINDWHAT && nCode == EN_CHANGE) {
        UpdateFindNextButton();
        return TRUE;
    }
    if (nCode == BN_CLICKED && (nID == AFX_IDC_REPLACE || nID == AFX_IDC_REPLACEALL)) {
        if (CWnd* pButton = GetDlgItem(nID); pButton && pButton->IsWindowEnabled())
            Notify(nID == AFX_IDC_REPLACE ? FR_REPLACE : FR_REPLACEALL);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The object must therefore come from new and must not be deleted by its owner.
void CFindReplaceDialog::PostNcDestroy() {
    delete this;
}

LRESULT CFindReplaceDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // An owner that destroys the dialog inside a notification knows already.
    if (message == WM_DESTROY && !m_bTerminating && !m_bNotifying) {
        m_bTerminating = true;
        Notify(FR_DIALOGTERM);
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

// --- Driving the dialog ------------------------------------------------------------------

void CFindReplaceDialog::SetFindText(LPCSTR lpszText) {
    if (CWnd* pEdit = GetDlgItem(AFX_IDC_FINDWHAT)) {
        // As typed: the edit reports the change and Find Next follows it.
        pEdit->SendMessage(EM_SETSEL, 0, -1);
        pEdit->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(lpszText ? lpszText : ""));
    }
    UpdateFindNextButton();
}

// The buttons need no update here, since an empty replacement is allowed.
void CFindReplaceDialog::SetReplaceText(LPCSTR lpszText) {
    if (CWnd* pEdit = GetDlgItem(AFX_IDC_REPLACEWITH)) {
        pEdit->SendMessage(EM_SETSEL, 0, -1);
        pEdit->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(lpszText ? lpszText : ""));
    }
}

// Changes only the check box; the record follows at the next notification, through ReadControls.
void CFindReplaceDialog::SetMatchCase(BOOL bMatchCase) {
    if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(AFX_IDC_MATCHCASE)))
        pButton->SetCheck(bMatchCase ? 1 : 0);
}

// Sets both radio buttons, so that exactly one is checked.
void CFindReplaceDialog::SetSearchDown(BOOL bDown) {
    if (auto* pDown = dynamic_cast<CButton*>(GetDlgItem(AFX_IDC_DOWN)))
        pDown->SetCheck(bDown ? 1 : 0);
    if (auto* pUp = dynamic_cast<CButton*>(GetDlgItem(AFX_IDC_UP)))
        pUp->SetCheck(bDown ? 0 : 1);
}

void CFindReplaceDialog::PressFindNext() {
    PressButton(IDOK);
}
void CFindReplaceDialog::PressReplace() {
    PressButton(AFX_IDC_REPLACE);
}
void CFindReplaceDialog::PressReplaceAll() {
    PressButton(AFX_IDC_REPLACEALL);
}
void CFindReplaceDialog::PressCancel() {
    PressButton(IDCANCEL);
}
