// Dialogs from templates: control positions in pixels from dialog units,
// tab order, DDX_Check both ways, the automation hook, a real modal loop,
// Enter and Escape, the dialog colours, and message boxes.
#include "ControlsSupport.h"

#include "platform/gui/controls/dialog_font_p.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

constexpr UINT IDD_TEST = 900;
constexpr DWORD s_child = WS_CHILD | WS_VISIBLE;

// A template of our own, registered as the program's resources for the test.
const AFX_RC_DIALOGITEM s_items[] = {
    {AfxRcControlKind::GroupBox, "Options", 103, 5, 4, 165, 60, s_child | BS_GROUPBOX},
    {AfxRcControlKind::AutoCheckBox, "Reuse Window", 104, 20, 16, 76, 9,
     s_child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED},
    {AfxRcControlKind::AutoCheckBox, "Use extended selection list", 105, 20, 28, 120, 10,
     s_child | BS_AUTOCHECKBOX | WS_TABSTOP},
    {AfxRcControlKind::LText, "&Name:", -1, 20, 44, 30, 8, s_child | SS_LEFT | WS_GROUP},
    {AfxRcControlKind::Edit, "", 110, 52, 42, 80, 12,
     s_child | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {AfxRcControlKind::AutoCheckBox, "Second", 106, 20, 70, 76, 10,
     s_child | BS_AUTOCHECKBOX | WS_TABSTOP},
    {AfxRcControlKind::DefPushButton, "OK", IDOK, 190, 5, 50, 14,
     s_child | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {AfxRcControlKind::PushButton, "Cancel", IDCANCEL, 190, 25, 50, 14,
     s_child | BS_PUSHBUTTON | WS_TABSTOP},
};
// The item count is taken from the array, so a control added to s_items is picked up here without
// another change.
const AFX_RC_DIALOG s_dialogs[] = {
    {IDD_TEST, 0, 0, 246, 100, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "Test Dialog", 8,
     "MS Sans Serif", s_items, static_cast<int>(std::size(s_items))}};
// Only the dialog table is filled. Its count is a plain 1, which has to grow along with s_dialogs,
// and while these tables are installed an id such as 4242 finds no template.
const AFX_RC_TABLES s_tables = {nullptr, 0,       nullptr, 0,       nullptr, 0,      s_dialogs,
                                1,       nullptr, 0,       nullptr, 0,       nullptr};

// Binds boxes 105 and 106 and the edit 110 to members. The disabled box 104 is left unbound, so
// nothing the hook answers for it can show up in a member.
class CTestDialog : public CDialog {
public:
    CTestDialog() : CDialog(IDD_TEST) {}
    BOOL m_bExtended = FALSE;
    int m_nSecond = 0;
    CString m_strName;
    // Counts runs of OnInitDialog, which lets a test tell a dialog that was really created from
    // one that was turned away earlier.
    int nInits = 0;

protected:
    BOOL OnInitDialog() override {
        ++nInits;
        // In MFC the base class runs the first data exchange here. Without this call the controls
        // would open in their template state instead of showing the members.
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Check(pDX, 105, m_bExtended);
        DDX_Check(pDX, 106, m_nSecond);
        DDX_Text(pDX, 110, m_strName);
    }
};

// Stands in for the user, or only listens. With bAnswer TRUE its stored answer ends the dialog or
// box; with FALSE it still records the call, but the real window opens and the test has to work it
// from inside the modal loop.
class CAnsweringHook : public IAfxAutomationHook {
public:
    BOOL bAnswer = TRUE;
    AfxDialogAnswer answer;
    int nBoxResult = IDOK;
    std::vector<AfxDialogInfo> dialogs;
    std::vector<AfxMessageBoxInfo> boxes;
    std::function<void(const AfxDialogInfo&)> onDialog;
    // The result is written even when bAnswer is FALSE; the return value decides whether it
    // counts. The real message box cases show this, as they get IDCANCEL or IDYES back while
    // nBoxResult is still IDOK.
    BOOL OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) override {
        boxes.push_back(info);
        *pnResult = nBoxResult;
        return bAnswer;
    }
    BOOL OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) override {
        dialogs.push_back(info);
        if (onDialog)
            onDialog(info);
        *pAnswer = answer;
        return bAnswer;
    }
};

// Puts the test's own tables in place of the installed ones for the length of one test. The hook
// is only a member here: it takes effect in tests that open a CAutomationHookScope, and the others
// run with no hook at all.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old pointer has to be read before the new one is set, as TearDown puts it back for
        // the tests that use the program's own resources.
        m_pPrevious = AfxGetResourceTables();
        AfxSetResourceTables(&s_tables);
    }
    void TearDown() override { AfxSetResourceTables(m_pPrevious); }
    const AFX_RC_TABLES* m_pPrevious = nullptr;
    CAnsweringHook m_hook;
};

TEST_F(DialogTest, ControlsStandAtTheirDialogUnitsInPixels) {
    // The template font and its base units, as dlgtemplate.h documents them.
    const DialogBaseUnits base = AfxDialogBaseUnitsOf(AfxDialogFont(8));
    EXPECT_EQ(base.cx, 6);
    EXPECT_EQ(base.cy, 11);
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    PumpEvents();
    CRect rc;
    dlg.GetClientRect(&rc);
    // 246 units across are 246 * 6 / 4 = 369 pixels, and 100 units down are 100 * 11 / 8 = 137.5,
    // rounded up to 138.
    EXPECT_EQ(rc.Width(), 369);
    EXPECT_EQ(rc.Height(), 138);
    // x = units * 6 / 4, y = units * 11 / 8, both edges rounded.
    EXPECT_EQ(RectInDialog(dlg, 103), CRect(8, 6, 255, 88));
    EXPECT_EQ(RectInDialog(dlg, 105), CRect(30, 39, 210, 52));
    EXPECT_EQ(RectInDialog(dlg, 110), CRect(78, 58, 198, 74));
    // Edges are rounded one by one, not sizes, so two buttons of 14 units can differ in height. OK
    // runs from 5 to 19 units, 6.875 to 26.125, giving 7 to 26 or 19 pixels; Cancel runs from 25
    // to 39, 34.375 to 53.625, giving 34 to 54 or 20 pixels.
    EXPECT_EQ(RectInDialog(dlg, IDOK), CRect(285, 7, 360, 26));
    EXPECT_EQ(RectInDialog(dlg, IDCANCEL), CRect(285, 34, 360, 54));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, "Test Dialog");
    EXPECT_FALSE(dlg.GetDlgItem(104)->IsWindowEnabled());
    EXPECT_EQ(dlg.nInits, 1);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ScreenReadersHearLabelsAndGroupBoxesWithTheControls) {
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    PumpEvents();
    // Goes from a control id to its Qt widget and on to what a screen reader would be given. The
    // interface belongs to Qt, so it is only read and not deleted.
    auto iface = [&](int id) {
        return QAccessible::queryAccessibleInterface(
            AfxWidgetOf(dlg.GetDlgItem(id)->GetSafeHwnd()));
    };
    // The label before the edit names it, without its mnemonic mark.
    EXPECT_EQ(iface(110)->text(QAccessible::Name), QStringLiteral("Name:"));
    // The group box is named, and the boxes inside it are described by it.
    EXPECT_EQ(iface(103)->text(QAccessible::Name), QStringLiteral("Options"));
    EXPECT_EQ(iface(105)->text(QAccessible::Name), QStringLiteral("Use extended selection list"));
    // Box 105 covers 20,28 to 140,38 in units and so lies inside the group box, which covers 5,4
    // to 170,64.
    EXPECT_EQ(iface(105)->text(QAccessible::Description), QStringLiteral("Options"));
    // A control outside every box has no such description.
    EXPECT_EQ(iface(106)->text(QAccessible::Description), QString());
    // OK begins at 190 units, to the right of the group's edge at 5 + 165 = 170, just as box 106
    // begins at 70, below its bottom edge at 4 + 60 = 64.
    EXPECT_EQ(iface(IDOK)->text(QAccessible::Description), QString());
    dlg.DestroyWindow();
}

TEST_F(DialogTest, TabWalksTheEnabledTabStopsInTemplateOrder) {
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    ::SetActiveWindow(dlg.m_hWnd);
    PumpEvents();
    std::vector<int> order;
    // There are five enabled tab stops, so the sixth round shows the wrap from Cancel back to 105.
    // Box 104 comes first in the template but is disabled and must not turn up.
    for (int i = 0; i < 6; ++i) {
        CWnd* pFocus = CWnd::GetFocus();
        ASSERT_NE(pFocus, nullptr) << "after " << i << " tabs";
        order.push_back(pFocus->GetDlgCtrlID());
        PressKey(AfxWidgetOf(pFocus->m_hWnd), Qt::Key_Tab);
        PumpEvents();
    }
    EXPECT_EQ(order, (std::vector<int>{105, 110, 106, IDOK, IDCANCEL, 105}));
    // The dialog reads Shift before the key is dispatched, where a synthetic
    // event's modifiers are not yet the keyboard's state.
    // The last Tab went on to 110; two back wrap round to Cancel.
    AfxSetKeyStateForTest(VK_SHIFT, static_cast<SHORT>(0x8000));
    PressKey(AfxWidgetOf(CWnd::GetFocus()->m_hWnd), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 105);
    PressKey(AfxWidgetOf(CWnd::GetFocus()->m_hWnd), Qt::Key_Backtab, Qt::ShiftModifier);
    // The faked Shift does not go away with the dialog, and this fixture's TearDown does not reset
    // it. Left down, it could turn a later test's Tab into a step backwards.
    AfxClearKeyStatesForTest();
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDCANCEL);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, DataExchangeFillsTheControlsAndTakesThemBackOnOK) {
    CAutomationHookScope scope(&m_hook);
    CTestDialog dlg;
    // The members start out opposite to the answers below, so both directions leave a trace: 105
    // goes from 1 to 0, 106 from 0 to 1, and the text from "old" to "new name".
    dlg.m_bExtended = TRUE;
    dlg.m_nSecond = 0;
    dlg.m_strName = "old";
    m_hook.answer.checks = {{105, 0}, {106, 1}, {104, 1}};
    m_hook.answer.texts = {{110, "new name"}};
    m_hook.answer.nButton = IDOK;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(m_hook.dialogs.size(), 1u);
    // This copy was made before the answer was applied, so it shows what the members put into the
    // controls and not what the answer changed.
    const AfxDialogInfo& info = m_hook.dialogs[0];
    EXPECT_EQ(info.nTemplateID, IDD_TEST);
    EXPECT_STREQ(info.caption, "Test Dialog");
    ASSERT_EQ(info.controls.size(), std::size(s_items));
    EXPECT_EQ(Control(info, 105)->check, 1) << "the member went into the box";
    EXPECT_EQ(Control(info, 106)->check, 0);
    EXPECT_STREQ(Control(info, 110)->text, "old");
    EXPECT_STREQ(Control(info, 110)->kind, "edit");
    EXPECT_FALSE(Control(info, 104)->bEnabled);
    EXPECT_STREQ(Control(info, IDOK)->kind, "defbutton");
    EXPECT_STREQ(Control(info, 103)->kind, "groupbox");
    // A control that cannot be checked reports -1, which keeps it apart from an unchecked box,
    // which reports 0.
    EXPECT_EQ(Control(info, 103)->check, -1);
    EXPECT_FALSE(dlg.m_bExtended) << "the box went back into the member";
    EXPECT_EQ(dlg.m_nSecond, 1);
    EXPECT_STREQ(dlg.m_strName, "new name");
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr) << "the window is gone after DoModal";
}

TEST_F(DialogTest, CancelLeavesTheMembersAlone) {
    CAutomationHookScope scope(&m_hook);
    CTestDialog dlg;
    dlg.m_bExtended = TRUE;
    // The answer would clear box 105, but a dialog ended with Cancel is not read back, so
    // m_bExtended keeps its TRUE.
    m_hook.answer.checks = {{105, 0}};
    m_hook.answer.nButton = IDCANCEL;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bExtended);
    // A second run shows the values again.
    m_hook.answer = AfxDialogAnswer{};
    // The fresh answer above no longer carries the entry for 105. Box 105 is therefore left as the
    // member filled it, and only the button is given.
    m_hook.answer.nButton = IDOK;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Control(m_hook.dialogs.back(), 105)->check, 1);
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
    CAutomationHookScope scope(&m_hook);
    // No dialog in s_tables has this id. DoModal has to fail before it asks the hook, which is why
    // the hook's list stays empty.
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(m_hook.dialogs.empty());
}

TEST_F(DialogTest, WithNobodyToAskADialogIsCancelledAtOnce) {
    // A hook left installed by an earlier test would answer the dialog and make this test
    // meaningless, so its absence is checked first.
    ASSERT_EQ(AfxGetAutomationHook(), nullptr);
    CTestDialog dlg;
    dlg.m_bExtended = TRUE;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The dialog is still created and initialised once; it is the wait for a user that is left
    // out, so DoModal returns instead of blocking.
    EXPECT_EQ(dlg.nInits, 1);
}

// A hook that lets the real dialog show; the test then works it with keys
// from inside the modal loop.
TEST_F(DialogTest, RealModalLoopEndsWithEnterOnTheDefaultButton) {
    // With FALSE the hook declines to answer, and DoModal shows the window and runs its own loop.
    m_hook.bAnswer = FALSE;
    CAutomationHookScope scope(&m_hook);
    CTestDialog dlg;
    // An assertion that fails inside the lambda leaves only the lambda, so this flag tells
    // separately that the lambda ran at all.
    bool bRan = false;
    // A zero timer fires as soon as an event loop runs, which here is the one inside DoModal. It
    // has to be queued before that call, because DoModal does not return until the dialog has
    // ended.
    QTimer::singleShot(0, [&] {
        bRan = true;
        CWnd* pCheck = dlg.GetDlgItem(105);
        ASSERT_NE(pCheck, nullptr);
        EXPECT_TRUE(AfxWidgetOf(dlg.m_hWnd)->isVisible());
        Click(pCheck->m_hWnd, QPoint(5, 5)); // the auto check box toggles
        // Return goes to the check box, not to OK. The dialog itself has to turn it into a press
        // of the default button, and the TRUE in m_bExtended below shows that this press also read
        // the controls back.
        PressKey(AfxWidgetOf(pCheck->m_hWnd), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bRan);
    EXPECT_TRUE(dlg.m_bExtended);
}

TEST_F(DialogTest, RealModalLoopEndsWithEscapeAsCancel) {
    m_hook.bAnswer = FALSE;
    CAutomationHookScope scope(&m_hook);
    CTestDialog dlg;
    QTimer::singleShot(0, [&] {
        // The key is sent to the edit control, so the test also covers that an edit with the
        // keyboard does not keep Escape to itself.
        PressKey(AfxWidgetOf(dlg.GetDlgItem(110)->m_hWnd), Qt::Key_Escape, Qt::NoModifier,
                 QString(QChar(27)));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, BackgroundAndTextTakeTheDialogColours) {
    CWinApp app("ColourTest");
    // The colours are set before the dialog is created, so its controls are made with them already
    // in force.
    app.SetDialogBkColor(RGB(0, 128, 128), RGB(255, 255, 0));
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    dlg.Invalidate();
    // The picture is read directly below, so the painting asked for by Invalidate has to be
    // carried out first.
    dlg.UpdateWindow();
    PumpEvents();
    const QImage& img = AfxBackingImageOf(dlg.m_hWnd);
    // The point lies inside the 369 x 138 client area but clear of the controls: the buttons end
    // at x 360, and the lowest box ends at 80 * 11 / 8 = 110. Only the background can be there.
    EXPECT_EQ(AfxColorRef(img.pixelColor(365, 130)), RGB(0, 128, 128));
    auto* pCheck = qobject_cast<QCheckBox*>(AfxWidgetOf(dlg.GetDlgItem(105)->m_hWnd));
    ASSERT_NE(pCheck, nullptr);
    // The text colour is read from the box's palette, not from pixels, so the drawing of the
    // letters does not matter.
    EXPECT_EQ(AfxColorRef(pCheck->palette().color(QPalette::WindowText)), RGB(255, 255, 0));
    dlg.DestroyWindow();
}

// --- Message boxes ----------------------------------------------------------------------

TEST(MessageBox, TheHookSeesTextCaptionAndType) {
    // A null caption falls back to the name given here, so the application object has to exist
    // before the first box is asked for.
    CWinApp app("Pelix Test");
    CAnsweringHook hook;
    CAutomationHookScope scope(&hook);
    hook.nBoxResult = IDNO;
    EXPECT_EQ(AfxShowMessageBox("Delete it?", nullptr, MB_YESNO | MB_ICONQUESTION), IDNO);
    // A box with only an OK button still returns IDNO here: the hook's result is handed on as it
    // is and not matched against the buttons.
    EXPECT_EQ(AfxShowMessageBox("Plain", "Own caption", MB_OK), IDNO);
    ASSERT_EQ(hook.boxes.size(), 2u);
    EXPECT_STREQ(hook.boxes[0].text, "Delete it?");
    EXPECT_STREQ(hook.boxes[0].caption, "Pelix Test") << "the application's name";
    EXPECT_EQ(hook.boxes[0].nType, MB_YESNO | MB_ICONQUESTION);
    EXPECT_STREQ(hook.boxes[1].caption, "Own caption");
}

TEST(MessageBox, WithNobodyToAskTheDefaultButtonAnswers) {
    ASSERT_EQ(AfxGetAutomationHook(), nullptr);
    // MB_DEFBUTTON2 makes the second of Yes and No the default, hence IDNO. Without such a flag
    // the first button counts, which gives IDOK below.
    EXPECT_EQ(AfxShowMessageBox("x", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxShowMessageBox("x", nullptr, MB_OKCANCEL), IDOK);
}

// One row per message box type: what should be shown and which button to press. The labels are
// written without the "&" of their mnemonics, because the test strips it before comparing.
struct BoxCase {
    const char* name;
    UINT nType;
    std::vector<QString> buttons; // in order shown
    QString defaultButton;
    QMessageBox::Icon icon;
    QString press;
    int result;
};

// googletest finds this overload through the namespace of BoxCase and prints the row's name in its
// messages instead of the bytes of the struct. It has to stay in the same namespace as the type.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class RealMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RealMessageBox, ShowsTheButtonsOfItsTypeAndReturnsThePressedOne) {
    const BoxCase& c = GetParam();
    CAnsweringHook hook;
    hook.bAnswer = FALSE;
    CAutomationHookScope scope(&hook);
    // The lambda copies what it sees into these locals because the box no longer exists once
    // AfxShowMessageBox has returned.
    std::vector<QString> shown;
    QString def;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        // While the box runs its loop it is the active modal widget, which is how the test reaches
        // a window it has no pointer to.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            shown.push_back(b->text().remove(QLatin1Char('&')));
        // A box without a default button leaves def empty, and the comparison below reports that
        // as a difference.
        if (box->defaultButton())
            def = box->defaultButton()->text().remove(QLatin1Char('&'));
        // The click comes last because it ends the box; icon, labels and default have to be read
        // before it. The text is a copy, so stripping the mark does not change the button.
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == c.press)
                b->click();
    });
    EXPECT_EQ(AfxShowMessageBox("Text", "Caption", c.nType), c.result);
    // Both lists are sorted because the order of buttons() need not be the order on screen. The
    // test therefore checks which buttons there are, not where they stand.
    std::sort(shown.begin(), shown.end());
    std::vector<QString> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(def, c.defaultButton);
    EXPECT_EQ(icon, c.icon);
}

// Several rows press a button that is not the default, such as Cancel where OK is the default, or
// Yes where No is. A box that always returned its default would fail them.
const BoxCase s_boxes[] = {
    {"Ok", MB_OK, {"OK"}, "OK", QMessageBox::NoIcon, "OK", IDOK},
    {"OkCancel",
     MB_OKCANCEL | MB_ICONEXCLAMATION,
     {"OK", "Cancel"},
     "OK",
     QMessageBox::Warning,
     "Cancel",
     IDCANCEL},
    {"YesNoCancelSecondDefault",
     MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION,
     {"Yes", "No", "Cancel"},
     "No",
     QMessageBox::Question,
     "Yes",
     IDYES},
    {"RetryCancel",
     MB_RETRYCANCEL | MB_ICONHAND,
     {"Retry", "Cancel"},
     "Retry",
     QMessageBox::Critical,
     "Retry",
     IDRETRY},
    {"AbortRetryIgnoreThirdDefault",
     MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_ICONINFORMATION,
     {"Abort", "Retry", "Ignore"},
     "Ignore",
     QMessageBox::Information,
     "Abort",
     IDABORT},
};

INSTANTIATE_TEST_SUITE_P(Types, RealMessageBox, ::testing::ValuesIn(s_boxes),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             // The name becomes the last part of the test's name, so each row
                             // needs its own, made of letters and digits without spaces.
                             return std::string(info.param.name);
                         });

} // namespace

// Window relations: a dialog is a dialog-type window whose Qt parent is its
// owner's top-level window (so the window manager keeps it above that window
// and gives it no minimise or maximise button), centred on it; the same for
// a child window as owner, and for a message box.
TEST_F(DialogTest, DialogsAreTransientForTheirOwnersTopLevelWindowAndCentredOnIt) {
    CTestParent owner;
    ASSERT_TRUE(owner.CreateTop(700, 500));
    owner.ShowWindow(SW_SHOW);
    CTestParent child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "child", WS_CHILD | WS_VISIBLE, 10, 10,
                               100, 100, owner.m_hWnd, nullptr));
    QWidget* pOwnerWidget = AfxWidgetOf(owner.m_hWnd);
    // The second round passes a child window as owner, yet expects the same parent widget and the
    // same GW_OWNER as the first, since the child stands for its top-level window.
    for (CWnd* pOwner : {static_cast<CWnd*>(&owner), static_cast<CWnd*>(&child)}) {
        CTestDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST, pOwner));
        PumpEvents();
        QWidget* pWidget = AfxWidgetOf(dlg.m_hWnd);
        ASSERT_NE(pWidget, nullptr);
        EXPECT_EQ(pWidget->windowType(), Qt::Dialog);
        EXPECT_EQ(pWidget->parentWidget(), pOwnerWidget);
        const Qt::WindowFlags flags = pWidget->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_EQ(::GetWindow(dlg.m_hWnd, GW_OWNER), owner.m_hWnd);
        CRect rcOwner, rcDialog;
        owner.GetWindowRect(&rcOwner);
        dlg.GetWindowRect(&rcDialog);
        // Left plus right is twice the centre, so a difference of 2 allows the centres to lie one
        // pixel apart and no halving of odd sums is needed.
        EXPECT_NEAR(rcDialog.left + rcDialog.right, rcOwner.left + rcOwner.right, 2);
        EXPECT_NEAR(rcDialog.top + rcDialog.bottom, rcOwner.top + rcOwner.bottom, 2);
        dlg.DestroyWindow();
    }

    CAnsweringHook hook;
    hook.bAnswer = FALSE;
    CAutomationHookScope scope(&hook);
    QWidget* pBoxParent = nullptr;
    // Neither starting value can pass the checks below, so a lambda that never ran shows up as a
    // failure.
    Qt::WindowType boxType = Qt::Widget;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        pBoxParent = box->parentWidget();
        boxType = box->windowType();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    // The box is opened from the child, but its parent has to be the top-level widget, as with the
    // dialogs above.
    child.MessageBox("Text", "Caption", MB_OK);
    EXPECT_EQ(pBoxParent, pOwnerWidget);
    EXPECT_EQ(boxType, Qt::Dialog);
    owner.DestroyWindow();
}

// A window manager may activate the owner and then the dialog again while
// the dialog opens (or the user goes to the owner and back): the control
// that had the keyboard gets it back, never the dialog window itself, which
// reads no typed keys.
TEST_F(DialogTest, ReactivatedDialogGivesTheKeyboardBackToItsControl) {
    CTestParent owner;
    ASSERT_TRUE(owner.CreateTop(700, 500));
    owner.ShowWindow(SW_SHOW);
    auto* pDlg = new CTestDialog;
    ASSERT_TRUE(pDlg->Create(IDD_TEST, &owner));
    ::SetActiveWindow(pDlg->m_hWnd);
    PumpEvents();
    // 110 is not the first tab stop, so a dialog that merely went back to its first control would
    // land on 105 and fail.
    CWnd* pSecond = pDlg->GetDlgItem(110);
    ASSERT_NE(pSecond, nullptr);
    pSecond->SetFocus();
    // The second round shows that the remembered control is still known after it has been used
    // once.
    for (int round = 0; round < 2; ++round) {
        ::SetActiveWindow(owner.m_hWnd);
        // The focus must really have left the dialog, or the check after reactivation would pass
        // without anything being given back.
        ASSERT_FALSE(::IsChild(pDlg->m_hWnd, ::GetFocus())) << "round " << round;
        ::SetActiveWindow(pDlg->m_hWnd);
        PumpEvents();
        EXPECT_EQ(::GetFocus(), pSecond->m_hWnd) << "round " << round;
    }
    // Activated with no control remembered, the keyboard goes to the first
    // tab stop.
    auto* pOther = new CTestDialog;
    ASSERT_TRUE(pOther->Create(IDD_TEST, &owner));
    owner.SetFocus();
    ::SetActiveWindow(owner.m_hWnd);
    ::SetActiveWindow(pOther->m_hWnd);
    PumpEvents();
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    // Box 104 stands before 105 in the template but is disabled, so 105 is the first control that
    // can take the keyboard.
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 105);
    pOther->DestroyWindow();
    delete pOther;
    // These dialogs are not freed with their windows: the window goes first, then the test deletes
    // the object itself.
    pDlg->DestroyWindow();
    delete pDlg;
    owner.DestroyWindow();
}

// A modeless dialog that has the keyboard gives it back, when it closes, to
// the window it was opened for, so the keyboard is never left with nobody.
TEST_F(DialogTest, ModelessDialogGivesTheFocusBackToItsOwnerWhenItCloses) {
    CTestParent owner;
    ASSERT_TRUE(owner.CreateTop(700, 500));
    owner.ShowWindow(SW_SHOW);
    CTestParent list;
    ASSERT_TRUE(list.CreateEx(0, AfxRegisterWndClass(0), "list", WS_CHILD | WS_VISIBLE, 10, 10, 100,
                              100, owner.m_hWnd, nullptr));
    list.SetFocus();
    PumpEvents();
    auto* pDlg = new CTestDialog;
    ASSERT_TRUE(pDlg->Create(IDD_TEST, &list));
    PumpEvents();
    ASSERT_TRUE(::IsChild(pDlg->m_hWnd, ::GetFocus()))
        << "the dialog takes the keyboard, not " << ::GetFocus();
    pDlg->DestroyWindow();
    delete pDlg;
    // The keyboard goes back to the child that was named as owner, while the active window is the
    // top-level one around it, as a child window cannot be the active window.
    EXPECT_EQ(::GetFocus(), list.m_hWnd);
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);

    // A dialog that never had the keyboard leaves it where it is.
    auto* pOther = new CTestDialog;
    // The owner here is the top-level window, not the list. If closing gave the focus back
    // although the dialog no longer had it, it would go to the owner and not stay with the list,
    // which the last check would notice.
    ASSERT_TRUE(pOther->Create(IDD_TEST, &owner));
    PumpEvents();
    list.SetFocus();
    pOther->DestroyWindow();
    delete pOther;
    EXPECT_EQ(::GetFocus(), list.m_hWnd);
    owner.DestroyWindow();
}
