// MDI frames: a main window whose client is an MDI area, and the child
// frames inside it.
//
// CMDIFrameWnd creates its MDI client first, so the client is the main
// window's topmost child. The MDI client's children, in our z-order, are the
// child frames, the most recently activated on top. The main window shows
// its own menu while no child is active and the active child's
// m_hMenuShared otherwise; its Window popup (the last popup holding an id
// from ID_WINDOW_NEW to AFX_IDM_WINDOW_LAST) lists the open children.
#pragma once

#include "platform/gui/frames/frame.h"

#include <vector>

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // The MDI client window.
    HWND m_hWndMDIClient = nullptr;
    CWnd* GetMDIClient() const;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Creates the MDI client; pWindowMenu is not used (the Window popup is
    // found in whichever menu is shown).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    // The next child window (bPrevious: the previous one), as Ctrl+F6 and
    // Ctrl+Shift+F6 give them.
    void MDINext(BOOL bPrevious = FALSE);
    void MDICascade();
    void MDITile();
    // Minimised children in a row along the bottom of the client.
    void MDIIconArrange();
    // Shows hMenu (null: the frame's own menu) in the menu bar.
    void MDISetMenu(HMENU hMenu);
    // The Window popup of a menu: its last popup holding a window command.
    static HMENU FindWindowPopup(HMENU hMenuBar);

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    HACCEL GetDefaultAccelerator() override;

    // The child windows' list of the Window popup ("&1 caption", ...).
    void UpdateWindowList(HMENU hWindowPopup);
    // Called by children: the active child changed to pChild (null: none).
    void OnChildActivated(CMDIChildWnd* pChild);
    // Called by children when their window exists and before it goes.
    void OnChildCreated(CMDIChildWnd* pChild);
    void OnChildClosing(CMDIChildWnd* pChild);

protected:
    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnDestroy();
    void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()

private:
    // The visible children that are (or are not) minimised, bottom to top.
    std::vector<CMDIChildWnd*> VisibleChildren(BOOL bIconic) const;

    CMDIChildWnd* m_pActiveChild = nullptr;
    HWND m_hWndActiveChild = nullptr;
    BOOL m_bClosing = FALSE;        // the frame's window is going
    std::vector<HWND> m_childOrder; // the children in the order they were made
    std::vector<HWND> m_windowList; // the windows the Window popup lists now
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // As CFrameWnd::LoadFrame; pParentWnd is the MDI frame (null: the main
    // window). The child's menu and accelerators go into m_hMenuShared and
    // m_hAccelTable only when the caller loads them (as the program's frames
    // do); without a menu the child shows the frame's.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    using CFrameWnd::Create;
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    // CW_USEDEFAULT (position or size) gives the MDI area's cascading default.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Brings the child forward, restores it when minimised, and activates it.
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL DestroyWindow() override;

    void MDIActivate();
    void MDIDestroy();
    CMDIFrameWnd* GetMDIFrame() const;
    CWnd* GetMessageBar() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // The child lives in a sub-window of the MDI area.
    QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) override;

protected:
    // A hidden sub-window lays out its content only when shown; the client
    // is sized at once so OnCreateClient sees the real size.
    void PrepareClientArea() override;
    // The base switches the main window's menu: m_hMenuShared on activation,
    // the main menu when no child is active any more.
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnClose();
    void OnDestroy();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
