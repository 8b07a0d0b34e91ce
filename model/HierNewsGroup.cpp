#include "model/HierNewsGroup.h"

#include "hierlist/HierTreeWalk.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CHierNewsGroup, CHierListItem)

static_assert(sizeof(void*) != 8 || sizeof(CHierNewsGroup) == 48,
              "a node keeps its 16-bit fields in the base's tail padding");

CHierNewsGroup::CHierNewsGroup(const CString& strName, BOOL bHasArticles)
    : m_bHasArticles(bHasArticles), m_strName(strName) {}

CHierNewsGroup::CHierNewsGroup(CString&& strName, BOOL bHasArticles)
    : m_bHasArticles(bHasArticles), m_strName(std::move(strName)) {}

CHierNewsGroup::~CHierNewsGroup() {
    CHierNewsGroup* pChild = m_pFirstChild;
    while (pChild != nullptr) {
        CHierNewsGroup* pNext = pChild->m_pNextSibling;
        DeleteNode(pChild);
        pChild = pNext;
    }
    DeleteRecord(m_pGroup);
}

int CHierNewsGroup::CountRowsBelow(BOOL bAll) {
    return CountRowsBelowOf(this, bAll);
}

int CHierNewsGroup::ListRowsBelow(CHierRowSink& sink) {
    return ListRowsBelowOf(this, sink);
}

int CHierNewsGroup::CloseRows(int nRow, CHierRowReader& rows,
                              std::vector<CHierListItem*>& released) {
    return CloseRowsOf(this, nRow, rows, released);
}

void DeleteNode(CHierNewsGroup* pNode) {
    if (pNode == nullptr)
        return;
    if (pNode->m_bPlaced)
        pNode->~CHierNewsGroup();
    else
        delete pNode;
}

void CHierNewsGroup::SetName(const CString& strName) {
    // A fresh copy of exactly the new length: names shrink component by
    // component during insertion, and the tree should not keep the slack.
    m_strName = CString(strName.GetString(), strName.GetLength());
}

SHORT CHierNewsGroup::GetImageColumn() const {
    // The open state wins even over a node that folding turned into a group.
    if (m_bExpanded)
        return m_bHasArticles ? 3 : 2;
    if (HasChildren())
        return m_bHasArticles ? 1 : 0;
    return m_bHasArticles ? 4 : 5;
}

// Folding merges a node that has a single child with that child, repeatedly,
// and folds the children of a node that has several. For the chain
//   comp (folder) -> lang (folder) -> c++ (group "comp.lang.c++")
// the first merge gives "comp.lang" holding c++, the second "comp.lang.c++"
// holding the record and no children: one group row at comp's level. The
// merged node keeps its own level, flag and open state; everything moved up
// loses one level per merge.
void CHierNewsGroup::Fold() {
    // The chain is measured first so that the dotted name is made once, at
    // its final length, rather than grown by every merge.
    // A node's name is read only when it has a chain to merge: a repeated
    // search folds a results tree that is folded almost everywhere, and
    // reading every name there would wait for memory at every node.
    SHORT nMerged = 0;
    size_t nLength = 0;
    if (m_pFirstChild != nullptr && m_pFirstChild->m_pNextSibling == nullptr)
        nLength = static_cast<size_t>(m_strName.GetLength());
    for (CHierNewsGroup* pOnly = m_pFirstChild;
         pOnly != nullptr && pOnly->m_pNextSibling == nullptr; pOnly = pOnly->m_pFirstChild) {
        nLength += 1 + static_cast<size_t>(pOnly->m_strName.GetLength());
        ++nMerged;
    }
    if (nMerged != 0) {
        CString strDotted;
        char* pch = strDotted.GetBufferSetLength(static_cast<int>(nLength));
        const auto append = [&pch](const CString& str) {
            std::memcpy(pch, str.GetString(), static_cast<size_t>(str.GetLength()));
            pch += str.GetLength();
        };
        append(m_strName);
        for (SHORT n = 0; n < nMerged; ++n) {
            CHierNewsGroup* pOnly = m_pFirstChild;
            *pch++ = '.';
            append(pOnly->m_strName);
            m_pFirstChild = pOnly->m_pFirstChild;
            // Only a results folder that had become a group node and then
            // received children holds a record of its own here; the child's
            // record wins.
            DeleteRecord(m_pGroup);
            m_pGroup = pOnly->m_pGroup;
            pOnly->m_pFirstChild = nullptr;
            pOnly->m_pGroup = nullptr;
            DeleteNode(pOnly);
        }
        m_strName = std::move(strDotted);
    }
    // The levels below change only by the number of merges, so they are
    // lowered once by that number rather than once per merge.
    for (CHierNewsGroup* pChild = m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        if (nMerged != 0)
            LowerLevelsBy(pChild, nMerged);
        pChild->Fold();
    }
}

void LowerLevels(CHierNewsGroup* pNode) {
    LowerLevelsBy(pNode, 1);
}

void LowerLevelsBy(CHierNewsGroup* pNode, SHORT nLevels) {
    pNode->m_nLevel = static_cast<SHORT>(pNode->m_nLevel - nLevels);
    for (CHierNewsGroup* pChild = pNode->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling)
        LowerLevelsBy(pChild, nLevels);
}
