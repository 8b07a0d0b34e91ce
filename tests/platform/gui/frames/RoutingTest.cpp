// The routing order as one table, and accelerators.
#include "tests/platform/gui/frames/FramesFixture.h"

#include "platform/gui/qtwindow_p.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

struct RouteCase {
    UINT nID;
    BOOL bChild;          // a child frame with a view is open and active
    const char* where;    // where handlers are
    const char* receiver; // who runs the command; "" for nobody
    BOOL bEnabled;
};

// The order: active view, active child frame, application, main frame; with
// no active child: main frame, application.
const RouteCase kRoutes[] = {
    {ID_R_VIEW_CHILD_APP, TRUE, "view, child, app", "view", TRUE},
    {ID_R_CHILD_MAIN_APP, TRUE, "child, main, app", "child", TRUE},
    {ID_R_MAIN_APP, TRUE, "main, app", "app", TRUE},
    {ID_R_MAIN, TRUE, "main", "main", TRUE},
    {ID_R_APP, TRUE, "app", "app", TRUE},
    {ID_R_NONE, TRUE, "nowhere", "", FALSE},
    {ID_R_CHILD_DISABLED, TRUE, "child, its update handler disables", "", FALSE},
    {ID_R_VIEW_DISABLED_CHILD, TRUE, "view disables, child handles", "", FALSE},
    {ID_R_MAIN_APP, FALSE, "main, app; no child", "main", TRUE},
    {ID_R_VIEW_CHILD_APP, FALSE, "view, child, app; no child", "app", TRUE},
};

class Routing : public FramesTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, CommandReachesTheFirstHandlerOnThePath) {
    const RouteCase& route = GetParam();
    if (route.bChild) {
        auto* pChild = new CTestChild;
        pChild->m_bMakeView = TRUE;
        ASSERT_TRUE(pChild->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW, m_pMain, nullptr));
        pChild->ActivateFrame(-1);
        ASSERT_NE(pChild->GetActiveView(), nullptr);
    }
    EXPECT_EQ(m_pMain->IsCommandEnabled(route.nID), route.bEnabled) << route.where;
    CommandLog().clear();
    m_pMain->SendMessage(WM_COMMAND, route.nID, 0); // as a menu or a button sends it
    std::vector<std::string> expected;
    if (*route.receiver != '\0') {
        expected.push_back(std::string(route.receiver) + ":" + std::to_string(route.nID));
    }
    EXPECT_EQ(CommandLog(), expected) << route.where;
}

INSTANTIATE_TEST_SUITE_P(Table, Routing, ::testing::ValuesIn(kRoutes));

TEST_F(FramesTest, ADestroyedActiveViewDropsOutOfTheRoute) {
    auto* pChild = new CTestChild;
    pChild->m_bMakeView = TRUE;
    ASSERT_TRUE(pChild->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW, m_pMain, nullptr));
    pChild->ActivateFrame(-1);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, nullptr);
    pView->DestroyWindow(); // the view object goes with its window
    EXPECT_EQ(pChild->GetActiveView(), nullptr);
    m_pMain->SendMessage(WM_COMMAND, ID_R_VIEW_CHILD_APP, 0);
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"child:32900"}));
}

TEST_F(FramesTest, WithoutAnActiveChildTheMainFrameAndTheApplicationServe) {
    EXPECT_TRUE(m_pMain->IsCommandEnabled(ID_R_MAIN_APP));
    EXPECT_FALSE(m_pMain->IsCommandEnabled(ID_TEST_ALPHA));
    m_pMain->SendMessage(WM_COMMAND, ID_R_CHILD_MAIN_APP, 0);
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"main:32901"}));
}

// --- Accelerators --------------------------------------------------------------------------

MSG KeyDown(CWnd* pTarget, UINT vk) {
    return MSG{pTarget->GetSafeHwnd(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
}

TEST_F(FramesTest, KeypadPlusFiresTheChildsAcceleratorAndMainPlusDoesNot) {
    CTestChild* pChild = OpenChild();
    ASSERT_NE(pChild, nullptr);
    MSG keypad = KeyDown(pChild, VK_ADD);
    EXPECT_TRUE(AfxPreTranslateMessage(&keypad));
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"child:32804"}));
    CommandLog().clear();
    MSG mainPlus = KeyDown(pChild, 0xBB);
    EXPECT_FALSE(AfxPreTranslateMessage(&mainPlus));
    EXPECT_TRUE(CommandLog().empty());
}

TEST_F(FramesTest, ModifiersMustMatchAndTheMainTableComesSecond) {
    CTestChild* pChild = OpenChild();
    ASSERT_NE(pChild, nullptr);
    AfxSetKeyStateForTest(VK_CONTROL, static_cast<SHORT>(0x8000));
    MSG ctrlA = KeyDown(pChild, 'A'); // only in the main window's table
    EXPECT_TRUE(AfxPreTranslateMessage(&ctrlA));
    AfxClearKeyStatesForTest();
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"child:32801"}));
    CommandLog().clear();
    MSG plainA = KeyDown(pChild, 'A');
    EXPECT_FALSE(AfxPreTranslateMessage(&plainA));
    EXPECT_TRUE(CommandLog().empty());
}

TEST_F(FramesTest, AcceleratorOfAnUnhandledCommandIsSwallowedAndDoesNothing) {
    CTestChild* pChild = OpenChild();
    ASSERT_NE(pChild, nullptr);
    AfxSetKeyStateForTest(VK_SHIFT, static_cast<SHORT>(0x8000));
    MSG shiftPlus = KeyDown(pChild, VK_ADD); // Beta: no handler anywhere
    EXPECT_TRUE(AfxPreTranslateMessage(&shiftPlus));
    AfxClearKeyStatesForTest();
    EXPECT_TRUE(CommandLog().empty());
    // Without a child, the child's table is not asked.
    pChild->SendMessage(WM_CLOSE);
    MSG keypad = KeyDown(m_pMain, VK_ADD);
    EXPECT_FALSE(AfxPreTranslateMessage(&keypad));
}

// Keys as Qt delivers them to a window of the child.
void PressKey(CWnd* pTarget, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* pWidget = AfxClientWidgetOf(pTarget->GetSafeHwnd());
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(pWidget, &release);
}

TEST_F(FramesTest, RealKeypadPlusReachesTheChildAndTheMainKeyboardsPlusDoesNot) {
    CTestChild* pChild = OpenChild();
    ASSERT_NE(pChild, nullptr);
    PressKey(pChild, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"child:32804"}));
    CommandLog().clear();
    PressKey(pChild, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_TRUE(CommandLog().empty());
}

TEST_F(FramesTest, KeysOfOurTablesAreNotTakenAsQtShortcuts) {
    CTestChild* pChild = OpenChild();
    ASSERT_NE(pChild, nullptr);
    QWidget* pWidget = AfxClientWidgetOf(pChild->GetSafeHwnd());
    // Ctrl+A is in the main window's table: it must come as a key press.
    QKeyEvent ours(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
    ours.ignore();
    QApplication::sendEvent(pWidget, &ours);
    EXPECT_TRUE(ours.isAccepted());
    // Alt+F is in no table: the menu bar's mnemonic may have it.
    QKeyEvent mnemonic(QEvent::ShortcutOverride, Qt::Key_F, Qt::AltModifier);
    mnemonic.ignore();
    QApplication::sendEvent(pWidget, &mnemonic);
    EXPECT_FALSE(mnemonic.isAccepted());
}

} // namespace
