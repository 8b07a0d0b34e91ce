// Control bars: windows that a frame places along its edges (tool bar,
// status bar).
//
// A bar's CBRS_* style says at which edge it goes; its frame's RecalcLayout
// asks CalcFixedLayout for its height and puts it there. WM_PAINT calls
// DoPaint with a CPaintDC, so a subclass that overrides DoPaint draws into
// the bar. In idle time the frame sends WM_IDLEUPDATECMDUI, and the bar asks
// the update handlers of its items through OnUpdateCmdUI.
#pragma once

#include "platform/core/afxres.h"
#include "platform/gui/frames/frmconst.h"
#include "platform/gui/wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override = default;

    DWORD GetBarStyle() const { return m_dwStyle; }
    // The number of items (buttons or panes).
    virtual int GetCount() const { return 0; }

    // The bar's size: bHorz for a bar along a top or bottom edge, whose
    // height counts (the width is the frame's).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

    // Paints the whole bar. The bar's own painting honours the clip region of
    // pDC: an override may exclude a part, call the base, then draw that part.
    virtual void DoPaint(CDC* pDC);

    // Asks the update handlers of the bar's items, routed through pTarget.
    // bDisableIfNoHndler: an item without any handler shows disabled.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    // The frame that routes the bar's commands and update requests: the
    // frame the bar belongs to.
    CFrameWnd* GetDockingFrame() const;

protected:
    DWORD m_dwStyle = 0; // CBRS_* bits

    // Creates the window of the bar; dwStyle mixes window styles and CBRS_*.
    BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // Draws the border lines that the CBRS_BORDER_* bits ask for.
    void DrawBorders(CDC* pDC, CRect& rect);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnShowWindow(BOOL bShow, UINT nStatus);

    DECLARE_MESSAGE_MAP()
};
