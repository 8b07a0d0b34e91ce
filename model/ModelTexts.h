// The texts the model loads (status lines, folder titles, the syntax-error
// message), for the tools, tests and benchmarks that run the model without
// the application's generated resource table. The application itself takes
// them from resources/pelix.rc.
#pragma once

#include "platform/core/resources.h"

const AFX_RC_TABLES* ModelTextTables();
