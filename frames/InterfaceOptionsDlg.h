// CInterfaceOptionsDlg: the Interface Options dialog (template 103). It
// edits four flags; the group list's Reuse Window box (104) is disabled and
// bound to nothing, since that window is always reused.
#pragma once

#include "platform/gui/controls/dialog.h"

class CInterfaceOptionsDlg : public CDialog {
public:
    explicit CInterfaceOptionsDlg(CWnd* pParentWnd = nullptr);

    BOOL m_bArticleExtSel = FALSE; // check box 106
    BOOL m_bArticleReuse = FALSE;  // check box 107
    BOOL m_bGroupExtSel = FALSE;   // check box 105
    BOOL m_bViewReuse = FALSE;     // check box 108

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
