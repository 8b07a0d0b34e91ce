// CSplitterWnd: a window divided into panes by movable bars.
//
// A static splitter has a fixed number of rows and columns; each pane is a
// window of a run-time class (CreateView) with id AFX_IDW_PANE_FIRST +
// row * 16 + col. Every row but the last keeps its height, every column but
// the last its width; the last takes the rest. Dragging a bar with the mouse
// moves it. Views delete themselves with their windows; panes of other
// classes are released by the splitter.
#pragma once

#include "platform/core/afxres.h"
#include "platform/gui/wnd.h"

#include <memory>
#include <vector>

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // Makes the pane at (row, col): an object of pViewClass (dynamic
    // creation) and its window, sized to the pane; sizeInit is the row's
    // height and the column's width. FALSE when either fails.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    virtual void RecalcLayout();

    // The pane with the focus (or the frame's active view), and moving it.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
    virtual void ActivateNext(BOOL bPrev = FALSE);

    // The width of the bars between panes.
    static constexpr int kBarSize = 6;

protected:
    struct RowColInfo {
        int nIdealSize = 0;
        int nMinSize = 0;
        int nCurSize = 0;
    };

    // Which bar (row bar nRowBar or column bar nColBar, -1 when none) lies
    // under point.
    void HitTestBars(CPoint point, int& nRowBar, int& nColBar) const;
    void LayoutSizes(std::vector<RowColInfo>& infos, int nTotal);
    CRect PaneRect(int row, int col) const;

    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<RowColInfo> m_rows;
    std::vector<RowColInfo> m_cols;
    // Drag state: the bar being moved and where the mouse grabbed it.
    int m_nDragRow = -1;
    int m_nDragCol = -1;
    CPoint m_ptDragStart;
    int m_nDragStartSize = 0;
    // Panes of classes that do not delete themselves with their window (views
    // do): the splitter releases them.
    std::vector<std::unique_ptr<CWnd>> m_ownedPanes;
};
