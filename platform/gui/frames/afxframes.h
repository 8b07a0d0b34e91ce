// The frames of the windowing layer: menus, accelerators, frame windows and MDI, control
// bars, the splitter.
#pragma once

#include "platform/gui/controls/view.h"
#include "platform/gui/frames/accel.h"
#include "platform/gui/frames/ctrlbar.h"
#include "platform/gui/frames/frame.h"
#include "platform/gui/frames/frmconst.h"
#include "platform/gui/frames/mdi.h"
#include "platform/gui/frames/menu.h"
#include "platform/gui/frames/splitter.h"
#include "platform/gui/frames/statusbar.h"
#include "platform/gui/frames/toolbar.h"
