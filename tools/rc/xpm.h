// Pictures: XPM files turned into 16-colour device-independent bitmaps with
// the standard 16-colour palette.
#pragma once

#include "tools/rc/diagnostics.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// The standard 16-colour palette, in index order, as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kStandardPalette;

// A decoded picture: one palette index per pixel, top row first; -1 is a
// transparent ("None") pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
    int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads the C-array form of XPM. Colours must be "c #RRGGBB" of the standard
// palette or "c None"; `name` appears in messages.
Picture ParseXpm(const std::string& text, const std::string& name);
Picture ReadXpmFile(const std::string& path);

// The bitmap form: header, colour table, 4-bit rows bottom row first, each
// padded to 4 bytes. Transparent pixels are an error naming `name`.
std::vector<std::uint8_t> MakeBitmapDib(const Picture& picture, const std::string& name);

// The classic icon image: the header with its height doubled, the colour
// table, the colour pixels (transparent ones as index 0) and a 1-bit mask in
// which 1 marks a transparent pixel, both bottom row first.
std::vector<std::uint8_t> MakeIconDib(const Picture& picture);

} // namespace rc
