// Dialog templates turned into control lists in pixels.
//
// Templates measure in dialog units of their font: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth
// of its character height. Positions round to the nearest pixel, as the
// classic MapDialogRect does (MulDiv).
//
// The template font "MS Sans Serif" 8 (and any other face) is shown in
// DejaVu Sans at a pixel size of 5/4 of the point size: 8 points become
// 10 pixels, whose average width over the 52 Latin letters is 6.17 pixels
// and whose character height is 11 pixels. The base units are therefore
// 6 x 11, against 6 x 13 of the original font, so widths match and a
// dialog comes out slightly shorter.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/resources.h"
#include "platform/core/styles.h"

#include <vector>

struct DialogBaseUnits {
    int cx = 6;  // average character width in pixels
    int cy = 11; // character height in pixels
};

// The DejaVu Sans pixel size that stands in for a template font.
int AfxDialogFontPixelSize(int nPointSize);

// units x base / 4 (horizontal) or / 8 (vertical), rounded to nearest.
int AfxDialogUnitsToPixelsX(int nUnits, const DialogBaseUnits& base);
int AfxDialogUnitsToPixelsY(int nUnits, const DialogBaseUnits& base);
// A rectangle given as x, y, width, height in dialog units, in pixels.
CRect AfxMapDialogRect(int x, int y, int cx, int cy, const DialogBaseUnits& base);

struct DialogControlLayout {
    AfxRcControlKind kind;
    CString text;
    int id;
    CRect rect; // pixels, in the dialog's client area
    DWORD style;

    bool IsDisabled() const { return (style & WS_DISABLED) != 0; }
    bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
    // Tab stops take part in Tab and Shift+Tab while enabled and visible.
    bool IsTabStop() const { return (style & WS_TABSTOP) && !IsDisabled() && IsVisible(); }
};

struct DialogLayout {
    UINT id = 0;
    CString caption;
    DWORD style = 0;
    CRect rect; // pixels: the position (as in the template) and client size
    DialogBaseUnits base;
    std::vector<DialogControlLayout> controls; // template order
};

// The template's controls in pixels for the given base units.
DialogLayout AfxLayoutDialog(const AFX_RC_DIALOG& dlg, const DialogBaseUnits& base);

// Indexes into layout.controls of the tab stops, in tab order.
std::vector<int> AfxDialogTabOrder(const DialogLayout& layout);

// The index of the default push button (the first DEFPUSHBUTTON), or -1.
int AfxDialogDefaultButton(const DialogLayout& layout);
