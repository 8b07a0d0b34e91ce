// What assistive technology (a screen reader) hears of our windows.
//
// Controls tell the layer what changed in them with AfxNotifyAccessible, in
// the spirit of the classic NotifyWinEvent: rows that came and went, the row
// that took the focus, a pane whose text changed. Until the accessibility
// support is installed (the frames library installs it with the first
// frame window) the call is one test of a null pointer, so a list box that
// inserts 10^6 rows pays nothing for it.
//
// AfxSetAccessibleName gives a window the name a screen reader says for it,
// for windows that have no label of their own (the panes of a splitter).
#pragma once

#include "platform/core/types.h"

enum class AfxAccessChange {
    RowsInserted, // nCount rows now stand from nFirst on
    RowsRemoved,  // the nCount rows from nFirst on are gone
    RowsReset,    // every row went (the list was emptied or destroyed)
    RowsRedrawn,  // rows nFirst .. nFirst + nCount - 1 were drawn anew: their text or state may
                  // differ
    Focus,        // row or item nFirst holds the focus now
    Selection,    // rows nFirst .. nFirst + nCount - 1 changed their selection
    NameChanged,  // the text of item nFirst (a pane) changed
    StateChanged, // the state of item nFirst (a button) changed
    ItemsChanged, // the items were replaced (buttons, panes)
};

typedef void (*AFX_ACCESSNOTIFYPROC)(HWND hWnd, AfxAccessChange change, int nFirst, int nCount);
extern AFX_ACCESSNOTIFYPROC g_pfnAfxAccessNotify;

inline void AfxNotifyAccessible(HWND hWnd, AfxAccessChange change, int nFirst = -1,
                                int nCount = 1) {
    if (g_pfnAfxAccessNotify != nullptr) [[unlikely]]
        g_pfnAfxAccessNotify(hWnd, change, nFirst, nCount);
}
void AfxSetAccessNotifyProc(AFX_ACCESSNOTIFYPROC pfn);

// The name assistive technology gives the window; FALSE when there is no
// such window.
BOOL AfxSetAccessibleName(HWND hWnd, LPCSTR lpszName);
