// The list box as a screen reader reads it: a list (or a tree) with one
// child per row.
//
// A list box may hold 10^6 rows, so nothing is made per row until it is
// asked for: the row count is the list box's, a row's interface is made when
// a client asks for that child and kept (under its row number) only while
// the row exists. Rows that come and go move the kept interfaces along;
// runs of rows inserted or removed at one place (a folder opened or closed)
// are gathered and handled once, when the run ends or the next question
// comes, so a run of k rows costs O(k + kept) and not O(k * kept).
#include "platform/gui/accessible/accessible_p.h"

#include "platform/gui/controls/listbox.h"
#include "platform/gui/qtwindow_p.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Raised and lowered only by the row constructor and destructor, so a detached row still counts
// until Qt deletes it.
int g_nLiveRows = 0;

// Rows announced one by one when a run comes or a selection changes; past
// this the change is announced for the list as a whole.
constexpr int s_nAnnounceLimit = 32;

// The names are identifiers that doAction compares by value; the words shown to a user come from
// localizedActionName. Each string is built on first use and then shared by all rows.
const QString& OpenAction() {
    static const QString s_name = QStringLiteral("open");
    return s_name;
}
const QString& ExpandAction() {
    static const QString s_name = QStringLiteral("expand");
    return s_name;
}
const QString& CollapseAction() {
    static const QString s_name = QStringLiteral("collapse");
    return s_name;
}

class ListBoxAccessible;

// One row as an accessible child. It holds just its list and its row number and reads text, state
// and rectangle from the list box at each question, so nothing here goes stale when a row's text
// changes. It has no QObject, so events about it name the interface itself or the list's widget
// with a child index.
class ListRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListRowAccessible(ListBoxAccessible* pList, int nRow) : m_pList(pList), m_nRow(nRow) {
        ++g_nLiveRows;
    }
    ~ListRowAccessible() override { --g_nLiveRows; }

    // The number must stay equal to the row's key in the list's m_rows; whoever changes one
    // changes the other.
    void MoveTo(int nRow) { m_nRow = nRow; }
    // From here on isValid is false, even if a client still holds the pointer.
    void Detach() { m_nRow = -1; }
    // What was last said of the row, to tell when a redraw changed it.
    AFX_LBROWINFO m_said;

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
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // The cast to the second base matters: that base lies at another address than the row itself,
    // and a void pointer would lose the adjustment.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    AFX_LBROWINFO Info() const;

private:
    ListBoxAccessible* m_pList;
    int m_nRow; // -1 once the row is gone
};

// Answers for the list as a whole and owns the map of kept rows. Changes arrive through OnChange
// and may wait in m_run; questions that depend on row numbers call Flush first, so that the kept
// interfaces agree with what the list box already holds.
class ListBoxAccessible : public QAccessibleWidget, public AfxTrackedAccessible {
public:
    ListBoxAccessible(QWidget* pClient, HWND hWnd, bool bTree)
        : QAccessibleWidget(pClient, bTree ? QAccessible::Tree : QAccessible::List),
          AfxTrackedAccessible(hWnd), m_hWnd(hWnd), m_bTree(bTree) {}
    // Rows go without announcements, since the list they would name as parent is itself being
    // destroyed.
    ~ListBoxAccessible() override { DropAllRows(false); }

    // Looked up from the handle at each use instead of being stored, so callers get null once the
    // window is no longer a known list box, and must test for it.
    CListBox* List() const { return dynamic_cast<CListBox*>(CWnd::FromHandlePermanent(m_hWnd)); }
    bool IsTree() const { return m_bTree; }
    // The list box's own focus: Qt's lags behind on a window Qt does not
    // think active (an offscreen one).
    bool ListHasFocus() const {
        CListBox* pList = List();
        return pList != nullptr && CWnd::GetFocus() == pList;
    }

    bool isValid() const override { return QAccessibleWidget::isValid() && List() != nullptr; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        if (CListBox* pList = List(); pList && pList->IsMultiSelect()) {
            s.multiSelectable = true;
            s.extSelectable = true;
        }
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return AfxAccessibleWindowName(m_hWnd);
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        // Qt's own relations are kept, and a label is only added to them when the caller's mask
        // asks for labels.
        auto result = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label))
            return result;
        // The label names the list's outer widget, which Qt's search misses.
        if (QWidget* pOuter = AfxWidgetOf(m_hWnd); pOuter && pOuter->parentWidget()) {
            const auto labels = pOuter->parentWidget()->findChildren<QLabel*>(
                QString(), Qt::FindDirectChildrenOnly);
            for (QLabel* pLabel : labels)
                if (pLabel->buddy() == pOuter)
                    if (QAccessibleInterface* pIface =
                            QAccessible::queryAccessibleInterface(pLabel))
                        result.append({pIface, QAccessible::Label});
        }
        return result;
    }

    int childCount() const override {
        // The list box has already changed when a run is pending, so the run is applied before its
        // count is given out.
        Flush();
        CListBox* pList = List();
        return pList ? pList->GetCount() : 0;
    }
    QAccessibleInterface* child(int nIndex) const override {
        Flush();
        CListBox* pList = List();
        if (pList == nullptr || nIndex < 0 || nIndex >= pList->GetCount())
            return nullptr;
        auto it = m_rows.find(nIndex);
        if (it != m_rows.end())
            return it->second;
        // Made on the first request only; later requests for the same row find it in m_rows and
        // return the same pointer.
        auto* pRow = new ListRowAccessible(const_cast<ListBoxAccessible*>(this), nIndex);
        // The starting point for CheckRows: without it the first redraw would compare against
        // empty information and announce a change that never happened.
        pRow->m_said = pRow->Info();
        // Registering gives the row an id and hands its lifetime to Qt's cache, which is why
        // DeleteRow deletes it through that id.
        QAccessible::registerAccessibleInterface(pRow);
        m_rows.emplace(nIndex, pRow);
        return pRow;
    }
    // The map is keyed by row number, so finding an interface is a walk over the kept rows. One
    // that was dropped is not found and gives -1.
    int indexOfChild(const QAccessibleInterface* pChild) const override {
        Flush();
        for (const auto& [row, pRow] : m_rows)
            if (pRow == pChild)
                return row;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        CListBox* pList = List();
        if (pList == nullptr)
            return nullptr;
        const QPoint pt = widget()->mapFromGlobal(QPoint(x, y));
        if (!widget()->rect().contains(pt))
            return nullptr;
        BOOL bOutside = FALSE;
        const UINT nRow = pList->ItemFromPoint(CPoint(pt.x(), pt.y()), bOutside);
        return bOutside ? nullptr : child(static_cast<int>(nRow));
    }
    // Gives the focus row even when the list box lacks the keyboard focus; a row's state() makes
    // that further distinction.
    QAccessibleInterface* focusChild() const override {
        CListBox* pList = List();
        if (pList == nullptr || !pList->HasFocusRow())
            return nullptr;
        return child(pList->GetFocusRow());
    }

    // The row's rectangle on the screen.
    QRect RowRect(int nRow) const {
        CListBox* pList = List();
        if (pList == nullptr)
            return QRect();
        RECT rc{};
        if (pList->GetItemRect(nRow, &rc) == LB_ERR)
            return QRect();
        const QPoint topLeft = widget()->mapToGlobal(QPoint(rc.left, rc.top));
        return QRect(topLeft, QSize(rc.right - rc.left, rc.bottom - rc.top));
    }
    bool RowShowing(int nRow) const {
        CListBox* pList = List();
        if (pList == nullptr || !widget()->isVisible())
            return false;
        RECT rc{};
        if (pList->GetItemRect(nRow, &rc) == LB_ERR)
            return false;
        // The rectangle is relative to the client, and a partly visible row counts. With a height
        // of 100, a row from 95 to 111 shows, while rows from -16 to 0 and from 100 to 116 do not.
        return rc.bottom > 0 && rc.top < widget()->height();
    }

    void OnChange(AfxAccessChange change, int nFirst, int nCount) override {
        switch (change) {
        case AfxAccessChange::RowsInserted:
            if (m_run.kind == Run::Inserted && nFirst >= m_run.first &&
                nFirst <= m_run.first + m_run.count) {
                // An insertion anywhere inside the run or right at its end leaves one unbroken
                // block. With rows 5 to 7 pending (first 5, count 3), one more at 5, 6, 7 or 8
                // makes it 5 to 8; one at 9 would start a new run.
                m_run.count += nCount;
            } else {
                // The pending run must be applied before the new one is recorded, because the new
                // row numbers already take it into account.
                Flush();
                m_run = Run{Run::Inserted, nFirst, nCount};
                ScheduleFlush();
            }
            break;
        case AfxAccessChange::RowsRemoved:
            if (m_run.kind == Run::Removed && nFirst == m_run.first) {
                // Removing from the top down repeats the same number, as the rows below slide up:
                // three removals at row 5 are a run of 3 from 5.
                m_run.count += nCount;
            } else if (m_run.kind == Run::Removed && nFirst + nCount == m_run.first) {
                // Removing from the bottom up: with row 5 pending, the removal of row 4 gives 4 +
                // 1 == 5, and the run becomes 2 rows from 4.
                m_run.first = nFirst;
                m_run.count += nCount;
            } else {
                Flush();
                m_run = Run{Run::Removed, nFirst, nCount};
                ScheduleFlush();
            }
            break;
        case AfxAccessChange::RowsReset:
            // A pending run is discarded, not applied: no row is left for it to move, and the
            // reset event covers it.
            m_run = Run{};
            DropAllRows(true);
            if (AfxAccessibleEventsWanted()) {
                QAccessibleTableModelChangeEvent event(
                    widget(), QAccessibleTableModelChangeEvent::ModelReset);
                AfxEmitAccessibleEvent(event);
            }
            break;
        case AfxAccessChange::RowsRedrawn:
            // The numbers reported refer to the list as it stands now, so kept rows must have
            // moved to their present places before they are compared.
            Flush();
            CheckRows(nFirst, nFirst + nCount - 1);
            break;
        case AfxAccessChange::Focus:
            Flush();
            if (AfxAccessibleEventsWanted() && List() != nullptr && List()->HasFocusRow()) {
                QAccessibleEvent event(widget(), QAccessible::Focus);
                // The row is named by index on the list's widget, so its interface need not be
                // made here.
                event.setChild(nFirst);
                AfxEmitAccessibleEvent(event);
            }
            break;
        case AfxAccessChange::Selection:
            Flush();
            AnnounceSelection(nFirst, nCount);
            break;
        default:
            break;
        }
    }

    // Applies the gathered run of rows to the kept interfaces and announces it.
    void Flush() const {
        if (m_run.kind == Run::None)
            return;
        // The run is copied and cleared before it is applied. Applying it emits events and calls
        // child(), which come back into Flush; they must find nothing pending, or the same rows
        // would be moved twice.
        const Run run = m_run;
        m_run = Run{};
        auto* self = const_cast<ListBoxAccessible*>(this);
        if (run.kind == Run::Inserted)
            self->ApplyInserted(run.first, run.count);
        else
            self->ApplyRemoved(run.first, run.count);
    }

private:
    // A block of adjacent rows. For Inserted, first and count are positions after the insertion;
    // for Removed, positions before the removal.
    struct Run {
        enum Kind { None, Inserted, Removed } kind = None;
        int first = 0;
        int count = 0;
    };

    void ScheduleFlush() {
        if (m_bFlushScheduled)
            return;
        // One timer is enough for many runs, as it applies whatever is pending when it fires.
        m_bFlushScheduled = true;
        const HWND hWnd = m_hWnd;
        // A zero timer fires once control is back in the event loop, so all the rows a single
        // operation inserts or removes can gather first. It carries the handle and not this, and
        // looks the interface up again, because the interface may be deleted before then; with the
        // widget as context, Qt drops the call if the widget dies.
        QTimer::singleShot(0, widget(), [hWnd]() {
            auto* pIface = dynamic_cast<ListBoxAccessible*>(
                QAccessible::queryAccessibleInterface(AfxClientWidgetOf(hWnd)));
            if (pIface != nullptr) {
                pIface->m_bFlushScheduled = false;
                pIface->Flush();
            }
        });
    }

    void ApplyInserted(int nFirst, int nCount) {
        // Map keys cannot be changed in place, so the rows move to a new map. With rows 2, 5 and 9
        // kept, inserting 3 rows at 5 leaves 2 alone and moves the others to 8 and 12.
        std::map<int, ListRowAccessible*> moved;
        for (auto& [row, pRow] : m_rows) {
            const int nRow = row >= nFirst ? row + nCount : row;
            pRow->MoveTo(nRow);
            moved.emplace(nRow, pRow);
        }
        m_rows.swap(moved);
        // Tested only after the move: kept rows need their right numbers whether or not anyone
        // listens.
        if (!AfxAccessibleEventsWanted())
            return;
        QAccessibleTableModelChangeEvent event(widget(),
                                               QAccessibleTableModelChangeEvent::RowsInserted);
        event.setFirstRow(nFirst);
        event.setLastRow(nFirst + nCount - 1);
        AfxEmitAccessibleEvent(event);
        // The new rows that show are announced one by one (a page at most).
        int nAnnounced = 0;
        for (int row = nFirst; row < nFirst + nCount && nAnnounced < s_nAnnounceLimit; ++row) {
            if (!RowShowing(row)) {
                // Showing rows are adjacent, so the first hidden row after a showing one ends the
                // search; hidden rows before it are passed over.
                if (nAnnounced > 0)
                    break;
                continue;
            }
            QAccessibleInterface* pRow = child(row);
            if (pRow == nullptr)
                break;
            QAccessibleEvent created(pRow, QAccessible::ObjectCreated);
            AfxEmitAccessibleEvent(created);
            ++nAnnounced;
        }
    }

    void ApplyRemoved(int nFirst, int nCount) {
        // The kept rows move first; the announcements come after, when a
        // client that asks for rows again finds them where they stand.
        std::map<int, ListRowAccessible*> old;
        // With rows 2, 5, 6 and 9 kept, removing 2 rows from 5 keeps 2, collects 5 and 6 as gone
        // and moves 9 to 7.
        old.swap(m_rows);
        std::vector<ListRowAccessible*> gone;
        for (auto& [row, pRow] : old) {
            if (row < nFirst) {
                m_rows.emplace(row, pRow);
            } else if (row >= nFirst + nCount) {
                pRow->MoveTo(row - nCount);
                m_rows.emplace(row - nCount, pRow);
            } else {
                gone.push_back(pRow);
            }
        }
        const bool bEvents = AfxAccessibleEventsWanted();
        for (ListRowAccessible* pRow : gone) {
            if (bEvents) {
                // The event names the interface, so it has to go out before DeleteRow frees it.
                QAccessibleEvent destroyed(pRow, QAccessible::ObjectDestroyed);
                AfxEmitAccessibleEvent(destroyed);
            }
            DeleteRow(pRow);
        }
        if (bEvents) {
            QAccessibleTableModelChangeEvent event(widget(),
                                                   QAccessibleTableModelChangeEvent::RowsRemoved);
            // These are the numbers the rows had before they went.
            event.setFirstRow(nFirst);
            event.setLastRow(nFirst + nCount - 1);
            AfxEmitAccessibleEvent(event);
        }
    }

    // Rows that were drawn anew: a kept row whose text or open state differs
    // from what was said of it is announced.
    void CheckRows(int nFirst, int nLast) {
        // Starts at the first kept row in the range, so a redraw of many rows costs only as much
        // as the kept ones among them.
        for (auto it = m_rows.lower_bound(nFirst); it != m_rows.end() && it->first <= nLast; ++it) {
            ListRowAccessible* pRow = it->second;
            const AFX_LBROWINFO now = pRow->Info();
            const bool bName = now.strText != pRow->m_said.strText;
            const bool bState = now.bExpandable != pRow->m_said.bExpandable ||
                                now.bExpanded != pRow->m_said.bExpanded;
            // Remembered even when nobody listens, so that a client that connects later is not
            // told of old changes.
            pRow->m_said = now;
            if (!AfxAccessibleEventsWanted())
                continue;
            if (bName) {
                QAccessibleEvent event(pRow, QAccessible::NameChanged);
                AfxEmitAccessibleEvent(event);
            }
            if (bState) {
                // The flags set here say which states changed, not their new values; a client
                // reads those from state().
                QAccessible::State changed;
                changed.expandable = true;
                changed.expanded = true;
                changed.collapsed = true;
                QAccessibleStateChangeEvent event(pRow, changed);
                AfxEmitAccessibleEvent(event);
            }
        }
    }

    void AnnounceSelection(int nFirst, int nCount) {
        if (!AfxAccessibleEventsWanted())
            return;
        CListBox* pList = List();
        if (pList == nullptr)
            return;
        // A change of up to 32 rows is announced row by row; from 33 on, a single event tells the
        // client to read the selection again.
        if (nCount > s_nAnnounceLimit) {
            QAccessibleEvent event(widget(), QAccessible::SelectionWithin);
            AfxEmitAccessibleEvent(event);
            return;
        }
        for (int row = nFirst; row < nFirst + nCount && row < pList->GetCount(); ++row) {
            QAccessibleEvent event(widget(), pList->GetSel(row) > 0 ? QAccessible::SelectionAdd
                                                                    : QAccessible::SelectionRemove);
            event.setChild(row);
            AfxEmitAccessibleEvent(event);
        }
    }

    // The one way a row is deleted. Callers take it out of m_rows first, and the pointer is dead
    // afterwards.
    static void DeleteRow(ListRowAccessible* pRow) {
        pRow->Detach();
        const QAccessible::Id id = QAccessible::uniqueId(pRow);
        QAccessible::deleteAccessibleInterface(id);
    }

    void DropAllRows(bool bAnnounce) {
        std::map<int, ListRowAccessible*> rows;
        // The map is emptied before any event goes out, so a client that asks questions meanwhile
        // cannot be handed a row about to be deleted.
        rows.swap(m_rows);
        for (auto& [row, pRow] : rows) {
            if (bAnnounce && AfxAccessibleEventsWanted()) {
                QAccessibleEvent destroyed(pRow, QAccessible::ObjectDestroyed);
                AfxEmitAccessibleEvent(destroyed);
            }
            DeleteRow(pRow);
        }
    }

    HWND m_hWnd;
    bool m_bTree;
    bool m_bFlushScheduled = false;
    // Mutable, like m_rows, because Qt asks its questions through const methods, and answering
    // them may apply the run or make a row.
    mutable Run m_run;
    mutable std::map<int, ListRowAccessible*> m_rows; // only the rows asked for
};

// --- Rows --------------------------------------------------------------------------------

bool ListRowAccessible::isValid() const {
    // The row number is tested first, so for a detached row this does not follow m_pList, whose
    // list may be gone.
    return m_nRow >= 0 && m_pList->isValid();
}

QWindow* ListRowAccessible::window() const {
    return m_pList->window();
}

QAccessibleInterface* ListRowAccessible::parent() const {
    return m_pList;
}

AFX_LBROWINFO ListRowAccessible::Info() const {
    // Stays as constructed when the row or the list box is gone.
    AFX_LBROWINFO info;
    if (CListBox* pList = m_pList->List(); pList != nullptr && m_nRow >= 0)
        pList->GetRowInfo(m_nRow, &info);
    return info;
}

QString ListRowAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid())
        return QString();
    return AfxToQString(Info().strText);
}

QRect ListRowAccessible::rect() const {
    return isValid() ? m_pList->RowRect(m_nRow) : QRect();
}

QAccessible::Role ListRowAccessible::role() const {
    return m_pList->IsTree() ? QAccessible::TreeItem : QAccessible::ListItem;
}

QAccessible::State ListRowAccessible::state() const {
    QAccessible::State s;
    CListBox* pList = m_pList->List();
    if (!isValid() || pList == nullptr) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = pList->GetSel(m_nRow) > 0;
    // The list box remembers its focus row while another window has the keyboard, so the row is
    // focused only if the list has the focus too.
    s.focused = pList->HasFocusRow() && pList->GetFocusRow() == m_nRow && m_pList->ListHasFocus();
    if (!m_pList->RowShowing(m_nRow))
        s.offscreen = true;
    if (pList->IsMultiSelect())
        s.multiSelectable = true;
    const AFX_LBROWINFO info = Info();
    // Rows that cannot open report neither expanded nor collapsed; for the others exactly one of
    // the two is set.
    if (info.bExpandable) {
        s.expandable = true;
        s.expanded = info.bExpanded != FALSE;
        s.collapsed = !info.bExpanded;
    }
    return s;
}

QStringList ListRowAccessible::actionNames() const {
    // Both expand and collapse are offered for an expandable row, whichever state it is in.
    QStringList names{OpenAction(), QAccessibleActionInterface::setFocusAction()};
    if (m_pList->IsTree() && isValid() && Info().bExpandable)
        names << ExpandAction() << CollapseAction();
    return names;
}

QString ListRowAccessible::localizedActionName(const QString& name) const {
    if (name == OpenAction())
        return QStringLiteral("Open");
    if (name == ExpandAction())
        return QStringLiteral("Expand");
    if (name == CollapseAction())
        return QStringLiteral("Collapse");
    // Names other than our three, such as the set-focus action, get Qt's own wording.
    return QAccessibleActionInterface::localizedActionName(name);
}

QString ListRowAccessible::localizedActionDescription(const QString& name) const {
    if (name == OpenAction())
        return QStringLiteral("Opens the row, as a double-click does");
    if (name == ExpandAction())
        return QStringLiteral("Shows the folder's contents");
    if (name == CollapseAction())
        return QStringLiteral("Hides the folder's contents");
    return QAccessibleActionInterface::localizedActionDescription(name);
}

// Each name maps to one list box action, with Qt's set-focus action mapped to selecting the row.
// An unknown name, or a row that is gone, does nothing.
void ListRowAccessible::doAction(const QString& name) {
    CListBox* pList = m_pList->List();
    if (pList == nullptr || !isValid())
        return;
    const int nRow = m_nRow;
    if (name == OpenAction())
        pList->DoRowAction(nRow, LBRA_OPEN);
    else if (name == ExpandAction())
        pList->DoRowAction(nRow, LBRA_EXPAND);
    else if (name == CollapseAction())
        pList->DoRowAction(nRow, LBRA_COLLAPSE);
    else if (name == QAccessibleActionInterface::setFocusAction())
        pList->DoRowAction(nRow, LBRA_SELECT);
}

} // namespace

QAccessibleInterface* AfxCreateListBoxAccessible(QWidget* pClient, HWND hWnd, CWnd* pWnd) {
    // The static cast relies on the caller having checked the type, as the factory does with a
    // dynamic cast.
    auto* pList = static_cast<CListBox*>(pWnd);
    // Whether it is a tree is read once, here, and fixes the roles of the list and its rows for
    // the life of the interface.
    return new ListBoxAccessible(pClient, hWnd, pList->IsTreeList() != FALSE);
}

int AfxLiveRowAccessibleCount() {
    return g_nLiveRows;
}
