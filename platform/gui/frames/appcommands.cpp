// The framework's application commands: new, open, print setup, exit, help.
//
// The program registers no document types, so New reports that no document
// can be made and Open opens nothing after its dialog. The dialogs go
// through the automation hook first, so tests and the driver never wait.
#include "platform/core/appservices.h"
#include "platform/gui/app.h"
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/controls/focusreturn_p.h"
#include "platform/gui/controls/printsetup_p.h"
#include "platform/gui/frames/frame.h"
#include "platform/gui/frames/help_p.h"
#include "platform/gui/qtwindow_p.h"

#include <QFileDialog>

#include <memory>

namespace {

// Template ids and control ids of the classic common dialogs, so the hook
// sees the dialogs it knows.
constexpr UINT kFileOpenTemplate = 1536;   // FILEOPENORD
constexpr UINT kPrintSetupTemplate = 1539; // PRNSETUPDLGORD
constexpr int kFileNameEdit = 1152;        // edt1

QWidget* MainWidget() {
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? AfxWidgetOf(pMain->GetSafeHwnd()) : nullptr;
}

// Asks the hook to answer a common dialog; TRUE when it did, with the button
// it pressed in *pnButton and the text it typed into nEditID in rText.
BOOL AskHook(UINT nTemplateID, LPCSTR lpszCaption, int nEditID, int* pnButton, CString& rText) {
    IAfxAutomationHook* pHook = AfxGetAutomationHook();
    if (pHook == nullptr) {
        return FALSE;
    }
    AfxDialogInfo info;
    info.nTemplateID = nTemplateID;
    info.caption = lpszCaption;
    info.pDialog = nullptr;
    if (nEditID != 0) {
        info.controls.push_back(AfxDialogControlInfo{nEditID, "edit", "", -1, TRUE, TRUE});
    }
    info.controls.push_back(AfxDialogControlInfo{IDOK, "defbutton", "OK", -1, TRUE, TRUE});
    info.controls.push_back(AfxDialogControlInfo{IDCANCEL, "button", "Cancel", -1, TRUE, TRUE});
    AfxDialogAnswer answer;
    if (!pHook->OnDialog(info, &answer)) {
        return FALSE;
    }
    *pnButton = answer.nButton == IDOK ? IDOK : IDCANCEL;
    for (const AfxDialogAnswer::Text& text : answer.texts) {
        if (text.id == nEditID) {
            rText = text.text;
        }
    }
    return TRUE;
}

} // namespace

void CWinApp::OnFileNew() {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
}

void CWinApp::OnFileOpen() {
    int nButton = IDCANCEL;
    CString strFile;
    if (!AskHook(kFileOpenTemplate, "Open", kFileNameEdit, &nButton, strFile)) {
        if (AfxNobodyToAsk()) {
            return;
        }
        AfxFocusReturn focusReturn;
        QString file = QFileDialog::getOpenFileName(MainWidget(), QStringLiteral("Open"), QString(),
                                                    QStringLiteral("All Files (*)"));
        strFile = AfxFromQString(file);
        nButton = file.isEmpty() ? IDCANCEL : IDOK;
    }
    // No document type is registered: nothing opens the chosen file.
    (void)nButton;
}

void CWinApp::OnFilePrintSetup() {
    int nButton = IDCANCEL;
    CString strUnused;
    if (AskHook(kPrintSetupTemplate, "Print Setup", 0, &nButton, strUnused) || AfxNobodyToAsk()) {
        return;
    }
    // The printer (or a PDF file), the paper and the orientation, for every
    // print that follows.
    AfxFocusReturn focusReturn;
    AfxRunPrintSetupDialog(MainWidget());
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

void CWinApp::OnHelp() {
    AfxShowHelpWindow(HELP_CONTEXT);
}
void CWinApp::OnHelpIndex() {
    AfxShowHelpWindow(HELP_INDEX);
}
void CWinApp::OnHelpUsing() {
    AfxShowHelpWindow(HELP_HELPONHELP);
}

void CWinApp::OnContextHelp() {
    CWnd* pMain = m_pMainWnd;
    if (pMain != nullptr && pMain->IsFrameWnd()) {
        static_cast<CFrameWnd*>(pMain)->EnterHelpMode();
    }
}
