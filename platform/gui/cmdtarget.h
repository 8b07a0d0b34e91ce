// Command targets and message maps.
//
// A message map is a static table per class, chained to its base class's
// table. Each entry holds a small thunk that calls the handler with the
// arguments unpacked from the message, so a handler whose signature does not
// fit its message does not compile.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/gui/winconst.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;

// The arguments and result of one dispatched message or command.
struct AFX_MSGCALL {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT lResult; // set by the thunk
    void* pExtra;    // CCmdUI* for update handlers
};

typedef BOOL (*AFX_MSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // window message, WM_COMMAND, or 0 for a registered message
    UINT nCode;    // CN_COMMAND or CN_UPDATE_COMMAND_UI for WM_COMMAND
    UINT nID;      // first command id
    UINT nLastID;  // last command id (same as nID unless a range)
    const UINT* pnRegisteredMessage; // the variable that holds a registered message number
    AFX_MSGTHUNK pfn;                // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Notification codes carried by WM_COMMAND entries.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// Finds the entry of a map chain that takes a message or command; null if none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                            UINT nID);

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Offers a command (nCode CN_COMMAND) or its update request
    // (CN_UPDATE_COMMAND_UI, pExtra a CCmdUI*) to this object's message map.
    // Returns TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The application's counted wait cursor.
    void BeginWaitCursor();
    void EndWaitCursor();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state of one command in a menu or on a tool bar, handed to update
// handlers.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;  // set when updating a menu item
    CWnd* m_pOther = nullptr;  // set when updating a control bar button
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    // The state last set through this object (Enable, SetCheck, SetText).
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bTextChanged = FALSE;
    CString m_strText;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update request to pTarget; when no update handler exists,
    // the command is enabled if a command handler exists, and disabled
    // otherwise when bDisableIfNoHandler. Returns TRUE when something decided.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// --- Declaring and defining message maps -------------------------------------------

#define DECLARE_MESSAGE_MAP()                                                                      \
public:                                                                                            \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass [[maybe_unused]] = baseClass;                                           \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr, nullptr }                                                               \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

#define PELIX_MSG_THUNK(body)                                                                      \
    +[](CCmdTarget* pTarget, AFX_MSGCALL& call) -> BOOL {                                          \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget);                                       \
        (void)pThis;                                                                               \
        (void)call;                                                                                \
        body;                                                                                      \
        return TRUE;                                                                               \
    }

// Commands: void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id),     \
     nullptr, PELIX_MSG_THUNK(pThis->memberFxn())},

// Command ranges: void memberFxn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     nullptr, PELIX_MSG_THUNK(pThis->memberFxn(static_cast<UINT>(call.wParam)))},

// Update handlers: void memberFxn(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id),                   \
     static_cast<UINT>(id), nullptr,                                                               \
     PELIX_MSG_THUNK(pThis->memberFxn(static_cast<CCmdUI*>(call.pExtra)))},

// Any message: LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                             \
    {static_cast<UINT>(message), 0, 0, 0, nullptr,                                                 \
     PELIX_MSG_THUNK(call.lResult = pThis->memberFxn(call.wParam, call.lParam))},

// A registered message whose number is in the UINT variable nMessageVariable.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {0, 0, 0, 0, &nMessageVariable,                                                                \
     PELIX_MSG_THUNK(call.lResult = pThis->memberFxn(call.wParam, call.lParam))},

// --- Window messages, each with its handler's signature --------------------------------

// int OnCreate(LPCREATESTRUCT)
#define ON_WM_CREATE()                                                                             \
    {WM_CREATE, 0, 0, 0, nullptr,                                                                  \
     PELIX_MSG_THUNK(call.lResult =                                                                \
                         pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))},
// void OnDestroy()
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, nullptr, PELIX_MSG_THUNK(pThis->OnDestroy())},
// void OnNcDestroy()
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, nullptr, PELIX_MSG_THUNK(pThis->OnNcDestroy())},
// void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE()                                                                               \
    {WM_SIZE, 0, 0, 0, nullptr,                                                                    \
     PELIX_MSG_THUNK(pThis->OnSize(static_cast<UINT>(call.wParam),                                 \
                                   static_cast<SHORT>(LOWORD(call.lParam)),                        \
                                   static_cast<SHORT>(HIWORD(call.lParam))))},
// void OnPaint()
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, nullptr, PELIX_MSG_THUNK(pThis->OnPaint())},
// BOOL OnEraseBkgnd(CDC*)
#define ON_WM_ERASEBKGND()                                                                         \
    {WM_ERASEBKGND, 0, 0, 0, nullptr,                                                              \
     PELIX_MSG_THUNK(call.lResult = pThis->OnEraseBkgnd(                                           \
                         CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))},
// void OnLButtonDown(UINT nFlags, CPoint point), likewise the others
#define PELIX_ON_MOUSE(msg, memberFxn)                                                             \
    {msg, 0, 0, 0, nullptr,                                                                        \
     PELIX_MSG_THUNK(pThis->memberFxn(static_cast<UINT>(call.wParam),                              \
                                      CPoint(static_cast<SHORT>(LOWORD(call.lParam)),              \
                                             static_cast<SHORT>(HIWORD(call.lParam)))))},
#define ON_WM_LBUTTONDOWN() PELIX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() PELIX_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() PELIX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() PELIX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_MOUSEMOVE() PELIX_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_RBUTTONUP() PELIX_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) (pt in screen coordinates)
#define ON_WM_MOUSEWHEEL()                                                                         \
    {WM_MOUSEWHEEL, 0, 0, 0, nullptr,                                                              \
     PELIX_MSG_THUNK(call.lResult = pThis->OnMouseWheel(                                           \
                         static_cast<UINT>(LOWORD(call.wParam)),                                   \
                         static_cast<short>(HIWORD(call.wParam)),                                  \
                         CPoint(static_cast<SHORT>(LOWORD(call.lParam)),                           \
                                static_cast<SHORT>(HIWORD(call.lParam)))))},
// void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags), likewise OnKeyUp and OnChar
#define PELIX_ON_KEY(msg, memberFxn)                                                               \
    {msg, 0, 0, 0, nullptr,                                                                        \
     PELIX_MSG_THUNK(pThis->memberFxn(static_cast<UINT>(call.wParam),                              \
                                      static_cast<UINT>(LOWORD(call.lParam)),                      \
                                      static_cast<UINT>(HIWORD(call.lParam))))},
#define ON_WM_KEYDOWN() PELIX_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() PELIX_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() PELIX_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() PELIX_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
// void OnMove(int x, int y)
#define ON_WM_MOVE()                                                                               \
    {WM_MOVE, 0, 0, 0, nullptr,                                                                    \
     PELIX_MSG_THUNK(pThis->OnMove(static_cast<SHORT>(LOWORD(call.lParam)),                        \
                                   static_cast<SHORT>(HIWORD(call.lParam))))},
// void OnShowWindow(BOOL bShow, UINT nStatus)
#define ON_WM_SHOWWINDOW()                                                                         \
    {WM_SHOWWINDOW, 0, 0, 0, nullptr,                                                              \
     PELIX_MSG_THUNK(pThis->OnShowWindow(static_cast<BOOL>(call.wParam),                           \
                                         static_cast<UINT>(call.lParam)))},
// void OnSetFocus(CWnd* pOldWnd) / void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_SETFOCUS()                                                                           \
    {WM_SETFOCUS, 0, 0, 0, nullptr,                                                                \
     PELIX_MSG_THUNK(pThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))},
#define ON_WM_KILLFOCUS()                                                                          \
    {WM_KILLFOCUS, 0, 0, 0, nullptr,                                                               \
     PELIX_MSG_THUNK(pThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))},
// void OnClose()
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, nullptr, PELIX_MSG_THUNK(pThis->OnClose())},
// void OnSysColorChange()
#define ON_WM_SYSCOLORCHANGE()                                                                     \
    {WM_SYSCOLORCHANGE, 0, 0, 0, nullptr, PELIX_MSG_THUNK(pThis->OnSysColorChange())},
// void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) (scroll bar always null)
#define ON_WM_VSCROLL()                                                                            \
    {WM_VSCROLL, 0, 0, 0, nullptr,                                                                 \
     PELIX_MSG_THUNK(pThis->OnVScroll(static_cast<UINT>(LOWORD(call.wParam)),                      \
                                      static_cast<UINT>(HIWORD(call.wParam)), nullptr))},
// void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) (scroll bar always null)
#define ON_WM_HSCROLL()                                                                            \
    {WM_HSCROLL, 0, 0, 0, nullptr,                                                                 \
     PELIX_MSG_THUNK(pThis->OnHScroll(static_cast<UINT>(LOWORD(call.wParam)),                      \
                                      static_cast<UINT>(HIWORD(call.wParam)), nullptr))},
// int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex)
// The list box sends it to itself (to its own map) with lParam = its CListBox*.
#define ON_WM_CHARTOITEM()                                                                         \
    {WM_CHARTOITEM, 0, 0, 0, nullptr,                                                              \
     PELIX_MSG_THUNK(call.lResult = pThis->OnCharToItem(                                           \
                         static_cast<UINT>(LOWORD(call.wParam)),                                   \
                         reinterpret_cast<CListBox*>(call.lParam),                                 \
                         static_cast<UINT>(HIWORD(call.wParam))))},
// void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
// (wParam: the window being deactivated, lParam: the one being activated)
#define ON_WM_MDIACTIVATE()                                                                        \
    {WM_MDIACTIVATE, 0, 0, 0, nullptr,                                                             \
     PELIX_MSG_THUNK(CWnd* pAct = CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam));          \
                     CWnd* pDeact = CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam));         \
                     pThis->OnMDIActivate(pAct == pThis, pAct, pDeact))},
// void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
#define ON_WM_INITMENUPOPUP()                                                                      \
    {WM_INITMENUPOPUP, 0, 0, 0, nullptr,                                                           \
     PELIX_MSG_THUNK(pThis->OnInitMenuPopup(reinterpret_cast<CMenu*>(call.wParam),                 \
                                            static_cast<UINT>(LOWORD(call.lParam)),                \
                                            static_cast<BOOL>(HIWORD(call.lParam))))},
// void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
#define ON_WM_MENUSELECT()                                                                         \
    {WM_MENUSELECT, 0, 0, 0, nullptr,                                                              \
     PELIX_MSG_THUNK(pThis->OnMenuSelect(static_cast<UINT>(LOWORD(call.wParam)),                   \
                                         static_cast<UINT>(HIWORD(call.wParam)),                   \
                                         reinterpret_cast<HMENU>(call.lParam)))},
