#include "model/TreeArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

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
    for (char* pBlock : m_blocks)
        std::free(pBlock);
}

void* CTreeArena::Allocate(size_t nBytes, size_t nAlignment) {
    auto aligned = [nAlignment](char* p) {
        const auto n = reinterpret_cast<uintptr_t>(p);
        return reinterpret_cast<char*>((n + nAlignment - 1) & ~(uintptr_t(nAlignment) - 1));
    };
    char* p = m_pNext != nullptr ? aligned(m_pNext) : nullptr;
    if (p == nullptr || p + nBytes > m_pEnd) {
        const size_t nLast =
            m_blocks.empty() ? s_nFirstBlock / 2 : size_t(m_pEnd - m_blocks.back());
        const size_t nBlock = std::max(std::min(nLast * 2, s_nLargestBlock), nBytes + nAlignment);
        char* pBlock = AllocateBlock(nBlock);
        if (pBlock == nullptr)
            throw std::bad_alloc();
        m_blocks.push_back(pBlock);
        m_nHeld += nBlock;
        m_pEnd = pBlock + nBlock;
        p = aligned(pBlock);
    }
    m_pNext = p + nBytes;
    return p;
}

void CTreeArena::PlaceName(CString& str, std::string_view text) {
    if (text.empty()) {
        str.Empty();
        return;
    }
    const int nLength = static_cast<int>(text.size());
    str.AssignPlaced(Allocate(CString::PlacedBlockSize(nLength), CString::PlacedBlockAlignment()),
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
// A slot whose record was destroyed holds zero bytes where a live record has
// its table pointer; the slot's bytes are read as storage, never as a record.
bool SlotIsLive(const CNewsGroup* pSlot) {
    void* pTable = nullptr;
    std::memcpy(&pTable, static_cast<const void*>(pSlot), sizeof pTable);
    return pTable != nullptr;
}

// Records, which releasing a tree skips at the group nodes, while the
// folder that holds them is being deleted.
thread_local const CRecordArena* g_pReleasing = nullptr;
} // namespace

CRecordArena::~CRecordArena() {
    for (Block& block : m_blocks) {
        for (size_t i = 0; i < block.nUsed; ++i) {
            if (SlotIsLive(block.pSlots + i))
                block.pSlots[i].~CNewsGroup();
        }
        std::free(block.pSlots);
    }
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

CArenaFolder::~CArenaFolder() {
    // While the subtree goes, its group nodes leave their records of this
    // folder to the records' arena, which destroys them in the order they lie.
    const CRecordArena* pOuter = g_pReleasing;
    g_pReleasing = m_pRecords.get();
    CHierNewsGroup* pChild = m_pFirstChild;
    m_pFirstChild = nullptr;
    while (pChild != nullptr) {
        CHierNewsGroup* pNext = pChild->m_pNextSibling;
        DeleteNode(pChild);
        pChild = pNext;
    }
    DeleteRecord(m_pGroup);
    m_pGroup = nullptr;
    g_pReleasing = pOuter;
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

void DeleteRecord(CNewsGroup* pGroup) {
    if (pGroup == nullptr)
        return;
    // Asked by address first, so that releasing a tree does not read the
    // records at all.
    if (g_pReleasing != nullptr && g_pReleasing->Holds(pGroup))
        return; // the arena destroys it in its own order
    if (pGroup->m_bPlaced)
        CRecordArena::Destroy(pGroup);
    else
        delete pGroup;
}
