/*
 * Passes row clicks and opened leaves on to the parent window, which is looked up again for each
 * report.
 */
#include "hierlist/PxHierListBox.h"

#include "hierlist/HierListOwner.h"
#include "platform/core/appservices.h"

IMPLEMENT_DYNAMIC(CpxHierListBox, CHierListBox)

BEGIN_MESSAGE_MAP(CpxHierListBox, CHierListBox)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CHierListOwner* CpxHierListBox::GetListOwner() const {
    // Without a parent the cast also gives null, so callers need only one test.
    return dynamic_cast<CHierListOwner*>(GetParent());
}

void CpxHierListBox::OnItemOpened(CHierListItem* pItem) {
    if (CHierListOwner* pOwner = GetListOwner())
        pOwner->OpenItem(pItem);
}

void CpxHierListBox::OnItemSelected(CHierListItem* pItem) {
    if (CHierListOwner* pOwner = GetListOwner())
        pOwner->ShowItemStatus(pItem);
}

void CpxHierListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // Expanding a large folder or opening a window blocks the loop: show it.
    CLongOperation wait;
    // The pair's first click has already made the row current, so Open needs no point.
    Open();
    CHierListBox::OnLButtonDblClk(nFlags, point);
}
