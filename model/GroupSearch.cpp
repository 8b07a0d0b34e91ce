// The group search: copies of matching groups under "Search Results".
#include "model/FolderManager.h"
#include "model/TreeArena.h"

#include "model/BoundedMatching.h"
#include "model/FreedMemory.h"
#include "model/GroupMatcher.h"
#include "model/NameComponents.h"
#include "platform/core/appservices.h"
#include "resources/resource.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// Asks for the string's length and first bytes, which lie together.
void FetchName(const CString& str) {
    __builtin_prefetch(str.GetString() - 2);
}

// A group node given the dotted name of a merge shows it as the end of its
// record's name where it is exactly that end (as the loaded tree's nodes do,
// RecordNameEndAt), instead of a copy in the results' node arena: the
// record's name stays in its top folder's records arena, which outlives the
// results, since they are deleted before their sources. false where it is
// not, the node unchanged.
bool ShowRecordNameEnd(CHierNewsGroup* pNode, CTreeArena* pNames, std::string_view dotted) {
    if (pNames == nullptr || pNode->m_pGroup == nullptr)
        return false;
    const int nFirst = RecordNameEndAt(pNode->m_pGroup, dotted);
    if (nFirst < 0)
        return false;
    // RecordNameEndAt has read the name: placed, and its end after a '.'
    // holds no null.
    pNode->m_strName.SharePlacedUnread(pNode->m_pGroup->m_strName, nFirst);
    return true;
}

// The name "C.C" for a node named C, made without the string's own
// bookkeeping for the short names that almost all are.
void PlaceNameTwice(CHierNewsGroup* pNode, CTreeArena* pNames, std::string& dotted) {
    const std::string_view name = pNode->m_strName.View();
    char buffer[128];
    if (pNames == nullptr || 2 * name.size() + 1 > sizeof buffer) {
        dotted.assign(name).append(1, '.').append(name);
        if (!ShowRecordNameEnd(pNode, pNames, dotted))
            SetNodeNameIn(pNames, pNode, dotted);
        return;
    }
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '.';
    std::memcpy(buffer + name.size() + 1, name.data(), name.size());
    const std::string_view twice(buffer, 2 * name.size() + 1);
    if (!ShowRecordNameEnd(pNode, pNames, twice))
        pNames->PlaceName(pNode->m_strName, twice);
}

// Merges a node that has a single child with that child, repeatedly, as
// CHierNewsGroup::Fold does, and lowers everything moved up by the number of
// merges. The dotted name is made in the results' node arena when there is
// one, as the nodes are.
void MergeChain(CHierNewsGroup* pNode, CTreeArena* pNames, std::string& dotted) {
    if (pNode->m_pFirstChild == nullptr || pNode->m_pFirstChild->m_pNextSibling != nullptr)
        return;
    SHORT nMerged = 0;
    dotted.assign(pNode->m_strName.View());
    do {
        CHierNewsGroup* pOnly = pNode->m_pFirstChild;
        dotted += '.';
        dotted.append(pOnly->m_strName.View());
        pNode->m_pFirstChild = pOnly->m_pFirstChild;
        // As in Fold: a node's own record gives way to its child's.
        DeleteRecord(pNode->m_pGroup);
        pNode->m_pGroup = pOnly->m_pGroup;
        pOnly->m_pFirstChild = nullptr;
        pOnly->m_pGroup = nullptr;
        DeleteNode(pOnly);
        ++nMerged;
    } while (pNode->m_pFirstChild != nullptr && pNode->m_pFirstChild->m_pNextSibling == nullptr);
    if (!ShowRecordNameEnd(pNode, pNames, dotted))
        SetNodeNameIn(pNames, pNode, dotted);
    for (CHierNewsGroup* pChild = pNode->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling)
        LowerLevelsBy(pChild, nMerged);
}

const char s_szSearchStopped[] =
    "The search took too long and was stopped.\n\n"
    "Nothing was added to the list. Patterns that refer back to a group, "
    "such as \\1, can take very long on long names.";
const char s_szSearchFailed[] = "The search failed and was stopped.\n\n"
                                "Nothing was added to the list.";
} // namespace

void CFolderManager::SearchGroups(CString strPattern) {
    CGroupMatcher matcher;
    LPCSTR pszError = matcher.Compile(strPattern);
    if (pszError != nullptr) {
        CString strMessage = CString("The search pattern is invalid:\n\n") + pszError;
        AfxMessageBox(strMessage, MB_OK);
        return;
    }

    // Every name is matched before the tree changes, so that a search that
    // is stopped leaves the tree exactly as it was. The copies are made in
    // the order the groups are met, depth first in tree order.
    // The list is made at its size (the last search's count of groups)
    // rather than grown by doubling: a search for "." copies every group.
    std::vector<const CHierNewsGroup*> found;
    found.reserve(m_nGroupsGathered != 0 ? m_nGroupsGathered : 4096);
    switch (MatchGroupsWithinBudget(matcher, {m_pSubscribed, m_pUnsubscribed}, found,
                                    m_nGroupsGathered,
                                    std::chrono::milliseconds(m_nSearchBudgetMs))) {
    case EMatchOutcome::Done:
        break;
    case EMatchOutcome::Stopped:
        AfxMessageBox(s_szSearchStopped, MB_OK);
        return;
    case EMatchOutcome::Failed:
        AfxMessageBox(s_szSearchFailed, MB_OK);
        return;
    }

    // A search that copies many groups into a new results folder grows the
    // tree by about 100 bytes a copy. What the allocator keeps of blocks
    // freed earlier (the load's lists and indexes, the matching's) is given
    // back first: it would otherwise stay resident beside the new copies
    // wherever they do not reuse it, and be the search's peak. The lists
    // read while copying and folding give their pages back as they are
    // read, and after the fold what they freed goes too, before the list
    // box adds its rows. A search into earlier results drops almost every
    // copy it makes: its freed blocks are left for the next one.
    const BOOL bFreshResults = !m_bHaveResults;
    const bool bGrowsMuch = bFreshResults && found.size() >= m_nGiveBackFromCopies;
    m_bGiveBackLists = bGrowsMuch;
    if (bGrowsMuch)
        ReturnFreedPages();
    CHierNewsGroup* pResults;
    if (!m_bHaveResults) {
        CString strTitle;
        strTitle.LoadString(IDS_SEARCH_RESULTS);
        pResults = new CArenaFolder(strTitle, FALSE);
        pResults->m_pNextSibling = m_pRoot->m_pFirstChild;
        m_pRoot->m_pFirstChild = pResults;
        m_bHaveResults = TRUE;
    } else {
        // Nothing else is ever linked ahead of the results folder.
        pResults = m_pRoot->m_pFirstChild;
        if (!found.empty())
            UnfoldResults(pResults);
    }

    // The copies arrive in tree order, so each is placed by walking on from
    // the previous one's place. A folder folded by earlier searches has
    // chains of unknown order, and even a new one holds the group nodes that
    // stand for folded chains of their sources (PlaceByComponents), which
    // sort by their first component: the fingers allow for both.
    {
        m_bFreshResults = bFreshResults;
        CInOrderBatch batch(*this, true);
        // The nodes entered: about one for every three copies into a new
        // results folder (its folders), one or a little more for each copy
        // of a group found again (the groups it meets, which the fold
        // renames, and their folders).
        m_passed.reserve(bFreshResults ? found.size() / 2 : found.size() / 4);
        if (!bFreshResults)
            m_passedGroups.reserve(found.size());
        InsertCopies(found, pResults);
    }
    std::vector<const CHierNewsGroup*>().swap(found);
    FoldPassed(pResults);
    if (bGrowsMuch)
        ReturnFreedPages();
}

// Folding as CHierNewsGroup::Fold does, at the nodes the search's copies
// went into only. Every other subtree of the results was folded by the
// search that made it and has not changed since: insertion only adds
// children, so a node that had two children or none before has two or more
// now, or its first. A chain to merge therefore starts at a node the copies
// went into (or at the results folder). The nodes are taken deepest first,
// children before their parents, so that a merge never deletes a node still
// to be taken; the result is the top-down fold's, without visiting the
// siblings of every node passed.
void CFolderManager::FoldPassed(CHierNewsGroup* pResults) {
    CArenaFolder* pArenaFolder = AsArenaFolder(pResults);
    CTreeArena* pNames = pArenaFolder != nullptr ? &pArenaFolder->Nodes() : nullptr;
    std::string dotted;
    // The nodes lie wherever the copies found them, and their names apart
    // from them: each node is asked for a few entries ahead, and a group's
    // name (where the node, come by then, tells) half as many.
    constexpr size_t nAhead = 16;
    constexpr size_t nNamesAhead = nAhead / 2;
    // First the groups whose case c was put off (PlaceByComponents): the
    // folder each would have become and the group it would have held merge
    // into one group node named twice. One made with a dotted name has the
    // name its folders would have been folded into. A group node has no
    // children, so no merge below it waits for this; a parent whose only
    // child it is takes the name on in its own merge, below. One made the
    // folders it stood for is folded with the folders.
    // Each list is read once while the fold places dotted names: the pages
    // read are given back as it goes (model/FreedMemory.h).
    CReadOnceFront<CHierNewsGroup*> groupsRead(m_passedGroups, m_bGiveBackLists);
    for (size_t i = 0; i < m_passedGroups.size(); ++i) {
        groupsRead.Passed(i);
        if (i + nAhead < m_passedGroups.size())
            __builtin_prefetch(m_passedGroups[i + nAhead]);
        if (i + nNamesAhead < m_passedGroups.size())
            FetchName(m_passedGroups[i + nNamesAhead]->m_strName);
        CHierNewsGroup* pNode = m_passedGroups[i];
        if (pNode->m_pGroup == nullptr)
            continue;
        pNode->m_bPassed = false;
        if (pNode->m_strName.View().find('.') == std::string_view::npos)
            PlaceNameTwice(pNode, pNames, dotted);
    }
    std::vector<CHierNewsGroup*>().swap(m_passedGroups);
    // A node that is its parent's only child is merged with its own chain
    // first and then, with the name that gave it, into its parent's: the
    // names and levels are those of one merge from the parent, and the list
    // need not keep each node's parent (a name placed for the node's chain
    // alone is left behind where its chain ends in a folder, seldom).
    CReadOnceBack<CHierNewsGroup*> passedRead(m_passed, m_bGiveBackLists);
    for (auto it = m_passed.rbegin(); it != m_passed.rend(); ++it) {
        passedRead.Passed(static_cast<size_t>(m_passed.rend() - it) - 1);
        // Only asked for by address: a merge deletes nodes of the list.
        if (static_cast<size_t>(m_passed.rend() - it) > nAhead)
            __builtin_prefetch(it[nAhead]);
        CHierNewsGroup* pNode = *it;
        pNode->m_bPassed = false;
        MergeChain(pNode, pNames, dotted);
    }
    std::vector<CHierNewsGroup*>().swap(m_passed);
    // The folder's own name outlives its arenas, which go first when it is
    // deleted: it stays on the heap.
    MergeChain(pResults, nullptr, dotted);
}

// When a search's only result folded the results folder into a group node
// ("Search Results.comp.lang.perl"), copies inserted below it would hang
// under a node that keeps its record: a leaf whose children can never be
// opened. The node becomes the folder again, holding the chain it had
// folded, as insertion turns a group node into a folder:
//   G "Search Results.comp.lang.perl"  ->  F "Search Results"
//                                             F comp  F lang  G perl
// so that old and new results stand side by side; the folding that ends the
// search joins what is still a single chain. Folded names are the title and
// the components joined by dots, and a component holds neither a dot nor a
// space, so the chain is read back from the name.
void CFolderManager::UnfoldResults(CHierNewsGroup* pResults) {
    if (pResults->m_pGroup == nullptr)
        return;
    CString strTitle;
    strTitle.LoadString(IDS_SEARCH_RESULTS);
    const CString strFolded = pResults->m_strName; // the node is renamed below
    std::string_view rest = strFolded.View();
    const std::string_view title = strTitle.View();
    if (rest.size() > title.size() && rest.substr(0, title.size()) == title &&
        rest[title.size()] == '.')
        rest.remove_prefix(title.size() + 1);
    else
        TakeFirstComponent(rest); // not made by this program's folding: keep its first part
    CNewsGroup* pGroup = pResults->m_pGroup;
    const BOOL bHasArticles = pGroup->m_bHasArticles;
    pResults->m_pGroup = nullptr;
    pResults->SetName(strTitle);

    CHierNewsGroup* pParent = pResults;
    SHORT nLevel = pResults->m_nLevel;
    while (!rest.empty() || pParent == pResults) {
        std::string_view component = TakeFirstComponent(rest);
        auto* pNode = new CHierNewsGroup(CString(component), bHasArticles);
        pNode->m_nLevel = ++nLevel;
        // The folders are folded again after the search, with the nodes the
        // copies go into. The group at the end is not marked: a marked node
        // with a record is one whose case c was put off (PlaceByComponents).
        if (!rest.empty()) {
            pNode->m_bPassed = true;
            m_passed.push_back(pNode);
        }
        pNode->m_pNextSibling = pParent->m_pFirstChild;
        pParent->m_pFirstChild = pNode;
        pParent = pNode;
    }
    pParent->m_pGroup = pGroup;
}

// The copies keep the tree order in which the groups were gathered. Records
// are fetched ahead: a walk that matches and inserts as it goes waits for
// memory at every node and record of a large tree.
void CFolderManager::InsertCopies(std::vector<const CHierNewsGroup*>& found,
                                  CHierNewsGroup* pResults) {
    // In three steps: the source node, then (its pointers read by then
    // without a wait) its record and its name, which lies apart from it,
    // then the record's name.
    constexpr size_t nNamesAhead = 8;
    constexpr size_t nRecordsAhead = 2 * nNamesAhead;
    constexpr size_t nNodesAhead = 3 * nNamesAhead;
    CArenaFolder* pTop = AsArenaFolder(pResults);
    // The list is read once, and its pages are given back as the copies
    // grow (model/FreedMemory.h).
    CReadOnceFront<const CHierNewsGroup*> foundRead(found, m_bGiveBackLists);
    for (size_t i = 0; i < found.size(); ++i) {
        foundRead.Passed(i);
        if (i + nNodesAhead < found.size())
            __builtin_prefetch(found[i + nNodesAhead]);
        if (i + nRecordsAhead < found.size()) {
            __builtin_prefetch(found[i + nRecordsAhead]->m_pGroup);
            FetchName(found[i + nRecordsAhead]->m_strName);
        }
        if (i + nNamesAhead < found.size())
            FetchName(found[i + nNamesAhead]->m_pGroup->m_strName);
        InsertCopy(pResults, pTop, found[i]);
    }
}
