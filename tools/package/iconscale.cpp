/*
 * Resamples a square palette picture to a square RGBA image by averaging areas. For each new pixel
 * the code finds the range of source rows and columns it touches, sums their colours weighted by
 * the overlap, and divides by the weight that was opaque. All of it is whole-number arithmetic.
 */
#include "tools/package/iconscale.h"

#include <algorithm>
#include <stdexcept>

namespace package {

Rgba ScaleIcon(const rc::Picture& picture, int size) {
    const int n = picture.width;
    if (n <= 0 || picture.height != n || size <= 0)
        throw std::invalid_argument("the icon picture must be square and the size positive");
    Rgba out;
    out.width = out.height = size;
    out.pixels.resize(static_cast<size_t>(size) * size);
    // In units of 1/(n*size): source pixel s spans [s*size, (s+1)*size), new
    // pixel o spans [o*n, (o+1)*n); overlaps are whole numbers.
    auto overlap = [&](int s, int o) {
        const int lo = std::max(s * size, o * n);
        const int hi = std::min((s + 1) * size, (o + 1) * n);
        return std::max(0, hi - lo);
    };
    // The overlaps of one new pixel add up to n in each direction, so a fully opaque pixel has
    // weight n * n.
    const unsigned long total = static_cast<unsigned long>(n) * n;
    for (int oy = 0; oy < size; ++oy) {
        const int sy0 = oy * n / size;
        // The end of the span is exclusive, hence the - 1. With n = 32 and size = 48, new row 1
        // spans 32 to 64 and touches source rows 32 / 48 = 0 to 63 / 48 = 1.
        const int sy1 = std::min(n - 1, ((oy + 1) * n - 1) / size);
        for (int ox = 0; ox < size; ++ox) {
            const int sx0 = ox * n / size;
            const int sx1 = std::min(n - 1, ((ox + 1) * n - 1) / size);
            // Colour weighted by opacity, so transparent pixels add no colour.
            unsigned long r = 0, g = 0, b = 0, opaque = 0;
            for (int sy = sy0; sy <= sy1; ++sy) {
                for (int sx = sx0; sx <= sx1; ++sx) {
                    const int index = picture.At(sx, sy);
                    if (index < 0)
                        continue;
                    const unsigned long w = static_cast<unsigned long>(overlap(sx, ox)) *
                                            static_cast<unsigned long>(overlap(sy, oy));
                    const std::uint32_t rgb = rc::kStandardPalette.at(static_cast<size_t>(index));
                    r += w * ((rgb >> 16) & 0xFF);
                    g += w * ((rgb >> 8) & 0xFF);
                    b += w * (rgb & 0xFF);
                    opaque += w;
                }
            }
            // Stays 0, fully transparent, when no opaque source pixel was touched; this also
            // avoids dividing by zero.
            std::uint32_t pixel = 0;
            if (opaque > 0) {
                const auto round = [&](unsigned long sum) {
                    return static_cast<std::uint32_t>((sum + opaque / 2) / opaque);
                };
                // Half covered at n = 32: (512 * 255 + 512) / 1024 = 128.
                const auto alpha = static_cast<std::uint32_t>((opaque * 255 + total / 2) / total);
                pixel = (round(r) << 24) | (round(g) << 16) | (round(b) << 8) | alpha;
            }
            out.pixels[static_cast<size_t>(oy) * size + ox] = pixel;
        }
    }
    return out;
}

} // namespace package
