// The windowing layer: everything the program's windows are made of.
#pragma once

#include "platform/core/afx.h"
#include "platform/core/afxres.h"
#include "platform/gui/app.h"
#include "platform/gui/cmdtarget.h"
#include "platform/gui/gdi.h"
#include "platform/gui/winconst.h"
#include "platform/gui/wnd.h"
