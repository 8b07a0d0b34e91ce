// Whether controls report their changes to the accessibility support, and
// the names given to windows that have no label.
#include "platform/gui/accessibility.h"

#include "platform/gui/qtwindow_p.h"

bool g_bAfxAccessibilityOn = false;

BOOL AfxSetAccessibleName(HWND hWnd, LPCSTR lpszName) {
    QWidget* pOuter = AfxWidgetOf(hWnd);
    if (pOuter == nullptr)
        return FALSE;
    const QString name = AfxToQString(lpszName ? lpszName : "");
    // The outer widget is what Qt's own interfaces (an edit's) describe; a
    // standard window's client is what ours describe and what has the focus.
    pOuter->setAccessibleName(name);
    if (QWidget* pClient = AfxClientWidgetOf(hWnd); pClient != nullptr && pClient != pOuter)
        pClient->setAccessibleName(name);
    return TRUE;
}
