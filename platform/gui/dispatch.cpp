// Sending messages: the current message, WindowProc and Default().
#include "platform/gui/windowrecord_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>

#include <vector>

namespace {

struct MessageContext {
    MSG msg;
    QEvent* pEvent;
    QObject* pReceiver;
    // Shared by every message made from one Qt event (a key press gives a
    // WM_KEYDOWN and one WM_CHAR a byte of its character): the widget's own
    // handling runs at most once for the event.
    BOOL* pNativeDone;
    BOOL bOwnNativeDone;
    bool bStamped; // time and cursor position filled in
};

// The event being handed to its widget's own handling: our input filter
// lets it pass, also where Qt propagates it to the widget's parents.
QEvent* g_pNativeEvent = nullptr;

std::vector<MessageContext*>& Stack() {
    static auto* stack = new std::vector<MessageContext*>;
    return *stack;
}

// The display's last answers and the stretch of the program they belong
// to: the generation changes whenever Qt's event loop wakes or goes to
// sleep (events from the display may have been read) and whenever a message
// comes from a Qt event. An answer is kept for a tenth of a second at most,
// so that a long operation outside the event loop still follows the pointer.
struct LiveInput {
    unsigned nGeneration = 0;
    qint64 nAskedMs = 0;
    bool bPos = false;
    bool bModifiers = false;
    QPoint pos;
    unsigned nModifiers = 0;
};
constexpr qint64 s_nLiveInputMs = 100;
unsigned g_nInputGeneration = 1;
LiveInput g_live;

qint64 LiveClockMs() {
    static QElapsedTimer s_clock;
    if (!s_clock.isValid())
        s_clock.start();
    return s_clock.elapsed();
}

// The answers of the current stretch.
LiveInput& CurrentLiveInput() {
    static QPointer<QAbstractEventDispatcher> s_pWatched;
    QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance();
    if (pDispatcher != nullptr && s_pWatched != pDispatcher) {
        s_pWatched = pDispatcher;
        auto next = [] { ++g_nInputGeneration; };
        QObject::connect(pDispatcher, &QAbstractEventDispatcher::awake, next);
        QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, next);
        ++g_nInputGeneration;
    }
    const qint64 nNow = LiveClockMs();
    if (g_live.nGeneration != g_nInputGeneration || nNow - g_live.nAskedMs > s_nLiveInputMs)
        g_live = LiveInput{g_nInputGeneration, nNow};
    return g_live;
}

// Messages that are no user action: they do not restart idle processing.
bool IsQuietMessage(UINT message) {
    switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_IDLEUPDATECMDUI:
    case WM_SETCURSOR:
    case WM_TIMER:
    case WM_NCCREATE:
    case WM_NCDESTROY:
    case WM_SETMESSAGESTRING:
        return true;
    default:
        return false;
    }
}

} // namespace

DWORD GetTickCount() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<DWORD>(timer.elapsed());
}

LRESULT AfxSendMessageFromEvent(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                QEvent* pEvent, QObject* pReceiver, BOOL* pNativeDone) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->pWnd == nullptr)
        return 0;
    MessageContext ctx{};
    ctx.msg.hwnd = hWnd;
    ctx.msg.message = message;
    ctx.msg.wParam = wParam;
    ctx.msg.lParam = lParam;
    // The time and cursor position are filled in only when someone asks:
    // reading them cost about 75 ns a message, most of a list box row sent
    // through SendMessage (bench/listbox).
    ctx.pEvent = pEvent;
    ctx.pReceiver = pReceiver;
    ctx.pNativeDone = pNativeDone ? pNativeDone : &ctx.bOwnNativeDone;
    auto& stack = Stack();
    if (pEvent != nullptr)
        ++g_nInputGeneration;
    stack.push_back(&ctx);
    struct Pop {
        std::vector<MessageContext*>& s;
        ~Pop() { s.pop_back(); }
    } pop{stack};
    LRESULT result = rec->pWnd->WindowProc(message, wParam, lParam);
    if (stack.size() == 1 && !IsQuietMessage(message))
        AfxKickIdle();
    return result;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return AfxSendMessageFromEvent(hWnd, message, wParam, lParam, nullptr, nullptr);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

const MSG* AfxGetCurrentMessage() {
    auto& stack = Stack();
    if (stack.empty()) {
        static MSG none{};
        return &none;
    }
    MessageContext* ctx = stack.back();
    if (!ctx->bStamped) {
        ctx->bStamped = true;
        ctx->msg.time = GetTickCount();
        const QPoint pos = AfxLivePointerPos();
        ctx->msg.pt = POINT{pos.x(), pos.y()};
    }
    return &ctx->msg;
}

QPoint AfxLivePointerPos() {
    LiveInput& live = CurrentLiveInput();
    if (!live.bPos) {
        live.pos = QCursor::pos();
        live.bPos = true;
    }
    return live.pos;
}

unsigned AfxLiveModifiers() {
    if (QGuiApplication::instance() == nullptr)
        return 0;
    LiveInput& live = CurrentLiveInput();
    if (!live.bModifiers) {
        live.nModifiers = static_cast<unsigned>(QGuiApplication::queryKeyboardModifiers().toInt());
        live.bModifiers = true;
    }
    return live.nModifiers;
}

QEvent* AfxCurrentQtEvent() {
    auto& stack = Stack();
    return stack.empty() ? nullptr : stack.back()->pEvent;
}

QEvent* AfxInnermostInputEvent() {
    auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->pEvent != nullptr)
            return (*it)->pEvent;
    }
    return nullptr;
}

const MSG* CWnd::GetCurrentMessage() {
    return AfxGetCurrentMessage();
}

// The message's own words only: its time and the cursor's position (a round
// trip to the X server) are filled in when something asks for them.
LRESULT CWnd::Default() {
    auto& stack = Stack();
    if (stack.empty())
        return DefWindowProc(0, 0, 0);
    const MSG& msg = stack.back()->msg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL AfxDeliverNativeDefault(HWND hWnd) {
    auto& stack = Stack();
    if (stack.empty())
        return FALSE;
    MessageContext* ctx = stack.back();
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (ctx->pEvent == nullptr || ctx->pReceiver == nullptr || *ctx->pNativeDone ||
        rec == nullptr || rec->bStandard || ctx->msg.hwnd != hWnd)
        return FALSE;
    *ctx->pNativeDone = TRUE;
    switch (ctx->pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
        // Mouse input is delivered as Qt delivers it, through the widget's
        // event filters: a scroll area's viewport hands its events to the
        // scroll area that way (QAbstractScrollArea::viewportEvent), so a
        // text edit places its caret, selects and scrolls only then.
        QEvent* pOuter = g_pNativeEvent;
        g_pNativeEvent = ctx->pEvent;
        ctx->pEvent->setAccepted(false);
        QCoreApplication::sendEvent(ctx->pReceiver, ctx->pEvent);
        g_pNativeEvent = pOuter;
        return ctx->pEvent->isAccepted();
    }
    default:
        // A key goes to the focus widget itself; QObject::event runs its
        // handling without our filter and without passing it to the parents.
        return ctx->pReceiver->event(ctx->pEvent);
    }
}

BOOL AfxIsNativeDelivery(const QEvent* pEvent) {
    return pEvent != nullptr && pEvent == g_pNativeEvent;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr || lpMsg->hwnd == nullptr)
        return 0;
    return ::SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    if (rec == nullptr)
        return;
    std::vector<HWND> children = rec->children;
    for (HWND h : children) {
        ::SendMessage(h, message, wParam, lParam);
        if (bDeep) {
            if (CWnd* child = CWnd::FromHandle(h))
                child->SendMessageToDescendants(message, wParam, lParam, TRUE);
        }
    }
}
