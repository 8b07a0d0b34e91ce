// The items of a bar (tool-bar buttons, status-bar panes) as the bar's
// accessible children: each item's interface is made when a client first
// asks for it and kept until the bar's items change.
#pragma once

#include "platform/core/types.h"

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// Item is an interface of ours with Detach(), after which it answers as
// invalid; a client may still hold it until Qt deletes it.
template <class Item> class AfxBarItems {
public:
    AfxBarItems() = default;
    AfxBarItems(const AfxBarItems&) = delete;
    AfxBarItems& operator=(const AfxBarItems&) = delete;
    ~AfxBarItems() { Drop(); }

    // The interface of item nIndex of nCount, made by make(nIndex) when asked
    // for the first time; null outside the bar.
    template <class Make> Item* Get(int nIndex, int nCount, Make make) {
        if (nIndex < 0 || nIndex >= nCount)
            return nullptr;
        if (m_items.size() != static_cast<size_t>(nCount))
            m_items.resize(static_cast<size_t>(nCount), nullptr);
        Item*& pItem = m_items[static_cast<size_t>(nIndex)];
        if (pItem == nullptr) {
            pItem = make(nIndex);
            QAccessible::registerAccessibleInterface(pItem);
        }
        return pItem;
    }

    int IndexOf(const QAccessibleInterface* pChild) const {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == pChild)
                return static_cast<int>(i);
        return -1;
    }

    // Forgets every item: the bar shows other items now.
    void Drop() {
        std::vector<Item*> items;
        items.swap(m_items);
        for (Item* pItem : items) {
            if (pItem == nullptr)
                continue;
            pItem->Detach();
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pItem));
        }
    }

private:
    std::vector<Item*> m_items;
};

// The child of pBar at the screen point (x, y), or null.
inline QAccessibleInterface* AfxBarChildAt(const QAccessibleInterface* pBar, int x, int y) {
    for (int i = 0; i < pBar->childCount(); ++i)
        if (QAccessibleInterface* pChild = pBar->child(i); pChild->rect().contains(x, y))
            return pChild;
    return nullptr;
}

// Item nIndex's rectangle on the screen, from the bar's GetItemRect.
template <class Bar> QRect AfxBarItemRect(const QWidget* pWidget, Bar* pBar, int nIndex) {
    if (pBar == nullptr)
        return QRect();
    RECT rc{};
    pBar->GetItemRect(nIndex, &rc);
    return QRect(pWidget->mapToGlobal(QPoint(rc.left, rc.top)),
                 QSize(rc.right - rc.left, rc.bottom - rc.top));
}
