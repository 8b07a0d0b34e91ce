/*
 * Turns a template's point size into a Qt font, an HFONT and the base units for laying out
 * dialogs; handles are cached by pixel size and shared between dialogs.
 */
#include "platform/gui/controls/dialog_font_p.h"

#include "platform/gui/qtwindow_p.h"

#include <QFontMetrics>

#include <map>

QFont AfxDialogFont(int nPointSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(AfxDialogFontPixelSize(nPointSize));
    return font;
}

HFONT AfxDialogFontHandle(int nPointSize) {
    static std::map<int, HFONT> s_fonts;
    const int px = AfxDialogFontPixelSize(nPointSize);
    auto it = s_fonts.find(px);
    if (it == s_fonts.end())
        it = s_fonts.emplace(px, AfxCreateFont(AfxDialogFont(nPointSize))).first;
    return it->second;
}

DialogBaseUnits AfxDialogBaseUnitsOf(const QFont& font) {
    QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Half the width of a letter pair, rounded: 390 gives 15, then 16 / 2 = 8.
    return DialogBaseUnits{(width / 26 + 1) / 2, fm.height()};
}
