// The list box's messages: rows, data, selection, queries.
#include "platform/gui/controls/listbox.h"

#include "platform/gui/accessibility.h"
#include "platform/gui/gdi.h"

#include <algorithm>
#include <cstring>

// Each LB_ message is answered by OnListBoxMessage, and DefWindowProc offers it every message
// before it looks at layout, painting, mouse, keyboard and focus. Most public member functions
// call that same handler directly, so a call and a message behave alike. Row contents live in
// m_rows and selection, caret and anchor in m_sel; both must be told of each insertion and
// removal. An edit therefore runs in a fixed order: owner callbacks, m_rows, m_sel,
// AfterRowsChanged, then the accessibility notice. The style bits read by InitFromStyle decide
// whether rows hold strings or bare item data, and how they are measured and selected.
IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
// Heights above this are refused, as the classic control refuses them.
constexpr int s_nMaxItemHeight = 255;

// The extended bit is tested first, so a style with both LBS_EXTENDEDSEL and LBS_MULTIPLESEL gives
// an extended list.
ListBoxSelStyle SelStyleOf(DWORD dwStyle) {
    if (dwStyle & LBS_EXTENDEDSEL)
        return ListBoxSelStyle::Extended;
    if (dwStyle & LBS_MULTIPLESEL)
        return ListBoxSelStyle::Multiple;
    return ListBoxSelStyle::Single;
}
} // namespace

// Single is only the starting style; InitFromStyle replaces it once the window's style is known.
CListBox::CListBox() : m_sel(m_rows, ListBoxSelStyle::Single) {}

// When this body runs, the derived part of the object is already gone, so virtual calls made from
// WM_DESTROY end at CListBox's own versions. A derived class that releases row data in DeleteItem
// must destroy the window in its own destructor.
CListBox::~CListBox() {
    // While the object is still a CListBox, so WM_DESTROY reaches DeleteItem.
    DestroyWindow();
}

// The null class name leaves the choice of window class to PreCreateWindow.
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListBox::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // A class name set by a derived class is kept. The default one needs CS_DBLCLKS: without it
    // the system sends no WM_LBUTTONDBLCLK, and the second press of a double click would arrive as
    // a plain WM_LBUTTONDOWN.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    InitFromStyle(static_cast<DWORD>(cs.style));
    return TRUE;
}

// Runs twice for a window made through PreCreateWindow, there and again in WM_CREATE, so it only
// sets state from the style and must stay repeatable.
void CListBox::InitFromStyle(DWORD dwStyle) {
    m_dwLbStyle = dwStyle;
    // Rows hold strings unless the list is owner-drawn without LBS_HASSTRINGS. A style with
    // neither owner-draw bit stores strings even if LBS_HASSTRINGS is absent; LBS_OWNERDRAWFIXED
    // alone stores only item data.
    m_rows.SetHasStrings((dwStyle & LBS_HASSTRINGS) ||
                         !(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)));
    m_sel.SetStyle(SelStyleOf(dwStyle));
    m_bRedraw = !(dwStyle & LBS_NOREDRAW);
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
}

// Gives the height of a row nobody has measured: the cached value if there is one, else the font's
// height, which a fixed owner-drawn list then offers to its owner for change. A cached height of 0
// means not known yet, which is how WM_SETFONT forces a new calculation.
int CListBox::DefaultItemHeight() {
    if (m_nItemHeight > 0) [[likely]]
        return m_nItemHeight;
    // Stands when there is no window yet or the font's metrics cannot be read.
    int height = 16;
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        CFont* pFont = GetFont();
        // Without a font of its own the list measures with whatever font the device context has,
        // and there is nothing to put back afterwards.
        CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
        TEXTMETRIC tm{};
        if (dc.GetTextMetrics(&tm) && tm.tmHeight > 0)
            height = tm.tmHeight;
        if (pOld)
            dc.SelectObject(pOld);
    }
    if ((m_dwLbStyle & LBS_OWNERDRAWFIXED) && !m_bMeasuredFixed) {
        // A fixed owner-drawn list asks its owner once for the height of all rows.
        m_bMeasuredFixed = true;
        MEASUREITEMSTRUCT mis{ODT_LISTBOX,
                              m_nCtlID,
                              0,
                              static_cast<UINT>(std::max(ClientWidth(), 0)),
                              static_cast<UINT>(height),
                              0};
        MeasureItem(&mis);
        height = static_cast<int>(mis.itemHeight);
    }
    if (m_hWnd != nullptr)
        m_nItemHeight = height; // before the window exists there is no font to ask
    return height;
}

// SendMessage returns only after the parent has handled the notification, and that handler may
// call back into the list. Callers should finish their own changes first, as DoRowAction does.
void CListBox::Notify(WORD nCode) {
    if (!(m_dwLbStyle & LBS_NOTIFY) || m_hWnd == nullptr)
        return;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), nCode),
                             reinterpret_cast<LPARAM>(m_hWnd));
}

// --- Rows ----------------------------------------------------------------------------

int CListBox::SortedPosition(LPARAM lParam) {
    // The first row that sorts after the new one, so equal rows keep their order.
    int lo = 0, hi = m_rows.Count();
    const bool bStrings = m_rows.HasStrings();
    LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        int cmp;
        if (bStrings) {
            // A null string sorts as an empty one.
            cmp = m_rows.Text(mid).CompareNoCase(text ? text : "");
        } else {
            // The existing row is item 1 and the new one item 2, whose index is -1 because it has
            // no place yet. A result of 0 or less therefore moves the search past the existing
            // row.
            COMPAREITEMSTRUCT cis{
                ODT_LISTBOX,           m_nCtlID, m_hWnd, static_cast<UINT>(mid), m_rows.Data(mid),
                static_cast<UINT>(-1), lParam};
            cmp = CompareItem(&cis);
        }
        if (cmp <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Accepts 0 up to and including the row count, the last meaning append. The -1 shorthand is
// resolved by the LB_INSERTSTRING case, not here.
int CListBox::InsertRow(int nIndex, LPARAM lParam) {
    if (nIndex < 0 || nIndex > m_rows.Count())
        return static_cast<int>(LB_ERR);
    const bool bStrings = m_rows.HasStrings();
    LPCSTR text = bStrings ? reinterpret_cast<LPCSTR>(lParam) : nullptr;
    // A row with a string starts with item data 0; the caller attaches data later with
    // LB_SETITEMDATA.
    LPARAM data = bStrings ? 0 : lParam;
    int height = DefaultItemHeight();
    if (m_dwLbStyle & LBS_OWNERDRAWVARIABLE) {
        // The owner is asked before the row is stored, so it must work from itemData: itemID is
        // the index the row will get, and the list may still hold another row there.
        MEASUREITEMSTRUCT mis{ODT_LISTBOX,
                              m_nCtlID,
                              static_cast<UINT>(nIndex),
                              static_cast<UINT>(std::max(ClientWidth(), 0)),
                              static_cast<UINT>(height),
                              data};
        MeasureItem(&mis);
        height = static_cast<int>(mis.itemHeight);
    }
    // The row must exist before m_sel and the layout hear of its index, and assistive technology
    // is told last, when a query about the new row can be answered.
    m_rows.Insert(nIndex, data, height, text);
    m_sel.OnInsert(nIndex);
    AfterRowsChanged(nIndex, false);
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::RowsInserted, nIndex);
    return nIndex;
}

// Inserts nCount consecutive rows with one selection update, one layout update and one
// accessibility notice instead of one of each per row. An index of -1 appends. An empty run
// returns the index and notifies nobody.
int CListBox::InsertRun(int nIndex, const LPARAM* pItems, int nCount) {
    if (nIndex == -1)
        nIndex = m_rows.Count();
    if (nIndex < 0 || nIndex > m_rows.Count() || nCount < 0 || (nCount > 0 && pItems == nullptr))
        return static_cast<int>(LB_ERR);
    if (nCount == 0)
        return nIndex;
    const bool bStrings = m_rows.HasStrings();
    const bool bMeasure = (m_dwLbStyle & LBS_OWNERDRAWVARIABLE) != 0;
    const UINT cxClient = static_cast<UINT>(std::max(ClientWidth(), 0));
    // Once the window exists the default height is known and kept; before,
    // it is asked per row, as each insertion asks.
    const int nKnownHeight = m_hWnd != nullptr ? DefaultItemHeight() : 0;
    // The block path needs three things: rows without strings, a default height already known, and
    // either no per-row measuring or an owner that vouches for equal heights through
    // MeasuresRowsAlike.
    if (!bStrings && nKnownHeight > 0 && (!bMeasure || MeasuresRowsAlike())) {
        // One height for the whole run: the item data go in as one block
        // (a full expansion of 10^6 rows is mostly this copy).
        int height = nKnownHeight;
        if (bMeasure) {
            MEASUREITEMSTRUCT mis{ODT_LISTBOX,
                                  m_nCtlID,
                                  static_cast<UINT>(nIndex),
                                  cxClient,
                                  static_cast<UINT>(height),
                                  pItems[0]};
            // Only the first item is measured, and its height is used for the whole run.
            MeasureItem(&mis);
            height = static_cast<int>(mis.itemHeight);
        }
        m_rows.InsertDataRun(nIndex, pItems, nCount, height);
    } else {
        InsertRowByRow(nIndex, pItems, nCount, bMeasure, cxClient, nKnownHeight);
    }
    m_sel.OnInsertRun(nIndex, nCount);
    AfterRowsChanged(nIndex, false);
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::RowsInserted, nIndex, nCount);
    return nIndex;
}

// The slower path of InsertRun, for strings, rows measured one by one, or a window that does not
// exist yet. It only fills m_rows; the selection, layout and accessibility updates for the run
// stay with the caller.
void CListBox::InsertRowByRow(int nIndex, const LPARAM* pItems, int nCount, bool bMeasure,
                              UINT cxClient, int nKnownHeight) {
    const bool bStrings = m_rows.HasStrings();
    // The callback supplies row k of the run. It sets either text or data and leaves the other as
    // m_rows passed it in.
    m_rows.InsertRun(nIndex, nCount, [&](int k, LPARAM& data, int& height, const char*& text) {
        const LPARAM lParam = pItems[k];
        if (bStrings)
            text = reinterpret_cast<LPCSTR>(lParam);
        else
            data = lParam;
        height = nKnownHeight > 0 ? nKnownHeight : DefaultItemHeight();
        if (bMeasure) {
            MEASUREITEMSTRUCT mis{ODT_LISTBOX,
                                  m_nCtlID,
                                  static_cast<UINT>(nIndex + k),
                                  cxClient,
                                  static_cast<UINT>(height),
                                  data};
            MeasureItem(&mis);
            height = static_cast<int>(mis.itemHeight);
        }
    });
}

// Removes a run with one round of updates and returns the number of rows left, as DeleteRow does.
int CListBox::DeleteRun(int nFirst, int nCount) {
    // Written as a subtraction so that a large nFirst plus nCount cannot overflow. With 10 rows,
    // first 8 and count 3, the limit is 7 and the call is refused; count 2 gives a limit of 8 and
    // is accepted.
    if (nFirst < 0 || nCount < 0 || nFirst > m_rows.Count() - nCount)
        return static_cast<int>(LB_ERR);
    if (nCount == 0)
        return m_rows.Count();
    m_rows.ForData(nFirst, nCount, [&](LPARAM data) {
        if (data == 0)
            return;
        // Every row of the run is reported under index nFirst, the index each would have if the
        // rows were deleted one at a time from the front.
        DELETEITEMSTRUCT dis{ODT_LISTBOX, m_nCtlID, static_cast<UINT>(nFirst), m_hWnd, data};
        DeleteItem(&dis);
    });
    // Erased only after the owner has seen each row's data, since the data are read from m_rows.
    m_rows.EraseRun(nFirst, nCount);
    m_sel.OnEraseRun(nFirst, nCount);
    AfterRowsChanged(nFirst);
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::RowsRemoved, nFirst, nCount);
    return m_rows.Count();
}

// Reports one row to the owner while the row is still stored. Item data 0 counts as nothing to
// release, so such rows are passed over silently.
void CListBox::CallDeleteItem(int nIndex) {
    LPARAM data = m_rows.Data(nIndex);
    if (data == 0)
        return;
    DELETEITEMSTRUCT dis{ODT_LISTBOX, m_nCtlID, static_cast<UINT>(nIndex), m_hWnd, data};
    DeleteItem(&dis);
}

int CListBox::DeleteRow(int nIndex) {
    if (!m_rows.IsValid(nIndex))
        return static_cast<int>(LB_ERR);
    CallDeleteItem(nIndex);
    m_rows.Erase(nIndex);
    m_sel.OnErase(nIndex);
    AfterRowsChanged(nIndex);
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::RowsRemoved, nIndex);
    return m_rows.Count();
}

// Each row is reported under its own index, because nothing is erased until all have been seen.
// Serves both LB_RESETCONTENT and WM_DESTROY.
void CListBox::ResetRows() {
    for (int i = 0; i < m_rows.Count(); ++i)
        CallDeleteItem(i);
    m_rows.Clear();
    m_sel.OnClear();
    m_nTop = 0;
    AfterRowsChanged(0);
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::RowsReset);
}

// Searches circularly, beginning after nStartAfter and looking at that row last. With 5 rows and
// nStartAfter 3 the order is 4, 0, 1, 2, 3. A negative or too large start begins at row 0. Letter
// case is ignored for both prefix and exact matches.
int CListBox::FindRow(int nStartAfter, LPCSTR lpszItem, bool bExact) const {
    const int count = m_rows.Count();
    if (count == 0 || lpszItem == nullptr)
        return static_cast<int>(LB_ERR);
    const bool bStrings = m_rows.HasStrings();
    const size_t len = std::strlen(lpszItem);
    int start = (nStartAfter < 0 || nStartAfter >= count) ? 0 : nStartAfter + 1;
    for (int k = 0; k < count; ++k) {
        int i = (start + k) % count;
        if (!bStrings) {
            // A list without strings compares the argument itself with the item data, as a value
            // and not as text.
            if (m_rows.Data(i) == reinterpret_cast<LPARAM>(lpszItem))
                return i;
            continue;
        }
        const CString& text = m_rows.Text(i);
        // The prefix test cuts the row's text to the length of the search string, so an empty
        // search string matches the first row looked at.
        if (bExact ? text.CompareNoCase(lpszItem) == 0
                   : text.Left(static_cast<int>(len)).CompareNoCase(lpszItem) == 0)
            return i;
    }
    return static_cast<int>(LB_ERR);
}

// --- The messages ----------------------------------------------------------------------

LRESULT CListBox::OnListBoxMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    // The cast through a signed type keeps -1 intact, which several messages use to mean the end
    // or no row.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
    case LB_ADDSTRING: {
        int at = (m_dwLbStyle & LBS_SORT) ? SortedPosition(lParam) : m_rows.Count();
        return InsertRow(at, lParam);
    }
    case LB_INSERTSTRING:
        return InsertRow(index == -1 ? m_rows.Count() : index, lParam);
    case LB_DELETESTRING:
        return DeleteRow(index);
    case LB_RESETCONTENT:
        ResetRows();
        return LB_OKAY;
    case LB_INITSTORAGE:
        // The request counts additional rows: with 100 rows present and 50 asked for, room is made
        // for 150, and 150 is returned.
        m_rows.Reserve(m_rows.Count() + index);
        return m_rows.Count() + index;
    case LB_GETCOUNT:
        return m_rows.Count();
    case LB_GETITEMDATA:
        return m_rows.IsValid(index) ? m_rows.Data(index) : LB_ERR;
    case LB_SETITEMDATA:
        if (!m_rows.IsValid(index))
            return LB_ERR;
        m_rows.SetData(index, lParam);
        return LB_OKAY;
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
        if (!m_rows.IsValid(index))
            return LB_ERR;
        if (!m_rows.HasStrings()) {
            // Without strings the "text" is the item data.
            if (message == LB_GETTEXT && lParam) {
                const LPARAM data = m_rows.Data(index);
                // The caller's buffer receives sizeof(LPARAM) bytes without a terminator. Copying
                // bytes puts no alignment demand on that buffer.
                std::memcpy(reinterpret_cast<void*>(lParam), &data, sizeof(LPARAM));
            }
            return sizeof(LPARAM);
        }
        const CString& text = m_rows.Text(index);
        // The copy includes the terminating zero but the returned length does not, so a caller
        // sizing its buffer with LB_GETTEXTLEN must add one. A null buffer just gets the length.
        if (message == LB_GETTEXT && lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(),
                        static_cast<size_t>(text.GetLength()) + 1);
        return text.GetLength();
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return FindRow(index, reinterpret_cast<LPCSTR>(lParam), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int found = FindRow(index, reinterpret_cast<LPCSTR>(lParam), false);
        if (found < 0)
            return LB_ERR;
        // With multiple selection the match only receives the caret; in a single-selection list it
        // becomes the selected row.
        if (m_sel.IsMulti())
            m_sel.SetCaret(found);
        else
            m_sel.SetCurSel(found);
        EnsureVisible(found);
        FlushSelectionChanges();
        return found;
    }
    case LB_GETCURSEL:
        return m_sel.CurSel();
    case LB_SETCURSEL: {
        if (m_sel.IsMulti() || !m_sel.SetCurSel(index))
            return LB_ERR;
        if (index >= 0)
            EnsureVisible(index);
        FlushSelectionChanges();
        // Clearing the selection with -1 also returns LB_ERR, as in the classic control, so that
        // result alone does not mean failure.
        return index == -1 ? LB_ERR : index;
    }
    case LB_GETSEL:
        return m_rows.IsValid(index) ? (m_sel.IsSelected(index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        // This message carries the flag in wParam and the row in lParam, the reverse of most
        // others here.
        const int row = static_cast<int>(lParam);
        if (!m_sel.SetSel(row, wParam != 0))
            return LB_ERR;
        // Only selecting a particular row moves the anchor. Deselecting leaves it alone, and so
        // does row -1, the classic way to address all rows.
        if (wParam && row >= 0)
            m_sel.SetAnchor(row);
        FlushSelectionChanges();
        return LB_OKAY;
    }
    case LB_SELITEMRANGE:
        if (!m_sel.SelectRange(LOWORD(static_cast<uintptr_t>(lParam)),
                               HIWORD(static_cast<uintptr_t>(lParam)), wParam != 0))
            return LB_ERR;
        FlushSelectionChanges();
        return LB_OKAY;
    case LB_GETSELCOUNT:
        return m_sel.IsMulti() ? m_sel.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
        if (!m_sel.IsMulti())
            return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // Here index is the caller's capacity, not a row. The scan stops once that many indexes
        // are written, which come out in ascending order.
        for (int i = 0; i < m_rows.Count() && n < index; ++i)
            if (m_rows.Selected(i))
                out[n++] = i;
        return n;
    }
    case LB_GETCARETINDEX:
        // A list without a caret reports row 0, while GetFocusRow passes the negative value on.
        return m_sel.Caret() < 0 ? 0 : m_sel.Caret();
    case LB_SETCARETINDEX:
        if (!m_sel.SetCaret(index))
            return LB_ERR;
        if (LOWORD(static_cast<uintptr_t>(lParam)) == 0)
            EnsureVisible(index);
        FlushSelectionChanges();
        return LB_OKAY;
    case LB_GETANCHORINDEX:
        return m_sel.Anchor();
    case LB_SETANCHORINDEX:
        if (!m_rows.IsValid(index))
            return LB_ERR;
        m_sel.SetAnchor(index);
        return LB_OKAY;
    case LB_GETTOPINDEX:
        ClampTop();
        return m_nTop;
    case LB_SETTOPINDEX:
        // Index 0 is accepted even in an empty list, where it is not a valid row.
        if (index < 0 || (index >= m_rows.Count() && index != 0))
            return LB_ERR;
        SetTop(index);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        // The row one past the last is allowed: it is where a new row would go.
        if (index < 0 || index > m_rows.Count() || lParam == 0)
            return LB_ERR;
        ClampTop();
        *reinterpret_cast<RECT*>(lParam) = RowRect(index);
        return LB_OKAY;
    }
    case LB_SETITEMHEIGHT: {
        const int height = LOWORD(static_cast<uintptr_t>(lParam));
        if (height <= 0 || height > s_nMaxItemHeight)
            return LB_ERR;
        if (m_dwLbStyle & LBS_OWNERDRAWVARIABLE) {
            if (!m_rows.IsValid(index))
                return LB_ERR;
            m_rows.SetHeight(index, height);
        } else {
            m_nItemHeight = height;
            // An explicit height counts as the fixed list's one measurement, so the owner is not
            // asked afterwards.
            m_bMeasuredFixed = true;
            m_rows.SetAllHeights(height);
        }
        AfterRowsChanged(std::min(index, m_nTop));
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        if (m_dwLbStyle & LBS_OWNERDRAWVARIABLE) {
            if (m_rows.Count() == 0)
                return DefaultItemHeight();
            return m_rows.IsValid(index) ? m_rows.Height(index) : LB_ERR;
        }
        return DefaultItemHeight();
    case LB_ITEMFROMPOINT: {
        // The words are widened as signed numbers so that points left of or above the client area
        // stay negative: 0xFFFF becomes -1, not 65535.
        const int x = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam)));
        const int y = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lParam)));
        bool outside = false;
        ClampTop();
        int row = RowAt(y, &outside);
        if (x < 0 || x >= ClientWidth())
            outside = true;
        // The low word cannot carry -1, so having no row is reported as row 0 with the outside
        // flag set.
        if (row < 0)
            return MAKELONG(0, 1);
        return MAKELONG(static_cast<WORD>(row), outside ? 1 : 0);
    }
    default:
        bHandled = FALSE;
        return 0;
    }
}

// A case that returns has dealt with the message completely; one that breaks goes on to
// CWnd::DefWindowProc after the list's own work.
LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL bHandled = FALSE;
    LRESULT result = OnListBoxMessage(message, wParam, lParam, bHandled);
    if (bHandled)
        return result;
    // The test against 0 keeps WM_NULL, whose value is 0, from being taken for a layout request
    // when LayoutMessage has no message to give.
    if (message == LayoutMessage() && message != 0) {
        FlushLayout();
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
        InitFromStyle(static_cast<DWORD>(cs->style));
        // For a child window the hMenu field holds the control's ID. It is kept because every
        // owner-draw structure carries it.
        m_nCtlID = static_cast<UINT>(reinterpret_cast<uintptr_t>(cs->hMenu));
        NoteClientSize();
        FlushLayout();
        break;
    }
    case WM_DESTROY:
        // Done while the window handle still exists, since DeleteItem receives it in its
        // structure.
        ResetRows();
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting fills the background itself
    case WM_SIZE:
        m_cxClient = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam)));
        m_cyClient = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lParam)));
        AfterRowsChanged(m_nTop);
        Invalidate(FALSE);
        break;
    case WM_SETREDRAW:
        OnRedrawChanged(static_cast<BOOL>(wParam != 0));
        break;
    case WM_SETFONT: {
        // The font's height is the height of text rows and the first guess
        // for owner-drawn ones; fixed owner-drawn rows keep what they got.
        LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        if (m_dwLbStyle & LBS_OWNERDRAWFIXED)
            return r;
        // Dropping the cached height makes the next request measure the new font. In a
        // variable-height list, rows already present keep their heights and only later ones start
        // from the new guess.
        m_nItemHeight = 0;
        if (!(m_dwLbStyle & LBS_OWNERDRAWVARIABLE)) {
            m_rows.SetAllHeights(DefaultItemHeight());
            AfterRowsChanged(0);
        }
        return r;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(wParam, lParam, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnButtonDown(wParam, lParam, true);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveDrag(lParam);
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(wParam);
        return 0;
    case WM_VSCROLL:
        OnScroll(LOWORD(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnCharacter(static_cast<UINT>(wParam));
        return 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return -1; // the list box's own handling of the key
    case WM_SETFOCUS:
        OnFocus(true);
        break;
    case WM_KILLFOCUS:
        OnFocus(false);
        break;
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// --- Member functions: the same handling as the messages ---------------------------------

int CListBox::GetCount() const {
    return m_rows.Count();
}

// Calls the handler directly instead of sending a message, so these functions also work before the
// window exists. The const_cast lets const queries share the handler, some of which, such as
// LB_GETTOPINDEX, adjust the top row before answering.
#define PELIX_LB_CALL(msg, w, l)                                                                   \
    [&]() {                                                                                        \
        BOOL bHandled = FALSE;                                                                     \
        return const_cast<CListBox*>(this)->OnListBoxMessage(msg, static_cast<WPARAM>(w),          \
                                                             static_cast<LPARAM>(l), bHandled);    \
    }()

int CListBox::GetTopIndex() const {
    return static_cast<int>(PELIX_LB_CALL(LB_GETTOPINDEX, 0, 0));
}
int CListBox::SetTopIndex(int nIndex) {
    return static_cast<int>(PELIX_LB_CALL(LB_SETTOPINDEX, nIndex, 0));
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<int>(
        PELIX_LB_CALL(LB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(lpRect)));
}
int CListBox::GetSel(int nIndex) const {
    return static_cast<int>(PELIX_LB_CALL(LB_GETSEL, nIndex, 0));
}
int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
    return static_cast<int>(
        PELIX_LB_CALL(LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(lpszBuffer)));
}
// Unlike the buffer version it reports no error: a bad index or a list without strings yields an
// empty string.
void CListBox::GetText(int nIndex, CString& rString) const {
    if (m_rows.IsValid(nIndex) && m_rows.HasStrings())
        rString = m_rows.Text(nIndex);
    else
        rString.Empty();
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(
        PELIX_LB_CALL(LB_SETITEMHEIGHT, nIndex, MAKELPARAM(static_cast<WORD>(cyItemHeight), 0)));
}
int CListBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(PELIX_LB_CALL(LB_GETITEMHEIGHT, nIndex, 0));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    LRESULT r = PELIX_LB_CALL(LB_ITEMFROMPOINT, 0,
                              MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    bOutside = static_cast<BOOL>(HIWORD(static_cast<uintptr_t>(r)));
    return LOWORD(static_cast<uintptr_t>(r));
}
int CListBox::GetCurSel() const {
    return m_sel.CurSel();
}
int CListBox::SetCurSel(int nSelect) {
    return static_cast<int>(PELIX_LB_CALL(LB_SETCURSEL, nSelect, 0));
}
int CListBox::SetSel(int nIndex, BOOL bSelect) {
    return static_cast<int>(PELIX_LB_CALL(LB_SETSEL, bSelect, nIndex));
}
int CListBox::GetCaretIndex() const {
    return static_cast<int>(PELIX_LB_CALL(LB_GETCARETINDEX, 0, 0));
}
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
    // The message's sense is inverted: a zero lParam asks for scrolling, so bScroll TRUE is sent
    // as 0.
    return static_cast<int>(PELIX_LB_CALL(LB_SETCARETINDEX, nIndex, bScroll ? 0 : 1));
}
int CListBox::GetAnchorIndex() const {
    return m_sel.Anchor();
}
int CListBox::GetSelCount() const {
    return static_cast<int>(PELIX_LB_CALL(LB_GETSELCOUNT, 0, 0));
}
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    return static_cast<int>(
        PELIX_LB_CALL(LB_GETSELITEMS, nMaxItems, reinterpret_cast<LPARAM>(rgIndex)));
}
// Both ends travel as 16-bit words in one lParam, so the range can only name rows up to 65535.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
    return static_cast<int>(
        PELIX_LB_CALL(LB_SELITEMRANGE, bSelect,
                      MAKELPARAM(static_cast<WORD>(nFirstItem), static_cast<WORD>(nLastItem))));
}
int CListBox::AddString(LPCSTR lpszItem) {
    return static_cast<int>(PELIX_LB_CALL(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
    return static_cast<int>(
        PELIX_LB_CALL(LB_INSERTSTRING, nIndex, reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) {
    return static_cast<int>(PELIX_LB_CALL(LB_DELETESTRING, nIndex, 0));
}
void CListBox::ResetContent() {
    ResetRows();
}
// The second argument, the classic control's estimate of string memory, is ignored.
int CListBox::InitStorage(int nItems, UINT) {
    return static_cast<int>(PELIX_LB_CALL(LB_INITSTORAGE, nItems, 0));
}

#undef PELIX_LB_CALL

// --- Overridables -------------------------------------------------------------------------

void CListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (m_rows.HasStrings())
        DrawTextRow(*lpDrawItemStruct);
}
// Callers fill in itemHeight beforehand, so doing nothing here accepts the default height.
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// An override may return TRUE only if MeasureItem gives every row of a run the same height,
// because InsertRun then measures just the first.
BOOL CListBox::MeasuresRowsAlike() const {
    return FALSE;
}
// Treating all rows as equal makes a sorted list without strings append each new row at the end.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

// --- What assistive technology reads and does ------------------------------------------

BOOL CListBox::IsTreeList() const {
    return FALSE;
}

// On failure the caller's structure is left untouched. On success it is reset first, so in a list
// without strings the text comes back as a fresh structure has it.
BOOL CListBox::GetRowInfo(int nIndex, AFX_LBROWINFO* pInfo) const {
    if (!m_rows.IsValid(nIndex) || pInfo == nullptr)
        return FALSE;
    *pInfo = AFX_LBROWINFO{};
    if (m_rows.HasStrings())
        pInfo->strText = m_rows.Text(nIndex);
    return TRUE;
}

BOOL CListBox::DoRowAction(int nIndex, UINT nAction) {
    if (!m_rows.IsValid(nIndex))
        return FALSE;
    switch (nAction) {
    case LBRA_SELECT:
    case LBRA_OPEN: {
        // As a click on the row would, without the mouse.
        const bool changed = m_sel.Click(nIndex, false, false);
        EnsureVisible(nIndex);
        FlushSelectionChanges();
        if (changed)
            Notify(LBN_SELCHANGE);
        if (nAction == LBRA_OPEN)
            Notify(LBN_DBLCLK);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Needs both the keyboard focus and a caret; GetFocusRow alone gives the caret row whether or not
// the list has the focus.
BOOL CListBox::HasFocusRow() const {
    return m_bFocus && m_sel.Caret() >= 0;
}

int CListBox::GetFocusRow() const {
    return m_sel.Caret();
}

BOOL CListBox::IsMultiSelect() const {
    return m_sel.IsMulti();
}
