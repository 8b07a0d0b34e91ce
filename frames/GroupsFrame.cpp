#include "frames/GroupsFrame.h"

#include "frames/ArticlesFrame.h"
#include "frames/NewsReaderApp.h"
#include "model/FolderManager.h"
#include "platform/core/appservices.h"
#include "platform/core/format.h"
#include "platform/gui/controls/finddlg.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CGroupsFrame, CHierFrame)

BEGIN_MESSAGE_MAP(CGroupsFrame, CHierFrame)
ON_COMMAND(ID_GROUP_SUBSCRIBE, OnGroupSubscribe)
ON_UPDATE_COMMAND_UI(ID_GROUP_SUBSCRIBE, OnUpdateGroupSubscribe)
ON_COMMAND(ID_GROUP_SCAN, OnGroupScan)
END_MESSAGE_MAP()

namespace {
// The seven pictures of bitmap 103 go to the entries that are not gaps.
const UINT s_toolBarButtons[] = {
    ID_GROUP_SUBSCRIBE, ID_SEPARATOR,   ID_FILE_OPEN,       ID_SEPARATOR,
    ID_GROUP_SCAN,      ID_SEPARATOR,   ID_EDIT_FIND,       ID_SEPARATOR,
    ID_SEPARATOR,       ID_VIEW_EXPAND, ID_VIEW_EXPAND_ALL, ID_VIEW_COLLAPSE,
};

CFolderManager* FolderManager() {
    return AfxGetNewsReaderApp()->GetFolderManager();
}
} // namespace

BOOL CGroupsFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    const BOOL bResult = CHierFrame::OnCreateClient(lpcs, pContext);
    if (CFolderManager* pManager = FolderManager())
        m_wndHierList.SetRoot(pManager->m_pRoot);
    return bResult;
}

const UINT* CGroupsFrame::GetToolBarButtons(int& nCount) {
    nCount = static_cast<int>(sizeof(s_toolBarButtons) / sizeof(s_toolBarButtons[0]));
    return s_toolBarButtons;
}

void CGroupsFrame::SetDefaultRect(const RECT& rcClient) {
    RECT rect = rcClient;
    rect.right = rcClient.right / 2;
    CNewsReaderApp* pApp = AfxGetNewsReaderApp();
    CpxOptions options = pApp->GetOptions();
    options.SetRect(m_nWindowType, rect);
    pApp->SetOptions(options);
}

void CGroupsFrame::ShowItemStatus(CHierListItem* pItem) {
    CString strText;
    if (pItem->HasChildren()) {
        strText.LoadString(IDS_DOUBLE_CLICK_HINT);
    } else {
        CString strFormat;
        strFormat.LoadString(IDS_SELECTED_GROUP);
        const CNewsGroup* pGroup = static_cast<CHierNewsGroup*>(pItem)->GetNewsGroup();
        // At most 63 characters: a longer result is cut.
        char szText[64];
        wsprintf(szText, strFormat, pGroup->m_strName);
        strText = szText;
    }
    AfxGetNewsReaderApp()->SetStatusText(strText, FALSE);
}

void CGroupsFrame::OpenItem(CHierListItem* pItem) {
    CpxFrame* pFrame = AfxGetNewsReaderApp()->CreateNewWindow(IDR_ARTICLELIST);
    if (pFrame == nullptr)
        return;
    static_cast<CArticlesFrame*>(pFrame)->SetGroup(
        static_cast<CHierNewsGroup*>(pItem)->GetNewsGroup());
}

void CGroupsFrame::OnGroupSubscribe() {
    AfxMessageBox("Not supported yet", MB_OK, 0);
}

void CGroupsFrame::OnUpdateGroupSubscribe(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_wndHierList.CurrentIsLeaf());
}

void CGroupsFrame::OnGroupScan() {
    AfxMessageBox("Not supported yet", MB_OK, 0);
}

// The search keeps its "Search Results" folder as the root's first child, so
// the root's rows and those of that folder's open subtree are the rows that
// can have grown.
void CGroupsFrame::DoFindReplace(CFindReplaceDialog* pDialog) {
    if (!pDialog->FindNext())
        return;
    CFolderManager* pManager = FolderManager();
    if (pManager != nullptr) {
        pManager->SearchGroups(pDialog->GetFindString());
        m_wndHierList.RefreshItem(pManager->m_pRoot);
        m_wndHierList.RefreshSubtree(pManager->m_pRoot->GetFirstChild());
    }
    // Each Find Next ends the dialog; the object goes with its window.
    pDialog->DestroyWindow();
}
