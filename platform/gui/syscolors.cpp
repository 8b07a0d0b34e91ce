// System colours and metrics, from Qt's palette, style and primary screen.
#include "platform/gui/qtwindow_p.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QScreen>
#include <QStyle>

namespace {

// QPalette(Qt::lightGray) derives a whole palette from one button colour, so colours can be asked
// for before the application object exists.
QPalette Palette() {
    return QGuiApplication::instance() ? QGuiApplication::palette() : QPalette(Qt::lightGray);
}

QRect ScreenRect(bool bAvailable) {
    // primaryScreen() is null when no screen is connected, so that case shares the fixed 1024 by
    // 768 fallback with a missing application.
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (screen == nullptr)
        return QRect(0, 0, 1024, 768);
    return bAvailable ? screen->availableGeometry() : screen->geometry();
}

// Only a QApplication has a widget style; a plain QGuiApplication fails the cast and gets the
// fallback. So does a style that reports zero or less for the metric.
int StyleMetric(QStyle::PixelMetric metric, int fallback) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return fallback;
    int v = QApplication::style()->pixelMetric(metric);
    return v > 0 ? v : fallback;
}

} // namespace

// The switch picks a palette role, and the colour is read from the Active group except for grey
// text. The palette is fetched on each call, so a theme change shows at the next call.
COLORREF GetSysColor(int nIndex) {
    const QPalette pal = Palette();
    QPalette::ColorRole role = QPalette::Window;
    QPalette::ColorGroup group = QPalette::Active;
    switch (nIndex) {
    case COLOR_WINDOW:
        role = QPalette::Base;
        break;
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
        role = QPalette::Text;
        break;
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION:
        role = QPalette::Highlight;
        break;
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT:
        role = QPalette::HighlightedText;
        break;
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_SCROLLBAR:
        role = QPalette::Button;
        break;
    case COLOR_BTNSHADOW:
        role = QPalette::Dark;
        break;
    case COLOR_BTNHIGHLIGHT:
        role = QPalette::Light;
        break;
    case COLOR_BTNTEXT:
        role = QPalette::ButtonText;
        break;
    // Grey text has the same role as window text; only the Disabled group makes it differ.
    case COLOR_GRAYTEXT:
        role = QPalette::Text;
        group = QPalette::Disabled;
        break;
    case COLOR_INACTIVECAPTION:
        role = QPalette::Mid;
        break;
    case COLOR_INACTIVECAPTIONTEXT:
        role = QPalette::WindowText;
        break;
    case COLOR_WINDOWFRAME:
        role = QPalette::Shadow;
        break;
    case COLOR_APPWORKSPACE:
    case COLOR_BACKGROUND:
        role = QPalette::Dark;
        break;
    // An unknown index yields the window background, not an error.
    default:
        role = QPalette::Window;
        break;
    }
    return AfxColorRef(pal.color(group, role));
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN:
        return ScreenRect(false).width();
    case SM_CYSCREEN:
        return ScreenRect(false).height();
    case SM_CXFULLSCREEN:
        return ScreenRect(true).width();
    case SM_CYFULLSCREEN:
        // The caption is taken off the available height: without an application this is 768 - 20 =
        // 748.
        return ScreenRect(true).height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return StyleMetric(QStyle::PM_ScrollBarExtent, 16);
    case SM_CYCAPTION:
        return StyleMetric(QStyle::PM_TitleBarHeight, 20);
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        // QFontMetrics needs a running QGuiApplication, hence the fixed 20 without one. A font 16
        // pixels high gives a menu bar of 22.
        return QGuiApplication::instance() ? QFontMetrics(AfxDefaultFont()).height() + 6 : 20;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    // Zero is also the answer for an index this layer doesn't know.
    default:
        return 0;
    }
}
