// An MDI frame with a menu, a tool bar, a status bar and two child windows
// in a real window, for the screenshot of mdi_smoke.sh. When the window is on
// screen it prints "READY x y" (the screen position of the first tool-bar
// button's centre) and runs until a line "quit" arrives on its input.
#include "platform/gui/app.h"
#include "platform/gui/frames/afxframes.h"
#include "platform/gui/gdi.h"
#include "platform/gui/qtwindow_p.h"
#include "tests/platform/gui/frames/TestResources.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// The child handles red and green. Nothing handles blue, so its button shows the disabled look in
// the picture.
constexpr UINT ID_DEMO_RED = 32850;
constexpr UINT ID_DEMO_GREEN = 32851;
constexpr UINT ID_DEMO_BLUE = 32852;

// A view that writes a few lines of text.
class CDemoView : public CView {
    DECLARE_DYNCREATE(CDemoView)
public:
    void OnDraw(CDC* pDC) override {
        CRect rect;
        GetClientRect(rect);
        // Filled first, so nothing from an earlier paint shows behind the text.
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
        CString caption;
        // The caption comes from the child frame around the view, which tells the two windows
        // apart.
        GetParentFrame()->GetWindowText(caption);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(8, 8, caption, caption.GetLength());
        const char* lines[] = {"comp.lang.c++", "comp.os.linux.misc", "news.announce.newusers"};
        for (int i = 0; i < 3; ++i) {
            // The lines start at y = 32, 50 and 68, below the caption at 8.
            pDC->TextOut(24, 32 + 18 * i, lines[i], static_cast<int>(std::strlen(lines[i])));
        }
    }
};
IMPLEMENT_DYNCREATE(CDemoView, CView)

class CDemoChild : public CMDIChildWnd {
public:
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                   CCreateContext* pContext) override {
        if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
            return FALSE;
        }
        // Loaded once the window exists, under the same resource id as the frame.
        m_hMenuShared = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
        m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
        return TRUE;
    }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) override {
        // main passes no context, so the view class is named here.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CDemoView);
        return CMDIChildWnd::OnCreateClient(lpcs, &context);
    }
    // Empty on purpose of the map: having a handler is what keeps the command enabled.
    void OnRed() {}
    void OnGreen() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoChild, CMDIChildWnd)
ON_COMMAND(ID_DEMO_RED, OnRed)
ON_COMMAND(ID_DEMO_GREEN, OnGreen)
END_MESSAGE_MAP()

class CDemoFrame : public CMDIFrameWnd {
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1) {
            // A result of -1 makes LoadFrame fail, and main then returns 1.
            return -1;
        }
        m_wndToolBar.SetSizes(CSize(24, 22), CSize(16, 15));
        // Separators use up no picture, so red, green, blue and exit take pictures 0, 1, 2 and 3.
        static const UINT buttons[] = {ID_DEMO_RED,  ID_SEPARATOR, ID_DEMO_GREEN,
                                       ID_DEMO_BLUE, ID_SEPARATOR, ID_APP_EXIT};
        if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadBitmap(IDB_TEST_TOOLS) ||
            !m_wndToolBar.SetButtons(buttons, 6)) {
            return -1;
        }
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                          ID_INDICATOR_SCRL};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4)) {
            return -1;
        }
        return 0;
    }
    void OnExit() { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_APP_EXIT, OnExit)
END_MESSAGE_MAP()

class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp("Frames Demo") {}
};
// A static object, so the application exists before main starts to create windows.
CDemoApp s_app;

} // namespace

int main(int argc, char** argv) {
    // The Qt application has to exist before any widget, and the resources before LoadFrame looks
    // them up.
    AfxEnsureApplication(argc, argv);
    AfxRegisterResources();
    auto* pMain = new CDemoFrame;
    if (!pMain->LoadFrame(IDR_TEST_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        return 1;
    }
    s_app.m_pMainWnd = pMain;
    pMain->MoveWindow(40, 40, 720, 520);
    pMain->ShowWindow(SW_SHOW);
    for (UINT id : {IDR_TEST_CHILD, IDR_TEST_OTHER}) {
        auto* pChild = new CDemoChild;
        if (!pChild->LoadFrame(id, WS_OVERLAPPEDWINDOW, pMain, nullptr)) {
            return 1;
        }
        // Each child is activated as it opens, so the second one ends up active.
        pChild->ActivateFrame(-1);
    }
    pMain->MDICascade();
    pMain->UpdateWindow();

    // "quit" on the input ends the run.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [pMain] {
        std::string line;
        // The end of the input counts as "quit", so the demo does not outlive a script that closes
        // its end.
        if (!std::getline(std::cin, line) || line == "quit") {
            if (::IsWindow(pMain->GetSafeHwnd())) {
                pMain->DestroyWindow();
            } else {
                // With the window already gone there is nothing to destroy, so the loop is told to
                // end directly.
                PostQuitMessage(0);
            }
        }
    });
    // Say where to look once the window is on screen and painted.
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&ready, pMain] {
        QWidget* pWidget = AfxWidgetOf(pMain->GetSafeHwnd());
        // There is no window handle until the native window is made, and exposure comes later
        // still. Until then the timer simply tries again, every 50 ms.
        if (pWidget == nullptr || pWidget->windowHandle() == nullptr ||
            !pWidget->windowHandle()->isExposed()) {
            return;
        }
        // Stopped before printing, so the line appears once.
        ready.stop();
        CRect button;
        pMain->m_wndToolBar.GetItemRect(0, button);
        CPoint center((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        // The button's rectangle is in the bar's client coordinates, while the reader of the line
        // needs a place on the screen.
        pMain->m_wndToolBar.ClientToScreen(&center);
        std::printf("READY %d %d\n", static_cast<int>(center.x), static_cast<int>(center.y));
        // Output to a pipe is held back in a buffer, and the reader would wait for a line that had
        // not been sent.
        std::fflush(stdout);
    });
    ready.start(50);
    return s_app.Run();
}
