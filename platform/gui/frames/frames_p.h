// Internal parts of the frames, menus and bars (platform/gui/frames),
// shared between their sources and with the rest of the windowing layer.
#pragma once

#include "platform/gui/cmdtarget.h"
#include "platform/gui/frames/menu.h"

class CFrameWnd;
class CMDIFrameWnd;
class QMdiArea;
class QMenuBar;

// The state of a menu item asked from its update handlers; applied to the
// item at once.
class CMenuCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCSTR lpszText) override;
};

// Only records what the update handlers decide (IsCommandEnabled).
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCSTR lpszText) override;
};

// --- The menu bar of a top-level frame (menubar.cpp) ----------------------------------
// Shows hMenu (null: none) in the frame's menu bar. Popups run the frame's
// update handlers (WM_INITMENUPOPUP) before they open, highlighted items send
// WM_MENUSELECT and chosen ones post WM_COMMAND to the frame.
void AfxShowFrameMenu(CFrameWnd* pFrame, HMENU hMenu);
HMENU AfxGetFrameMenu(const CFrameWnd* pFrame);
// CWnd::SetMenu: shows hMenu (null: none) in the menu bar of the top-level
// window hWnd.
void AfxShowWindowMenu(HWND hWnd, HMENU hMenu);
// Empties the bar before the frame's window goes.
void AfxForgetFrameMenu(CFrameWnd* pFrame);
// The Qt bar (tests open its popups and choose its items).
QMenuBar* AfxMenuBarOf(CFrameWnd* pFrame);

// --- The MDI area (mdiclient.cpp) ------------------------------------------------------
// Creates the MDI client window of pFrame: a QMdiArea, child id
// AFX_IDW_PANE_FIRST. Null on failure.
CWnd* AfxCreateMDIClient(CMDIFrameWnd* pFrame, DWORD dwStyle);
QMdiArea* AfxMdiAreaOf(HWND hWndMDIClient);

// Views are windows and command targets (frame_views.cpp knows CView).
class CView;
CWnd* AfxViewAsWindow(CView* pView);
CCmdTarget* AfxViewAsTarget(CView* pView);
CView* AfxWindowAsView(CWnd* pWnd); // null when pWnd is no view
// Makes pView the active view of its parent frame, and that frame the
// active MDI child (CView::ActivateInFrame: a click into the view, or the
// focus). Nothing happens for a view outside any frame.
void AfxActivateViewInFrame(CView* pView);

// A rectangle's width and height for CreateEx: CW_USEDEFAULT stays the
// default (rectDefault's right - left would overflow).
int AfxCreateWidth(const RECT& rect);
int AfxCreateHeight(const RECT& rect);

// The first line of string nID ("" when there is none).
CString AfxFirstLineOfString(UINT nID);
