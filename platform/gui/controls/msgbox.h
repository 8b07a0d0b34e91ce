// The real message box.
//
// The application object routes AfxMessageBox here through its services;
// CWnd::MessageBox (defined with it, in msgbox.cpp) shows it over its window.
// The automation hook answers first when one is installed.
#pragma once

#include "platform/core/appservices.h"

// Shows a message box with the buttons, icon and default button of nType
// (MB_*) and returns the button chosen (IDOK, IDCANCEL, IDYES, ...). A null
// caption means the application's name. Escape answers IDCANCEL where there
// is a Cancel button and IDOK for MB_OK.
int AfxShowMessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
