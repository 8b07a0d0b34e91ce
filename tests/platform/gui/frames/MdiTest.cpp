// MDI: activation order and z-order, the menu swap, the Window popup, update
// handlers and prompts of the menu bar.
#include "tests/platform/gui/frames/FramesFixture.h"

#include "platform/core/appservices.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/qtwindow_p.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// The popup of the main window's menu bar with this title ("&View").
QMenu* Popup(CFrameWnd* pFrame, const char* title) {
    QMenuBar* pBar = AfxMenuBarOf(pFrame);
    if (pBar == nullptr) {
        return nullptr;
    }
    for (QAction* pAction : pBar->actions()) {
        if (pAction->menu() != nullptr && pAction->text() == QString::fromUtf8(title)) {
            return pAction->menu();
        }
    }
    return nullptr;
}

QStringList Titles(CFrameWnd* pFrame) {
    QStringList titles;
    if (QMenuBar* pBar = AfxMenuBarOf(pFrame)) {
        for (QAction* pAction : pBar->actions()) {
            titles << pAction->text();
        }
    }
    return titles;
}

// Opens a popup the way the menu bar does before showing it.
QMenu* Open(CFrameWnd* pFrame, const char* title) {
    QMenu* pMenu = Popup(pFrame, title);
    if (pMenu != nullptr) {
        Q_EMIT pMenu->aboutToShow();
    }
    return pMenu;
}

QAction* Item(QMenu* pMenu, const QString& text) {
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == text) {
            return pAction;
        }
    }
    return nullptr;
}

TEST_F(FramesTest, ActivationOrderIsTheMdiClientsZOrder) {
    CTestChild* a = OpenChild();
    CTestChild* b = OpenChild(IDR_TEST_OTHER);
    CTestChild* c = OpenChild();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(m_pMain->MDIGetActive(), c);
    a->MDIActivate();
    EXPECT_EQ(m_pMain->MDIGetActive(), a);
    CWnd* pClient = m_pMain->GetMDIClient();
    EXPECT_EQ(pClient->GetTopWindow(), a);
    EXPECT_EQ(pClient->GetTopWindow()->GetWindow(GW_HWNDNEXT), c);
    EXPECT_EQ(pClient->GetTopWindow()->GetWindow(GW_HWNDNEXT)->GetWindow(GW_HWNDNEXT), b);
    // Each activation told the one leaving and then the one coming.
    EXPECT_EQ(a->m_activations, (std::vector<std::string>{"+", "-to", "+from"}));
    EXPECT_EQ(c->m_activations, (std::vector<std::string>{"+from", "-to"}));
    // Activating the active one again changes nothing.
    a->MDIActivate();
    EXPECT_EQ(a->m_activations.size(), 3u);
}

TEST_F(FramesTest, ChildrenSeeTheFrameAsParentAndCascadeAtTheDefaultPlaces) {
    CTestChild* a = OpenChild();
    CTestChild* b = OpenChild();
    ASSERT_TRUE(a && b);
    // PreCreateWindow sees the MDI frame; the window lives in the MDI client.
    EXPECT_EQ(a->m_pParentSeen, m_pMain);
    EXPECT_EQ(a->GetParent(), m_pMain->GetMDIClient());
    EXPECT_EQ(a->GetMDIFrame(), m_pMain);
    CRect ra, rb, client;
    a->GetWindowRect(ra);
    b->GetWindowRect(rb);
    m_pMain->GetMDIClient()->GetClientRect(client);
    m_pMain->GetMDIClient()->ScreenToClient(ra);
    m_pMain->GetMDIClient()->ScreenToClient(rb);
    EXPECT_GT(rb.left, ra.left); // one step further down and right
    EXPECT_EQ(rb.left - ra.left, rb.top - ra.top);
    EXPECT_LT(ra.Width(), client.Width());
    EXPECT_LE(rb.right, client.right);
    EXPECT_LE(rb.bottom, client.bottom);
}

TEST_F(FramesTest, ActiveChildsMenuShowsAndTheMainMenuComesBackAfterTheLast) {
    EXPECT_EQ(Titles(m_pMain), (QStringList{"&File", "&Window", "&Help"}));
    CTestChild* a = OpenChild();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AfxGetFrameMenu(m_pMain), a->m_hMenuShared);
    EXPECT_EQ(Titles(m_pMain), (QStringList{"&File", "&View", "&Window", "&Help"}));
    ASSERT_NE(m_pMain->GetMenu(), nullptr); // the core's GetMenu knows it too
    EXPECT_EQ(m_pMain->GetMenu()->GetSafeHmenu(), a->m_hMenuShared);
    CTestChild* b = OpenChild(IDR_TEST_OTHER);
    EXPECT_EQ(AfxGetFrameMenu(m_pMain), b->m_hMenuShared);
    b->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pMain->MDIGetActive(), a);
    EXPECT_EQ(AfxGetFrameMenu(m_pMain), a->m_hMenuShared);
    a->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(Titles(m_pMain), (QStringList{"&File", "&Window", "&Help"}));
    CString caption;
    m_pMain->GetWindowText(caption);
    EXPECT_EQ(caption, "Main Caption");
}

TEST_F(FramesTest, UpdateHandlersDecideWhatAPopupEnables) {
    ASSERT_NE(OpenChild(), nullptr);
    QMenu* pFile = Open(m_pMain, "&File");
    ASSERT_NE(pFile, nullptr);
    // Shortcut text after the tab, never a Qt shortcut.
    QAction* pAlpha = Item(pFile, "&Alpha\tCtrl+A");
    ASSERT_NE(pAlpha, nullptr);
    EXPECT_TRUE(pAlpha->isEnabled()); // the child handles it
    EXPECT_TRUE(pAlpha->shortcut().isEmpty());
    EXPECT_TRUE(Item(pFile, "E&xit")->isEnabled()); // the application does
    QMenu* pView = Open(m_pMain, "&View");
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(Item(pView, "&Beta\tKeypad +")->isEnabled()); // nobody does
    QAction* pGamma = Item(pView, "&Gamma");
    EXPECT_FALSE(pGamma->isEnabled());
    EXPECT_TRUE(pGamma->isChecked()); // the resource's mark stays
    QAction* pToolbar = Item(pView, "&Toolbar");
    EXPECT_TRUE(pToolbar->isEnabled());
    EXPECT_TRUE(pToolbar->isChecked()); // the update handler's mark
    m_pMain->m_wndToolBar.ShowWindow(SW_HIDE);
    pView = Open(m_pMain, "&View");
    EXPECT_FALSE(Item(pView, "&Toolbar")->isChecked());
}

TEST_F(FramesTest, ChoosingAnItemPostsItsCommandToTheMainFrame) {
    ASSERT_NE(OpenChild(), nullptr);
    QMenu* pFile = Open(m_pMain, "&File");
    Item(pFile, "&Alpha\tCtrl+A")->trigger();
    EXPECT_TRUE(CommandLog().empty()); // posted, not yet run
    PumpPosted();
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"child:32801"}));
}

TEST_F(FramesTest, HighlightShowsThePromptAndClosingBringsTheIdlePromptBack) {
    ASSERT_NE(OpenChild(), nullptr);
    QMenu* pFile = Open(m_pMain, "&File");
    Q_EMIT Item(pFile, "&Alpha\tCtrl+A")->hovered();
    EXPECT_EQ(PaneText(), "Do alpha");
    Q_EMIT pFile->aboutToHide();
    EXPECT_EQ(PaneText(), "For Help, press F1");
}

TEST_F(FramesTest, WindowPopupListsTheChildrenAndActivatesTheChosenOne) {
    CTestChild* a = OpenChild();
    CTestChild* b = OpenChild(IDR_TEST_OTHER);
    ASSERT_TRUE(a && b);
    QMenu* pWindow = Open(m_pMain, "&Window");
    ASSERT_NE(pWindow, nullptr);
    QAction* pFirst = Item(pWindow, "&1 Child Caption");
    QAction* pSecond = Item(pWindow, "&2 Other Caption");
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_FALSE(pFirst->isChecked());
    EXPECT_TRUE(pSecond->isChecked()); // the active one
    EXPECT_TRUE(pFirst->isEnabled());
    pFirst->trigger();
    PumpPosted();
    EXPECT_EQ(m_pMain->MDIGetActive(), a);
    // Opened again, the list is rebuilt, not appended.
    pWindow = Open(m_pMain, "&Window");
    EXPECT_EQ(pWindow->actions().size(), 4 + 1 + 2);
    EXPECT_TRUE(Item(pWindow, "&1 Child Caption")->isChecked());
}

TEST_F(FramesTest, ArrangeCommandsPlaceTheChildren) {
    CTestChild* a = OpenChild();
    CTestChild* b = OpenChild(IDR_TEST_OTHER);
    ASSERT_TRUE(a && b);
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    CRect ra, rb, client;
    a->GetWindowRect(ra);
    b->GetWindowRect(rb);
    m_pMain->GetMDIClient()->GetClientRect(client);
    EXPECT_EQ(ra.Width(), client.Width());
    EXPECT_EQ(rb.Width(), client.Width());
    EXPECT_EQ(ra.Height() + rb.Height(), client.Height());
    EXPECT_EQ(rb.top + rb.Height(), ra.top); // the active one on top
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE, 0);
    a->GetWindowRect(ra);
    b->GetWindowRect(rb);
    EXPECT_GT(rb.left, ra.left); // the active one cascades last, in front
    EXPECT_GT(rb.top, ra.top);
}

// New Window opens another window on the active child's document; with no
// documents it says, as the framework does, that the command failed, and
// changes nothing.
TEST_F(FramesTest, NewWindowWithoutADocumentSaysTheCommandFailed) {
    struct Services : IAppServices {
        std::vector<std::string> texts;
        void SetStatusText(LPCSTR, BOOL) override {}
        void SetPercent(int) override {}
        void BeginLongOperation() override {}
        void EndLongOperation() override {}
        int MessageBox(LPCSTR lpszText, UINT) override {
            texts.emplace_back(lpszText);
            return IDOK;
        }
    } services;
    AfxSetAppServices(&services);
    CTestChild* a = OpenChild();
    ASSERT_NE(a, nullptr);
    QMenu* pWindow = Open(m_pMain, "&Window");
    QAction* pNew = Item(pWindow, "&New Window");
    ASSERT_NE(pNew, nullptr);
    EXPECT_TRUE(pNew->isEnabled());
    pNew->trigger();
    PumpPosted();
    AfxSetAppServices(nullptr);
    EXPECT_EQ(services.texts, (std::vector<std::string>{"The command could not be carried out."}));
    EXPECT_EQ(m_pMain->MDIGetActive(), a);
    EXPECT_EQ(m_pMain->GetMDIClient()->GetTopWindow(), a);
}

// Ctrl+F6 goes to the next child window and Ctrl+Shift+F6 to the previous
// one, so that each reaches every child in turn, in opposite orders.
TEST_F(FramesTest, CtrlF6GoesToTheNextChildAndCtrlShiftF6ToThePrevious) {
    CTestChild* a = OpenChild();
    CTestChild* b = OpenChild(IDR_TEST_OTHER);
    CTestChild* c = OpenChild();
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(m_pMain->MDIGetActive(), c);
    auto press = [this](bool bShift) {
        AfxSetKeyStateForTest(VK_CONTROL, static_cast<SHORT>(0x8000));
        AfxSetKeyStateForTest(VK_SHIFT, bShift ? static_cast<SHORT>(0x8000) : 0);
        MSG msg{m_pMain->MDIGetActive()->GetSafeHwnd(), WM_KEYDOWN, VK_F6, 1, 0, {0, 0}};
        const BOOL bTaken = AfxPreTranslateMessage(&msg);
        AfxClearKeyStatesForTest();
        EXPECT_TRUE(bTaken);
        return m_pMain->MDIGetActive();
    };
    std::vector<CMDIChildWnd*> forward, backward;
    for (int i = 0; i < 3; ++i)
        forward.push_back(press(false));
    EXPECT_EQ(forward, (std::vector<CMDIChildWnd*>{b, a, c}));
    for (int i = 0; i < 3; ++i)
        backward.push_back(press(true));
    EXPECT_EQ(backward, (std::vector<CMDIChildWnd*>{a, b, c}));
}

// The prompts of the classic menus: a grayed item is highlighted by the
// arrow keys and by the mouse like any other and shows its prompt; an open
// window's entry in the Window popup shows the framework's prompt for it.
TEST_F(FramesTest, GrayedItemsAndWindowEntriesShowTheirPrompts) {
    ASSERT_NE(OpenChild(), nullptr);
    QMenu* pView = Open(m_pMain, "&View");
    ASSERT_NE(pView, nullptr);
    pView->popup(QPoint(100, 100)); // fills the popup anew
    PumpPosted();
    QAction* pBeta = Item(pView, "&Beta\tKeypad +");
    ASSERT_NE(pBeta, nullptr);
    ASSERT_FALSE(pBeta->isEnabled());
    // Down from the top: Toolbar, Status Bar, Gamma (grayed), Beta (grayed).
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(pView, Qt::Key_Down);
    EXPECT_EQ(pView->activeAction(), pBeta);
    EXPECT_EQ(PaneText(), "Do beta");
    QTest::keyClick(pView, Qt::Key_Up);
    EXPECT_EQ(pView->activeAction(), Item(pView, "&Gamma"));
    QTest::mouseMove(pView, pView->actionGeometry(pBeta).center());
    EXPECT_EQ(pView->activeAction(), pBeta);
    EXPECT_EQ(PaneText(), "Do beta");
    pView->hide();

    QMenu* pWindow = Open(m_pMain, "&Window");
    QAction* pEntry = Item(pWindow, "&1 Child Caption");
    ASSERT_NE(pEntry, nullptr);
    Q_EMIT pEntry->hovered();
    EXPECT_EQ(PaneText(), "Bring this window to the front");
}

TEST_F(FramesTest, MinimisedChildrenArrangeInARowAtTheBottom) {
    CTestChild* a = OpenChild();
    CTestChild* b = OpenChild(IDR_TEST_OTHER);
    ASSERT_TRUE(a && b);
    a->ShowWindow(SW_MINIMIZE);
    b->ShowWindow(SW_MINIMIZE);
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_ARRANGE, 0);
    CRect ra, rb, client;
    a->GetWindowRect(ra);
    b->GetWindowRect(rb);
    CWnd* pClient = m_pMain->GetMDIClient();
    pClient->ScreenToClient(ra);
    pClient->ScreenToClient(rb);
    pClient->GetClientRect(client);
    EXPECT_EQ(ra.bottom, client.bottom);
    EXPECT_EQ(rb.bottom, client.bottom);
    EXPECT_NE(ra.left, rb.left);
    // Activating a minimised child restores it.
    a->ActivateFrame(-1);
    EXPECT_FALSE(a->IsIconic());
}

} // namespace
