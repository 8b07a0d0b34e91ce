/*
 * Implements menus as a tree of heap nodes, where an HMENU is the node's own address. Each node
 * enters a shared live set when built and leaves it when destroyed, and the handle functions look
 * a handle up there before they dereference it. A popup is owned by the item that holds it, and
 * pParent marks it as owned; a menu without a parent belongs to whoever holds its handle. Lookups
 * by command or position go through FindItem, whose pointers last only until the owning item list
 * changes. CMenu wraps a handle and works through the same functions and tree.
 */
#include "platform/gui/frames/menu_p.h"
#include "platform/gui/livetables.h"

#include <cstring>
#include <unordered_set>

namespace {

// Every live menu and popup, so that a stale handle is refused.
std::unordered_set<const HMENU__*>& LiveMenus() {
    // Built on first use, so a menu made during static initialization still finds the set ready.
    static std::unordered_set<const HMENU__*> s_live;
    return s_live;
}

} // namespace

// Popups count too, since each one is a node that registers itself.
size_t AfxCountLiveMenus() {
    return LiveMenus().size();
}

namespace {

// The pointer is only compared as a key here; it is not dereferenced, so a handle to freed memory
// can be passed in.
HMENU__* Valid(HMENU h) {
    return h != nullptr && LiveMenus().count(h) != 0 ? h : nullptr;
}

UINT StateOf(const AfxMenuItem& item) {
    UINT state =
        item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_HILITE);
    if (item.sub) {
        state |= static_cast<UINT>(item.sub->items.size() & 0xFF) << 8;
    }
    return state;
}

// Makes the item that AppendMenu, InsertMenu and ModifyMenu describe.
BOOL MakeItem(HMENU__* pMenu, UINT nFlags, uintptr_t nIDNewItem, LPCSTR lpsz, AfxMenuItem& item) {
    // The mask drops MF_BYPOSITION and other lookup bits, which callers pass in the same argument
    // but which are not item state.
    item.flags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (nFlags & MF_SEPARATOR) {
        item.id = 0;
        return TRUE;
    }
    item.text = lpsz != nullptr ? lpsz : "";
    if (nFlags & MF_POPUP) {
        HMENU__* pSub = Valid(reinterpret_cast<HMENU>(nIDNewItem));
        // A popup has one owner: accepting one that already has a parent would leave two
        // unique_ptrs deleting the same node.
        if (pSub == nullptr || pSub->pParent != nullptr || pSub == pMenu) {
            return FALSE;
        }
        // From here the item owns the popup, and dropping the item deletes it. Callers therefore
        // make their own checks that can fail before calling MakeItem, and on FALSE the popup
        // still belongs to whoever passed it.
        pSub->pParent = pMenu;
        item.sub.reset(pSub);
        item.id = 0;
        return TRUE;
    }
    item.id = static_cast<UINT>(nIDNewItem);
    return TRUE;
}

} // namespace

HMENU__::HMENU__() {
    LiveMenus().insert(this);
}

// Popups go after this body, when the items member is destroyed; each then runs this destructor
// and unregisters itself.
HMENU__::~HMENU__() {
    LiveMenus().erase(this);
    if (pTemporary) {
        // The wrapper is a member and dies right after this body. Without a handle, and marked
        // temporary, it does not call DestroyMenu on the menu being deleted.
        pTemporary->m_hMenu = nullptr;
    }
}

AfxMenuItem* HMENU__::FindItem(UINT nId, UINT nFlags, HMENU__** ppOwner) {
    // A position refers to this menu alone; popups are not searched.
    if (nFlags & MF_BYPOSITION) {
        if (nId >= items.size()) {
            return nullptr;
        }
        if (ppOwner != nullptr) {
            *ppOwner = this;
        }
        return &items[nId];
    }
    // Depth-first in item order, so with duplicate ids the first one met wins. A popup item itself
    // is never matched by command, and separators are skipped because their id of 0 would
    // otherwise answer a search for 0.
    for (AfxMenuItem& item : items) {
        if (item.sub) {
            if (AfxMenuItem* pFound = item.sub->FindItem(nId, nFlags, ppOwner)) {
                return pFound;
            }
        } else if (!(item.flags & MF_SEPARATOR) && item.id == nId) {
            if (ppOwner != nullptr) {
                *ppOwner = this;
            }
            return &item;
        }
    }
    return nullptr;
}

// Recurses once per nested popup. The caller owns the returned top menu.
HMENU AfxMenuFromResource(const AFX_RC_MENUITEM* items, int count) {
    HMENU hMenu = new HMENU__;
    for (int i = 0; i < count; ++i) {
        const AFX_RC_MENUITEM& rc = items[i];
        AfxMenuItem item;
        item.flags = rc.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
        item.id = rc.id;
        item.text = rc.text != nullptr ? rc.text : "";
        if (rc.flags & MF_POPUP) {
            item.flags |= MF_POPUP;
            item.id = 0;
            item.sub.reset(AfxMenuFromResource(rc.items, rc.count));
            item.sub->pParent = hMenu;
        }
        // Moving the item moves only the pointer to its popup, not the node, so popup handles and
        // pParent links stay good while the vector grows.
        hMenu->items.push_back(std::move(item));
    }
    return hMenu;
}

void AfxSplitMenuText(LPCSTR lpszText, CString& rLabel, CString& rShortcut) {
    CString text(lpszText != nullptr ? lpszText : "");
    // Only the first tab splits: "A\tB\tC" gives "A" and "B\tC".
    int nTab = text.Find('\t');
    if (nTab < 0) {
        rLabel = text;
        // Clears what a reused variable may still hold from an earlier item.
        rShortcut.Empty();
        return;
    }
    rLabel = text.Left(nTab);
    rShortcut = text.Mid(nTab + 1);
}

// --- The handle functions ------------------------------------------------------------

BOOL DestroyMenu(HMENU hMenu) {
    HMENU__* pMenu = Valid(hMenu);
    if (pMenu == nullptr || pMenu->pParent != nullptr) {
        return FALSE;
    }
    // Deletes the whole tree, so handles to its popups go stale as well.
    delete pMenu;
    return TRUE;
}

BOOL IsMenu(HMENU hMenu) {
    return Valid(hMenu) != nullptr;
}

HMENU LoadMenu(HINSTANCE, LPCSTR lpMenuName) {
    if (!IS_INTRESOURCE(lpMenuName)) {
        return nullptr; // resources are named by number only
    }
    const AFX_RC_MENU* pRes = AfxFindMenuResource(RESOURCE_ID(lpMenuName));
    if (pRes == nullptr) {
        return nullptr;
    }
    // Each call builds a separate tree, so changes to one loaded menu do not show in another.
    return AfxMenuFromResource(pRes->items, pRes->count);
}

int GetMenuItemCount(HMENU hMenu) {
    HMENU__* pMenu = Valid(hMenu);
    return pMenu != nullptr ? static_cast<int>(pMenu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    HMENU__* pMenu = Valid(hMenu);
    if (pMenu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= pMenu->items.size()) {
        return static_cast<UINT>(-1);
    }
    const AfxMenuItem& item = pMenu->items[static_cast<size_t>(nPos)];
    return item.sub ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    HMENU__* pMenu = Valid(hMenu);
    if (pMenu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= pMenu->items.size()) {
        return nullptr;
    }
    // Ownership stays with the parent; the result is null for a command or separator.
    return pMenu->items[static_cast<size_t>(nPos)].sub.get();
}

int GetMenuString(HMENU hMenu, UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) {
    HMENU__* pMenu = Valid(hMenu);
    AfxMenuItem* pItem = pMenu != nullptr ? pMenu->FindItem(nIDItem, nFlags) : nullptr;
    if (pItem == nullptr) {
        if (lpString != nullptr && nMaxCount > 0) {
            lpString[0] = '\0';
        }
        return 0;
    }
    int nLen = pItem->text.GetLength();
    // Without a usable buffer this is a length query and returns the full length.
    if (lpString == nullptr || nMaxCount <= 0) {
        return nLen;
    }
    // Leaves room for the terminator: a text of 10 with nMaxCount 5 copies 4 characters, and the
    // return value is then 4, not 10.
    int nCopy = nLen < nMaxCount - 1 ? nLen : nMaxCount - 1;
    std::memcpy(lpString, pItem->text.GetString(), static_cast<size_t>(nCopy));
    lpString[nCopy] = '\0';
    return nCopy;
}

UINT CheckMenuItem(HMENU hMenu, UINT nIDCheckItem, UINT nCheck) {
    HMENU__* pMenu = Valid(hMenu);
    // nCheck carries both the lookup mode and the new check state.
    AfxMenuItem* pItem = pMenu != nullptr ? pMenu->FindItem(nIDCheckItem, nCheck) : nullptr;
    if (pItem == nullptr) {
        return static_cast<UINT>(-1);
    }
    UINT nPrevious = pItem->flags & MF_CHECKED;
    pItem->flags = (pItem->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return nPrevious;
}

UINT EnableMenuItem(HMENU hMenu, UINT nIDEnableItem, UINT nEnable) {
    HMENU__* pMenu = Valid(hMenu);
    AfxMenuItem* pItem = pMenu != nullptr ? pMenu->FindItem(nIDEnableItem, nEnable) : nullptr;
    if (pItem == nullptr) {
        return static_cast<UINT>(-1);
    }
    UINT nPrevious = pItem->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears greyed and disabled
    // alike. Check state and the other flags stay.
    pItem->flags =
        (pItem->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return nPrevious;
}

UINT GetMenuState(HMENU hMenu, UINT nId, UINT nFlags) {
    HMENU__* pMenu = Valid(hMenu);
    AfxMenuItem* pItem = pMenu != nullptr ? pMenu->FindItem(nId, nFlags) : nullptr;
    // The failure value has every bit set, so compare with it before testing a single flag.
    return pItem != nullptr ? StateOf(*pItem) : static_cast<UINT>(-1);
}

BOOL AppendMenu(HMENU hMenu, UINT nFlags, uintptr_t nIDNewItem, LPCSTR lpszNewItem) {
    HMENU__* pMenu = Valid(hMenu);
    if (pMenu == nullptr) {
        return FALSE;
    }
    AfxMenuItem item;
    if (!MakeItem(pMenu, nFlags, nIDNewItem, lpszNewItem, item)) {
        return FALSE;
    }
    pMenu->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT nPosition, UINT nFlags, uintptr_t nIDNewItem,
                LPCSTR lpszNewItem) {
    HMENU__* pMenu = Valid(hMenu);
    if (pMenu == nullptr) {
        return FALSE;
    }
    HMENU__* pOwner = pMenu;
    size_t nAt = pMenu->items.size();
    if (nFlags & MF_BYPOSITION) {
        if (nPosition < nAt) {
            nAt = nPosition; // past the end (-1 included): append
        }
    } else {
        // The item found may sit in a nested popup; pOwner then becomes that popup, and the new
        // item goes in there, just before it.
        AfxMenuItem* pBefore = pMenu->FindItem(nPosition, MF_BYCOMMAND, &pOwner);
        if (pBefore == nullptr) {
            return FALSE;
        }
        // Turned into an index because the insertion may move the items. In a popup with ids 10
        // and 20, inserting before 20 gives 1.
        nAt = static_cast<size_t>(pBefore - pOwner->items.data());
    }
    AfxMenuItem item;
    if (!MakeItem(pOwner, nFlags, nIDNewItem, lpszNewItem, item)) {
        return FALSE;
    }
    pOwner->items.insert(pOwner->items.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(item));
    return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT nPosition, UINT nFlags, uintptr_t nIDNewItem,
                LPCSTR lpszNewItem) {
    HMENU__* pMenu = Valid(hMenu);
    HMENU__* pOwner = nullptr;
    AfxMenuItem* pItem = pMenu != nullptr ? pMenu->FindItem(nPosition, nFlags, &pOwner) : nullptr;
    if (pItem == nullptr) {
        return FALSE;
    }
    // Built apart, so a refused popup leaves the old item untouched. Nothing carries over: a check
    // mark or greying that nFlags does not repeat is lost, and a popup under the old item is
    // destroyed by the assignment.
    AfxMenuItem item;
    if (!MakeItem(pOwner, nFlags, nIDNewItem, lpszNewItem, item)) {
        return FALSE;
    }
    *pItem = std::move(item);
    return TRUE;
}

static BOOL TakeOut(HMENU hMenu, UINT nPosition, UINT nFlags, bool bDestroy) {
    HMENU__* pMenu = Valid(hMenu);
    HMENU__* pOwner = nullptr;
    AfxMenuItem* pItem = pMenu != nullptr ? pMenu->FindItem(nPosition, nFlags, &pOwner) : nullptr;
    if (pItem == nullptr) {
        return FALSE;
    }
    if (pItem->sub && !bDestroy) {
        // Without a parent the popup is a top menu again, which DestroyMenu accepts. The release
        // must come before the erase, which would otherwise delete the popup along with its item.
        pItem->sub->pParent = nullptr;
        (void)pItem->sub.release(); // the caller holds the popup's handle
    }
    pOwner->items.erase(pOwner->items.begin() + (pItem - pOwner->items.data()));
    return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT nPosition, UINT nFlags) {
    return TakeOut(hMenu, nPosition, nFlags, false);
}

BOOL DeleteMenu(HMENU hMenu, UINT nPosition, UINT nFlags) {
    return TakeOut(hMenu, nPosition, nFlags, true);
}

// --- CMenu ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() {
    // A menu that has since become a popup of another is left to its parent, as DestroyMenu
    // refuses it.
    if (!m_bTemporary && m_hMenu != nullptr) {
        ::DestroyMenu(m_hMenu);
    }
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    HMENU__* pMenu = Valid(hMenu);
    if (pMenu == nullptr) {
        return nullptr;
    }
    // Made on the first request and kept in the node, so later calls for the same handle return
    // the same object. Callers must not delete it.
    if (!pMenu->pTemporary) {
        pMenu->pTemporary = std::make_unique<CMenu>();
        pMenu->pTemporary->m_hMenu = hMenu;
        pMenu->pTemporary->m_bTemporary = TRUE;
    }
    return pMenu->pTemporary.get();
}

BOOL CMenu::Attach(HMENU hMenu) {
    // Refuses a second handle, since overwriting the first would lose the menu this object is to
    // destroy.
    if (m_hMenu != nullptr || Valid(hMenu) == nullptr) {
        return FALSE;
    }
    m_hMenu = hMenu;
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    HMENU h = ::LoadMenu(AfxGetResourceHandle(), lpszResourceName);
    if (h == nullptr) {
        return FALSE;
    }
    // Attach fails when this object already holds a menu. The new tree has no other owner, so it
    // is destroyed here.
    if (!Attach(h)) {
        ::DestroyMenu(h);
        return FALSE;
    }
    return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
    // The -1 for a bad handle becomes the largest UINT, not 0; check for it before using the
    // result as a loop bound.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}
UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}
CMenu* CMenu::GetSubMenu(int nPos) const {
    // The result is the popup's temporary object, or null when the item has no popup.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // Reads the item directly instead of through a buffer, so the text is not cut; a missing item
    // empties rString.
    HMENU__* pMenu = Valid(m_hMenu);
    AfxMenuItem* pItem = pMenu != nullptr ? pMenu->FindItem(nIDItem, nFlags) : nullptr;
    rString = pItem != nullptr ? pItem->text : CString();
    return rString.GetLength();
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, uintptr_t nIDNewItem, LPCSTR lpszNewItem) {
    // With lpszNewItem left at its default, the item's text becomes empty; the old text is not
    // kept.
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
