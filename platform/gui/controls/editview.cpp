// The edit view: its window, its style and its edit commands.
#include "platform/gui/controls/editview.h"

#include "platform/core/afxres.h"
#include "platform/gui/controls/edit_core_p.h"
#include "platform/gui/controls/finddlg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

IMPLEMENT_DYNCREATE(CEditView, CView)

namespace {
// The number is assigned at run time, so the message map takes it from this variable and not from
// a constant.
UINT s_nMsgFindReplace = RegisterWindowMessage(FINDMSGSTRING);
}

BEGIN_MESSAGE_MAP(CEditView, CView)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
ON_COMMAND(ID_EDIT_FIND, OnEditFind)
ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeat)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSel)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSelWritable)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedSelWritable)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateNeedClip)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateNeedText)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateNeedText)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateNeedText)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, OnUpdateNeedWritableText)
ON_REGISTERED_MESSAGE(s_nMsgFindReplace, OnFindReplaceCmd)
END_MESSAGE_MAP()

const DWORD CEditView::dwStyleDefault =
    WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL;

CEditView::CEditView()
    : m_pCore(std::make_unique<AfxEditCore>()), m_pEditCtrl(std::make_unique<CEdit>()) {
    // The edit object shares this view's behaviour; it never owns a window.
    m_pEditCtrl->m_pOwnCore.reset();
    // The edit object still points at the core just released, so it must be redirected before
    // anyone uses it.
    m_pEditCtrl->m_pCore = m_pCore.get();
}

CEditView::~CEditView() {
    // The edit object's destructor calls DestroyWindow as well. Without its handle it cannot act
    // on the window that belongs to this view.
    m_pEditCtrl->m_hWnd = nullptr;
    DestroyWindow();
}

CEdit& CEditView::GetEditCtrl() const {
    // Refreshed on each call, since the view's window may have been created or destroyed since the
    // last one.
    m_pEditCtrl->m_hWnd = m_hWnd;
    return *m_pEditCtrl;
}

void CEditView::OnDraw(CDC*) {}

BOOL CEditView::PreCreateWindow(CREATESTRUCT& cs) {
    // Added to whatever the caller asked for, so ES_MULTILINE is set and the core makes a
    // QPlainTextEdit.
    cs.style |= static_cast<LONG>(dwStyleDefault);
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_IBEAM));
    return CView::PreCreateWindow(cs);
}

QWidget* CEditView::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) {
    return m_pCore->Create(m_hWnd, cs, pParentWidget);
}

LRESULT CEditView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Painting skips both the core and CView: the Qt widget draws the text, and OnDraw is empty.
    if (message == WM_PAINT)
        return CWnd::DefWindowProc(message, wParam, lParam);
    if (message == WM_DESTROY) {
        // The view's find dialog goes with it; it would have no one to tell.
        if (CFindReplaceDialog* pDialog = m_pFindDialog) {
            // Cleared before the dialog is destroyed, so that code running during its teardown
            // finds no dialog here.
            m_pFindDialog = nullptr;
            pDialog->DestroyWindow();
        }
        // Keeps a CEdit reference obtained earlier from holding the handle of a destroyed window.
        m_pEditCtrl->m_hWnd = nullptr;
    }
    bool bHandled = false;
    LRESULT result = m_pCore->Handle(message, wParam, lParam, bHandled);
    if (bHandled)
        return result;
    return CView::DefWindowProc(message, wParam, lParam);
}

void CEditView::ShowScrollBar(UINT nBar, BOOL bShow) {
    m_pCore->ShowScrollBar(nBar, bShow);
}

// --- Commands ------------------------------------------------------------------------

void CEditView::OnEditCopy() {
    // The edit commands go through the window's messages, so a handler for WM_COPY and its like
    // sees menu commands too.
    SendMessage(WM_COPY);
}
void CEditView::OnEditCut() {
    SendMessage(WM_CUT);
}
void CEditView::OnEditPaste() {
    SendMessage(WM_PASTE);
}
void CEditView::OnEditClear() {
    SendMessage(WM_CLEAR);
}
void CEditView::OnEditUndo() {
    SendMessage(EM_UNDO);
}
void CEditView::OnEditSelectAll() {
    // An end of -1 becomes the text length in the core, and the caret lands there.
    SendMessage(EM_SETSEL, 0, -1);
}

void CEditView::OnUpdateNeedSel(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pCore->HasSelection());
}

void CEditView::OnUpdateNeedSelWritable(CCmdUI* pCmdUI) {
    // The same read-only test guards WM_CUT and WM_CLEAR in the core, so the menu state matches
    // what the command would do.
    pCmdUI->Enable(m_pCore->HasSelection() && !m_pCore->IsReadOnly());
}

void CEditView::OnUpdateNeedClip(CCmdUI* pCmdUI) {
    // The clipboard may have no data object at all, hence the null test before asking it for text.
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    pCmdUI->Enable(!m_pCore->IsReadOnly() && pData != nullptr && pData->hasText());
}

void CEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pCore->CanUndo());
}

void CEditView::OnUpdateNeedText(CCmdUI* pCmdUI) {
    // The length comes from the document's counts, so this frequent query does not convert the
    // text.
    pCmdUI->Enable(m_pCore->ClassicLength() > 0);
}

void CEditView::OnUpdateNeedWritableText(CCmdUI* pCmdUI) {
    // Replacing changes the text, so it needs a writable edit as well as something to search.
    pCmdUI->Enable(m_pCore->ClassicLength() > 0 && !m_pCore->IsReadOnly());
}
