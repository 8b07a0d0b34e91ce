// The lines of newsrc that parsed, waiting to be placed into the tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CTreeArena;

struct CParsedNewsrc {
    struct Line {
        const char* pchName; // the text of a string placed in the names' arena
        uint16_t nLength;
        bool bSubscribed;
        bool bHasArticles;
        // A hash of the component below the first one (the first again for a
        // name of one component), made while the name is at hand; placement
        // groups lines by it.
        uint32_t nSecondHash;
    };
    // Names are placed where the records of their top folder keep their
    // names ([0] "Unsubscribed", [1] "Subscribed"), so that a record made
    // from a line shows the name as read instead of a copy: the names read
    // and the records' names were the same bytes twice while the tree grew.
    CParsedNewsrc(CTreeArena& unsubscribedNames, CTreeArena& subscribedNames)
        : m_pNames{&unsubscribedNames, &subscribedNames} {}

    std::vector<Line> lines; // in file order; placing sorts them

    std::string_view NameOf(const Line& line) const {
        return std::string_view(line.pchName, line.nLength);
    }
    // Adds a line; the name is placed in its folder's names' arena.
    void Add(std::string_view name, bool bSubscribed, bool bHasArticles);

private:
    CTreeArena* m_pNames[2];
};
