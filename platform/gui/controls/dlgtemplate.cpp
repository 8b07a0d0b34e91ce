/*
 * Turns a dialog template in dialog units into pixel rectangles and answers questions about the
 * result. AfxLayoutDialog maps the dialog and then each item with the same base units and keeps
 * the template order. AfxDialogTabOrder and AfxDialogDefaultButton return indexes into that
 * control list, so they hold only while it is unchanged.
 */
#include "platform/gui/controls/dlgtemplate.h"

namespace {
// n * num / den rounded to nearest, halves away from zero.
int MulDiv(int n, int num, int den) {
    // The product is formed in 64 bits so that it cannot overflow before the division.
    long long p = static_cast<long long>(n) * num;
    long long half = den / 2;
    return static_cast<int>(p >= 0 ? (p + half) / den : -((-p + half) / den));
}
} // namespace

int AfxDialogFontPixelSize(int nPointSize) {
    if (nPointSize <= 0)
        nPointSize = 8;
    // Integer form of 5/4 rounded to nearest: 8 points give 42 / 4 = 10, and 10 points give 52 / 4
    // = 13.
    return (nPointSize * 5 + 2) / 4;
}

int AfxDialogUnitsToPixelsX(int nUnits, const DialogBaseUnits& base) {
    return MulDiv(nUnits, base.cx, 4);
}

int AfxDialogUnitsToPixelsY(int nUnits, const DialogBaseUnits& base) {
    return MulDiv(nUnits, base.cy, 8);
}

CRect AfxMapDialogRect(int x, int y, int cx, int cy, const DialogBaseUnits& base) {
    // Both edges are mapped, so neighbouring controls never overlap by rounding.
    int left = AfxDialogUnitsToPixelsX(x, base);
    int top = AfxDialogUnitsToPixelsY(y, base);
    // With a base width of 6, x = 7 and cx = 50 give left 11 and right 86. A neighbour starting at
    // unit 57 also begins at pixel 86.
    int right = AfxDialogUnitsToPixelsX(x + cx, base);
    int bottom = AfxDialogUnitsToPixelsY(y + cy, base);
    return CRect(left, top, right, bottom);
}

DialogLayout AfxLayoutDialog(const AFX_RC_DIALOG& dlg, const DialogBaseUnits& base) {
    DialogLayout layout;
    layout.id = dlg.id;
    layout.caption = dlg.caption ? dlg.caption : "";
    layout.style = dlg.style;
    layout.base = base;
    layout.rect = AfxMapDialogRect(dlg.x, dlg.y, dlg.cx, dlg.cy, base);
    layout.controls.reserve(static_cast<size_t>(dlg.count));
    for (int i = 0; i < dlg.count; ++i) {
        const AFX_RC_DIALOGITEM& item = dlg.items[i];
        layout.controls.push_back(DialogControlLayout{
            item.kind, CString(item.text ? item.text : ""), item.id,
            AfxMapDialogRect(item.x, item.y, item.cx, item.cy, base), item.style});
    }
    return layout;
}

std::vector<int> AfxDialogTabOrder(const DialogLayout& layout) {
    std::vector<int> order;
    for (size_t i = 0; i < layout.controls.size(); ++i)
        if (layout.controls[i].IsTabStop())
            order.push_back(static_cast<int>(i));
    return order;
}

int AfxDialogDefaultButton(const DialogLayout& layout) {
    for (size_t i = 0; i < layout.controls.size(); ++i)
        if (layout.controls[i].kind == AfxRcControlKind::DefPushButton)
            return static_cast<int>(i);
    return -1;
}
