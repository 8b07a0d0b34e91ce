// The posted-message queue, drained by Qt's event loop.
//
// Posted messages wait in our own queue, in order. One event of a type of
// our own (QEvent::registerEventType) wakes the pump when the queue gains
// its first message; the pump dispatches what is queued, then lets Qt handle
// input and paints before it takes more. PeekMessage looks into the same
// queue. WM_QUIT is a flag, seen only when nothing else waits, as in the
// classic system.
#include "platform/gui/app.h"
#include "platform/gui/expose_p.h"
#include "platform/gui/livetables.h"
#include "platform/gui/windowrecord_p.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <deque>

namespace {

class QueuePump : public QObject {
public:
    static int EventType() {
        static const int type = QEvent::registerEventType();
        return type;
    }
    bool event(QEvent* e) override;
};

// A posted message and the key state it was posted with, which GetKeyState
// reports while it is handled.
struct Posted {
    MSG msg;
    AfxKeySnapshot keys;
};

struct QueueState {
    std::deque<Posted> queue;
    bool bWakePosted = false;
    bool bQuit = false;
    int nQuitCode = 0;
    QueuePump* pump = nullptr;
    QTimer* idleTimer = nullptr;
    LONG lIdleCount = 0;
    QEventLoop* runLoop = nullptr;
};

QueueState& State() {
    static auto* state = new QueueState;
    return *state;
}

void PostWake() {
    QueueState& st = State();
    if (st.bWakePosted || QCoreApplication::instance() == nullptr)
        return;
    if (st.pump == nullptr)
        st.pump = new QueuePump; // lives as long as the process
    st.bWakePosted = true;
    QCoreApplication::postEvent(st.pump,
                                new QEvent(static_cast<QEvent::Type>(QueuePump::EventType())));
}

void QuitIfAsked() {
    QueueState& st = State();
    if (st.bQuit && st.queue.empty() && st.runLoop != nullptr) {
        st.bQuit = false;
        st.runLoop->exit(st.nQuitCode);
    }
}

void DispatchPosted(Posted posted) {
    MSG& msg = posted.msg;
    if (msg.hwnd != nullptr && !::IsWindow(msg.hwnd))
        return;
    AfxKeyStateScope keys(posted.keys);
    if (AfxPreTranslateMessage(&msg))
        return;
    ::DispatchMessage(&msg);
}

bool QueuePump::event(QEvent* e) {
    if (e->type() != static_cast<QEvent::Type>(EventType()))
        return QObject::event(e);
    if (AfxIsWaitingForExpose()) {
        // Posted messages wait until UpdateWindow has its window on screen.
        QCoreApplication::postEvent(this, new QEvent(e->type()));
        return true;
    }
    State().bWakePosted = false;
    AfxPumpPostedMessages();
    return true;
}

void OnIdleTick() {
    QueueState& st = State();
    if (!st.queue.empty() || AfxIsWaitingForExpose())
        return; // the pump runs first; idle comes when it is done
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !pApp->OnIdle(st.lIdleCount++))
        st.idleTimer->stop();
}

} // namespace

size_t AfxCountPostedMessages() {
    return State().queue.size();
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hWnd != nullptr && !::IsWindow(hWnd))
        return FALSE;
    const QPoint pos = AfxLivePointerPos();
    State().queue.push_back(
        Posted{MSG{hWnd, message, wParam, lParam, GetTickCount(), {pos.x(), pos.y()}},
               AfxCurrentKeySnapshot()});
    PostWake();
    return TRUE;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void PostQuitMessage(int nExitCode) {
    QueueState& st = State();
    st.bQuit = true;
    st.nQuitCode = nExitCode;
    if (st.queue.empty())
        PostWake();
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    QueueState& st = State();
    const bool bAnyMessage = wMsgFilterMin == 0 && wMsgFilterMax == 0;
    for (auto it = st.queue.begin(); it != st.queue.end(); ++it) {
        if (hWnd != nullptr && it->msg.hwnd != hWnd)
            continue;
        if (!bAnyMessage && (it->msg.message < wMsgFilterMin || it->msg.message > wMsgFilterMax))
            continue;
        if (lpMsg != nullptr)
            *lpMsg = it->msg;
        if (wRemoveMsg & PM_REMOVE)
            st.queue.erase(it);
        return TRUE;
    }
    const bool bQuitInRange = bAnyMessage || (WM_QUIT >= wMsgFilterMin && WM_QUIT <= wMsgFilterMax);
    if (st.bQuit && hWnd == nullptr && bQuitInRange) {
        if (lpMsg != nullptr)
            *lpMsg =
                MSG{nullptr, WM_QUIT, static_cast<WPARAM>(st.nQuitCode), 0, GetTickCount(), {0, 0}};
        if (wRemoveMsg & PM_REMOVE)
            st.bQuit = false;
        return TRUE;
    }
    return FALSE;
}

void AfxPumpPostedMessages() {
    QueueState& st = State();
    // What is queued now; messages posted meanwhile wait for the next wake,
    // so input and paints are not starved by a handler that keeps posting.
    size_t n = st.queue.size();
    while (n-- > 0 && !st.queue.empty()) {
        Posted posted = st.queue.front();
        st.queue.pop_front();
        DispatchPosted(posted);
    }
    if (!st.queue.empty())
        PostWake();
    QuitIfAsked();
}

void AfxPurgeQueue(HWND hWnd) {
    auto& q = State().queue;
    for (auto it = q.begin(); it != q.end();) {
        if (it->msg.hwnd == hWnd)
            it = q.erase(it);
        else
            ++it;
    }
}

void AfxKickIdle() {
    QueueState& st = State();
    if (st.runLoop == nullptr)
        return;
    st.lIdleCount = 0;
    if (st.idleTimer == nullptr) {
        st.idleTimer = new QTimer;
        st.idleTimer->setInterval(0);
        QObject::connect(st.idleTimer, &QTimer::timeout, &OnIdleTick);
    }
    if (!st.idleTimer->isActive())
        st.idleTimer->start();
}

int AfxRunMessageLoop() {
    QueueState& st = State();
    QEventLoop loop;
    QEventLoop* outer = st.runLoop;
    st.runLoop = &loop;
    AfxKickIdle();
    if (!st.queue.empty() || st.bQuit)
        PostWake();
    int code = loop.exec();
    st.runLoop = outer;
    if (st.idleTimer != nullptr)
        st.idleTimer->stop();
    return code;
}
