// CHierNewsGroup: a node of the newsgroup tree, a folder or a group.
//
// A folder is one component of dotted names ("comp", "lang") or a fixed
// title ("Subscribed"); a group node carries its CNewsGroup record. A node
// owns its whole child chain and its record. Children stand in ascending
// lstrcmp order of their names; the folder manager keeps that order.
#pragma once

#include "hierlist/HierListItem.h"
#include "model/NewsGroup.h"

class CHierNewsGroup : public CHierListItem {
    DECLARE_DYNAMIC(CHierNewsGroup)
public:
    CHierNewsGroup(const CString& strName, BOOL bHasArticles);
    // Takes the name over: insertion makes each component's string once.
    CHierNewsGroup(CString&& strName, BOOL bHasArticles);
    // Deletes the child chain, then the record.
    ~CHierNewsGroup() override;
    CHierNewsGroup(const CHierNewsGroup&) = delete;
    CHierNewsGroup& operator=(const CHierNewsGroup&) = delete;

    // The record of a group node; null for a folder.
    CNewsGroup* GetNewsGroup() const { return m_pGroup; }
    void SetName(const CString& strName);

    // Merges every folder of the subtree that has exactly one child with that
    // child, so that single chains show as one dotted row (see the .cpp).
    void Fold();

    // Final and of the node's own type, so that the walks below read the
    // fields directly.
    CHierNewsGroup* GetFirstChild() final { return m_pFirstChild; }
    CHierNewsGroup* GetNextSibling() final { return m_pNextSibling; }
    CString GetText() const override { return m_strName; }
    SHORT GetLevel() const final { return m_nLevel; }
    // Folders in the green row of the picture sheet, groups in the cyan one.
    SHORT GetImageRow() const override { return HasChildren() ? 2 : 3; }
    SHORT GetImageColumn() const override;
    BOOL HasChildren() const final { return m_pGroup == nullptr; }

    // A node owns its children for good: nothing to release on a collapse.
    void ReleaseChildren() final {}
    static constexpr bool s_bKeepsChildren = true;

    // The list box's expansion and collapse walks on this type: the same
    // walks as the item interface's, without a virtual call per node.
    int CountRowsBelow(BOOL bAll) override;
    int ListRowsBelow(CHierRowSink& sink) override;
    int CloseRows(int nRow, CHierRowReader& rows, std::vector<CHierListItem*>& released) override;

    // The two 16-bit fields come first so that they share the base's tail
    // padding with m_bExpanded: a node is 48 bytes instead of 64, which is
    // 1.6 MB per 10^5 nodes.
    BOOL m_bHasArticles;                      // from the record; a folder ORs its groups'
    SHORT m_nLevel = 0;                       // indent depth; the root and top folders have 0
    bool m_bPlaced = false;                   // made in a tree arena: DeleteNode only destroys it
    bool m_bPassed = false;                   // a search's copy went through it; cleared by folding
    CNewsGroup* m_pGroup = nullptr;           // owned; null for a folder
    CHierNewsGroup* m_pFirstChild = nullptr;  // owned with its sibling chain
    CHierNewsGroup* m_pNextSibling = nullptr; // owned by the parent
    CString m_strName;                        // a component, a folded dotted name or a title
};

// Deletes a node with its subtree, or, for a node made in a tree arena,
// destroys it and leaves its memory to the arena (model/TreeArena.h).
void DeleteNode(CHierNewsGroup* pNode);

// Moves a node and its whole subtree one level up (levels minus one).
void LowerLevels(CHierNewsGroup* pNode);
// The same by nLevels at once; Fold uses it after merging a chain.
void LowerLevelsBy(CHierNewsGroup* pNode, SHORT nLevels);
