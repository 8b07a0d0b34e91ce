// CpxHierListBox: the hierarchical list box of the program's list windows.
//
// It reports clicks and opened leaves to its parent window through
// CHierListOwner (the list windows derive from it) and makes a double-click
// open the current row.
#pragma once

#include "hierlist/HierListBox.h"

class CHierListOwner;

class CpxHierListBox : public CHierListBox {
    DECLARE_DYNAMIC(CpxHierListBox)
public:
    CpxHierListBox() = default;
    ~CpxHierListBox() override = default;

    // The parent's OpenItem, when the parent is a CHierListOwner.
    void OnItemOpened(CHierListItem* pItem) override;
    // The parent's ShowItemStatus, when the parent is a CHierListOwner.
    void OnItemSelected(CHierListItem* pItem) override;

protected:
    void OnLButtonDblClk(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CHierListOwner* GetListOwner() const;
};
