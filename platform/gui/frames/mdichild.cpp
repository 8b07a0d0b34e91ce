#include "platform/gui/app.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/mdi.h"
#include "platform/gui/qtwindow_p.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_MDIACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

// Keeps our client widget as large as the sub-window's content area, which
// the sub-window's own layout sizes.
class ContentSizer : public QObject {
public:
    ContentSizer(QWidget* pContent, QWidget* pClient)
        : QObject(pContent), m_pContent(pContent), m_pClient(pClient) {
        pContent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pWatched == m_pContent && pEvent->type() == QEvent::Resize && m_pClient != nullptr) {
            m_pClient->setGeometry(m_pContent->rect());
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    QWidget* m_pContent;
    QPointer<QWidget> m_pClient;
};

} // namespace

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    if (m_pMDIFrame != nullptr) {
        return m_pMDIFrame;
    }
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
               ? static_cast<CMDIFrameWnd*>(pFrame)
               : nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    CString strTitle;
    LoadFrameResources(nIDResource, strTitle);
    // The child's menu and keys are the caller's to load (m_hMenuShared,
    // m_hAccelTable); the frame frees whatever they hold.
    CMDIFrameWnd* pMDIFrame = nullptr;
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        pMDIFrame = static_cast<CMDIFrameWnd*>(pParentWnd);
    } else if (CWinApp* pApp = AfxGetApp();
               pApp != nullptr && pApp->m_pMainWnd != nullptr &&
               pApp->m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        pMDIFrame = static_cast<CMDIFrameWnd*>(pApp->m_pMainWnd);
    }
    // Without WS_VISIBLE the child stays hidden until ActivateFrame shows and
    // activates it, after the caller has loaded its menu.
    if (!Create(nullptr, strTitle, dwDefaultStyle | WS_CHILD, rectDefault, pMDIFrame, pContext)) {
        return FALSE;
    }
    if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource))) {
        if (QWidget* pOuter = AfxWidgetOf(m_hWnd)) {
            pOuter->setWindowIcon(AfxQIconOf(hIcon));
        }
    }
    RecalcLayout();
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (pParentWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain != nullptr && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
            pParentWnd = static_cast<CMDIFrameWnd*>(pMain);
        }
    }
    if (pParentWnd == nullptr || pParentWnd->GetMDIClient() == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    m_pMDIFrame = pParentWnd;
    if (m_strTitle.IsEmpty() && lpszWindowName != nullptr) {
        m_strTitle = lpszWindowName;
    }
    // PreCreateWindow sees the MDI frame as the parent, as frames expect
    // (they read its MDI client's size); the window goes into the MDI client.
    if (!CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  AfxCreateWidth(rect), AfxCreateHeight(rect), pParentWnd->GetSafeHwnd(), nullptr,
                  pContext)) {
        return FALSE;
    }
    pParentWnd->OnChildCreated(this);
    if (dwStyle & WS_VISIBLE) {
        pParentWnd->MDIActivate(this); // a child made visible is the active one
    }
    return TRUE;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // CW_USEDEFAULT stays: window creation gives it the cascading default
    // inside the MDI client, which becomes the parent here.
    cs.style |= WS_CHILD;
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        cs.hwndParent = pFrame->m_hWndMDIClient;
    }
    return CFrameWnd::PreCreateWindow(cs);
}

QWidget* CMDIChildWnd::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) {
    QMdiArea* pArea = nullptr;
    for (QWidget* w = pParentWidget; w != nullptr && pArea == nullptr; w = w->parentWidget()) {
        pArea = qobject_cast<QMdiArea*>(w);
    }
    if (pArea == nullptr) {
        return CFrameWnd::CreateNativeWidget(cs, pParentWidget);
    }
    // The sub-window draws caption and frame; our window is its content.
    CREATESTRUCT content = cs;
    content.style &= ~static_cast<LONG>(WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME);
    QWidget* pContent = AfxCreateStandardWidget(m_hWnd, content, pParentWidget);
    if (pContent == nullptr) {
        return nullptr;
    }
    new ContentSizer(pContent, AfxClientWidgetOf(m_hWnd));
    // Closing the sub-window sends WM_CLOSE (the core's filter on the outer
    // widget); the child's window, not Qt, decides when it goes.
    auto* pSub = new QMdiSubWindow;
    pSub->setAttribute(Qt::WA_DeleteOnClose, false);
    pSub->setWidget(pContent);
    pSub->setWindowTitle(AfxToQString(cs.lpszName != nullptr ? cs.lpszName : ""));
    // No picture until LoadFrame finds the child's icon (Qt would show its own).
    // One blank icon serves every child: Qt caches each icon's pictures under
    // the icon's own key, so a new icon per window would leave a picture in
    // that cache for every window ever opened.
    static const QIcon s_blank = [] {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }();
    pSub->setWindowIcon(s_blank);
    pArea->addSubWindow(pSub);
    pSub->hide();
    return pSub;
}

void CMDIChildWnd::PrepareClientArea() {
    auto* pSub = qobject_cast<QMdiSubWindow*>(AfxWidgetOf(m_hWnd));
    QWidget* pClient = AfxClientWidgetOf(m_hWnd);
    if (pSub == nullptr || pClient == nullptr || pSub->widget() == nullptr) {
        return;
    }
    if (pSub->layout() != nullptr) {
        pSub->layout()->activate();
    } else {
        pSub->widget()->setGeometry(pSub->contentsRect());
    }
    pClient->setGeometry(pSub->widget()->rect());
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (nCmdShow == -1) {
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pActive = pFrame != nullptr ? pFrame->MDIGetActive(&bMaximized) : nullptr;
        if (IsIconic()) {
            nCmdShow = SW_RESTORE;
        } else if (pActive != nullptr && pActive != this && bMaximized) {
            nCmdShow = SW_SHOWMAXIMIZED; // the children stay maximised
        } else {
            nCmdShow = SW_SHOW;
        }
    }
    ShowWindow(nCmdShow);
    BringWindowToTop();
    if (pFrame != nullptr) {
        pFrame->MDIActivate(this);
        if (pFrame->MDIGetActive() == this && AfxGetFrameMenu(pFrame) != m_hMenuShared &&
            m_hMenuShared != nullptr) {
            pFrame->MDISetMenu(m_hMenuShared); // loaded after the child was activated
        }
    }
    RecalcLayout();
}

BOOL CMDIChildWnd::DestroyWindow() {
    return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        pFrame->MDIActivate(this);
    }
}

void CMDIChildWnd::MDIDestroy() {
    DestroyWindow();
}

CWnd* CMDIChildWnd::GetMessageBar() {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame != nullptr ? pFrame->GetMessageBar() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        if (pFrame->MDIGetActive() == this) {
            pFrame->OnUpdateFrameTitle(bAddToTitle);
        }
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr) {
        return;
    }
    if (bActivate) {
        pFrame->MDISetMenu(m_hMenuShared);
        SetFocus(); // the frame passes it on to its active view
    } else if (pActivateWnd == nullptr) {
        pFrame->MDISetMenu(nullptr); // no child is active any more
    }
}

void CMDIChildWnd::OnClose() {
    MDIDestroy();
}

void CMDIChildWnd::OnDestroy() {
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
        pFrame->OnChildClosing(this);
    }
    CFrameWnd::OnDestroy();
}

LRESULT CMDIChildWnd::OnSetText(WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = Default();
    if (auto* pSub = qobject_cast<QMdiSubWindow*>(AfxWidgetOf(m_hWnd))) {
        pSub->setWindowTitle(AfxToQString(reinterpret_cast<LPCSTR>(lParam)));
    }
    OnUpdateFrameTitle(TRUE);
    return lResult;
}
