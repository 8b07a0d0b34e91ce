/*
 * Binds the shared tree walks to the abstract item, so each step goes through virtual calls and a
 * tree may mix item types.
 */
#include "hierlist/HierListItem.h"

#include "hierlist/HierTreeWalk.h"

#include "platform/core/dump.h"

IMPLEMENT_DYNAMIC(CHierListItem, CObject)

void CHierListItem::Dump(CDumpContext& dc) const {
    CObject::Dump(dc);
    dc << "Str val of \"" << GetText() << "\"";
}

int CHierListItem::CountRowsBelow(BOOL bAll) {
    return CountRowsBelowOf<CHierListItem>(this, bAll);
}

int CHierListItem::ListRowsBelow(CHierRowSink& sink) {
    return ListRowsBelowOf<CHierListItem>(this, sink);
}

int CHierListItem::CloseRows(int nRow, CHierRowReader& rows,
                             std::vector<CHierListItem*>& released) {
    // A closed item with no rows below it returns nRow + 1 and adds nothing to released.
    return CloseRowsOf<CHierListItem>(this, nRow, rows, released);
}
