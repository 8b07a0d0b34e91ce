// Helpers for the compiler tests: compile script text as if it were a file
// in the fixtures folder, and catch the error it should raise.
#pragma once

#include "tools/rc/compiler.h"
#include "tools/rc/diagnostics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rctest {

inline std::filesystem::path Fixtures() {
    return PELIX_RC_FIXTURES;
}

inline rc::Script Compile(const std::string& text) {
    return rc::CompileText(text, Fixtures() / "test.rc", {Fixtures()});
}

// The error that compiling text raises, or nullopt when it compiles.
inline std::optional<rc::CompileError> ErrorOf(const std::string& text) {
    try {
        Compile(text);
    } catch (const rc::CompileError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace rctest
