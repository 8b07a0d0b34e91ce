// The windowing core's own record of each window. Only the core's sources
// include this file; the rest of the layer uses qtwindow_p.h.
//
// Handles are numbers handed out once and never reused, so a stale handle
// (a message posted to a window that has gone since) finds no record
// instead of another window.
#pragma once

#include "platform/gui/qtwindow_p.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>

#include <vector>

struct AfxWndClass;

struct AfxWindowRecord {
    HWND hWnd = nullptr;
    CWnd* pWnd = nullptr;
    // The parent of a child window; the owner of a top-level one.
    HWND hParent = nullptr;
    // A top-level window's creator when it is a child window of its owner
    // (AfxSetWindowCreator).
    HWND hCreator = nullptr;
    BOOL bChild = FALSE;
    // Child windows in z-order, the topmost first.
    std::vector<HWND> children;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    int nID = 0;
    const AfxWndClass* pClass = nullptr;
    CString strText;
    HFONT hFont = nullptr;
    HMENU hMenu = nullptr;

    QPointer<QWidget> outer;
    QPointer<QWidget> client;
    // The standard frame widget that holds the client and the scroll bars:
    // the outer widget, or inside it when an override wrapped it (an MDI
    // sub-window).
    QPointer<QWidget> frame;
    std::vector<QPointer<QWidget>> inputWidgets;
    BOOL bStandard = FALSE;
    QMargins ownerInsets;
    QPointer<QScrollBar> scrollBars[2]; // SB_HORZ, SB_VERT
    int scrollPos[2] = {0, 0};

    // Painting: the backing image, the invalid area of the client and
    // whether it must be erased first.
    QImage backing;
    QRegion invalid;
    BOOL bErase = FALSE;
    BOOL bRedraw = TRUE;
    int nInQtPaint = 0; // inside the client widget's paint event
    int nInWmPaint = 0; // inside WM_PAINT

    QSize lastClientSize{-1, -1};
    QPoint lastPos{INT_MIN, INT_MIN};
    int nCascade = 0;    // CW_USEDEFAULT placements of children so far
    int nEventDepth = 0; // Qt events being delivered to its widgets
    // An overlapped top-level window's rectangle is its outer one, caption
    // and borders included. Until the window manager has framed the window
    // (its frame extents are known only then), the rectangle waits here to
    // be fitted.
    QRect pendingOuter;
    int nFitTries = 0;
    BOOL bDestroying = FALSE;
    BOOL bCreated = FALSE; // WM_CREATE has returned
};

// --- The handle registry (hwndmap.cpp) --------------------------------------------
AfxWindowRecord* AfxRecordOf(HWND hWnd);
AfxWindowRecord* AfxNewWindowRecord();
void AfxDeleteWindowRecord(HWND hWnd);
void AfxMapWidget(QWidget* pWidget, HWND hWnd);
void AfxUnmapWidget(const QWidget* pWidget);
// The top-level windows in z-order, the topmost first.
std::vector<HWND>& AfxTopLevelWindows();
// The z-order list a window belongs to: its parent's children, or the
// top-level list.
std::vector<HWND>& AfxSiblingList(AfxWindowRecord* pRec);

// --- Z-order (zorder.cpp) -----------------------------------------------------------
void AfxInsertZOrder(AfxWindowRecord* pRec, HWND hWndInsertAfter); // HWND_TOP/HWND_BOTTOM/a sibling
void AfxRemoveZOrder(AfxWindowRecord* pRec);
void AfxRaiseTopLevel(QWidget* pWidget, BOOL bActivate);

// --- Widgets (qtwindow.cpp, nonclient.cpp) -------------------------------------------------
// Lays the client widget and the scroll bars out inside the outer widget.
void AfxLayoutNonClient(AfxWindowRecord* pRec);
// Notes a new client size: grows the backing image, invalidates the new
// area and sends WM_SIZE when the size changed.
void AfxSyncClientSize(AfxWindowRecord* pRec);
// Places a window: for an overlapped top-level window r is the outer
// rectangle (the window manager's frame included), else the widget's own.
void AfxPlaceWindow(AfxWindowRecord* pRec, const QRect& r);
// TRUE for a top-level window whose rectangle includes the frame.
BOOL AfxHasOuterRect(const AfxWindowRecord* pRec);
// The frame extents are known now (the window was framed): fit the
// rectangle waiting in pendingOuter.
void AfxFitPendingOuter(AfxWindowRecord* pRec);
// Sends WM_MOVE when the window's position in its parent changed.
void AfxSyncPosition(AfxWindowRecord* pRec);
void AfxInstallInputFilter(QWidget* pWidget);
// Makes (or finds) a standard window's scroll bar; bShow shows it.
QScrollBar* AfxEnsureScrollBar(AfxWindowRecord* pRec, int nBar, BOOL bShow);
// The paint event of a standard client widget.
void AfxOnQtPaint(AfxWindowRecord* pRec, const QRegion& region);

// --- Messages (dispatch.cpp, messagequeue.cpp) ------------------------------------------------
// Sends a message that comes from a Qt event (the event is current while it runs).
// pNativeDone, when given, is shared by the messages of one event, so that
// the widget's own handling of the event runs once (see AfxDeliverNativeDefault).
LRESULT AfxSendMessageFromEvent(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                QEvent* pEvent, QObject* pReceiver, BOOL* pNativeDone = nullptr);
// TRUE while pEvent is being handed to its widget's own handling.
BOOL AfxIsNativeDelivery(const QEvent* pEvent);
// Qt events of our widgets being handled now; widgets are deleted later
// while it is not zero.
int& AfxQtEventDepth();
int& AfxQtPaintDepth();
// The Qt input event being dispatched, in this or an outer message.
QEvent* AfxInnermostInputEvent();
// A message was dispatched: idle processing starts again.
void AfxKickIdle();
// The message loop of CWinApp::Run.
int AfxRunMessageLoop();
// Drops the queued messages of a window that is gone.
void AfxPurgeQueue(HWND hWnd);

// --- Painting (paint.cpp) -----------------------------------------------------------------------
// Runs WM_PAINT for the invalid area (when visible and redraw is on).
void AfxPaintInvalid(AfxWindowRecord* pRec);
// Drawing outside a paint changed these pixels of the backing image.
void AfxBackingDrawn(HWND hWnd, const QRect& rect);
BOOL AfxIsWindowShowing(const AfxWindowRecord* pRec);

// --- What the display says of the pointer and the keys (dispatch.cpp)
// The pointer's position and the modifier keys (a Qt::KeyboardModifiers
// value) as the display reports them; under X each is a round trip to the
// server. They are asked again only once the program may have heard of a
// change (Qt's event loop has run, or a message has come from a Qt event),
// or a tenth of a second on: the messages posted in one stretch of work,
// such as the main window's creation, record the same state.
QPoint AfxLivePointerPos();
unsigned AfxLiveModifiers();

// --- Keyboard (keyboard.cpp)
// ------------------------------------------------------------------------
UINT AfxVirtualKeyOf(const class QKeyEvent* pEvent);
// The modifier keys and mouse buttons that GetKeyState reports while a
// message is handled (Qt::KeyboardModifiers and Qt::MouseButtons values).
struct AfxKeySnapshot {
    unsigned nModifiers = 0;
    unsigned nButtons = 0;
};
// The state an input event was sent with.
AfxKeySnapshot AfxSnapshotOf(const QEvent* pEvent);
// The state GetKeyState reports now (for a message being posted).
AfxKeySnapshot AfxCurrentKeySnapshot();
// While the scope lasts (scopes nest), GetKeyState asks the display for the
// lock keys' indicators once: a status bar reads all three together, and
// under X each question is a round trip to the server.
class AfxLockKeysScope {
public:
    AfxLockKeysScope();
    ~AfxLockKeysScope();
    AfxLockKeysScope(const AfxLockKeysScope&) = delete;
    AfxLockKeysScope& operator=(const AfxLockKeysScope&) = delete;
};
// GetKeyState reports the snapshot while the scope lasts (scopes nest).
class AfxKeyStateScope {
public:
    explicit AfxKeyStateScope(const AfxKeySnapshot& snapshot);
    ~AfxKeyStateScope();
    AfxKeyStateScope(const AfxKeyStateScope&) = delete;
    AfxKeyStateScope& operator=(const AfxKeyStateScope&) = delete;
};
void AfxNoteKeyEvent(const class QKeyEvent* pEvent);

// --- Focus and capture (focus.cpp)
// -------------------------------------------------------------------- Qt moved the focus to a
// widget of this window.
void AfxFocusChangedByQt(HWND hWnd);
void AfxForgetFocusAndCapture(HWND hWnd);
// Qt activated or deactivated a top-level window.
void AfxActivatedByQt(HWND hWnd, BOOL bActive);

// --- Destruction
// -----------------------------------------------------------------------------------
void AfxDestroyWidgets(AfxWindowRecord* pRec);
