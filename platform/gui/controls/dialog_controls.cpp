// The controls of a dialog: making them from the template, the keyboard
// (Tab, Enter, Escape) and the default button.
#include "platform/gui/controls/button.h"
#include "platform/gui/controls/dialog.h"
#include "platform/gui/controls/dialog_font_p.h"
#include "platform/gui/controls/edit.h"
#include "platform/gui/controls/lbconst.h"
#include "platform/gui/controls/listbox.h"
#include "platform/gui/qtwindow_p.h"

#include <QWidget>

#include <algorithm>

namespace {

// The button kinds are values inside BS_TYPEMASK, not separate flags, so the style is masked and
// compared; testing single bits would mix up kinds.
bool IsRadioStyle(DWORD style) {
    DWORD kind = style & BS_TYPEMASK;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Asks the button for its present style, not the kind it had in the template. Check boxes, radio
// buttons and group boxes are CButton objects too and give false.
bool IsPushButton(CWnd* pWnd) {
    auto* pButton = dynamic_cast<CButton*>(pWnd);
    if (pButton == nullptr)
        return false;
    UINT kind = pButton->GetButtonStyle();
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

} // namespace

void CDialog::MakeControls(const AFX_RC_DIALOG& tmpl) {
    // The same font and base units as in CreateFromTemplate, so that the control positions fit the
    // window size computed there.
    const DialogLayout layout =
        AfxLayoutDialog(tmpl, AfxDialogBaseUnitsOf(AfxDialogFont(tmpl.pointSize)));
    m_controls.clear();
    m_controls.reserve(layout.controls.size());
    for (const DialogControlLayout& c : layout.controls) {
        const UINT id = static_cast<UINT>(c.id);
        const DWORD style = c.style | WS_CHILD;
        std::unique_ptr<CWnd> pWnd;
        BOOL ok = FALSE;
        switch (c.kind) {
        case AfxRcControlKind::GroupBox:
        case AfxRcControlKind::AutoCheckBox:
        case AfxRcControlKind::CheckBox:
        case AfxRcControlKind::DefPushButton:
        case AfxRcControlKind::PushButton: {
            auto pButton = std::make_unique<CButton>();
            ok = pButton->Create(c.text, style, c.rect, this, id);
            pWnd = std::move(pButton);
            break;
        }
        case AfxRcControlKind::Edit: {
            auto pEdit = std::make_unique<CEdit>();
            ok = pEdit->Create(style, c.rect, this, id);
            // CEdit::Create takes no text, unlike the button and static forms, so the template's
            // text is set afterwards.
            if (ok && !c.text.IsEmpty())
                pEdit->SetWindowText(c.text);
            pWnd = std::move(pEdit);
            break;
        }
        case AfxRcControlKind::ListBox: {
            auto pList = std::make_unique<CListBox>();
            ok = pList->Create(style, c.rect, this, id);
            pWnd = std::move(pList);
            break;
        }
        // Radio buttons have no kind of their own here and are recognised by style; whatever else
        // is left becomes a static control.
        case AfxRcControlKind::Other:
            if (IsRadioStyle(c.style)) {
                auto pButton = std::make_unique<CButton>();
                ok = pButton->Create(c.text, style, c.rect, this, id);
                pWnd = std::move(pButton);
                break;
            }
            [[fallthrough]];
        default: {
            auto pStatic = std::make_unique<CStatic>();
            CRect rc = c.rect;
            if (c.kind == AfxRcControlKind::Icon) {
                // An icon control takes the size of its icon.
                rc.right = rc.left + GetSystemMetrics(SM_CXICON);
                rc.bottom = rc.top + GetSystemMetrics(SM_CYICON);
            }
            ok = pStatic->Create(c.text, style, rc, this, id);
            pWnd = std::move(pStatic);
            break;
        }
        }
        // A control that could not be made is dropped and the dialog goes on without it, so each
        // entry of m_controls had a window when it was added.
        if (!ok)
            continue;
        // The first default button in the template wins. 0 means none, and PressDefault then uses
        // IDOK.
        if (c.kind == AfxRcControlKind::DefPushButton && m_nDefID == 0)
            m_nDefID = id;
        m_controls.push_back(ControlEntry{std::move(pWnd), c.kind, c.id});
    }
    // A label's mnemonic focuses the control after it; Qt's focus chain
    // follows the template.
    QWidget* pPrevious = nullptr;
    // For a label, an edit and a button in that order, Qt's chain becomes label, edit, button, and
    // the label's mnemonic leads to the edit. Of two static controls in a row the first gets no
    // buddy, as another static cannot take the keyboard.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CWnd* pWnd = m_controls[i].pWnd.get();
        QWidget* pWidget = AfxWidgetOf(pWnd->GetSafeHwnd());
        if (pPrevious != nullptr && pWidget != nullptr)
            QWidget::setTabOrder(pPrevious, pWidget);
        if (pWidget != nullptr)
            pPrevious = pWidget;
        if (auto* pStatic = dynamic_cast<CStatic*>(pWnd)) {
            if (i + 1 < m_controls.size() &&
                dynamic_cast<CStatic*>(m_controls[i + 1].pWnd.get()) == nullptr)
                pStatic->SetMnemonicBuddy(m_controls[i + 1].pWnd.get());
        }
    }
    // Comes last because it compares the rectangles of all the controls, and a group box may stand
    // anywhere in the template.
    DescribeControlsByGroups();
}

// Worked out anew on each call, so controls that a handler has disabled or hidden since drop out
// of the tab order at once.
std::vector<CWnd*> CDialog::TabStops() const {
    std::vector<CWnd*> stops;
    for (const ControlEntry& e : m_controls) {
        CWnd* pWnd = e.pWnd.get();
        if (pWnd->GetSafeHwnd() == nullptr || !(pWnd->GetStyle() & WS_TABSTOP) ||
            !pWnd->IsWindowEnabled())
            continue;
        QWidget* pWidget = AfxWidgetOf(pWnd->GetSafeHwnd());
        // isHidden is asked, not isVisible, because CreateFromTemplate needs the stops before the
        // dialog is shown, when Qt reports its children as not visible although none was hidden.
        if (pWidget != nullptr && pWidget->isHidden())
            continue;
        stops.push_back(pWnd);
    }
    return stops;
}

// Null when the focus is on the dialog itself, in another window or nowhere; the callers treat all
// of these alike.
CWnd* CDialog::FocusedControl() const {
    CWnd* pFocus = CWnd::GetFocus();
    for (const ControlEntry& e : m_controls)
        if (e.pWnd.get() == pFocus)
            return pFocus;
    return nullptr;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl != nullptr)
        pWndCtrl->SetFocus();
}

void CDialog::NextDlgCtrl() {
    std::vector<CWnd*> stops = TabStops();
    if (stops.empty())
        return;
    auto it = std::find(stops.begin(), stops.end(), FocusedControl());
    // With stops A, B and C, Tab goes from B to C and from C round to A. A focus that is on no
    // stop gives end() and also leads to A.
    GotoDlgCtrl(it == stops.end() || it + 1 == stops.end() ? stops.front() : *(it + 1));
}

void CDialog::PrevDlgCtrl() {
    std::vector<CWnd*> stops = TabStops();
    if (stops.empty())
        return;
    auto it = std::find(stops.begin(), stops.end(), FocusedControl());
    // The reverse: from A, or from no stop at all, the focus goes to the last one.
    GotoDlgCtrl(it == stops.end() || it == stops.begin() ? stops.back() : *(it - 1));
}

BOOL CDialog::PressButton(int nID) {
    CWnd* pButton = GetDlgItem(nID);
    if (pButton != nullptr && !pButton->IsWindowEnabled())
        return FALSE;
    // A dialog without an OK or Cancel button still gets the command, with a null control handle,
    // so Enter, Escape and closing keep working.
    if (pButton == nullptr && nID != IDOK && nID != IDCANCEL)
        return FALSE;
    // Sent, not posted: the handler has run when this returns and may have destroyed the window.
    // TRUE says only that the command was sent, not that the dialog ended.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED),
                reinterpret_cast<LPARAM>(pButton ? pButton->GetSafeHwnd() : nullptr));
    return TRUE;
}

void CDialog::PressDefault() {
    CWnd* pFocus = FocusedControl();
    // A focused push button goes before the default one, so Enter on Cancel cancels.
    if (pFocus != nullptr && IsPushButton(pFocus)) {
        PressButton(pFocus->GetDlgCtrlID());
        return;
    }
    PressButton(m_nDefID ? static_cast<int>(m_nDefID) : IDOK);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool alt = GetKeyState(VK_MENU) < 0;
        switch (pMsg->wParam) {
        case VK_TAB:
            // Ctrl+Tab and Alt+Tab do not move the focus here; they leave the switch and are
            // handled like the other keys below.
            if (ctrl || alt)
                break;
            if (GetKeyState(VK_SHIFT) < 0)
                PrevDlgCtrl();
            else
                NextDlgCtrl();
            return TRUE;
        case VK_RETURN: {
            CWnd* pFocus = FocusedControl();
            // Style bits mean different things in different control classes, so ES_WANTRETURN
            // counts only when the control really is a CEdit. Such an edit gets Enter as a new
            // line.
            if (pFocus != nullptr && (pFocus->GetStyle() & ES_WANTRETURN) &&
                dynamic_cast<CEdit*>(pFocus) != nullptr)
                break;
            PressDefault();
            return TRUE;
        }
        case VK_ESCAPE:
            PressButton(IDCANCEL);
            return TRUE;
        default:
            break;
        }
    }
    // Every other key of the dialog and its controls is the dialog's own,
    // as a modeless dialog's keys are before any frame's accelerators:
    // Ctrl+V, Shift+Insert, Ctrl+C, Ctrl+X, Ctrl+A and Ctrl+Z in a field do
    // what they do in any edit field.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSCHAR && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        AfxStopPreTranslateWalk();
        // FALSE lets the message go on to the control that has the focus.
        return FALSE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// --- What the automation hook sees and does ---------------------------------------------------

namespace {
CString KindName(AfxRcControlKind kind, CWnd* pWnd) {
    switch (kind) {
    case AfxRcControlKind::GroupBox:
        return "groupbox";
    case AfxRcControlKind::AutoCheckBox:
    case AfxRcControlKind::CheckBox:
        return "checkbox";
    case AfxRcControlKind::DefPushButton:
        return "defbutton";
    case AfxRcControlKind::PushButton:
        return "button";
    case AfxRcControlKind::LText:
    case AfxRcControlKind::CText:
    case AfxRcControlKind::RText:
        return "text";
    case AfxRcControlKind::Icon:
        return "icon";
    case AfxRcControlKind::Edit:
        return "edit";
    case AfxRcControlKind::ListBox:
        return "listbox";
    default:
        // MakeControls creates a CButton for the kind Other only when the style is that of a radio
        // button, so the object's class tells the two apart.
        return dynamic_cast<CButton*>(pWnd) ? "radio" : "other";
    }
}
} // namespace

AfxDialogInfo CDialog::DescribeForAutomation() const {
    AfxDialogInfo info;
    info.nTemplateID = m_nIDTemplate;
    GetWindowText(info.caption);
    info.pDialog = const_cast<CDialog*>(this);
    for (const ControlEntry& e : m_controls) {
        CWnd* pWnd = e.pWnd.get();
        AfxDialogControlInfo c;
        c.id = e.id;
        c.kind = KindName(e.kind, pWnd);
        pWnd->GetWindowText(c.text);
        // -1 marks a control that has no check state; 0 would read as an unchecked box.
        c.check = -1;
        // The cast holds because MakeControls makes a CButton for each control that KindName calls
        // a check box or a radio button.
        if (c.kind == "checkbox" || c.kind == "radio")
            c.check = static_cast<CButton*>(pWnd)->GetCheck();
        c.bEnabled = pWnd->IsWindowEnabled();
        QWidget* pWidget = AfxWidgetOf(pWnd->GetSafeHwnd());
        // As in TabStops, isHidden gives the right answer while the dialog has not been shown,
        // which is when DoModal asks the hook.
        c.bVisible = pWidget != nullptr && !pWidget->isHidden();
        info.controls.push_back(c);
    }
    return info;
}

// The button comes last because its handler may read the controls and end the dialog. Disabled
// controls are passed over, as a user could not change them either.
void CDialog::ApplyAnswer(const AfxDialogAnswer& answer) {
    const HWND hWnd = m_hWnd;
    for (const AfxDialogAnswer::Check& c : answer.checks)
        if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(c.id));
            pButton && pButton->IsWindowEnabled())
            pButton->SetCheck(c.check);
    for (const AfxDialogAnswer::Text& t : answer.texts) {
        // Typed, not set: the edit tells the dialog of the change.
        if (CWnd* pEdit = GetDlgItem(t.id); pEdit && pEdit->IsWindowEnabled()) {
            // Selects the whole text first, so that the replacement takes its place instead of
            // being inserted into it.
            pEdit->SendMessage(EM_SETSEL, 0, -1);
            pEdit->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(t.text.GetString()));
        }
    }
    // Handlers that ran during the typing may have destroyed the dialog. A button of 0 presses
    // nothing.
    if (answer.nButton != 0 && ::IsWindow(hWnd))
        PressButton(answer.nButton);
}
