// Internals of the accessibility support, shared by its files and its tests.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gui/accessibility.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QString>

#include <functional>

class CWnd;
class QWidget;

// An interface of ours that follows the changes its window reports
// (AfxNotifyAccessible). It registers itself under its window for its life.
class AfxTrackedAccessible {
public:
    explicit AfxTrackedAccessible(HWND hWnd);
    virtual ~AfxTrackedAccessible();
    AfxTrackedAccessible(const AfxTrackedAccessible&) = delete;
    AfxTrackedAccessible& operator=(const AfxTrackedAccessible&) = delete;

    virtual void OnChange(AfxAccessChange change, int nFirst, int nCount) = 0;

private:
    HWND m_hTracked;
};

// True when events are worth making: an assistive technology listens (or a
// test observes). Making an event asks for the interfaces it names, so
// nothing is made while this is false.
bool AfxAccessibleEventsWanted();
// Hands the event to Qt (and to the test observer).
void AfxEmitAccessibleEvent(QAccessibleEvent& event);

// The text of a window's label: the static text whose mnemonic goes to the
// window (its buddy); empty when there is none.
QString AfxBuddyLabelText(HWND hWnd);
// The name a screen reader says for a window of ours: a name given with
// AfxSetAccessibleName, else its label, else its window text.
QString AfxAccessibleWindowName(HWND hWnd);

// --- For tests ------------------------------------------------------------------------
// Sees every event made, also while no assistive technology listens (then
// the events are not passed on to Qt). Null to stop.
void AfxSetAccessibleEventObserver(std::function<void(QAccessibleEvent&)> observer);
// The row interfaces that exist now, over all list boxes.
int AfxLiveRowAccessibleCount();

// Makers of the interfaces of each kind of control (one file each).
QAccessibleInterface* AfxCreateListBoxAccessible(QWidget* pClient, HWND hWnd, CWnd* pWnd);
QAccessibleInterface* AfxCreateToolBarAccessible(QWidget* pClient, HWND hWnd, CWnd* pWnd);
QAccessibleInterface* AfxCreateStatusBarAccessible(QWidget* pClient, HWND hWnd, CWnd* pWnd);
