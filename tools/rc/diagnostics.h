// Errors of the resource compiler: each one names the file and line it is
// about, in the form editors and build logs understand ("file:line: message").
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct Location {
    std::string file;
    int line = 0;
};

class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& message)
        : std::runtime_error(Format(where, message)), m_where(where), m_message(message) {}

    const Location& where() const { return m_where; }
    const std::string& message() const { return m_message; }

private:
    static std::string Format(const Location& where, const std::string& message) {
        if (where.file.empty())
            return message;
        if (where.line <= 0)
            return where.file + ": " + message;
        return where.file + ":" + std::to_string(where.line) + ": " + message;
    }

    Location m_where;
    std::string m_message;
};

} // namespace rc
