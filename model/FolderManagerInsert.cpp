// Placing a group into the tree by the components of its dotted name.
#include "model/FolderManager.h"

#include "model/InsertFingers.h"
#include "model/NameComponents.h"
#include "model/SiblingIndex.h"
#include "model/TreeArena.h"
#include "platform/core/collate.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {
// The bytes of x that are 0 have their top bit set in the result; so may
// bytes above the first such one, never bytes below it.
constexpr uint64_t ZeroBytes(uint64_t x) {
    constexpr uint64_t nOnes = 0x0101010101010101ULL;
    return (x - nOnes) & ~x & (nOnes << 7);
}

// Where the first separator ("." or a space) of text stands, or its size.
// Names are read eight bytes at a time: splitting them is a good part of
// placing a search's copies.
size_t FirstSeparator(std::string_view text) {
    constexpr uint64_t nDots = 0x2E2E2E2E2E2E2E2EULL;
    constexpr uint64_t nSpaces = 0x2020202020202020ULL;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= text.size(); i += sizeof(uint64_t)) {
        uint64_t x;
        std::memcpy(&x, text.data() + i, sizeof x);
        if constexpr (std::endian::native == std::endian::little) {
            const uint64_t nFound = ZeroBytes(x ^ nDots) | ZeroBytes(x ^ nSpaces);
            if (nFound != 0)
                return i + static_cast<size_t>(std::countr_zero(nFound)) / 8;
        } else {
            break;
        }
    }
    while (i < text.size() && text[i] != '.' && text[i] != ' ')
        ++i;
    return i;
}
} // namespace

std::string_view TakeFirstComponent(std::string_view& rest) {
    const size_t nFirst = FirstSeparator(rest);
    std::string_view first = rest.substr(0, nFirst);
    rest = nFirst < rest.size() ? rest.substr(nFirst + 1) : std::string_view();
    return first;
}

CString CFolderManager::SplitFirstComponent(CHierNewsGroup* pNode) {
    CString strText = pNode->GetText();
    std::string_view rest = strText.View();
    std::string_view first = TakeFirstComponent(rest);
    pNode->SetName(CString(rest));
    return CString(first);
}

// The last child of pParent whose name is less than or equal to the component
// in lstrcmp order, or null when the component sorts before every child.
CHierNewsGroup* CFolderManager::FindInsertionPlace(CHierNewsGroup* pParent, SHORT nDepth,
                                                   std::string_view component, bool& bEqual) {
    if (m_pFingers != nullptr)
        return m_pFingers->FindPlace(pParent, nDepth, component, bEqual);
    if (pParent->m_pFirstChild == nullptr) {
        // Every component after the first new one lands here.
        bEqual = false;
        return nullptr;
    }
    if (m_pSiblingIndex != nullptr)
        return m_pSiblingIndex->FindPlace(pParent, component, &bEqual);
    CHierNewsGroup* pPlace = CSiblingIndex::WalkToPlace(pParent, component);
    bEqual = pPlace != nullptr && CSiblingIndex::Compare(component, pPlace->m_strName) == 0;
    return pPlace;
}

inline void CFolderManager::NotePassedFolder(CHierNewsGroup* pNode) {
    if (!pNode->m_bPassed) {
        pNode->m_bPassed = true;
        m_passed.push_back(pNode);
    }
}

inline void CFolderManager::NotePassedGroup(CHierNewsGroup* pNode) {
    if (!pNode->m_bPassed) {
        pNode->m_bPassed = true;
        m_passedGroups.push_back(pNode);
    }
}

void CFolderManager::NoteLinked(CHierNewsGroup* pParent, CHierNewsGroup* pChild) {
    if (m_pFingers != nullptr)
        m_pFingers->NoteLinked(pParent, pChild);
    else if (m_pSiblingIndex != nullptr)
        m_pSiblingIndex->NoteLinked(pParent, pChild);
}

// The group's name is taken apart component by component, as
// SplitFirstComponent would take apart the name of a node made for the group
// (N below), and each pass places the next component C. P is the last child
// of the current parent that sorts at or before C. Then:
//   a/b  C is new here: link a node for C after P (or first), and descend;
//        on the last component that node is N, which takes the record.
//   c    P is a group node named C: it becomes a folder holding its old group
//        one level down, and the path continues inside it.
//   d    P is a folder named C: descend into it. If C was the last component
//        and P has children, the group goes inside P under the same name.
// A group that ends on c or d, or meets an empty component, is dropped.
// Working on views of the record's name rather than renaming N saves three
// string allocations per component; N shows the end of the record's name
// where that is kept in an arena (NewCopyNodeIn).
void CFolderManager::InsertGroup(CHierNewsGroup* pParent, CNewsGroup* pGroup) {
    if (!PlaceByComponents<false>(
            pParent, AsArenaFolder(pParent), pGroup->m_strName.View(), pGroup->m_bHasArticles,
            [pGroup] { return pGroup; }, &pGroup->m_strName))
        DeleteRecord(pGroup);
}

// A repeated search drops almost every copy (each meets its earlier copy),
// so the copy is made only where it is placed. Every folder the copy goes
// through is noted, so that folding afterwards visits only those.
void CFolderManager::InsertCopy(CHierNewsGroup* pParent, CArenaFolder* pTop,
                                const CHierNewsGroup* pSource) {
    const CNewsGroup* pGroup = pSource->m_pGroup;
    // The top folder's records are reached through pTop, known already, not
    // asked for again for each copy made. The node that takes the copy
    // shows the source node's name when it is the same.
    PlaceByComponents<true>(
        pParent, pTop, pGroup->m_strName.View(), pGroup->m_bHasArticles,
        [pParent, pTop, pGroup] {
            return pTop != nullptr ? pTop->Records().NewRecordSharingName(*pGroup)
                                   : NewCopyBelow(pParent, *pGroup);
        },
        &pSource->m_strName);
}

namespace {
// Links pNew after pPlace among pParent's children, or first when pPlace is
// null.
void LinkAfter(CHierNewsGroup* pParent, CHierNewsGroup* pPlace, CHierNewsGroup* pNew) {
    if (pPlace == nullptr) {
        pNew->m_pNextSibling = pParent->m_pFirstChild;
        pParent->m_pFirstChild = pNew;
    } else {
        pNew->m_pNextSibling = pPlace->m_pNextSibling;
        pPlace->m_pNextSibling = pNew;
    }
}
} // namespace

// Whether the component, followed by the rest of the name, would become a
// chain of new folders that folding joins into the very bytes they stand at:
// a dot after the component, and components after it that are not empty and
// are parted by dots alone, the last one not followed by a separator.
bool CFolderManager::FoldsOnItsOwn(std::string_view component, std::string_view rest) {
    if (component.data() + component.size() + 1 != rest.data() ||
        component.data()[component.size()] != '.' || rest.empty() || rest.front() == '.' ||
        rest.back() == '.')
        return false;
    char chBefore = '.';
    for (const char ch : rest) {
        if (ch == ' ' || (ch == '.' && chBefore == '.'))
            return false;
        chBefore = ch;
    }
    return true;
}

// A group node whose case c was put off (a record and the passed mark)
// becomes the folders it stands for. Named with one component, it stands
// for the folder of that name holding the group under the same name again;
// named with dotted components (made by FoldsOnItsOwn's short cut), for the
// chain of folders they spell, the group at its end. The folders carry the
// node's flag, and each is one level further down.
void CFolderManager::MakePutOffFolders(CHierNewsGroup* pNode, CTreeArena* pArena) {
    const std::string dotted(pNode->m_strName.View());
    std::string_view rest = dotted;
    const std::string_view first = TakeFirstComponent(rest);
    if (rest.empty())
        rest = first;
    else
        SetNodeNameIn(pArena, pNode, first);
    CNewsGroup* pGroup = pNode->m_pGroup;
    pNode->m_pGroup = nullptr;
    CHierNewsGroup* pParent = pNode;
    while (!rest.empty()) {
        const std::string_view component = TakeFirstComponent(rest);
        CHierNewsGroup* pFolder = NewNodeIn(pArena, component, pNode->m_bHasArticles);
        pFolder->m_nLevel = static_cast<SHORT>(pParent->m_nLevel + 1);
        pParent->m_pFirstChild = pFolder;
        NoteLinked(pParent, pFolder);
        // The folders are folded with the others the copies went into; the
        // group at the end is not marked.
        if (!rest.empty())
            NotePassedFolder(pFolder);
        pParent = pFolder;
    }
    pParent->m_pGroup = pGroup;
}

// The walk of InsertGroup for a record of the given name, made by
// makeRecord when it is placed; false when it is not. With bMarkPassed every
// node the walk descends into is noted for the fold that ends a search.
// pTop is AsArenaFolder(pParent), asked once by a caller that places many.
template <bool bMarkPassed, class MakeRecord>
bool CFolderManager::PlaceByComponents(CHierNewsGroup* pParent, CArenaFolder* pTop,
                                       std::string_view name, BOOL bHasArticles,
                                       MakeRecord makeRecord, const CString* pShownName) {
    std::string_view rest = name; // N's name
    // Below a top folder with arenas the nodes are made there.
    CTreeArena* pArena = pTop != nullptr ? &pTop->Nodes() : nullptr;
    SHORT nLevel = 0;
    // A copy goes through the folders it shares with the previous copy
    // without looking them up (CInsertFingers::SharedSteps).
    CInsertFingers* pSteps = bMarkPassed ? m_pFingers.get() : nullptr;
    if (pSteps != nullptr) {
        const size_t nShared = pSteps->SharedSteps(name);
        pSteps->BeginName(name, nShared);
        if (nShared > 0) {
            // Each step is a pass of case d through a folder: the OR.
            if (bHasArticles != 0) {
                for (size_t i = 0; i < nShared; ++i) {
                    CHierNewsGroup* pFolder = pSteps->StepFolder(i);
                    pFolder->m_bHasArticles =
                        static_cast<BOOL>(pFolder->m_bHasArticles | bHasArticles);
                }
            }
            pParent = pSteps->StepFolder(nShared - 1);
            rest = name.substr(pSteps->StepSeparator(nShared - 1) + 1);
            nLevel = static_cast<SHORT>(nShared);
        }
    }
    // Where the separator after the component just taken stands.
    auto separatorAt = [name, &rest] { return static_cast<size_t>(rest.data() - name.data()) - 1; };

    std::string_view component = TakeFirstComponent(rest);
    while (!component.empty()) {
        ++nLevel;
        bool bEqual = false;
        CHierNewsGroup* pPlace = FindInsertionPlace(pParent, nLevel, component, bEqual);
        const bool bLast = rest.empty();
        if (!bEqual) {
            // Cases a and b.
            if constexpr (bMarkPassed) {
                // In results that earlier searches left folded, a copy that
                // meets a new component here goes on through new folders
                // alone, one for each component after it, and the fold
                // joins them into one group node. That node is made at once
                // with the dotted name, which is the rest of the copy's name
                // when its components are plain (CFolderManager::
                // FoldsOnItsOwn), and marked: a later copy that reaches it
                // makes the folders first, as for a put-off case c below.
                // In a new results folder the next copy almost always
                // continues through the same folders, unless the copy's
                // source is that very group node in its own tree (its name
                // is the rest of the copy's): the copies from the source's
                // top folder go into the chain no further, and those from
                // the other one seldom. Made there and merged by the fold,
                // such a chain left a node and names behind in the arena
                // (11 MB at 10^6 groups, besides the dotted names); the node
                // made at once shows its source's name.
                const std::string_view dotted(
                    component.data(),
                    static_cast<size_t>(name.data() + name.size() - component.data()));
                if (!bLast && m_pFingers != nullptr && m_pFingers->AnyOrderChains() &&
                    (!m_bFreshResults || (pShownName != nullptr && pShownName->View() == dotted)) &&
                    FoldsOnItsOwn(component, rest)) {
                    CHierNewsGroup* pNew = NewCopyNodeIn(pArena, dotted, pShownName, bHasArticles);
                    pNew->m_nLevel = nLevel;
                    LinkAfter(pParent, pPlace, pNew);
                    pNew->m_pGroup = makeRecord();
                    NoteLinked(pParent, pNew);
                    NotePassedGroup(pNew);
                    return true;
                }
            }
            CHierNewsGroup* pNew = bLast
                                       ? NewCopyNodeIn(pArena, component, pShownName, bHasArticles)
                                       : NewNodeIn(pArena, component, bHasArticles);
            pNew->m_nLevel = nLevel;
            LinkAfter(pParent, pPlace, pNew);
            if (bLast)
                pNew->m_pGroup = makeRecord();
            NoteLinked(pParent, pNew);
            if (bLast)
                return true;
            if constexpr (bMarkPassed)
                NotePassedFolder(pNew);
            if (pSteps != nullptr)
                pSteps->NoteStep(pNew, separatorAt());
            pParent = pNew;
        } else {
            if (pPlace->m_pGroup != nullptr) {
                // A copy's node that holds a record and is marked passed is
                // a group whose case c was put off (below): in truth it is
                // the folder holding that group, as it becomes now.
                const bool bPutOff = bMarkPassed && pPlace->m_bPassed;
                if constexpr (bMarkPassed) {
                    // Case c on the last component drops the copy, and the
                    // fold that ends the search merges the new folder with
                    // its only child again, into the group node "C.C" (as
                    // "jobs.jobs"). A repeated search meets its earlier copy
                    // at almost every group: the node keeps its record and
                    // is only marked, FoldPassed renames it, and no node is
                    // made nor merged. Should a later copy reach it, it is
                    // made the folder first. The new node's name would be
                    // the component's bytes, which equal the node's here.
                    if (!bPutOff && bLast &&
                        CSiblingIndex::SameBytes(pPlace->m_strName, component)) {
                        NotePassedGroup(pPlace);
                        return false;
                    }
                }
                if (bPutOff) {
                    // Marked already, as a group: now among the folders,
                    // ahead of the folders it is made, which the fold
                    // then takes before it.
                    m_passed.push_back(pPlace);
                    MakePutOffFolders(pPlace, pArena);
                } else {
                    // Case c.
                    CHierNewsGroup* pFolded = NewNodeIn(pArena, component, pPlace->m_bHasArticles);
                    pFolded->m_pNextSibling = pPlace->m_pFirstChild;
                    pFolded->m_nLevel = static_cast<SHORT>(pPlace->m_nLevel + 1);
                    pFolded->m_pGroup = pPlace->m_pGroup;
                    pPlace->m_pGroup = nullptr;
                    pPlace->m_pFirstChild = pFolded;
                    NoteLinked(pPlace, pFolded);
                }
                // A put-off case c was a folder with children already: the
                // last component goes inside it, as case d has it.
                if (bPutOff && bLast)
                    rest = component;
            } else if (bLast && pPlace->m_pFirstChild != nullptr) {
                // Case d on the last component: one more pass, inside P.
                rest = component;
            }
            // A folder by now (case c made it one).
            if constexpr (bMarkPassed)
                NotePassedFolder(pPlace);
            pParent = pPlace;
            if (rest.empty())
                break;             // N ends on an existing node: not placed
            if (bHasArticles != 0) // OR, leaving the node unread for 0
                pPlace->m_bHasArticles = static_cast<BOOL>(pPlace->m_bHasArticles | bHasArticles);
            if (pSteps != nullptr && !bLast)
                pSteps->NoteStep(pPlace, separatorAt());
        }
        component = TakeFirstComponent(rest);
    }
    return false;
}
