// Gives the keyboard back after a dialog of Qt's own (a message box, the
// print dialog): the window that had it gets it again, and its top-level
// window is made active, since without a window manager nobody else would
// give the keyboard to any window once the dialog is gone.
#pragma once

#include "platform/gui/wnd.h"

class AfxFocusReturn {
public:
    AfxFocusReturn() : m_hFocus(::GetFocus()) {}
    ~AfxFocusReturn() {
        if (m_hFocus == nullptr || !::IsWindow(m_hFocus))
            return;
        if (CWnd* pWnd = CWnd::FromHandle(m_hFocus)) {
            if (CWnd* pTop = pWnd->GetTopLevelParent())
                ::SetActiveWindow(pTop->GetSafeHwnd());
        }
        ::SetFocus(m_hFocus);
    }
    AfxFocusReturn(const AfxFocusReturn&) = delete;
    AfxFocusReturn& operator=(const AfxFocusReturn&) = delete;

private:
    HWND m_hFocus;
};
