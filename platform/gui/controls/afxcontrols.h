// The controls and dialogs of the windowing layer.
#pragma once

#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/controls/btnconst.h"
#include "platform/gui/controls/button.h"
#include "platform/gui/controls/dialog.h"
#include "platform/gui/controls/edit.h"
#include "platform/gui/controls/editconst.h"
#include "platform/gui/controls/editview.h"
#include "platform/gui/controls/finddlg.h"
#include "platform/gui/controls/lbconst.h"
#include "platform/gui/controls/listbox.h"
#include "platform/gui/controls/msgbox.h"
#include "platform/gui/controls/printdlg.h"
#include "platform/gui/controls/view.h"
