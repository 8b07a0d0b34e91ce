// CListBox: the list box control, our own, drawn row by row.
//
// Rows are records in one gap buffer (item data, height, selection mark;
// text with LBS_HASSTRINGS), so a list of 10^6 rows costs no Qt object per
// row and a run of k rows inserted or deleted at one place costs O(k).
// Painting visits only the rows inside the invalid area. The window is a
// standard window of the layer: all behaviour is message handling, in
// DefWindowProc, so a subclass's handler that calls Default() (for instance
// CListBox::OnLButtonDown) gets the list box's own behaviour at that point.
//
// Styles: LBS_OWNERDRAWFIXED / LBS_OWNERDRAWVARIABLE (DrawItem, and
// MeasureItem once per row when it is added, or once for all with FIXED),
// LBS_HASSTRINGS (plain text rows when not owner-drawn), LBS_SORT,
// LBS_NOTIFY, LBS_EXTENDEDSEL, LBS_MULTIPLESEL, LBS_WANTKEYBOARDINPUT
// (WM_VKEYTOITEM and WM_CHARTOITEM sent to the list box itself, lParam its
// CListBox*), LBS_NOREDRAW, WS_VSCROLL (shown when the rows do not fit, or
// always, disabled, with LBS_DISABLENOSCROLL). Every list box behaves as if
// LBS_NOINTEGRALHEIGHT were given: the window keeps the height it is given.
//
// Row tops are counted from the top index downward; with all rows of one
// height any row's offset is one multiplication. Scrolling is by rows.
#pragma once

#include "platform/gui/controls/lbconst.h"
#include "platform/gui/controls/listbox_rows.h"
#include "platform/gui/controls/listbox_selection.h"
#include "platform/gui/wnd.h"

class CDC;

// A row as assistive technology reads it (CListBox::GetRowInfo).
struct AFX_LBROWINFO {
    CString strText;          // the text the row shows
    int nLevel = 0;           // depth in a tree list, 0 for the top rows
    BOOL bExpandable = FALSE; // a folder that can be opened
    BOOL bExpanded = FALSE;   // shown open
};

// What assistive technology may do with a row (CListBox::DoRowAction).
constexpr UINT LBRA_SELECT = 0;   // make it the current row, as a click does
constexpr UINT LBRA_OPEN = 1;     // what a double-click or Enter does
constexpr UINT LBRA_EXPAND = 2;   // open a folder one level
constexpr UINT LBRA_COLLAPSE = 3; // close a folder

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox();
    ~CListBox() override; // destroys the window while the object is whole

    // The window's own form beside CWnd's general one, which stays callable
    // (and overridable) on this class as it is on every window.
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // --- Attributes ---------------------------------------------------------------
    int GetCount() const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    // LB_ERR for a missing row. Read straight from the rows, without the
    // message switch: a tree list reads a row's data at every step of its
    // walks.
    LPARAM GetItemData(int nIndex) const {
        return m_rows.IsValid(nIndex) ? m_rows.Data(nIndex) : static_cast<LPARAM>(LB_ERR);
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int GetSel(int nIndex) const;
    int GetText(int nIndex, LPSTR lpszBuffer) const; // no bound, as the classic call
    void GetText(int nIndex, CString& rString) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    // Index of the row at a client point; bOutside when the point lies
    // outside the client area or below the last row.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    // Single selection.
    int GetCurSel() const; // multiple styles: the caret
    int SetCurSel(int nSelect);
    // Multiple selection.
    int SetSel(int nIndex, BOOL bSelect = TRUE); // -1: every row
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
    int GetAnchorIndex() const;
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);

    // --- Operations ---------------------------------------------------------------
    // Without LBS_HASSTRINGS the argument is the item data.
    int AddString(LPCSTR lpszItem);
    int InsertString(int nIndex, LPCSTR lpszItem); // -1: at the end
    int DeleteString(UINT nIndex);
    void ResetContent();
    // A run of rows in one step. InsertRun puts nCount rows at nIndex (-1: at
    // the end), pItems[k] being what LB_INSERTSTRING's lParam would be (the
    // text with LBS_HASSTRINGS, the item data without); DeleteRun takes rows
    // [nFirst, nFirst + nCount) away. The outcome is that of nCount
    // LB_INSERTSTRING calls at nIndex, nIndex + 1, ... or nCount
    // LB_DELETESTRING calls at nFirst: the same rows, data, heights,
    // selection, caret, anchor and top index, MeasureItem once per new row
    // in order (itemID its index; only the first row when MeasuresRowsAlike),
    // DeleteItem once per row with non-zero data
    // in order (itemID nFirst each time). The cost is that of the rows moved
    // and the run, and the list box invalidates, clamps its top index and
    // schedules its scroll bar's update once. Both are refused whole (LB_ERR,
    // nothing changes) for an index or count out of range. While MeasureItem
    // or DeleteItem runs the run is half made or not yet gone, so they must
    // not read or change the list box's rows. InsertRun returns the index of
    // the first new row, DeleteRun the count of rows left.
    int InsertRun(int nIndex, const LPARAM* pItems, int nCount);
    int DeleteRun(int nFirst, int nCount);
    // Reserves room for nItems more rows.
    int InitStorage(int nItems, UINT nBytes);
    // Redrawing on or off through WM_SETREDRAW, so the list box hears of it.
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw)); }

    // --- Overridables ---------------------------------------------------------------
    // Owner-drawn list boxes draw one row; called for rows inside the area
    // being painted (ODA_DRAWENTIRE, clipped to the row) and when a row's
    // selection (ODA_SELECT) or focus (ODA_FOCUS) changes. The default draws
    // the row's text with LBS_HASSTRINGS and nothing otherwise.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Owner-drawn variable list boxes: the height of a row being added;
    // itemHeight comes in as the font's height. The default keeps it.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // TRUE when MeasureItem gives every row the same height, whatever its
    // index and data, for as long as a run of rows goes in: InsertRun then
    // measures the run's first row only and gives each row its height. The
    // default says FALSE (MeasureItem once per row).
    virtual BOOL MeasuresRowsAlike() const;
    // Sorted owner-drawn list boxes without strings: order of two rows'
    // data, -1, 0 or 1. The default calls them equal.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    // Called for each row with non-zero data as it is removed (also when the
    // window is destroyed). The default does nothing.
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

    // --- Assistive technology ---------------------------------------------------------
    // A screen reader reads an owner-drawn list through these; they are asked
    // for one row at a time, only when it is read, never for all rows.
    // Whether the rows form a tree (levels, folders). The default: FALSE.
    virtual BOOL IsTreeList() const;
    // What row nIndex shows; FALSE when there is no such row. The default
    // gives the text of a list box with strings, and no text otherwise.
    virtual BOOL GetRowInfo(int nIndex, AFX_LBROWINFO* pInfo) const;
    // Does to row nIndex what the user would (LBRA_*); FALSE when the row
    // does not exist or the action means nothing for it. The default selects
    // the row as a click does, and for LBRA_OPEN then tells the parent of a
    // double-click (LBN_DBLCLK, with LBS_NOTIFY); it cannot expand.
    virtual BOOL DoRowAction(int nIndex, UINT nAction);
    // The caret row, -1 without rows; whether the list has the focus and a row.
    int GetFocusRow() const;
    BOOL HasFocusRow() const;
    BOOL IsMultiSelect() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Messages of the list box (listbox.cpp).
    LRESULT OnListBoxMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    void InitFromStyle(DWORD dwStyle);
    int InsertRow(int nIndex, LPARAM lParam);
    int SortedPosition(LPARAM lParam);
    int DeleteRow(int nIndex);
    void ResetRows();
    void CallDeleteItem(int nIndex);
    int DefaultItemHeight();
    // InsertRun's rows one at a time, each measured (with bMeasure) and,
    // with strings, given its text.
    void InsertRowByRow(int nIndex, const LPARAM* pItems, int nCount, bool bMeasure, UINT cxClient,
                        int nKnownHeight);
    int FindRow(int nStartAfter, LPCSTR lpszItem, bool bExact) const;
    void Notify(WORD nCode);

    // Geometry and painting (listbox_view.cpp).
    static UINT LayoutMessage();
    int ClientHeight() const;
    int ClientWidth() const;
    void NoteClientSize();
    int LastFullyVisible() const; // the last row wholly inside the client area
    int RowsPerPage() const;      // rows wholly visible from the top index, at least 1
    int MaxTopIndex() const;      // the top index that shows the last row at the bottom
    CRect RowRect(int nIndex) const;
    int RowAt(int y, bool* pOutside) const;
    void SetTop(int nIndex);
    void EnsureVisible(int nIndex);
    void ClampTop();
    void UpdateScrollBar();
    void FlushLayout();
    // After rows came or went (or changed height) from nFirstChanged down;
    // bShrank when the top index may now be past the last full page.
    void AfterRowsChanged(int nFirstChanged, bool bShrank = true);
    void InvalidateFrom(int nIndex);
    void InvalidateRows(int nFirst, int nLast);
    bool CanDrawNow() const;
    void Paint();
    void DrawRow(CDC* pDC, int nIndex, const CRect& rc, UINT nAction);
    void DrawRowNow(int nIndex, UINT nAction);
    void DrawTextRow(const DRAWITEMSTRUCT& dis);
    // Draws the rows whose selection or focus changed (or invalidates them).
    void FlushSelectionChanges();
    void OnRedrawChanged(BOOL bRedraw);

    // Mouse and keyboard (listbox_input.cpp).
    void OnButtonDown(WPARAM nFlags, LPARAM lPos, bool bDouble);
    void OnButtonUp();
    void OnMouseMoveDrag(LPARAM lPos);
    void OnWheel(WPARAM wParam);
    void OnScroll(UINT nCode);
    void OnKey(UINT nVirtKey);
    void OnCharacter(UINT nChar);
    void OnFocus(bool bFocus);
    void MoveCaretTo(int nTarget);

    ListBoxRows m_rows;
    ListBoxSelection m_sel;
    DWORD m_dwLbStyle = 0;
    int m_nTop = 0;
    int m_cxClient = 0;
    int m_cyClient = 0;
    UINT m_nCtlID = 0;                // the child id, for the owner-draw structures
    int m_nItemHeight = 0;            // default row height; 0 until the font is known
    int m_nWheelRest = 0;             // wheel movement not yet turned into rows
    int m_nInvalidFromY = 0x7FFFFFFF; // everything below is already invalid
    bool m_bRedraw = true;
    bool m_bLayoutPending = false; // the scroll bar waits for redraw or a posted update
    bool m_bPaintPending = false;  // something changed while redraw was off
    bool m_bFocus = false;
    bool m_bTracking = false;
    bool m_bHasVScroll = false; // made with WS_VSCROLL (the bar hides while all rows fit)
    bool m_bMeasuredFixed = false;
};
