#include "frames/HierFrame.h"

#include "platform/core/appservices.h"
#include "platform/core/styles.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CHierFrame, CpxFrame)

BEGIN_MESSAGE_MAP(CHierFrame, CpxFrame)
ON_COMMAND(ID_VIEW_EXPAND, OnViewExpand)
ON_UPDATE_COMMAND_UI(ID_VIEW_EXPAND, OnUpdateViewExpand)
ON_COMMAND(ID_VIEW_EXPAND_ALL, OnViewExpandAll)
ON_UPDATE_COMMAND_UI(ID_VIEW_EXPAND_ALL, OnUpdateViewExpandAll)
ON_COMMAND(ID_VIEW_COLLAPSE, OnViewCollapse)
ON_UPDATE_COMMAND_UI(ID_VIEW_COLLAPSE, OnUpdateViewCollapse)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateFileOpen)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {
// The item picture sheet: 6 columns by 4 rows, with tree lines.
constexpr UINT s_nPictureColumns = 6;
constexpr UINT s_nPictureRows = 4;
} // namespace

CHierFrame::CHierFrame(BOOL bExtendedSelection) : m_bExtendedSelection(bExtendedSelection) {
    m_wndHierList.LoadPictures(IDB_ITEMPICTURES, s_nPictureColumns, s_nPictureRows, TRUE, 1);
}

// Rows carry item pointers, not strings, and the list box tells its frame
// about clicks itself, so neither LBS_HASSTRINGS nor LBS_NOTIFY.
DWORD CHierFrame::ListBoxStyle(BOOL bExtendedSelection) {
    return WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
           LBS_WANTKEYBOARDINPUT | (bExtendedSelection ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL);
}

BOOL CHierFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    m_wndHierList.Create(ListBoxStyle(m_bExtendedSelection), rectDefault, this, AFX_IDW_PANE_FIRST);
    return TRUE;
}

// The list is the whole window, so the keyboard belongs to it: arrows, Page
// keys, Enter and typing work as soon as the window is active.
void CHierFrame::OnSetFocus(CWnd* pOldWnd) {
    if (m_wndHierList.GetSafeHwnd() != nullptr)
        m_wndHierList.SetFocus();
    else
        CpxFrame::OnSetFocus(pOldWnd);
}

void CHierFrame::OnViewExpand() {
    CLongOperation busy;
    m_wndHierList.Expand(FALSE);
}

void CHierFrame::OnViewExpandAll() {
    CLongOperation busy;
    m_wndHierList.Expand(TRUE);
}

void CHierFrame::OnViewCollapse() {
    CLongOperation busy;
    m_wndHierList.Collapse();
}

void CHierFrame::OnFileOpen() {
    CLongOperation busy;
    m_wndHierList.Open();
}

// The folder commands stay enabled on a folder whether it is open or not;
// the list box decides what each does there.
void CHierFrame::OnUpdateViewExpand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_wndHierList.CurrentHasChildren());
}

void CHierFrame::OnUpdateViewExpandAll(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_wndHierList.CurrentHasChildren());
}

void CHierFrame::OnUpdateViewCollapse(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_wndHierList.CurrentHasChildren());
}

void CHierFrame::OnUpdateFileOpen(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_wndHierList.GetCurSel() != LB_ERR);
}
