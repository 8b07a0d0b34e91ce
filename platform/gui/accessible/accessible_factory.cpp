// The factory that gives our controls their interfaces, and the dispatch of
// the changes controls report to the interfaces that follow them.
#include "platform/gui/accessibility.h"
#include "platform/gui/accessible/accessible.h"
#include "platform/gui/accessible/accessible_p.h"

#include "platform/gui/controls/dialog.h"
#include "platform/gui/controls/listbox.h"
#include "platform/gui/frames/statusbar.h"
#include "platform/gui/frames/toolbar.h"
#include "platform/gui/qtwindow_p.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

#include <unordered_map>

namespace {

std::unordered_map<HWND, AfxTrackedAccessible*>& Tracked() {
    static std::unordered_map<HWND, AfxTrackedAccessible*> s_tracked;
    return s_tracked;
}

std::function<void(QAccessibleEvent&)>& Observer() {
    static std::function<void(QAccessibleEvent&)> s_observer;
    return s_observer;
}

// The window last looked up and what follows it (null: nothing), so that
// the rows of one expansion cost one comparison each, not a look-up.
HWND g_hLastWindow = nullptr;
AfxTrackedAccessible* g_pLastTracked = nullptr;

void ForgetLastLookUp() {
    g_hLastWindow = nullptr;
    g_pLastTracked = nullptr;
}

// Qt asks by class name, most derived first. Only the client widget of one
// of our windows is ours to describe: it is the widget that holds Qt's focus.
QAccessibleInterface* Factory(const QString&, QObject* pObject) {
    if (pObject == nullptr || !pObject->isWidgetType())
        return nullptr;
    auto* pWidget = static_cast<QWidget*>(pObject);
    const HWND hWnd = AfxHandleOf(pWidget);
    if (hWnd == nullptr || !AfxIsStandardWindow(hWnd))
        return nullptr;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return nullptr;
    // A top-level window (the main frame, a dialog) is a window to a screen
    // reader, named by its caption, not a filler.
    if (pWidget == AfxWidgetOf(hWnd) && pWidget->isWindow())
        return new QAccessibleWidget(pWidget, dynamic_cast<CDialog*>(pWnd) != nullptr
                                                  ? QAccessible::Dialog
                                                  : QAccessible::Window);
    if (AfxClientWidgetOf(hWnd) != pWidget)
        return nullptr;
    if (dynamic_cast<CListBox*>(pWnd) != nullptr)
        return AfxCreateListBoxAccessible(pWidget, hWnd, pWnd);
    if (dynamic_cast<CToolBar*>(pWnd) != nullptr)
        return AfxCreateToolBarAccessible(pWidget, hWnd, pWnd);
    if (dynamic_cast<CStatusBar*>(pWnd) != nullptr)
        return AfxCreateStatusBarAccessible(pWidget, hWnd, pWnd);
    return nullptr;
}

// A label's text without its mnemonic marks ("&&" is one ampersand).
QString StripMnemonics(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

} // namespace

void AfxInstallAccessibility() {
    if (g_bAfxAccessibilityOn)
        return;
    QAccessible::installFactory(&Factory);
    g_bAfxAccessibilityOn = true;
}

// Called for every change a control reports (every row a list box inserts)
// once the support is installed.
void AfxDispatchAccessChange(HWND hWnd, AfxAccessChange change, int nFirst, int nCount) {
    if (hWnd == nullptr)
        return;
    if (hWnd != g_hLastWindow) {
        auto& tracked = Tracked();
        auto it = tracked.find(hWnd);
        g_hLastWindow = hWnd;
        g_pLastTracked = it != tracked.end() ? it->second : nullptr;
    }
    if (g_pLastTracked != nullptr)
        g_pLastTracked->OnChange(change, nFirst, nCount);
}

AfxTrackedAccessible::AfxTrackedAccessible(HWND hWnd) : m_hTracked(hWnd) {
    Tracked()[hWnd] = this;
    ForgetLastLookUp();
}

AfxTrackedAccessible::~AfxTrackedAccessible() {
    ForgetLastLookUp();
    auto& tracked = Tracked();
    auto it = tracked.find(m_hTracked);
    if (it != tracked.end() && it->second == this)
        tracked.erase(it);
}

bool AfxAccessibleEventsWanted() {
    return QAccessible::isActive() || Observer() != nullptr;
}

void AfxEmitAccessibleEvent(QAccessibleEvent& event) {
    if (Observer())
        Observer()(event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

void AfxSetAccessibleEventObserver(std::function<void(QAccessibleEvent&)> observer) {
    Observer() = std::move(observer);
}

QString AfxBuddyLabelText(HWND hWnd) {
    QWidget* pOuter = AfxWidgetOf(hWnd);
    if (pOuter == nullptr || pOuter->parentWidget() == nullptr)
        return QString();
    const auto labels =
        pOuter->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* pLabel : labels)
        if (pLabel->buddy() == pOuter || pLabel->buddy() == AfxClientWidgetOf(hWnd))
            return StripMnemonics(pLabel->text());
    return QString();
}

QString AfxAccessibleWindowName(HWND hWnd) {
    if (QWidget* pClient = AfxClientWidgetOf(hWnd); pClient && !pClient->accessibleName().isEmpty())
        return pClient->accessibleName();
    if (QWidget* pOuter = AfxWidgetOf(hWnd); pOuter && !pOuter->accessibleName().isEmpty())
        return pOuter->accessibleName();
    QString label = AfxBuddyLabelText(hWnd);
    if (!label.isEmpty())
        return label;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return QString();
    CString text;
    pWnd->GetWindowText(text);
    return AfxToQString(text);
}
