// Menus: HMENU handles over a menu tree of our own, and CMenu.
//
// A menu is a list of items: commands, separators and popups, each popup a
// menu of its own owned by its parent. Menus come from MENU resources
// (LoadMenu) or are built item by item. The frame shows a menu in its menu
// bar; the state of an item (checked, greyed) lives here, so what the
// program sets is what the user sees the next time a popup opens.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"
#include "platform/gui/frames/frmconst.h"

// --- The handle functions --------------------------------------------------------
// Destroys a menu and its popups; a popup still inside a menu cannot be
// destroyed on its own (FALSE).
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// A new menu from MENU resource lpMenuName; null when there is none.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);

int GetMenuItemCount(HMENU hMenu); // -1 for a bad handle
// The command id of the item at nPos; (UINT)-1 for a popup or a bad position,
// 0 for a separator.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Copies the item's text (with & and tab) into lpString; returns its length.
int GetMenuString(HMENU hMenu, UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags);
// The previous check state (MF_CHECKED or MF_UNCHECKED); (UINT)-1 when there
// is no such item. By command, popups are searched too.
UINT CheckMenuItem(HMENU hMenu, UINT nIDCheckItem, UINT nCheck);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED); (UINT)-1 when
// there is no such item.
UINT EnableMenuItem(HMENU hMenu, UINT nIDEnableItem, UINT nEnable);
// The item's MF_* flags; for a popup the number of its items in the high
// byte. (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT nId, UINT nFlags);
// With MF_POPUP, nIDNewItem is the popup's HMENU, which the menu then owns.
BOOL AppendMenu(HMENU hMenu, UINT nFlags, uintptr_t nIDNewItem, LPCSTR lpszNewItem);
BOOL InsertMenu(HMENU hMenu, UINT nPosition, UINT nFlags, uintptr_t nIDNewItem, LPCSTR lpszNewItem);
BOOL ModifyMenu(HMENU hMenu, UINT nPosition, UINT nFlags, uintptr_t nIDNewItem, LPCSTR lpszNewItem);
// RemoveMenu gives a popup back to the caller; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU hMenu, UINT nPosition, UINT nFlags);
BOOL DeleteMenu(HMENU hMenu, UINT nPosition, UINT nFlags);

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    // Destroys the menu it holds, unless it is the temporary object of a
    // handle (FromHandle).
    ~CMenu() override;

    HMENU m_hMenu = nullptr;

    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The object of a handle; it lives as long as the menu does.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL Attach(HMENU hMenu);
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCSTR lpszResourceName);

    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, uintptr_t nIDNewItem = 0,
                    LPCSTR lpszNewItem = nullptr);

private:
    friend struct HMENU__;
    BOOL m_bTemporary = FALSE;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
};
