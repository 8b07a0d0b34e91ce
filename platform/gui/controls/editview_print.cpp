// Printing the edit view's text (ID_FILE_PRINT).
//
// The print dialog goes through the automation hook like any modal dialog:
// the hook sees template AFX_IDD_PRINT with an edit AFX_IDC_PRINTFILE for an
// output file, and answers IDOK (with a file name: a PDF file is written, no
// printer needed) or IDCANCEL. Without a hook the real print dialog shows.
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/controls/edit_core_p.h"
#include "platform/gui/controls/editview.h"
#include "platform/gui/controls/printdlg.h"
#include "platform/gui/qtwindow_p.h"

#include "platform/core/appservices.h"

#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace {

// Asks the hook, or the user, where to print. FALSE: cancelled.
bool ChoosePrinter(QPrinter& printer, CWnd* pView) {
    if (IAfxAutomationHook* pHook = AfxGetAutomationHook()) {
        AfxDialogInfo info;
        info.nTemplateID = AFX_IDD_PRINT;
        info.caption = "Print";
        info.pDialog = nullptr;
        info.controls.push_back(
            {AFX_IDC_PRINTFILE, "edit", AfxFromQString(printer.outputFileName()), -1, TRUE, TRUE});
        info.controls.push_back({IDOK, "defbutton", "OK", -1, TRUE, TRUE});
        info.controls.push_back({IDCANCEL, "button", "Cancel", -1, TRUE, TRUE});
        AfxDialogAnswer answer;
        if (pHook->OnDialog(info, &answer)) {
            if (answer.nButton != IDOK)
                return false;
            for (const AfxDialogAnswer::Text& t : answer.texts) {
                if (t.id == AFX_IDC_PRINTFILE && !t.text.IsEmpty()) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(AfxToQString(t.text));
                }
            }
            return true;
        }
    } else if (AfxNobodyToAsk()) {
        return false;
    }
    QWidget* pParent = pView ? AfxWidgetOf(pView->GetSafeHwnd()) : nullptr;
    QPrintDialog dialog(&printer, pParent ? pParent->window() : nullptr);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void CEditView::OnFilePrint() {
    QPlainTextEdit* pEdit = m_pCore->Plain();
    if (pEdit == nullptr)
        return;
    QPrinter printer(QPrinter::HighResolution);
    CString title;
    if (CWnd* pFrame = GetTopLevelParent())
        pFrame->GetWindowText(title);
    printer.setDocName(AfxToQString(title));
    if (!ChoosePrinter(printer, this))
        return;
    if (printer.outputFileName().isEmpty() && printer.printerName().isEmpty()) {
        AfxMessageBox("No printer is available. Print to a file instead.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The view's own font, on pages of the printer.
    std::unique_ptr<QTextDocument> pDoc(pEdit->document()->clone());
    pDoc->setDefaultFont(pEdit->font());
    pDoc->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        AfxMessageBox("The text could not be printed.", MB_OK | MB_ICONEXCLAMATION);
}
