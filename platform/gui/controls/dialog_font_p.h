// The font of dialogs and its base units.
#pragma once

#include "platform/gui/controls/dlgtemplate.h"

#include <QFont>

// DejaVu Sans at AfxDialogFontPixelSize(nPointSize).
QFont AfxDialogFont(int nPointSize);
// One font object per size, kept for the life of the program.
HFONT AfxDialogFontHandle(int nPointSize);
// The average width of the 52 Latin letters, rounded, and the line height.
DialogBaseUnits AfxDialogBaseUnitsOf(const QFont& font);
