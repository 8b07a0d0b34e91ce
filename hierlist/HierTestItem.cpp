#include "hierlist/HierTestItem.h"

#include "platform/core/format.h"

#include <new>

IMPLEMENT_DYNAMIC(CHierTestItem, CHierListItem)

CHierTestItem::CHierTestItem(SHORT nNumber) : m_nNumber(nNumber) {}

CHierTestItem::~CHierTestItem() {
    ReleaseChildren();
}

CHierListItem* CHierTestItem::GetFirstChild() {
    if (m_nNumber % 10 != 0 || m_pFirstChild != nullptr)
        return m_pFirstChild;

    // The step is a tenth of the place value of the lowest non-zero digit:
    // 1000 for 10000, 100 for 11000, 10 for 11100, 1 for 11110.
    LONG lStep = 100000;
    while (m_nNumber % lStep != 0 && lStep > 1)
        lStep /= 10;
    lStep /= 10;
    if (lStep == 0)
        return nullptr;

    // A child that cannot be made ends the chain at the last one made.
    CHierTestItem* pLast = nullptr;
    for (LONG k = 1; k <= 9; ++k) {
        auto* pChild = new (std::nothrow) CHierTestItem(static_cast<SHORT>(m_nNumber + k * lStep));
        if (pChild == nullptr)
            break;
        if (pLast == nullptr)
            m_pFirstChild = pChild;
        else
            pLast->m_pNextSibling = pChild;
        pLast = pChild;
    }
    return m_pFirstChild;
}

void CHierTestItem::ReleaseChildren() {
    CHierTestItem* pChild = m_pFirstChild;
    while (pChild != nullptr) {
        pChild->ReleaseChildren();
        CHierTestItem* pNext = pChild->m_pNextSibling;
        delete pChild;
        pChild = pNext;
    }
    m_pFirstChild = nullptr;
}

CString CHierTestItem::GetText() const {
    char szText[32];
    wsprintf(szText, "Item %d :)", static_cast<int>(m_nNumber));
    return CString(szText);
}

SHORT CHierTestItem::GetLevel() const {
    SHORT nLevel = 3;
    // Zero has no non-zero digit; it would never stop dividing.
    for (int n = m_nNumber; n != 0 && n % 10 == 0; n /= 10)
        --nLevel;
    return nLevel;
}

SHORT CHierTestItem::GetImageColumn() const {
    if (!HasChildren())
        return 4;               // page with text
    return m_bExpanded ? 2 : 0; // open or closed folder
}
