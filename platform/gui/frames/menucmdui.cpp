// CMenuCmdUI: the state of one menu item while its command's update handler runs.
#include "platform/core/resources.h"
#include "platform/gui/frames/frames_p.h"

// The answer is stored even when m_pMenu is null, so a caller without a menu can still read it.
// m_bEnableChanged records that Enable was called at all, whichever way bOn goes.
void CMenuCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    }
}

// m_nCheck keeps the exact number, while the menu knows only two states: a 2 is stored as 2 and
// shown as a plain check mark.
void CMenuCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
    if (m_pMenu != nullptr) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CMenuCmdUI::SetRadio(BOOL bOn) {
    SetCheck(bOn ? 1 : 0);
}

void CMenuCmdUI::SetText(LPCSTR lpszText) {
    m_strText = lpszText;
    m_bTextChanged = TRUE;
    if (m_pMenu == nullptr) {
        return;
    }
    // The item keeps its state and id; only the text changes.
    UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    // ModifyMenu replaces the item's flags as a whole, so leaving out the bits read above would
    // enable a grayed item and clear its check mark.
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (nState & (MF_GRAYED | MF_CHECKED)),
                        m_nID, lpszText);
}

void CTestCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}
void CTestCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
}
void CTestCmdUI::SetRadio(BOOL bOn) {
    m_nCheck = bOn ? 1 : 0;
}
void CTestCmdUI::SetText(LPCSTR lpszText) {
    m_strText = lpszText;
    m_bTextChanged = TRUE;
}

// Id 0 and a string that is not found both give an empty result. "Open\nOpens a file" gives
// "Open", and a text without a newline comes back whole.
CString AfxFirstLineOfString(UINT nID) {
    LPCSTR psz = nID != 0 ? AfxFindString(nID) : nullptr;
    if (psz == nullptr) {
        return CString();
    }
    CString text(psz);
    int nNewline = text.Find('\n');
    return nNewline >= 0 ? text.Left(nNewline) : text;
}

// The subtraction runs in 64 bits so that far-apart edges cannot overflow an int on the way. Only
// the left edge is tested for the default marker, and right is then ignored.
int AfxCreateWidth(const RECT& rect) {
    return rect.left == CW_USEDEFAULT
               ? CW_USEDEFAULT
               : static_cast<int>(static_cast<int64_t>(rect.right) - rect.left);
}

int AfxCreateHeight(const RECT& rect) {
    return rect.top == CW_USEDEFAULT
               ? CW_USEDEFAULT
               : static_cast<int>(static_cast<int64_t>(rect.bottom) - rect.top);
}
