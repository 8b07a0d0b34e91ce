// Invalidation and painting.
//
// A window's invalid area collects InvalidateRect calls; WM_PAINT paints
// it into the backing image when Qt paints the window, or at once in
// UpdateWindow (also inside a handler that never returns to the event
// loop: the backing image is painted and then shown with a synchronous
// repaint). Drawing outside WM_PAINT reaches the screen when its DC is
// released.
#include "platform/gui/expose_p.h"
#include "platform/gui/gdi_p.h"
#include "platform/gui/windowrecord_p.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QPainter>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace {

QRect ToQRect(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Repaints at once of areas up to this many pixels send only the pixels that
// changed; comparing costs far less than sending them to a display.
constexpr qsizetype s_nMaxComparedPixels = qsizetype(1) << 18;

// The smallest rectangle within rect holding every pixel of after that
// differs from before, a copy of that rectangle taken earlier; empty when
// none differs.
QRect ChangedPixels(const QImage& before, const QImage& after, const QRect& rect) {
    int nTop = -1, nBottom = -1, nLeft = rect.width(), nRight = -1;
    const size_t nRowBytes = static_cast<size_t>(rect.width()) * sizeof(QRgb);
    for (int y = 0; y < rect.height(); ++y) {
        const auto* pOld = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* pNew =
            reinterpret_cast<const QRgb*>(after.constScanLine(rect.top() + y)) + rect.left();
        if (std::memcmp(pOld, pNew, nRowBytes) == 0)
            continue;
        if (nTop < 0)
            nTop = y;
        nBottom = y;
        int x = 0;
        while (pOld[x] == pNew[x])
            ++x;
        nLeft = std::min(nLeft, x);
        x = rect.width() - 1;
        while (pOld[x] == pNew[x])
            --x;
        nRight = std::max(nRight, x);
    }
    if (nTop < 0)
        return QRect();
    return QRect(QPoint(rect.left() + nLeft, rect.top() + nTop),
                 QPoint(rect.left() + nRight, rect.top() + nBottom));
}

// Qt's repaint brings everything its window has pending to the screen, the
// other windows' pictures too (the tool bar, say, while a long operation
// keeps the event loop from running), at the cost of sending every area due.
// A repaint at once takes that path at least this often in each top-level
// window, and the direct one only in between.
constexpr qint64 s_nFullRepaintMs = 50;

qint64 NowMs() {
    static QElapsedTimer s_clock;
    if (!s_clock.isValid())
        s_clock.start();
    return s_clock.elapsed();
}

const char s_szFullRepaintAt[] = "pelixFullRepaintAt";

bool HadFullRepaintLately(const QWidget* pTop) {
    const QVariant at = pTop->property(s_szFullRepaintAt);
    return at.isValid() && NowMs() - at.toLongLong() < s_nFullRepaintMs;
}

// TRUE when a widget is drawn over rect of pWidget: one of its children, or
// a sibling of it or of an ancestor that stands above it (later in the
// parent's list of children, which Qt keeps in stacking order), whether or
// not that widget paints every pixel of its own.
bool CoveredFromAbove(const QWidget* pWidget, const QRect& rect) {
    auto intersects = [](const QObject* pObject, const QRect& r) {
        const auto* pOther = qobject_cast<const QWidget*>(pObject);
        return pOther != nullptr && !pOther->isWindow() && pOther->isVisible() &&
               pOther->geometry().intersects(r);
    };
    for (const QObject* pChild : pWidget->children()) {
        if (intersects(pChild, rect))
            return true;
    }
    QRect inParent = rect;
    for (const QWidget* p = pWidget; !p->isWindow() && p->parentWidget() != nullptr;
         p = p->parentWidget()) {
        inParent.translate(p->pos());
        const QObjectList& siblings = p->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(p) + 1; i > 0 && i < siblings.size(); ++i) {
            if (intersects(siblings[i], inParent))
                return true;
        }
    }
    return false;
}

// Copies rect of the backing image straight to the screen, past Qt's own
// repaint: the area the invalidation handed to Qt stays due for the next
// paint, which would send the whole of it to the display every time while a
// long operation keeps the event loop from running. Only where the widget
// shows (inside its parents) and nothing else is drawn over the rectangle,
// at one device pixel per pixel; FALSE leaves the repaint to Qt.
bool ShowBackingAtOnce(AfxWindowRecord* rec, const QRect& rect) {
    QWidget* pClient = rec->client;
    QWidget* pTop = pClient->window();
    QBackingStore* pStore = pTop->backingStore();
    QWindow* pWindow = pTop->windowHandle();
    if (pStore == nullptr || pWindow == nullptr || !pWindow->isExposed() ||
        !HadFullRepaintLately(pTop) || pTop->devicePixelRatioF() != 1.0 ||
        pStore->size() != pTop->size() || !pClient->visibleRegion().contains(rect))
        return false;
    if (CoveredFromAbove(pClient, rect))
        return false;
    const QRect target = rect.translated(pClient->mapTo(pTop, QPoint(0, 0)));
    pStore->beginPaint(target);
    QPaintDevice* pDevice = pStore->paintDevice();
    if (pDevice == nullptr) {
        pStore->endPaint();
        return false;
    }
    {
        QPainter painter(pDevice);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target.topLeft(), rec->backing, rect);
    }
    pStore->endPaint();
    pStore->flush(target, pWindow);
    return true;
}

} // namespace

BOOL AfxIsWindowShowing(const AfxWindowRecord* rec) {
    return rec->client != nullptr && rec->client->isVisible() && ::IsWindowVisible(rec->hWnd);
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->client == nullptr)
        return FALSE;
    if (!rec->bStandard) {
        rec->client->update();
        return TRUE;
    }
    QRect r = QRect(QPoint(0, 0), rec->client->size());
    if (lpRect != nullptr)
        r &= ToQRect(*lpRect);
    if (r.isEmpty())
        return TRUE;
    rec->invalid += r;
    if (bErase)
        rec->bErase = TRUE;
    if (rec->bRedraw)
        rec->client->update(r);
    return TRUE;
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void AfxPaintInvalid(AfxWindowRecord* rec) {
    if (rec->nInWmPaint > 0 || rec->invalid.isEmpty() || !rec->bRedraw)
        return;
    const HWND hWnd = rec->hWnd;
    ++rec->nInWmPaint;
    ::SendMessage(hWnd, WM_PAINT, 0, 0);
    if ((rec = AfxRecordOf(hWnd)) == nullptr)
        return;
    --rec->nInWmPaint;
    // A handler that painted nothing leaves nothing to paint again.
    rec->invalid = QRegion();
    rec->bErase = FALSE;
}

BOOL UpdateWindow(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (!AfxIsWindowShowing(rec) || rec->invalid.isEmpty() || !rec->bRedraw)
        return TRUE;
    // A window just shown reaches the screen only once it is exposed.
    AfxWaitUntilExposed(rec->client);
    if ((rec = AfxRecordOf(hWnd)) == nullptr || rec->invalid.isEmpty())
        return TRUE;
    const QRegion region = rec->invalid;
    // The pixels before the paint, so that only those it changes go to the
    // screen: the status bar repainted every hundred lines of a load changes a
    // few digits of its text. The rest of the area shows what it showed.
    const QRect box = region.boundingRect() & rec->backing.rect();
    const QSize size = rec->backing.size();
    QImage before;
    if (AfxQtPaintDepth() == 0 && !box.isEmpty() &&
        qsizetype(box.width()) * box.height() <= s_nMaxComparedPixels &&
        rec->backing.format() == QImage::Format_RGB32)
        before = rec->backing.copy(box);
    AfxPaintInvalid(rec);
    if ((rec = AfxRecordOf(hWnd)) == nullptr || rec->client == nullptr)
        return TRUE;
    // Inside another widget's paint event Qt refuses a nested repaint.
    if (AfxQtPaintDepth() > 0) {
        rec->client->update(region);
        return TRUE;
    }
    if (!before.isNull() && rec->backing.size() == size &&
        rec->backing.format() == QImage::Format_RGB32) {
        // A paint that changed nothing still repaints its whole area, as a
        // repaint at once always did.
        const QRect changed = ChangedPixels(before, rec->backing, box);
        if (!changed.isEmpty() && ShowBackingAtOnce(rec, changed))
            return TRUE;
    }
    rec->client->repaint(region);
    if ((rec = AfxRecordOf(hWnd)) != nullptr && rec->client != nullptr)
        rec->client->window()->setProperty(s_szFullRepaintAt, QVariant::fromValue(NowMs()));
    return TRUE;
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

// Redraw off: nothing of the window is painted until it is on again; what
// was invalidated meanwhile is painted then.
void CWnd::SetRedraw(BOOL bRedraw) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    if (rec == nullptr)
        return;
    const BOOL bWas = rec->bRedraw;
    rec->bRedraw = bRedraw ? TRUE : FALSE;
    if (rec->bRedraw && !bWas && !rec->invalid.isEmpty() && rec->client)
        rec->client->update(rec->invalid.boundingRect());
}

void AfxBackingDrawn(HWND hWnd, const QRect& rect) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->client == nullptr || !rec->bRedraw)
        return;
    if (AfxQtPaintDepth() > 0 || !AfxIsWindowShowing(rec))
        rec->client->update(rect);
    else
        rec->client->repaint(rect);
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || lpPaint == nullptr)
        return nullptr;
    QRegion region = rec->invalid & QRegion(0, 0, rec->backing.width(), rec->backing.height());
    const BOOL bErase = rec->bErase;
    rec->invalid = QRegion();
    rec->bErase = FALSE;
    HDC hDC = AfxCreatePaintDC(hWnd, region);
    lpPaint->hdc = hDC;
    QRect box = region.boundingRect();
    lpPaint->rcPaint = region.isEmpty()
                           ? RECT{0, 0, 0, 0}
                           : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    lpPaint->fErase = FALSE;
    if (bErase)
        lpPaint->fErase = ::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0) == 0;
    return hDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (lpPaint == nullptr)
        return FALSE;
    ::DeleteDC(lpPaint->hdc);
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    // Outside a paint of ours the pixels still have to reach the screen.
    if (rec && rec->client && rec->nInQtPaint == 0 && rec->nInWmPaint == 0)
        rec->client->update(ToQRect(lpPaint->rcPaint));
    return TRUE;
}
