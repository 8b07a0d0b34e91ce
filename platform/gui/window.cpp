// Creating windows: CREATESTRUCT, PreCreateWindow, default placement,
// WM_CREATE and the first WM_SIZE.
#include "platform/core/resources.h"
#include "platform/gui/winclass_p.h"
#include "platform/gui/windowrecord_p.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

CWnd::CWnd() = default;

// By now the derived parts of the object are gone, so messages sent during this destruction reach
// CWnd's own virtual methods and not a derived class's overrides.
CWnd::~CWnd() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

// Returns null for a handle without a record; no temporary object is made, which is why
// FromHandlePermanent can give the same answer.
CWnd* CWnd::FromHandle(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec ? rec->pWnd : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return FromHandle(hWnd);
}

// An override may change any field of cs before CreateEx uses it. Returning FALSE stops the
// creation before a record or widget exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    return TRUE;
}

// An override may delete the object here, so callers must not touch it afterwards.
void CWnd::PostNcDestroy() {}

// Runs when the record exists and m_hWnd is set. An override that returns null makes CreateEx drop
// the record and fail.
QWidget* CWnd::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) {
    return AfxCreateStandardWidget(m_hWnd, cs, pParentWidget);
}

// An edge at CW_USEDEFAULT (rectDefault) leaves the size to the system too;
// subtracting it would overflow.
static int ExtentOf(LONG nFrom, LONG nTo) {
    return nFrom == CW_USEDEFAULT ? CW_USEDEFAULT : static_cast<int>(nTo - nFrom);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // WS_CHILD is forced on, so a null parent makes CreateEx fail unless PreCreateWindow changes
    // that. The control ID travels in the menu parameter, and edges become extents: left 10 and
    // right 110 give a width of 100.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    ExtentOf(rect.left, rect.right), ExtentOf(rect.top, rect.bottom),
                    pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(nID)), pContext);
}

namespace {

// The system's default placement for CW_USEDEFAULT: each new window
// cascades one caption height further from the area's top-left corner, and
// takes three quarters of the area.
QRect DefaultArea(AfxWindowRecord* pParent, BOOL bChild) {
    if (bChild && pParent && pParent->client)
        return QRect(QPoint(0, 0), pParent->client->size());
    return QRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void ApplyDefaultPlacement(CREATESTRUCT& cs, AfxWindowRecord* pParent, BOOL bChild) {
    static int s_nTopLevelCascade = 0;
    QRect area = DefaultArea(pParent, bChild);
    if (cs.x == CW_USEDEFAULT) {
        // A reference, so that the reset and the increment below reach the parent's own counter or
        // the one shared by top-level windows.
        int& n = (bChild && pParent) ? pParent->nCascade : s_nTopLevelCascade;
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // Offsets stop at a quarter of the area because the default size takes the other three.
        // With a 1024 by 768 area and a step of 20 + 4 = 24, n = 8 gives 192, which still fits; n
        // = 9 gives 216, over 768 / 4, and starts again at 0.
        if (n * step > area.width() / 4 || n * step > area.height() / 4)
            n = 0;
        cs.x = area.left() + n * step;
        // A default x decides y too, whatever the caller passed; a default width does the same to
        // the height.
        cs.y = area.top() + n * step;
        ++n;
    }
    if (cs.cx == CW_USEDEFAULT) {
        cs.cx = area.width() * 3 / 4;
        cs.cy = area.height() * 3 / 4;
    }
    // Reached with a default value only when x, or for the height the width, was given explicitly.
    if (cs.y == CW_USEDEFAULT)
        cs.y = area.top();
    if (cs.cy == CW_USEDEFAULT)
        cs.cy = area.height() * 3 / 4;
}

} // namespace

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // Read from cs and not from dwStyle, so that changes made by PreCreateWindow count.
    const DWORD style = static_cast<DWORD>(cs.style);
    AfxWindowRecord* parentRec = AfxRecordOf(cs.hwndParent);
    const BOOL bChild = (style & WS_CHILD) != 0;
    if (bChild && parentRec == nullptr)
        return FALSE; // a child window needs a parent
    ApplyDefaultPlacement(cs, parentRec, bChild);

    AfxWindowRecord* rec = AfxNewWindowRecord();
    // Kept in a local because handlers run below may destroy the window and even this object;
    // later steps look the record up again by this handle.
    const HWND hWnd = rec->hWnd;
    rec->pWnd = this;
    rec->hParent = parentRec ? parentRec->hWnd : nullptr;
    rec->bChild = bChild;
    // The record starts without the visible, minimised and maximised bits. The local style keeps
    // them for the ShowWindow call at the end.
    rec->dwStyle = style & ~static_cast<DWORD>(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    rec->dwExStyle = cs.dwExStyle;
    if (bChild)
        rec->nID = static_cast<int>(reinterpret_cast<uintptr_t>(cs.hMenu));
    else
        rec->hMenu = cs.hMenu;
    rec->pClass = AfxFindWndClass(cs.lpszClass);
    rec->strText = cs.lpszName ? cs.lpszName : "";
    m_hWnd = hWnd;

    QWidget* parentWidget = nullptr;
    // A child goes inside its parent's client widget. A top-level window is attached to the
    // owner's top-level widget, even when the owner is itself a child.
    if (parentRec)
        parentWidget = bChild ? parentRec->client.data()
                              : (parentRec->outer ? parentRec->outer->window() : nullptr);
    QWidget* outer = CreateNativeWidget(cs, parentWidget);
    if (outer == nullptr) {
        AfxDeleteWindowRecord(hWnd);
        m_hWnd = nullptr;
        return FALSE;
    }
    rec->outer = outer;
    // CreateNativeWidget may have set a separate client widget; otherwise one widget serves as
    // both, and the filter is installed on it just once.
    if (rec->client == nullptr)
        rec->client = outer;
    AfxMapWidget(outer, hWnd);
    AfxMapWidget(rec->client, hWnd);
    AfxInstallInputFilter(outer);
    if (rec->client != outer)
        AfxInstallInputFilter(rec->client);
    outer->setWindowTitle(AfxToQString(rec->strText));
    if (!bChild && rec->pClass->hIcon)
        outer->setWindowIcon(AfxQIconOf(rec->pClass->hIcon));
    if (rec->bStandard && rec->pClass->hCursor)
        rec->client->setCursor(AfxQCursorOf(rec->pClass->hCursor));

    // A new child goes below its siblings, so the first one created stays on top; a new top-level
    // window goes above the others.
    AfxInsertZOrder(rec, bChild ? HWND_BOTTOM : HWND_TOP);
    AfxPlaceWindow(rec, QRect(cs.x, cs.y, cs.cx < 0 ? 0 : cs.cx, cs.cy < 0 ? 0 : cs.cy));
    // Placing the window can run handlers that destroy it, so the old pointer isn't used again
    // before this check.
    if ((rec = AfxRecordOf(hWnd)) == nullptr)
        return FALSE;
    AfxLayoutNonClient(rec);
    AfxSyncClientSize(rec); // the backing image; WM_SIZE waits for WM_CREATE

    if (SendMessage(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    if (::SendMessage(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ::DestroyWindow(hWnd); // may delete this object (PostNcDestroy)
        return FALSE;
    }
    rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return FALSE;
    // Set before the size is synchronised, since WM_SIZE is held back until WM_CREATE has
    // returned.
    rec->bCreated = TRUE;
    AfxSyncClientSize(rec); // the first WM_SIZE, as window creation sends it
    AfxSyncPosition(rec);
    if (!::IsWindow(hWnd))
        return FALSE;
    // Disabled before it is shown, so that it never appears ready for input.
    if (style & WS_DISABLED)
        ::EnableWindow(hWnd, FALSE);
    if (style & WS_VISIBLE) {
        // Maximised wins over minimised when both bits are set, and both win over the child case.
        int nShow = SW_SHOW;
        if (style & WS_MAXIMIZE)
            nShow = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            nShow = SW_SHOWMINIMIZED;
        else if (bChild)
            nShow = SW_SHOWNA;
        ::ShowWindow(hWnd, nShow);
    }
    // Showing the window runs handlers too, so success means that the window still exists now.
    return ::IsWindow(hWnd);
}
