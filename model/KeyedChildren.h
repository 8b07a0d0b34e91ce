// CKeyedChildren: a wide folder's children ordered by collation key.
//
// Placing a name among thousands of siblings needs its predecessor in
// lstrcmp order. Each child's collation key (AfxAppendCollationKey, whose
// memcmp order is lstrcmp's) is made once and kept in one block; the entries
// stand in a sorted vector with a short sorted vector of recent additions
// that is merged in when it grows past the square root of the main one, so
// an insertion moves few entries. Each entry carries the key's first eight
// bytes, which decide almost every comparison without reading the block.
#pragma once

#include "model/HierNewsGroup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CKeyedChildren {
public:
    // The child with the greatest key at or before the name's key, or null.
    // The name's key is kept for an Add of a child of that name that follows.
    CHierNewsGroup* Predecessor(std::string_view name);
    // Adds a child under its name's key.
    void Add(CHierNewsGroup* pChild);
    // Adds a child known to sort after every child added so far.
    void Append(CHierNewsGroup* pChild);

private:
    struct Entry {
        uint64_t nPrefix; // the key's first eight bytes, big-endian, zero-padded
        uint32_t nOffset; // in m_keys
        uint32_t nLength;
        CHierNewsGroup* pChild;
    };

    Entry MakeEntry(CHierNewsGroup* pChild);
    std::string_view KeyOf(const Entry& entry) const;
    bool Less(const Entry& a, const Entry& b) const;
    const Entry* Before(const std::vector<Entry>& entries, const Entry& probe) const;
    void MergeRecent();

    std::string m_keys; // every key, one after another; then the probe's
    size_t m_nKeysUsed = 0;
    std::string m_strProbeName;
    bool m_bProbeKept = false;
    std::vector<Entry> m_main;   // sorted
    std::vector<Entry> m_recent; // sorted, small
};
