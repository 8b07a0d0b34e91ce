// CHierFrame: a child frame whose whole client area is one hierarchical list
// box, with the list commands Expand, Expand All, Close Folder and Open on
// the list's current item.
//
// The list box reports clicks and opened leaves through CHierListOwner;
// CGroupsFrame and CArticlesFrame say what those mean.
#pragma once

#include "frames/PxFrame.h"
#include "hierlist/HierListOwner.h"
#include "hierlist/PxHierListBox.h"

class CHierFrame : public CpxFrame, public CHierListOwner {
    DECLARE_DYNAMIC(CHierFrame)
public:
    // bExtendedSelection: the list box uses extended selection (TRUE) or
    // multiple selection (FALSE). The picture sheet is loaded here, before
    // the list box window exists.
    explicit CHierFrame(BOOL bExtendedSelection);
    ~CHierFrame() override = default;

    // Creates the list box as the frame's pane (AFX_IDW_PANE_FIRST), so the
    // frame's layout sizes it to the client area. Reports success even when
    // the list box cannot be made: the frame then shows an empty client.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    // The list box style for the selection flag.
    static DWORD ListBoxStyle(BOOL bExtendedSelection);

    CpxHierListBox m_wndHierList;
    BOOL m_bExtendedSelection;

protected:
    void OnViewExpand();
    void OnViewExpandAll();
    void OnViewCollapse();
    void OnFileOpen();
    void OnUpdateViewExpand(CCmdUI* pCmdUI);
    void OnUpdateViewExpandAll(CCmdUI* pCmdUI);
    void OnUpdateViewCollapse(CCmdUI* pCmdUI);
    void OnUpdateFileOpen(CCmdUI* pCmdUI);
    void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()
};
