// Find, Find Next and Replace in the edit view.
#include "platform/gui/controls/edit_core_p.h"
#include "platform/gui/controls/editview.h"
#include "platform/gui/controls/finddlg.h"
#include "platform/gui/qtwindow_p.h"

#include "platform/core/format.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// The last search of any edit view, as Find Next continues it.
struct LastSearch {
    // Find Next with this still empty opens the find dialog instead of searching.
    CString strFind;
    CString strReplace;
    BOOL bNext = TRUE;
    BOOL bCase = FALSE;
    BOOL bWord = FALSE;
};

// Callers read and write the one record through this reference; it is built at the first call.
LastSearch& Last() {
    static LastSearch s_last;
    return s_last;
}

// Searching down has no flag of its own in Qt: it is the absence of FindBackward.
QTextDocument::FindFlags FlagsOf(BOOL bNext, BOOL bCase, BOOL bWord) {
    QTextDocument::FindFlags flags;
    if (!bNext)
        flags |= QTextDocument::FindBackward;
    if (bCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (bWord)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

} // namespace

BOOL CEditView::FindText(LPCSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord) {
    QPlainTextEdit* pEdit = m_pCore->Plain();
    if (pEdit == nullptr || lpszFind == nullptr || *lpszFind == '\0')
        return FALSE;
    const QString what = AfxToQString(lpszFind);
    const QTextDocument::FindFlags flags = FlagsOf(bNext, bCase, bWord);
    QTextDocument* doc = pEdit->document();
    QTextCursor from = pEdit->textCursor();
    // Starting at the selection's edge in the search direction skips the current match. In "abc
    // abc" with 0 to 3 selected, down starts at 3 and selects 4 to 7; the next call starts at 7,
    // finds nothing and wraps to 0 to 3.
    QTextCursor found = doc->find(what, bNext ? from.selectionEnd() : from.selectionStart(), flags);
    if (found.isNull()) {
        // On from the other end of the text.
        QTextCursor wrap(doc);
        // A new cursor stands at the start, so only an upward search moves it. This second search
        // covers the whole text, so a sole match that is already selected is found again and
        // counts as success.
        if (!bNext)
            wrap.movePosition(QTextCursor::End);
        found = doc->find(what, wrap, flags);
    }
    if (found.isNull())
        return FALSE;
    pEdit->setTextCursor(found);
    pEdit->ensureCursorVisible();
    return TRUE;
}

void CEditView::OnTextNotFound(LPCSTR lpszFind) {
    char text[256];
    wsprintf(text, "Cannot find \"%s\".", lpszFind ? lpszFind : "");
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void CEditView::OpenFindDialog(BOOL bFindOnly) {
    if (m_pFindDialog != nullptr) {
        // One dialog per view; asking for the other form replaces it.
        if (m_pFindDialog->GetTemplateID() == (bFindOnly ? AFX_IDD_FIND : AFX_IDD_REPLACE)) {
            m_pFindDialog->SetFocus();
            return;
        }
        CFindReplaceDialog* pOld = m_pFindDialog;
        // Cleared before the destruction, because DestroyWindow can send FR_DIALOGTERM back to
        // this view before it returns.
        m_pFindDialog = nullptr;
        pOld->DestroyWindow();
    }
    // The selection, when it is part of one line, is what to look for.
    CString what = Last().strFind;
    if (QPlainTextEdit* pEdit = m_pCore->Plain()) {
        // Qt marks a line break inside selectedText with the paragraph separator, not with a
        // newline.
        const QString selected = pEdit->textCursor().selectedText();
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            what = AfxFromQString(selected);
    }
    DWORD flags = 0;
    if (Last().bNext)
        flags |= FR_DOWN;
    if (Last().bCase)
        flags |= FR_MATCHCASE;
    if (Last().bWord)
        flags |= FR_WHOLEWORD;
    auto* pDialog = new CFindReplaceDialog;
    // Stored before Create, which may run the automation hook. If the hook closes the dialog,
    // OnFindReplaceCmd must find the pointer here to clear it.
    m_pFindDialog = pDialog;
    if (!pDialog->Create(bFindOnly, what, Last().strReplace, flags, this)) {
        // A dialog that failed deleted itself.
        if (m_pFindDialog == pDialog)
            m_pFindDialog = nullptr;
    }
}

void CEditView::OnEditFind() {
    OpenFindDialog(TRUE);
}

void CEditView::OnEditReplace() {
    if (m_pCore->IsReadOnly())
        return;
    OpenFindDialog(FALSE);
}

void CEditView::OnEditRepeat() {
    if (Last().strFind.IsEmpty()) {
        OpenFindDialog(TRUE);
        return;
    }
    if (!FindText(Last().strFind, Last().bNext, Last().bCase, Last().bWord))
        OnTextNotFound(Last().strFind);
}

// Replaces the selection only if it equals the search text. A first Replace with something else
// selected therefore just finds a match, and the next one changes it.
void CEditView::ReplaceSelectionIfFound() {
    QPlainTextEdit* pEdit = m_pCore->Plain();
    if (pEdit == nullptr)
        return;
    const QString what = AfxToQString(Last().strFind);
    const QString selected = pEdit->textCursor().selectedText();
    const Qt::CaseSensitivity cs = Last().bCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!selected.isEmpty() && selected.compare(what, cs) == 0)
        pEdit->textCursor().insertText(AfxToQString(Last().strReplace));
}

int CEditView::ReplaceEverywhere() {
    QPlainTextEdit* pEdit = m_pCore->Plain();
    if (pEdit == nullptr || Last().strFind.IsEmpty())
        return 0;
    QTextDocument* doc = pEdit->document();
    const QString what = AfxToQString(Last().strFind);
    const QString with = AfxToQString(Last().strReplace);
    const QTextDocument::FindFlags flags = FlagsOf(TRUE, Last().bCase, Last().bWord);
    int count = 0;
    // This cursor edits nothing; its block spans the document, so the insertions made through the
    // other cursors join it.
    QTextCursor edit(doc);
    edit.beginEditBlock(); // one undo step
    QTextCursor found = doc->find(what, 0, flags);
    while (!found.isNull()) {
        found.insertText(with);
        ++count;
        // Going on behind the inserted text keeps the loop finite when the replacement contains
        // the search text. Replacing "a" by "aa" in "a a" resumes at 2, then at 5, and ends with a
        // count of 2.
        found = doc->find(what, found.position(), flags);
    }
    edit.endEditBlock();
    return count;
}

LRESULT CEditView::OnFindReplaceCmd(WPARAM, LPARAM lParam) {
    CFindReplaceDialog* pDialog = CFindReplaceDialog::GetNotifier(lParam);
    if (pDialog == nullptr)
        return 0;
    // Handled before the search is stored, so closing a dialog leaves the last search as it was.
    if (pDialog->IsTerminating()) {
        if (pDialog == m_pFindDialog)
            m_pFindDialog = nullptr;
        return 0;
    }
    Last().strFind = pDialog->GetFindString();
    Last().strReplace = pDialog->GetReplaceString();
    Last().bNext = pDialog->SearchDown();
    Last().bCase = pDialog->MatchCase();
    Last().bWord = pDialog->MatchWholeWord();
    if (pDialog->ReplaceAll()) {
        if (!m_pCore->IsReadOnly() && ReplaceEverywhere() == 0)
            OnTextNotFound(Last().strFind);
        return 0;
    }
    // In a read-only view Replace changes nothing but still moves to the next match.
    if (pDialog->ReplaceCurrent() && !m_pCore->IsReadOnly())
        ReplaceSelectionIfFound();
    if (pDialog->FindNext() || pDialog->ReplaceCurrent()) {
        if (!FindText(Last().strFind, Last().bNext, Last().bCase, Last().bWord))
            OnTextNotFound(Last().strFind);
    }
    return 0;
}
