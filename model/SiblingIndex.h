// CSiblingIndex: where a name belongs among a folder's children, fast.
//
// Insertion walks a folder's children in lstrcmp order to the last one at or
// before the new name. The walk is linear in the fan-out, so placing every
// child of a wide folder costs the square of its fan-out: 16,384 children
// below one folder take 1.9 s by walking and 14 ms with this index
// (InsertFanOut in docs/performance.md); alt alone has 6,130 children in a
// whole server's list. During loading the folder manager keeps this index;
// it gives exactly the child the walk gives, also (without bChainsOrdered)
// for names in any order into chains that folding left out of order, where a folded
// "eros.story.bilder" stands before "eros-center" ('-' sorts before '.'):
// there the walk's end is found among the chain's running maxima by halving
// (see CFolderIndex), instead of walking half a chain of thousands.
#pragma once

#include "model/HierNewsGroup.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CSiblingIndex {
public:
    // bChainsOrdered: every chain met is in strictly ascending lstrcmp order,
    // as chains built by insertion alone are. Otherwise each folder's chain is
    // checked when first met, and one out of order is walked as it stands.
    // nExpectedNodes sizes the table of children up front.
    explicit CSiblingIndex(bool bChainsOrdered, size_t nExpectedNodes = 0);
    ~CSiblingIndex();
    CSiblingIndex(const CSiblingIndex&) = delete;
    CSiblingIndex& operator=(const CSiblingIndex&) = delete;

    // The last child of pParent whose name is at or before name in lstrcmp
    // order (the walk stops at the first child after it), or null; pbEqual,
    // when given, tells whether that child's name equals name.
    CHierNewsGroup* FindPlace(CHierNewsGroup* pParent, std::string_view name,
                              bool* pbEqual = nullptr);
    // pChild has just been linked among pParent's children under its name,
    // which must not change while the index lives.
    void NoteLinked(CHierNewsGroup* pParent, CHierNewsGroup* pChild);

    // Scopes, for a batch that places the subtree of one child of a kept
    // folder (a top folder) at a time, as loading does: what the index noted
    // below every other folder is forgotten when the next scope begins, so
    // that the index holds one subtree's children instead of the whole
    // tree's (50 MB for a 10^6-line list). The index only speeds the walk
    // up: a place asked for in a forgotten subtree is still the walk's. The
    // children of a kept folder are remembered for the whole batch.
    void KeepAcrossScopes(const CHierNewsGroup* pFolder);
    // Begins a scope in which about nExpectedNodes nodes will be linked.
    void BeginScope(size_t nExpectedNodes);

    // The plain walk over the child chain, as insertion defines it.
    static CHierNewsGroup* WalkToPlace(CHierNewsGroup* pParent, std::string_view name);
    // lstrcmp of a name and a node's name: each up to its first null.
    static int Compare(std::string_view name, const CString& nodeName);
    // The same for two names, each up to its first null.
    static int CompareNames(std::string_view a, std::string_view b);
    // Compare for a name already known to be plain or not: the name is not
    // scanned again for every child it is compared with.
    static int CompareKnown(std::string_view name, bool bNamePlain, const CString& nodeName);
    // Whether a node's name has exactly the bytes of name: in an ordered
    // chain such a child is the place, found without a collation.
    static bool SameBytes(const CString& nodeName, std::string_view name);

    // Folders with more children than this get the ordered index; smaller
    // ones are walked, which costs less than making collation keys.
    static constexpr int s_nIndexedFanOut = 12;

private:
    struct CFolderIndex;
    class CChildTable;
    CFolderIndex& FolderOf(CHierNewsGroup* pParent);
    CFolderIndex* WideFolder(CHierNewsGroup* pParent);
    CHierNewsGroup* KeyedPlace(CFolderIndex& folder, std::string_view name);
    CHierNewsGroup* OrderedPlace(CHierNewsGroup* pParent, std::string_view name);
    CHierNewsGroup* CheckedPlace(CHierNewsGroup* pParent, std::string_view name);
    static bool IsWide(const CHierNewsGroup* pParent);
    void BuildMaxima(CHierNewsGroup* pParent, CFolderIndex& folder);
    CHierNewsGroup* MaximaPlace(CFolderIndex& folder, std::string_view name);
    bool NoteLinkedAmongMaxima(CHierNewsGroup* pParent, CFolderIndex& folder,
                               CHierNewsGroup* pChild);

    CChildTable& TableFor(const CHierNewsGroup* pParent);

    const bool m_bChainsOrdered;
    // Ordered chains: every (parent, name) linked or met, for equal names;
    // the children of kept folders in a table of their own.
    std::unique_ptr<CChildTable> m_pChildren;
    std::unique_ptr<CChildTable> m_pKeptChildren;
    std::vector<const CHierNewsGroup*> m_kept;
    // Ordered chains: the wide folders; otherwise every folder met.
    std::unordered_map<const CHierNewsGroup*, std::unique_ptr<CFolderIndex>> m_folders;
    // The folder of the last look-up, which the link that usually follows
    // goes to.
    const CHierNewsGroup* m_pLastParent = nullptr;
    CFolderIndex* m_pLastFolder = nullptr;
};
