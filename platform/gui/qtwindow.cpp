// The standard widgets of a window: an outer widget for the window's frame
// (border, scroll bars) and a client widget that shows the backing image.
#include "platform/core/text.h"
#include "platform/gui/gdi_p.h"
#include "platform/gui/winclass_p.h"
#include "platform/gui/windowrecord_p.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Both widget classes carry meta-object information so that Qt asks the
// accessibility factories about them by their own names: under the plain
// name "QWidget" Qt's own factory answers first with an unnamed filler.
class AfxOuterWidget : public QWidget {
    Q_OBJECT
public:
    AfxOuterWidget(HWND hWnd, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), m_hWnd(hWnd) {
        // Qt erases nothing behind this widget, so paintEvent has to fill every pixel that neither
        // the client nor a visible scroll bar covers.
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Its own resize lays out the client, also when it is wrapped in a
    // widget of Qt's own (an MDI sub-window).
    void resizeEvent(QResizeEvent*) override {
        // The record is looked up by handle at each event instead of being kept as a pointer, so a
        // widget that outlives its record finds null and does nothing. The frame test also skips
        // resizes that arrive before the record names this widget as its frame.
        if (AfxWindowRecord* rec = AfxRecordOf(m_hWnd); rec && rec->frame == this)
            AfxLayoutNonClient(rec);
    }

    // The non-client parts: the border and the corner between two scroll bars.
    void paintEvent(QPaintEvent* e) override {
        AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
        if (rec == nullptr || rec->client == nullptr)
            return;
        QPainter p(this);
        // What is left after taking away the client and the visible bars is the border band, any
        // owner insets and the corner between two bars. Clipping to the event's region keeps the
        // fill to what Qt asked for.
        QRegion outside = QRegion(rect()) - QRegion(rec->client->geometry());
        outside &= e->region();
        for (QScrollBar* bar : {rec->scrollBars[0].data(), rec->scrollBars[1].data()}) {
            if (bar && bar->isVisible())
                outside -= QRegion(bar->geometry());
        }
        for (const QRect& r : outside)
            p.fillRect(r, AfxQColor(GetSysColor(COLOR_BTNFACE)));
        if (rec->frame != this)
            return;
        // Only child windows draw this line, matching BorderWidth, which reserves its pixel for
        // them alone. A one-pixel pen draws on the far edge too, hence the -1: a widget 100 wide
        // gets lines at x 0 and 99.
        if ((rec->dwStyle & WS_BORDER) && rec->bChild) {
            p.setPen(AfxQColor(GetSysColor(COLOR_WINDOWFRAME)));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        // The sunken edge is shadow at top and left, highlight at bottom and right. In a bordered
        // child 100 wide its vertical lines fall at x 1 and 98, just inside the border. The
        // highlight is drawn last and so takes the two corners it shares with the shadow.
        if (rec->dwExStyle & WS_EX_CLIENTEDGE) {
            QRect r = rect().adjusted((rec->dwStyle & WS_BORDER) ? 1 : 0,
                                      (rec->dwStyle & WS_BORDER) ? 1 : 0, -1, -1);
            p.setPen(AfxQColor(GetSysColor(COLOR_BTNSHADOW)));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(AfxQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }

private:
    HWND m_hWnd;
};

class AfxClientWidget : public QWidget {
    Q_OBJECT
public:
    explicit AfxClientWidget(QWidget* parent) : QWidget(parent) {
        // A paint copies the backing image over the whole requested region, so Qt need not clear
        // it first; clearing would only flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
        // Without tracking, Qt reports mouse moves only while a button is held.
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (AfxWindowRecord* rec = AfxRecordOf(AfxHandleOf(this)))
            AfxOnQtPaint(rec, e->region());
    }
};

// Pixels the client is inset on each side: a child with both styles gets 1 + 2 = 3. The client
// edge reserves two pixels although its lines are one thick; the other keeps the face colour.
// AfxLayoutNonClient and the outer widget's paintEvent must agree on these widths.
int BorderWidth(const AfxWindowRecord* rec) {
    int n = 0;
    if (rec->bChild && (rec->dwStyle & WS_BORDER))
        n += 1;
    if (rec->dwExStyle & WS_EX_CLIENTEDGE)
        n += 2;
    return n;
}

// Colour for backing pixels that nothing has painted yet: the system window colour, unless
// resolving the class brush writes another one into cr.
QColor InitialFill(const AfxWindowRecord* rec) {
    COLORREF cr = GetSysColor(COLOR_WINDOW);
    if (rec->pClass)
        AfxResolveBrush(rec->pClass->hbrBackground, &cr);
    return AfxQColor(cr);
}

} // namespace

// The record must already exist for hWnd, otherwise nothing is created. The outer widget owns the
// client through Qt parenting, and it is returned without being stored in rec->outer here.
QWidget* AfxCreateStandardWidget(HWND hWnd, const CREATESTRUCT& cs, QWidget* pParent) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return nullptr;
    Qt::WindowFlags flags;
    const DWORD style = static_cast<DWORD>(cs.style);
    if (!(style & WS_CHILD)) {
        flags = Qt::Window;
        // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared. A popup
        // with just WS_BORDER therefore still counts as having no caption and becomes frameless.
        if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
    }
    auto* outer = new AfxOuterWidget(hWnd, pParent, flags);
    auto* client = new AfxClientWidget(outer);
    // These fields come before the scroll bars: AfxEnsureScrollBar returns null unless bStandard
    // and frame are set, and the layout it starts needs the client.
    rec->bStandard = TRUE;
    rec->client = client;
    rec->frame = outer;
    if (style & WS_VSCROLL)
        AfxEnsureScrollBar(rec, SB_VERT, TRUE);
    if (style & WS_HSCROLL)
        AfxEnsureScrollBar(rec, SB_HORZ, TRUE);
    return outer;
}

void AfxSetClientWidget(HWND hWnd, QWidget* pClient) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || pClient == nullptr)
        return;
    rec->client = pClient;
    AfxMapWidget(pClient, hWnd);
    // The input filter is added here only when the window already has its outer widget; before
    // that, only the mapping is made.
    if (rec->outer)
        AfxInstallInputFilter(pClient);
}

void AfxAttachInputWidget(HWND hWnd, QWidget* pWidget) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || pWidget == nullptr)
        return;
    // The list is kept so that AfxDestroyWidgets can unmap each of these widgets again.
    rec->inputWidgets.emplace_back(pWidget);
    AfxMapWidget(pWidget, hWnd);
    AfxInstallInputFilter(pWidget);
}

void AfxSetNonClientInsets(HWND hWnd, const QMargins& insets) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return;
    // The new insets replace the earlier ones rather than adding to them, and the client moves at
    // once.
    rec->ownerInsets = insets;
    AfxLayoutNonClient(rec);
}

BOOL AfxIsStandardWindow(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec != nullptr && rec->bStandard;
}

// Places client and bars inside the frame, then passes the new size on. For a 200x100 frame with a
// border of 3, inner is 194x94 at (3,3); a vertical bar 16 wide leaves a client of 178x94 and
// stands at x 181.
void AfxLayoutNonClient(AfxWindowRecord* rec) {
    if (rec->client == nullptr)
        return;
    QWidget* frame = rec->frame;
    // Only a client lying directly in its standard frame is placed here. In other arrangements the
    // geometry is left alone and just the size is synchronised.
    if (rec->bStandard && frame != nullptr && rec->client->parentWidget() == frame) {
        const int b = BorderWidth(rec);
        QRect inner = frame->rect().marginsRemoved(QMargins(b, b, b, b) + rec->ownerInsets);
        QScrollBar* vbar = rec->scrollBars[SB_VERT];
        QScrollBar* hbar = rec->scrollBars[SB_HORZ];
        // isHidden rather than isVisible: a bar in a window that is not on screen yet is not
        // visible, but its room must be reserved all the same.
        const bool bV = vbar && !vbar->isHidden();
        const bool bH = hbar && !hbar->isHidden();
        const int cx = GetSystemMetrics(SM_CXVSCROLL);
        const int cy = GetSystemMetrics(SM_CYHSCROLL);
        QRect client = inner.adjusted(0, 0, bV ? -cx : 0, bH ? -cy : 0);
        // A frame smaller than its border and bars would give a negative size, so the client is
        // cut to zero instead.
        if (client.width() < 0)
            client.setWidth(0);
        if (client.height() < 0)
            client.setHeight(0);
        if (bV)
            vbar->setGeometry(client.right() + 1, inner.top(), cx, client.height());
        if (bH)
            hbar->setGeometry(inner.left(), client.bottom() + 1, client.width(), cy);
        rec->client->setGeometry(client);
        frame->update();
    }
    // Comes last because it reads the client's final size and may send WM_SIZE, whose handler can
    // do anything to the window; rec is not touched afterwards.
    AfxSyncClientSize(rec);
}

void AfxSyncClientSize(AfxWindowRecord* rec) {
    if (rec->client == nullptr)
        return;
    const HWND hWnd = rec->hWnd;
    const QSize size = rec->client->size();
    if (rec->bStandard && rec->backing.size() != size) {
        // The new image starts in the background colour and the old pixels are copied to its top
        // left, so a grown window keeps its content and a shrunk one is cropped.
        QImage image(size, QImage::Format_RGB32);
        image.fill(InitialFill(rec));
        const QSize old = rec->backing.isNull() ? QSize(0, 0) : rec->backing.size();
        if (!rec->backing.isNull()) {
            QPainter p(&image);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, rec->backing);
        }
        rec->backing = std::move(image);
        const UINT classStyle = rec->pClass ? rec->pClass->nStyle : 0;
        // Growing from 100x50 to 120x50 normally invalidates just the 20x50 strip at x 100; with
        // CS_HREDRAW the changed width invalidates everything. A first image is wholly fresh, and
        // shrinking without these class styles adds nothing.
        const bool bAll = old.isEmpty() ||
                          ((classStyle & CS_HREDRAW) && old.width() != size.width()) ||
                          ((classStyle & CS_VREDRAW) && old.height() != size.height());
        QRegion fresh = bAll ? QRegion(0, 0, size.width(), size.height())
                             : QRegion(0, 0, size.width(), size.height()) -
                                   QRegion(0, 0, old.width(), old.height());
        // Pending areas beyond the new edges are dropped, as there are no pixels left for them.
        rec->invalid &= QRegion(0, 0, size.width(), size.height());
        if (!fresh.isEmpty()) {
            rec->invalid += fresh;
            rec->bErase = TRUE;
            // With redraw off the area stays noted in rec->invalid, but Qt is not asked for a
            // paint.
            if (rec->bRedraw)
                rec->client->update(fresh);
        }
    }
    if (rec->bCreated && size != rec->lastClientSize) {
        // Stored before the message goes out, so a layout started by the WM_SIZE handler does not
        // report the same size again.
        rec->lastClientSize = size;
        UINT type = SIZE_RESTORED;
        if (rec->outer && rec->outer->isMinimized())
            type = SIZE_MINIMIZED;
        else if (rec->outer && rec->outer->isMaximized())
            type = SIZE_MAXIMIZED;
        ::SendMessage(
            hWnd, WM_SIZE, type,
            MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
    }
}

void AfxSyncPosition(AfxWindowRecord* rec) {
    if (rec->outer == nullptr || rec->client == nullptr || !rec->bCreated)
        return;
    // The position reported is the client's: an outer widget at (10,20) with its client at (3,3)
    // gives (13,23). When both are one widget, its offset must not be counted twice.
    QPoint pos = rec->outer->pos();
    if (rec->client != rec->outer)
        pos += rec->client->pos();
    if (pos == rec->lastPos)
        return;
    // Remembered first, so a nested call from the WM_MOVE handler finds nothing new and stops.
    rec->lastPos = pos;
    ::SendMessage(rec->hWnd, WM_MOVE, 0,
                  MAKELPARAM(static_cast<WORD>(pos.x()), static_cast<WORD>(pos.y())));
}

// Brings the backing image up to date by painting the invalid area, then copies the requested
// region to the screen.
void AfxOnQtPaint(AfxWindowRecord* rec, const QRegion& region) {
    const HWND hWnd = rec->hWnd;
    ++rec->nInQtPaint;
    // While this depth is above zero, AfxDestroyWidgets defers deletion, so a paint handler that
    // destroys the window does not free the widget Qt is painting.
    ++AfxQtPaintDepth();
    // The nInWmPaint test keeps a paint that arrives during WM_PAINT from starting another; it
    // just copies the image as it stands.
    if (!rec->invalid.isEmpty() && rec->bRedraw && rec->nInWmPaint == 0)
        AfxPaintInvalid(rec);
    // Painting may have destroyed the window, so the record is fetched again by the handle saved
    // at the start. The global depth is lowered before the early return to stay balanced.
    rec = AfxRecordOf(hWnd);
    --AfxQtPaintDepth();
    if (rec == nullptr || rec->client == nullptr)
        return;
    --rec->nInQtPaint;
    QPainter p(rec->client);
    for (const QRect& r : region)
        p.drawImage(r.topLeft(), rec->backing, r);
}

// Unknown handles all share one static image, null unless a caller writes to it. A resize replaces
// the image behind the returned reference.
QImage& AfxBackingImageOf(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    static QImage none;
    return rec ? rec->backing : none;
}

void AfxDestroyWidgets(AfxWindowRecord* rec) {
    QWidget* outer = rec->outer;
    // The widgets leave the handle map before hide(), which can set off events of its own.
    AfxUnmapWidget(rec->outer);
    AfxUnmapWidget(rec->client);
    for (auto& w : rec->inputWidgets)
        AfxUnmapWidget(w);
    if (outer == nullptr)
        return;
    outer->hide();
    // A widget whose event is being handled right now (the click that
    // closes a window) is deleted when that event is over.
    if (AfxQtEventDepth() > 0 || AfxQtPaintDepth() > 0)
        outer->deleteLater();
    else
        delete outer;
    // Cleared in both cases, so the record does not lead to a widget that is deleted or waiting
    // for deletion. The client goes with its outer widget when it is a child of it.
    rec->outer = nullptr;
    rec->client = nullptr;
}

// Returned by reference so that callers raise and lower one shared counter around their work;
// nested events simply count higher.
int& AfxQtEventDepth() {
    static int depth = 0;
    return depth;
}

int& AfxQtPaintDepth() {
    static int depth = 0;
    return depth;
}

UINT AfxClassStyleOf(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec && rec->pClass ? rec->pClass->nStyle : 0;
}

HBRUSH AfxClassBrushOf(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec && rec->pClass ? rec->pClass->hbrBackground : nullptr;
}

// A negative length reads up to the terminating zero; otherwise exactly nLength bytes are taken,
// zeros included. A null pointer gives a null QString.
QString AfxToQString(const char* bytes, int nLength) {
    if (bytes == nullptr)
        return QString();
    std::string_view sv = nLength < 0 ? std::string_view(bytes)
                                      : std::string_view(bytes, static_cast<size_t>(nLength));
    return QString::fromStdString(AfxBytesToUtf8(sv));
}

CString AfxFromQString(const QString& text) {
    // Kept in a local because the string view below points into its buffer.
    QByteArray utf8 = text.toUtf8();
    return CString(std::string_view(
        AfxUtf8ToBytes(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())))));
}

#include "qtwindow.moc"
