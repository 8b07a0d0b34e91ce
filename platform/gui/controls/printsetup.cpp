// The application's printer and the Print Setup dialog.
#include "platform/gui/controls/printsetup_p.h"

#include "platform/gui/controls/dlgcolors_p.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The choice of the printer combo box that means "to a PDF file".
const QString& PdfChoice() {
    static const QString s_choice = QStringLiteral("PDF file");
    return s_choice;
}

const QPageSize::PageSizeId s_paperSizes[] = {
    QPageSize::A4, QPageSize::Letter, QPageSize::Legal,    QPageSize::A5,
    QPageSize::A3, QPageSize::B5,     QPageSize::Executive};

} // namespace

// The printer is created on the first call, not at program start, because QPrinter needs the Qt
// application object to exist. Each caller gets the same object, so choices made in the setup
// dialog hold for later print jobs.
QPrinter& AfxAppPrinter() {
    static std::unique_ptr<QPrinter> s_printer;
    if (!s_printer) {
        s_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without a printer of the system, printing goes to a PDF file.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            s_printer->setOutputFormat(QPrinter::PdfFormat);
    }
    return *s_printer;
}

// Fills the controls from the shared printer and writes back only after OK, so Cancel returns
// FALSE with the printer's settings unchanged. The controls belong to the dialog through their
// parents and go away with it on return.
BOOL AfxRunPrintSetupDialog(QWidget* pParent) {
    QPrinter& printer = AfxAppPrinter();
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("pelixPrintSetup"));
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    AfxApplyDialogColors(&dialog);
    auto* pLayout = new QVBoxLayout(&dialog);

    auto* pPrinterBox = new QGroupBox(QStringLiteral("Printer"), &dialog);
    auto* pPrinterForm = new QFormLayout(pPrinterBox);
    auto* pPrinters = new QComboBox(pPrinterBox);
    pPrinters->setObjectName(QStringLiteral("printer"));
    const QStringList names = QPrinterInfo::availablePrinterNames();
    pPrinters->addItems(names);
    // Added after the system's printers, so its index equals names.size(); the test after OK
    // relies on this order.
    pPrinters->addItem(PdfChoice());
    // A printer name missing from the list makes indexOf return -1, which the max below turns into
    // the first entry.
    if (printer.outputFormat() == QPrinter::PdfFormat || names.isEmpty())
        pPrinters->setCurrentIndex(pPrinters->count() - 1);
    else
        pPrinters->setCurrentIndex(std::max<qsizetype>(0, names.indexOf(printer.printerName())));
    pPrinterForm->addRow(QStringLiteral("&Name:"), pPrinters);
    pLayout->addWidget(pPrinterBox);

    auto* pRow = new QHBoxLayout;
    auto* pOrientationBox = new QGroupBox(QStringLiteral("Orientation"), &dialog);
    auto* pOrientation = new QVBoxLayout(pOrientationBox);
    auto* pPortrait = new QRadioButton(QStringLiteral("Po&rtrait"), pOrientationBox);
    auto* pLandscape = new QRadioButton(QStringLiteral("&Landscape"), pOrientationBox);
    pPortrait->setObjectName(QStringLiteral("portrait"));
    pLandscape->setObjectName(QStringLiteral("landscape"));
    pOrientation->addWidget(pPortrait);
    pOrientation->addWidget(pLandscape);
    const bool bLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    (bLandscape ? pLandscape : pPortrait)->setChecked(true);
    pRow->addWidget(pOrientationBox);

    auto* pPaperBox = new QGroupBox(QStringLiteral("Paper"), &dialog);
    auto* pPaperForm = new QFormLayout(pPaperBox);
    auto* pSizes = new QComboBox(pPaperBox);
    pSizes->setObjectName(QStringLiteral("paper"));
    const QPageSize::PageSizeId current = printer.pageLayout().pageSize().id();
    for (QPageSize::PageSizeId id : s_paperSizes) {
        // The id travels as item data, so the choice is read back without parsing the displayed
        // name.
        pSizes->addItem(QPageSize::name(id), static_cast<int>(id));
        if (id == current)
            pSizes->setCurrentIndex(pSizes->count() - 1);
    }
    pPaperForm->addRow(QStringLiteral("Si&ze:"), pSizes);
    pRow->addWidget(pPaperBox);
    pLayout->addLayout(pRow);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    pLayout->addWidget(pButtons);

    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    // The index is compared as well as the text, since a system printer could carry the same name.
    // With two printers the PDF entry is index 2, and only that one counts.
    if (pPrinters->currentText() == PdfChoice() && pPrinters->currentIndex() == names.size()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        // An output file name left from an earlier job would keep the output going to that file,
        // so it is cleared before the printer is named.
        printer.setOutputFileName(QString());
        printer.setPrinterName(pPrinters->currentText());
    }
    const auto id = static_cast<QPageSize::PageSizeId>(pSizes->currentData().toInt());
    printer.setPageSize(QPageSize(id));
    printer.setPageOrientation(pLandscape->isChecked() ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
    return TRUE;
}

// Makes a window caption usable as a file name. Slashes become hyphens so that it cannot name a
// directory, and leading dots go so that the file is not hidden: "../a/b" becomes "..-a-b" and
// then "-a-b".
QString AfxPrintDocumentName(const QString& caption) {
    QString name = caption;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QChar(0));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = name.trimmed();
    // A caption made only of dots or blanks has nothing left by now, and the PDF still needs a
    // name before its extension.
    return name.isEmpty() ? QStringLiteral("print") : name;
}

QString AfxDefaultPdfFileName(const QString& docName) {
    // The name is resolved against the process's current directory at the time of the call, so
    // "a/b" gives a-b.pdf there, not a file b.pdf in a directory a.
    return QDir::current().absoluteFilePath(AfxPrintDocumentName(docName) + QStringLiteral(".pdf"));
}
