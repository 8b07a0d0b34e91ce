// The modeless find dialog: its initial state, the notifications it sends
// to the window that created it, several at once, closing and deleting
// itself, and being destroyed by its owner from inside a notification.
#include "ControlsSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace {

// The number behind the string is handed out at run time, so it can be compared with == but cannot
// be a case label.
const UINT s_nFindMsg = RegisterWindowMessage(FINDMSGSTRING);

// Counts the dialogs alive, so a test can see one delete itself.
class CCountedFindDialog : public CFindReplaceDialog {
public:
    // Nothing resets this count between tests, so a dialog left open in one test also fails the
    // TearDown of those that run after it.
    static int s_nAlive;
    CCountedFindDialog() { ++s_nAlive; }
    ~CCountedFindDialog() override { --s_nAlive; }
};
int CCountedFindDialog::s_nAlive = 0;

// An owner that writes down each notification as it arrives, and can close
// the dialog from inside one, as the group list's frame does.
class COwner : public CTestParent {
public:
    // Flags and text are copied on arrival because the dialog reuses its own for the next
    // notification and may be deleted soon after. A test that has closed the dialog may compare
    // pDialog but must not follow it.
    struct Seen {
        CFindReplaceDialog* pDialog;
        DWORD flags;
        CString find;
    };
    std::vector<Seen> seen;
    bool bCloseOnFindNext = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == s_nFindMsg) {
            CFindReplaceDialog* pDialog = CFindReplaceDialog::GetNotifier(lParam);
            // lParam is the address of the FINDREPLACE held inside the dialog, and GetNotifier
            // gets from it back to the dialog object.
            EXPECT_EQ(&pDialog->m_fr, reinterpret_cast<FINDREPLACE*>(lParam));
            // The record must be taken before the DestroyWindow below, which deletes the dialog
            // and leaves pDialog dangling. A closing notification does not count as FindNext(), so
            // it never leads to a second destroy.
            seen.push_back({pDialog, pDialog->m_fr.Flags, pDialog->GetFindString()});
            if (bCloseOnFindNext && pDialog->FindNext())
                pDialog->DestroyWindow();
            return 0;
        }
        return CTestParent::WindowProc(message, wParam, lParam);
    }
};

class FindDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test opens a dialog on an
        // owner without a window.
        ASSERT_TRUE(m_owner.CreateTop(300, 200));
        m_owner.ShowWindow(SW_SHOW);
    }
    // This runs while m_owner still exists, so each test has to close its own dialogs; the owner's
    // destruction comes too late to do it.
    void TearDown() override { EXPECT_EQ(CCountedFindDialog::s_nAlive, 0) << "a dialog leaked"; }
    // The dialog comes from new because it deletes itself once its window is gone; the pointer
    // returned is good only until then. Without pOwner the fixture's m_owner gets the
    // notifications. Create is checked with EXPECT_TRUE since the ASSERT macros cannot be used in
    // a function that returns a value.
    CCountedFindDialog* Open(LPCSTR text, DWORD flags, CWnd* pOwner = nullptr) {
        auto* p = new CCountedFindDialog;
        EXPECT_TRUE(p->Create(TRUE, text, nullptr, flags, pOwner ? pOwner : &m_owner));
        PumpEvents();
        return p;
    }
    COwner m_owner;
};

TEST_F(FindDialogTest, StartsWithItsTextAndFlags) {
    CCountedFindDialog* p = Open("comp.lang", FR_DOWN | FR_MATCHCASE);
    CString text;
    p->GetDlgItem(AFX_IDC_FINDWHAT)->GetWindowText(text);
    EXPECT_STREQ(text, "comp.lang");
    EXPECT_EQ(static_cast<CButton*>(p->GetDlgItem(AFX_IDC_MATCHCASE))->GetCheck(), 1);
    EXPECT_EQ(static_cast<CButton*>(p->GetDlgItem(AFX_IDC_WHOLEWORD))->GetCheck(), 0);
    EXPECT_EQ(static_cast<CButton*>(p->GetDlgItem(AFX_IDC_DOWN))->GetCheck(), 1);
    EXPECT_EQ(static_cast<CButton*>(p->GetDlgItem(AFX_IDC_UP))->GetCheck(), 0);
    EXPECT_TRUE(p->GetDlgItem(IDOK)->IsWindowEnabled());
    CString caption;
    p->GetWindowText(caption);
    EXPECT_STREQ(caption, "Find");
    p->PressCancel();
}

TEST_F(FindDialogTest, FindNextIsOffWhileThereIsNothingToFind) {
    CCountedFindDialog* p = Open("", FR_DOWN);
    EXPECT_FALSE(p->GetDlgItem(IDOK)->IsWindowEnabled());
    // With the button disabled the press must be dropped, so the owner records nothing.
    p->PressFindNext();
    EXPECT_TRUE(m_owner.seen.empty());
    // Typing into the box turns it on.
    auto* pEdit = qobject_cast<QLineEdit*>(AfxWidgetOf(p->GetDlgItem(AFX_IDC_FINDWHAT)->m_hWnd));
    ASSERT_NE(pEdit, nullptr);
    PressKey(pEdit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_TRUE(p->GetDlgItem(IDOK)->IsWindowEnabled());
    p->PressCancel();
}

TEST_F(FindDialogTest, FindNextSendsTheTextAndOptionsToTheOwner) {
    CCountedFindDialog* p = Open("old", FR_DOWN);
    p->SetFindText("alt\\.bin.*");
    p->SetMatchCase(TRUE);
    // The dialog was opened with FR_DOWN and without FR_MATCHCASE, so both bits checked below can
    // only be right if the setters reached the flags that are sent.
    p->SetSearchDown(FALSE);
    p->PressFindNext();
    ASSERT_EQ(m_owner.seen.size(), 1u);
    EXPECT_EQ(m_owner.seen[0].pDialog, p);
    EXPECT_STREQ(m_owner.seen[0].find, "alt\\.bin.*");
    EXPECT_TRUE(m_owner.seen[0].flags & FR_FINDNEXT);
    EXPECT_TRUE(m_owner.seen[0].flags & FR_MATCHCASE);
    EXPECT_FALSE(m_owner.seen[0].flags & FR_DOWN);
    EXPECT_FALSE(m_owner.seen[0].flags & FR_DIALOGTERM);
    // Find Next leaves the dialog open, and its own accessors still answer for the last
    // notification after the owner has returned.
    EXPECT_TRUE(p->FindNext());
    EXPECT_FALSE(p->IsTerminating());
    EXPECT_TRUE(p->MatchCase());
    EXPECT_FALSE(p->SearchDown());
    p->PressCancel();
}

TEST_F(FindDialogTest, ClickingFindNextAndPressingEnterNotify) {
    CCountedFindDialog* p = Open("abc", FR_DOWN);
    auto* pButton = qobject_cast<QPushButton*>(AfxWidgetOf(p->GetDlgItem(IDOK)->m_hWnd));
    ASSERT_NE(pButton, nullptr);
    Click(p->GetDlgItem(IDOK)->m_hWnd, pButton->rect().center());
    PumpEvents();
    ASSERT_EQ(m_owner.seen.size(), 1u);
    // The same edit box takes both Enter and Escape, so the records grow from one to two to three.
    // The Escape deletes the dialog, after which neither pEdit nor p may be used.
    auto* pEdit = AfxWidgetOf(p->GetDlgItem(AFX_IDC_FINDWHAT)->m_hWnd);
    PressKey(pEdit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    PumpEvents();
    ASSERT_EQ(m_owner.seen.size(), 2u);
    EXPECT_TRUE(m_owner.seen[1].flags & FR_FINDNEXT);
    PressKey(pEdit, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    PumpEvents();
    ASSERT_EQ(m_owner.seen.size(), 3u);
    EXPECT_TRUE(m_owner.seen[2].flags & FR_DIALOGTERM);
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
}

TEST_F(FindDialogTest, CancelTellsTheOwnerThenTheDialogDeletesItself) {
    CCountedFindDialog* p = Open("x", FR_DOWN);
    // The handle is saved first because PressCancel deletes the object p points to; afterwards
    // only this copy can be asked about.
    const HWND hWnd = p->GetSafeHwnd();
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 1);
    p->PressCancel();
    ASSERT_EQ(m_owner.seen.size(), 1u);
    EXPECT_TRUE(m_owner.seen[0].flags & FR_DIALOGTERM);
    EXPECT_FALSE(m_owner.seen[0].flags & FR_FINDNEXT);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
}

TEST_F(FindDialogTest, ClosingTheWindowIsCancel) {
    CCountedFindDialog* p = Open("x", FR_DOWN);
    // SendMessage returns only after the message is handled, so the record and the deletion can be
    // checked without pumping events.
    p->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_owner.seen.size(), 1u);
    EXPECT_TRUE(m_owner.seen[0].flags & FR_DIALOGTERM);
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
}

TEST_F(FindDialogTest, TwoDialogsAtOnceEachNotifyTheirOwn) {
    // This owner is local and is destroyed before TearDown, so p2 has to be closed within the
    // test.
    COwner other;
    ASSERT_TRUE(other.CreateTop(200, 100));
    CCountedFindDialog* p1 = Open("first", FR_DOWN);
    CCountedFindDialog* p2 = Open("second", FR_DOWN, &other);
    CCountedFindDialog* p3 = Open("third", FR_DOWN);
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 3);
    // The presses come in another order than the openings. m_owner sees p3 and then p1, which
    // makes its second record "first", while p2 reaches only the other owner.
    p2->PressFindNext();
    p3->PressFindNext();
    p1->PressFindNext();
    ASSERT_EQ(m_owner.seen.size(), 2u);
    EXPECT_EQ(m_owner.seen[0].pDialog, p3);
    EXPECT_STREQ(m_owner.seen[1].find, "first");
    ASSERT_EQ(other.seen.size(), 1u);
    EXPECT_STREQ(other.seen[0].find, "second");
    p1->PressCancel();
    p3->PressCancel();
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 1);
    p2->PressCancel();
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
}

// The group list closes its find dialog after handling Find Next, from
// inside the notification; the dialog must not touch itself afterwards.
TEST_F(FindDialogTest, OwnerMayDestroyTheDialogInsideItsNotification) {
    m_owner.bCloseOnFindNext = true;
    CCountedFindDialog* p = Open("pattern", FR_DOWN);
    // The dialog is destroyed while this call is still running, so p is dangling as soon as it
    // returns.
    p->PressFindNext();
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
    ASSERT_EQ(m_owner.seen.size(), 1u) << "no FR_DIALOGTERM for a dialog its owner closed";

    // The same through a real click on the button and Enter in the box.
    CCountedFindDialog* q = Open("pattern", FR_DOWN);
    CWnd* pButton = q->GetDlgItem(IDOK);
    // Here the button is destroyed while its own click is being handled.
    Click(pButton->m_hWnd, QPoint(5, 5));
    PumpEvents();
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
    CCountedFindDialog* r = Open("pattern", FR_DOWN);
    PressKey(AfxWidgetOf(r->GetDlgItem(AFX_IDC_FINDWHAT)->m_hWnd), Qt::Key_Return, Qt::NoModifier,
             QStringLiteral("\r"));
    PumpEvents();
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
    // One record for each of the three dialogs; a closing notification from any of them would
    // raise the count.
    EXPECT_EQ(m_owner.seen.size(), 3u);
}

TEST_F(FindDialogTest, TheHookHearsOfEachNewDialog) {
    struct Hook : IAfxAutomationHook {
        std::vector<CFindReplaceDialog*> made;
        BOOL OnMessageBox(const AfxMessageBoxInfo&, int*) override { return FALSE; }
        BOOL OnDialog(const AfxDialogInfo&, AfxDialogAnswer*) override { return FALSE; }
        // This runs before Open returns. The text has to be set before the press, since the dialog
        // opens empty and an empty one sends nothing.
        void OnFindDialogCreated(CFindReplaceDialog* p) override {
            made.push_back(p);
            p->SetFindText("typed by the driver");
            p->PressFindNext();
        }
    } hook;
    // Declared after the hook, the scope is destroyed before it.
    CAutomationHookScope scope(&hook);
    CCountedFindDialog* p = Open("", FR_DOWN);
    ASSERT_EQ(hook.made.size(), 1u);
    EXPECT_EQ(hook.made[0], p);
    ASSERT_EQ(m_owner.seen.size(), 1u);
    EXPECT_STREQ(m_owner.seen[0].find, "typed by the driver");
    p->PressCancel();
}

TEST_F(FindDialogTest, ReplaceFormSendsReplaceAndReplaceAll) {
    auto* p = new CCountedFindDialog;
    // Open always asks for the find form, so this test calls Create itself, with FALSE for the
    // replace form and a second string for the replacement.
    ASSERT_TRUE(p->Create(FALSE, "a", "b", FR_DOWN, &m_owner));
    CString caption;
    p->GetWindowText(caption);
    EXPECT_STREQ(caption, "Replace");
    p->SetReplaceText("c");
    p->PressReplace();
    p->PressReplaceAll();
    ASSERT_EQ(m_owner.seen.size(), 2u);
    // Both presses came from one dialog, so only the flags copied at each arrival can still show
    // which button was pressed first.
    EXPECT_TRUE(m_owner.seen[0].flags & FR_REPLACE);
    EXPECT_TRUE(m_owner.seen[1].flags & FR_REPLACEALL);
    EXPECT_STREQ(p->GetReplaceString(), "c");
    p->PressCancel();
}

} // namespace

namespace {

// A find dialog opened for a child window (a list frame's) is owned by the
// top-level window, yet it goes before the child it works for: closing the
// child destroys it first, telling the child FR_DIALOGTERM, so no dialog is
// left behind sending its notifications to a window that is gone.
TEST_F(FindDialogTest, DialogGoesBeforeTheChildWindowItWasOpenedFor) {
    COwner child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "list", WS_CHILD | WS_VISIBLE, 10, 10,
                               100, 100, m_owner.m_hWnd, nullptr));
    CCountedFindDialog* p = Open("pattern", FR_DOWN, &child);
    // Windows lets only a top-level window own another, so a child given as owner is replaced by
    // its top-level parent. The notifications still go to the child.
    EXPECT_EQ(::GetWindow(p->m_hWnd, GW_OWNER), m_owner.m_hWnd);
    ASSERT_EQ(CCountedFindDialog::s_nAlive, 1);
    child.DestroyWindow();
    EXPECT_EQ(CCountedFindDialog::s_nAlive, 0);
    ASSERT_EQ(child.seen.size(), 1u);
    EXPECT_TRUE(child.seen[0].flags & FR_DIALOGTERM);
    // Owning the dialog's window does not make m_owner a receiver: the closing notification went
    // to the child alone.
    EXPECT_TRUE(m_owner.seen.empty());
}

} // namespace
