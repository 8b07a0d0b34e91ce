// CCmdUI: the state of one command while its update handler runs.
#include "platform/gui/cmdtarget.h"

void CCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
}

void CCmdUI::SetRadio(BOOL bOn) {
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText) {
    m_strText = lpszText ? lpszText : "";
    m_bTextChanged = TRUE;
}

// The update handler decides when there is one and it enabled or disabled
// the command. Otherwise the command is enabled when some target along the
// route would take it (a probe that runs nothing), and disabled when none
// would and bDisableIfNoHandler asks for it.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    if (pTarget == nullptr)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        if (bHandler)
            Enable(TRUE);
        else if (bDisableIfNoHandler)
            Enable(FALSE);
        bResult = bResult || bHandler || bDisableIfNoHandler;
    }
    return bResult;
}
