// The resource compiler as a library: script in, Script (or C++ text) out.
// Every error is a CompileError whose text reads "file:line: message".
#pragma once

#include "tools/rc/script.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

Script CompileFile(const std::filesystem::path& script,
                   const std::vector<std::filesystem::path>& includeDirs);

// For script text held in memory; `path` names it and anchors relative
// includes and picture files.
Script CompileText(const std::string& text, const std::filesystem::path& path,
                   const std::vector<std::filesystem::path>& includeDirs);

// A make-style dependency line for the build: "output: input...".
std::string DependencyLine(const std::string& output, const Script& script);

} // namespace rc
