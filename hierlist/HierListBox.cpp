// CHierListBox: rows, expansion and collapse, messages and the dump.
// The drawing side is in HierListDraw.cpp.
#include "hierlist/HierListBox.h"

#include "hierlist/HierTreeWalk.h"
#include "platform/core/dump.h"
#include "platform/gui/gdi.h"
#include "platform/gui/wnd.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CHierListBox, CListBox)

BEGIN_MESSAGE_MAP(CHierListBox, CListBox)
ON_WM_DESTROY()
ON_WM_SYSCOLORCHANGE()
ON_WM_LBUTTONDOWN()
ON_WM_CHARTOITEM()
END_MESSAGE_MAP()

CHierListBox::CHierListBox()
    : m_hMemDC(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr), m_cyCell(0), m_cxCell(0),
      m_cyFont(0), m_cyRow(0), m_nBitmapID(0), m_nRows(0), m_nColumns(0), m_bDrawLines(FALSE),
      m_pRoot(nullptr) {}

CHierListBox::~CHierListBox() {
    // The base destructor would destroy the window only after this class is
    // gone, when WM_DESTROY no longer reaches OnDestroy.
    if (m_hWnd != nullptr)
        DestroyWindow();
    FreePictures();
}

// --- Set-up and clean-up --------------------------------------------------------------

void CHierListBox::SetRoot(CHierListItem* pRoot) {
    m_pRoot = pRoot;
    if (pRoot == nullptr)
        return;
    pRoot->m_bExpanded = TRUE;
    for (CHierListItem* pChild = pRoot->GetFirstChild(); pChild != nullptr;
         pChild = pChild->GetNextSibling())
        AddString(reinterpret_cast<LPCSTR>(pChild));
}

void CHierListBox::FreeResources() {
    if (m_pRoot != nullptr)
        m_pRoot->ReleaseChildren();
    FreePictures();
}

void CHierListBox::FreePictures() {
    if (m_hBitmap != nullptr) {
        if (m_hOldBitmap != nullptr) {
            ::SelectObject(m_hMemDC, m_hOldBitmap);
            m_hOldBitmap = nullptr;
        }
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    }
    if (m_hMemDC != nullptr) {
        ::DeleteDC(m_hMemDC);
        m_hMemDC = nullptr;
    }
}

// --- Queries ---------------------------------------------------------------------------

// The list box's member calls are its LB_* messages without the dispatch
// through the message maps, which was most of the cost of a row operation:
// sent as messages, a full expansion of 10^5 groups took 46 ms instead of
// 25, its collapse 55 ms instead of 30, the refresh of the root 28 ms
// instead of 9.
CHierListItem* CHierListBox::GetRowItem(int nRow) const {
    const LPARAM lData = GetItemData(nRow);
    if (lData == LB_ERR)
        return nullptr;
    return ItemFromData(lData);
}

CHierListItem* CHierListBox::GetItemAt(int nRow) const {
    return ItemFromData(GetItemData(nRow));
}

int CHierListBox::GetCurrentRow() const {
    return GetCurSel();
}

BOOL CHierListBox::CurrentHasChildren() const {
    int nRow = GetCurrentRow();
    if (nRow == LB_ERR)
        return FALSE;
    CHierListItem* pItem = GetRowItem(nRow);
    return pItem != nullptr && pItem->HasChildren();
}

BOOL CHierListBox::CurrentIsLeaf() const {
    int nRow = GetCurrentRow();
    if (nRow == LB_ERR)
        return FALSE;
    CHierListItem* pItem = GetRowItem(nRow);
    return pItem != nullptr && !pItem->HasChildren();
}

BOOL CHierListBox::ChildRowsFollow(int nRow, CHierListItem* pItem) const {
    CHierListItem* pNext = GetRowItem(nRow + 1);
    return pNext != nullptr && pNext->GetLevel() > pItem->GetLevel();
}

// --- Actions on the current row -----------------------------------------------------------

void CHierListBox::Expand(BOOL bAll) {
    int nSel = GetCurrentRow();
    if (nSel == LB_ERR)
        return;
    // The list box inserts a run of rows in time proportional to the run, and
    // with redrawing off paints them once: fully expanding a folder of 10^5
    // groups (126,853 rows) takes about 8 ms, where Qt's QTreeView::expandAll
    // takes about 70 ms on the same tree (bench/hierlist, docs/performance.md).
    SendMessage(WM_SETREDRAW, FALSE);
    // Room for every row first, so that the row buffer grows once. A full
    // expansion of a subtree whose rows are not shown reserves its room
    // itself, once it has gathered the rows.
    CHierListItem* pItem = GetRowItem(nSel);
    if (pItem != nullptr && (!bAll || ChildRowsFollow(nSel, pItem)))
        InitStorage(pItem->CountRowsBelow(bAll), 0);
    int nRow = nSel;
    int nCount = ExpandItem(&nRow, bAll);
    EnsureRowsVisible(nSel, nCount);
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate(TRUE);
}

void CHierListBox::Collapse() {
    int nSel = GetCurrentRow();
    if (nSel == LB_ERR)
        return;
    CollapseRow(nSel);
}

void CHierListBox::Open() {
    int nRow = GetCurrentRow();
    if (nRow == LB_ERR)
        return;
    CHierListItem* pItem = GetRowItem(nRow);
    if (pItem == nullptr)
        return;
    // A key that is down has its state's high bit set; the layer mirrors it
    // into 0x80 of the low byte, as the classic interface did.
    const SHORT nShiftState = GetKeyState(VK_SHIFT);
    const BOOL bShift = nShiftState < 0 || (nShiftState & 0x80) != 0;

    if (!pItem->HasChildren()) {
        OnItemOpened(pItem);
        return;
    }
    if (!bShift && pItem->m_bExpanded)
        CollapseRow(nRow);
    else
        Expand(bShift);
}

// --- Row operations -------------------------------------------------------------------------

namespace {

// The rows of a whole subtree, gathered before any goes in: then the row
// buffer is made large enough for them once, without a walk over the
// subtree that only counts (at 10^6 rows a walk costs about as much as the
// rows' insertion). They are kept in pieces, so that gathering them moves
// nothing.
class CSubtreeRows final : public CHierRowSink {
public:
    static constexpr size_t s_nPiece = 8192;

    CSubtreeRows() { NewPiece(); }
    ~CSubtreeRows() = default;

    // Inserts the nCount rows gathered at row nAt on.
    void InsertInto(CHierListBox& list, int nAt, int nCount) {
        list.InitStorage(nCount, 0);
        for (const auto& pPiece : m_pieces) {
            const int nTake = std::min(nCount, static_cast<int>(s_nPiece));
            list.InsertRun(nAt, pPiece.get(), nTake);
            nAt += nTake;
            nCount -= nTake;
        }
    }

private:
    void Overflow() override { NewPiece(); }
    void NewPiece() {
        m_pieces.push_back(std::make_unique_for_overwrite<LPARAM[]>(s_nPiece));
        m_pNext = m_pieces.back().get();
        m_pEnd = m_pNext + s_nPiece;
    }

    std::vector<std::unique_ptr<LPARAM[]>> m_pieces;
};

// The rows an expansion adds, gathered into runs of consecutive rows: each
// run goes into the list box in one step (CListBox::InsertRun) once the walk
// adds a row somewhere else or ends. The walk reads the rows as if the run
// gathered so far were in the list box already, so it sees and does exactly
// what inserting row by row would.
class CExpansionRuns final : public CHierRowSink {
public:
    explicit CExpansionRuns(CHierListBox& list)
        : m_list(list), m_items(std::make_unique_for_overwrite<LPARAM[]>(s_nPiece)) {
        m_pNext = m_items.get();
        m_pEnd = m_pNext + s_nPiece;
    }
    ~CExpansionRuns() = default;

    static constexpr size_t s_nPiece = 8192;

    CHierListItem* RowItem(int nRow) const {
        const int nRun = RunLength();
        if (nRun == 0 || nRow < m_nAt)
            return m_list.GetRowItem(nRow);
        if (nRow < m_nAt + nRun)
            return CHierListBox::ItemFromData(m_items[static_cast<size_t>(nRow - m_nAt)]);
        return m_list.GetRowItem(nRow - nRun);
    }

    BOOL ChildRowsFollow(int nRow, CHierListItem* pItem) const {
        CHierListItem* pNext = RowItem(nRow + 1);
        return pNext != nullptr && pNext->GetLevel() > pItem->GetLevel();
    }

    int LastRowOfSubtree(int nRow) const {
        const CHierListItem* pItem = RowItem(nRow);
        if (pItem == nullptr)
            return nRow;
        const SHORT nLevel = pItem->GetLevel();
        for (const CHierListItem* pNext = RowItem(nRow + 1);
             pNext != nullptr && pNext->GetLevel() > nLevel; pNext = RowItem(nRow + 1))
            ++nRow;
        return nRow;
    }

    // A new row for pItem at nRow; rows only ever come after the last one.
    // A long run goes in in pieces that stay in the cache; each piece lands
    // where the list box's hole already is.
    void Insert(int nRow, CHierListItem* pItem) {
        StartRunAt(nRow);
        Add(pItem);
    }

    void Flush() {
        const int nRun = RunLength();
        if (nRun == 0)
            return;
        m_list.InsertRun(m_nAt, m_items.get(), nRun);
        m_nAt += nRun;
        m_pNext = m_items.get();
    }

    int Expand(int* pRow, BOOL bAll);

private:
    int RunLength() const { return static_cast<int>(m_pNext - m_items.get()); }
    // Makes the run continue at nRow: the run so far goes in unless it ends
    // just above it.
    void StartRunAt(int nRow) {
        if (RunLength() != 0 && nRow != m_nAt + RunLength())
            Flush();
        if (RunLength() == 0)
            m_nAt = nRow;
    }
    void Overflow() override { Flush(); }

    CHierListBox& m_list;
    std::unique_ptr<LPARAM[]> m_items; // the run's item data, for rows m_nAt on
    int m_nAt = 0;
};

int CExpansionRuns::Expand(int* pRow, BOOL bAll) {
    CHierListItem* pItem = RowItem(*pRow);
    if (pItem == nullptr)
        return 0;
    // Whether the children already have rows is read from the rows, not from
    // the open state: another list box on the same tree, or an earlier window,
    // may have left the item open while this list shows it closed, and walking
    // rows that are not there would expand the wrong items.
    const BOOL bShown = ChildRowsFollow(*pRow, pItem);
    pItem->m_bExpanded = TRUE;
    if (bAll && !bShown) {
        // Nothing below shows: the whole subtree's rows go in, in tree order,
        // gathered by the item's own walk. They follow the rows so far, which
        // go in first.
        Flush();
        CSubtreeRows subtree;
        const int nCount = pItem->ListRowsBelow(subtree);
        subtree.InsertInto(m_list, *pRow + 1, nCount);
        *pRow += nCount;
        return nCount;
    }
    int nCount = 0;
    for (CHierListItem* pChild = pItem->GetFirstChild(); pChild != nullptr;
         pChild = pChild->GetNextSibling()) {
        ++*pRow;
        // Each row stepped over must hold the child expected there. A child
        // without one (the tree grew below a folder that was shown) gets a
        // closed row, so that no tree, however it changed, leads the walk
        // onto the wrong rows or past the last one.
        if (!bShown || RowItem(*pRow) != pChild) {
            Insert(*pRow, pChild);
            if (bShown)
                pChild->m_bExpanded = FALSE;
        }
        if (bAll && pChild->HasChildren())
            nCount += Expand(pRow, TRUE);
        else if (bShown)
            *pRow = LastRowOfSubtree(*pRow);
        ++nCount;
    }
    return nCount;
}

// The rows a collapse reads, a window of them at a time.
class CCollapseRows final : public CHierRowReader {
public:
    explicit CCollapseRows(const CHierListBox& list) : m_list(list) { m_ppItems = m_window; }
    ~CCollapseRows() = default;

private:
    static constexpr int s_nWindow = 1024;

    CHierListItem* Refill(int nRow) override {
        m_nFirst = nRow;
        m_nCount = 0;
        const int nRows = m_list.GetCount();
        if (nRow < 0 || nRow >= nRows)
            return nullptr;
        const int nTake = std::min(s_nWindow, nRows - nRow);
        // As GetRowItem reads them, with the list box's inline read.
        for (int k = 0; k < nTake; ++k) {
            const LPARAM lData = m_list.GetItemData(nRow + k);
            m_window[k] = lData == LB_ERR ? nullptr : CHierListBox::ItemFromData(lData);
        }
        m_nCount = static_cast<size_t>(nTake);
        return m_window[0];
    }

    const CHierListBox& m_list;
    CHierListItem* m_window[s_nWindow];
};

} // namespace

int CHierListBox::ExpandItem(int* pRow, BOOL bAll) {
    CExpansionRuns runs(*this);
    const int nCount = runs.Expand(pRow, bAll);
    runs.Flush();
    return nCount;
}

int CHierListBox::LastRowOfSubtree(int nRow) const {
    const CHierListItem* pItem = GetRowItem(nRow);
    if (pItem == nullptr)
        return nRow;
    const SHORT nLevel = pItem->GetLevel();
    for (const CHierListItem* pNext = GetRowItem(nRow + 1);
         pNext != nullptr && pNext->GetLevel() > nLevel; pNext = GetRowItem(nRow + 1))
        ++nRow;
    return nRow;
}

void CHierListBox::CollapseRow(int nRow) {
    RECT rcRow{};
    GetItemRect(nRow, &rcRow);
    CHierListItem* pItem = GetRowItem(nRow);
    if (pItem == nullptr)
        return;
    // Rows shown below an item that another list box closed still go.
    if (!pItem->m_bExpanded && !ChildRowsFollow(nRow, pItem))
        return;
    // The subtree's rows go in one run: the list box invalidates what shows
    // from there down (everything when the top index moved) and clamps its
    // top index once. The children are released once their rows are gone.
    CCollapseRows rows(*this);
    std::vector<CHierListItem*> released;
    const int nEnd = pItem->CloseRows(nRow, rows, released);
    DeleteRun(nRow + 1, nEnd - nRow - 1);
    for (CHierListItem* pReleased : released)
        pReleased->ReleaseChildren();
    InvalidateRect(&rcRow, TRUE);
}

void CHierListBox::EnsureRowsVisible(int nFirst, int nCount) {
    if (m_cyRow <= 0)
        return; // no metrics yet: nothing to measure the window by
    const int nTop = GetTopIndex();
    RECT rcClient{};
    GetClientRect(&rcClient);
    const int nVisible = (rcClient.bottom + 1) / m_cyRow;
    const int nRoom = nVisible - nFirst + nTop; // rows from nFirst to the bottom edge
    if (nRoom > nCount)
        return;
    // The children come into view, but the expanded row never leaves the top.
    SetTopIndex(std::min(nFirst, nFirst + nCount + 1 - nVisible));
}

int CHierListBox::FirstChildRow(CHierListItem* pItem) const {
    if (pItem == m_pRoot)
        return 0;
    const int nRows = GetCount();
    for (int nRow = 0; nRow < nRows; ++nRow)
        if (GetItemAt(nRow) == pItem)
            return nRow + 1;
    return -1;
}

void CHierListBox::RefreshItem(CHierListItem* pItem) {
    if (pItem == nullptr || !pItem->m_bExpanded)
        return;
    CHierListItem* pChild = pItem->GetFirstChild();
    if (pChild == nullptr)
        return;

    int nCursor = FirstChildRow(pItem);
    if (nCursor < 0)
        return; // the item has no row here

    for (; pChild != nullptr; pChild = pChild->GetNextSibling()) {
        if (GetRowItem(nCursor) == pChild) {
            // Shown already: step over its row and its open subtree, which
            // for the last child is only work (a top folder opened in full
            // has a million rows).
            if (pChild->GetNextSibling() == nullptr)
                break;
            const SHORT nLevel = pChild->GetLevel();
            ++nCursor;
            for (CHierListItem* pRowItem = GetRowItem(nCursor);
                 pRowItem != nullptr && pRowItem->GetLevel() > nLevel;
                 pRowItem = GetRowItem(nCursor))
                ++nCursor;
        } else {
            // New: a closed row at its chain position.
            InsertString(nCursor, reinterpret_cast<LPCSTR>(pChild));
            pChild->m_bExpanded = FALSE;
            ++nCursor;
        }
    }
}

// The search can grow any open folder of its results subtree, not only the
// folder itself: each shown child whose own children show is brought up to
// date in the same pass, so the cost is that of the subtree's rows.
void CHierListBox::RefreshSubtree(CHierListItem* pItem) {
    if (pItem == nullptr || !pItem->m_bExpanded)
        return;
    int nCursor = FirstChildRow(pItem);
    if (nCursor < 0)
        return; // the item has no row here
    RefreshRows(pItem, nCursor);
}

int CHierListBox::RefreshRows(CHierListItem* pItem, int nCursor) {
    for (CHierListItem* pChild = pItem->GetFirstChild(); pChild != nullptr;
         pChild = pChild->GetNextSibling()) {
        if (GetRowItem(nCursor) == pChild) {
            if (pChild->HasChildren() && ChildRowsFollow(nCursor, pChild))
                nCursor = RefreshRows(pChild, nCursor + 1);
            else
                nCursor = LastRowOfSubtree(nCursor) + 1;
        } else {
            InsertString(nCursor, reinterpret_cast<LPCSTR>(pChild));
            pChild->m_bExpanded = FALSE;
            ++nCursor;
        }
    }
    return nCursor;
}

// --- Reports -------------------------------------------------------------------------------

void CHierListBox::OnItemOpened(CHierListItem*) {
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_LBUTTONDBLCLK, 0, 0);
}

void CHierListBox::OnItemSelected(CHierListItem*) {}

// --- Messages ------------------------------------------------------------------------------

void CHierListBox::OnDestroy() {
    CListBox::OnDestroy();
    FreeResources();
}

void CHierListBox::OnSysColorChange() {
    CListBox::OnSysColorChange();
    // The sheet's background entry takes the new window colour.
    LoadPictures(m_nBitmapID, m_nColumns, m_nRows, m_bDrawLines, 0);
    Invalidate(TRUE);
}

void CHierListBox::OnLButtonDown(UINT nFlags, CPoint point) {
    CListBox::OnLButtonDown(nFlags, point); // moves the current row
    const int nRow = GetCurrentRow();
    if (nRow == LB_ERR)
        return;
    if (CHierListItem* pItem = GetRowItem(nRow))
        OnItemSelected(pItem);
}

int CHierListBox::OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex) {
    if (nChar == '\r') // Enter
        Open();
    return CListBox::OnCharToItem(nChar, pListBox, nIndex);
}

// --- Dump ----------------------------------------------------------------------------------

// "\nHierListDump follows - List has 9items...\n", then one line per row:
// "Item 0: a CHierTestItem: Str val of \"Item 11000 :)\"\n".
void CHierListBox::Dump(CDumpContext& dc) const {
    CListBox::Dump(dc);
    const int nRows = GetCount();
    dc << "\nHierListDump follows - List has " << nRows << "items...\n";
    for (int i = 0; i < nRows; ++i)
        dc << "Item " << i << ": " << static_cast<const CObject*>(GetRowItem(i)) << "\n";
}
