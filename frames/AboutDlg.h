// CAboutDlg: the About box (dialog template 100).
#pragma once

#include "platform/gui/controls/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
