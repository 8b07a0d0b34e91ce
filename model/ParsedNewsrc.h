// The lines of newsrc that parsed, waiting to be placed into the tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CParsedNewsrc {
    struct Line {
        size_t nOffset; // of the name in names
        uint16_t nLength;
        bool bSubscribed;
        bool bHasArticles;
        // A hash of the component below the first one (the first again for a
        // name of one component), made while the name is at hand; placement
        // groups lines by it.
        uint32_t nSecondHash;
    };
    // The names one after another in one block, which costs no allocation
    // per line while the engine matches.
    std::string names;
    std::vector<Line> lines; // in file order

    std::string_view NameOf(const Line& line) const {
        return std::string_view(names).substr(line.nOffset, line.nLength);
    }
    // Adds a line; the name is copied.
    void Add(std::string_view name, bool bSubscribed, bool bHasArticles);
};
