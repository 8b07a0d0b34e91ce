// Where the program's help document is.
#pragma once

#include "platform/core/cstring.h"

// The help document (index.html), looked for relative to the running
// executable first: help/ beside it, then ../share/pelix/help/ (where
// `cmake --install` puts it), then docs/help/ beside it; last the source
// tree, for programs run from the build tree. Empty when none is found.
// Needs the Qt application object, which knows the executable's folder.
CString AfxFindHelpDocument();
