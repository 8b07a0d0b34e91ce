// The colours of dialogs and message boxes (CWinApp::SetDialogBkColor).
#pragma once

#include "platform/core/types.h"

class QWidget;

COLORREF AfxDialogBkColor();
COLORREF AfxDialogTextColor();
// Gives a dialog-like widget (and the labels and check boxes in it) the
// dialog colours; push buttons keep the button colours.
void AfxApplyDialogColors(QWidget* pWidget);
