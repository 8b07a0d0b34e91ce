// Where frames put their control bars, and control bars their panes and
// buttons. Pure geometry, so it is tested without windows.
#pragma once

#include "platform/core/types.h"

// --- Status bar -----------------------------------------------------------------------
// A pane's rectangle is its text width plus one border pixel on each side;
// panes stand left to right from the left border, a gap apart. The first
// stretching pane takes what the others leave (never less than nothing), so
// the indicators stay at the right edge in any width.
constexpr int AFX_SB_CXLEFT = 2;
constexpr int AFX_SB_CXRIGHT = 2;
constexpr int AFX_SB_CYTOP = 2;
constexpr int AFX_SB_CYBOTTOM = 1;
constexpr int AFX_SB_CXGAP = 2;
constexpr int AFX_SB_CXBORDER = 1;
// Panes are at least this high, so a 16-pixel picture fits inside a pane
// with its lower border row.
constexpr int AFX_SB_CYPANE_MIN = 17;

int AfxStatusBarHeight(int nTextHeight);
// pnStyle: SBPS_* per pane; pcxWidth: the width of each pane's text area.
void AfxLayoutStatusPanes(const UINT* pnStyle, const int* pcxWidth, int nCount, int cxClient,
                          int cyClient, RECT* pRects);

// --- Tool bar ------------------------------------------------------------------------------
constexpr int AFX_TB_CXLEFT = 6;
constexpr int AFX_TB_CYTOP = 3;
constexpr int AFX_TB_CYBOTTOM = 3;
constexpr int AFX_TB_CXSEPARATOR = 8;

int AfxToolBarHeight(SIZE sizeButton);
// pbSeparator: nonzero for the gaps; buttons are sizeButton large.
void AfxLayoutToolButtons(const BOOL* pbSeparator, int nCount, SIZE sizeButton, RECT* pRects);

// --- Frame ---------------------------------------------------------------------------------
struct AFX_BARPLACE {
    DWORD dwAlign; // one of CBRS_ALIGN_TOP, _BOTTOM, _LEFT, _RIGHT
    int nSize;     // height of a top or bottom bar, width of a left or right one
    RECT rect;     // out: where the bar goes
};

// Places the bars in order: top bars each below the one before, bottom bars
// each above the one before, left and right bars inward from their edges in
// the room left between the top and bottom bars. *prcPane receives the rest.
void AfxLayoutFrameBars(const RECT& rcClient, AFX_BARPLACE* pBars, int nCount, RECT* prcPane);
