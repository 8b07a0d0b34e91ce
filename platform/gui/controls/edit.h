// CEdit: the edit control, single-line or multi-line (ES_MULTILINE).
//
// Messages: WM_SETTEXT/WM_GETTEXT with CR LF line ends, EM_SETSEL/EM_GETSEL,
// EM_SETREADONLY, EM_REPLACESEL, EM_GETLINECOUNT, EM_LINEINDEX,
// EM_LINELENGTH, EM_LINEFROMCHAR, EM_GETLINE, EM_GETFIRSTVISIBLELINE,
// EM_LINESCROLL, EM_SCROLLCARET, EM_GETMODIFY/EM_SETMODIFY, EM_CANUNDO,
// EM_UNDO, EM_EMPTYUNDOBUFFER, WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO.
// The parent hears EN_CHANGE when the user changes the text.
#pragma once

#include "platform/gui/controls/editconst.h"
#include "platform/gui/wnd.h"

#include <memory>

class AfxEditCore;

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    ~CEdit() override;

    // The window's own form beside CWnd's general one, which stays callable
    // (and overridable) on this class as it is on every window.
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // These send their message to the window, whichever object it has.
    int GetLineCount() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);

protected:
    QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CEditView;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    std::unique_ptr<AfxEditCore> m_pOwnCore; // null in an edit view's GetEditCtrl
    AfxEditCore* m_pCore;                    // the behaviour behind m_hWnd
};
