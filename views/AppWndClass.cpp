/*
 * Registers a window class from fixed arguments and returns its name.
 */
#include "views/AppWndClass.h"

#include "platform/gui/afxwin.h"
#include "resources/resource.h"

LPCSTR PxRegisterAppWndClass() {
    CWinApp* pApp = AfxGetApp();
    // Without an application object the icon is looked up with a null instance.
    HINSTANCE hInstance = pApp != nullptr ? pApp->m_hInstance : nullptr;
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                               static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)),
                               ::LoadIcon(hInstance, MAKEINTRESOURCE(IDR_MAINFRAME)));
}
