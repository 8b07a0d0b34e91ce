#include "views/PxEditClient.h"

#include "platform/gui/afxwin.h"
#include "platform/gui/controls/view.h"
#include "views/AppWndClass.h"
#include "views/PxEdit.h"

IMPLEMENT_DYNCREATE(CpxEditClient, CWnd)

BEGIN_MESSAGE_MAP(CpxEditClient, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CpxEditClient::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = PxRegisterAppWndClass();
    return TRUE;
}

void CpxEditClient::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_pEdit == nullptr) {
        // The edit view deletes itself when its window goes, also when the
        // window cannot be made at all; the pointer is kept only on success.
        auto* pEdit = new CpxEdit;
        CCreateContext context;
        if (!pEdit->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0),
                           this, s_nEditID, &context))
            return;
        m_pEdit = pEdit;
    }
    m_pEdit->MoveWindow(2, 2, cx - 4, cy - 4, TRUE);
}

// A sunken frame one pixel outside the edit view: grey along its top and
// left, white along its bottom and right. LineTo leaves out its end point.
void CpxEditClient::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    const int w = rect.Width();
    const int h = rect.Height();

    CPen penGrey(PS_SOLID, 1, RGB(128, 128, 128));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));

    CPen* pOldPen = dc.SelectObject(&penGrey);
    dc.MoveTo(w - 3, 1);
    dc.LineTo(1, 1);
    dc.LineTo(1, h - 1);

    dc.SelectObject(&penWhite);
    dc.MoveTo(2, h - 2);
    dc.LineTo(w - 2, h - 2);
    dc.LineTo(w - 2, 0);

    dc.SelectObject(pOldPen);
}
