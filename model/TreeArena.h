// Tree arenas: the nodes, records and names below one top folder, kept in
// large blocks so that the tree is released a block at a time.
//
// Freed one by one, the million nodes, records and names of a large tree
// take a fifth of a second to give back, most of it waiting for memory they
// no longer need. In an arena each object is still destroyed by its owner as
// ever (a node deletes its subtree and its record), but destroying one frees
// nothing: the arena's blocks go back when the folder that owns them goes.
// Nodes and records made on the heap (the built-in list, a search) live in
// the same tree beside them and are deleted as usual.
#pragma once

#include "model/HierNewsGroup.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class CTreeArena {
public:
    CTreeArena() = default;
    ~CTreeArena();
    CTreeArena(const CTreeArena&) = delete;
    CTreeArena& operator=(const CTreeArena&) = delete;

    // A node or record made in the arena, its name placed there too.
    CHierNewsGroup* NewNode(std::string_view name, BOOL bHasArticles);
    // Places a copy of text in the arena as str's contents.
    void PlaceName(CString& str, std::string_view text);

    // The bytes taken from the system, for the benchmarks.
    size_t BytesHeld() const { return m_nHeld; }

    // About nBytes more will be asked for, and then little for a long
    // while (a tree copied whole): the block that would hold more than
    // what remains of them is made to fit instead, so that a tree is not
    // charged for the unused end of a 2 MB block.
    void ExpectBytes(size_t nBytes) { m_nExpectedEnd = m_nGiven + nBytes; }
    // Gives the whole pages between the objects and the names of the last
    // block back to the system. The arena goes on making objects there; the
    // pages come back as they are used.
    void ReleaseUnusedTail();

    // nAlignment is a power of two; with 1 (short names) the bytes come from
    // the block's end, so that they leave no padding among the nodes.
    void* Allocate(size_t nBytes, size_t nAlignment);

    // The blocks, numbered in the order made, for releasing an arena a block
    // at a time while its contents are made anew elsewhere (TreePacking.cpp).
    size_t BlockCount() const { return m_blocks.size(); }
    // The block that holds p, or BlockCount() when none does.
    size_t BlockOf(const void* p) const;
    // Frees one block; whatever was in it must be dead. The arena makes no
    // further objects in it.
    void ReleaseBlock(size_t nBlock);
    // The address ranges of the blocks still held.
    void AppendRanges(std::vector<std::pair<const char*, const char*>>& ranges) const;

private:
    struct Block {
        char* pStart; // null once released
        size_t nSize;
    };
    std::vector<Block> m_blocks;                       // in the order made
    std::vector<std::pair<char*, size_t>> m_byAddress; // block starts and numbers, for BlockOf
    // The free bytes of the block being filled: objects with an alignment
    // are made from its start up, short names from its end down.
    char* m_pNext = nullptr;
    char* m_pTop = nullptr;
    size_t m_nHeld = 0;
    size_t m_nGiven = 0;       // bytes handed out, with the alignments' padding
    size_t m_nExpectedEnd = 0; // m_nGiven when what ExpectBytes announced is made
};

// Below a top folder with arenas a node and its name are made in the
// folder's node arena; elsewhere (pArena null) on the heap.
inline CHierNewsGroup* NewNodeIn(CTreeArena* pArena, std::string_view name, BOOL bHasArticles) {
    return pArena != nullptr ? pArena->NewNode(name, bHasArticles)
                             : new CHierNewsGroup(CString(name), bHasArticles);
}
inline void SetNodeNameIn(CTreeArena* pArena, CHierNewsGroup* pNode, std::string_view name) {
    if (pArena != nullptr)
        pArena->PlaceName(pNode->m_strName, name);
    else
        pNode->m_strName = CString(name);
}

// The records below one top folder: fixed slots in blocks, their names in an
// arena of their own. The records lie in the order they were read, not in
// the tree's; so that releasing a tree does not visit them at each group
// node, the folder destroys them here in their own order (CArenaFolder).
class CRecordArena {
public:
    CRecordArena() = default;
    ~CRecordArena(); // destroys every record still alive
    CRecordArena(const CRecordArena&) = delete;
    CRecordArena& operator=(const CRecordArena&) = delete;

    CNewsGroup* NewRecord(std::string_view name, BOOL bHasArticles, SHORT nReserved);
    // A copy of source whose name shows the source's placed name block
    // rather than a copy of it: the source's arena must outlive the copy
    // (the search's results go before the folders they were copied from).
    CNewsGroup* NewRecordSharingName(const CNewsGroup& source);
    // A record whose name shows pchText, the text of a string placed in
    // Names(), rather than a copy of it.
    CNewsGroup* NewRecordShowing(LPCSTR pchText, int nLength, BOOL bHasArticles);
    // Where the records' names are placed.
    CTreeArena& Names() { return m_names; }
    // Gives back the unused ends of the last slot block and names block.
    void ReleaseUnusedTails();
    // Names of this arena's records may lie in names, whose owner keeps it
    // until this arena is gone (a search's copies show their sources' names).
    void NoteNamesShownFrom(const CTreeArena& names) { m_lenders.push_back(&names); }
    // The address ranges of Names() and of those noted: a text that lies
    // there is placed, whatever string shows it.
    void AppendNameRanges(std::vector<std::pair<const char*, const char*>>& ranges) const;
    // The address ranges of the record slots' blocks.
    std::vector<std::pair<const char*, const char*>> SlotRanges() const { return m_sorted; }
    // Whether pGroup lies in one of the blocks.
    bool Holds(const CNewsGroup* pGroup) const;
    // Destroys a record of the arena (its slot stays empty).
    static void Destroy(CNewsGroup* pGroup);
    size_t BytesHeld() const { return m_names.BytesHeld() + m_nSlotBytes; }

private:
    struct Block {
        CNewsGroup* pSlots;
        size_t nUsed;
        size_t nCapacity;
    };
    std::vector<Block> m_blocks;                               // in the order made
    std::vector<std::pair<const char*, const char*>> m_sorted; // blocks by address, for Holds
    CTreeArena m_names;
    std::vector<const CTreeArena*> m_lenders;
    size_t m_nSlotBytes = 0;
};

// A top folder ("Subscribed", "Unsubscribed", the search's results) that
// owns the arenas of its subtree: one for records, one for nodes, so that
// the nodes can be made anew in tree order and the old ones released
// together while the records stay where they are.
class CArenaFolder : public CHierNewsGroup {
public:
    CArenaFolder(const CString& strTitle, BOOL bHasArticles);
    // Deletes the subtree and the record while the arenas still hold them.
    ~CArenaFolder() override;

    CRecordArena& Records() { return *m_pRecords; }
    CTreeArena& Nodes() { return *m_pNodes; }
    // Replaces the node arena by a new one; the caller destroys every node
    // of the old one first.
    std::unique_ptr<CTreeArena> SwapNodes(std::unique_ptr<CTreeArena> pNodes);
    // Gives back the unused ends of the arenas' last blocks, once the tree is
    // made: up to 2 MB each, which a small tree would otherwise hold.
    void ReleaseUnusedTails();

private:
    std::unique_ptr<CRecordArena> m_pRecords = std::make_unique<CRecordArena>();
    std::unique_ptr<CTreeArena> m_pNodes = std::make_unique<CTreeArena>();
};

// The arena folder pFolder is, or null for a plain node.
CArenaFolder* AsArenaFolder(CHierNewsGroup* pFolder);
// A new record for a group to be inserted below the top folder pTop: in its
// records' arena, or on the heap below a plain folder.
CNewsGroup* NewRecordBelow(CHierNewsGroup* pTop, std::string_view name, BOOL bHasArticles,
                           SHORT nReserved);
// A record for a group read from newsrc below the top folder pTop: one that
// shows pchText, placed in its records' names arena, or on the heap with a
// copy below a plain folder.
CNewsGroup* NewRecordShowingName(CHierNewsGroup* pTop, LPCSTR pchText, int nLength,
                                 BOOL bHasArticles);
// A copy of source for the top folder pTop of the search's results. Below a
// folder with arenas a source name kept in an arena is shown, not copied: a
// search that finds a million groups would otherwise hold every name twice.
CNewsGroup* NewCopyBelow(CHierNewsGroup* pTop, const CNewsGroup& source);
// Where the name of the record pGroup, kept in an arena, ends with the bytes
// of name after a '.', the offset of that end; 0 where it is name; -1 where
// neither, or the record's name is not kept in an arena. A group node so
// named can show its record's name from there on (CString::SharePlacedTail)
// rather than hold a copy: the records' names stay with the top folder's
// records arena, which outlives every node below the folder.
int RecordNameEndAt(const CNewsGroup* pGroup, std::string_view name);
// The node made for a record (or one that stands for it), named name, in
// pArena or (pArena null) on the heap. When pShownName is kept in an arena
// and holds the same bytes, the node shows that block instead of a copy of
// it: for a search's copy it is the name of the group node the copy is made
// from, as the copy's record shows its source's name, and most copies end
// on a component that is their source node's whole name. When name is the
// end of pShownName's very bytes after a '.', the node shows that end
// (CString::SharePlacedTail): loading passes the record's own name, whose
// last component the group node is named by.
CHierNewsGroup* NewCopyNodeIn(CTreeArena* pArena, std::string_view name, const CString* pShownName,
                              BOOL bHasArticles);
