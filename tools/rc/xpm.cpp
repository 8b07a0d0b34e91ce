/*
 * Parses XPM text into a Picture of palette indexes and writes such a picture out as bitmap or
 * icon bytes. ParseXpm gets the string literals from ArrayStrings and reads them by position: the
 * values line, then the colour lines, then the pixel rows. ColourIndex turns each colour into its
 * place in kStandardPalette, and the same table is later written as the colour table, so the
 * stored indexes stay valid. Both Make functions share the header, palette and colour row writers;
 * only the icon adds a mask. Bad input is reported by throwing CompileError with the name and,
 * where one is known, the line.
 */
#include "tools/rc/xpm.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace rc {

// A colour's position here is the pixel value that ends up in the file. Black must stay at index
// 0, because icons store transparent pixels as 0 and rely on that being black under the mask.
const std::array<std::uint32_t, 16> kStandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

struct Literal {
    std::string text;
    int line;
};

// The string literals of the XPM array, in order, with their line numbers.
std::vector<Literal> ArrayStrings(const std::string& text, const std::string& name) {
    std::vector<Literal> out;
    size_t i = text.find('{');
    if (i == std::string::npos)
        throw CompileError({name, 1}, "not an XPM file: no '{' opening the array");
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + i, '\n'));
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            if (end == std::string::npos)
                throw CompileError({name, line}, "unterminated comment");
            line += static_cast<int>(std::count(text.begin() + i, text.begin() + end, '\n'));
            // Leaves i on the closing slash; the loop's own increment steps past it.
            i = end + 1;
        } else if (c == '"') {
            Literal lit{"", line};
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\n')
                    throw CompileError({name, line}, "unterminated string");
                // The backslash is dropped and the next character kept as it is, so an escaped
                // quote does not end the literal. Escapes are not decoded: \n would give the
                // letter n.
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                lit.text += text[i];
            }
            if (i >= text.size())
                throw CompileError({name, line}, "unterminated string");
            out.push_back(std::move(lit));
        } else if (c == '}') {
            // Only a brace outside literals and comments gets here, so '}' can still be used in a
            // pixel key.
            break;
        }
    }
    return out;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// These words start a new entry on a colour line, so they also mark where the preceding colour
// value ends.
bool IsColourKey(const std::string& w) {
    return w == "c" || w == "m" || w == "g" || w == "g4" || w == "s";
}

// Palette index of a colour value, -1 for None.
int ColourIndex(const std::string& value, const Location& where) {
    std::string lower;
    for (char c : value)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "none")
        return -1;
    // The full form is checked before std::stoul, which would otherwise accept a valid prefix or
    // throw an exception of its own. "#FF0000" passes, becomes 0xFF0000 and yields index 9.
    bool hex = lower.size() == 7 && lower[0] == '#';
    for (size_t k = 1; hex && k < lower.size(); ++k)
        hex = std::isxdigit(static_cast<unsigned char>(lower[k])) != 0;
    if (!hex)
        throw CompileError(where, "colour '" + value + "' is not of the form #RRGGBB or None");
    std::uint32_t rgb = static_cast<std::uint32_t>(std::stoul(lower.substr(1), nullptr, 16));
    for (size_t k = 0; k < kStandardPalette.size(); ++k)
        if (kStandardPalette[k] == rgb)
            return static_cast<int>(k);
    throw CompileError(where, "colour " + value + " is not one of the 16 standard colours");
}

// Writes the lowest byte first, whatever the host's byte order: 40 in 4 bytes becomes 28 00 00 00
// in hex.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// The height is passed separately from any Picture because an icon states twice its real height.
// Header and table take 40 + 16 * 4 = 104 bytes, and the pixel rows must follow directly.
void PutHeaderAndPalette(std::vector<std::uint8_t>& out, int width, int height,
                         std::uint32_t imageSize) {
    PutWord(out, 40, 4); // biSize
    PutWord(out, static_cast<std::uint32_t>(width), 4);
    PutWord(out, static_cast<std::uint32_t>(height), 4);
    PutWord(out, 1, 2); // biPlanes
    PutWord(out, 4, 2); // biBitCount
    PutWord(out, 0, 4); // biCompression: BI_RGB
    PutWord(out, imageSize, 4);
    PutWord(out, 0, 4);  // biXPelsPerMeter
    PutWord(out, 0, 4);  // biYPelsPerMeter
    PutWord(out, 16, 4); // biClrUsed
    PutWord(out, 0, 4);  // biClrImportant
    for (std::uint32_t rgb : kStandardPalette) {
        out.push_back(static_cast<std::uint8_t>(rgb));       // blue
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));  // green
        out.push_back(static_cast<std::uint8_t>(rgb >> 16)); // red
        out.push_back(0);
    }
}

// Rounds a row up to whole 32-bit units. 5 pixels of 4 bits are 20 bits and take 4 bytes; 33
// pixels of 1 bit take 8.
size_t RowBytes(int width, int bits) {
    return ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
}

void PutColourRows(std::vector<std::uint8_t>& out, const Picture& p) {
    size_t rowBytes = RowBytes(p.width, 4);
    for (int y = p.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < p.width; ++x) {
            int index = p.At(x, y) < 0 ? 0 : p.At(x, y);
            // Two pixels share a byte, the left one in the high half: indexes 9 and 12 give 0x9C.
            // With an odd width the last low half stays 0.
            row[x / 2] |= static_cast<std::uint8_t>((x % 2 == 0) ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

Picture ParseXpm(const std::string& text, const std::string& name) {
    std::vector<Literal> lits = ArrayStrings(text, name);
    if (lits.empty())
        throw CompileError({name, 1}, "XPM array has no values line");
    std::vector<std::string> values = Words(lits[0].text);
    Location valuesAt{name, lits[0].line};
    if (values.size() < 4)
        throw CompileError(valuesAt, "XPM values line needs width, height, colours and "
                                     "characters per pixel");
    int header[4];
    for (int k = 0; k < 4; ++k) {
        size_t used = 0;
        try {
            header[k] = std::stoi(values[k], &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // A failed conversion leaves used at 0, which never equals the length of a word, so
        // header[k] is not read unset. Trailing characters fail as well: "12x" uses 2 of 3. The
        // limit of 4096 keeps width times characters per pixel within an int.
        if (used != values[k].size() || header[k] <= 0 || header[k] > 4096)
            throw CompileError(valuesAt, "bad number '" + values[k] + "' in XPM values line");
    }
    Picture p;
    p.width = header[0];
    p.height = header[1];
    int colours = header[2], cpp = header[3];
    // This check keeps all the indexing into lits below in range. Surplus literals are ignored.
    if (lits.size() < 1 + static_cast<size_t>(colours) + p.height)
        throw CompileError({name, lits.back().line}, "XPM has fewer colour or pixel lines "
                                                     "than its values line says");

    std::map<std::string, int> keys;
    for (int k = 0; k < colours; ++k) {
        const Literal& lit = lits[1 + k];
        Location where{name, lit.line};
        if (lit.text.size() < static_cast<size_t>(cpp))
            throw CompileError(where, "colour line shorter than its pixel key");
        // The key is cut off by length, not read as a word, because a blank is a valid key
        // character.
        std::string key = lit.text.substr(0, cpp);
        std::vector<std::string> words = Words(lit.text.substr(cpp));
        std::string colour;
        for (size_t w = 0; w < words.size(); ++w) {
            if (words[w] != "c" || w + 1 >= words.size())
                continue;
            // A value may have several words and runs up to the next key: "c light blue m white"
            // gives "light blue". ColourIndex then rejects it with the whole value in the message.
            for (size_t v = w + 1; v < words.size() && !IsColourKey(words[v]); ++v)
                colour += (colour.empty() ? "" : " ") + words[v];
            break;
        }
        if (colour.empty())
            throw CompileError(where, "colour line has no 'c' colour");
        // emplace keeps the first entry and reports false for a repeated key.
        if (!keys.emplace(key, ColourIndex(colour, where)).second)
            throw CompileError(where, "pixel key '" + key + "' defined twice");
    }

    p.pixels.reserve(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const Literal& lit = lits[1 + colours + y];
        Location where{name, lit.line};
        // The exact length guarantees that each substr below yields a full key: 10 pixels of 2
        // characters need 20.
        if (lit.text.size() != static_cast<size_t>(p.width) * cpp)
            throw CompileError(where, "pixel row " + std::to_string(y) + " has " +
                                          std::to_string(lit.text.size()) +
                                          " characters, expected " + std::to_string(p.width * cpp));
        for (int x = 0; x < p.width; ++x) {
            auto it = keys.find(lit.text.substr(static_cast<size_t>(x) * cpp, cpp));
            if (it == keys.end())
                throw CompileError(where, "pixel " + std::to_string(x) + " of row " +
                                              std::to_string(y) + " uses an undefined colour");
            p.pixels.push_back(it->second);
        }
    }
    return p;
}

Picture ReadXpmFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError({path, 0}, "cannot open picture file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseXpm(text.str(), path);
}

std::vector<std::uint8_t> MakeBitmapDib(const Picture& picture, const std::string& name) {
    // A plain bitmap has no mask to carry transparency, and PutColourRows would silently turn such
    // pixels into index 0, so they are refused first.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) < 0)
                throw CompileError({name, 0}, "a bitmap cannot have transparent (None) "
                                              "pixels; pixel " +
                                                  std::to_string(x) + "," + std::to_string(y) +
                                                  " is one");
    std::vector<std::uint8_t> out;
    std::uint32_t imageSize =
        static_cast<std::uint32_t>(RowBytes(picture.width, 4) * picture.height);
    PutHeaderAndPalette(out, picture.width, picture.height, imageSize);
    PutColourRows(out, picture);
    return out;
}

std::vector<std::uint8_t> MakeIconDib(const Picture& picture) {
    size_t maskBytes = RowBytes(picture.width, 1);
    // Covers colour rows and mask together: a 32 by 32 icon has (16 + 4) * 32 = 640 bytes.
    std::uint32_t imageSize =
        static_cast<std::uint32_t>((RowBytes(picture.width, 4) + maskBytes) * picture.height);
    std::vector<std::uint8_t> out;
    // Only the header gets the doubled height, which counts the colour and mask rows together;
    // both row loops use the real height.
    PutHeaderAndPalette(out, picture.width, picture.height * 2, imageSize);
    PutColourRows(out, picture);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskBytes, 0);
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) < 0)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace rc
