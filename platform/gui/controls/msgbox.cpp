/*
 * Turns a request with MB_* flags into an ID* answer, from the automation hook, from a default
 * answer or from a modal QMessageBox. AfxShowMessageBox and CWnd::MessageBox both run
 * ShowMessageBox and differ only in the owner window they pass. The flag bits are split into
 * button set, icon and default button, and each button made is kept beside its ID so that the
 * clicked one can be mapped back.
 */
#include "platform/gui/controls/msgbox.h"

#include "platform/gui/app.h"
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/controls/dlgcolors_p.h"
#include "platform/gui/controls/focusreturn_p.h"
#include "platform/gui/qtwindow_p.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int id;
};

// The buttons of each MB_* set, in the order the classic box shows them.
std::vector<ButtonChoice> ButtonsOf(UINT nType) {
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    // MB_OK lands here too, as does a type not listed above, so the list is never empty and
    // made[0] exists for the default button.
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

CString CaptionOf(LPCSTR lpszCaption) {
    if (lpszCaption != nullptr)
        return CString(lpszCaption);
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pszAppName != nullptr)
        return CString(pApp->m_pszAppName);
    return CString();
}

int ShowMessageBox(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    const CString caption = CaptionOf(lpszCaption);
    // A hook that returns false lets the real box appear. AfxNobodyToAsk is consulted only when no
    // hook is installed.
    if (IAfxAutomationHook* pHook = AfxGetAutomationHook()) {
        AfxMessageBoxInfo info{CString(lpszText ? lpszText : ""), caption, nType};
        int result = 0;
        if (pHook->OnMessageBox(info, &result))
            return result;
    } else if (AfxNobodyToAsk()) {
        return AfxDefaultMessageBoxAnswer(nType);
    }

    AfxFocusReturn focusReturn;
    if (hWndOwner == nullptr && AfxGetMainWnd() != nullptr)
        hWndOwner = AfxGetMainWnd()->GetSafeHwnd();
    QWidget* pParent = hWndOwner ? AfxWidgetOf(hWndOwner) : nullptr;
    // The owner may be a control inside a window; window() climbs to its top-level widget, which
    // becomes the parent of the box.
    if (pParent != nullptr)
        pParent = pParent->window();
    QMessageBox box(IconOf(nType), AfxToQString(caption), AfxToQString(lpszText ? lpszText : ""),
                    QMessageBox::NoButton, pParent);
    AfxApplyDialogColors(&box);
    const std::vector<ButtonChoice> buttons = ButtonsOf(nType);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const ButtonChoice& b : buttons)
        made.emplace_back(box.addButton(b.button), b.id);
    // The default button is a zero-based number in these bits: MB_YESNO with MB_DEFBUTTON2 gives
    // 1, the No button. MB_DEFBUTTON3 gives 2, which is out of range for two buttons, so the first
    // is used.
    size_t def = (nType & MB_DEFMASK) >> 8;
    if (def >= made.size())
        def = 0;
    box.setDefaultButton(static_cast<QPushButton*>(made[def].first));
    // Escape: Cancel where there is one, OK for a lone OK, else nothing.
    for (auto& [pButton, id] : made)
        if (id == IDCANCEL || (made.size() == 1 && id == IDOK))
            box.setEscapeButton(pButton);
    box.exec();
    QAbstractButton* pClicked = box.clickedButton();
    for (auto& [pButton, id] : made)
        if (pButton == pClicked)
            return id;
    // Reached when the box ended without one of the made buttons being clicked. Sets other than
    // MB_OK then answer IDCANCEL, even those with no Cancel button.
    return (nType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

} // namespace

int AfxShowMessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ShowMessageBox(nullptr, lpszText, lpszCaption, nType);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
