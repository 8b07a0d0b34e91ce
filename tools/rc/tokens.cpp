/*
 * Steps through a token list for code that parses statements or expressions. The Is methods only
 * look, at the current token or one further ahead; the Take methods step past the current token if
 * it matches; Next and the Expect methods end in Fail, which throws, when the input does not fit.
 */
#include "tools/rc/tokens.h"

#include <cctype>

namespace rc {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Null stands for the end of the input, so the result of Peek can be passed straight in.
std::string Describe(const Token* token) {
    if (token == nullptr)
        return "end of file";
    switch (token->kind) {
    case TokenKind::String:
        return "string \"" + token->text + "\"";
    case TokenKind::Number:
        return "number " + token->text;
    case TokenKind::Name:
        return "'" + token->text + "'";
    case TokenKind::Punct:
        return "'" + token->text + "'";
    }
    return "token";
}

const Token& TokenStream::Next() {
    if (AtEnd())
        Fail("unexpected end of file");
    return m_tokens[m_pos++];
}

bool TokenStream::IsPunct(std::string_view p, size_t ahead) const {
    const Token* t = Peek(ahead);
    return t != nullptr && t->kind == TokenKind::Punct && t->text == p;
}

// Only a Name token can be a keyword, so a quoted "BEGIN" does not match; letter case is ignored.
bool TokenStream::IsKeyword(std::string_view word, size_t ahead) const {
    const Token* t = Peek(ahead);
    return t != nullptr && t->kind == TokenKind::Name && EqualsIgnoreCase(t->text, word);
}

bool TokenStream::IsString(size_t ahead) const {
    const Token* t = Peek(ahead);
    return t != nullptr && t->kind == TokenKind::String;
}

bool TokenStream::TakePunct(std::string_view p) {
    if (!IsPunct(p))
        return false;
    ++m_pos;
    return true;
}

bool TokenStream::TakeKeyword(std::string_view word) {
    if (!IsKeyword(word))
        return false;
    ++m_pos;
    return true;
}

// `what` completes the message: with "," and "after the id", a number 5 in its place gives
// "expected ',' after the id, found number 5".
void TokenStream::ExpectPunct(std::string_view p, std::string_view what) {
    if (!TakePunct(p))
        Fail("expected '" + std::string(p) + "' " + std::string(what) + ", found " +
             Describe(Peek()));
}

void TokenStream::ExpectKeyword(std::string_view word) {
    if (!TakeKeyword(word))
        Fail("expected " + std::string(word) + ", found " + Describe(Peek()));
}

std::string TokenStream::ExpectString(std::string_view what) {
    if (!IsString())
        Fail("expected a string for " + std::string(what) + ", found " + Describe(Peek()));
    return Next().text;
}

void TokenStream::Fail(const std::string& message) const {
    throw CompileError(Here(), message);
}

} // namespace rc
