// The tool bar and the status bar as a screen reader reads them: buttons
// named by their commands' prompts with their enabled state and a press
// action; panes named by their texts, with a change of text announced.
#include "tests/platform/gui/frames/FramesFixture.h"

#include "platform/gui/accessible/accessible_p.h"
#include "platform/gui/qtwindow_p.h"

#include <QAccessible>
#include <QAccessibleEvent>

#include <vector>

namespace {

QAccessibleInterface* InterfaceOf(CWnd& wnd) {
    return QAccessible::queryAccessibleInterface(AfxClientWidgetOf(wnd.GetSafeHwnd()));
}

TEST_F(FramesTest, ToolBarButtonsAreNamedByTheirPromptsAndPressed) {
    CToolBar& bar = m_pMain->m_wndToolBar;
    const UINT ids[] = {ID_TEST_ALPHA, ID_SEPARATOR, ID_TEST_BETA, ID_R_MAIN};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    Idle(); // no child: Alpha and Beta have no handler
    QAccessibleInterface* pBar = InterfaceOf(bar);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->role(), QAccessible::ToolBar);
    ASSERT_EQ(pBar->childCount(), 4);
    QAccessibleInterface* pAlpha = pBar->child(0);
    // "Do alpha\nAlpha": the short prompt after the line feed names it.
    EXPECT_EQ(pAlpha->text(QAccessible::Name), QStringLiteral("Alpha"));
    EXPECT_EQ(pAlpha->text(QAccessible::Description), QStringLiteral("Do alpha"));
    EXPECT_EQ(pAlpha->role(), QAccessible::Button);
    EXPECT_TRUE(pAlpha->state().disabled);
    EXPECT_EQ(pBar->child(1)->role(), QAccessible::Separator);
    // A prompt without a line feed names the button whole.
    EXPECT_EQ(pBar->child(2)->text(QAccessible::Name), QStringLiteral("Do beta"));
    QAccessibleInterface* pMain = pBar->child(3);
    EXPECT_FALSE(pMain->state().disabled);
    // The button stands where the bar draws it.
    CRect rc;
    bar.GetItemRect(3, rc);
    const QPoint topLeft = AfxClientWidgetOf(bar.GetSafeHwnd())->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(pMain->rect(),
              QRect(topLeft + QPoint(rc.left, rc.top), QSize(rc.Width(), rc.Height())));

    // Pressing sends the command as a click does; a disabled button does nothing.
    CommandLog().clear();
    pAlpha->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    pMain->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"main:32903"}));

    // A child with a handler for Alpha enables it; the state follows.
    ASSERT_NE(OpenChild(), nullptr);
    Idle();
    EXPECT_FALSE(pAlpha->state().disabled);

    // Other buttons replace the old ones and their interfaces.
    const UINT others[] = {ID_TEST_BETA};
    bar.SetButtons(others, 1);
    ASSERT_EQ(pBar->childCount(), 1);
    EXPECT_EQ(pBar->child(0)->text(QAccessible::Name), QStringLiteral("Do beta"));
}

TEST_F(FramesTest, StatusPanesAreNamedByTheirTextsAndChangesAreAnnounced) {
    CStatusBar& bar = m_pMain->m_wndStatusBar;
    QAccessibleInterface* pBar = InterfaceOf(bar);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->role(), QAccessible::StatusBar);
    ASSERT_EQ(pBar->childCount(), 5);
    QAccessibleInterface* pMessage = pBar->child(0);
    EXPECT_EQ(pMessage->role(), QAccessible::StaticText);

    std::vector<QString> announced;
    AfxSetAccessibleEventObserver([&](QAccessibleEvent& e) {
        if (e.type() == QAccessible::NameChanged && e.accessibleInterface() != nullptr)
            announced.push_back(e.accessibleInterface()->text(QAccessible::Name));
    });
    bar.SetWindowText("Loading...");
    bar.SetWindowText("Loading...");
    m_pMain->SetMessageText("Load complete.");
    AfxSetAccessibleEventObserver(nullptr);
    EXPECT_EQ(pMessage->text(QAccessible::Name), QStringLiteral("Load complete."));
    // Once per change: the same text again is no change.
    EXPECT_EQ(announced, (std::vector<QString>{QStringLiteral("Loading..."),
                                               QStringLiteral("Load complete.")}));

    // New panes replace the old ones.
    const UINT two[] = {ID_SEPARATOR, ID_SEPARATOR};
    bar.SetIndicators(two, 2);
    EXPECT_EQ(pBar->childCount(), 2);
    EXPECT_EQ(pBar->child(0)->text(QAccessible::Name), QStringLiteral("Load complete."));
    EXPECT_EQ(pBar->child(1)->text(QAccessible::Name), QString());
}

} // namespace
