// The program's own help: an HTML document shown in a help window of ours.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gui/helpfile.h"

// Shows the help window with the document, at the section of nCmd
// (HELP_HELPONHELP: how to use help; anything else: the contents). FALSE,
// with a message box, when there is no document. Runs no other program.
BOOL AfxShowHelpWindow(UINT nCmd);
