// CGroupsFrame: the group list window (window type 103).
//
// It shows the folder manager's newsgroup tree: "Subscribed" and
// "Unsubscribed" at the top, and "Search Results" above them once a search
// has run. Opening a group opens an article list for it; Find searches the
// group names. The tree belongs to the folder manager, never to the window.
#pragma once

#include "frames/HierFrame.h"

class CGroupsFrame : public CHierFrame {
    DECLARE_DYNAMIC(CGroupsFrame)
public:
    explicit CGroupsFrame(BOOL bExtendedSelection) : CHierFrame(bExtendedSelection) {}
    ~CGroupsFrame() override = default;

    // The list box, then the folder manager's root as its tree.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    // Find Next searches the group names, shows the results and closes the
    // dialog, valid pattern or not; other notifications change nothing.
    void DoFindReplace(CFindReplaceDialog* pDialog) override;
    const UINT* GetToolBarButtons(int& nCount) override;
    // The left half of the MDI client area.
    void SetDefaultRect(const RECT& rcClient) override;

    // A clicked folder shows a hint, a clicked group its name.
    void ShowItemStatus(CHierListItem* pItem) override;
    // Opens (or brings forward) an article list and gives it the group.
    void OpenItem(CHierListItem* pItem) override;

protected:
    void OnGroupSubscribe();
    void OnUpdateGroupSubscribe(CCmdUI* pCmdUI);
    void OnGroupScan();

    DECLARE_MESSAGE_MAP()
};
