#include "model/TreeArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Blocks grow with the arena, so that a small tree takes little and a large
// one few blocks.
constexpr size_t s_nFirstBlock = size_t(16) << 10;
// The largest blocks are each one huge page of 2 MB: a large tree, and each
// search into its results, fills them in order, and the kernel then brings
// in 2 MB at one fault instead of 4 KB at each. Those faults were a sixth of
// a repeated search for "." on a whole server's list. Where the kernel
// offers no huge pages the advice does nothing.
constexpr size_t s_nLargestBlock = size_t(2) << 20;

char* AllocateBlock(size_t nBytes) {
    if (nBytes != s_nLargestBlock)
        return static_cast<char*>(std::malloc(nBytes));
    void* pBlock = std::aligned_alloc(s_nLargestBlock, s_nLargestBlock);
    if (pBlock != nullptr)
        ::madvise(pBlock, s_nLargestBlock, MADV_HUGEPAGE);
    return static_cast<char*>(pBlock);
}
} // namespace

CTreeArena::~CTreeArena() {
    for (const Block& block : m_blocks)
        std::free(block.pStart);
}

// Objects that need an alignment fill a block from its start, those that
// need none (short names) from its end down: a node and its name side by
// side would leave a node's alignment of padding after each name, 4 bytes a
// node on average.
void* CTreeArena::Allocate(size_t nBytes, size_t nAlignment) {
    const bool bFromTop = nAlignment == 1;
    auto padding = [nAlignment](const char* p) {
        return static_cast<size_t>(-reinterpret_cast<uintptr_t>(p) & (uintptr_t(nAlignment) - 1));
    };
    if (m_pNext != nullptr) {
        const size_t nPad = padding(m_pNext);
        if (nPad + nBytes <= static_cast<size_t>(m_pTop - m_pNext)) {
            m_nGiven += nPad + nBytes;
            if (bFromTop) {
                m_pTop -= nBytes;
                return m_pTop;
            }
            char* p = m_pNext + nPad;
            m_pNext = p + nBytes;
            return p;
        }
    }
    const size_t nLast = m_blocks.empty() ? s_nFirstBlock / 2 : m_blocks.back().nSize;
    size_t nBlock = std::min(nLast * 2, s_nLargestBlock);
    if (m_nExpectedEnd > m_nGiven && m_nExpectedEnd - m_nGiven < nBlock)
        nBlock = m_nExpectedEnd - m_nGiven;
    nBlock = std::max(nBlock, nBytes + nAlignment);
    m_blocks.reserve(m_blocks.size() + 1);
    m_byAddress.reserve(m_byAddress.size() + 1);
    char* pBlock = AllocateBlock(nBlock);
    if (pBlock == nullptr)
        throw std::bad_alloc();
    const std::pair<char*, size_t> entry(pBlock, m_blocks.size());
    m_byAddress.insert(std::upper_bound(m_byAddress.begin(), m_byAddress.end(), entry), entry);
    m_blocks.push_back(Block{pBlock, nBlock});
    m_nHeld += nBlock;
    m_pNext = pBlock;
    m_pTop = pBlock + nBlock;
    const size_t nPad = bFromTop ? 0 : padding(pBlock);
    m_nGiven += nPad + nBytes;
    if (bFromTop) {
        m_pTop -= nBytes;
        return m_pTop;
    }
    m_pNext = pBlock + nPad + nBytes;
    return pBlock + nPad;
}

namespace {
// Gives the whole pages in [pFrom, pEnd) back to the system; they read as
// zeros when next touched.
void ReleasePages(const char* pFrom, const char* pEnd) {
    const auto nPage = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t nStart = (reinterpret_cast<uintptr_t>(pFrom) + nPage - 1) & ~(nPage - 1);
    const uintptr_t nStop = reinterpret_cast<uintptr_t>(pEnd) & ~(nPage - 1);
    if (nStart < nStop)
        ::madvise(reinterpret_cast<void*>(nStart), nStop - nStart, MADV_DONTNEED);
}
} // namespace

void CTreeArena::ReleaseUnusedTail() {
    if (m_pNext != nullptr)
        ReleasePages(m_pNext, m_pTop);
}

size_t CTreeArena::BlockOf(const void* p) const {
    const char* pch = static_cast<const char*>(p);
    // The last block that starts at or before p.
    auto it =
        std::upper_bound(m_byAddress.begin(), m_byAddress.end(), pch,
                         [](const char* pAt, const auto& entry) { return pAt < entry.first; });
    if (it == m_byAddress.begin())
        return m_blocks.size();
    const Block& block = m_blocks[std::prev(it)->second];
    return block.pStart != nullptr && pch < block.pStart + block.nSize ? std::prev(it)->second
                                                                       : m_blocks.size();
}

void CTreeArena::ReleaseBlock(size_t nBlock) {
    Block& block = m_blocks[nBlock];
    if (block.pStart == nullptr)
        return;
    if (m_pNext != nullptr && m_pNext >= block.pStart && m_pNext <= block.pStart + block.nSize)
        m_pNext = m_pTop = nullptr; // the next object starts a block of its own
    std::free(block.pStart);
    block.pStart = nullptr;
    m_nHeld -= block.nSize;
}

void CTreeArena::AppendRanges(std::vector<std::pair<const char*, const char*>>& ranges) const {
    for (const Block& block : m_blocks) {
        if (block.pStart != nullptr)
            ranges.emplace_back(block.pStart, block.pStart + block.nSize);
    }
}

void CTreeArena::PlaceName(CString& str, std::string_view text) {
    if (text.empty()) {
        str.Empty();
        return;
    }
    const int nLength = static_cast<int>(text.size());
    str.AssignPlaced(
        Allocate(CString::PlacedBlockSize(nLength), CString::PlacedBlockAlignment(nLength)),
        text.data(), nLength);
}

CHierNewsGroup* CTreeArena::NewNode(std::string_view name, BOOL bHasArticles) {
    void* p = Allocate(sizeof(CHierNewsGroup), alignof(CHierNewsGroup));
    auto* pNode = new (p) CHierNewsGroup(CString(), bHasArticles);
    pNode->m_bPlaced = true;
    PlaceName(pNode->m_strName, name);
    return pNode;
}

namespace {
// A set of address ranges (arena blocks) asked about a million times on the
// way out: a binary search per question cost a third of releasing a large
// tree. The span the ranges cover is cut into 4 KB granules, each marked
// outside every range, wholly inside one, or shared (asked by the search).
// Granules of a page: with 64 KB ones the names that lie in heap blocks
// beside an arena's blocks shared their granules, and many of the
// questions went on to the search.
class CAddressRanges {
public:
    explicit CAddressRanges(std::vector<std::pair<const char*, const char*>> ranges)
        : m_ranges(std::move(ranges)) {
        std::sort(m_ranges.begin(), m_ranges.end());
        if (m_ranges.empty())
            return;
        m_nBase = Granule(m_ranges.front().first);
        const uintptr_t nLast = Granule(m_ranges.back().second - 1);
        if (nLast - m_nBase >= s_nMostGranules)
            return; // too wide a span for a table: the search alone
        m_marks.assign(nLast - m_nBase + 1, Outside);
        for (const auto& [pStart, pEnd] : m_ranges) {
            for (uintptr_t g = Granule(pStart); g <= Granule(pEnd - 1); ++g) {
                const bool bWhole = Address(g) >= pStart && Address(g + 1) <= pEnd;
                m_marks[g - m_nBase] = bWhole ? Inside : Shared;
            }
        }
    }
    bool Contains(const void* pv) const {
        const char* p = static_cast<const char*>(pv);
        if (!m_marks.empty()) {
            const uintptr_t g = Granule(p) - m_nBase; // wraps below the base
            if (g >= m_marks.size())
                return false;
            if (m_marks[g] != Shared)
                return m_marks[g] == Inside;
        }
        auto it =
            std::upper_bound(m_ranges.begin(), m_ranges.end(), p,
                             [](const char* pAt, const auto& range) { return pAt < range.first; });
        return it != m_ranges.begin() && p < std::prev(it)->second;
    }

private:
    enum : uint8_t { Outside, Inside, Shared };
    static constexpr unsigned s_nGranuleBits = 12;
    static constexpr uintptr_t s_nMostGranules = uintptr_t(1) << 22; // a table of 4 MB at most
    static uintptr_t Granule(const char* p) {
        return reinterpret_cast<uintptr_t>(p) >> s_nGranuleBits;
    }
    static const char* Address(uintptr_t nGranule) {
        return reinterpret_cast<const char*>(nGranule << s_nGranuleBits);
    }
    std::vector<std::pair<const char*, const char*>> m_ranges;
    std::vector<uint8_t> m_marks;
    uintptr_t m_nBase = 0;
};

// A slot whose record was destroyed holds zero bytes where a live record has
// its table pointer; the slot's bytes are read as storage, never as a record.
bool SlotIsLive(const CNewsGroup* pSlot) {
    void* pTable = nullptr;
    std::memcpy(&pTable, static_cast<const void*>(pSlot), sizeof pTable);
    return pTable != nullptr;
}

// Records, which releasing a tree skips at the group nodes, while the
// folder that holds them is being deleted.
thread_local const CAddressRanges* g_pReleasing = nullptr;
} // namespace

CRecordArena::~CRecordArena() {
    // A record whose name lies in an arena has nothing to release: its
    // destructor would only read the name's header to find that out, at a
    // wait for memory per record, as the names lie in the order they were
    // read and the copies' names in their sources' arenas. Only the others
    // are destroyed.
    std::vector<std::pair<const char*, const char*>> ranges;
    AppendNameRanges(ranges);
    const CAddressRanges named(std::move(ranges));
    for (Block& block : m_blocks) {
        for (size_t i = 0; i < block.nUsed; ++i) {
            if (SlotIsLive(block.pSlots + i) &&
                !named.Contains(block.pSlots[i].m_strName.GetString()))
                block.pSlots[i].~CNewsGroup();
        }
        std::free(block.pSlots);
    }
}

void CRecordArena::AppendNameRanges(
    std::vector<std::pair<const char*, const char*>>& ranges) const {
    m_names.AppendRanges(ranges);
    for (const CTreeArena* pLender : m_lenders)
        pLender->AppendRanges(ranges);
}

CNewsGroup* CRecordArena::NewRecord(std::string_view name, BOOL bHasArticles, SHORT nReserved) {
    if (m_blocks.empty() || m_blocks.back().nUsed == m_blocks.back().nCapacity) {
        const size_t nCapacity =
            m_blocks.empty() ? 256 : std::min<size_t>(m_blocks.back().nCapacity * 2, 32768);
        auto* pSlots = static_cast<CNewsGroup*>(std::malloc(nCapacity * sizeof(CNewsGroup)));
        if (pSlots == nullptr)
            throw std::bad_alloc();
        m_blocks.push_back(Block{pSlots, 0, nCapacity});
        m_nSlotBytes += nCapacity * sizeof(CNewsGroup);
        const std::pair<const char*, const char*> range(
            reinterpret_cast<const char*>(pSlots),
            reinterpret_cast<const char*>(pSlots + nCapacity));
        m_sorted.insert(std::upper_bound(m_sorted.begin(), m_sorted.end(), range), range);
    }
    Block& block = m_blocks.back();
    auto* pGroup = new (block.pSlots + block.nUsed) CNewsGroup(CString(), bHasArticles, nReserved);
    ++block.nUsed;
    pGroup->m_bPlaced = true;
    m_names.PlaceName(pGroup->m_strName, name);
    return pGroup;
}

CNewsGroup* CRecordArena::NewRecordShowing(LPCSTR pchText, int nLength, BOOL bHasArticles) {
    CNewsGroup* pGroup = NewRecord(std::string_view(), bHasArticles, 0);
    pGroup->m_strName.SharePlacedText(pchText, nLength);
    return pGroup;
}

CNewsGroup* CRecordArena::NewRecordSharingName(const CNewsGroup& source) {
    if (!source.m_strName.IsPlaced())
        return NewRecord(source.m_strName.View(), source.m_bHasArticles, source.m_nReserved);
    CNewsGroup* pGroup = NewRecord(std::string_view(), source.m_bHasArticles, source.m_nReserved);
    pGroup->m_strName.SharePlaced(source.m_strName);
    return pGroup;
}

void CRecordArena::ReleaseUnusedTails() {
    if (!m_blocks.empty()) {
        const Block& block = m_blocks.back();
        ReleasePages(reinterpret_cast<const char*>(block.pSlots + block.nUsed),
                     reinterpret_cast<const char*>(block.pSlots + block.nCapacity));
    }
    m_names.ReleaseUnusedTail();
}

bool CRecordArena::Holds(const CNewsGroup* pGroup) const {
    const char* p = reinterpret_cast<const char*>(pGroup);
    // The last block that starts at or before p.
    auto it =
        std::upper_bound(m_sorted.begin(), m_sorted.end(), p,
                         [](const char* pAt, const auto& range) { return pAt < range.first; });
    return it != m_sorted.begin() && p < std::prev(it)->second;
}

void CRecordArena::Destroy(CNewsGroup* pGroup) {
    pGroup->~CNewsGroup();
    std::memset(static_cast<void*>(pGroup), 0, sizeof(void*));
}

CArenaFolder::CArenaFolder(const CString& strTitle, BOOL bHasArticles)
    : CHierNewsGroup(strTitle, bHasArticles) {}

namespace {
// Releases the chain that starts at pChild for a folder whose arenas are
// about to go. A node made in an arena has nothing of its own to release
// once its children are gone, its record is its arena's or deleted, and its
// name is placed or freed: it is left to the arena without its destructor,
// which saves a chain of calls per node on the way out. Heap nodes are
// deleted as ever, their subtrees with them. A name that lies in one of the
// folder's arenas, or in one its records show names from (kept), is known by
// its address to be placed: its string is not read, as a group node's name
// lies among its record's, in the order the records were read, and reading
// them cost a wait for memory per group.
void ReleaseChain(CHierNewsGroup* pChild, const CAddressRanges& kept) {
    while (pChild != nullptr) {
        CHierNewsGroup* pNext = pChild->m_pNextSibling;
        if (!pChild->m_bPlaced) {
            DeleteNode(pChild);
        } else {
            ReleaseChain(pChild->m_pFirstChild, kept);
            DeleteRecord(pChild->m_pGroup); // nothing to do for a record of the arena
            if (!kept.Contains(pChild->m_strName.GetString()))
                pChild->m_strName.Empty(); // frees a name of its own, not a placed one
        }
        pChild = pNext;
    }
}
} // namespace

CArenaFolder::~CArenaFolder() {
    // While the subtree goes, its group nodes leave their records of this
    // folder to the records' arena, which destroys them in the order they lie.
    const CAddressRanges records(m_pRecords->SlotRanges());
    std::vector<std::pair<const char*, const char*>> names;
    m_pNodes->AppendRanges(names);
    m_pRecords->AppendNameRanges(names); // a search's copies show their sources' names
    const CAddressRanges kept(std::move(names));
    const CAddressRanges* pOuter = g_pReleasing;
    g_pReleasing = &records;
    CHierNewsGroup* pChild = m_pFirstChild;
    m_pFirstChild = nullptr;
    ReleaseChain(pChild, kept);
    DeleteRecord(m_pGroup);
    m_pGroup = nullptr;
    g_pReleasing = pOuter;
}

void CArenaFolder::ReleaseUnusedTails() {
    m_pRecords->ReleaseUnusedTails();
    m_pNodes->ReleaseUnusedTail();
}

std::unique_ptr<CTreeArena> CArenaFolder::SwapNodes(std::unique_ptr<CTreeArena> pNodes) {
    std::swap(m_pNodes, pNodes);
    return pNodes;
}

CArenaFolder* AsArenaFolder(CHierNewsGroup* pFolder) {
    return dynamic_cast<CArenaFolder*>(pFolder);
}

CNewsGroup* NewRecordBelow(CHierNewsGroup* pTop, std::string_view name, BOOL bHasArticles,
                           SHORT nReserved) {
    if (CArenaFolder* pArenaFolder = AsArenaFolder(pTop))
        return pArenaFolder->Records().NewRecord(name, bHasArticles, nReserved);
    return new CNewsGroup(CString(name), bHasArticles, nReserved);
}

CNewsGroup* NewRecordShowingName(CHierNewsGroup* pTop, LPCSTR pchText, int nLength,
                                 BOOL bHasArticles) {
    if (CArenaFolder* pArenaFolder = AsArenaFolder(pTop))
        return pArenaFolder->Records().NewRecordShowing(pchText, nLength, bHasArticles);
    return new CNewsGroup(CString(pchText, nLength), bHasArticles, 0);
}

CNewsGroup* NewCopyBelow(CHierNewsGroup* pTop, const CNewsGroup& source) {
    if (CArenaFolder* pArenaFolder = AsArenaFolder(pTop))
        return pArenaFolder->Records().NewRecordSharingName(source);
    return new CNewsGroup(source.m_strName, source.m_bHasArticles, source.m_nReserved);
}

int RecordNameEndAt(const CNewsGroup* pGroup, std::string_view name) {
    if (pGroup == nullptr || name.empty() || !pGroup->m_strName.IsPlaced())
        return -1;
    const std::string_view full = pGroup->m_strName.View();
    if (name.size() > full.size())
        return -1;
    const size_t nFirst = full.size() - name.size();
    // An end shown on its own has its length read to the null, so it holds
    // none.
    if (nFirst != 0 && (full[nFirst - 1] != '.' || name.find('\0') != std::string_view::npos))
        return -1;
    return full.substr(nFirst) == name ? static_cast<int>(nFirst) : -1;
}

CHierNewsGroup* NewCopyNodeIn(CTreeArena* pArena, std::string_view name, const CString* pShownName,
                              BOOL bHasArticles) {
    if (pArena == nullptr || pShownName == nullptr || !pShownName->IsPlaced())
        return NewNodeIn(pArena, name, bHasArticles);
    const std::string_view shown = pShownName->View();
    const auto nShown = reinterpret_cast<uintptr_t>(shown.data());
    const auto nName = reinterpret_cast<uintptr_t>(name.data());
    int nFirst = -1;
    if (shown == name)
        nFirst = 0;
    else if (nName > nShown && nName + name.size() == nShown + shown.size())
        nFirst = static_cast<int>(nName - nShown); // the end of the shown bytes themselves
    if (nFirst < 0)
        return pArena->NewNode(name, bHasArticles);
    // Made without a name (none is placed), then shown the other's.
    CHierNewsGroup* pNode = pArena->NewNode(std::string_view(), bHasArticles);
    if (!pNode->m_strName.SharePlacedTail(*pShownName, nFirst))
        pArena->PlaceName(pNode->m_strName, name);
    return pNode;
}

void DeleteRecord(CNewsGroup* pGroup) {
    if (pGroup == nullptr)
        return;
    // Asked by address first, so that releasing a tree does not read the
    // records at all.
    if (g_pReleasing != nullptr && g_pReleasing->Contains(pGroup))
        return; // the arena destroys it in its own order
    if (pGroup->m_bPlaced)
        CRecordArena::Destroy(pGroup);
    else
        delete pGroup;
}
