// What assistive technology (a screen reader) hears of our windows.
//
// Controls tell the layer what changed in them with AfxNotifyAccessible, in
// the spirit of the classic NotifyWinEvent: rows that came and went, the row
// that took the focus, a pane whose text changed. Until the accessibility
// support is installed (AfxInstallAccessibility, with the first frame
// window) the call is one test of a flag, so a list box that inserts 10^6
// rows pays nothing for it.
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

// Set once the accessibility support is installed (accessible/accessible.h).
extern bool g_bAfxAccessibilityOn;
// Hands a change to the interface that follows the window, if one does
// (accessible/accessible_factory.cpp).
void AfxDispatchAccessChange(HWND hWnd, AfxAccessChange change, int nFirst, int nCount);

inline void AfxNotifyAccessible(HWND hWnd, AfxAccessChange change, int nFirst = -1,
                                int nCount = 1) {
    if (g_bAfxAccessibilityOn) [[unlikely]]
        AfxDispatchAccessChange(hWnd, change, nFirst, nCount);
}

// The name assistive technology gives the window; FALSE when there is no
// such window.
BOOL AfxSetAccessibleName(HWND hWnd, LPCSTR lpszName);
