// The program's own dialog templates from the compiled resources: the
// Interface Options dialog (103) with its check boxes and data exchange, and
// the About box (100) with its icon.
#include "ControlsSupport.h"

#include "platform/gui/controls/dlgtemplate.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

constexpr UINT IDD_INTERFACE_OPTIONS = 103;
constexpr UINT IDD_ABOUTBOX = 100;

// The members and bindings of the Interface Options dialog.
class COptionsDialog : public CDialog {
public:
    COptionsDialog() : CDialog(IDD_INTERFACE_OPTIONS) {}
    BOOL m_bArticleExtSel = FALSE;
    BOOL m_bArticleReuse = FALSE;
    BOOL m_bGroupExtSel = FALSE;
    BOOL m_bViewReuse = FALSE;

protected:
    // One list of id and member pairs serves both directions, since pDX carries whether the boxes
    // are being filled or read back. Box 104 has no pair here, so its state reaches no member.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Check(pDX, 106, m_bArticleExtSel);
        DDX_Check(pDX, 107, m_bArticleReuse);
        DDX_Check(pDX, 105, m_bGroupExtSel);
        DDX_Check(pDX, 108, m_bViewReuse);
    }
};

// Answers each dialog with the stored answer and keeps a copy of what it was shown, so a test can
// look at the controls after DoModal has returned and the window is gone. Message boxes are
// declined with FALSE.
class CHook : public IAfxAutomationHook {
public:
    std::vector<AfxDialogInfo> seen;
    AfxDialogAnswer answer;
    BOOL OnMessageBox(const AfxMessageBoxInfo&, int*) override { return FALSE; }
    BOOL OnDialog(const AfxDialogInfo& info, AfxDialogAnswer* pAnswer) override {
        seen.push_back(info);
        *pAnswer = answer;
        return TRUE;
    }
};

// The program's resources are linked into this test, so their dialogs are
// always there.
class ResourceDialogs : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests below may
    // use the result of this lookup for 103 without checking it again.
    void SetUp() override { ASSERT_NE(AfxFindDialogResource(IDD_INTERFACE_OPTIONS), nullptr); }
};

TEST_F(ResourceDialogs, InterfaceOptionsExchangesItsFourCheckBoxes) {
    CHook hook;
    // The hook is declared before its scope, so the scope ends first and the hook outlives its own
    // installation.
    CAutomationHookScope scope(&hook);
    COptionsDialog dlg;
    dlg.m_bArticleReuse = TRUE;
    dlg.m_bGroupExtSel = TRUE;
    // Box 105 is missing from the answer, so it keeps the check its member gave it and
    // m_bGroupExtSel stays TRUE. The other three bound boxes are answered with the opposite of
    // their starting value: 107 goes from 1 to 0, 106 and 108 from 0 to 1.
    hook.answer.checks = {{106, 1}, {107, 0}, {108, 1}, {104, 1}};
    hook.answer.nButton = IDOK;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(hook.seen.size(), 1u);
    const AfxDialogInfo& info = hook.seen[0];
    EXPECT_EQ(info.nTemplateID, IDD_INTERFACE_OPTIONS);
    EXPECT_STREQ(info.caption, "Dialog");
    EXPECT_EQ(info.controls.size(), 11u);
    // The record was taken before the answer was applied, so it shows the starting values: 107 is
    // still checked here, although its member ends up FALSE.
    EXPECT_EQ(Control(info, 107)->check, 1);
    EXPECT_EQ(Control(info, 105)->check, 1);
    EXPECT_EQ(Control(info, 106)->check, 0);
    EXPECT_EQ(Control(info, 108)->check, 0);
    EXPECT_FALSE(Control(info, 104)->bEnabled) << "the group list's reuse box is disabled";
    EXPECT_STREQ(Control(info, 105)->text, "Use extended selection list");
    EXPECT_TRUE(dlg.m_bArticleExtSel);
    EXPECT_FALSE(dlg.m_bArticleReuse);
    EXPECT_TRUE(dlg.m_bGroupExtSel);
    EXPECT_TRUE(dlg.m_bViewReuse);
}

TEST_F(ResourceDialogs, InterfaceOptionsLayoutAndTabOrderFollowTheTemplate) {
    COptionsDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_INTERFACE_OPTIONS));
    ::SetActiveWindow(dlg.m_hWnd);
    PumpEvents();
    CRect rc;
    dlg.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(369, 231)) << "246 x 168 units at 6 x 11";
    // The last two numbers are the right and bottom edges, not a width and height. A bottom edge
    // at 140 units is 140 * 11 / 8 = 192.5, which rounds up to 193.
    EXPECT_EQ(RectInDialog(dlg, 103), CRect(8, 6, 255, 193));
    EXPECT_EQ(RectInDialog(dlg, 105), CRect(30, 55, 210, 69));
    EXPECT_EQ(RectInDialog(dlg, 104), CRect(30, 41, 144, 54));
    EXPECT_EQ(RectInDialog(dlg, IDOK), CRect(285, 7, 360, 26));
    EXPECT_EQ(RectInDialog(dlg, IDCANCEL), CRect(285, 34, 360, 54));

    // Tab visits the enabled tab stops in the order the template lists them.
    const AFX_RC_DIALOG* pTemplate = AfxFindDialogResource(IDD_INTERFACE_OPTIONS);
    std::vector<int> expected;
    for (int i = 0; i < pTemplate->count; ++i) {
        const AFX_RC_DIALOGITEM& item = pTemplate->items[i];
        if ((item.style & WS_TABSTOP) && !(item.style & WS_DISABLED))
            expected.push_back(item.id);
    }
    // The call to front() below needs a list that is not empty, and the fixed count catches a
    // template whose tab stops have changed.
    ASSERT_EQ(expected.size(), 6u);
    std::vector<int> walked;
    for (size_t i = 0; i < expected.size(); ++i) {
        CWnd* pFocus = CWnd::GetFocus();
        ASSERT_NE(pFocus, nullptr);
        // The id is noted before Tab is pressed, so the first entry is the control that got the
        // keyboard on activation. The sixth Tab then leads from the last stop back to the first.
        walked.push_back(pFocus->GetDlgCtrlID());
        PressKey(AfxWidgetOf(pFocus->m_hWnd), Qt::Key_Tab);
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), expected.front()) << "and round again";
    dlg.DestroyWindow();
}

TEST_F(ResourceDialogs, AboutBoxShowsTheProgramIconAtItsSize) {
    ASSERT_NE(AfxFindDialogResource(IDD_ABOUTBOX), nullptr);
    CDialog dlg(IDD_ABOUTBOX);
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, AfxFindDialogResource(IDD_ABOUTBOX)->caption);
    // The first control is the icon: at its units, as large as the icon.
    const AFX_RC_DIALOGITEM& icon = AfxFindDialogResource(IDD_ABOUTBOX)->items[0];
    ASSERT_EQ(icon.kind, AfxRcControlKind::Icon);
    CWnd* pIcon = dlg.GetWindow(GW_CHILD);
    ASSERT_NE(pIcon, nullptr);
    // Find the static that holds a picture.
    QLabel* pLabel = nullptr;
    // Widgets that are not labels give a null cast and are passed over. The loop does not stop at
    // a match, so the last label with a picture is the one checked.
    for (CWnd* p = pIcon; p != nullptr; p = p->GetWindow(GW_HWNDNEXT))
        if (auto* l = qobject_cast<QLabel*>(AfxWidgetOf(p->m_hWnd)); l && !l->pixmap().isNull())
            pLabel = l;
    ASSERT_NE(pLabel, nullptr);
    // The size is the picture's own in pixels, whereas the position below is worked out from the
    // template's dialog units.
    EXPECT_EQ(pLabel->size(), QSize(32, 32));
    EXPECT_EQ(pLabel->pos(), QPoint(AfxDialogUnitsToPixelsX(icon.x, DialogBaseUnits{}),
                                    AfxDialogUnitsToPixelsY(icon.y, DialogBaseUnits{})));
    dlg.DestroyWindow();
}

} // namespace
