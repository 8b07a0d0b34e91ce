// Dialogs: creation from a template, the modal loop, OK and Cancel.
#include "platform/gui/controls/dialog.h"

#include "platform/gui/app.h"
#include "platform/gui/controls/btnconst.h"
#include "platform/gui/controls/dialog_font_p.h"
#include "platform/gui/controls/dlgcolors_p.h"
#include "platform/gui/gdi.h"
#include "platform/gui/qtwindow_p.h"

#include <QEventLoop>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

namespace {
// Tested in PlaceOnOwner: with this bit in the template's style the dialog is centred and the
// template's x and y are ignored.
constexpr DWORD s_dsCenter = 0x0800L;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The controls' objects outlive their windows, which go with the dialog's.
    DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    const AFX_RC_DIALOG* pTemplate = AfxFindDialogResource(nIDTemplate);
    return pTemplate ? CreateIndirect(pTemplate, pParentWnd) : FALSE;
}

BOOL CDialog::CreateIndirect(const AFX_RC_DIALOG* pTemplate, CWnd* pParentWnd) {
    // Cleared before the window exists because GiveFocusBackToOwner reads it when the window goes:
    // only a modeless dialog hands the keyboard back there.
    m_bModal = false;
    return CreateFromTemplate(pTemplate, pParentWnd, TRUE);
}

// Shared by the modal and modeless paths. DoModal passes bShow as FALSE so that the automation
// hook can answer a dialog that was never shown. The result is also FALSE when the dialog was
// destroyed while it handled WM_INITDIALOG.
BOOL CDialog::CreateFromTemplate(const AFX_RC_DIALOG* pTemplate, CWnd* pParentWnd, BOOL bShow) {
    // A dialog that already has a window is refused; going on would rebuild m_controls under the
    // live one.
    if (pTemplate == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_lpDialogTemplate = pTemplate;
    m_nIDTemplate = pTemplate->id;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    // The main window stands in when no parent was given, and an owner that has no window yet
    // counts as no owner at all.
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() == nullptr)
        pOwner = nullptr;
    // The owner itself is remembered, not its top-level window, so that closing a view's dialog
    // returns the keyboard to the view rather than to its frame.
    m_hWndFocusOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    CWnd* pTopOwner = pOwner ? pOwner->GetTopLevelParent() : nullptr;
    if (pTopOwner == nullptr)
        pTopOwner = pOwner;

    const QFont font = AfxDialogFont(pTemplate->pointSize);
    const DialogLayout layout = AfxLayoutDialog(*pTemplate, AfxDialogBaseUnitsOf(font));
    // WS_VISIBLE is taken out so that nothing shows before the controls are made and placed.
    // WS_CHILD is taken out because CreateNativeWidget gives the dialog window flags only to a
    // window without it.
    const DWORD style = (static_cast<DWORD>(pTemplate->style) | WS_POPUP) &
                        ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD);
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(pTemplate->exStyle, cls, pTemplate->caption, style, 0, 0, layout.rect.Width(),
                  layout.rect.Height(), pTopOwner ? pTopOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // A dialog opened for a child window (a frame's or a view's find dialog)
    // goes before that window does.
    if (pOwner != nullptr && pOwner != pTopOwner)
        AfxSetWindowCreator(m_hWnd, pOwner->GetSafeHwnd());
    // The template gives the client area; grow the window by what its frame takes.
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // For example, a layout 300 wide whose client area came out 294 wide gives dx = 6, and the
    // window is widened by 6.
    const int dx = layout.rect.Width() - rcClient.Width();
    const int dy = layout.rect.Height() - rcClient.Height();
    if (dx != 0 || dy != 0)
        SetWindowPos(nullptr, 0, 0, rcWindow.Width() + dx, rcWindow.Height() + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(AfxDialogFontHandle(pTemplate->pointSize)),
                FALSE);
    AfxApplyDialogColors(AfxWidgetOf(m_hWnd));
    AfxClientWidgetOf(m_hWnd)->setFont(font);
    MakeControls(*pTemplate);
    // Placed only after the frame correction above, so that centring works with the final size.
    PlaceOnOwner(pTopOwner, *pTemplate);

    std::vector<CWnd*> stops = TabStops();
    HWND hFirst = stops.empty() ? nullptr : stops.front()->GetSafeHwnd();
    // The handle is copied because a WM_INITDIALOG handler may destroy the dialog; the check
    // afterwards has to ask about the window that was made here.
    const HWND hWnd = m_hWnd;
    SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), 0);
    if (!::IsWindow(hWnd))
        return FALSE;
    if (bShow) {
        // The control that WM_INITDIALOG chose keeps the keyboard once the
        // dialog is shown and active, however the command that opened it
        // was given (a menu closing or a tool-bar click may have moved Qt's
        // focus back to the owner meanwhile).
        const HWND hFocus = ::GetFocus();
        ShowWindow(SW_SHOW);
        if (hFocus != nullptr && ::IsWindow(hFocus) && ::IsChild(hWnd, hFocus) &&
            ::GetFocus() != hFocus)
            ::SetFocus(hFocus);
    }
    return TRUE;
}

QWidget* CDialog::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) {
    QWidget* pOuter = CWnd::CreateNativeWidget(cs, pParentWidget);
    const DWORD style = static_cast<DWORD>(cs.style);
    if (pOuter == nullptr || (style & WS_CHILD))
        return pOuter;
    // CustomizeWindowHint turns off Qt's default title-bar hints, so the dialog gets only the
    // buttons that the style bits below ask for.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // window with only a border must not get a title bar.
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    pOuter->setWindowFlags(flags);
    return pOuter;
}

// Leaves the focus alone in a modal dialog, where DoModal restores it, and when the keyboard is
// already outside this dialog, so that closing a modeless dialog takes nothing from another
// window.
void CDialog::GiveFocusBackToOwner() {
    const HWND hFocus = ::GetFocus();
    const HWND hOwner = m_hWndFocusOwner;
    if (m_bModal || hOwner == nullptr || !::IsWindow(hOwner) || hFocus == nullptr ||
        (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)))
        return;
    CWnd* pOwner = CWnd::FromHandle(hOwner);
    CWnd* pTop = pOwner != nullptr ? pOwner->GetTopLevelParent() : nullptr;
    if (pTop != nullptr)
        ::SetActiveWindow(pTop->GetSafeHwnd());
    ::SetFocus(hOwner);
}

void CDialog::OnActivateKeepFocus(UINT nState) {
    const HWND hFocus = ::GetFocus();
    const bool bFocusInside = hFocus != nullptr && ::IsChild(m_hWnd, hFocus);
    if (nState == WA_INACTIVE) {
        // With the focus already elsewhere the control saved earlier is kept, not overwritten with
        // null.
        if (bFocusInside)
            m_hWndFocusSaved = hFocus;
        return;
    }
    if (IsIconic() || bFocusInside)
        return;
    // A window manager may activate the owner and then the dialog again
    // while the dialog opens; the keyboard must end in the control, where a
    // dialog window of its own would leave typed keys unread.
    HWND hTarget = m_hWndFocusSaved;
    // The saved control may have been destroyed, hidden or disabled in the meantime. The first tab
    // stop then takes its place, and the dialog window itself only when there is no tab stop.
    if (hTarget == nullptr || !::IsWindow(hTarget) || !::IsChild(m_hWnd, hTarget) ||
        !::IsWindowVisible(hTarget) || !::IsWindowEnabled(hTarget)) {
        std::vector<CWnd*> stops = TabStops();
        hTarget = stops.empty() ? m_hWnd : stops.front()->GetSafeHwnd();
    }
    ::SetFocus(hTarget);
}

void CDialog::PlaceOnOwner(CWnd* pOwner, const AFX_RC_DIALOG& tmpl) {
    if ((tmpl.x == 0 && tmpl.y == 0) || (tmpl.style & s_dsCenter) || pOwner == nullptr) {
        CenterWindow(pOwner);
        return;
    }
    const DialogLayout layout =
        AfxLayoutDialog(tmpl, AfxDialogBaseUnitsOf(AfxDialogFont(tmpl.pointSize)));
    CPoint origin(0, 0);
    // With the owner's client area at 100,200 on the screen and a layout position of 20,30 the
    // dialog goes to 120,230; with DS_ABSALIGN the origin stays 0,0 and it goes to 20,30.
    if (!(tmpl.style & DS_ABSALIGN))
        pOwner->ClientToScreen(&origin);
    SetWindowPos(nullptr, origin.x + layout.rect.left, origin.y + layout.rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CDialog::HandleInitDialog(WPARAM wParam, LPARAM) {
    const HWND hWnd = m_hWnd;
    BOOL bFocus = OnInitDialog();
    // A FALSE from OnInitDialog means that it chose the focus itself, so the first tab stop in
    // wParam is not used. The window is checked because OnInitDialog may have destroyed it.
    if (bFocus && ::IsWindow(hWnd) && wParam != 0)
        ::SetFocus(reinterpret_cast<HWND>(wParam));
    return bFocus;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

// Creates the dialog hidden, lets the automation hook answer it, and runs an event loop only if
// nothing has ended it by then. The window is destroyed before the result is returned, so values
// must reach members through UpdateData while the dialog is open.
int CDialog::DoModal() {
    const AFX_RC_DIALOG* pTemplate =
        m_lpDialogTemplate ? m_lpDialogTemplate : AfxFindDialogResource(m_nIDTemplate);
    if (pTemplate == nullptr)
        return -1;
    m_bModal = true;
    // Reset before creation, because OnInitDialog may already call EndDialog and that must still
    // count below.
    m_bEnded = false;
    // The result when the window is destroyed without a call of EndDialog.
    m_nModalResult = IDCANCEL;
    const HWND hFocusBefore = ::GetFocus();
    if (!CreateFromTemplate(pTemplate, m_pParentWnd, FALSE)) {
        m_bModal = false;
        return -1;
    }
    if (IAfxAutomationHook* pHook = AfxGetAutomationHook()) {
        AfxDialogAnswer answer;
        if (pHook->OnDialog(DescribeForAutomation(), &answer)) {
            ApplyAnswer(answer);
            // An answer can leave the dialog open, for example when it names no button or OnOK
            // fails its data exchange. It is then cancelled instead of waiting in the loop.
            if (!m_bEnded)
                EndDialog(IDCANCEL);
        }
    } else if (AfxNobodyToAsk()) {
        EndDialog(IDCANCEL);
    }
    // EndDialog cannot quit a loop that has not started, so a dialog that has already ended must
    // not enter one.
    if (!m_bEnded && m_hWnd != nullptr) {
        QWidget* pWidget = AfxWidgetOf(m_hWnd);
        // Set before the window is shown, since Qt does not apply a changed modality to a visible
        // window.
        if (pWidget != nullptr)
            pWidget->setWindowModality(Qt::ApplicationModal);
        CWnd* pFocus = CWnd::GetFocus();
        ShowWindow(SW_SHOW);
        if (pFocus != nullptr && IsChild(pFocus))
            pFocus->SetFocus();
        QEventLoop loop;
        m_pLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        // The loop lives on this stack frame, so the pointer is cleared before EndDialog or
        // WM_DESTROY could use it again.
        m_pLoop = nullptr;
    }
    // Read before DestroyWindow, after which the handle no longer leads to its owner.
    HWND hOwner = ::GetParent(m_hWnd);
    DestroyWindow();
    if (hOwner != nullptr && ::IsWindow(hOwner))
        ::SetActiveWindow(hOwner);
    // The keyboard goes back where it was before the dialog took it.
    if (hFocusBefore != nullptr && ::IsWindow(hFocusBefore) && ::GetFocus() != hFocusBefore)
        ::SetFocus(hFocusBefore);
    // Stays true through DestroyWindow so that GiveFocusBackToOwner does nothing and the focus is
    // restored only above.
    m_bModal = false;
    return m_nModalResult;
}

// Only records the result and quits the loop; DoModal destroys the window afterwards. Without a
// running loop the window stays open.
void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_pLoop != nullptr)
        static_cast<QEventLoop*>(m_pLoop)->quit();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // The control is null when PrepareCtrl found none during the whole exchange; the focus then
    // stays where it is.
    if (dx.m_bFailed && dx.m_hWndLastControl != nullptr)
        ::SetFocus(dx.m_hWndLastControl);
    return !dx.m_bFailed;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    // A failed exchange leaves the dialog open, so the user can correct the value.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect rc;
        GetClientRect(&rc);
        if (pDC != nullptr)
            pDC->FillSolidRect(&rc, AfxDialogBkColor());
        return 1;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        dc.FillSolidRect(&dc.m_ps.rcPaint, AfxDialogBkColor());
        return 0;
    }
    case WM_ACTIVATE:
        OnActivateKeepFocus(LOWORD(wParam));
        return 0;
    // Goes through WM_COMMAND, so an overridden OnCancel decides, and a disabled Cancel button
    // blocks closing. Returning 0 keeps the base class from handling the message as well.
    case WM_CLOSE:
        // Closing the window is Cancel; the handler decides what goes.
        PressButton(IDCANCEL);
        return 0;
    case WM_DESTROY:
        // If the window is destroyed while the modal loop runs, the loop has to quit too, or
        // DoModal would wait for a dialog that is gone.
        if (m_pLoop != nullptr)
            static_cast<QEventLoop*>(m_pLoop)->quit();
        // A modeless dialog that had the keyboard hands it back to the
        // window it works for (a find dialog to its list), so that the
        // keyboard is not left with no window at all.
        GiveFocusBackToOwner();
        break;
    case WM_KEYDOWN:
        // Keys that no control took come up to the dialog itself.
        if (wParam == VK_RETURN) {
            PressDefault();
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            PressButton(IDCANCEL);
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// --- Data exchange ------------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWnd = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC) : nullptr;
    if (hWnd == nullptr) {
        Fail();
        return nullptr;
    }
    // Stored before the value is read, so that a Fail that follows sends the focus to this
    // control.
    m_hWndLastControl = hWnd;
    return hWnd;
}

void CDataExchange::Fail() {
    m_bFailed = TRUE;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(hWnd, BM_GETCHECK, 0, 0));
    } else {
        // The member is corrected as well, being a reference: a 5 becomes 0 and the box is
        // cleared.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessage(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value) {
    // Works on a copy that is written back only when saving, so the range correction made while
    // filling the control does not reach the member.
    int n = value;
    DDX_Check(pDX, nIDC, n);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<BOOL>(n);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        if (pWnd)
            pWnd->GetWindowText(value);
    } else {
        ::SetWindowText(hWnd, value);
    }
}
