// CHierTestItem: a numbered item that makes its children when first asked.
//
// It stands in for the articles of a newsgroup. The number has five decimal
// digits and each non-zero digit marks a level: 10000 is the root (level -1),
// 11000 a top row, 11100, 11110 below it, 11111 a leaf. An item whose number
// ends in 0 has nine children, made on the first GetFirstChild and deleted by
// ReleaseChildren, so a collapse followed by an expansion makes a fresh set
// with the same numbers.
#pragma once

#include "hierlist/HierListItem.h"

class CHierTestItem : public CHierListItem {
    DECLARE_DYNAMIC(CHierTestItem)
public:
    explicit CHierTestItem(SHORT nNumber);
    // Children still made when the item goes are released with it, so that a
    // root deleted while its rows were open leaks nothing.
    ~CHierTestItem() override;
    CHierTestItem(const CHierTestItem&) = delete;
    CHierTestItem& operator=(const CHierTestItem&) = delete;

    CHierListItem* GetFirstChild() override;
    CHierListItem* GetNextSibling() override { return m_pNextSibling; }
    void ReleaseChildren() override;
    CString GetText() const override;
    SHORT GetLevel() const override;
    // Bits 1, 3, 5, ... 15: a line at every odd level, an elbow that reaches
    // the row's bottom at even levels.
    DWORD GetLineMask() const override { return 0x0000AAAAu; }
    // The sheet's rows are yellow, red, green and cyan by level.
    SHORT GetImageRow() const override { return GetLevel(); }
    SHORT GetImageColumn() const override;
    BOOL HasChildren() const override { return m_nNumber % 10 == 0; }

    CHierTestItem* m_pFirstChild = nullptr;  // owned with its sibling chain
    CHierTestItem* m_pNextSibling = nullptr; // owned by the parent
    SHORT m_nNumber;
};
