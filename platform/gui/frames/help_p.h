// The program's own help: an HTML document shown in a help window of ours.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The help document (index.html): next to the program (help/ or
// ../share/pelix/help/), else in the source tree; empty when none is found.
CString AfxFindHelpDocument();
// Shows the help window with the document, at the section of nCmd
// (HELP_HELPONHELP: how to use help; anything else: the contents). FALSE,
// with a message box, when there is no document. Runs no other program.
BOOL AfxShowHelpWindow(UINT nCmd);
