// Where the parts of one hierarchical list row go.
//
// Every halving is a signed division truncating toward zero, so a row rect
// shorter than a picture cell still centres the picture on the row.
#pragma once

#include "platform/core/types.h"

struct HIERROWGEOMETRY {
    int xPicture; // left edge of the picture cell
    int yPicture; // top edge of the picture cell
    RECT rcText;  // the text box: the part that shows the selection
    int xText;
    int yText;
};

// The layout of a row rect for an item of the given level. cxCell is also the
// indent step, so each level moves the picture one cell to the right.
constexpr HIERROWGEOMETRY HierRowGeometry(const RECT& rcItem, int nLevel, int cxCell, int cyCell,
                                          int cyFont) {
    HIERROWGEOMETRY g{};
    const int cyItem = rcItem.bottom - rcItem.top;
    g.xPicture = cxCell * nLevel + rcItem.left + 2;
    g.yPicture = cyItem / 2 - cyCell / 2 + rcItem.top;
    g.rcText = RECT{g.xPicture + cxCell, rcItem.top, rcItem.right, rcItem.bottom};
    g.xText = g.rcText.left + 1;
    g.yText = cyItem / 2 - cyFont / 2 + rcItem.top;
    return g;
}

// The x of the tree line of level k, counted from the list box's left edge
// (not the row's): lines stay put when a row rect is offset.
constexpr int HierTreeLineX(int cxCell, int k) {
    return cxCell / 2 + 2 + k * cxCell;
}

// The y of an elbow's horizontal stroke; the short vertical stroke of a last
// child stops there.
constexpr int HierElbowY(const RECT& rcItem, int cyRow) {
    return rcItem.bottom - cyRow / 2;
}
