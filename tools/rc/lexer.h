// Splits resource-script text into tokens. Strings are decoded the way the
// classic resource compiler reads them, and kept as bytes.
#pragma once

#include "tools/rc/diagnostics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class TokenKind { Name, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;         // the name, the punctuator, or the decoded bytes of a string
    std::uint32_t number = 0; // value of a Number
    Location where;
};

// Decodes the body of a quoted string (without its quotes): \t \n \r \a \\ \"
// \xHH (up to two digits), \ooo (up to three octal digits) and "" for a quote.
std::string DecodeString(std::string_view body, const Location& where);

// Reads a number as written in a script: decimal or 0x hex, with optional
// L and U suffixes.
std::uint32_t ParseNumber(std::string_view text, const Location& where);

// Removes /* */ and // comments, keeping line breaks and string literals, so
// that line numbers stay right.
std::string StripComments(std::string_view text);

// Tokenises one line of text; `where` gives the file and the line number.
std::vector<Token> Tokenize(std::string_view line, const Location& where);

} // namespace rc
