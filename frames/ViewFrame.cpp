#include "frames/ViewFrame.h"

#include "frames/NewsReaderApp.h"
#include "platform/gui/accessibility.h"
#include "platform/gui/afxwin.h"
#include "resources/resource.h"
#include "views/ArticleParser.h"
#include "views/PxEdit.h"
#include "views/PxEditClient.h"

IMPLEMENT_DYNAMIC(CViewFrame, CpxFrame)

BEGIN_MESSAGE_MAP(CViewFrame, CpxFrame)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_ARTICLE_NEXT, OnArticleNext)
ON_COMMAND(ID_GROUP_NEXT, OnGroupNext)
ON_COMMAND(ID_ARTICLE_PREV, OnArticlePrev)
ON_COMMAND(ID_GROUP_PREV, OnGroupPrev)
END_MESSAGE_MAP()

namespace {
// The ten pictures of bitmap 106 go to the entries that are not gaps.
const UINT s_toolBarButtons[] = {
    ID_FILE_SAVE_AS, ID_SEPARATOR,  ID_ARTICLE_FOLLOWUP, ID_ARTICLE_REPLY, ID_ARTICLE_FORWARD,
    ID_SEPARATOR,    ID_EDIT_COPY,  ID_SEPARATOR,        ID_GROUP_PREV,    ID_ARTICLE_PREV,
    ID_ARTICLE_NEXT, ID_GROUP_NEXT, ID_SEPARATOR,        ID_FILE_PRINT,
};

// The header pane starts three lines of the frame's font high, plus room
// for its frame and borders.
constexpr int s_nHeaderLines = 3;
constexpr int s_cyHeaderExtra = 13;
constexpr int s_cxPaneInitial = 130;

CpxEdit* EditOfPane(CWnd* pPane) {
    return pPane != nullptr ? static_cast<CpxEditClient*>(pPane)->m_pEdit : nullptr;
}
} // namespace

BOOL CViewFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;

    TEXTMETRIC tm{};
    CDC* pDC = GetDC();
    if (pDC != nullptr) {
        pDC->GetTextMetrics(&tm);
        ReleaseDC(pDC);
    }

    const CSize sizeHeader(s_cxPaneInitial, s_nHeaderLines * tm.tmHeight + s_cyHeaderExtra);
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CpxEditClient), sizeHeader, pContext))
        return FALSE;
    if (!m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CpxEditClient), CSize(0, 0), pContext))
        return FALSE;

    // The panes made their edit views while they were sized at creation.
    m_pHeaderView = EditOfPane(m_wndSplitter.GetPane(0, 0));
    m_pBodyView = EditOfPane(m_wndSplitter.GetPane(1, 0));

    // The article cannot be changed; it can still be selected and copied.
    for (CpxEdit* pView : {m_pHeaderView, m_pBodyView}) {
        if (pView != nullptr)
            pView->SendMessage(EM_SETREADONLY, TRUE, 0);
    }
    if (m_pHeaderView != nullptr)
        m_pHeaderView->ShowScrollBar(SB_HORZ, FALSE);
    // The panes have no label on the screen; a screen reader names them so.
    if (m_pHeaderView != nullptr)
        AfxSetAccessibleName(m_pHeaderView->GetSafeHwnd(), "Header");
    if (m_pBodyView != nullptr)
        AfxSetAccessibleName(m_pBodyView->GetSafeHwnd(), "Body");
    return TRUE;
}

const UINT* CViewFrame::GetToolBarButtons(int& nCount) {
    nCount = static_cast<int>(sizeof(s_toolBarButtons) / sizeof(s_toolBarButtons[0]));
    return s_toolBarButtons;
}

BOOL CViewFrame::LoadArticle(LPCSTR pszText) {
    const CArticleParts parts = ParseArticle(pszText);
    if (m_pHeaderView != nullptr)
        m_pHeaderView->SetWindowText(parts.m_strHeader);
    if (m_pBodyView != nullptr)
        m_pBodyView->SetWindowText(parts.m_strBody);
    SetWindowText(parts.m_strCaption);
    // Without a From line that names the sender the status bar keeps its text.
    if (parts.m_bHasStatus)
        AfxGetNewsReaderApp()->SetStatusText(parts.m_strStatus, TRUE);
    return TRUE;
}

void CViewFrame::OnEditCopy() {}
void CViewFrame::OnEditCut() {}
void CViewFrame::OnEditPaste() {}
void CViewFrame::OnFileSaveAs() {}
void CViewFrame::OnArticleNext() {}
void CViewFrame::OnGroupNext() {}
void CViewFrame::OnArticlePrev() {}
void CViewFrame::OnGroupPrev() {}
