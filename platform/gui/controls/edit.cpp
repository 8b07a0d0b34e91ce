/*
 * Wraps an edit window whose behaviour lives in an AfxEditCore. The public methods only pack their
 * arguments into messages and send them to m_hWnd. DefWindowProc offers each message that reaches
 * it to the core first and passes on to CWnd what the core leaves unhandled.
 */
#include "platform/gui/controls/edit.h"

#include "platform/gui/controls/edit_core_p.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

CEdit::CEdit() : m_pOwnCore(std::make_unique<AfxEditCore>()), m_pCore(m_pOwnCore.get()) {}

CEdit::~CEdit() {
    // Done here, while the object is still a CEdit and its core exists, so that messages during
    // the teardown can still use both.
    DestroyWindow();
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CEdit::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) {
    return m_pCore->Create(m_hWnd, cs, pParentWidget);
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    bool bHandled = false;
    LRESULT result = m_pCore->Handle(message, wParam, lParam, bHandled);
    if (bHandled)
        return result;
    return CWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT CEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

int CEdit::GetLineCount() const {
    return static_cast<int>(Send(EM_GETLINECOUNT));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    // The buffer's first WORD carries its capacity to EM_GETLINE, so two bytes are the least it
    // can have. The line is copied without a terminator; the returned count tells where it ends.
    if (lpszBuffer == nullptr || nMaxLength < 2)
        return 0;
    *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
    return static_cast<int>(
        Send(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CEdit::LineIndex(int nLine) const {
    return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
int CEdit::LineLength(int nLine) const {
    // The core reads this value as a character position, so for a given line pass what LineIndex
    // returns for it.
    return static_cast<int>(Send(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const {
    return static_cast<int>(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    Send(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    if (!bNoScroll)
        Send(EM_SCROLLCARET);
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}
