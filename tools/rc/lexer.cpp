/*
 * Turns resource-script text into tokens in two stages. StripComments works on a whole text and
 * keeps its line breaks, so that Tokenize can then be given one line at a time with the right line
 * number. Tokenize finds where each token ends and hands string bodies to DecodeString and digits
 * to ParseNumber. Nothing is kept between calls, and malformed input ends in a CompileError at the
 * location passed in.
 */
#include "tools/rc/lexer.h"

#include <cctype>

namespace rc {

namespace {

// The cast matters here and below: the character tests of <cctype> are undefined for negative
// values, which a plain char above 127 may have.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Gives -1 for anything that is not a hex digit; callers use that as their stop or error test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string DecodeString(std::string_view body, const Location& where) {
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '"') {
            // Only a doubled quote can stand inside a literal.
            out += '"';
            // Together with the loop's own step this passes both quotes of the pair, so one quote
            // comes out.
            ++i;
            continue;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == body.size())
            throw CompileError(where, "string ends in a lone backslash");
        char e = body[i];
        switch (e) {
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'a':
            out += '\a';
            break;
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case 'x':
        case 'X': {
            int value = 0, digits = 0;
            // Stops after two digits, so \x414 gives the byte 0x41 followed by the character '4'.
            while (digits < 2 && i + 1 < body.size() && HexDigit(body[i + 1]) >= 0) {
                value = value * 16 + HexDigit(body[++i]);
                ++digits;
            }
            if (digits == 0)
                throw CompileError(where, "\\x without hex digits in string");
            out += static_cast<char>(value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0', digits = 1;
                // The first digit is already in value, so two more may follow: \101 gives 1, 8,
                // 65. A plain \0 puts a zero byte in the string.
                while (digits < 3 && i + 1 < body.size() && body[i + 1] >= '0' &&
                       body[i + 1] <= '7') {
                    value = value * 8 + (body[++i] - '0');
                    ++digits;
                }
                // Three octal digits can reach 511, but one byte must hold the result; \400 is 256
                // and is refused.
                if (value > 255)
                    throw CompileError(where, "octal escape above \\377 in string");
                out += static_cast<char>(value);
                break;
            }
            throw CompileError(where, std::string("unknown escape \\") + e + " in string");
        }
    }
    return out;
}

std::uint32_t ParseNumber(std::string_view text, const Location& where) {
    std::string_view digits = text;
    // None of the suffix letters is a hex digit, so removing them first cannot eat part of a hex
    // number.
    while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' ||
                               digits.back() == 'U' || digits.back() == 'u'))
        digits.remove_suffix(1);
    int base = 10;
    // A leading zero alone does not mean octal: "010" is ten. A bare "0x" is too short for this
    // test, stays decimal and fails at the 'x'.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        throw CompileError(where, "bad number '" + std::string(text) + "'");
    std::uint64_t value = 0;
    for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0 || d >= base)
            throw CompileError(where, "bad number '" + std::string(text) + "'");
        value = value * base + d;
        // Testing after each digit keeps the sum far below the 64-bit limit, however many digits
        // follow.
        if (value > 0xFFFFFFFFull)
            throw CompileError(where, "number '" + std::string(text) + "' is too large");
    }
    return static_cast<std::uint32_t>(value);
}

std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            // Copy the literal whole; it ends at its closing quote or at the
            // end of the line, where the tokeniser reports it.
            out += c;
            ++i;
            while (i < text.size() && text[i] != '\n') {
                char s = text[i];
                out += s;
                ++i;
                // An escaped character is copied along with its backslash, so that \" does not end
                // the literal. A doubled quote ends one literal and starts the next, which copies
                // the same text.
                if (s == '\\' && i < text.size() && text[i] != '\n') {
                    out += text[i++];
                } else if (s == '"') {
                    break;
                }
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            out += ' ';
            while (i < text.size() &&
                   !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
                if (text[i] == '\n')
                    out += '\n';
                ++i;
            }
            // The loop stops on the closing mark, or at the end of the text when the comment is
            // not closed; then there is nothing to skip.
            i = (i < text.size()) ? i + 2 : i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::vector<Token> Tokenize(std::string_view line, const Location& where) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token token;
        token.where = where;
        // The L prefix is accepted and dropped, so L"x" and "x" give the same token. Without this
        // test the L would be read as a name.
        bool wide = (c == 'L' && i + 1 < line.size() && line[i + 1] == '"');
        if (c == '"' || wide) {
            if (wide)
                ++i;
            size_t start = ++i;
            // A literal ends at a quote that is not doubled; escapes may hide one.
            while (true) {
                if (i >= line.size())
                    throw CompileError(where, "unterminated string");
                // Steps over the backslash and what it hides, so an escaped quote is not taken for
                // the end. Decoding waits until the full extent is known.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    i += 2;
                } else if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        i += 2;
                    } else {
                        break;
                    }
                } else {
                    ++i;
                }
            }
            token.kind = TokenKind::String;
            token.text = DecodeString(line.substr(start, i - start), where);
            ++i;
        } else if (IsNameStart(c)) {
            size_t start = i;
            while (i < line.size() && IsNameChar(line[i]))
                ++i;
            token.kind = TokenKind::Name;
            token.text = std::string(line.substr(start, i - start));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = i;
            // Takes letters too, so 0x1F and 10L stay whole and 12ab is reported as one bad number
            // instead of splitting into a number and a name.
            while (i < line.size() && IsNameChar(line[i]))
                ++i;
            token.kind = TokenKind::Number;
            token.text = std::string(line.substr(start, i - start));
            token.number = ParseNumber(token.text, where);
        } else {
            token.kind = TokenKind::Punct;
            static constexpr std::string_view s_pairs[] = {"<<", ">>", "&&", "||",
                                                           "==", "!=", "<=", ">="};
            bool paired = false;
            for (std::string_view pair : s_pairs) {
                // Pairs are tried before single characters, or "<<" would come out as two "<"
                // tokens. At the last character substr gives one character, which matches no pair.
                if (line.substr(i, 2) == pair) {
                    token.text = std::string(pair);
                    i += 2;
                    paired = true;
                    break;
                }
            }
            if (paired) {
            } else if (std::string_view(",|&(){}+-~*/%!^;<>").find(c) != std::string_view::npos) {
                token.text = std::string(1, c);
                ++i;
            } else {
                throw CompileError(where, std::string("unexpected character '") + c + "'");
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace rc
