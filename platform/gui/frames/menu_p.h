// The menu tree behind an HMENU; internal to the menu sources.
#pragma once

#include "platform/gui/frames/menu.h"

#include <memory>
#include <vector>

struct AfxMenuItem {
    UINT flags = MF_STRING; // MF_* bits; MF_POPUP when sub is set
    UINT id = 0;
    CString text;
    std::unique_ptr<HMENU__> sub; // a popup's items
};

struct HMENU__ {
    HMENU__();
    ~HMENU__();
    HMENU__(const HMENU__&) = delete;
    HMENU__& operator=(const HMENU__&) = delete;

    std::vector<AfxMenuItem> items;
    HMENU__* pParent = nullptr; // the menu that holds this one as a popup
    std::unique_ptr<CMenu> pTemporary;

    // The item with command nId (searching popups too) or at position nId;
    // its menu in *ppOwner. Null when there is none.
    AfxMenuItem* FindItem(UINT nId, UINT nFlags, HMENU__** ppOwner = nullptr);
};

// Builds a menu from its resource items; used by LoadMenu and by tests.
HMENU AfxMenuFromResource(const AFX_RC_MENUITEM* items, int count);

// The text of a menu item split at its tab: the label and the shortcut shown
// right-aligned ("&Save\tCtrl+S" -> "&Save", "Ctrl+S").
void AfxSplitMenuText(LPCSTR lpszText, CString& rLabel, CString& rShortcut);
