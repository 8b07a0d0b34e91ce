// The framework's application commands: New, Open, Exit, help and help mode.
#include "tests/platform/gui/frames/FramesFixture.h"

#include "platform/core/appservices.h"
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/controls/printsetup_p.h"
#include "platform/gui/frames/help_p.h"
#include "platform/gui/qtwindow_p.h"
#include "tests/support/ServiceRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QPrinter>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Stands in for the user: it notes the template of each dialog and answers it with OK, so a
// command that would show a dialog can run without anyone there. The tests read m_templates to see
// which dialogs were asked for.
class RecordingHook : public IAfxAutomationHook {
public:
    // Message boxes are not answered here: the result pointer stays untouched and FALSE is
    // returned.
    BOOL OnMessageBox(const AfxMessageBoxInfo&, int*) override { return FALSE; }
    BOOL OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) override {
        m_templates.push_back(info.nTemplateID);
        pAnswer->nButton = IDOK;
        // The same path text goes into the answer whichever dialog asks.
        pAnswer->texts.push_back({1152, "/tmp/some.file"});
        return TRUE;
    }
    std::vector<UINT> m_templates;
};

// Searches the top-level widgets by object name and returns the browser inside, or null while no
// such window exists. A hidden window is found too, so callers check visibility separately.
QTextBrowser* HelpBrowser() {
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->objectName() == QStringLiteral("pelixHelpWindow")) {
            return pWidget->findChild<QTextBrowser*>();
        }
    }
    return nullptr;
}

TEST_F(FramesTest, NewWithoutADocumentTypeSaysItFailed) {
    CServiceRecorder services;
    // The recorder lives on this test's stack, so it is installed just for the one command and
    // taken out again before the test ends.
    AfxSetAppServices(&services);
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    AfxSetAppServices(nullptr);
    EXPECT_EQ(services.Boxes(), (std::vector<std::string>{"Failed to create empty document."}));
}

TEST_F(FramesTest, OpenAsksTheHookAndOpensNothing) {
    RecordingHook hook;
    // Declared after the hook, so it is destroyed first and the hook outlives the scope that
    // refers to it.
    CAutomationHookScope scope(&hook);
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_EQ(hook.m_templates, (std::vector<UINT>{1536}));
    // The hook answered OK and gave a path, yet no child window is active afterwards.
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
}

TEST_F(FramesTest, PrintSetupAsksTheHook) {
    RecordingHook hook;
    CAutomationHookScope scope(&hook);
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    EXPECT_EQ(hook.m_templates, (std::vector<UINT>{1539}));
}

// The real Print Setup dialog chooses the printer as well as the paper and
// the orientation, for the run's one printer that every print uses. Without
// a printer of the system its only printer is a PDF file.
TEST_F(FramesTest, PrintSetupChoosesPrinterPaperAndOrientation) {
    // This is the shared printer itself, held by reference, so the dialog's choices can be read
    // from it later. It starts as Portrait and A4, the opposite of what the dialog will choose, so
    // a setting that was not carried over shows up.
    QPrinter& printer = AfxAppPrinter();
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QStringList printers;
    // The modal dialog blocks the call below until it is closed, so the answers are queued first.
    // The timer of 0 fires inside the dialog's own event loop, where the dialog is the active
    // modal widget. Capturing by reference works because this runs before the test function
    // returns.
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Print Setup"));
        auto* pPrinter = pDialog->findChild<QComboBox*>(QStringLiteral("printer"));
        auto* pPaper = pDialog->findChild<QComboBox*>(QStringLiteral("paper"));
        auto* pLandscape = pDialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
        ASSERT_TRUE(pPrinter && pPaper && pLandscape);
        for (int i = 0; i < pPrinter->count(); ++i)
            printers << pPrinter->itemText(i);
        // Takes the last printer in the list, which the check after the dialog expects to be the
        // PDF file.
        pPrinter->setCurrentIndex(pPrinter->count() - 1);
        pPaper->setCurrentIndex(pPaper->findText(QPageSize::name(QPageSize::Letter)));
        pLandscape->setChecked(true);
        // Accepting ends the dialog's event loop, which lets the blocked call return TRUE.
        pDialog->accept();
    });
    // The dialog the command shows when someone is there to answer it.
    EXPECT_TRUE(AfxRunPrintSetupDialog(AfxWidgetOf(m_pMain->GetSafeHwnd())));
    // Stops here if the list was never filled, since back() on an empty list is undefined.
    ASSERT_FALSE(printers.isEmpty());
    EXPECT_EQ(printers.back(), QStringLiteral("PDF file"));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    // Other prints in the same run use this printer, so orientation and paper go back to the
    // values set at the start.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

TEST_F(FramesTest, HelpIndexShowsTheProgramsOwnDocument) {
    ASSERT_FALSE(AfxFindHelpDocument().IsEmpty());
    m_pMain->SendMessage(WM_COMMAND, ID_HELP_INDEX, 0);
    QTextBrowser* pBrowser = HelpBrowser();
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_TRUE(pBrowser->window()->isVisible());
    EXPECT_TRUE(pBrowser->source().toLocalFile().endsWith(QStringLiteral("help/index.html")));
    EXPECT_TRUE(pBrowser->toPlainText().contains(QStringLiteral("regular expression")));
    // The browser found before is checked again: the second command moves the same window to
    // another place in the document instead of opening a new one.
    m_pMain->SendMessage(WM_COMMAND, ID_HELP_USING, 0);
    EXPECT_EQ(pBrowser->source().fragment(), QStringLiteral("using-help"));
    // The window outlives this test, so it is hidden to keep later visibility checks meaningful.
    pBrowser->window()->hide();
}

TEST_F(FramesTest, ContextHelpWaitsForAClickThenOpensHelp) {
    PumpPosted();
    m_pMain->SendMessage(WM_COMMAND, ID_CONTEXT_HELP, 0);
    EXPECT_TRUE(m_pMain->IsHelpMode());
    EXPECT_EQ(PaneText(), "Select an object on which to get Help");
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    // Escape leaves without help.
    MSG escape{m_pMain->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    // TRUE means the message was used up here, so Escape would not be dispatched to the window as
    // well.
    EXPECT_TRUE(AfxPreTranslateMessage(&escape));
    EXPECT_FALSE(m_pMain->IsHelpMode());
    EXPECT_EQ(PaneText(), "For Help, press F1");
    // Qt returns null only when its stack of override cursors is empty, so this shows that the
    // help cursor was taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A click asks for help; the click itself reaches nobody.
    if (QTextBrowser* pOld = HelpBrowser()) {
        // An earlier test may have left the window behind. Hiding it first means that finding it
        // visible at the end is the work of this click.
        pOld->window()->hide();
    }
    m_pMain->SendMessage(WM_COMMAND, ID_CONTEXT_HELP, 0);
    QWidget* pTarget = AfxClientWidgetOf(m_pMain->m_wndStatusBar.GetSafeHwnd());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), pTarget->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the end of help mode can be checked at
    // once without running the event loop.
    QApplication::sendEvent(pTarget, &press);
    EXPECT_FALSE(m_pMain->IsHelpMode());
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_TRUE(HelpBrowser()->window()->isVisible());
    HelpBrowser()->window()->hide();
}

TEST_F(FramesTest, ExitClosesTheMainWindow) {
    // An open child makes the exit take down a frame that still has a window inside it.
    ASSERT_NE(OpenChild(), nullptr);
    m_pMain->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr); // the frame and its children are gone
    // The frame object no longer exists, so the fixture's pointer is cleared to keep it from being
    // used again.
    m_pMain = nullptr;
}

} // namespace
