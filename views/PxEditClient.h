// CpxEditClient: a pane of the article view that hosts one CpxEdit.
//
// The splitter makes it from its run-time class. The edit view is made at
// the pane's first size message and kept 2 pixels inside the client area;
// around it the pane paints a sunken frame on the light grey background of
// the application's window class. The splitter that made the pane releases
// the object once its window is gone.
#pragma once

#include "platform/gui/wnd.h"

class CpxEdit;

class CpxEditClient : public CWnd {
    DECLARE_DYNCREATE(CpxEditClient)
public:
    CpxEditClient() = default;
    ~CpxEditClient() override = default;

    // Gives the pane the application's window class.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The hosted edit view; null until the first size message, and null for
    // good when it could not be made. Released with its window.
    CpxEdit* m_pEdit = nullptr;

    // The edit view's child id in the pane.
    static constexpr UINT s_nEditID = 0xE903;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
