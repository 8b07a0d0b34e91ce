// The find dialog's built-in templates.
#pragma once

#include "platform/gui/controls/finddlg.h"

// The find-only form, or the find-and-replace form.
const AFX_RC_DIALOG* AfxFindDialogTemplate(BOOL bFindOnly);
