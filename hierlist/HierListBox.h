// CHierListBox: an owner-drawn list box that shows a tree of CHierListItem.
//
// The tree is never copied. Each row's data is the pointer of the item shown
// there, and the rows form a pre-order listing of the open part of the tree:
// the root's children at the top, and below each open item the rows of its
// children, each followed by its own rows while it is open. An item's subtree
// ends at the first following row whose level is not greater than its own.
// Expanding and collapsing insert and delete rows in place; the open state
// lives in the items (m_bExpanded), so it outlives the window and is shared by
// every list box that shows the same items. The list box owns no item.
//
// The window is made with LBS_OWNERDRAWVARIABLE, LBS_NOINTEGRALHEIGHT,
// LBS_WANTKEYBOARDINPUT and LBS_EXTENDEDSEL or LBS_MULTIPLESEL, without
// LBS_HASSTRINGS: the current row is the one LB_GETCURSEL reports, the row
// that holds the focus.
#pragma once

#include "hierlist/HierListItem.h"
#include "platform/core/dib.h"
#include "platform/gui/controls/listbox.h"

class CHierListBox : public CListBox {
    DECLARE_DYNAMIC(CHierListBox)
public:
    CHierListBox();
    // Destroys a window that still exists (so its rows and pictures are freed
    // through WM_DESTROY) and a picture sheet loaded for a window never made.
    ~CHierListBox() override;

    // Writes the row count and every row's item (see the .cpp for the text).
    void Dump(CDumpContext& dc) const override;

    // --- Set-up and clean-up ----------------------------------------------------------
    // Loads the picture sheet, a bitmap resource of columns x rows cells whose
    // bottom-left pixel's colour becomes the window colour. May be called
    // before the window exists. The last argument is not used.
    BOOL LoadPictures(UINT nBitmapID, UINT nColumns, UINT nRows, BOOL bDrawLines, UINT nReserved);
    // Reads the font height and sets the row height from it.
    void UpdateMetrics();
    // Every row is the larger of a picture cell and a line of text high.
    // Final, since it reads nothing of the row: a run of rows is measured
    // by its first row.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) final;
    BOOL MeasuresRowsAlike() const final { return TRUE; }
    // Draws one row: tree lines, picture, text, selection and focus.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Makes pRoot the tree (marked open) and appends one row per child. Rows
    // already present stay, and the children's open state is not touched.
    void SetRoot(CHierListItem* pRoot);
    // Releases the root's display children and the picture sheet.
    void FreeResources();

    // --- Queries ----------------------------------------------------------------------
    // The item of a row, or null when the row does not exist.
    CHierListItem* GetRowItem(int nRow) const;
    // The item of a row known to exist.
    CHierListItem* GetItemAt(int nRow) const;
    static CHierListItem* ItemFromData(LPARAM lData) {
        return reinterpret_cast<CHierListItem*>(lData);
    }
    static BOOL IsItemExpanded(LPARAM lData) { return ItemFromData(lData)->m_bExpanded; }
    // The current item can be expanded / is a leaf; both FALSE with no current row.
    BOOL CurrentHasChildren() const;
    BOOL CurrentIsLeaf() const;

    // --- Actions on the current row -----------------------------------------------------
    // One level (bAll FALSE) or the whole subtree (bAll TRUE), with redrawing
    // off so that the new rows are painted once; then scrolls them into view.
    void Expand(BOOL bAll);
    void Collapse();
    // The open action: a leaf goes to OnItemOpened; an open folder collapses
    // unless Shift is down; otherwise the folder expands, fully with Shift.
    void Open();

    // --- Row operations -----------------------------------------------------------------
    // Inserts the rows of the children of the item at row *pRow (and with bAll
    // those of every folder below it), walking over rows already shown; the
    // new rows go into the list box in runs of consecutive rows.
    // Returns the number of rows covered and leaves *pRow on the last of them.
    int ExpandItem(int* pRow, BOOL bAll);
    // Deletes the rows of a row's subtree in one run and closes the item and
    // every open folder among them; then releases their children, innermost
    // folders first. The window is redrawn once, from the row down.
    void CollapseRow(int nRow);
    // Scrolls so that row nFirst and the nCount rows below it show where they
    // can, never moving row nFirst above the top edge.
    void EnsureRowsVisible(int nFirst, int nCount);
    // Inserts closed rows for children of an open item that have no row yet,
    // at their chain position, after the tree has grown.
    void RefreshItem(CHierListItem* pItem);
    // The same for the item and every open folder below it whose children
    // show: after a search, which can add rows anywhere in its results.
    void RefreshSubtree(CHierListItem* pItem);

    // --- Reports --------------------------------------------------------------------------
    // An item without children was opened. The default sends WM_LBUTTONDBLCLK
    // (0, 0) to the parent window when there is one.
    virtual void OnItemOpened(CHierListItem* pItem);
    // A mouse click made pItem current. The default does nothing.
    virtual void OnItemSelected(CHierListItem* pItem);

    // --- What a screen reader reads and does (HierListAccess.cpp) ----------------------
    BOOL IsTreeList() const override;
    // The row's text as drawn, its depth below the top rows, whether it can
    // be opened and whether it shows open (the item's m_bExpanded, which
    // also chooses its picture).
    BOOL GetRowInfo(int nIndex, AFX_LBROWINFO* pInfo) const override;
    // Each action first makes the row current as a click does (and reports
    // it, OnItemSelected); then LBRA_OPEN is Open, as Enter; LBRA_EXPAND
    // expands a closed folder one level and LBRA_COLLAPSE closes an open one.
    BOOL DoRowAction(int nIndex, UINT nAction) override;

    // --- Drawing helpers ------------------------------------------------------------------
    // Fills (x, y)-(x + cx, y + cy) with the background colour of hDC.
    static void DrawTreeLine(HDC hDC, int x, int y, int cx, int cy);
    // 0x00BBGGRR to a colour-table entry (blue, green, red, 0).
    static RGBQUAD ColorRefToRGBQuad(COLORREF cr);

    HDC m_hMemDC;           // holds the picture sheet; 0 before the first load
    HBITMAP m_hBitmap;      // the picture sheet, selected into m_hMemDC
    HBITMAP m_hOldBitmap;   // what m_hMemDC held before m_hBitmap
    SHORT m_cyCell;         // picture cell height
    SHORT m_cxCell;         // picture cell width, also the indent per level
    SHORT m_cyFont;         // character height of the list box font
    SHORT m_cyRow;          // row height: the larger of m_cyCell and m_cyFont
    WORD m_nBitmapID;       // resource id of the picture sheet
    WORD m_nRows;           // picture rows of the sheet
    WORD m_nColumns;        // picture columns of the sheet
    BOOL m_bDrawLines;      // draw tree lines
    CHierListItem* m_pRoot; // the tree, not owned; its children are the top rows

protected:
    void OnDestroy();
    void OnSysColorChange();
    void OnLButtonDown(UINT nFlags, CPoint point);
    int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex);

    DECLARE_MESSAGE_MAP()

private:
    int GetCurrentRow() const;
    // TRUE when the row after nRow shows a child of pItem: its children's
    // rows are present in this list box, whatever its open state says.
    BOOL ChildRowsFollow(int nRow, CHierListItem* pItem) const;
    // The last row of the subtree shown from row nRow on (nRow itself when
    // nothing indented follows it).
    int LastRowOfSubtree(int nRow) const;
    // The row after pItem's own row, where its children's rows start (0 for
    // the root, which has no row); -1 when pItem has no row here.
    int FirstChildRow(CHierListItem* pItem) const;
    // RefreshSubtree's walk over pItem's children from row nCursor; returns
    // the row after the subtree.
    int RefreshRows(CHierListItem* pItem, int nCursor);
    void FreePictures();
};
