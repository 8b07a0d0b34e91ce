// Copies of tool-bar pictures made for drawing: the button colours of the
// desktop, and the grey embossed look of a disabled button. The pictures are
// 1-, 4- or 8-bit device-independent bitmaps; results are new DIBs (empty
// when the source cannot be read).
#pragma once

#include "platform/core/dib.h"

#include <vector>

struct AFX_BUTTONCOLORS {
    COLORREF text;      // replaces black
    COLORREF shadow;    // replaces dark grey (128, 128, 128)
    COLORREF face;      // replaces light grey (192, 192, 192)
    COLORREF highlight; // replaces white
};

// The same picture with the four classic button colours of its colour table
// replaced by the desktop's, so that the pictures sit on the buttons' face.
std::vector<BYTE> AfxMapButtonColors(const BYTE* pDib, DWORD cbDib, const AFX_BUTTONCOLORS& colors);

// A 4-bit DIB of the same size: every pixel of the source that is neither
// light grey nor white becomes the shadow colour, and where a pixel to its
// upper left was one but it is not, the highlight colour; the rest is face.
std::vector<BYTE> AfxMakeDisabledDib(const BYTE* pDib, DWORD cbDib, const AFX_BUTTONCOLORS& colors);

// Reads one pixel's colour from a DIB (x from the left, y from the top);
// false when out of range or not readable. For tests and the drawing above.
bool AfxDibPixel(const BYTE* pDib, DWORD cbDib, int x, int y, COLORREF* pColor);
