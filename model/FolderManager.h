// CFolderManager: the owner of the newsgroup tree.
//
// The tree has an invisible root "(root)" with the folders "Subscribed" and
// "Unsubscribed" (and, after the first search, "Search Results" ahead of
// them). Below them every component of a dotted group name is a folder;
// folding then shows single chains as one dotted row. Constructing the
// manager loads newsrc from the current directory, or the built-in list when
// that file cannot be opened.
#pragma once

#include "model/HierNewsGroup.h"
#include "model/NewsGroup.h"
#include "platform/core/object.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class CArenaFolder;
class CInsertFingers;
class CrePattern;
class CSiblingIndex;
class CTreeArena;
struct CParsedNewsrc;

class CFolderManager : public CObject {
    DECLARE_DYNAMIC(CFolderManager)
public:
    // Builds the fixed top of the tree and loads newsrc from the current
    // directory (or the built-in list), reporting progress through the
    // application's status bar.
    CFolderManager();
    // The same with the subscription file named by the user instead.
    explicit CFolderManager(LPCSTR lpszNewsrcPath);
    // Deletes the whole tree with every record.
    ~CFolderManager() override;
    CFolderManager(const CFolderManager&) = delete;
    CFolderManager& operator=(const CFolderManager&) = delete;

    // Places a new record below pParent by the components of its name, keeping
    // every folder's children in lstrcmp order. The record belongs to the tree
    // from now on; a name that cannot be placed is dropped with its record.
    void InsertGroup(CHierNewsGroup* pParent, CNewsGroup* pGroup);
    // Returns the first component of the node's name (up to a "." or a space)
    // and leaves the rest after that separator as the node's name.
    static CString SplitFirstComponent(CHierNewsGroup* pNode);

    // Adds copies of every group whose full name matches the regular
    // expression to the "Search Results" folder; tells the user when the
    // expression does not compile, or when matching every name takes longer
    // than m_nSearchBudgetMs, in which case the tree is left as it was.
    void SearchGroups(CString strPattern);
    // The time the matching of one search may take. Two seconds leave room
    // for the placing and folding that follow within the three seconds a
    // user waits at most; an ordinary pattern matches a whole server's
    // 109,364 names in 20 to 80 ms.
    unsigned m_nSearchBudgetMs = 2000;
    // From this many copies into a new results folder a search gives freed
    // memory back as it goes (model/FreedMemory.h): some 50 MB of new tree,
    // the peak of a large list. A page given back that the copies would
    // have reused is faulted in again: below this that cost a tenth of a
    // search of 10^5 copies and saved little; at 10^6 it saves 15 MB.
    size_t m_nGiveBackFromCopies = size_t(1) << 19;

    // While an object of this class lives, insertions into the manager use a
    // sibling index instead of walking every child chain. Loading and
    // searching hold one; it is freed with the object. bChainsOrdered says
    // that no folder below the insertion parents was renamed by folding, so
    // every chain is still in lstrcmp order (true while loading);
    // nExpectedGroups, when known, sizes the index up front. The tree must
    // not be folded while a batch lives.
    class CInsertBatch {
    public:
        explicit CInsertBatch(CFolderManager& manager, BOOL bChainsOrdered = FALSE,
                              size_t nExpectedGroups = 0);
        ~CInsertBatch();
        CInsertBatch(const CInsertBatch&) = delete;
        CInsertBatch& operator=(const CInsertBatch&) = delete;

    private:
        CFolderManager& m_manager;
        bool m_bOwnsIndex = false; // an inner batch leaves the outer one's index
    };

    // While an object of this class lives, insertions walk each chain on from
    // where the previous insertion at the same depth stopped (see
    // InsertFingers.h): for names arriving in tree order into chains built by
    // insertion alone, as the search's copies into a new results folder do.
    // The tree must not be folded while it lives. With bAnyOrderChains the
    // chains may be in any order, as in results that earlier searches left
    // folded.
    class CInOrderBatch {
    public:
        explicit CInOrderBatch(CFolderManager& manager, bool bAnyOrderChains = false);
        ~CInOrderBatch();
        CInOrderBatch(const CInOrderBatch&) = delete;
        CInOrderBatch& operator=(const CInOrderBatch&) = delete;

    private:
        CFolderManager& m_manager;
    };

    CHierNewsGroup* m_pRoot = nullptr;         // owned: the whole tree
    CHierNewsGroup* m_pSubscribed = nullptr;   // owned through the root
    CHierNewsGroup* m_pUnsubscribed = nullptr; // owned through the root
    BOOL m_bHaveResults = FALSE;               // the "Search Results" folder exists

private:
    void BuildTop();
    void LoadNewsrc(LPCSTR lpszNewsrcPath);
    void LoadBuiltInGroups();
    void PlaceParsedLines(CParsedNewsrc& parsed);
    void UnfoldResults(CHierNewsGroup* pResults);
    void FoldPassed(CHierNewsGroup* pResults);
    // Uses found up: the pages of the entries read are given back as it goes.
    void InsertCopies(std::vector<const CHierNewsGroup*>& found, CHierNewsGroup* pResults);
    // InsertGroup of a copy of the group node pSource's record, made only if
    // it is placed; pTop is AsArenaFolder(pParent).
    void InsertCopy(CHierNewsGroup* pParent, CArenaFolder* pTop, const CHierNewsGroup* pSource);
    // pShownName, if not null, is a name the node that takes the record may
    // show instead of a copy of its own (NewCopyNodeIn).
    template <bool bMarkPassed, class MakeRecord>
    bool PlaceByComponents(CHierNewsGroup* pParent, CArenaFolder* pTop, std::string_view name,
                           BOOL bHasArticles, MakeRecord makeRecord,
                           const CString* pShownName = nullptr);
    static bool FoldsOnItsOwn(std::string_view component, std::string_view rest);
    void MakePutOffFolders(CHierNewsGroup* pNode, CTreeArena* pArena);
    CHierNewsGroup* FindInsertionPlace(CHierNewsGroup* pParent, SHORT nDepth,
                                       std::string_view component, bool& bEqual);
    void NoteLinked(CHierNewsGroup* pParent, CHierNewsGroup* pChild);
    void NotePassedFolder(CHierNewsGroup* pNode);
    void NotePassedGroup(CHierNewsGroup* pNode);

    std::unique_ptr<CSiblingIndex> m_pSiblingIndex; // only inside a CInsertBatch
    std::unique_ptr<CInsertFingers> m_pFingers;     // only inside a CInOrderBatch
    // The nodes a search's copies went into, for the fold that ends the
    // search; each is marked m_bPassed meanwhile. Folders, in the order
    // first entered (a parent before its children); and apart the group
    // nodes, which the fold only renames (a repeated search marks one for
    // nearly every copy). A marked group node later made the folders it
    // stands for is entered again among the folders. The folders' list is
    // full when the copies are, at the search's peak: a node alone, without
    // its parent, halves it.
    std::vector<CHierNewsGroup*> m_passed;
    std::vector<CHierNewsGroup*> m_passedGroups;
    // The search's copies go into a results folder it made: a copy's new
    // chain is made as one group node only where its source's is one.
    bool m_bFreshResults = false;
    // The search's lists give their pages back as they are read
    // (model/FreedMemory.h): a search that grows the tree much.
    bool m_bGiveBackLists = false;
    size_t m_nGroupsGathered = 0; // by the last search, to size the next one's list
};

// The progress of loading after a line: the file position times 100 over its
// length, 1 to 100.
int NewsrcLoadPercent(unsigned long long nPosition, unsigned long long nLength);
