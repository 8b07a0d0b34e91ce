// Writes a compiled Script as one C++ source that defines the run-time
// tables of platform/core/resources.h and AfxRegisterResources, which
// registers them.
#pragma once

#include "tools/rc/script.h"

#include <string>

namespace rc {

// `source` names the script in the generated file's opening comment.
std::string EmitCpp(const Script& script, const std::string& source);

// A C++ string literal holding exactly these bytes.
std::string CppStringLiteral(const std::string& bytes);

} // namespace rc
