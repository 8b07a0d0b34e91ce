// CpxEdit: the edit view of one article pane.
//
// The platform's edit view with nothing added: it keeps its own text,
// selection, clipboard commands, find and print. The article view makes it
// read-only after creating it.
#pragma once

#include "platform/gui/controls/editview.h"

class CpxEdit : public CEditView {
    DECLARE_DYNCREATE(CpxEdit)
public:
    CpxEdit() = default;
    ~CpxEdit() override = default;

    // The edit control paints itself; nothing is drawn here.
    void OnDraw(CDC* pDC) override;
};
