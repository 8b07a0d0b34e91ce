// Qt input and window events turned into messages.
//
// One event filter sits on every widget of every window. Mouse input of the
// client area becomes WM_*BUTTON* and WM_MOUSEMOVE in client coordinates,
// keys become WM_KEYDOWN (or WM_SYSKEYDOWN with Alt) after the accelerator
// walk, then WM_CHAR with the key's bytes; closing a window becomes
// WM_CLOSE, a palette change WM_SYSCOLORCHANGE. The filter eats the input
// it translates: a foreign widget sees it only when the message reaches
// CWnd::DefWindowProc (see AfxDeliverNativeDefault).
#include "platform/gui/windowrecord_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

namespace {

struct DepthGuard {
    DepthGuard() { ++AfxQtEventDepth(); }
    ~DepthGuard() { --AfxQtEventDepth(); }
};

LPARAM PointParam(QPoint p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x())),
                      static_cast<WORD>(static_cast<SHORT>(p.y())));
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

bool IsClientInput(AfxWindowRecord* rec, QObject* obj) {
    if (obj == rec->client.data())
        return true;
    for (auto& w : rec->inputWidgets) {
        if (w.data() == obj)
            return true;
    }
    return false;
}

bool OnMouse(HWND hWnd, AfxWindowRecord* rec, QObject* obj, QMouseEvent* me) {
    if (!IsClientInput(rec, obj))
        return false;
    HWND hTarget = hWnd;
    if (HWND hCapture = ::GetCapture(); hCapture != nullptr && hCapture != hWnd)
        hTarget = hCapture;
    AfxWindowRecord* target = AfxRecordOf(hTarget);
    if (target == nullptr || target->client == nullptr)
        return true;
    QPoint pos = target->client->mapFromGlobal(me->globalPosition().toPoint());
    const bool bDblClks = (AfxClassStyleOf(hTarget) & CS_DBLCLKS) != 0;
    UINT message = 0;
    switch (me->type()) {
    case QEvent::MouseButtonPress:
        message = me->button() == Qt::LeftButton    ? WM_LBUTTONDOWN
                  : me->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                    : 0;
        break;
    case QEvent::MouseButtonDblClick:
        // Without CS_DBLCLKS the second click is a second button-down.
        if (me->button() == Qt::LeftButton)
            message = bDblClks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        else if (me->button() == Qt::RightButton)
            message = bDblClks ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        break;
    case QEvent::MouseButtonRelease:
        message = me->button() == Qt::LeftButton    ? WM_LBUTTONUP
                  : me->button() == Qt::RightButton ? WM_RBUTTONUP
                                                    : 0;
        break;
    default:
        message = WM_MOUSEMOVE;
        break;
    }
    if (message != 0)
        AfxSendMessageFromEvent(hTarget, message, MouseKeys(me->buttons(), me->modifiers()),
                                PointParam(pos), me, hTarget == hWnd ? obj : nullptr);
    return true;
}

bool OnWheel(HWND hWnd, AfxWindowRecord* rec, QObject* obj, QWheelEvent* we) {
    if (!IsClientInput(rec, obj))
        return false;
    const int delta = we->angleDelta().y();
    if (delta == 0)
        return true;
    WPARAM w = MAKELONG(static_cast<WORD>(MouseKeys(we->buttons(), we->modifiers())),
                        static_cast<WORD>(static_cast<SHORT>(delta)));
    AfxSendMessageFromEvent(hWnd, WM_MOUSEWHEEL, w, PointParam(we->globalPosition().toPoint()), we,
                            obj);
    return true;
}

// The characters a key press types, as the program's bytes. Control with a
// letter gives the control character, as the classic keyboard does.
CString CharsOf(const QKeyEvent* ke) {
    const Qt::KeyboardModifiers mods = ke->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        int key = ke->key();
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return CString(static_cast<char>(key - Qt::Key_A + 1), 1);
        if (key == Qt::Key_BracketLeft)
            return CString('\x1b', 1);
        if (key == Qt::Key_Backslash)
            return CString('\x1c', 1);
        if (key == Qt::Key_BracketRight)
            return CString('\x1d', 1);
    }
    if (ke->key() == Qt::Key_Delete || ke->text().isEmpty())
        return CString();
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CString('\r', 1);
    case Qt::Key_Backspace:
        return CString('\b', 1);
    case Qt::Key_Escape:
        return CString('\x1b', 1);
    case Qt::Key_Tab:
        return CString('\t', 1);
    default:
        break;
    }
    return AfxFromQString(ke->text());
}

bool OnKey(HWND hWnd, QObject* obj, QKeyEvent* ke) {
    AfxNoteKeyEvent(ke);
    const UINT vk = AfxVirtualKeyOf(ke);
    const bool bPress = ke->type() == QEvent::KeyPress;
    const bool bAlt = (ke->modifiers() & Qt::AltModifier) != 0;
    const bool bSys = bAlt || vk == VK_F10;
    UINT message = bPress ? (bSys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM flags = 1 | (static_cast<LPARAM>(ke->nativeScanCode() & 0xFF) << 16);
    if (bAlt)
        flags |= LPARAM(1) << 29;
    if (ke->isAutoRepeat() || !bPress)
        flags |= LPARAM(1) << 30;
    if (!bPress)
        flags |= LPARAM(1) << 31;
    // The key's own handling in its widget runs once, at the WM_KEYDOWN or
    // at the first WM_CHAR that reaches DefWindowProc, however many bytes
    // its character has: "ü" is two WM_CHAR messages (its UTF-8 bytes, as a
    // multi-byte code page sends lead and trail byte) but one "ü" typed.
    BOOL bNativeDone = FALSE;
    if (vk != 0) {
        MSG msg{hWnd, message, vk, flags, GetTickCount(), {0, 0}};
        if (AfxPreTranslateMessage(&msg))
            return true;
        AfxSendMessageFromEvent(hWnd, message, vk, flags, ke, obj, &bNativeDone);
    }
    if (!bPress || !::IsWindow(hWnd))
        return true;
    CString chars = CharsOf(ke);
    for (int i = 0; i < chars.GetLength() && ::IsWindow(hWnd); ++i) {
        const auto ch = static_cast<WPARAM>(static_cast<unsigned char>(chars[i]));
        AfxSendMessageFromEvent(hWnd, bAlt ? WM_SYSCHAR : WM_CHAR, ch, flags, ke, obj,
                                &bNativeDone);
    }
    return true;
}

class InputFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override;
};

bool InputFilter::eventFilter(QObject* obj, QEvent* e) {
    if (AfxIsNativeDelivery(e))
        return false; // a message's default handling gives it to the widget
    const HWND hWnd = AfxHandleOf(static_cast<QWidget*>(obj));
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->bDestroying || rec->pWnd == nullptr)
        return false;
    DepthGuard depth;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        AfxKeyStateScope keys(AfxSnapshotOf(e));
        return OnMouse(hWnd, rec, obj, static_cast<QMouseEvent*>(e));
    }
    case QEvent::Wheel: {
        AfxKeyStateScope keys(AfxSnapshotOf(e));
        return OnWheel(hWnd, rec, obj, static_cast<QWheelEvent*>(e));
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The accelerator walk reads the modifiers too, before any message.
        AfxKeyStateScope keys(AfxSnapshotOf(e));
        return OnKey(hWnd, obj, static_cast<QKeyEvent*>(e));
    }
    case QEvent::FocusIn:
        AfxFocusChangedByQt(hWnd);
        return false;
    case QEvent::Close:
        if (obj == rec->outer.data()) {
            e->ignore(); // the window goes when WM_CLOSE destroys it
            ::SendMessage(hWnd, WM_CLOSE, 0, 0);
            return true;
        }
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (obj == rec->outer.data() && !rec->bChild)
            AfxActivatedByQt(hWnd, e->type() == QEvent::WindowActivate);
        return false;
    case QEvent::ApplicationPaletteChange:
        if (obj == rec->outer.data() && !rec->bChild)
            ::SendMessage(hWnd, WM_SYSCOLORCHANGE, 0, 0);
        return false;
    case QEvent::Resize:
        // A standard frame lays itself out (its resizeEvent); the client's
        // new size becomes WM_SIZE.
        if (obj == rec->client.data() ||
            (obj == rec->outer.data() && rec->frame.data() != rec->outer.data()))
            AfxSyncClientSize(rec);
        return false;
    case QEvent::Move:
        if (obj == rec->outer.data())
            AfxSyncPosition(rec);
        return false;
    case QEvent::WindowStateChange:
        if (obj == rec->outer.data() && rec->bCreated) {
            rec->lastClientSize = QSize(-1, -1); // the same size, a new state
            AfxSyncClientSize(rec);
        }
        return false;
    default:
        return false;
    }
}

} // namespace

void AfxInstallInputFilter(QWidget* pWidget) {
    static InputFilter* filter = new InputFilter; // for the whole run
    pWidget->installEventFilter(filter);
}
