// The MDI client: a window of ours shown by a QMdiArea. The child frames
// live in its sub-windows; which one is active is kept by the MDI frame, and
// a sub-window the user activates in Qt is activated through the frame.
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/mdi.h"
#include "platform/gui/qtwindow_p.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

class CMDIClientWnd : public CWnd {
public:
    QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) override {
        auto* pArea = new QMdiArea(pParentWidget);
        pArea->setObjectName(QStringLiteral("pelixMdiClient"));
        pArea->setBackground(QBrush(AfxQColor(GetSysColor(COLOR_APPWORKSPACE))));
        pArea->setActivationOrder(QMdiArea::StackingOrder);
        pArea->setGeometry(cs.x, cs.y, cs.cx > 0 ? cs.cx : 0, cs.cy > 0 ? cs.cy : 0);
        const HWND hClient = m_hWnd;
        QObject::connect(pArea, &QMdiArea::subWindowActivated, pArea,
                         [hClient](QMdiSubWindow* pSub) {
                             // Qt also reports "none" when the application loses
                             // the focus; the active child stays active then.
                             if (pSub == nullptr || !::IsWindow(hClient)) {
                                 return;
                             }
                             CWnd* pChild = CWnd::FromHandle(AfxHandleOf(pSub));
                             CWnd* pClient = CWnd::FromHandle(hClient);
                             CFrameWnd* pFrame = pClient ? pClient->GetParentFrame() : nullptr;
                             if (pChild == nullptr || pFrame == nullptr ||
                                 !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
                                 return;
                             }
                             static_cast<CMDIFrameWnd*>(pFrame)->MDIActivate(pChild);
                         });
        AfxSetClientWidget(m_hWnd, pArea->viewport());
        return pArea;
    }
    void PostNcDestroy() override { delete this; }
};

} // namespace

CWnd* AfxCreateMDIClient(CMDIFrameWnd* pFrame, DWORD dwStyle) {
    auto* pClient = new CMDIClientWnd;
    CRect rect(0, 0, 0, 0);
    if (!pClient->CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                           rect.left, rect.top, rect.Width(), rect.Height(), pFrame->GetSafeHwnd(),
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(AFX_IDW_PANE_FIRST)))) {
        return nullptr; // PostNcDestroy has deleted it, or it never was a window
    }
    return pClient;
}

QMdiArea* AfxMdiAreaOf(HWND hWndMDIClient) {
    return qobject_cast<QMdiArea*>(AfxWidgetOf(hWndMDIClient));
}
