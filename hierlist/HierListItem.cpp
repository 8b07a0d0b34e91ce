#include "hierlist/HierListItem.h"

#include "platform/core/dump.h"

IMPLEMENT_DYNAMIC(CHierListItem, CObject)

void CHierListItem::Dump(CDumpContext& dc) const {
    CObject::Dump(dc);
    dc << "Str val of \"" << GetText() << "\"";
}
