// Writing PNG files: 8-bit RGBA, no interlacing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace package {

// An image in memory: width x height pixels of 0xRRGGBBAA, top row first.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The whole PNG file as bytes.
std::vector<std::uint8_t> EncodePng(const Rgba& image);

} // namespace package
