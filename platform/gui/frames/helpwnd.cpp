// The help window and help mode.
//
// Help is the program's own HTML document in a QTextBrowser: links inside
// the document are followed, links that lead elsewhere are not, and no other
// program is ever started.
#include "platform/gui/app.h"
#include "platform/gui/frames/frame.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/help_p.h"
#include "platform/gui/qtwindow_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <unordered_map>

namespace {

QPointer<QTextBrowser>& HelpBrowser() {
    static QPointer<QTextBrowser> s_browser;
    return s_browser;
}

QString HelpTitle() {
    CWinApp* pApp = AfxGetApp();
    QString name = pApp != nullptr && pApp->m_pszAppName != nullptr
                       ? AfxToQString(pApp->m_pszAppName)
                       : QStringLiteral("Pelix");
    return name + QStringLiteral(" Help");
}

QTextBrowser* EnsureHelpWindow() {
    QPointer<QTextBrowser>& browser = HelpBrowser();
    if (browser != nullptr) {
        return browser;
    }
    // Owned by the main window, as the program's dialogs are: the window
    // manager keeps it above the main window, and it goes with it.
    CWnd* pMain = AfxGetMainWnd();
    QWidget* pOwner = pMain != nullptr ? AfxWidgetOf(pMain->GetSafeHwnd()) : nullptr;
    if (pOwner != nullptr)
        pOwner = pOwner->window();
    auto* pWindow =
        new QWidget(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    pWindow->setObjectName(QStringLiteral("pelixHelpWindow"));
    pWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    pWindow->setWindowTitle(HelpTitle());
    pWindow->resize(640, 560);
    auto* pLayout = new QVBoxLayout(pWindow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    browser = new QTextBrowser(pWindow);
    browser->setObjectName(QStringLiteral("pelixHelpBrowser"));
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    pLayout->addWidget(browser);
    QTextBrowser* pBrowser = browser;
    QObject::connect(pBrowser, &QTextBrowser::anchorClicked, pBrowser, [pBrowser](const QUrl& url) {
        // Only places inside the help document itself.
        QUrl target = pBrowser->source().resolved(url);
        if (target.isLocalFile() && target.toLocalFile() == pBrowser->source().toLocalFile()) {
            pBrowser->setSource(target);
        } else if (url.isRelative() && url.path().isEmpty()) {
            pBrowser->scrollToAnchor(url.fragment());
        }
    });
    return browser;
}

// Clicks and Escape while the frame is in help mode: the click asks for
// help and is used up; Escape leaves help mode.
class HelpModeFilter : public QObject {
public:
    explicit HelpModeFilter(HWND hFrame) : m_hFrame(hFrame) {}

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override {
        const QEvent::Type type = pEvent->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) {
            return false;
        }
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(pEvent)->key() != Qt::Key_Escape) {
            return false;
        }
        auto* pFrame = static_cast<CFrameWnd*>(CWnd::FromHandle(m_hFrame));
        if (pFrame != nullptr && pFrame->IsHelpMode()) {
            pFrame->ExitHelpMode(type == QEvent::MouseButtonPress);
        }
        return true;
    }

private:
    HWND m_hFrame;
};

std::unordered_map<HWND, HelpModeFilter*>& HelpFilters() {
    static auto* s_filters = new std::unordered_map<HWND, HelpModeFilter*>;
    return *s_filters;
}

} // namespace

BOOL AfxShowHelpWindow(UINT nCmd) {
    CString path = AfxFindHelpDocument();
    if (path.IsEmpty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    QTextBrowser* pBrowser = EnsureHelpWindow();
    QUrl url = QUrl::fromLocalFile(AfxToQString(path));
    if (nCmd == HELP_HELPONHELP) {
        url.setFragment(QStringLiteral("using-help"));
    }
    pBrowser->setSource(url);
    if (url.hasFragment()) {
        pBrowser->scrollToAnchor(url.fragment());
    }
    QWidget* pWindow = pBrowser->window();
    if (!pWindow->isVisible() && pWindow->parentWidget() != nullptr) {
        // Centred on the main window, where no position was given.
        const QRect owner = pWindow->parentWidget()->window()->frameGeometry();
        pWindow->move(owner.center() - QPoint(pWindow->width() / 2, pWindow->height() / 2));
    }
    pWindow->show();
    pWindow->raise();
    pWindow->activateWindow();
    return TRUE;
}

void CFrameWnd::EnterHelpMode() {
    if (m_bHelpMode || m_hWnd == nullptr) {
        return;
    }
    m_bHelpMode = TRUE;
    SetMessageText(AFX_IDS_HELPMODEMESSAGE);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    auto* pFilter = new HelpModeFilter(m_hWnd);
    HelpFilters()[m_hWnd] = pFilter;
    qApp->installEventFilter(pFilter);
}

void CFrameWnd::ExitHelpMode(BOOL bShowHelp) {
    if (!m_bHelpMode) {
        return;
    }
    m_bHelpMode = FALSE;
    QApplication::restoreOverrideCursor();
    auto it = HelpFilters().find(m_hWnd);
    if (it != HelpFilters().end()) {
        qApp->removeEventFilter(it->second);
        it->second->deleteLater(); // its eventFilter may be running now
        HelpFilters().erase(it);
    }
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    if (bShowHelp) {
        AfxShowHelpWindow(HELP_CONTEXT);
    }
}
