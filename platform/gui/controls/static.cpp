/*
 * Shows text or an icon in a QLabel. CreateNativeWidget chooses between the two from the style,
 * and DefWindowProc then keeps the label in step with WM_SETTEXT and STM_SETICON. While m_hIcon is
 * set, new text does not reach the label. The window keeps the text with its '&' marks, and
 * LabelText derives from it what the label shows, depending on m_bBuddy.
 */
#include "platform/gui/controls/button.h"

#include "platform/core/resources.h"
#include "platform/gui/qtwindow_p.h"

#include <QLabel>

#include <cstdlib>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

constexpr DWORD s_ssTypeMask = 0x1F;
constexpr int s_nIconSize = 32;

Qt::Alignment AlignmentOf(DWORD dwStyle) {
    switch (dwStyle & s_ssTypeMask) {
    case SS_CENTER:
        return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// A label shows '&' as the classic static control does: "&&" is one
// ampersand and a lone '&' marks the next letter. Qt reads the marks only
// for a label with a buddy, so other labels get them taken out here.
// SS_NOPREFIX shows the text as it is.
QString LabelText(LPCSTR lpszText, DWORD dwStyle, bool bBuddy) {
    QString text = AfxToQString(lpszText ? lpszText : "");
    // In a label with a buddy Qt would read a lone '&' as a mark, so each one is doubled to come
    // out as a plain character.
    if (dwStyle & SS_NOPREFIX)
        return bBuddy ? text.replace(QLatin1Char('&'), QLatin1String("&&")) : text;
    if (bBuddy)
        return text;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the mark and copying what follows serves both cases: "&File" gives "File" and
        // "A&&B" gives "A&B". An '&' at the very end marks nothing and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

} // namespace

CStatic::~CStatic() {
    DestroyWindow();
}

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(nullptr, lpszText, dwStyle, rect, pParentWnd, nID);
}

QWidget* CStatic::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) {
    auto* pLabel = new QLabel(pParentWidget);
    pLabel->setFocusPolicy(Qt::NoFocus);
    pLabel->setEnabled(!(cs.style & WS_DISABLED));
    if ((cs.style & s_ssTypeMask) == SS_ICON) {
        // The text names the icon resource; the control takes the icon's size.
        LPCSTR name = cs.lpszName ? cs.lpszName : "";
        // A numeric name such as "128" becomes a resource id; other text gives 0 and is passed on
        // as a name.
        UINT id = static_cast<UINT>(std::atoi(name));
        m_hIcon = ::LoadIcon(AfxGetInstanceHandle(), id ? MAKEINTRESOURCE(id) : name);
        if (m_hIcon != nullptr)
            pLabel->setPixmap(AfxQIconOf(m_hIcon).pixmap(s_nIconSize, s_nIconSize));
        return pLabel;
    }
    pLabel->setAlignment(AlignmentOf(static_cast<DWORD>(cs.style)));
    pLabel->setWordWrap(true);
    pLabel->setText(LabelText(cs.lpszName, static_cast<DWORD>(cs.style), false));
    return pLabel;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* pLabel = qobject_cast<QLabel*>(AfxWidgetOf(m_hWnd));
    switch (message) {
    case WM_SETTEXT:
        // A QLabel holds either text or a pixmap, so setting text would drop the icon. The base
        // call below still stores the text.
        if (pLabel && m_hIcon == nullptr)
            pLabel->setText(LabelText(reinterpret_cast<LPCSTR>(lParam), GetStyle(), m_bBuddy));
        break;
    case STM_SETICON: {
        HICON hOld = m_hIcon;
        m_hIcon = reinterpret_cast<HICON>(wParam);
        if (pLabel)
            pLabel->setPixmap(m_hIcon ? AfxQIconOf(m_hIcon).pixmap(s_nIconSize, s_nIconSize)
                                      : QPixmap());
        return reinterpret_cast<LRESULT>(hOld);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(m_hIcon);
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CStatic::SetMnemonicBuddy(CWnd* pBuddy) {
    auto* pLabel = qobject_cast<QLabel*>(AfxWidgetOf(m_hWnd));
    if (pLabel == nullptr || m_hIcon != nullptr)
        return;
    m_bBuddy = pBuddy != nullptr;
    pLabel->setBuddy(pBuddy ? AfxWidgetOf(pBuddy->GetSafeHwnd()) : nullptr);
    // The text is read back from the window because the label may hold a form whose marks are
    // already removed.
    CString text;
    GetWindowText(text);
    pLabel->setText(LabelText(text, GetStyle(), m_bBuddy));
}
