#include "frames/PxFrame.h"

#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "platform/gui/controls/finddlg.h"
#include "platform/gui/frames/accel.h"
#include "platform/gui/frames/menu.h"

IMPLEMENT_DYNAMIC(CpxFrame, CMDIChildWnd)

namespace {
// The find dialog's notification, registered once at static start-up.
const UINT WM_FINDREPLACE = ::RegisterWindowMessage(FINDMSGSTRING);
} // namespace

BEGIN_MESSAGE_MAP(CpxFrame, CMDIChildWnd)
ON_REGISTERED_MESSAGE(WM_FINDREPLACE, OnFindReplace)
ON_WM_MDIACTIVATE()
ON_COMMAND(ID_EDIT_FIND, OnEditFind)
END_MESSAGE_MAP()

BOOL CpxFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                         CCreateContext* pContext) {
    m_nWindowType = nIDResource;
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The main window shows this menu while the child is active. Types
    // without an accelerator table of their own (104, 106) keep it null, so
    // only the main window's keys apply. The frame frees both when it goes;
    // anything the base loaded already is freed first.
    HINSTANCE hInstance = AfxGetApp()->m_hInstance;
    if (m_hMenuShared != nullptr && m_hMenuShared != m_hMenuDefault)
        ::DestroyMenu(m_hMenuShared);
    m_hMenuShared = ::LoadMenu(hInstance, MAKEINTRESOURCE(nIDResource));
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = ::LoadAccelerators(hInstance, MAKEINTRESOURCE(nIDResource));
    return TRUE;
}

namespace {
// The MDI client from the parent a child frame is being made with: the MDI
// main window, or the MDI client itself, which the layer passes.
CWnd* MDIClientOf(CWnd* pParent) {
    if (pParent == nullptr)
        return nullptr;
    if (pParent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return static_cast<CMDIFrameWnd*>(pParent)->GetMDIClient();
    CWnd* pGrandParent = pParent->GetParent();
    if (pGrandParent != nullptr && pGrandParent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return pParent;
    return nullptr;
}
} // namespace

BOOL CpxFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.hwndParent != nullptr) {
        const CNewsReaderApp* pApp = AfxGetNewsReaderApp();
        RECT rect = pApp->GetOptions().GetRect(m_nWindowType);
        if (EqualRect(&rect, &rectDefault)) {
            CRect rcClient;
            if (CWnd* pClient = MDIClientOf(CWnd::FromHandle(cs.hwndParent)))
                pClient->GetClientRect(&rcClient);
            SetDefaultRect(rcClient);
            rect = pApp->GetOptions().GetRect(m_nWindowType);
        }
        // A rectangle still at rectDefault gives CW_USEDEFAULT everywhere:
        // the system's default position and size.
        if (EqualRect(&rect, &rectDefault)) {
            cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
        } else {
            cs.x = rect.left;
            cs.y = rect.top;
            cs.cx = rect.right - rect.left;
            cs.cy = rect.bottom - rect.top;
        }
    }
    return CMDIChildWnd::PreCreateWindow(cs);
}

CMainFrame* CpxFrame::GetMainFrame() const {
    return static_cast<CMainFrame*>(AfxGetApp()->m_pMainWnd);
}

void CpxFrame::DoFindReplace(CFindReplaceDialog*) {}

const UINT* CpxFrame::GetToolBarButtons(int& nCount) {
    nCount = 0;
    return nullptr;
}

void CpxFrame::SetDefaultRect(const RECT&) {}

// Deactivation leaves the tool bar alone; so does closing the last child,
// whose buttons stay (disabled where no handler remains).
void CpxFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    CMainFrame* pMain = GetMainFrame();
    if (!bActivate || pMain == nullptr)
        return;
    CToolBar& toolBar = pMain->m_wndToolBar;
    if (!toolBar.LoadBitmap(m_nWindowType))
        return;
    int nCount = 0;
    const UINT* pIDs = GetToolBarButtons(nCount);
    // With no buttons of its own the frame shows its bitmap on the old ones.
    if (nCount != 0)
        toolBar.SetButtons(pIDs, nCount);
    toolBar.InvalidateRect(nullptr, TRUE);
}

// The frame keeps no pointer to the dialog: each Find opens another, and
// each ends its own life (or a subclass ends it, see CGroupsFrame).
void CpxFrame::OnEditFind() {
    CFindReplaceDialog* pDialog = new CFindReplaceDialog;
    pDialog->Create(TRUE, "", nullptr, FR_DOWN, this);
}

LRESULT CpxFrame::OnFindReplace(WPARAM, LPARAM lParam) {
    DoFindReplace(CFindReplaceDialog::GetNotifier(lParam));
    return 0;
}
