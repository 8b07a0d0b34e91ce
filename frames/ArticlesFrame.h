// CArticlesFrame: the article list window (window type 104).
//
// The program reads no articles: the list shows a tree of numbered test
// items under the root 10000 in their place, and opening any item without
// children opens the article view with the one built-in sample article.
#pragma once

#include "frames/HierFrame.h"
#include "hierlist/HierTestItem.h"

#include <memory>

class CNewsGroup;

class CArticlesFrame : public CHierFrame {
    DECLARE_DYNAMIC(CArticlesFrame)
public:
    explicit CArticlesFrame(BOOL bExtendedSelection) : CHierFrame(bExtendedSelection) {}
    // The list box has released the root's children when its window went;
    // the root itself goes with the frame.
    ~CArticlesFrame() override = default;

    // Shows the articles of pGroup: the caption "Articles - " and its name,
    // and the rows of a fresh test tree. The rows and the tree of a group
    // shown before are removed first, so a reused window lists only the
    // newest group.
    void SetGroup(CNewsGroup* pGroup);

    const UINT* GetToolBarButtons(int& nCount) override;
    // The right three quarters of the MDI client's width, the top three
    // quarters of its height.
    void SetDefaultRect(const RECT& rcClient) override;

    // "Selected item " and the row's text.
    void ShowItemStatus(CHierListItem* pItem) override;
    // Every article opens the same sample text in the article view.
    void OpenItem(CHierListItem* pItem) override;

    // The built-in article that every open shows: six header lines, each
    // with a colon, an empty line and a body without any colon.
    static const char s_szSampleArticle[];

    // The tree the list box shows; null before the first SetGroup.
    CHierTestItem* GetRoot() const { return m_pRoot.get(); }

protected:
    void OnFileOpen();

    DECLARE_MESSAGE_MAP()

private:
    // The list box never owns its items; the frame owns the test tree's root
    // and the root owns the children it generated.
    std::unique_ptr<CHierTestItem> m_pRoot;
};
