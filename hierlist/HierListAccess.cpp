// CHierListBox: what assistive technology reads of a row and may do to it.
// The platform's list box asks for one row at a time, when it is read.
#include "hierlist/HierListBox.h"

#include <algorithm>

BOOL CHierListBox::IsTreeList() const {
    return TRUE;
}

BOOL CHierListBox::GetRowInfo(int nIndex, AFX_LBROWINFO* pInfo) const {
    CHierListItem* pItem = GetRowItem(nIndex);
    if (pItem == nullptr || pInfo == nullptr)
        return FALSE;
    // The top rows are the root's children, all of one level; row 0 is one.
    CHierListItem* pTop = GetRowItem(0);
    pInfo->strText = pItem->GetText();
    pInfo->nLevel = std::max(0, pItem->GetLevel() - pTop->GetLevel());
    pInfo->bExpandable = pItem->HasChildren();
    pInfo->bExpanded = pInfo->bExpandable && pItem->m_bExpanded;
    return TRUE;
}

BOOL CHierListBox::DoRowAction(int nIndex, UINT nAction) {
    CHierListItem* pItem = GetRowItem(nIndex);
    if (pItem == nullptr)
        return FALSE;
    if ((nAction == LBRA_EXPAND || nAction == LBRA_COLLAPSE) && !pItem->HasChildren())
        return FALSE;
    if (!CListBox::DoRowAction(nIndex, LBRA_SELECT))
        return FALSE;
    OnItemSelected(pItem);
    switch (nAction) {
    case LBRA_SELECT:
        return TRUE;
    case LBRA_OPEN:
        Open();
        return TRUE;
    case LBRA_EXPAND:
        if (!pItem->m_bExpanded)
            Expand(FALSE);
        return TRUE;
    case LBRA_COLLAPSE:
        Collapse();
        return TRUE;
    default:
        return FALSE;
    }
}
