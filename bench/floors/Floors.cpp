/*
 * Times the least work that expanding, collapsing and releasing a folder tree can take. CFloorTree
 * flattens a CHierNewsGroup subtree into one vector whose links point back into that vector.
 * FloorExpandAll turns it into rows in a vector the caller owns, and FloorCollapse cuts that same
 * vector back, so it must run on rows the expansion has filled. FloorRelease uses neither: it
 * builds its own chain of nodes in malloc'ed blocks and times one walk and the freeing.
 */
#include "bench/floors/Floors.h"

#include "model/HierNewsGroup.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts pNode itself, so a leaf gives 1. The result sizes the vector that CopyShape fills and
// must match the number of nodes it writes.
size_t CountNodes(CHierNewsGroup* pNode) {
    size_t n = 1;
    for (CHierNewsGroup* p = pNode->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
        n += CountNodes(p);
    return n;
}

// Copies pNode and its subtree from index nAt on; returns the next free index.
size_t CopyShape(CHierNewsGroup* pNode, std::vector<FloorNode>& nodes, size_t nAt) {
    // The vector already has its final size; growing it during the recursion would leave this
    // reference and the stored links dangling.
    FloorNode& node = nodes[nAt];
    node = FloorNode{nullptr, nullptr, pNode, pNode->m_nLevel, pNode->HasChildren(), {0, 0}};
    size_t nNext = nAt + 1;
    FloorNode* pPrevious = nullptr;
    for (CHierNewsGroup* p = pNode->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        FloorNode* pChild = &nodes[nNext];
        if (pPrevious == nullptr)
            nodes[nAt].pFirstChild = pChild;
        else
            pPrevious->pNextSibling = pChild;
        pPrevious = pChild;
        // The child's whole subtree takes the slots right after it. If the root has children A and
        // B and A has one child, A gets index 1, its child 2 and B 3.
        nNext = CopyShape(p, nodes, nNext);
    }
    return nNext;
}

size_t CountBelow(const FloorNode* pNode) {
    size_t n = 0;
    for (const FloorNode* p = pNode->pFirstChild; p != nullptr; p = p->pNextSibling)
        n += 1 + CountBelow(p);
    return n;
}

// pOut is a reference, so rows written deeper down advance it for the caller too, which gives
// display order. The caller provides room for CountBelow(pNode) rows.
void AppendRows(const FloorNode* pNode, FloorRow*& pOut) {
    for (const FloorNode* p = pNode->pFirstChild; p != nullptr; p = p->pNextSibling) {
        *pOut++ = FloorRow{p->pItem, 16};
        AppendRows(p, pOut);
    }
}

} // namespace

CFloorTree::CFloorTree(CHierNewsGroup* pFolder) : m_nodes(CountNodes(pFolder)) {
    CopyShape(pFolder, m_nodes, 0);
}

double FloorExpandAll(CFloorTree& tree, std::vector<FloorRow>& rows) {
    rows.clear();
    // Asks for the old storage to be given back before the clock starts, so that the resize below
    // pays for its allocation.
    rows.shrink_to_fit();
    const auto start = Clock::now();
    const size_t nRows = CountBelow(tree.Root());
    rows.resize(nRows + 1); // the folder's own row first
    rows[0] = FloorRow{tree.Root()->pItem, 16};
    FloorRow* pOut = rows.data() + 1;
    AppendRows(tree.Root(), pOut);
    return MsSince(start);
}

double FloorCollapse(CFloorTree& tree, std::vector<FloorRow>& rows) {
    const auto start = Clock::now();
    // The rows below the folder's are those of its subtree; each folder
    // among them is closed.
    FloorNode* pFirst = tree.Root();
    for (size_t i = 0; i < tree.Size(); ++i)
        pFirst[i].reserved[0] = 0;
    rows.erase(rows.begin() + 1, rows.end());
    return MsSince(start);
}

double FloorRelease(size_t nNodes, size_t nBytes) {
    constexpr size_t nBlock = size_t(1) << 20;
    const size_t nNodeBytes = nNodes * sizeof(FloorNode);
    std::vector<void*> blocks;
    for (size_t nDone = 0; nDone < std::max(nBytes, nNodeBytes); nDone += nBlock) {
        void* p = std::malloc(nBlock);
        // Writing to the block makes the system back its pages with real memory, so that freeing
        // it has that memory to return.
        std::memset(p, 1, nBlock);
        blocks.push_back(p);
    }
    // The nodes fill the first blocks in depth-first order: a chain of first
    // children and siblings as the folding leaves it (each node's first child
    // next to it).
    const size_t nPerBlock = nBlock / sizeof(FloorNode);
    // At 48 bytes a node, 21845 fit in a block, so node 21845 is the first of the second block.
    auto nodeAt = [&](size_t i) {
        return static_cast<FloorNode*>(blocks[i / nPerBlock]) + i % nPerBlock;
    };
    for (size_t i = 0; i < nNodes; ++i) {
        FloorNode* p = nodeAt(i);
        p->pFirstChild = i + 1 < nNodes ? nodeAt(i + 1) : nullptr;
        p->pNextSibling = nullptr;
        p->nLevel = 1;
    }
    const auto start = Clock::now();
    std::int64_t nSum = 0;
    for (FloorNode* p = nodeAt(0); p != nullptr; p = p->pFirstChild)
        nSum += p->nLevel;
    for (void* p : blocks)
        std::free(p);
    const double dMs = MsSince(start);
    // Using the sum keeps the compiler from dropping the walk; with every level set to 1 it is not
    // negative.
    if (nSum < 0)
        std::abort();
    return dMs;
}
