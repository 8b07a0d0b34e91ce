// CFrameWnd: a window with a menu, accelerators, control bars and a pane.
//
// LoadFrame makes the frame from one resource id: its caption (the first line
// of that string), its menu, its accelerator table and its icon. The frame
// keeps its control bars at their edges and its pane window (child id
// AFX_IDW_PANE_FIRST) in the rest, routes commands (RouteCommand: the active
// view, the active child frame, the application, the main window), asks
// update handlers before a popup opens, and shows command prompts in the
// message pane of its status bar.
#pragma once

#include "platform/core/afxres.h"
#include "platform/core/cstring.h"
#include "platform/gui/frames/frmconst.h"
#include "platform/gui/wnd.h"

class CControlBar;
class CView;
struct CCreateContext;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // The default placement: the window system chooses position and size.
    // Constant-initialised, so static objects may copy it in their
    // constructors.
    static constexpr CRect rectDefault{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

    CFrameWnd();
    ~CFrameWnd() override;

    BOOL IsFrameWnd() const override { return TRUE; }

    // Creates the frame from resource nIDResource (see above). An MDI frame
    // with FWS_ADDTOTITLE in dwDefaultStyle shows the active child's caption
    // after its own: "Main - Child".
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    using CWnd::Create;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                LPCSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                CCreateContext* pContext = nullptr);

    // Shows the frame (nCmdShow -1: as it is, or normally when hidden) and
    // brings it forward.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Places the control bars at their edges and the pane in the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Asks for RecalcLayout at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    virtual CView* GetActiveView() const;
    // Makes pViewNew the view that receives commands first (null: none) and
    // gives it the focus when bNotify.
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The frame whose view takes commands: the active MDI child for an MDI
    // frame, else this frame.
    virtual CFrameWnd* GetActiveFrame();
    // The frame that holds the message bar: the top-level frame.
    CFrameWnd* GetTopLevelFrame() const;

    // The status bar whose pane 0 shows prompts (here or in the top-level frame).
    virtual CWnd* GetMessageBar();
    // The prompt of command nID: the first line of string nID ("" when none).
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);

    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // Brings the caption up to date (an MDI frame: its title and the active
    // child's caption); a plain frame keeps the caption it was made with.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    CString GetTitle() const { return m_strTitle; }

    // The menu shown while this frame is active: a top-level frame's own
    // (LoadFrame), an MDI child's as its class loads it. The frame frees it.
    HMENU m_hMenuShared = nullptr;
    // The frame's accelerators, loaded the same way and freed by the frame.
    HACCEL m_hAccelTable = nullptr;
    virtual HACCEL GetDefaultAccelerator();

    // Translates accelerators: the active child's table first, then this one.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Command routing; see RouteCommand.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The one place where the routing order is written down.
    //
    // A frame offers a command (or its update request) in these steps; the
    // first target that takes it ends the search:
    //   1. the active view: that of the active child frame (GetActiveFrame:
    //      the active MDI child of an MDI frame), else the frame's own;
    //   2. the active child frame itself (its own message map chain), else
    //      the frame itself;
    //   3. the application object;
    //   4. behind an active child only: the frame itself, its own view first.
    // So a command that both the main window and the application handle goes
    // to the application while a child is active, and to the main window
    // when none is. Each target is asked once.
    // A command that no step takes is disabled: its update request finds no
    // handler, and choosing it does nothing.
    BOOL RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // TRUE when command nID has a handler on the routing path and its update
    // handler, if any, leaves it enabled.
    BOOL IsCommandEnabled(UINT nID);

    // Menu, accelerator and tool-bar commands (lParam 0) run only when
    // enabled; MDI child selections activate the child.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Frames are owned by their windows: the object is deleted here.
    void PostNcDestroy() override;

    // Makes the client of the frame: by default a view of the context's view
    // class with id AFX_IDW_PANE_FIRST. FALSE makes the creation fail.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Runs the update handlers of a menu's items (WM_INITMENUPOPUP).
    void UpdateMenuItems(CMenu* pMenu);

    // Help mode (Shift+F1): the help cursor until the next click or Escape.
    BOOL IsHelpMode() const { return m_bHelpMode; }
    void EnterHelpMode();
    void ExitHelpMode(BOOL bShowHelp);

    // The command whose prompt shows now (menu highlight, pressed button).
    UINT m_nIDTracking = 0;

protected:
    // The shared parts of LoadFrame: caption, menu, accelerators, icon.
    BOOL LoadFrameResources(UINT nIDResource, CString& rTitle);
    // Creates a view of class pContext->m_pNewViewClass; null on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Gives the client area its real size before the client is made.
    virtual void PrepareClientArea() {}
    // Sends WM_IDLEUPDATECMDUI to the frame's control bars.
    void UpdateControlBars();
    void PostIdlePrompt();
    void SetCaption(const CString& strCaption);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnSetFocus(CWnd* pOldWnd);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    void OnViewToolBar();
    void OnViewStatusBar();
    void OnUpdateViewToolBar(CCmdUI* pCmdUI);
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
    void OnNextPane();
    void OnPrevPane();
    void OnUpdateNextPane(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    HWND m_hWndViewActive = nullptr; // its window; gone means no active view
    UINT m_nIDHelp = 0;
    UINT m_nIDLastMessage = 0;
    BOOL m_bDelayLayout = FALSE;
    BOOL m_bHelpMode = FALSE;
    // The menu and accelerators that LoadFrame loaded and the frame frees.
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelDefault = nullptr;

private:
    void ToggleBar(UINT nIDBar);
    void MovePane(BOOL bPrev);
};
