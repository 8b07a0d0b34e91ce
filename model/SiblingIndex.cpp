#include "model/SiblingIndex.h"

#include "model/KeyedChildren.h"
#include "model/PlainNames.h"
#include "platform/core/collate.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// Names as lstrcmp sees them: up to the first null.
std::string_view UpToNull(std::string_view name) {
    return name.substr(0, name.find('\0'));
}
std::string_view NameView(const CString& str) {
    return std::string_view(str.GetString());
}

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view sv) const { return std::hash<std::string_view>()(sv); }
};
} // namespace

// Every child by its parent and the bytes of its name, in one open-addressed
// table: in an ordered chain a child whose name has the same bytes is the
// place, and finding it costs one probe instead of a walk that reads the name
// of every child before it. A slot keeps the whole hash, so growing reads no
// names; at 24 bytes a slot, the table of the 1.6 million nodes of a
// 10^6-line list would take 48 MB, which is why loading keeps only one
// subtree's children at a time (scopes).
class CSiblingIndex::CChildTable {
public:
    explicit CChildTable(size_t nExpected) { Reset(nExpected); }
    // Forgets every child, with room for about nExpected.
    void Reset(size_t nExpected) {
        size_t nSlots = 16;
        while (nSlots * 4 < nExpected * 5)
            nSlots *= 2;
        if (nSlots == m_slots.size())
            std::fill(m_slots.begin(), m_slots.end(), Slot{});
        else
            std::vector<Slot>(nSlots).swap(m_slots);
        m_nCount = 0;
        m_pLastParent = nullptr;
    }
    CHierNewsGroup* Find(const CHierNewsGroup* pParent, std::string_view name) {
        const uint64_t hash = Hash(pParent, name);
        // Kept for the insertion of the same name that follows a miss.
        m_pLastParent = pParent;
        m_lastName = name;
        m_nLastHash = hash;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.pParent == nullptr)
                return nullptr;
            if (slot.nHash == hash && slot.pParent == pParent &&
                SameBytes(slot.pChild->m_strName, name))
                return slot.pChild;
        }
    }
    void Insert(const CHierNewsGroup* pParent, CHierNewsGroup* pChild) {
        if ((m_nCount + 1) * 5 > m_slots.size() * 4)
            Grow();
        const std::string_view name = pChild->m_strName.View();
        const uint64_t hash =
            pParent == m_pLastParent && name == m_lastName ? m_nLastHash : Hash(pParent, name);
        Place(Slot{pParent, pChild, hash});
        m_pLastParent = nullptr;
        ++m_nCount;
    }

private:
    struct Slot {
        const CHierNewsGroup* pParent = nullptr; // null: empty
        CHierNewsGroup* pChild = nullptr;
        uint64_t nHash = 0;
    };
    static uint64_t Hash(const CHierNewsGroup* pParent, std::string_view name) {
        uint64_t h = std::hash<std::string_view>()(name);
        h ^= reinterpret_cast<uintptr_t>(pParent) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        return h ^ (h >> 32);
    }
    void Place(const Slot& slot) {
        const size_t mask = m_slots.size() - 1;
        size_t i = slot.nHash & mask;
        while (m_slots[i].pParent != nullptr)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
    void Grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.pParent != nullptr)
                Place(slot);
    }
    std::vector<Slot> m_slots; // a power of two, at most 80 % full
    size_t m_nCount = 0;
    const CHierNewsGroup* m_pLastParent = nullptr;
    std::string_view m_lastName;
    uint64_t m_nLastHash = 0;
};

// The index of one folder: its children by collation key, to place a new
// name among many. Children appended at the end of the chain, as most are
// when the list is sorted, wait in pending without a key until a name has to
// be placed before one of them. Without ordered chains the index also knows
// whether the chain is in order, and finds equal names by their bytes.
struct CSiblingIndex::CFolderIndex {
    int nChildren = 0;
    bool bSorted = true;
    bool bIndexed = false;
    // A wide chain of unknown order (a results folder after folding): the
    // walk stops at the first child that sorts after the name, and that is
    // the first child greater than every child before it. Those children,
    // the chain's running maxima, stand in ascending order, so the one that
    // ends the walk is found by halving, and the place is the child before
    // it. A child linked at the place found becomes a running maximum
    // unless an earlier child equals it; the maxima after it stay.
    bool bMaxima = false;
    std::vector<CHierNewsGroup*> maxima; // in chain order, strictly ascending
    std::unordered_map<const CHierNewsGroup*, CHierNewsGroup*> before; // a maximum's predecessor
    // Every child by the bytes of its name (names do not change while the
    // index lives): a later search meets mostly names that are there.
    std::unordered_map<std::string_view, CHierNewsGroup*> sameBytes;
    // The last look-up, which the link that usually follows completes.
    bool bLookedUp = false;
    size_t nLookedUpAt = 0; // index in maxima of the child that ended the walk
    CHierNewsGroup* pLookedUpPlace = nullptr;
    std::unordered_map<std::string, CHierNewsGroup*, NameHash, std::equal_to<>> byName;
    CKeyedChildren keyed;
    std::vector<CHierNewsGroup*> pending; // in chain order, after every keyed child
    CHierNewsGroup* pTail = nullptr;      // the chain's last child

    void KeyPending() {
        for (CHierNewsGroup* pChild : pending)
            keyed.Append(pChild);
        pending.clear();
    }
};

CSiblingIndex::CSiblingIndex(bool bChainsOrdered, size_t nExpectedNodes)
    : m_bChainsOrdered(bChainsOrdered) {
    if (m_bChainsOrdered)
        m_pChildren = std::make_unique<CChildTable>(nExpectedNodes);
}

CSiblingIndex::~CSiblingIndex() = default;

void CSiblingIndex::KeepAcrossScopes(const CHierNewsGroup* pFolder) {
    if (m_bChainsOrdered && m_pKeptChildren == nullptr)
        m_pKeptChildren = std::make_unique<CChildTable>(0);
    m_kept.push_back(pFolder);
}

void CSiblingIndex::BeginScope(size_t nExpectedNodes) {
    if (m_pChildren != nullptr)
        m_pChildren->Reset(nExpectedNodes);
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (std::find(m_kept.begin(), m_kept.end(), it->first) == m_kept.end())
            it = m_folders.erase(it);
        else
            ++it;
    }
    m_pLastParent = nullptr;
    m_pLastFolder = nullptr;
}

CSiblingIndex::CChildTable& CSiblingIndex::TableFor(const CHierNewsGroup* pParent) {
    // At most the two top folders: a look at each costs less than a hash.
    for (const CHierNewsGroup* pKept : m_kept)
        if (pKept == pParent)
            return *m_pKeptChildren;
    return *m_pChildren;
}

bool CSiblingIndex::SameBytes(const CString& nodeName, std::string_view name) {
    return static_cast<size_t>(nodeName.GetLength()) == name.size() &&
           std::memcmp(nodeName.GetString(), name.data(), name.size()) == 0;
}

namespace {
// Names already cut at their first null.
int CompareCut(std::string_view a, std::string_view b) {
    if (IsPlainName(a) && IsPlainName(b)) {
        const int n = a.compare(b);
        return n < 0 ? -1 : (n > 0 ? 1 : 0);
    }
    return AfxCollate(a, b);
}
} // namespace

int CSiblingIndex::Compare(std::string_view name, const CString& nodeName) {
    return CompareCut(UpToNull(name), NameView(nodeName));
}

int CSiblingIndex::CompareNames(std::string_view a, std::string_view b) {
    return CompareCut(UpToNull(a), UpToNull(b));
}

int CSiblingIndex::CompareKnown(std::string_view name, bool bNamePlain, const CString& nodeName) {
    // A plain name holds no null, so it is cut where the string ends.
    const std::string_view b = nodeName.View();
    if (bNamePlain && IsPlainName(b)) {
        const int n = name.compare(b);
        return n < 0 ? -1 : (n > 0 ? 1 : 0);
    }
    return Compare(name, nodeName);
}

CHierNewsGroup* CSiblingIndex::WalkToPlace(CHierNewsGroup* pParent, std::string_view name) {
    CHierNewsGroup* pPlace = nullptr;
    for (CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        if (Compare(name, pChild->m_strName) < 0)
            break;
        pPlace = pChild;
    }
    return pPlace;
}

CSiblingIndex::CFolderIndex& CSiblingIndex::FolderOf(CHierNewsGroup* pParent) {
    auto found = m_folders.find(pParent);
    if (found != m_folders.end())
        return *found->second;
    auto pFolder = std::make_unique<CFolderIndex>();
    if (!m_bChainsOrdered && IsWide(pParent)) {
        BuildMaxima(pParent, *pFolder);
        return *m_folders.emplace(pParent, std::move(pFolder)).first->second;
    }
    CHierNewsGroup* pPrev = nullptr;
    for (CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        ++pFolder->nChildren;
        if (!m_bChainsOrdered && pPrev != nullptr &&
            Compare(NameView(pPrev->m_strName), pChild->m_strName) >= 0)
            pFolder->bSorted = false;
        pPrev = pChild;
    }
    pFolder->pTail = pPrev;
    if (pFolder->bSorted && (m_bChainsOrdered || pFolder->nChildren > s_nIndexedFanOut)) {
        for (CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != nullptr;
             pChild = pChild->m_pNextSibling) {
            if (!m_bChainsOrdered)
                pFolder->byName.emplace(std::string(NameView(pChild->m_strName)), pChild);
            pFolder->keyed.Append(pChild);
        }
        pFolder->bIndexed = true;
    }
    return *m_folders.emplace(pParent, std::move(pFolder)).first->second;
}

bool CSiblingIndex::IsWide(const CHierNewsGroup* pParent) {
    int nChildren = 0;
    for (const CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling)
        if (++nChildren > s_nIndexedFanOut)
            return true;
    return false;
}

void CSiblingIndex::BuildMaxima(CHierNewsGroup* pParent, CFolderIndex& folder) {
    folder.bMaxima = true;
    folder.bSorted = false;
    size_t nChildren = 0;
    for (const CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling)
        ++nChildren;
    folder.sameBytes.reserve(nChildren);
    folder.before.reserve(nChildren);
    CHierNewsGroup* pPrev = nullptr;
    CHierNewsGroup* pMax = nullptr;
    for (CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        ++folder.nChildren;
        folder.sameBytes.emplace(pChild->m_strName.View(), pChild);
        if (pMax == nullptr || Compare(NameView(pChild->m_strName), pMax->m_strName) > 0) {
            folder.maxima.push_back(pChild);
            folder.before[pChild] = pPrev;
            pMax = pChild;
        }
        pPrev = pChild;
    }
    folder.pTail = pPrev;
}

CHierNewsGroup* CSiblingIndex::MaximaPlace(CFolderIndex& folder, std::string_view name) {
    name = UpToNull(name);
    // A child of the same bytes is the place when it is a running maximum
    // (every child before it sorts before it) followed by another maximum
    // or by nothing (the walk stops right after it): no collation at all.
    auto same = folder.sameBytes.find(name);
    if (same != folder.sameBytes.end() && folder.before.count(same->second) != 0) {
        CHierNewsGroup* pNext = same->second->m_pNextSibling;
        if (pNext == nullptr) {
            folder.bLookedUp = false;
            return same->second;
        }
        auto nextBefore = folder.before.find(pNext);
        if (nextBefore != folder.before.end() && nextBefore->second == same->second) {
            folder.bLookedUp = false;
            return same->second;
        }
    }
    size_t nLow = 0, nHigh = folder.maxima.size();
    while (nLow < nHigh) {
        const size_t nMid = nLow + (nHigh - nLow) / 2;
        if (Compare(name, folder.maxima[nMid]->m_strName) < 0)
            nHigh = nMid;
        else
            nLow = nMid + 1;
    }
    CHierNewsGroup* pPlace =
        nLow < folder.maxima.size() ? folder.before.at(folder.maxima[nLow]) : folder.pTail;
    folder.bLookedUp = true;
    folder.nLookedUpAt = nLow;
    folder.pLookedUpPlace = pPlace;
    return pPlace;
}

// Returns false when the link is not the one the last look-up prepared;
// the folder's index is then made again when next needed.
bool CSiblingIndex::NoteLinkedAmongMaxima(CHierNewsGroup* pParent, CFolderIndex& folder,
                                          CHierNewsGroup* pChild) {
    if (!folder.bLookedUp)
        return false;
    folder.bLookedUp = false;
    const size_t nAt = folder.nLookedUpAt;
    CHierNewsGroup* pEnder = nAt < folder.maxima.size() ? folder.maxima[nAt] : nullptr;
    CHierNewsGroup* pPlace = folder.pLookedUpPlace;
    const bool bLinkedThere =
        pPlace != nullptr ? pPlace->m_pNextSibling == pChild : pParent->m_pFirstChild == pChild;
    if (!bLinkedThere || pChild->m_pNextSibling != pEnder)
        return false;
    ++folder.nChildren;
    folder.sameBytes.emplace(pChild->m_strName.View(), pChild);
    if (pEnder != nullptr)
        folder.before[pEnder] = pChild;
    else
        folder.pTail = pChild;
    if (nAt == 0 || Compare(NameView(pChild->m_strName), folder.maxima[nAt - 1]->m_strName) > 0) {
        folder.maxima.insert(folder.maxima.begin() + static_cast<ptrdiff_t>(nAt), pChild);
        folder.before[pChild] = pPlace;
    }
    return true;
}

CSiblingIndex::CFolderIndex* CSiblingIndex::WideFolder(CHierNewsGroup* pParent) {
    auto found = m_folders.find(pParent);
    return found != m_folders.end() ? found->second.get() : nullptr;
}

CHierNewsGroup* CSiblingIndex::KeyedPlace(CFolderIndex& folder, std::string_view name) {
    name = UpToNull(name);
    if (!m_bChainsOrdered) {
        auto equal = folder.byName.find(name);
        if (equal != folder.byName.end())
            return equal->second;
    }
    // A name after the last child goes at the end: one collation instead of
    // a key.
    if (folder.pTail != nullptr && Compare(name, folder.pTail->m_strName) > 0)
        return folder.pTail;
    folder.KeyPending();
    return folder.keyed.Predecessor(name);
}

// A name not in the child table: walk a narrow folder, look up a wide one.
// The chain is walked to its end first, which tells a narrow folder from a
// wide one without a look-up and gives the last child, after which the names
// of a sorted list arrive.
CHierNewsGroup* CSiblingIndex::OrderedPlace(CHierNewsGroup* pParent, std::string_view name) {
    CHierNewsGroup* pTail = pParent->m_pFirstChild;
    if (pTail == nullptr)
        return nullptr;
    int nChildren = 1;
    for (; pTail->m_pNextSibling != nullptr; pTail = pTail->m_pNextSibling) {
        if (++nChildren > s_nIndexedFanOut) {
            m_pLastFolder = &FolderOf(pParent);
            return KeyedPlace(*m_pLastFolder, name);
        }
    }
    if (Compare(name, pTail->m_strName) >= 0)
        return pTail;
    CHierNewsGroup* pPlace = nullptr;
    for (CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != pTail;
         pChild = pChild->m_pNextSibling) {
        if (Compare(name, pChild->m_strName) < 0)
            return pPlace;
        pPlace = pChild;
    }
    return pPlace;
}

// Without ordered chains: a narrow folder is walked, a wide one gets the
// index of its running maxima.
CHierNewsGroup* CSiblingIndex::CheckedPlace(CHierNewsGroup* pParent, std::string_view name) {
    if (WideFolder(pParent) == nullptr && !IsWide(pParent)) {
        m_pLastFolder = nullptr; // counted again when it has grown
        return WalkToPlace(pParent, name);
    }
    CFolderIndex& folder = FolderOf(pParent);
    m_pLastFolder = &folder;
    if (folder.bMaxima)
        return MaximaPlace(folder, name);
    if (!folder.bSorted)
        return WalkToPlace(pParent, name);
    if (folder.bIndexed)
        return KeyedPlace(folder, name);
    for (CHierNewsGroup* pChild = pParent->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling)
        if (SameBytes(pChild->m_strName, name))
            return pChild;
    return WalkToPlace(pParent, name);
}

CHierNewsGroup* CSiblingIndex::FindPlace(CHierNewsGroup* pParent, std::string_view name,
                                         bool* pbEqual) {
    CHierNewsGroup* pPlace;
    if (m_bChainsOrdered) {
        if (CHierNewsGroup* pSame = TableFor(pParent).Find(pParent, name)) {
            m_pLastParent = nullptr; // no link follows here
            if (pbEqual != nullptr)
                *pbEqual = true;
            return pSame;
        }
        m_pLastParent = pParent;
        m_pLastFolder = nullptr; // a narrow folder unless OrderedPlace finds it wide
        pPlace = OrderedPlace(pParent, name);
    } else {
        m_pLastParent = pParent;
        pPlace = CheckedPlace(pParent, name);
    }
    if (pbEqual != nullptr)
        *pbEqual = pPlace != nullptr && Compare(name, pPlace->m_strName) == 0;
    return pPlace;
}

void CSiblingIndex::NoteLinked(CHierNewsGroup* pParent, CHierNewsGroup* pChild) {
    if (m_bChainsOrdered)
        TableFor(pParent).Insert(pParent, pChild);
    if (m_bChainsOrdered && pParent->m_pFirstChild == pChild && pChild->m_pNextSibling == nullptr)
        return; // a first child: the folder is not a wide one
    CFolderIndex* pFolder = pParent == m_pLastParent ? m_pLastFolder : WideFolder(pParent);
    if (pFolder == nullptr)
        return; // counted when first needed
    if (pFolder->bMaxima) {
        if (!NoteLinkedAmongMaxima(pParent, *pFolder, pChild)) {
            m_folders.erase(pParent); // made again when needed
            m_pLastParent = nullptr;
            m_pLastFolder = nullptr;
        }
        return;
    }
    ++pFolder->nChildren;
    if (!pFolder->bSorted)
        return;
    const std::string_view name = NameView(pChild->m_strName);
    if (pChild->m_pNextSibling == nullptr)
        pFolder->pTail = pChild;
    if (pFolder->bIndexed) {
        if (!m_bChainsOrdered)
            pFolder->byName.emplace(std::string(name), pChild);
        if (pChild->m_pNextSibling == nullptr)
            pFolder->pending.push_back(pChild);
        else
            pFolder->keyed.Add(pChild);
    } else if (pFolder->nChildren > s_nIndexedFanOut) {
        m_folders.erase(pParent); // made again with the index
        m_pLastParent = nullptr;
        m_pLastFolder = nullptr;
        FolderOf(pParent);
    }
}
