// The walks of expansion and collapse over the tree, written once for any
// node type.
//
// CHierListBox reads its tree through CHierListItem's virtual calls. At 10^6
// rows those calls, several per node, were most of an expansion's and a
// collapse's time. A tree made of one concrete type whose accessors are final
// (and return its own type) runs the very same walks on that type, where each
// access is a plain read: it overrides CHierListItem's walk hooks with these
// templates instantiated for itself. CHierListItem's own hooks instantiate
// them for CHierListItem, the virtual form.
#pragma once

#include "hierlist/HierListItem.h"

#include <vector>

// Where an expansion's new rows go: the items in row order. Add is inline;
// only when the buffer is full does the owner take its contents (Overflow).
class CHierRowSink {
public:
    void Add(CHierListItem* pItem) {
        if (m_pNext == m_pEnd)
            Overflow();
        *m_pNext++ = reinterpret_cast<LPARAM>(pItem);
    }

protected:
    CHierRowSink() = default;
    ~CHierRowSink() = default;
    CHierRowSink(const CHierRowSink&) = delete;
    CHierRowSink& operator=(const CHierRowSink&) = delete;
    // Takes the items gathered so far and leaves room for more.
    virtual void Overflow() = 0;

    LPARAM* m_pNext = nullptr; // where the next item goes
    LPARAM* m_pEnd = nullptr;  // the end of the room
};

// The rows a collapse reads, front to back: each row's item, or null past the
// last row. A window of rows is copied at a time (Refill), so that reading a
// row is inline.
class CHierRowReader {
public:
    CHierListItem* Item(int nRow) {
        const long long k = static_cast<long long>(nRow) - m_nFirst;
        if (k >= 0 && static_cast<unsigned long long>(k) < m_nCount)
            return m_ppItems[k];
        return Refill(nRow);
    }

protected:
    CHierRowReader() = default;
    ~CHierRowReader() = default;
    CHierRowReader(const CHierRowReader&) = delete;
    CHierRowReader& operator=(const CHierRowReader&) = delete;
    // Makes a window that holds nRow (when it exists) and returns its item.
    virtual CHierListItem* Refill(int nRow) = 0;

    CHierListItem* const* m_ppItems = nullptr; // the items of rows m_nFirst on
    int m_nFirst = 0;
    size_t m_nCount = 0;
};

// Whether a node type keeps its children for good: its ReleaseChildren does
// nothing and is final, and it says so with a static constexpr
// s_bKeepsChildren. A collapse then notes none of its items for release.
template <class Node> constexpr bool KeepsChildren = requires {
    requires Node::s_bKeepsChildren;
};

// The rows an expansion of pItem can add at most: its children, or with bAll
// every node below it.
template <class Node> int CountRowsBelowOf(Node* pItem, BOOL bAll) {
    int nCount = 0;
    for (Node* pChild = pItem->GetFirstChild(); pChild != nullptr;
         pChild = pChild->GetNextSibling()) {
        ++nCount;
        if (bAll && pChild->HasChildren())
            nCount += CountRowsBelowOf(pChild, TRUE);
    }
    return nCount;
}

// The full expansion of an item whose children have no rows: every node below
// it in pre-order, each folder marked open; returns how many. This is what the
// row-by-row walk does there: with no child's row present it inserts each
// child's row, and the row after a new row is never indented below it (the
// rows that followed pItem were not indented below pItem), so no descendant's
// children show either.
template <class Node> int ListRowsBelowOf(Node* pItem, CHierRowSink& sink) {
    int nCount = 0;
    for (Node* pChild = pItem->GetFirstChild(); pChild != nullptr;
         pChild = pChild->GetNextSibling()) {
        sink.Add(pChild);
        ++nCount;
        if (pChild->HasChildren()) {
            pChild->m_bExpanded = TRUE;
            nCount += ListRowsBelowOf(pChild, sink);
        }
    }
    return nCount;
}

// Which rows a collapse of row nRow (pItem's) deletes, found before any goes.
// Deleting row by row, innermost open folders first, always takes the row
// just after the collapsed one, so the rows this walk reads are the ones from
// there on, one after the other, and the rows it deletes are one run. It
// closes pItem and every open folder among the rows, notes in released the
// items whose children go, in the order they are to be released, and returns
// the row after the run.
template <class Node>
int CloseRowsOf(Node* pItem, int nRow, CHierRowReader& rows,
                std::vector<CHierListItem*>& released) {
    const SHORT nLevel = pItem->GetLevel();
    CHierListItem* pFirstBelow = rows.Item(nRow + 1);
    if (!pItem->m_bExpanded && (pFirstBelow == nullptr || pFirstBelow->GetLevel() <= nLevel))
        return nRow + 1;
    pItem->m_bExpanded = FALSE;

    // The rows below are the children's, in chain order, each followed by
    // its own open subtree; a child is taken off only from the row that holds
    // it. Inner open folders go first, so each releases its children only
    // once none of their rows is left.
    int nNext = nRow + 1;
    for (Node* pChild = pItem->GetFirstChild(); pChild != nullptr;
         pChild = pChild->GetNextSibling()) {
        if (rows.Item(nNext) != pChild)
            continue; // no row for this child here
        nNext = pChild->HasChildren() ? CloseRowsOf(pChild, nNext, rows, released) : nNext + 1;
    }
    // Rows still indented below the item belong to no child of it now; they
    // go too, so that the item's subtree ends at its own row. Their items may
    // be of any type: each closes its own rows.
    for (;;) {
        CHierListItem* pNext = rows.Item(nNext);
        if (pNext == nullptr || pNext->GetLevel() <= nLevel)
            break;
        nNext = pNext->m_bExpanded ? pNext->CloseRows(nNext, rows, released) : nNext + 1;
    }
    if constexpr (!KeepsChildren<Node>)
        released.push_back(pItem);
    return nNext;
}
