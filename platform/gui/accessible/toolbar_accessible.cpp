// The tool bar as a screen reader reads it: one child per entry, buttons
// named by their commands and separators as separators.
//
// A button's name is its command's short prompt, the text after the line
// feed of the command's string ("Find the specified text\nFind" gives
// "Find"); a prompt without a line feed names the button whole, and a
// command without a prompt takes the text of its menu item. The prompt
// before the line feed is the description.
#include "platform/gui/accessible/accessible_p.h"
#include "platform/gui/accessible/bar_items_p.h"

#include "platform/core/resources.h"
#include "platform/gui/frames/frame.h"
#include "platform/gui/frames/menu.h"
#include "platform/gui/frames/toolbar.h"
#include "platform/gui/qtwindow_p.h"

#include <QAccessibleWidget>
#include <QRegularExpression>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// Presents a CToolBar to Qt's accessibility layer as one bar object with a child object per entry.
// A child holds only its bar and an index; style, command, text and rectangle are read from the
// living CToolBar at each query, so the bar's own data is not copied here. Changes come in through
// OnChange, which drops the children when the entries are replaced and otherwise raises a state
// event for one button. A press goes the other way, as WM_COMMAND to the bar's docking frame.
class ToolBarAccessible;

class ToolButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ToolButtonAccessible(ToolBarAccessible* pBar, int nIndex) : m_pBar(pBar), m_nIndex(nIndex) {}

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
    // Separators offer no actions. Neither does a detached button or one whose bar is gone, as
    // Style() then answers TBBS_SEPARATOR.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface && role() != QAccessible::Separator
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // With the index at -1, isValid() fails on its first test, before it touches m_pBar.
    void Detach() { m_nIndex = -1; }

private:
    UINT Style() const;
    UINT Command() const;

    ToolBarAccessible* m_pBar;
    int m_nIndex;
};

class ToolBarAccessible : public QAccessibleWidget, public AfxTrackedAccessible {
public:
    ToolBarAccessible(QWidget* pClient, HWND hWnd)
        : QAccessibleWidget(pClient, QAccessible::ToolBar), AfxTrackedAccessible(hWnd),
          m_hWnd(hWnd) {}
    // Looked up from the handle at each call, so the result is null once the handle no longer maps
    // to a CToolBar.
    CToolBar* Bar() const { return dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(m_hWnd)); }

    bool isValid() const override { return QAccessibleWidget::isValid() && Bar() != nullptr; }
    int childCount() const override {
        CToolBar* pBar = Bar();
        return pBar ? pBar->GetCount() : 0;
    }
    QAccessibleInterface* child(int nIndex) const override {
        return m_buttons.Get(nIndex, childCount(), [this](int n) {
            return new ToolButtonAccessible(const_cast<ToolBarAccessible*>(this), n);
        });
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override {
        return m_buttons.IndexOf(pChild);
    }
    QAccessibleInterface* childAt(int x, int y) const override { return AfxBarChildAt(this, x, y); }
    QRect ButtonRect(int nIndex) const { return AfxBarItemRect(widget(), Bar(), nIndex); }

    // Only nFirst is used. For a state change it must name an existing entry: in a bar of 5, the
    // values -1 and 5 are ignored.
    void OnChange(AfxAccessChange change, int nFirst, int) override {
        if (change == AfxAccessChange::ItemsChanged) {
            // Another window's buttons: none of the old ones stays.
            m_buttons.Drop();
            // Sent after the drop, so that a reader answering the event by asking for children is
            // not given the old ones.
            if (AfxAccessibleEventsWanted()) {
                QAccessibleEvent event(widget(), QAccessible::ObjectReorder);
                AfxEmitAccessibleEvent(event);
            }
        } else if (change == AfxAccessChange::StateChanged && AfxAccessibleEventsWanted() &&
                   nFirst >= 0 && nFirst < childCount()) {
            // A flag set here means "may have changed", not "is now on"; the reader gets the
            // present values from state().
            QAccessible::State changed;
            changed.disabled = true;
            changed.checked = true;
            changed.pressed = true;
            QAccessibleStateChangeEvent event(child(nFirst), changed);
            AfxEmitAccessibleEvent(event);
        }
    }

private:
    HWND m_hWnd;
    // Mutable because child(), a const method, fills it.
    mutable AfxBarItems<ToolButtonAccessible> m_buttons; // made when asked for
};

// The count is asked anew each time: the button with index 4 turns invalid when its bar shrinks to
// 4 entries.
bool ToolButtonAccessible::isValid() const {
    return m_nIndex >= 0 && m_pBar->isValid() && m_nIndex < m_pBar->childCount();
}
QWindow* ToolButtonAccessible::window() const {
    return m_pBar->window();
}
QAccessibleInterface* ToolButtonAccessible::parent() const {
    return m_pBar;
}
UINT ToolButtonAccessible::Style() const {
    CToolBar* pBar = m_pBar->Bar();
    return pBar && m_nIndex >= 0 ? pBar->GetButtonStyle(m_nIndex) : TBBS_SEPARATOR;
}
UINT ToolButtonAccessible::Command() const {
    CToolBar* pBar = m_pBar->Bar();
    return pBar && m_nIndex >= 0 ? pBar->GetItemID(m_nIndex) : ID_SEPARATOR;
}

QAccessible::Role ToolButtonAccessible::role() const {
    return (Style() & TBBS_SEPARATOR) ? QAccessible::Separator : QAccessible::Button;
}

QString ToolButtonAccessible::text(QAccessible::Text t) const {
    if (!isValid() || (Style() & TBBS_SEPARATOR))
        return QString();
    const UINT nID = Command();
    const LPCSTR pszPrompt = AfxFindString(nID);
    const QString prompt = AfxToQString(pszPrompt ? pszPrompt : "");
    const qsizetype nBreak = prompt.indexOf(QLatin1Char('\n'));
    // The menu is not consulted for a description: without a prompt it is empty.
    if (t == QAccessible::Description)
        return nBreak >= 0 ? prompt.left(nBreak) : prompt;
    if (t != QAccessible::Name)
        return QString();
    // "Find the specified text\nFind" breaks at 23, so the name starts at 24. "Open\n" has nothing
    // after its break (4 + 1 is not below 5) and falls through to the text before it, "Open".
    if (nBreak >= 0 && nBreak + 1 < prompt.size())
        return prompt.mid(nBreak + 1);
    if (!prompt.isEmpty())
        return nBreak >= 0 ? prompt.left(nBreak) : prompt;
    // No prompt: the menu item of the command, without its mnemonic and key.
    CToolBar* pBar = m_pBar->Bar();
    CFrameWnd* pFrame = pBar ? pBar->GetDockingFrame() : nullptr;
    CMenu* pMenu = pFrame ? pFrame->GetMenu() : nullptr;
    if (pMenu == nullptr)
        return QString();
    CString item;
    pMenu->GetMenuString(nID, item, MF_BYCOMMAND);
    QString name = AfxToQString(item);
    // Without a tab indexOf gives -1, and left(-1) returns the whole string.
    name = name.left(name.indexOf(QLatin1Char('\t')));
    // Removes each ampersand not followed by another: "&Find" becomes "Find", and "Find &&
    // Replace" already becomes "Find & Replace". The last replacement is for longer runs:
    // "&&&File" is "&&File" after this step and "&File" at the end.
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return name.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QRect ToolButtonAccessible::rect() const {
    return isValid() ? m_pBar->ButtonRect(m_nIndex) : QRect();
}

QAccessible::State ToolButtonAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const UINT nStyle = Style();
    if (nStyle & TBBS_SEPARATOR)
        return s;
    s.disabled = (nStyle & TBBS_DISABLED) != 0;
    s.pressed = (nStyle & TBBS_PRESSED) != 0;
    // A button that is checked without the check box style still counts as checkable, so checked
    // is never reported alone.
    if (nStyle & (TBBS_CHECKBOX | TBBS_CHECKED)) {
        s.checkable = true;
        s.checked = (nStyle & TBBS_CHECKED) != 0;
    }
    return s;
}

// Validity and style are tested again here because the button may have been disabled or detached
// since the reader fetched the action.
void ToolButtonAccessible::doAction(const QString& name) {
    if (name != pressAction() || !isValid() || (Style() & (TBBS_SEPARATOR | TBBS_DISABLED)))
        return;
    CToolBar* pBar = m_pBar->Bar();
    // SendMessage returns only after the command has been handled, and the command may change the
    // bar, so nothing of this object is used after it. Without a docking frame the press does
    // nothing.
    if (CFrameWnd* pFrame = pBar ? pBar->GetDockingFrame() : nullptr)
        pFrame->SendMessage(WM_COMMAND, Command(), 0); // as a click does
}

} // namespace

// The CWnd argument is not needed, as Bar() finds the window from hWnd.
QAccessibleInterface* AfxCreateToolBarAccessible(QWidget* pClient, HWND hWnd, CWnd*) {
    return new ToolBarAccessible(pClient, hWnd);
}
