// The #define table and the evaluation of constant expressions over it.
#pragma once

#include "tools/rc/tokens.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rc {

struct Macro {
    std::vector<Token> body;
    Location where;
    bool functionLike = false; // defined as NAME(args): never expanded here
    bool fromHeader = false;   // defined in an included header, not in a script
};

class MacroTable {
public:
    void Define(const std::string& name, Macro macro);
    void Undefine(const std::string& name);
    bool IsDefined(const std::string& name) const { return m_macros.count(name) != 0; }
    const Macro* Find(const std::string& name) const;
    // Names in the order of their first definition.
    const std::vector<std::string>& Order() const { return m_order; }

    // The macro's body evaluated as a constant expression; nullopt when the
    // body is not one (a string, a function-like macro, an undefined name).
    std::optional<std::uint32_t> TryValue(const std::string& name) const;
    // Same, but a body that is not a number is an error at `use`.
    std::uint32_t Value(const std::string& name, const Location& use) const;

private:
    friend class ExpressionReader;
    std::map<std::string, Macro> m_macros;
    std::vector<std::string> m_order;
    mutable std::vector<std::string> m_expanding; // guards against self-reference
};

enum class UndefinedNames {
    Error, // script statements: an unknown name is a mistake
    Zero,  // #if lines: unknown names are 0 and defined(NAME) is allowed
};

// Reads one constant expression with C's operators and precedence, up to the
// first token that cannot continue it. When the expression is one bare name,
// *soleName receives it (used to know which name a menu item refers to).
// With stopAtBar the expression ends before a top-level '|', for style lists
// with NOT.
std::uint32_t ReadExpression(TokenStream& in, const MacroTable& macros, UndefinedNames mode,
                             std::string* soleName = nullptr, bool stopAtBar = false);

} // namespace rc
