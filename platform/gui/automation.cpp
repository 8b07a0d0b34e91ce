// Real input, pumping and window pictures for the automation driver.
#include "platform/gui/automation.h"

#include "platform/gui/app.h"
#include "platform/gui/expose_p.h"
#include "platform/gui/qtwindow_p.h"
#include "platform/gui/winconst.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Turns virtual keys and mouse messages into Qt events for the widget behind a window handle, runs
// the pending work they cause, and saves window pictures. Simulated input finds its widget, builds
// the event, holds the modifier keys in the simulated key state and sends the event directly, so
// its handlers have run when the call returns. Messages those handlers post may still be queued
// then; AfxPumpUntilIdle works them off before a caller looks at the result. The Qt application
// must exist first, which AfxInitAutomation sees to.
Qt::KeyboardModifiers ModifiersOf(BOOL bShift, BOOL bCtrl, BOOL bAlt) {
    Qt::KeyboardModifiers mods;
    if (bShift)
        mods |= Qt::ShiftModifier;
    if (bCtrl)
        mods |= Qt::ControlModifier;
    if (bAlt)
        mods |= Qt::AltModifier;
    return mods;
}

// The Qt key of a virtual key, the text it types unshifted, and whether it
// is a key of the numeric keypad.
struct QtKey {
    // Zero means that no Qt key was found; AfxSimulateKey then sends nothing and returns FALSE.
    int key = 0;
    QString text;
    bool bKeypad = false;
};

QtKey QtKeyOf(UINT vk, bool bShift) {
    QtKey k;
    if (vk >= 'A' && vk <= 'Z') {
        // Letters run in the same order in both sets: 'C' is 2 past 'A', so it gives Key_A + 2 =
        // Key_C. Its text is "C" with Shift and "c" without.
        k.key = Qt::Key_A + static_cast<int>(vk - 'A');
        const QChar c(static_cast<char16_t>(bShift ? vk : vk - 'A' + 'a'));
        k.text = QString(c);
        return k;
    }
    if (vk >= '0' && vk <= '9') {
        k.key = Qt::Key_0 + static_cast<int>(vk - '0');
        k.text = QString(QChar(static_cast<char16_t>(vk)));
        return k;
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        // Function keys type no text, so only the key is set: VK_F5 is 4 past VK_F1 and gives
        // Key_F5.
        k.key = Qt::Key_F1 + static_cast<int>(vk - VK_F1);
        return k;
    }
    switch (vk) {
    case VK_RETURN:
        k.key = Qt::Key_Return;
        k.text = QStringLiteral("\r");
        break;
    case VK_ESCAPE:
        k.key = Qt::Key_Escape;
        k.text = QString(QChar(0x1b));
        break;
    case VK_SPACE:
        k.key = Qt::Key_Space;
        k.text = QStringLiteral(" ");
        break;
    case VK_TAB:
        // Qt has a key of its own for Shift+Tab, and its backward focus handling looks for
        // Key_Backtab.
        k.key = bShift ? Qt::Key_Backtab : Qt::Key_Tab;
        k.text = QStringLiteral("\t");
        break;
    case VK_BACK:
        k.key = Qt::Key_Backspace;
        k.text = QString(QChar(0x08));
        break;
    case VK_DELETE:
        k.key = Qt::Key_Delete;
        break;
    case VK_INSERT:
        k.key = Qt::Key_Insert;
        break;
    case VK_UP:
        k.key = Qt::Key_Up;
        break;
    case VK_DOWN:
        k.key = Qt::Key_Down;
        break;
    case VK_LEFT:
        k.key = Qt::Key_Left;
        break;
    case VK_RIGHT:
        k.key = Qt::Key_Right;
        break;
    case VK_PRIOR:
        k.key = Qt::Key_PageUp;
        break;
    case VK_NEXT:
        k.key = Qt::Key_PageDown;
        break;
    case VK_HOME:
        k.key = Qt::Key_Home;
        break;
    case VK_END:
        k.key = Qt::Key_End;
        break;
    case VK_ADD:
        k.key = Qt::Key_Plus;
        k.text = QStringLiteral("+");
        // Key_Plus is also the plus of the main keyboard; only the keypad modifier, added from
        // this flag in AfxSimulateKey, tells the two apart.
        k.bKeypad = true;
        break;
    case VK_SUBTRACT:
        k.key = Qt::Key_Minus;
        k.text = QStringLiteral("-");
        k.bKeypad = true;
        break;
    default:
        break;
    }
    return k;
}

// The widget that receives the keys of hWnd: Qt's focus widget when it
// belongs to that window (an edit control's own widget), else its client.
QWidget* KeyWidgetOf(HWND hWnd) {
    if (QWidget* pFocus = QApplication::focusWidget()) {
        if (AfxWindowFromWidget(pFocus) == hWnd)
            return pFocus;
    }
    return AfxClientWidgetOf(hWnd);
}

// The simulated keyboard holds the modifier keys while one event is
// delivered, so that GetKeyState agrees with the event wherever it is asked
// (the accelerator walk runs before the event is dispatched).
class HeldModifiers {
public:
    // The high bit, 0x8000, is how GetKeyState reports a key as down. Keys that are not held are
    // set to 0 explicitly, so all three agree with the event.
    HeldModifiers(BOOL bShift, BOOL bCtrl, BOOL bAlt) {
        AfxSetKeyStateForTest(VK_SHIFT, bShift ? SHORT(0x8000) : SHORT(0));
        AfxSetKeyStateForTest(VK_CONTROL, bCtrl ? SHORT(0x8000) : SHORT(0));
        AfxSetKeyStateForTest(VK_MENU, bAlt ? SHORT(0x8000) : SHORT(0));
    }
    ~HeldModifiers() { AfxClearKeyStatesForTest(); }
    // A copy would clear the key states when it is destroyed, while the first object still needs
    // them.
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;
};

} // namespace

BOOL AfxSimulateMouse(HWND hWnd, UINT message, POINT ptClient, UINT nFlags) {
    if (!::IsWindow(hWnd))
        return FALSE;
    QWidget* pWidget = AfxClientWidgetOf(hWnd);
    if (pWidget == nullptr)
        return FALSE;
    QEvent::Type type;
    // These defaults serve the press and the double click. Qt's button is the one that caused the
    // event, while buttons are those down after it, so a release keeps LeftButton as the cause but
    // has no button down.
    Qt::MouseButton button = Qt::LeftButton;
    Qt::MouseButtons buttons = Qt::LeftButton;
    switch (message) {
    case WM_LBUTTONDOWN:
        type = QEvent::MouseButtonPress;
        break;
    case WM_LBUTTONUP:
        type = QEvent::MouseButtonRelease;
        buttons = Qt::NoButton;
        break;
    case WM_LBUTTONDBLCLK:
        type = QEvent::MouseButtonDblClick;
        break;
    case WM_MOUSEMOVE:
        type = QEvent::MouseMove;
        // No button causes a move, and none is reported as held, so the widget sees hovering and
        // not a drag, even between a simulated press and release.
        button = Qt::NoButton;
        buttons = Qt::NoButton;
        break;
    default:
        return FALSE;
    }
    const QPoint pos(ptClient.x, ptClient.y);
    const Qt::KeyboardModifiers mods =
        ModifiersOf((nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0, FALSE);
    QMouseEvent event(type, QPointF(pos), QPointF(pWidget->mapToGlobal(pos)), button, buttons,
                      mods);
    // Must stay in scope until sendEvent returns, because handlers may ask for the key state.
    HeldModifiers held((nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0, FALSE);
    QCoreApplication::sendEvent(pWidget, &event);
    // TRUE means the event was delivered, not that a widget accepted it.
    return TRUE;
}

BOOL AfxSimulateKey(UINT nVirtKey, BOOL bShift, BOOL bCtrl, BOOL bAlt) {
    const QtKey k = QtKeyOf(nVirtKey, bShift != FALSE);
    if (k.key == 0)
        return FALSE;
    HWND hWnd = ::GetFocus();
    if (hWnd == nullptr || !::IsWindow(hWnd)) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->m_hWnd : nullptr;
    }
    if (hWnd == nullptr)
        return FALSE;
    QWidget* pWidget = KeyWidgetOf(hWnd);
    if (pWidget == nullptr)
        return FALSE;
    Qt::KeyboardModifiers mods = ModifiersOf(bShift, bCtrl, bAlt);
    if (k.bKeypad)
        mods |= Qt::KeypadModifier;
    // Control and Alt type no text, as on a real keyboard.
    const QString text = (bCtrl || bAlt) ? QString() : k.text;
    HeldModifiers held(bShift, bCtrl, bAlt);
    QKeyEvent press(QEvent::KeyPress, k.key, mods, text);
    QCoreApplication::sendEvent(pWidget, &press);
    // The press may have closed the window (Escape in a dialog, Ctrl+F4).
    hWnd = AfxWindowFromWidget(pWidget);
    if (hWnd != nullptr && ::IsWindow(hWnd)) {
        QKeyEvent release(QEvent::KeyRelease, k.key, mods, text);
        // The widget is looked up again because the press may have moved the focus to another
        // widget of the same window.
        QCoreApplication::sendEvent(KeyWidgetOf(hWnd), &release);
    }
    return TRUE;
}

void AfxPumpUntilIdle() {
    // Bounded, so that a handler that keeps posting cannot hang the caller.
    for (int nRound = 0; nRound < 1000; ++nRound) {
        QCoreApplication::sendPostedEvents();
        // Qt holds back deletions requested with deleteLater until control returns to an event
        // loop, so they are asked for by type here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        AfxPumpPostedMessages();
        // Handlers of the messages just pumped may have requested further deletions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MSG msg;
        // The message is only looked at, not removed. WM_QUIT does not count as work, or a waiting
        // one would use up all the rounds.
        const BOOL bQueued =
            ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT;
        if (bQueued || AfxIsWaitingForExpose())
            continue;
        CWinApp* pApp = AfxGetApp();
        LONG lCount = 0;
        // OnIdle gets a rising count, 0 to 99 at most, and ends the loop earlier by returning
        // FALSE.
        while (pApp != nullptr && lCount < 100 && pApp->OnIdle(lCount))
            ++lCount;
        QCoreApplication::sendPostedEvents();
        AfxPumpPostedMessages();
        // Idle handlers can post messages too, so the work is done only if the queue is still
        // empty now; otherwise another round starts.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) || msg.message == WM_QUIT)
            return;
    }
}

BOOL AfxSaveWindowImage(HWND hWnd, LPCSTR lpszPath) {
    QWidget* pWidget = AfxWidgetOf(hWnd);
    if (pWidget == nullptr || lpszPath == nullptr)
        return FALSE;
    const QPixmap picture = pWidget->grab();
    // The format is given by name, so the file is a PNG whatever its extension. A failed write
    // gives FALSE.
    return picture.save(QString::fromLocal8Bit(lpszPath), "PNG") ? TRUE : FALSE;
}

void AfxInitAutomation(int& argc, char** argv) {
    AfxEnsureApplication(argc, argv);
}
