// CWnd: a window of our own, shown by one Qt widget.
//
// Every window has an HWND, a handle of this layer that maps to one widget
// and back. Child windows are placed by absolute coordinates; the z-order of
// siblings is kept here (a new child goes to the bottom, activation brings a
// window to the top) so that GetTopWindow and GetWindow(GW_HWNDNEXT) walk it.
// Messages reach a window through WindowProc: its message map first, then
// DefWindowProc, where a control keeps its own default behaviour.
#pragma once

#include "platform/core/appservices.h"
#include "platform/core/cstring.h"
#include "platform/gui/cmdtarget.h"

class CDC;
class CFont;
class CMenu;
class CFrameWnd;
class CListBox;
class CScrollBar;
struct CCreateContext;
class QWidget;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override; // destroys the window if it still exists

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object of a handle. For a window made without an object of the
    // program (none exist today) FromHandle makes a temporary one.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);

    // --- Creation and destruction ------------------------------------------------
    // lpszClassName: a name from AfxRegisterWndClass, or null for the default.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // Called before the window is made; may change the creation structure.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called after the window is gone; windows that own themselves delete
    // themselves here.
    virtual void PostNcDestroy();
    // Makes the Qt widget of the window (m_hWnd is already set). A control
    // with a widget of its own overrides it; see platform/gui/qtwindow_p.h.
    virtual QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget);
    // TRUE for frame windows (CFrameWnd), so GetParentFrame needs no frames.
    virtual BOOL IsFrameWnd() const { return FALSE; }

    // --- Messages -------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The behaviour of a window class when no handler took a message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches through the message map; TRUE when a handler took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: routes the command (OnCmdMsg).
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called for every message before it is dispatched; TRUE when handled
    // (accelerators are translated here).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The default handling of the message being dispatched.
    LRESULT Default();
    const MSG* GetCurrentMessage();
    // Sends to every child (and, with bDeep, their children), top to bottom.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE);

    // --- Relations and z-order -------------------------------------------------------
    CWnd* GetParent() const;
    CWnd* GetTopWindow() const;       // the topmost child
    CWnd* GetWindow(UINT nCmd) const; // GW_HWNDNEXT: the sibling below; GW_CHILD, ...
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    BOOL IsChild(const CWnd* pWnd) const;
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    void BringWindowToTop();

    // --- Placement -----------------------------------------------------------------------
    BOOL ShowWindow(int nCmdShow);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // pWndInsertAfter: null or &wndTop for the top, &wndBottom for the bottom.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const; // in screen coordinates
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    static const CWnd wndTop;
    static const CWnd wndBottom;

    // --- Text, state, focus ----------------------------------------------------------------
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    DWORD GetStyle() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    // The page step of the scroll bar (the visible amount); 0 keeps Qt's default.
    void SetScrollPage(int nBar, int nPage);
    CWnd* SetCapture();
    static CWnd* GetCapture();
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);

    // --- Painting -----------------------------------------------------------------------------
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    // Paints the pending invalid area at once, even while a long operation
    // keeps the event loop from running.
    void UpdateWindow();
    void SetRedraw(BOOL bRedraw = TRUE);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

protected:
    // Handlers of the window messages; the defaults run Default().
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSysColorChange();
    int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex);

    DECLARE_MESSAGE_MAP()

private:
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
};

// --- Window classes ---------------------------------------------------------------
// Registers a window class and returns its name; equal arguments give the
// same name. Windows of a class with CS_DBLCLKS receive double clicks.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                           HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// --- The handle functions ---------------------------------------------------------
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Looks into the posted-message queue: the first message for hWnd (or any
// window when null) with a number from wMsgFilterMin to wMsgFilterMax (both
// 0: any), removed with PM_REMOVE. Dispatches nothing.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// The same number for the same name, from 0xC000 up.
UINT RegisterWindowMessage(LPCSTR lpString);
// High bit (0x8000, also seen as 0x80 of the low byte's sign) set while the
// key is down; low bit set while a lock key is toggled on.
SHORT GetKeyState(int nVirtKey);

BOOL IsWindow(HWND hWnd);
BOOL DestroyWindow(HWND hWnd);
HWND GetParent(HWND hWnd);
HWND GetTopWindow(HWND hWnd);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetFocus();
HWND SetFocus(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL BringWindowToTop(HWND hWnd);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
LONG GetWindowLong(HWND hWnd, int nIndex); // GWL_STYLE, GWL_EXSTYLE, GWL_ID
BOOL IsChild(HWND hWndParent, HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nID);
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hWnd);
// Posts WM_QUIT; the message loop ends with nExitCode.
void PostQuitMessage(int nExitCode);
// Dispatches one message the way the message loop does (PreTranslateMessage is not called).
LRESULT DispatchMessage(const MSG* lpMsg);
DWORD GetTickCount();

COLORREF GetSysColor(int nIndex);
int GetSystemMetrics(int nIndex);

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR SetCursor(HCURSOR hCursor);
