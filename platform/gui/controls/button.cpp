/*
 * Maps the classic button types onto Qt widgets and translates between button messages and Qt
 * state. CreateNativeWidget picks the widget from the style's type bits and wires its clicked
 * signal to a posted WM_COMMAND. After that, DefWindowProc reads and changes the widget, and
 * GetCheck and SetCheck are only messages sent to it. Check state lives in the Qt widget alone,
 * while m_dwKind remembers the type chosen at creation. A group box is the exception: it is a
 * painted plain widget that sends no clicks and answers only to text changes.
 */
#include "platform/gui/controls/button.h"

#include "platform/gui/controls/lbconst.h"
#include "platform/gui/qtwindow_p.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

// Check boxes and radio buttons without BS_AUTO* leave their state to the
// program: a click only tells the parent.
class ManualCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt calls this during a click, before it emits clicked. Doing nothing keeps the mark as it
    // was while the parent is still notified, so the state changes only through BM_SETCHECK.
    void nextCheckState() override {}
};

class ManualRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

// The classic group box: an etched frame whose top line runs through the
// middle of the title. Qt's group box puts its title above the frame and
// would stand in the way of the controls placed by dialog units.
class GroupBoxWidget : public QWidget {
public:
    GroupBoxWidget(const QString& title, QWidget* pParent) : QWidget(pParent) { SetTitle(title); }
    void SetTitle(const QString& title) {
        // A mnemonic shows no ampersand; "&&" is one.
        m_title.clear();
        // An ampersand is skipped and the character after it copied unseen: "&Find" gives "Find"
        // and "A && B" gives "A & B". A lone ampersand at the very end has nothing to introduce
        // and is kept.
        for (qsizetype i = 0; i < title.size(); ++i) {
            if (title[i] == QLatin1Char('&') && i + 1 < title.size())
                ++i;
            m_title += title[i];
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        // With a font height of 16 the frame's top line lies at y = 8, level with the middle of
        // the title.
        const int y = fm.height() / 2;
        const int w = width(), h = height();
        p.setPen(AfxQColor(GetSysColor(COLOR_BTNSHADOW)));
        // A one-pixel pen makes drawRect cover one pixel more than its width and height, so this
        // ends at w - 2 and h - 2. That leaves the last column and row for the highlight lines,
        // which give the etched look.
        p.drawRect(0, y, w - 2, h - y - 2);
        p.setPen(AfxQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        p.drawLine(1, y + 1, w - 3, y + 1);
        p.drawLine(1, y + 1, 1, h - 3);
        p.drawLine(0, h - 1, w - 1, h - 1);
        p.drawLine(w - 1, y, w - 1, h - 1);
        if (m_title.isEmpty())
            return;
        const int x = fm.averageCharWidth() + 2;
        const QRect text(x, 0, fm.horizontalAdvance(m_title) + 4, fm.height());
        // Must follow the frame drawing: it wipes out the stretch of top line behind the title,
        // which would otherwise run through the letters.
        p.fillRect(text, palette().color(QPalette::Window));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(text, Qt::AlignCenter, m_title);
    }

private:
    QString m_title;
};

QAbstractButton* AsButton(HWND hWnd) {
    return qobject_cast<QAbstractButton*>(AfxWidgetOf(hWnd));
}

} // namespace

CButton::~CButton() {
    DestroyWindow();
}

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    return CWnd::Create(nullptr, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

QWidget* CButton::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) {
    m_dwKind = static_cast<DWORD>(cs.style) & BS_TYPEMASK;
    const QString text = AfxToQString(cs.lpszName ? cs.lpszName : "");
    QWidget* pWidget = nullptr;
    switch (m_dwKind) {
    case BS_GROUPBOX: {
        auto* pBox = new GroupBoxWidget(text, pParentWidget);
        pBox->setFocusPolicy(Qt::NoFocus);
        pBox->setEnabled(!(cs.style & WS_DISABLED));
        // Controls inside the box are its siblings; it must not hide them.
        pBox->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Returns before the shared code below, which casts the widget to QAbstractButton; a group
        // box is not one.
        return pBox;
    }
    case BS_AUTOCHECKBOX:
        pWidget = new QCheckBox(text, pParentWidget);
        break;
    case BS_AUTO3STATE: {
        auto* pCheck = new QCheckBox(text, pParentWidget);
        pCheck->setTristate(true);
        pWidget = pCheck;
        break;
    }
    case BS_CHECKBOX:
    case BS_3STATE: {
        auto* pCheck = new ManualCheckBox(text, pParentWidget);
        pCheck->setTristate(m_dwKind == BS_3STATE);
        pWidget = pCheck;
        break;
    }
    case BS_AUTORADIOBUTTON:
        pWidget = new QRadioButton(text, pParentWidget);
        break;
    case BS_RADIOBUTTON:
        pWidget = new ManualRadioButton(text, pParentWidget);
        break;
    default: {
        auto* pPush = new QPushButton(text, pParentWidget);
        // Qt turns autoDefault on for push buttons inside a QDialog, which would let a focused
        // button take over as default. Here only the style decides.
        pPush->setAutoDefault(false);
        pPush->setDefault(m_dwKind == BS_DEFPUSHBUTTON);
        pWidget = pPush;
        break;
    }
    }
    pWidget->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    pWidget->setEnabled(!(cs.style & WS_DISABLED));
    // The lambda copies the handle and not the CButton, so m_hWnd must already be set when this
    // function runs. With pWidget as context object, the connection ends when the widget is
    // destroyed. Parent and control ID are looked up at each click, so later changes to them
    // count.
    const HWND hWnd = m_hWnd;
    QObject::connect(
        static_cast<QAbstractButton*>(pWidget), &QAbstractButton::clicked, pWidget, [hWnd]() {
            HWND hParent = ::GetParent(hWnd);
            if (hParent == nullptr)
                return;
            ::PostMessage(hParent, WM_COMMAND,
                          MAKEWPARAM(static_cast<WORD>(GetWindowLong(hWnd, GWL_ID)), BN_CLICKED),
                          reinterpret_cast<LPARAM>(hWnd));
        });
    return pWidget;
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for a group box, hence the checks in the cases below; BM_GETCHECK then answers
    // BST_UNCHECKED.
    QAbstractButton* pButton = AsButton(m_hWnd);
    switch (message) {
    case BM_GETCHECK:
        // Partial is tested first because isChecked() is also true for a partially checked box.
        if (auto* pCheck = qobject_cast<QCheckBox*>(pButton))
            return pCheck->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                   : pCheck->isChecked()                        ? BST_CHECKED
                                                                : BST_UNCHECKED;
        return (pButton && pButton->isCheckable() && pButton->isChecked()) ? BST_CHECKED
                                                                           : BST_UNCHECKED;
    // Setting the state from code does not emit clicked, so the parent gets no BN_CLICKED for it.
    case BM_SETCHECK:
        if (auto* pCheck = qobject_cast<QCheckBox*>(pButton))
            pCheck->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked
                                  : wParam                    ? Qt::Checked
                                                              : Qt::Unchecked);
        else if (pButton && pButton->isCheckable())
            pButton->setChecked(wParam != 0);
        return 0;
    case BM_GETSTATE: {
        // The check value fills the low bits and the flags are added to it: a checked button that
        // has the focus yields 1 | 8 = 9.
        LRESULT state = DefWindowProc(BM_GETCHECK, 0, 0);
        if (pButton && pButton->isDown())
            state |= BST_PUSHED;
        if (pButton && pButton->hasFocus())
            state |= BST_FOCUS;
        return state;
    }
    case BM_SETSTATE:
        if (pButton)
            pButton->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        // click() emits the same signal as a user's click, so the parent hears of it through the
        // lambda in CreateNativeWidget. As that posts, the notification is handled only after this
        // message returns.
        if (pButton && pButton->isEnabled())
            pButton->click();
        return 0;
    case WM_SETTEXT:
        if (pButton)
            pButton->setText(AfxToQString(reinterpret_cast<LPCSTR>(lParam)));
        else if (auto* pBox = dynamic_cast<GroupBoxWidget*>(AfxWidgetOf(m_hWnd)))
            pBox->SetTitle(AfxToQString(reinterpret_cast<LPCSTR>(lParam)));
        // Leaves the switch rather than returning, so that CWnd also processes the new text.
        break;
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

int CButton::GetCheck() const {
    return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}
UINT CButton::GetButtonStyle() const {
    return static_cast<UINT>(m_dwKind);
}
