#include "frames/MainFrame.h"

#include "frames/NewsReaderApp.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_OPTIONS_INTERFACE, OnOptionsInterface)
END_MESSAGE_MAP()

const UINT CMainFrame::s_indicators[5] = {
    ID_SEPARATOR,      // message pane
    ID_INDICATOR_CAPS, // "CAP"
    ID_INDICATOR_NUM,  // "NUM"
    ID_INDICATOR_SCRL, // "SCRL"
    ID_SEPARATOR,      // busy lamp
};

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Room for the children's 48 x 24 pictures. The bar stays empty until
    // the first child frame is activated and puts its buttons on it.
    m_wndToolBar.SetSizes(CSize(54, 30), CSize(48, 24));
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    if (!m_wndToolBar.LoadBitmap(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_wndStatusBar.SetIndicators(s_indicators, 5))
        return -1;
    m_wndStatusBar.SetLampPaneWidth();
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    const CNewsReaderApp* pApp = AfxGetNewsReaderApp();
    RECT rect = pApp->GetOptions().GetRect(IDR_MAINFRAME);
    if (EqualRect(&rect, &rectDefault)) {
        SetDefaultRect();
        rect = pApp->GetOptions().GetRect(IDR_MAINFRAME);
    }
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// The vertical caption-plus-frame height serves as the side margins too.
void CMainFrame::SetDefaultRect() {
    const int m = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    CRect rect(m, m, ::GetSystemMetrics(SM_CXSCREEN) - m,
               ::GetSystemMetrics(SM_CYSCREEN) - ::GetSystemMetrics(SM_CYICONSPACING));
    CNewsReaderApp* pApp = AfxGetNewsReaderApp();
    CpxOptions options = pApp->GetOptions();
    options.SetRect(IDR_MAINFRAME, rect);
    pApp->SetOptions(options);
}
