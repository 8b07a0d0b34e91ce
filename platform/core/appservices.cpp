/*
 * Forwards status, progress, message box and long-operation calls to one installed services
 * object, held as a plain pointer that is never deleted here. Each call tests that pointer afresh,
 * so services may be installed or cleared with null between calls.
 */
#include "platform/core/appservices.h"

#include "platform/core/resources.h"

namespace {
IAppServices* g_services = nullptr;
}

int AfxDefaultMessageBoxAnswer(UINT nType) {
    static const int kButtons[6][3] = {
        {IDOK, IDOK, IDOK},              {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},    {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},             {IDRETRY, IDCANCEL, IDCANCEL},
    };
    UINT set = nType & MB_TYPEMASK;
    if (set > 5)
        set = 0;
    UINT def = (nType & MB_DEFMASK) >> 8;
    if (def > 2)
        def = 0;
    // Rows with fewer than three buttons repeat their last one, so each index below 3 is valid.
    // MB_YESNO | MB_DEFBUTTON2 is 0x0104: set 4, def 1, giving IDNO.
    return kButtons[set][def];
}

void AfxSetAppServices(IAppServices* pServices) { g_services = pServices; }
IAppServices* AfxGetAppServices() { return g_services; }

void AfxSetStatusText(LPCSTR lpszText, BOOL bUpdateNow) {
    if (g_services)
        g_services->SetStatusText(lpszText, bUpdateNow);
}

void AfxSetStatusPercent(int nPercent) {
    if (g_services)
        g_services->SetPercent(nPercent);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    if (g_services)
        return g_services->MessageBox(lpszText ? lpszText : "", nType);
    return AfxDefaultMessageBoxAnswer(nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    LPCSTR text = AfxFindString(nIDPrompt);
    return AfxMessageBox(text ? text : "", nType, nIDHelp);
}

CLongOperation::CLongOperation() {
    if (g_services)
        g_services->BeginLongOperation();
}

CLongOperation::~CLongOperation() {
    if (g_services)
        g_services->EndLongOperation();
}
