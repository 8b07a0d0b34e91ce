// CEditView: a view that is a multi-line edit control.
//
// Whatever style it is created with, it adds WS_HSCROLL, WS_VSCROLL,
// ES_MULTILINE, ES_AUTOVSCROLL, ES_AUTOHSCROLL and ES_NOHIDESEL: both scroll
// bars, no wrapping, the selection shown also without the focus. The text
// and its messages are those of CEdit (CR LF line ends; EM_SETREADONLY).
//
// While it is its frame's active view it serves the edit commands itself:
// Copy (to the system clipboard), Cut, Paste, Delete (ID_EDIT_CLEAR), Undo,
// Select All, Find, Replace, Find Next (ID_EDIT_REPEAT) and Print. Their
// update handlers disable what cannot be done: Cut, Paste, Delete, Undo and
// Replace in a read-only view, Copy, Cut and Delete without a selection,
// Paste without text on the clipboard, Select All and the finds without text.
// Find opens the view's own find dialog; a search that reaches the end goes
// on from the other end, and a text found nowhere is reported in a message
// box. The last search is shared by all edit views, so Find Next works in any
// of them.
#pragma once

#include "platform/gui/controls/edit.h"
#include "platform/gui/controls/view.h"

#include <memory>

class CFindReplaceDialog;
class AfxEditCore;

class CEditView : public CView {
    DECLARE_DYNCREATE(CEditView)
public:
    CEditView();
    ~CEditView() override;

    static const DWORD dwStyleDefault;

    // The view's window seen as an edit control.
    CEdit& GetEditCtrl() const;

    void OnDraw(CDC* pDC) override; // the edit paints itself
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Selects the next occurrence (bNext: downward) from the selection,
    // going on from the other end of the text; FALSE when there is none.
    BOOL FindText(LPCSTR lpszFind, BOOL bNext = TRUE, BOOL bCase = TRUE, BOOL bWord = FALSE);
    // Told that a search found nothing: a message box says so.
    virtual void OnTextNotFound(LPCSTR lpszFind);

    // Shows or hides the view's own scroll bars.
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);

    // The commands, public for tests and the automation driver.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditClear();
    void OnEditUndo();
    void OnEditSelectAll();
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnFilePrint();

    // The view's open find dialog, or null.
    CFindReplaceDialog* GetFindDialog() const { return m_pFindDialog; }

protected:
    QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnUpdateNeedSel(CCmdUI* pCmdUI);
    void OnUpdateNeedSelWritable(CCmdUI* pCmdUI);
    void OnUpdateNeedClip(CCmdUI* pCmdUI);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateNeedText(CCmdUI* pCmdUI);
    void OnUpdateNeedWritableText(CCmdUI* pCmdUI);
    LRESULT OnFindReplaceCmd(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void OpenFindDialog(BOOL bFindOnly);
    void ReplaceSelectionIfFound();
    int ReplaceEverywhere();

    std::unique_ptr<AfxEditCore> m_pCore;
    std::unique_ptr<CEdit> m_pEditCtrl; // GetEditCtrl: an edit object on this window
    CFindReplaceDialog* m_pFindDialog = nullptr;
};
