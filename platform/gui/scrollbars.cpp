// The scroll bars of standard windows.
//
// As in the classic system a scroll bar does not move by itself: a click
// sends WM_VSCROLL/WM_HSCROLL and the window sets the new position with
// SetScrollPos. Only the dragged thumb follows the mouse (SB_THUMBTRACK);
// when it is let go, SB_THUMBPOSITION tells the window where.
#include "platform/gui/windowrecord_p.h"

#include <algorithm>

namespace {

// The raised depth makes a window destroyed by its own scroll handler go later, not while its bar
// is still emitting the signal. The position is cut to 16 bits: 70000 arrives as 4464, and
// AfxGetScrollTrackPos gives the full value.
void Send(HWND hWnd, int nBar, UINT nCode, int nPos) {
    ++AfxQtEventDepth();
    ::SendMessage(hWnd, nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                  MAKELONG(static_cast<WORD>(nCode), static_cast<WORD>(nPos)), 0);
    --AfxQtEventDepth();
}

// The lambdas capture the handle, not the record, and look the record up when they run. With the
// bar as context object, the connections end when it is deleted.
void Connect(HWND hWnd, int nBar, QScrollBar* bar) {
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hWnd, nBar, bar](int action) {
        AfxWindowRecord* rec = AfxRecordOf(hWnd);
        if (rec == nullptr)
            return;
        const int pos = rec->scrollPos[nBar];
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        // During a drag the thumb keeps its place under the mouse, and no SB_ENDSCROLL follows
        // until the release handler below sends it.
        case QAbstractSlider::SliderMove:
            Send(hWnd, nBar, SB_THUMBTRACK, bar->sliderPosition());
            return;
        default:
            return;
        }
        // Qt has already moved the slider position when it emits actionTriggered, but not the
        // value, so this takes the step back. A line-down click at 10 sends SB_LINEDOWN with 10,
        // not 11.
        bar->setSliderPosition(pos); // the window decides where it goes
        Send(hWnd, nBar, code, pos);
        // The handler may have destroyed the window, and then there is nobody left to tell that
        // scrolling ended.
        if (::IsWindow(hWnd))
            Send(hWnd, nBar, SB_ENDSCROLL, 0);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hWnd, nBar, bar]() {
        const int track = bar->sliderPosition();
        Send(hWnd, nBar, SB_THUMBPOSITION, track);
        // The record is looked up only after the message, since its handler may destroy the
        // window. The bar then takes the position the window stored, so the thumb springs back if
        // the handler set no new one.
        if (AfxWindowRecord* rec = AfxRecordOf(hWnd)) {
            bar->setValue(rec->scrollPos[nBar]);
            Send(hWnd, nBar, SB_ENDSCROLL, 0);
        }
    });
}

// Guards the indexing of scrollPos and scrollBars, which have a place for these two bars only;
// SB_BOTH is refused, and ShowScrollBar splits it beforehand.
bool ValidBar(int nBar) {
    return nBar == SB_HORZ || nBar == SB_VERT;
}

} // namespace

// Creates the bar on first use, even when asked to hide it, and then shows or hides it. Returns
// null for windows without a standard frame.
QScrollBar* AfxEnsureScrollBar(AfxWindowRecord* rec, int nBar, BOOL bShow) {
    if (!rec->bStandard || rec->frame == nullptr || !ValidBar(nBar))
        return nullptr;
    QScrollBar* bar = rec->scrollBars[nBar];
    if (bar == nullptr) {
        bar = new QScrollBar(nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal, rec->frame);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 100);
        // Without tracking, dragging changes the slider position but leaves the value alone until
        // the drag ends.
        bar->setTracking(false);
        // An explicit hide makes isHidden() true from the start, so the comparison below sees a
        // new bar as one still to be shown.
        bar->hide();
        rec->scrollBars[nBar] = bar;
        Connect(rec->hWnd, nBar, bar);
    }
    // Equal means a change is due: show wanted and hidden, or hide wanted and not hidden.
    // Otherwise the style bit and layout already fit, and repeated calls cost nothing.
    if (static_cast<bool>(bShow) == bar->isHidden()) {
        bar->setVisible(bShow != 0);
        const DWORD bit = nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        if (bShow)
            rec->dwStyle |= bit;
        else
            rec->dwStyle &= ~bit;
        AfxLayoutNonClient(rec);
    }
    return bar;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    if (rec == nullptr)
        return;
    if (nBar == SB_BOTH || nBar == SB_VERT)
        AfxEnsureScrollBar(rec, SB_VERT, bShow);
    // Showing the first bar can resize the client and send WM_SIZE, whose handler may destroy the
    // window, so the record is fetched anew.
    if ((rec = AfxRecordOf(m_hWnd)) != nullptr && (nBar == SB_BOTH || nBar == SB_HORZ))
        AfxEnsureScrollBar(rec, SB_HORZ, bShow);
}

// Returns the previous position, or 0 for an unknown window or bar. With a range of 0 to 100, a
// request for 150 is stored as 100; while no bar exists the number is stored as given, and
// SetScrollRange clamps it later.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    if (rec == nullptr || !ValidBar(nBar))
        return 0;
    const int old = rec->scrollPos[nBar];
    QScrollBar* bar = rec->scrollBars[nBar];
    if (bar != nullptr) {
        nPos = std::clamp(nPos, bar->minimum(), bar->maximum());
        bar->setValue(nPos);
    }
    rec->scrollPos[nBar] = nPos;
    return old;
}

int CWnd::GetScrollPos(int nBar) const {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    // This is the position the window last set, not the thumb's place during a drag.
    return (rec && ValidBar(nBar)) ? rec->scrollPos[nBar] : 0;
}

// An empty range hides the scroll bar, as the classic system does.
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    if (rec == nullptr || !ValidBar(nBar))
        return;
    const bool bShow = nMaxPos > nMinPos;
    QScrollBar* bar = AfxEnsureScrollBar(rec, nBar, bShow);
    if (bar == nullptr)
        return;
    // An empty or reversed range becomes the single value nMinPos, which keeps the clamp below
    // valid: 5 to 5 hides the bar and sets the position to 5.
    bar->setRange(nMinPos, nMaxPos > nMinPos ? nMaxPos : nMinPos);
    // A shorter range pulls the position in: 70 becomes 40 when the range shrinks to 0 to 40. No
    // scroll message is sent for it.
    rec->scrollPos[nBar] = std::clamp(rec->scrollPos[nBar], bar->minimum(), bar->maximum());
    bar->setValue(rec->scrollPos[nBar]);
}

// Either pointer may be null. Without a bar both results are 0, which reads as an empty range.
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    QScrollBar* bar = (rec && ValidBar(nBar)) ? rec->scrollBars[nBar].data() : nullptr;
    if (lpMinPos)
        *lpMinPos = bar ? bar->minimum() : 0;
    if (lpMaxPos)
        *lpMaxPos = bar ? bar->maximum() : 0;
}

void CWnd::SetScrollPage(int nBar, int nPage) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    QScrollBar* bar = (rec && ValidBar(nBar)) ? rec->scrollBars[nBar].data() : nullptr;
    // A page of zero or less is ignored and the earlier step stays. Qt also sizes the thumb by
    // this step.
    if (bar != nullptr && nPage > 0)
        bar->setPageStep(nPage);
}

int AfxGetScrollTrackPos(HWND hWnd, int nBar) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    QScrollBar* bar = (rec && ValidBar(nBar)) ? rec->scrollBars[nBar].data() : nullptr;
    // The slider position follows the mouse during a drag, while the bar's value stays behind
    // because tracking is off.
    return bar ? bar->sliderPosition() : 0;
}
