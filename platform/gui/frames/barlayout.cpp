/*
 * Computes bar heights and the rectangles of panes, buttons and bars from plain numbers. The
 * status and tool bar layouts move an x position along their items, while the frame layout cuts
 * each bar off a shrinking rectangle. Nothing is kept between calls; the arrays belong to the
 * caller and must hold nCount elements.
 */
#include "platform/gui/frames/barlayout.h"

#include "platform/gui/frames/frmconst.h"

#include <algorithm>

int AfxStatusBarHeight(int nTextHeight) {
    // A text height of 13 gives 13 + 2 + 2 = 17, just the minimum, and a bar 2 + 17 + 1 = 20 high.
    int cyPane = std::max(nTextHeight + 2 * AFX_SB_CXBORDER + 2, AFX_SB_CYPANE_MIN);
    return AFX_SB_CYTOP + cyPane + AFX_SB_CYBOTTOM;
}

void AfxLayoutStatusPanes(const UINT* pnStyle, const int* pcxWidth, int nCount, int cxClient,
                          int cyClient, RECT* pRects) {
    int cxUsed = AFX_SB_CXLEFT + AFX_SB_CXRIGHT;
    int nStretch = -1;
    for (int i = 0; i < nCount; ++i) {
        cxUsed += pcxWidth[i] + 2 * AFX_SB_CXBORDER + (i > 0 ? AFX_SB_CXGAP : 0);
        if (nStretch < 0 && (pnStyle[i] & SBPS_STRETCH)) {
            nStretch = i;
        }
    }
    // For a stretching pane of 100 and a plain one of 50 in a client width of 300, cxUsed is 4 +
    // 102 + 54 = 160 and cxExtra is 140. The panes then span 2 to 244 and 246 to 298, which leaves
    // the right border of 2.
    int cxExtra = cxClient - cxUsed;
    int x = AFX_SB_CXLEFT;
    const int yTop = AFX_SB_CYTOP;
    const int yBottom = std::max(yTop, cyClient - AFX_SB_CYBOTTOM);
    for (int i = 0; i < nCount; ++i) {
        int cx = pcxWidth[i] + 2 * AFX_SB_CXBORDER;
        if (i == nStretch) {
            // In a narrow bar cxExtra is negative and shrinks this pane, down to zero at most; the
            // panes after it may then run past the right edge.
            cx = std::max(0, cx + cxExtra);
        }
        pRects[i] = RECT{x, yTop, x + cx, yBottom};
        x += cx + AFX_SB_CXGAP;
    }
}

int AfxToolBarHeight(SIZE sizeButton) {
    return AFX_TB_CYTOP + static_cast<int>(sizeButton.cy) + AFX_TB_CYBOTTOM;
}

void AfxLayoutToolButtons(const BOOL* pbSeparator, int nCount, SIZE sizeButton, RECT* pRects) {
    int x = AFX_TB_CXLEFT;
    for (int i = 0; i < nCount; ++i) {
        int cx = pbSeparator[i] ? AFX_TB_CXSEPARATOR : static_cast<int>(sizeButton.cx);
        pRects[i] = RECT{x, AFX_TB_CYTOP, x + cx, AFX_TB_CYTOP + static_cast<int>(sizeButton.cy)};
        x += cx;
    }
}

void AfxLayoutFrameBars(const RECT& rcClient, AFX_BARPLACE* pBars, int nCount, RECT* prcPane) {
    RECT rest = rcClient;
    // Top and bottom bars take the full width, so they go first.
    for (int i = 0; i < nCount; ++i) {
        AFX_BARPLACE& bar = pBars[i];
        if (bar.dwAlign & CBRS_ALIGN_TOP) {
            bar.rect = RECT{rest.left, rest.top, rest.right, rest.top + bar.nSize};
            rest.top += bar.nSize;
        } else if (bar.dwAlign & CBRS_ALIGN_BOTTOM) {
            bar.rect = RECT{rest.left, rest.bottom - bar.nSize, rest.right, rest.bottom};
            rest.bottom -= bar.nSize;
        }
    }
    for (int i = 0; i < nCount; ++i) {
        AFX_BARPLACE& bar = pBars[i];
        if (bar.dwAlign & CBRS_ALIGN_LEFT) {
            bar.rect = RECT{rest.left, rest.top, rest.left + bar.nSize, rest.bottom};
            rest.left += bar.nSize;
        } else if (bar.dwAlign & CBRS_ALIGN_RIGHT) {
            bar.rect = RECT{rest.right - bar.nSize, rest.top, rest.right, rest.bottom};
            rest.right -= bar.nSize;
        }
    }
    // Bars may need more room than there is: in a height of 40, a top bar of 28 and a bottom bar
    // of 20 leave top 28 and bottom 20. Raising bottom to 28 makes the pane empty instead of
    // inverted.
    rest.right = std::max(rest.right, rest.left);
    rest.bottom = std::max(rest.bottom, rest.top);
    *prcPane = rest;
}
