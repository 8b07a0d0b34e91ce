// Turns the preprocessed statements of a script into a Script.
#pragma once

#include "tools/rc/preprocessor.h"
#include "tools/rc/script.h"

namespace rc {

// Reads every statement; pictures named by BITMAP and ICON are read and
// converted here, relative to the folder of the script that names them.
Script ParseScript(const PreprocessedScript& pre);

// The prefixes of the names that go into the symbol table.
bool IsSymbolName(const std::string& name);

} // namespace rc
