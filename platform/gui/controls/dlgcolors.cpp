/*
 * Finds the background and text colours of dialogs and puts them into a widget's palette. Both
 * come from the application object, or from the system colours while there is none. They are read
 * at the time of the call, so a widget shows later changes only when AfxApplyDialogColors runs on
 * it again.
 */
#include "platform/gui/controls/dlgcolors_p.h"

#include "platform/gui/app.h"
#include "platform/gui/qtwindow_p.h"

#include <QPalette>
#include <QWidget>

COLORREF AfxDialogBkColor() {
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetDialogBkColor() : GetSysColor(COLOR_BTNFACE);
}

COLORREF AfxDialogTextColor() {
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetDialogTextColor() : GetSysColor(COLOR_WINDOWTEXT);
}

void AfxApplyDialogColors(QWidget* pWidget) {
    if (pWidget == nullptr)
        return;
    QPalette pal = pWidget->palette();
    const QColor bk = AfxQColor(AfxDialogBkColor());
    const QColor text = AfxQColor(AfxDialogTextColor());
    pal.setColor(QPalette::Window, bk);
    pal.setColor(QPalette::Active, QPalette::WindowText, text);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, text);
    // Disabled texts are grey, in the shadow colour that shows on any face.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, AfxQColor(GetSysColor(COLOR_BTNSHADOW)));
    pWidget->setPalette(pal);
    // A child widget does not fill its own background by default, so the Window colour would not
    // show without this.
    pWidget->setAutoFillBackground(true);
}
