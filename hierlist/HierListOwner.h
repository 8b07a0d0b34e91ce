// CHierListOwner: the window that a CpxHierListBox reports to.
//
// The list windows that hold a CpxHierListBox live above this library, so
// the list box cannot know their classes. Such a window derives from this
// interface as a second base; the list box finds it with a dynamic_cast of
// its parent and reports nothing when the parent is not one.
#pragma once

class CHierListItem;

class CHierListOwner {
public:
    virtual ~CHierListOwner() = default;

    // The user clicked a row; the click has already moved the current row.
    virtual void ShowItemStatus(CHierListItem* pItem) = 0;
    // The user opened an item without children (double-click, Enter, Open).
    virtual void OpenItem(CHierListItem* pItem) = 0;

protected:
    CHierListOwner() = default;
    CHierListOwner(const CHierListOwner&) = default;
    CHierListOwner& operator=(const CHierListOwner&) = default;
};
