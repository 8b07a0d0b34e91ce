// A cursor over a list of tokens, shared by the preprocessor's #if lines and
// the script parser.
#pragma once

#include "tools/rc/lexer.h"

#include <string_view>
#include <vector>

namespace rc {

class TokenStream {
public:
    // `end` is where "end of input" errors point to.
    TokenStream(const std::vector<Token>& tokens, Location end)
        : m_tokens(tokens), m_end(std::move(end)) {}

    bool AtEnd() const { return m_pos >= m_tokens.size(); }
    const Token* Peek(size_t ahead = 0) const {
        return m_pos + ahead < m_tokens.size() ? &m_tokens[m_pos + ahead] : nullptr;
    }
    const Token& Next();
    // Where the next token is, or the end of input.
    const Location& Here() const { return AtEnd() ? m_end : m_tokens[m_pos].where; }

    bool IsPunct(std::string_view p, size_t ahead = 0) const;
    // Keywords of the script are not case-sensitive.
    bool IsKeyword(std::string_view word, size_t ahead = 0) const;
    bool IsString(size_t ahead = 0) const;

    bool TakePunct(std::string_view p);
    bool TakeKeyword(std::string_view word);
    void ExpectPunct(std::string_view p, std::string_view what);
    void ExpectKeyword(std::string_view word);
    std::string ExpectString(std::string_view what);

    [[noreturn]] void Fail(const std::string& message) const;

private:
    const std::vector<Token>& m_tokens;
    Location m_end;
    size_t m_pos = 0;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string Describe(const Token* token);

} // namespace rc
