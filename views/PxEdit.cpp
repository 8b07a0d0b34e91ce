/*
 * Lets CpxEdit be created from its run-time class and leaves OnDraw empty.
 */
#include "views/PxEdit.h"

IMPLEMENT_DYNCREATE(CpxEdit, CEditView)

void CpxEdit::OnDraw(CDC*) {}
