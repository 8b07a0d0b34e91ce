// Plain names: lower-case ASCII letters, digits, "." and "-".
//
// They collate in the root collation as their bytes do: "-" before ".",
// both before the digits, the digits before the letters, each in its own
// order, with no contractions and no differences of case or accent between
// them. Most components of real group names are made of nothing else, and
// so are the dotted names that folding makes of them; comparing their bytes
// spares a collation. Placing a whole server's list compares names about
// 250,000 times, and a search into folded results meets a dotted name at
// almost every step.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace plain_names {
constexpr std::array<bool, 256> MakeTable() {
    std::array<bool, 256> table{};
    for (int ch = 0; ch < 256; ++ch)
        table[static_cast<size_t>(ch)] =
            (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-';
    return table;
}
inline constexpr std::array<bool, 256> s_table = MakeTable();

// The bytes of x (all below 0x80) that lie in [lo, hi] have their top bit
// set in the result, and no others: adding to each byte carries into none.
constexpr uint64_t BytesInRange(uint64_t x, unsigned char lo, unsigned char hi) {
    constexpr uint64_t nOnes = 0x0101010101010101ULL;
    constexpr uint64_t nTops = nOnes << 7;
    const uint64_t nAtLeastLo = x + nOnes * (0x80U - lo);
    const uint64_t nAboveHi = x + nOnes * (0x7FU - hi);
    return nAtLeastLo & ~nAboveHi & nTops;
}
} // namespace plain_names

inline bool IsPlainChar(char ch) {
    return plain_names::s_table[static_cast<unsigned char>(ch)];
}

// Eight bytes at a time: every look-up of a search's copy asks it of the
// component it looks up.
inline bool IsPlainName(std::string_view name) {
    using plain_names::BytesInRange;
    constexpr uint64_t nTops = 0x8080808080808080ULL;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= name.size(); i += sizeof(uint64_t)) {
        uint64_t x;
        std::memcpy(&x, name.data() + i, sizeof x);
        if ((x & nTops) != 0)
            return false;
        const uint64_t nPlain =
            BytesInRange(x, 'a', 'z') | BytesInRange(x, '0', '9') | BytesInRange(x, '-', '.');
        if (nPlain != nTops)
            return false;
    }
    for (; i < name.size(); ++i)
        if (!IsPlainChar(name[i]))
            return false;
    return true;
}
