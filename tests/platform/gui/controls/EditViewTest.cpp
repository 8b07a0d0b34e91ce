// The edit view: its style, its text with CR LF line ends, read-only
// refusal of typing and pasting, copying to the clipboard, find, its
// commands' enabled states, activation by a click, and printing to a PDF file.
#include "ControlsSupport.h"

#include "platform/core/afxres.h"
#include "platform/gui/frames/frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>

#include <filesystem>

namespace {

// Answers every message box with its default button and writes it down.
class CRecordingHook : public IAfxAutomationHook {
public:
    std::vector<AfxMessageBoxInfo> boxes;
    std::vector<AfxDialogInfo> dialogs;
    // The find dialogs are not owned here, and a pointer stays in the list after its dialog is
    // destroyed. Use an entry only while that dialog is open.
    std::vector<CFindReplaceDialog*> finds;
    AfxDialogAnswer answer;
    BOOL OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) override {
        boxes.push_back(info);
        *pnResult = AfxDefaultMessageBoxAnswer(info.nType);
        return TRUE;
    }
    BOOL OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) override {
        dialogs.push_back(info);
        *pAnswer = answer;
        return TRUE;
    }
    // The find dialog is modeless and does not wait for an answer, so it is handed over when it is
    // created and the test presses its buttons itself.
    void OnFindDialogCreated(CFindReplaceDialog* pDialog) override { finds.push_back(pDialog); }
};

// The application's route for AfxMessageBox, as the program installs it.
class CMessageBoxServices : public IAppServices {
public:
    void SetStatusText(LPCSTR, BOOL) override {}
    void SetPercent(int) override {}
    void BeginLongOperation() override {}
    void EndLongOperation() override {}
    // Sends the text on with no caption, so the box reaches the installed hook and ends up in its
    // list of boxes.
    int MessageBox(LPCSTR lpszText, UINT nType) override {
        return AfxShowMessageBox(lpszText, nullptr, nType);
    }
};

// Gives each test a top-level window holding one edit view, with the hook already installed. The
// view frees itself with its window, so m_pView is never deleted here, and a test that destroys
// the view sets it to null.
class EditViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxSetAppServices(&m_services);
        ASSERT_TRUE(m_parent.CreateTop(400, 300));
        m_pView = new CEditView; // released with its window
        CCreateContext context;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                    CRect(10, 10, 310, 210), &m_parent, 0xE903, &context));
        m_parent.ShowWindow(SW_SHOW);
        PumpEvents();
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        // The services are a member of this fixture, so the global pointer must be cleared before
        // the fixture goes away.
        AfxSetAppServices(nullptr);
        AfxClearKeyStatesForTest();
    }
    QPlainTextEdit* Edit() { return qobject_cast<QPlainTextEdit*>(AfxWidgetOf(m_pView->m_hWnd)); }
    CString Text() {
        CString s;
        m_pView->GetWindowText(s);
        return s;
    }
    // Works for the lower-case letters a to z only, as the key code is counted from 'a': 'x' is 23
    // letters on and becomes Key_A + 23, which is Key_X.
    void Type(const char* text) {
        for (const char* p = text; *p; ++p)
            PressKey(Edit(), Qt::Key_A + (*p - 'a'), Qt::NoModifier, QString(QChar(*p)));
    }
    BOOL Enabled(UINT nID) {
        CCmdUI ui;
        ui.m_nID = nID;
        // With TRUE, a command that the view has no handler for is reported as disabled, as in
        // MFC.
        ui.DoUpdate(m_pView, TRUE);
        return ui.m_bEnabled;
    }

    CMessageBoxServices m_services;
    CRecordingHook m_hook;
    // Declared after m_hook, so it is destroyed first and the hook is taken out while it still
    // exists.
    CAutomationHookScope m_scope{&m_hook};
    CTestParent m_parent;
    CEditView* m_pView = nullptr;
};

TEST_F(EditViewTest, StyleBecomesTheEditViewDefault) {
    const DWORD style = m_pView->GetStyle();
    // SetUp passes only WS_CHILD, WS_VISIBLE and WS_BORDER, so the scroll bar and ES_ bits must
    // have been added by the view itself.
    for (DWORD bit : {static_cast<DWORD>(WS_HSCROLL), static_cast<DWORD>(WS_VSCROLL),
                      static_cast<DWORD>(ES_MULTILINE), static_cast<DWORD>(ES_AUTOVSCROLL),
                      static_cast<DWORD>(ES_AUTOHSCROLL), static_cast<DWORD>(ES_NOHIDESEL),
                      static_cast<DWORD>(WS_BORDER)})
        EXPECT_TRUE(style & bit) << std::hex << bit;
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Edit()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Hiding one scroll bar must leave the other alone, hence the check of the vertical one below.
    m_pView->ShowScrollBar(SB_HORZ, FALSE);
    EXPECT_EQ(Edit()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Edit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(EditViewTest, TextKeepsCrLfLineEndsAndPositions) {
    // The text mixes CR LF, a lone LF and a lone CR. All three come back as CR LF, which gives 11
    // + 8 + 5 + 4 characters and three line ends of two, 34 in all.
    m_pView->SetWindowText("Hello world\r\nline two\nthree\rfour");
    EXPECT_STREQ(Text(), "Hello world\r\nline two\r\nthree\r\nfour");
    EXPECT_EQ(m_pView->GetWindowTextLength(), 34);
    CEdit& edit = m_pView->GetEditCtrl();
    EXPECT_EQ(edit.GetLineCount(), 4);
    EXPECT_EQ(edit.LineIndex(1), 13);
    EXPECT_EQ(edit.LineIndex(3), 30);
    // The argument is a character position, not a line number: 13 is the first character of the
    // second line, whose 8 characters are counted without the line end.
    EXPECT_EQ(edit.LineLength(13), 8);
    EXPECT_EQ(edit.LineFromChar(14), 1);
    // The range runs across a line end. Qt's document counts a line break as one position and the
    // edit messages count CR LF as two, so 17 has to be converted on the way in and back again on
    // the way out.
    edit.SetSel(6, 17);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 17);
    char line[32];
    EXPECT_EQ(edit.GetLine(1, line, sizeof(line)), 8);
    // GetLine returns the number of characters copied and adds no terminator, so one is set before
    // the buffer is used as a string.
    line[8] = '\0';
    EXPECT_STREQ(line, "line two");
}

TEST_F(EditViewTest, ReadOnlyRefusesTypingAndPastingButCopies) {
    m_pView->SetWindowText("Hello world\r\nline two");
    m_pView->SendMessage(EM_SETREADONLY, TRUE);
    m_pView->SetFocus();
    // The clipboard holds a text that the view does not contain, so a paste that got through would
    // be seen in the comparison below.
    QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
    m_pView->SendMessage(EM_SETSEL, 0, 0);
    Type("xyz");
    m_pView->OnEditPaste();
    // Ctrl+V reaches the Qt widget directly and not through OnEditPaste, so it is a second way in
    // that must be refused as well.
    PressKey(Edit(), Qt::Key_V, Qt::ControlModifier);
    PressKey(Edit(), Qt::Key_Delete);
    m_pView->OnEditCut();
    EXPECT_STREQ(Text(), "Hello world\r\nline two");

    m_pView->SendMessage(EM_SETSEL, 6, 17);
    m_pView->OnEditCopy();
    // The copied text has Qt's single "\n" between lines, whereas GetWindowText gives CR LF for
    // the same place.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world\nline"));
    m_pView->OnEditSelectAll();
    m_pView->OnEditCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hello world\nline two"));

    // The same input changes a writable view, so the refusal above is real.
    m_pView->SendMessage(EM_SETREADONLY, FALSE);
    m_pView->SendMessage(EM_SETSEL, 0, 0);
    Type("xy");
    EXPECT_STREQ(Text(), "xyHello world\r\nline two");
    QGuiApplication::clipboard()->setText(QStringLiteral("P"));
    // Typing has moved the caret behind "xy", so the "P" goes in at position 2.
    m_pView->OnEditPaste();
    EXPECT_STREQ(Text(), "xyPHello world\r\nline two");
}

TEST_F(EditViewTest, KeyboardSelectsInAReadOnlyView) {
    m_pView->SetWindowText("abcdef");
    m_pView->SendMessage(EM_SETREADONLY, TRUE);
    m_pView->SendMessage(EM_SETSEL, 1, 1);
    PressKey(Edit(), Qt::Key_Right, Qt::ShiftModifier);
    PressKey(Edit(), Qt::Key_Right, Qt::ShiftModifier);
    DWORD start = 0, end = 0;
    // EM_GETSEL writes the two ends through the pointers passed as its parameters. Two steps to
    // the right from 1 with Shift held give 1 to 3.
    m_pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
}

struct UpdateCase {
    const char* name;
    BOOL bReadOnly;
    bool bSelection;
    bool bClipboard;
    // expected: copy, cut, paste, clear, select all, find, replace, undo
    std::vector<BOOL> enabled;
};

void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the window fixture with the parameter, so each row starts with a newly created view.
class EditViewUpdates : public EditViewTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(EditViewUpdates, DisableWhatCannotBeDone) {
    const UpdateCase& c = GetParam();
    // Setting the text from the program leaves nothing to undo, which is why Undo is disabled in
    // all the rows.
    m_pView->SetWindowText("some text");
    m_pView->SendMessage(EM_SETREADONLY, c.bReadOnly);
    m_pView->SendMessage(EM_SETSEL, 0, c.bSelection ? 4 : 0);
    // The clipboard is shared by the whole process, so each row sets or clears it and does not
    // rely on what an earlier test left there.
    if (c.bClipboard)
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    else
        QGuiApplication::clipboard()->clear();
    const UINT ids[] = {ID_EDIT_COPY,       ID_EDIT_CUT,  ID_EDIT_PASTE,   ID_EDIT_CLEAR,
                        ID_EDIT_SELECT_ALL, ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_UNDO};
    std::vector<BOOL> got;
    for (UINT id : ids)
        got.push_back(Enabled(id));
    EXPECT_EQ(got, c.enabled);
}

// The first two rows differ only in the selection, and only Copy changes with it. Cut, Paste,
// Clear and Replace need a writable view. The columns follow the order of the ids array in the
// test.
const UpdateCase s_updates[] = {
    {"ReadOnlyWithSelection", TRUE, true, true, {1, 0, 0, 0, 1, 1, 0, 0}},
    {"ReadOnlyWithoutSelection", TRUE, false, true, {0, 0, 0, 0, 1, 1, 0, 0}},
    {"WritableWithSelection", FALSE, true, true, {1, 1, 1, 1, 1, 1, 1, 0}},
    {"WritableEmptyClipboard", FALSE, false, false, {0, 0, 0, 0, 1, 1, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(States, EditViewUpdates, ::testing::ValuesIn(s_updates),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EditViewTest, FindTextSelectsAndWrapsAround) {
    m_pView->SetWindowText("alpha beta\r\nAlpha gamma");
    m_pView->SendMessage(EM_SETSEL, 0, 0);
    DWORD start = 0, end = 0;
    auto sel = [&] {
        m_pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                             reinterpret_cast<LPARAM>(&end));
        return std::pair<DWORD, DWORD>(start, end);
    };
    ASSERT_TRUE(m_pView->FindText("alpha", TRUE, FALSE));
    EXPECT_EQ(sel(), (std::pair<DWORD, DWORD>(0, 5)));
    // The search goes on from the present selection, so the same call moves to the next match.
    // "alpha beta" and its CR LF take up 12 positions, hence 12 to 17.
    ASSERT_TRUE(m_pView->FindText("alpha", TRUE, FALSE));
    EXPECT_EQ(sel(), (std::pair<DWORD, DWORD>(12, 17))) << "the second line, after CR LF";
    ASSERT_TRUE(m_pView->FindText("alpha", TRUE, FALSE));
    EXPECT_EQ(sel(), (std::pair<DWORD, DWORD>(0, 5))) << "wrapped to the start";
    // With match case on, "Alpha" in the second line does not count, so the search passes it,
    // wraps, and finds the selected word again.
    ASSERT_TRUE(m_pView->FindText("alpha", TRUE, TRUE));
    EXPECT_EQ(sel(), (std::pair<DWORD, DWORD>(0, 5))) << "match case skips Alpha";
    // Nothing stands before position 0, so the upward search starts again from the end and meets
    // the second line first.
    ASSERT_TRUE(m_pView->FindText("alpha", FALSE, FALSE));
    EXPECT_EQ(sel(), (std::pair<DWORD, DWORD>(12, 17))) << "upward wraps to the end";
    EXPECT_FALSE(m_pView->FindText("delta"));
    EXPECT_FALSE(m_pView->FindText("alp", TRUE, FALSE, TRUE)) << "not a whole word";
}

TEST_F(EditViewTest, FindDialogSearchesTheViewAndFindNextRepeats) {
    m_pView->SetWindowText("one two\r\nthree two");
    m_pView->SendMessage(EM_SETSEL, 0, 0);
    m_pView->OnEditFind();
    ASSERT_EQ(m_hook.finds.size(), 1u);
    CFindReplaceDialog* pDialog = m_hook.finds[0];
    EXPECT_EQ(m_pView->GetFindDialog(), pDialog);
    pDialog->SetFindText("two");
    pDialog->PressFindNext();
    DWORD start = 0, end = 0;
    m_pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 7u);
    // Repeats the last search without the dialog. The first line takes 7 characters and CR LF, and
    // "three " another 6, so the second "two" begins at 15.
    m_pView->OnEditRepeat();
    m_pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 15u);
    EXPECT_TRUE(m_hook.boxes.empty());

    pDialog->SetFindText("four");
    pDialog->PressFindNext();
    // A failed search speaks up through the application's message box, which goes by way of the
    // services to the hook; the successful ones above left no box.
    ASSERT_EQ(m_hook.boxes.size(), 1u);
    EXPECT_STREQ(m_hook.boxes[0].text, "Cannot find \"four\".");
    pDialog->PressCancel();
    EXPECT_EQ(m_pView->GetFindDialog(), nullptr);
}

TEST_F(EditViewTest, ClosingTheViewClosesItsFindDialog) {
    m_pView->SetWindowText("text");
    m_pView->OnEditFind();
    ASSERT_EQ(m_hook.finds.size(), 1u);
    // The handle is taken while the dialog is alive, because the pointer in the hook's list must
    // not be used after the view has closed it.
    HWND hDialog = m_hook.finds[0]->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hDialog));
    m_pView->DestroyWindow(); // the view deletes itself
    m_pView = nullptr;
    EXPECT_FALSE(::IsWindow(hDialog));
}

// The view's find dialog is owned by the view's top-level window, which
// destroys it before the view (quitting with the dialog open). The view must
// hear of it and keep no pointer to the deleted dialog; under the address
// sanitizer the second half reads freed memory when it does.
TEST_F(EditViewTest, FindDialogDestroyedByItsTopLevelOwnerIsForgottenByTheView) {
    m_pView->SetWindowText("text");
    m_pView->OnEditFind();
    ASSERT_EQ(m_hook.finds.size(), 1u);
    ::DestroyWindow(m_hook.finds[0]->GetSafeHwnd());
    EXPECT_EQ(m_pView->GetFindDialog(), nullptr);

    m_pView->OnEditFind();
    // The first entry still points to the destroyed dialog, so the new one is looked up at index
    // 1.
    ASSERT_EQ(m_hook.finds.size(), 2u);
    const HWND hDialog = m_hook.finds[1]->GetSafeHwnd();
    // The dialog belongs to the top-level window and not to the view, and this is what lets it be
    // destroyed before the view.
    EXPECT_EQ(::GetWindow(hDialog, GW_OWNER), m_parent.m_hWnd);
    m_parent.DestroyWindow(); // the dialog first, then the view with its window
    m_pView = nullptr;
    EXPECT_FALSE(::IsWindow(hDialog));
}

// In a frame, a click into the view makes it the frame's active view, the
// one that receives commands first.
TEST_F(EditViewTest, ClickingIntoTheViewMakesItTheActiveView) {
    auto* pFrame = new CFrameWnd; // deleted with its window
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* pView = new CEditView;
    CCreateContext context;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                              pFrame, AFX_IDW_PANE_FIRST, &context));
    pFrame->ShowWindow(SW_SHOW);
    PumpEvents();
    // Takes away any active view set so far, so that only the click can be the reason for the
    // result below.
    pFrame->SetActiveView(nullptr, FALSE);
    ASSERT_EQ(pFrame->GetActiveView(), nullptr);
    // In a QPlainTextEdit the mouse events arrive at the viewport inside it, so the press is sent
    // there and not to the edit widget.
    QWidget* viewport = qobject_cast<QPlainTextEdit*>(AfxWidgetOf(pView->m_hWnd))->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                      QPointF(viewport->mapToGlobal(QPoint(5, 5))), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    pFrame->DestroyWindow();
}

TEST_F(EditViewTest, PrintsToAPdfFileWithoutAPrinter) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "editview.pdf";
    // A file left by an earlier run would satisfy the checks even if nothing were printed.
    std::filesystem::remove(file);
    m_pView->SetWindowText("Subject: printing\r\n\r\nA body line.");
    m_hook.answer.texts.push_back({AFX_IDC_PRINTFILE, CString(file.string().c_str())});
    m_hook.answer.nButton = IDOK;
    m_pView->OnFilePrint();
    ASSERT_EQ(m_hook.dialogs.size(), 1u);
    EXPECT_EQ(m_hook.dialogs[0].nTemplateID, AFX_IDD_PRINT);
    QFile pdf(QString::fromStdString(file.string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters; the size check after it makes sure that more
    // than a header was written.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 500);

    // Cancelled: nothing is written.
    std::filesystem::remove(file);
    // The answer still carries the file name, so the button is the only thing that differs from
    // the run that printed.
    m_hook.answer.nButton = IDCANCEL;
    m_pView->OnFilePrint();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Without a printer the print goes to a PDF file, proposed in the current
// folder and named after the window's caption, whose "/" characters would
// otherwise make it a path through folders that do not exist.
TEST_F(EditViewTest, ProposedPdfFileIsAValidNameInTheCurrentFolder) {
    // The caption is set on the top-level window, as the view's own window text is the text being
    // edited.
    m_parent.SetWindowText("Fendrel/Kobbin/??? News Reader");
    m_pView->SetWindowText("text");
    m_hook.answer.nButton = IDCANCEL;
    m_pView->OnFilePrint();
    ASSERT_EQ(m_hook.dialogs.size(), 1u);
    // The proposal is read from the recorded dialog, and at() throws if it has no controls instead
    // of reading past the end.
    const AfxDialogControlInfo& file = m_hook.dialogs[0].controls.at(0);
    ASSERT_EQ(file.id, AFX_IDC_PRINTFILE);
    const std::filesystem::path proposed(file.text.GetString());
    EXPECT_EQ(proposed.parent_path(), std::filesystem::current_path());
    // Each of the two "/" becomes "-", the question marks and spaces stay, and ".pdf" is added at
    // the end.
    EXPECT_EQ(proposed.filename().string(), "Fendrel-Kobbin-??? News Reader.pdf");
}

} // namespace

namespace {

// The edit control of dialogs: one line, EN_CHANGE for what the user types
// and not for what the program sets.
TEST(EditControl, TellsItsParentOfTypedChangesOnly) {
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop(200, 100));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                            CRect(5, 5, 150, 25), &parent, 77));
    edit.SetWindowText("abc");
    EXPECT_EQ(parent.CountCommand(EN_CHANGE), 0);
    // Puts the caret behind "abc", so the typed letter is appended and the text becomes "abcd".
    edit.SetSel(3, 3);
    PressKey(AfxWidgetOf(edit.m_hWnd), Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    ASSERT_EQ(parent.CountCommand(EN_CHANGE), 1);
    // The notification has the form of WM_COMMAND: the control's id in the low word of wParam and
    // its window in lParam.
    EXPECT_EQ(LOWORD(parent.notes.back().wParam), 77);
    EXPECT_EQ(reinterpret_cast<HWND>(parent.notes.back().lParam), edit.m_hWnd);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "abcd");
    edit.SetReadOnly(TRUE);
    PressKey(AfxWidgetOf(edit.m_hWnd), Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "abcd");
    EXPECT_EQ(edit.GetLineCount(), 1);
}

} // namespace
