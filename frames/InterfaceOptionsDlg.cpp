/*
 * Lets the user edit four interface flags: the menu command copies them from the application's
 * options into the dialog's members, and after OK writes them back and stores the options.
 */
#include "frames/InterfaceOptionsDlg.h"

#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CInterfaceOptionsDlg, CDialog)
END_MESSAGE_MAP()

CInterfaceOptionsDlg::CInterfaceOptionsDlg(CWnd* pParentWnd)
    : CDialog(IDD_INTERFACE_OPTIONS, pParentWnd) {}

// Runs in both directions: members to check boxes as the dialog opens, check boxes to members on
// OK. Members set after DoModal starts would not show.
void CInterfaceOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ARTICLE_EXTSEL, m_bArticleExtSel);
    DDX_Check(pDX, IDC_ARTICLE_REUSE, m_bArticleReuse);
    DDX_Check(pDX, IDC_GROUP_EXTSEL, m_bGroupExtSel);
    DDX_Check(pDX, IDC_VIEW_REUSE, m_bViewReuse);
}

// Cancel, Escape or closing the dialog changes nothing; the options are
// replaced only after OK, and only the four flags the dialog shows.
void CMainFrame::OnOptionsInterface() {
    CInterfaceOptionsDlg dlg;
    CNewsReaderApp* pApp = AfxGetNewsReaderApp();
    // A full copy, since SetOptions replaces the whole object: the stored window rectangles must
    // go back along with the flags.
    CpxOptions options = pApp->GetOptions();
    dlg.m_bArticleReuse = options.GetReuse(IDR_ARTICLELIST);
    dlg.m_bViewReuse = options.GetReuse(IDR_ARTICLEVIEW);
    dlg.m_bGroupExtSel = options.GetExtendedSel(IDR_GROUPLIST);
    dlg.m_bArticleExtSel = options.GetExtendedSel(IDR_ARTICLELIST);
    if (dlg.DoModal() != IDOK)
        return;
    options.SetReuse(IDR_ARTICLELIST, dlg.m_bArticleReuse);
    options.SetReuse(IDR_ARTICLEVIEW, dlg.m_bViewReuse);
    options.SetExtendedSel(IDR_GROUPLIST, dlg.m_bGroupExtSel);
    options.SetExtendedSel(IDR_ARTICLELIST, dlg.m_bArticleExtSel);
    pApp->SetOptions(options);
}
