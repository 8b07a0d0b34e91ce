/*
 * Shows the About box modally when the application's OnAppAbout runs; the dialog object lives on
 * that handler's stack.
 */
#include "frames/AboutDlg.h"

#include "frames/NewsReaderApp.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

void CNewsReaderApp::OnAppAbout() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}
