// The lines of newsrc that parsed, waiting to be placed into the tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // The lines in blocks of a fixed count: the list grows without copying
    // itself, and placing gives back each block once it has placed every
    // line in it (16 MB at 10^6 lines, held to the end of placing before).
    class CLines {
    public:
        size_t size() const { return m_nSize; }
        Line& operator[](size_t i) { return m_blocks[i / s_nPerBlock][i % s_nPerBlock]; }
        const Line& operator[](size_t i) const {
            return m_blocks[i / s_nPerBlock][i % s_nPerBlock];
        }
        void push_back(const Line& line) {
            if (m_nSize % s_nPerBlock == 0)
                m_blocks.push_back(std::make_unique<Line[]>(s_nPerBlock));
            m_blocks.back()[m_nSize++ % s_nPerBlock] = line;
        }
        // Room for n lines, as made by a default Line.
        void resize(size_t n) {
            while (m_blocks.size() * s_nPerBlock < n)
                m_blocks.push_back(std::make_unique<Line[]>(s_nPerBlock));
            m_nSize = n;
        }
        // Frees every block whose lines all stand before line i; they are
        // not read again.
        void ReleaseBefore(size_t i) {
            for (size_t b = i / s_nPerBlock; b-- > 0 && m_blocks[b] != nullptr;)
                m_blocks[b].reset();
        }

    private:
        static constexpr size_t s_nPerBlock = size_t(1) << 16;
        std::vector<std::unique_ptr<Line[]>> m_blocks;
        size_t m_nSize = 0;
    };

    // Names are placed where the records of their top folder keep their
    // names ([0] "Unsubscribed", [1] "Subscribed"), so that a record made
    // from a line shows the name as read instead of a copy: the names read
    // and the records' names were the same bytes twice while the tree grew.
    CParsedNewsrc(CTreeArena& unsubscribedNames, CTreeArena& subscribedNames)
        : m_pNames{&unsubscribedNames, &subscribedNames} {}

    CLines lines; // in file order; placing sorts them

    std::string_view NameOf(const Line& line) const {
        return std::string_view(line.pchName, line.nLength);
    }
    // Adds a line; the name is placed in its folder's names' arena.
    void Add(std::string_view name, bool bSubscribed, bool bHasArticles);

private:
    CTreeArena* m_pNames[2];
};
