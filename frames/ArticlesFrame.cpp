#include "frames/ArticlesFrame.h"

#include "frames/NewsReaderApp.h"
#include "frames/ViewFrame.h"
#include "model/NewsGroup.h"
#include "platform/core/appservices.h"
#include "platform/core/format.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CArticlesFrame, CHierFrame)

BEGIN_MESSAGE_MAP(CArticlesFrame, CHierFrame)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

// Every line ends with CR LF. The header lines each hold a colon and the
// body lines none, so the article view ends the header block at line 7.
const char CArticlesFrame::s_szSampleArticle[] =
    "From: mwalsh@tarnbrook.co.uk (Martin Walsh)\r\n"
    "Organisation: Tarnbrook Software Ltd\r\n"
    "To: jfenwick@hollinside.org.uk (Jenny Fenwick)\r\n"
    "Subject:                   Prototype of new newsreader \r\n"
    "X-Newsreader: Pelix++\r\n"
    "X-Disclaimer: This has been done on personal time only, honest!\r\n"
    "\r\n"
    "\r\n"
    "Hi Jen\r\n"
    "\tWhat do you think of this\r\n"
    "\r\n"
    "cya,\r\n"
    "\r\n"
    "Martin\r\n"
    "<<This _will_ have sig support!>>\r\n";

namespace {
// The five pictures of bitmap 104 go to the entries that are not gaps.
const UINT s_toolBarButtons[] = {
    ID_FILE_OPEN,   ID_SEPARATOR,       ID_ARTICLE_FORWARD, ID_SEPARATOR,
    ID_VIEW_EXPAND, ID_VIEW_EXPAND_ALL, ID_VIEW_COLLAPSE,
};

// The number of the test tree's root; its nine children are the top rows.
constexpr SHORT s_nRootNumber = 10000;
} // namespace

void CArticlesFrame::SetGroup(CNewsGroup* pGroup) {
    CString strFormat;
    strFormat.LoadString(m_nWindowType);
    // At most 255 characters: a longer caption is cut.
    char szCaption[256];
    wsprintf(szCaption, strFormat, pGroup->m_strName);
    SetWindowText(szCaption);

    // Made before the old tree goes, so that a failed allocation leaves the
    // list as it was.
    auto pRoot = std::make_unique<CHierTestItem>(s_nRootNumber);
    if (m_pRoot != nullptr) {
        // The rows point into the old tree: they go first, then the tree.
        m_wndHierList.ResetContent();
        m_wndHierList.m_pRoot = nullptr;
        m_pRoot->ReleaseChildren();
    }
    m_pRoot = std::move(pRoot);
    m_wndHierList.SetRoot(m_pRoot.get());
}

const UINT* CArticlesFrame::GetToolBarButtons(int& nCount) {
    nCount = static_cast<int>(sizeof(s_toolBarButtons) / sizeof(s_toolBarButtons[0]));
    return s_toolBarButtons;
}

void CArticlesFrame::SetDefaultRect(const RECT& rcClient) {
    RECT rect = rcClient;
    rect.left = rcClient.right / 4;
    rect.bottom = (rcClient.bottom / 4) * 3;
    CNewsReaderApp* pApp = AfxGetNewsReaderApp();
    CpxOptions options = pApp->GetOptions();
    options.SetRect(m_nWindowType, rect);
    pApp->SetOptions(options);
}

void CArticlesFrame::ShowItemStatus(CHierListItem* pItem) {
    CString strText = CString("Selected item ") + pItem->GetText();
    AfxGetNewsReaderApp()->SetStatusText(strText, FALSE);
}

void CArticlesFrame::OpenItem(CHierListItem*) {
    CpxFrame* pFrame = AfxGetNewsReaderApp()->CreateNewWindow(IDR_ARTICLEVIEW);
    if (pFrame == nullptr)
        return;
    static_cast<CViewFrame*>(pFrame)->LoadArticle(s_szSampleArticle);
}

void CArticlesFrame::OnFileOpen() {
    CLongOperation busy;
    m_wndHierList.Open();
}
