// CStatusBar: a row of text panes along the bottom of the frame.
//
// SetIndicators makes one pane per id: ID_SEPARATOR panes hold texts the
// program sets (pane 0 is the message pane, which stretches and has no
// border), other ids are indicators whose text comes from the string table
// ("CAP" for ID_INDICATOR_CAPS) and shows while the lock key is on.
// SetWindowText on the bar writes pane 0.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gui/frames/ctrlbar.h"

#include <vector>

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;
    ~CStatusBar() override = default;

    // The bar's own form beside CWnd's general one, which stays callable
    // (and overridable) on this class as it is on every window.
    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);

    // Replaces all panes; may be called again with another count. FALSE when
    // an indicator's string is missing (its pane stays, empty).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const override { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in the bar's client coordinates, border included.
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    void GetPaneText(int nIndex, CString& rString) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    // Whether the pane shows its text: an indicator only while its key is on.
    BOOL IsPaneTextShown(int nIndex) const;
    // cxWidth is the width of the pane's text area; its rectangle adds the
    // border. The width of a stretching pane is its least width.
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Paints the bar's face, every pane's border and text, all within the
    // clip region of pDC.
    void DoPaint(CDC* pDC) override;
    // Shows or hides the key indicators as the lock keys change.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Pane {
        UINT nID;
        UINT nStyle; // SBPS_*
        int cxText;
        CString strText;
        BOOL bOn; // an indicator's key is on (its text shows)
    };

    // The pane rectangles for the current client size.
    void CalcPaneRects(std::vector<RECT>& rects) const;
    void DrawPane(CDC* pDC, const RECT& rect, const Pane& pane);
    int TextHeight() const;
    int TextWidth(LPCSTR lpsz) const;

    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    std::vector<Pane> m_panes;
};
