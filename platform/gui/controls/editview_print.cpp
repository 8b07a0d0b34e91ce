// Printing the edit view's text (ID_FILE_PRINT).
//
// The print dialog goes through the automation hook like any modal dialog:
// the hook sees template AFX_IDD_PRINT with an edit AFX_IDC_PRINTFILE for an
// output file, and answers IDOK (with a file name: a PDF file is written, no
// printer needed) or IDCANCEL. Without a hook the real print dialog shows.
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/controls/edit_core_p.h"
#include "platform/gui/controls/editview.h"
#include "platform/gui/controls/focusreturn_p.h"
#include "platform/gui/controls/printdlg.h"
#include "platform/gui/controls/printsetup_p.h"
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
    AfxFocusReturn focusReturn;
    QPrintDialog dialog(&printer, pParent ? pParent->window() : nullptr);
    return dialog.exec() == QDialog::Accepted;
}

// The view's font in points. The edit's font is sized in screen pixels; a
// printer's pixels are far smaller (1200 to the inch), so the same number of
// them would print the text a tenth of its size. In points it prints as
// large as it shows on the screen.
QFont PrinterFontOf(const QWidget* pEdit) {
    QFont font = pEdit->font();
    if (font.pixelSize() > 0) {
        const int dpi = pEdit->logicalDpiY() > 0 ? pEdit->logicalDpiY() : 96;
        font.setPointSizeF(font.pixelSize() * 72.0 / dpi);
    }
    return font;
}

} // namespace

void CEditView::OnFilePrint() {
    QPlainTextEdit* pEdit = m_pCore->Plain();
    if (pEdit == nullptr)
        return;
    QPrinter& printer = AfxAppPrinter();
    // The document is the window the view shows: its frame's caption (an
    // article's subject), made a valid file name for a print to a file.
    CString title;
    for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent()) {
        if (p->IsFrameWnd()) {
            p->GetWindowText(title);
            break;
        }
    }
    if (title.IsEmpty()) {
        if (CWnd* pTop = GetTopLevelParent())
            pTop->GetWindowText(title);
    }
    const QString docName = AfxPrintDocumentName(AfxToQString(title));
    printer.setDocName(docName);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(AfxDefaultPdfFileName(docName));
    if (!ChoosePrinter(printer, this))
        return;
    if (printer.outputFileName().isEmpty() && printer.printerName().isEmpty()) {
        AfxMessageBox("No printer is available. Print to a file instead.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The view's own font, as large on paper as on the screen.
    std::unique_ptr<QTextDocument> pDoc(pEdit->document()->clone());
    pDoc->setDefaultFont(PrinterFontOf(pEdit));
    pDoc->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        AfxMessageBox("The text could not be printed.", MB_OK | MB_ICONEXCLAMATION);
}
