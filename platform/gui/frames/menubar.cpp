// The menu bar of a top-level frame over QMenuBar.
//
// The bar shows the frame's current HMENU; each popup is filled from the menu
// tree just before it opens, after the frame's update handlers have run
// (WM_INITMENUPOPUP), so enabled and checked states are those of the moment.
// Texts keep their & mnemonics; the part after a tab shows right-aligned as
// the shortcut text but is never a Qt shortcut: accelerator tables are ours.
#include "platform/gui/frames/accel.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/mdi.h"
#include "platform/gui/qtwindow_p.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>

#include <unordered_map>

namespace {

class MenuBarHost;

// The application's style, except that disabled menu items can be the
// active (highlighted) one, by mouse and by the arrow keys.
class AfxMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override {
        if (hint == QStyle::SH_Menu_AllowActiveAndDisabled) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

QStyle* MenuStyle() {
    static QPointer<AfxMenuStyle> s_pStyle;
    if (s_pStyle == nullptr) {
        s_pStyle = new AfxMenuStyle;
        s_pStyle->setParent(qApp); // lives as long as the application
    }
    return s_pStyle;
}

std::unordered_map<HWND, MenuBarHost*>& Hosts() {
    static auto* s_hosts = new std::unordered_map<HWND, MenuBarHost*>;
    return *s_hosts;
}

// One per frame that has a menu bar; a child of the frame's outer widget, so
// it goes with it.
class MenuBarHost : public QObject {
public:
    MenuBarHost(QWidget* pOuter, HWND hFrame)
        : QObject(pOuter), m_pOuter(pOuter), m_hFrame(hFrame) {
        // The menu bar is always the window's own. Said before it is made,
        // Qt does not look for a desktop's global menu service for it
        // either, a synchronous call to the session bus at every start-up
        // in a real window (where the display has no bus yet, it even
        // starts one first).
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        m_pBar = new QMenuBar(pOuter);
        m_pBar->setObjectName(QStringLiteral("pelixMenuBar"));
        m_pBar->setNativeMenuBar(false);
        m_pBar->installEventFilter(this);
        pOuter->installEventFilter(this);
        Hosts()[hFrame] = this;
    }
    ~MenuBarHost() override {
        auto it = Hosts().find(m_hFrame);
        if (it != Hosts().end() && it->second == this) {
            Hosts().erase(it);
        }
    }

    HMENU Menu() const { return ::IsMenu(m_hMenu) ? m_hMenu : nullptr; }
    QMenuBar* Bar() const { return m_pBar; }

    void Show(HMENU hMenu) {
        m_hMenu = hMenu;
        Rebuild();
    }

    void Rebuild() {
        for (QMenu* pOld : m_menus) {
            if (pOld != nullptr) {
                pOld->deleteLater(); // it may be the one whose signal runs now
            }
        }
        m_menus.clear();
        m_pBar->clear();
        HMENU hMenu = Menu();
        const int nCount = hMenu != nullptr ? ::GetMenuItemCount(hMenu) : 0;
        for (int i = 0; i < nCount; ++i) {
            char text[256];
            ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const UINT nState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
            if (HMENU hPopup = ::GetSubMenu(hMenu, i)) {
                QMenu* pMenu = MakePopup(AfxToQString(text), hPopup, i, m_pBar, true);
                pMenu->menuAction()->setEnabled(!(nState & (MF_GRAYED | MF_DISABLED)));
                m_pBar->addMenu(pMenu);
            } else if (!(nState & MF_SEPARATOR)) {
                AddCommand(m_pBar->addAction(AfxToQString(text)), hMenu, i);
            }
        }
        const bool bVisible = nCount > 0;
        m_pBar->setVisible(bVisible);
        Place();
    }

    void Place() {
        // isHidden, not isVisible: the frame itself may not be shown yet.
        const int cy = !m_pBar->isHidden() ? m_pBar->sizeHint().height() : 0;
        m_pBar->setGeometry(0, 0, m_pOuter->width(), cy);
        if (cy != m_cyInset) {
            m_cyInset = cy;
            AfxSetNonClientInsets(m_hFrame, QMargins(0, cy, 0, 0));
        }
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pWatched == m_pOuter && pEvent->type() == QEvent::Resize) {
            m_pBar->setGeometry(0, 0, m_pOuter->width(), m_cyInset);
        }
        // The bar gives the keyboard back when the user leaves it (Escape,
        // Alt, a click elsewhere) with no popup open: the menu is closed, and
        // the frame shows its idle prompt again, as when a popup closes.
        if (pWatched == m_pBar && pEvent->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason &&
            ::IsWindow(m_hFrame)) {
            ::SendMessage(m_hFrame, WM_MENUSELECT, MAKELONG(0, AFX_MENU_CLOSED), 0);
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    // A popup whose items are made anew each time it opens.
    QMenu* MakePopup(const QString& title, HMENU hPopup, int nIndex, QWidget* pParent, bool bTop) {
        auto* pMenu = new QMenu(title, pParent);
        // As the classic menus: a grayed item can be highlighted (and shows
        // its prompt), and a separator is drawn wherever it stands, the
        // last item of a popup included.
        pMenu->setStyle(MenuStyle());
        pMenu->setSeparatorsCollapsible(false);
        if (bTop) {
            m_menus.push_back(pMenu);
        }
        const HWND hFrame = m_hFrame;
        QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [this, pMenu, hPopup, nIndex, hFrame] {
            if (!::IsMenu(hPopup) || !::IsWindow(hFrame)) {
                return;
            }
            ::SendMessage(hFrame, WM_INITMENUPOPUP,
                          reinterpret_cast<WPARAM>(CMenu::FromHandle(hPopup)),
                          MAKELONG(static_cast<WORD>(nIndex), 0));
            Populate(pMenu, hPopup);
        });
        if (bTop) {
            // The menu closed: the frame shows its idle prompt again. A
            // chosen command is posted and runs after this.
            QObject::connect(pMenu, &QMenu::aboutToHide, pMenu, [hFrame] {
                if (::IsWindow(hFrame)) {
                    ::SendMessage(hFrame, WM_MENUSELECT, MAKELONG(0, AFX_MENU_CLOSED), 0);
                }
            });
        }
        QObject::connect(pMenu->menuAction(), &QAction::hovered, pMenu, [hFrame, hPopup] {
            if (::IsWindow(hFrame)) {
                ::SendMessage(hFrame, WM_MENUSELECT, MAKELONG(0, MF_POPUP),
                              reinterpret_cast<LPARAM>(hPopup));
            }
        });
        return pMenu;
    }

    void Populate(QMenu* pMenu, HMENU hPopup) {
        pMenu->clear(); // submenus made last time are children of pMenu and go with it
        for (QObject* pChild : pMenu->children()) {
            if (auto* pSub = qobject_cast<QMenu*>(pChild)) {
                pSub->deleteLater();
            }
        }
        const int nCount = ::GetMenuItemCount(hPopup);
        for (int i = 0; i < nCount; ++i) {
            const UINT nState = ::GetMenuState(hPopup, static_cast<UINT>(i), MF_BYPOSITION);
            if (nState & MF_SEPARATOR) {
                pMenu->addSeparator();
                continue;
            }
            char text[256];
            ::GetMenuString(hPopup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            if (HMENU hSub = ::GetSubMenu(hPopup, i)) {
                QMenu* pSubMenu = MakePopup(AfxToQString(text), hSub, i, pMenu, false);
                pSubMenu->menuAction()->setEnabled(!(nState & (MF_GRAYED | MF_DISABLED)));
                pMenu->addMenu(pSubMenu);
                continue;
            }
            AddCommand(pMenu->addAction(AfxToQString(text)), hPopup, i);
        }
    }

    void AddCommand(QAction* pAction, HMENU hMenu, int nIndex) {
        const UINT nID = ::GetMenuItemID(hMenu, nIndex);
        const UINT nState = ::GetMenuState(hMenu, static_cast<UINT>(nIndex), MF_BYPOSITION);
        pAction->setData(nID);
        pAction->setEnabled(!(nState & (MF_GRAYED | MF_DISABLED)));
        if (nState & MF_CHECKED) {
            pAction->setCheckable(true);
            pAction->setChecked(true);
        }
        pAction->setShortcutContext(Qt::WidgetShortcut);
        const HWND hFrame = m_hFrame;
        QObject::connect(pAction, &QAction::triggered, pAction,
                         [hFrame, nID] { ::PostMessage(hFrame, WM_COMMAND, nID, 0); });
        QObject::connect(pAction, &QAction::hovered, pAction, [hFrame, nID, hMenu] {
            if (::IsWindow(hFrame)) {
                ::SendMessage(hFrame, WM_MENUSELECT, MAKELONG(static_cast<WORD>(nID), 0),
                              reinterpret_cast<LPARAM>(hMenu));
            }
        });
    }

    QWidget* m_pOuter;
    HWND m_hFrame;
    HMENU m_hMenu = nullptr;
    QMenuBar* m_pBar;
    std::vector<QPointer<QMenu>> m_menus;
    int m_cyInset = -1;
};

MenuBarHost* HostOf(HWND hFrame) {
    auto it = Hosts().find(hFrame);
    return it != Hosts().end() ? it->second : nullptr;
}

// The virtual key of a Qt key, for the keys that accelerator tables name.
UINT VirtualKeyOf(const QKeyEvent* pEvent) {
    const int key = pEvent->key();
    const bool bKeypad = (pEvent->modifiers() & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<UINT>((bKeypad ? VK_NUMPAD0 : '0') + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    }
    switch (key) {
    case Qt::Key_Plus:
        return bKeypad ? VK_ADD : 0xBB;
    case Qt::Key_Minus:
        return bKeypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        return 0;
    }
}

// A key that one of our accelerator tables takes must reach the window as a
// key press, not become a Qt shortcut (a menu mnemonic: Alt+S would open the
// Sort menu instead of choosing Subscribe).
class AcceleratorGuard : public QObject {
protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() != QEvent::ShortcutOverride || !pWatched->isWidgetType()) {
            return false;
        }
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const UINT vk = VirtualKeyOf(pKey);
        if (vk == 0) {
            return false;
        }
        QWidget* pWindow = static_cast<QWidget*>(pWatched)->window();
        CWnd* pWnd = CWnd::FromHandle(AfxWindowFromWidget(pWindow));
        if (pWnd == nullptr || !pWnd->IsFrameWnd()) {
            return false;
        }
        auto* pFrame = static_cast<CFrameWnd*>(pWnd);
        const Qt::KeyboardModifiers mods = pKey->modifiers();
        const BOOL bShift = (mods & Qt::ShiftModifier) != 0;
        const BOOL bCtrl = (mods & Qt::ControlModifier) != 0;
        const BOOL bAlt = (mods & Qt::AltModifier) != 0;
        const UINT msg = bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        HACCEL tables[2] = {nullptr, pFrame->GetDefaultAccelerator()};
        if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
            if (CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(pFrame)->MDIGetActive()) {
                tables[0] = pChild->m_hAccelTable;
            }
        }
        for (HACCEL hTable : tables) {
            if (hTable != nullptr &&
                AfxFindAccelerator(hTable, msg, vk, bShift, bCtrl, bAlt) >= 0) {
                pEvent->accept();
                return true;
            }
        }
        return false;
    }
};

void InstallAcceleratorGuard() {
    static AcceleratorGuard* s_pGuard = nullptr;
    if (s_pGuard == nullptr && qApp != nullptr) {
        s_pGuard = new AcceleratorGuard;
        s_pGuard->setParent(qApp);
        qApp->installEventFilter(s_pGuard);
    }
}

} // namespace

void AfxShowWindowMenu(HWND hWnd, HMENU hMenu) {
    QWidget* pOuter = AfxWidgetOf(hWnd);
    if (pOuter == nullptr || !pOuter->isWindow()) {
        return;
    }
    MenuBarHost* pHost = HostOf(hWnd);
    if (pHost == nullptr) {
        if (hMenu == nullptr) {
            return;
        }
        InstallAcceleratorGuard();
        pHost = new MenuBarHost(pOuter, hWnd);
    }
    pHost->Show(hMenu);
}

void AfxShowFrameMenu(CFrameWnd* pFrame, HMENU hMenu) {
    // Through CWnd::SetMenu, so GetMenu answers with what is shown.
    pFrame->SetMenu(CMenu::FromHandle(hMenu));
}

HMENU AfxGetFrameMenu(const CFrameWnd* pFrame) {
    MenuBarHost* pHost = HostOf(pFrame->GetSafeHwnd());
    return pHost != nullptr ? pHost->Menu() : nullptr;
}

void AfxForgetFrameMenu(CFrameWnd* pFrame) {
    if (HostOf(pFrame->GetSafeHwnd()) != nullptr) {
        pFrame->SetMenu(nullptr);
    }
}

QMenuBar* AfxMenuBarOf(CFrameWnd* pFrame) {
    MenuBarHost* pHost = HostOf(pFrame->GetSafeHwnd());
    return pHost != nullptr ? pHost->Bar() : nullptr;
}
