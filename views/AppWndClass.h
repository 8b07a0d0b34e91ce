// The window class of the application's own plain windows: double clicks,
// the arrow cursor, the light grey stock brush and icon 2.
//
// Registering a class twice with the same arguments gives the same name, so
// the application (for m_strClassName) and the article view's panes can both
// ask here and are sure to agree.
#pragma once

#include "platform/core/types.h"

LPCSTR PxRegisterAppWndClass();
