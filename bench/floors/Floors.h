// Floor programs: each step of the whole-program benchmark done with only the
// work it cannot avoid, on a plain copy of the tree's shape, so that a
// figure of the program stands beside the least its step could cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CHierNewsGroup;

// The shape of a tree, its nodes in depth-first order: each node 48 bytes as
// the program's, a first-child and a next-sibling link, its level and
// whether it has children.
struct FloorNode {
    FloorNode* pFirstChild;
    FloorNode* pNextSibling;
    const void* pItem;
    std::int32_t nLevel;
    std::int32_t bFolder;
    std::int64_t reserved[2];
};
static_assert(sizeof(FloorNode) == 48);

class CFloorTree {
public:
    // Copies the shape of pFolder's subtree (pFolder included, as node 0).
    explicit CFloorTree(CHierNewsGroup* pFolder);
    FloorNode* Root() { return m_nodes.data(); }
    size_t Size() const { return m_nodes.size(); }

private:
    std::vector<FloorNode> m_nodes;
};

// A row as the list box keeps it: the item and its height.
struct FloorRow {
    const void* pItem;
    std::int64_t nHeight;
};

// Full expansion: the rows of every node below the root in display order,
// counted first and stored into reserved room. Returns milliseconds.
double FloorExpandAll(CFloorTree& tree, std::vector<FloorRow>& rows);
// Collapse: the rows below the root's row removed in one run, every folder
// among them marked closed. Returns milliseconds.
double FloorCollapse(CFloorTree& tree, std::vector<FloorRow>& rows);
// Quit: a tree of nNodes nodes and nBytes bytes in all, allocated in blocks
// of 1 MB (untimed), released: every node visited once in depth-first
// order, then the blocks freed. Returns milliseconds.
double FloorRelease(size_t nNodes, size_t nBytes);
