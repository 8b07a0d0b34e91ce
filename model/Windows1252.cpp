/*
 * Decodes the text one character at a time and asks ByteOf for the single byte that stands for
 * each. The first malformed sequence or character without a byte ends the conversion with no
 * result, so a caller never gets part of a text.
 */
#include "model/Windows1252.h"

#include <cstdint>

namespace {
// The characters of bytes 0x80 to 0x9F; 0 where the byte has none. Bytes
// 0xA0 to 0xFF are the characters U+00A0 to U+00FF.
constexpr char16_t s_high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> ByteOf(uint32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<char>(ch);
    // The index is the byte's distance from 0x80: U+0192 is at 3 and gives 0x83. U+0081 matches no
    // entry and gives nothing.
    for (int i = 0; i < 32; ++i)
        if (s_high[i] != 0 && s_high[i] == ch)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}
} // namespace

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t nLength = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
        // Also refuses a sequence cut off by the end, so the loop below cannot read past it.
        if (nLength == 0 || i + nLength > utf8.size())
            return std::nullopt;
        // The mask keeps the lead byte's payload. For C3 A9 it is 0x1F, leaving 3; the next byte
        // adds 0x29, giving 0xE9.
        uint32_t ch = nLength == 1 ? lead : lead & (0x7F >> nLength);
        for (size_t k = 1; k < nLength; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80)
                return std::nullopt;
            ch = (ch << 6) | (cont & 0x3F);
        }
        const std::optional<char> byte = ByteOf(ch);
        if (!byte)
            return std::nullopt;
        out += *byte;
        i += nLength;
    }
    return out;
}
