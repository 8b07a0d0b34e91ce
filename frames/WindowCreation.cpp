// Opening child windows by type, with reuse of an open one.
#include "frames/NewsReaderApp.h"
#include "frames/PxFrame.h"
#include "platform/core/appservices.h"

CpxFrame* CNewsReaderApp::CreateNewWindow(UINT nType) {
    if (GetOptions().GetReuse(nType)) {
        if (CpxFrame* pFrame = FindWindowOfType(nType)) {
            pFrame->ActivateFrame(-1);
            return pFrame;
        }
    }
    // A frame whose window cannot be made is disposed of with its window.
    CpxFrame* pFrame = NewFrameOfType(nType);
    if (pFrame != nullptr && pFrame->LoadFrame(nType, WS_OVERLAPPEDWINDOW, m_pMainWnd, nullptr)) {
        pFrame->ActivateFrame(-1);
        return pFrame;
    }
    AfxMessageBox("Error creating new Window", MB_OK, 0);
    return nullptr;
}

// The MDI client is the main window's topmost child and keeps the active
// child on top, so the walk meets the most recently active window first.
// Windows of other kinds (icon titles) are passed over.
CpxFrame* CNewsReaderApp::FindWindowOfType(UINT nType) {
    if (m_pMainWnd == nullptr)
        return nullptr;
    CWnd* pClient = m_pMainWnd->GetTopWindow();
    if (pClient == nullptr)
        return nullptr;
    for (CWnd* pWnd = pClient->GetTopWindow(); pWnd != nullptr;
         pWnd = pWnd->GetWindow(GW_HWNDNEXT)) {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CpxFrame)) &&
            static_cast<CpxFrame*>(pWnd)->m_nWindowType == nType)
            return static_cast<CpxFrame*>(pWnd);
    }
    return nullptr;
}
