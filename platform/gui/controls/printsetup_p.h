// The application's printer and its Print Setup dialog.
//
// One printer serves the whole run: Print Setup chooses it (a printer of the
// system, or a PDF file) with its paper and orientation, and printing from
// any view prints there. Internal to the windowing layer.
#pragma once

#include "platform/core/cstring.h"

class QPrinter;
class QString;
class QWidget;

// The printer of the run, made on first use.
QPrinter& AfxAppPrinter();

// The real Print Setup dialog over AfxAppPrinter: printer, paper size and
// orientation. TRUE when the user pressed OK (the choices are taken then).
BOOL AfxRunPrintSetupDialog(QWidget* pParent);

// A document name made from a caption that is also a valid file name: no
// "/" (nor the NUL byte), no leading dots, never empty. A print-to-file
// dialog proposes this name, with ".pdf", in the current folder.
QString AfxPrintDocumentName(const QString& caption);

// The file a print to PDF goes to when the user gives none: the document
// name with ".pdf" in the current folder.
QString AfxDefaultPdfFileName(const QString& docName);
