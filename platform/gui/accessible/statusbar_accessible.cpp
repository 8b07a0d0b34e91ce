// The status bar as a screen reader reads it: a status bar with one child
// per pane, each a static text named by what the pane shows. A change of a
// pane's text (the message pane's above all) is announced as a change of
// its name, so a screen reader can speak the new status.
#include "platform/gui/accessible/accessible_p.h"
#include "platform/gui/accessible/bar_items_p.h"

#include "platform/gui/frames/statusbar.h"
#include "platform/gui/qtwindow_p.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <vector>

namespace {

class StatusBarAccessible;

class StatusPaneAccessible : public QAccessibleInterface {
public:
    StatusPaneAccessible(StatusBarAccessible* pBar, int nIndex) : m_pBar(pBar), m_nIndex(nIndex) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!isValid())
            s.invalid = true;
        return s;
    }

    void Detach() { m_nIndex = -1; }

private:
    StatusBarAccessible* m_pBar;
    int m_nIndex;
};

class StatusBarAccessible : public QAccessibleWidget, public AfxTrackedAccessible {
public:
    StatusBarAccessible(QWidget* pClient, HWND hWnd)
        : QAccessibleWidget(pClient, QAccessible::StatusBar), AfxTrackedAccessible(hWnd),
          m_hWnd(hWnd) {}
    CStatusBar* Bar() const { return dynamic_cast<CStatusBar*>(CWnd::FromHandlePermanent(m_hWnd)); }

    bool isValid() const override { return QAccessibleWidget::isValid() && Bar() != nullptr; }
    // The bar itself says nothing; its panes do.
    QString text(QAccessible::Text) const override { return QString(); }
    int childCount() const override {
        CStatusBar* pBar = Bar();
        return pBar ? pBar->GetCount() : 0;
    }
    QAccessibleInterface* child(int nIndex) const override {
        return m_panes.Get(nIndex, childCount(), [this](int n) {
            return new StatusPaneAccessible(const_cast<StatusBarAccessible*>(this), n);
        });
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override {
        return m_panes.IndexOf(pChild);
    }
    QAccessibleInterface* childAt(int x, int y) const override { return AfxBarChildAt(this, x, y); }
    QRect PaneRect(int nIndex) const { return AfxBarItemRect(widget(), Bar(), nIndex); }

    void OnChange(AfxAccessChange change, int nFirst, int) override {
        if (change == AfxAccessChange::ItemsChanged) {
            m_panes.Drop();
            if (AfxAccessibleEventsWanted()) {
                QAccessibleEvent event(widget(), QAccessible::ObjectReorder);
                AfxEmitAccessibleEvent(event);
            }
        } else if (change == AfxAccessChange::NameChanged && AfxAccessibleEventsWanted() &&
                   nFirst >= 0 && nFirst < childCount()) {
            QAccessibleEvent event(child(nFirst), QAccessible::NameChanged);
            AfxEmitAccessibleEvent(event);
        }
    }

private:
    HWND m_hWnd;
    mutable AfxBarItems<StatusPaneAccessible> m_panes; // made when asked for
};

bool StatusPaneAccessible::isValid() const {
    return m_nIndex >= 0 && m_pBar->isValid() && m_nIndex < m_pBar->childCount();
}
QWindow* StatusPaneAccessible::window() const {
    return m_pBar->window();
}
QAccessibleInterface* StatusPaneAccessible::parent() const {
    return m_pBar;
}
QString StatusPaneAccessible::text(QAccessible::Text t) const {
    CStatusBar* pBar = m_pBar->Bar();
    if (t != QAccessible::Name || !isValid() || pBar == nullptr)
        return QString();
    // An indicator says its text only while its key is on, as it shows it.
    if (!pBar->IsPaneTextShown(m_nIndex))
        return QString();
    return AfxToQString(pBar->GetPaneText(m_nIndex));
}
QRect StatusPaneAccessible::rect() const {
    return isValid() ? m_pBar->PaneRect(m_nIndex) : QRect();
}

} // namespace

QAccessibleInterface* AfxCreateStatusBarAccessible(QWidget* pClient, HWND hWnd, CWnd*) {
    return new StatusBarAccessible(pClient, hWnd);
}
