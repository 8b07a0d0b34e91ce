// A real window of the layer with a known pattern, for a screenshot taken
// from outside the process. Prints "READY <x> <y>" (the client area's
// top-left corner on the screen) once the pattern is on the screen. On the
// next input line it repaints the left half yellow with UpdateWindow and,
// without returning to the event loop (as a long operation does), prints
// "BLOCKED" and waits for one more line before it ends.
#include "platform/core/resources.h"
#include "platform/gui/afxwin.h"
#include "platform/gui/qtwindow_p.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class CPatternWnd : public CWnd {
public:
    int m_nPaints = 0;
    // Red left half, blue right half, a green square in the middle and a
    // white line along the top row; the grey class brush shows nowhere.
    COLORREF m_crLeft = RGB(255, 0, 0);
    void OnPaint() {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        CRect left(0, 0, rc.Width() / 2, rc.Height());
        CRect right(rc.Width() / 2, 0, rc.Width(), rc.Height());
        dc.FillSolidRect(&left, m_crLeft);
        CBrush blue(RGB(0, 0, 255));
        CBrush* pOld = dc.SelectObject(&blue);
        dc.PatBlt(right.left, right.top, right.Width(), right.Height(), PATCOPY);
        dc.SelectObject(pOld);
        CRect square(rc.Width() / 2 - 10, rc.Height() / 2 - 10, rc.Width() / 2 + 10,
                     rc.Height() / 2 + 10);
        dc.FillSolidRect(&square, RGB(0, 255, 0));
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* pOldPen = dc.SelectObject(&white);
        dc.MoveTo(0, 0);
        dc.LineTo(rc.Width(), 0);
        dc.SelectObject(pOldPen);
        ++m_nPaints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPatternWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

int main(int argc, char** argv) {
    AfxRegisterResources();
    AfxEnsureApplication(argc, argv);
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                     static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    CPatternWnd wnd;
    if (!wnd.CreateEx(0, cls, "Pelix visible check", WS_OVERLAPPEDWINDOW, 100, 80, 240, 160,
                      nullptr, nullptr))
        return 1;
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    QWindow* window = AfxWidgetOf(wnd.m_hWnd)->windowHandle();
    QElapsedTimer timer;
    timer.start();
    // Events until the window is on the screen and was painted after that.
    int nPaintsAtExpose = -1;
    while (timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        if (window && window->isExposed() && nPaintsAtExpose < 0) {
            nPaintsAtExpose = wnd.m_nPaints;
            wnd.Invalidate(FALSE);
            wnd.UpdateWindow();
        }
        if (nPaintsAtExpose >= 0 && wnd.m_nPaints > nPaintsAtExpose)
            break;
    }
    QCoreApplication::processEvents();
    POINT origin{0, 0};
    wnd.ClientToScreen(&origin);
    std::printf("READY %ld %ld\n", static_cast<long>(origin.x), static_cast<long>(origin.y));
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    wnd.m_crLeft = RGB(255, 255, 0);
    CRect left(0, 0, 120, 160);
    wnd.InvalidateRect(&left, FALSE);
    wnd.UpdateWindow();
    std::printf("BLOCKED\n");
    std::fflush(stdout);
    std::getline(std::cin, line);
    wnd.DestroyWindow();
    return 0;
}
