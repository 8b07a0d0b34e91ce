// CHierListItem: the abstract tree item read by the hierarchical list box.
//
// The list box knows nothing of what an item stands for. It walks the tree
// through GetFirstChild and GetNextSibling, asks each item for its row's text,
// depth and picture, and records in the item whether the item's children are
// currently shown. It owns no item and never deletes one.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"

#include <vector>

class CHierRowSink;
class CHierRowReader;

class CHierListItem : public CObject {
    DECLARE_DYNAMIC(CHierListItem)
public:
    CHierListItem() = default;
    // Nothing of its own: each implementation decides what it owns.
    ~CHierListItem() override = default;

    // Writes the base dump, then "Str val of \"<text>\"" with no line break.
    void Dump(CDumpContext& dc) const override;

    // The first child, or null. An item may make its children here; later
    // calls return the same chain until ReleaseChildren.
    virtual CHierListItem* GetFirstChild() = 0;
    // The next item under the same parent, or null after the last.
    virtual CHierListItem* GetNextSibling() = 0;
    // Called once no row of the item's subtree is shown any more; the item
    // may free children it made for display. GetFirstChild must give a valid
    // chain again afterwards.
    virtual void ReleaseChildren() {}
    // The row's text; the caller owns the returned copy.
    virtual CString GetText() const = 0;
    // The row's indent depth. All children of an item share one level that is
    // greater than their parent's: the list box finds where a subtree ends by
    // it.
    virtual SHORT GetLevel() const = 0;
    // Tree-line bits of the row.
    virtual DWORD GetLineMask() const { return 0; }
    // The picture cell of the row in the item picture sheet, counted from 0.
    virtual SHORT GetImageRow() const = 0;
    virtual SHORT GetImageColumn() const = 0;
    // Whether the item can be expanded; TRUE is allowed for an empty folder.
    virtual BOOL HasChildren() const = 0;

    // The walks of expansion and collapse (hierlist/HierTreeWalk.h), made
    // through the calls above. A tree of one concrete type may override them
    // with the same walks instantiated for that type, without a virtual call
    // per node. The rows an expansion can add at most: the children, or with
    // bAll every node below.
    virtual int CountRowsBelow(BOOL bAll);
    // Every node below in pre-order, each folder marked open, for the full
    // expansion of an item whose children have no rows; returns how many.
    virtual int ListRowsBelow(CHierRowSink& sink);
    // The collapse of the item's row nRow: closes the item and the open
    // folders among its subtree's rows, notes whose children are to be
    // released, in order, and returns the row after the subtree's rows.
    virtual int CloseRows(int nRow, CHierRowReader& rows, std::vector<CHierListItem*>& released);

    // TRUE while the rows of the item's children are present in a list box.
    // Only the list box writes it; implementations read it for their picture.
    BOOL m_bExpanded = FALSE;
};
