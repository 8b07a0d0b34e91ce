#include "platform/gui/expose_p.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
int g_nWaitDepth = 0;

// Long enough for any local display to map a window, short enough that a
// display that never exposes it (a minimised start) does not stall the program.
constexpr qint64 s_nMaxWaitMs = 2000;

bool NeedsExpose(const QPointer<QWidget>& pTop) {
    if (pTop.isNull() || !pTop->isVisible())
        return false;
    const QWindow* pWindow = pTop->windowHandle();
    return pWindow != nullptr && !pWindow->isExposed();
}
} // namespace

void AfxWaitUntilExposed(QWidget* pWidget) {
    if (pWidget == nullptr || QCoreApplication::instance() == nullptr)
        return;
    QPointer<QWidget> pTop = pWidget->window();
    if (!NeedsExpose(pTop))
        return;
    QElapsedTimer timer;
    timer.start();
    ++g_nWaitDepth;
    while (NeedsExpose(pTop) && timer.elapsed() < s_nMaxWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_nWaitDepth;
}

bool AfxIsWaitingForExpose() {
    return g_nWaitDepth > 0;
}
