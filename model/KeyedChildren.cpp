/*
 * Finds where a name belongs among a folder's children by comparing collation keys instead of
 * names. Predecessor leaves the name's key as a probe past the used part of m_keys, and an Add or
 * Append of that same name takes it over rather than making it again. Entries refer to the key
 * block by offset, so it may be reallocated as it grows.
 */
#include "model/KeyedChildren.h"

#include "platform/core/collate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {
// Names as lstrcmp sees them: up to the first null.
std::string_view NameOf(const CHierNewsGroup* pChild) {
    return std::string_view(pChild->m_strName.GetString());
}

// With the first byte highest, prefixes compare as integers in byte order: "ab" gives
// 0x6162000000000000. Padding can tie with real zero bytes, which Less settles on the whole keys.
uint64_t PrefixOf(std::string_view key) {
    uint64_t n = 0;
    for (size_t i = 0; i < 8; ++i)
        n = (n << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return n;
}
} // namespace

std::string_view CKeyedChildren::KeyOf(const Entry& entry) const {
    return std::string_view(m_keys).substr(entry.nOffset, entry.nLength);
}

bool CKeyedChildren::Less(const Entry& a, const Entry& b) const {
    if (a.nPrefix != b.nPrefix)
        return a.nPrefix < b.nPrefix;
    return KeyOf(a) < KeyOf(b); // bytes as unsigned, shorter first
}

// The last entry not after the probe, or null.
const CKeyedChildren::Entry* CKeyedChildren::Before(const std::vector<Entry>& entries,
                                                    const Entry& probe) const {
    auto after = std::upper_bound(entries.begin(), entries.end(), probe,
                                  [this](const Entry& p, const Entry& e) { return Less(p, e); });
    return after == entries.begin() ? nullptr : &*std::prev(after);
}

CHierNewsGroup* CKeyedChildren::Predecessor(std::string_view name) {
    // The probe's key goes after the used keys; an Add of this name keeps it.
    m_keys.resize(m_nKeysUsed);
    AfxAppendCollationKey(name, m_keys);
    Entry probe{0, static_cast<uint32_t>(m_nKeysUsed),
                static_cast<uint32_t>(m_keys.size() - m_nKeysUsed), nullptr};
    probe.nPrefix = PrefixOf(KeyOf(probe));
    m_strProbeName.assign(name);
    m_bProbeKept = true;

    const Entry* pMain = Before(m_main, probe);
    const Entry* pRecent = Before(m_recent, probe);
    if (pMain == nullptr)
        return pRecent ? pRecent->pChild : nullptr;
    if (pRecent == nullptr)
        return pMain->pChild;
    // Both entries are at or before the name, so the later one is nearer; equal keys give the main
    // entry.
    return Less(*pMain, *pRecent) ? pRecent->pChild : pMain->pChild;
}

CKeyedChildren::Entry CKeyedChildren::MakeEntry(CHierNewsGroup* pChild) {
    if (!(m_bProbeKept && NameOf(pChild) == m_strProbeName)) {
        m_keys.resize(m_nKeysUsed);
        AfxAppendCollationKey(NameOf(pChild), m_keys);
    }
    // The probe's key now belongs to this entry. Were the flag left set, a second child of the
    // same name would get an empty key.
    m_bProbeKept = false;
    Entry entry{0, static_cast<uint32_t>(m_nKeysUsed),
                static_cast<uint32_t>(m_keys.size() - m_nKeysUsed), pChild};
    entry.nPrefix = PrefixOf(KeyOf(entry));
    m_nKeysUsed = m_keys.size();
    return entry;
}

// With 10000 main entries the 101st recent one brings on the merge: 101 * 101 exceeds 10000, 100 *
// 100 does not.
void CKeyedChildren::Add(CHierNewsGroup* pChild) {
    Entry entry = MakeEntry(pChild);
    auto at = std::upper_bound(m_recent.begin(), m_recent.end(), entry,
                               [this](const Entry& p, const Entry& e) { return Less(p, e); });
    m_recent.insert(at, entry);
    // Merging costs the main vector's length, so it waits for about its
    // square root of additions.
    if (m_recent.size() > 32 && m_recent.size() * m_recent.size() > m_main.size())
        MergeRecent();
}

void CKeyedChildren::Append(CHierNewsGroup* pChild) {
    // The new child sorts after the recent ones too, so they must be in m_main before it.
    if (!m_recent.empty())
        MergeRecent();
    m_main.push_back(MakeEntry(pChild));
}

void CKeyedChildren::MergeRecent() {
    std::vector<Entry> merged;
    merged.reserve(m_main.size() + m_recent.size());
    std::merge(m_main.begin(), m_main.end(), m_recent.begin(), m_recent.end(),
               std::back_inserter(merged),
               [this](const Entry& a, const Entry& b) { return Less(a, b); });
    m_main.swap(merged);
    m_recent.clear();
}
