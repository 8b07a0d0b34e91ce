// The article list and the article view, driven as the user drives them:
// from a double-click on a newsgroup in the group list down to the article
// view, and the window reuse around them.
#include "FramesTestSupport.h"

#include "frames/ArticlesFrame.h"
#include "frames/ViewFrame.h"
#include "platform/gui/controls/editview.h"
#include "platform/gui/qtwindow_p.h"
#include "resources/resource.h"
#include "views/AppWndClass.h"
#include "views/PxEdit.h"
#include "views/PxEditClient.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <string>

namespace {

std::string Str(const CString& s) {
    return std::string(s.View());
}

std::string WindowText(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return Str(text);
}

// The sample article's parts as the view shows them.
const char kSampleHeader[] = "From: mwalsh@tarnbrook.co.uk (Martin Walsh)\r\n"
                             "Organisation: Tarnbrook Software Ltd\r\n"
                             "To: jfenwick@hollinside.org.uk (Jenny Fenwick)\r\n"
                             "Subject:                   Prototype of new newsreader \r\n"
                             "X-Newsreader: Pelix++\r\n"
                             "X-Disclaimer: This has been done on personal time only, honest!\r\n";
const char kSampleBody[] = "Hi Jen\r\n"
                           "\tWhat do you think of this\r\n"
                           "\r\n"
                           "cya,\r\n"
                           "\r\n"
                           "Martin\r\n"
                           "<<This _will_ have sig support!>>\r\n";
const char kSampleStatus[] = "Loaded article by Martin Walsh from Tarnbrook Software Ltd.";

std::vector<std::string> TopTestRows() {
    std::vector<std::string> rows;
    for (int n = 11000; n <= 19000; n += 1000)
        rows.push_back("Item " + std::to_string(n) + " :)");
    return rows;
}

class ArticlesTest : public AppTest {
protected:
    CGroupsFrame* Groups() {
        return static_cast<CGroupsFrame*>(m_pApp->FindWindowOfType(IDR_GROUPLIST));
    }
    CArticlesFrame* Articles() {
        return static_cast<CArticlesFrame*>(m_pApp->FindWindowOfType(IDR_ARTICLELIST));
    }
    CViewFrame* View() {
        return static_cast<CViewFrame*>(m_pApp->FindWindowOfType(IDR_ARTICLEVIEW));
    }
    int FramesOfType(UINT nType) {
        int n = 0;
        for (CWnd* p : ChildFrames()) {
            if (p->IsKindOf(RUNTIME_CLASS(CpxFrame)) &&
                static_cast<CpxFrame*>(p)->m_nWindowType == nType)
                ++n;
        }
        return n;
    }

    // Double-clicks the row with the given text (which must be shown).
    void DoubleClick(CHierListBox& list, const std::string& text) {
        const int nRow = FindRow(list, text);
        ASSERT_GE(nRow, 0) << text;
        ClickRow(list, nRow, true);
    }

    // Double-clicks a newsgroup in the group list, opening the folders on
    // its way: "Subscribed" then each folder whose text the path lists.
    void OpenGroup(const std::vector<std::string>& path) {
        CGroupsFrame* pGroups = Groups();
        ASSERT_NE(pGroups, nullptr);
        pGroups->ActivateFrame(-1);
        CHierListBox& list = pGroups->m_wndHierList;
        for (const std::string& text : path) {
            const int nRow = FindRow(list, text);
            ASSERT_GE(nRow, 0) << text;
            CHierListItem* pItem = list.GetItemAt(nRow);
            if (pItem->HasChildren() && pItem->m_bExpanded)
                continue;
            ClickRow(list, nRow, true);
        }
    }

    // Opens leaf 11111 of the article list: three folders, then the leaf.
    void OpenFirstArticle() {
        CArticlesFrame* pArticles = Articles();
        ASSERT_NE(pArticles, nullptr);
        pArticles->ActivateFrame(-1);
        CHierListBox& list = pArticles->m_wndHierList;
        for (const char* text : {"Item 11000 :)", "Item 11100 :)", "Item 11110 :)"}) {
            const int nRow = FindRow(list, text);
            ASSERT_GE(nRow, 0) << text;
            if (!list.GetItemAt(nRow)->m_bExpanded)
                ClickRow(list, nRow, true);
        }
        DoubleClick(list, "Item 11111 :)");
    }

    void DisableReuse() {
        CpxOptions options = m_pApp->GetOptions();
        options.SetReuse(IDR_ARTICLELIST, FALSE);
        options.SetReuse(IDR_ARTICLEVIEW, FALSE);
        m_pApp->SetOptions(options);
    }
};

// The road of one typical event, from the group list to the article view.
TEST_F(ArticlesTest, DoubleClicksLeadFromGroupListToArticleView) {
    ASSERT_NE(Groups(), nullptr);
    EXPECT_EQ(Articles(), nullptr);

    OpenGroup({"Subscribed", "alt.test"});
    CArticlesFrame* pArticles = Articles();
    ASSERT_NE(pArticles, nullptr);
    EXPECT_EQ(ActiveChild(), pArticles);
    EXPECT_EQ(WindowText(*pArticles), "Articles - alt.test");
    EXPECT_EQ(RowTexts(pArticles->m_wndHierList), TopTestRows());
    // The long operation of the double-click is over.
    EXPECT_FALSE(MainFrame()->m_wndStatusBar.m_bBusy);
    EXPECT_EQ(m_pApp->GetWaitCursorCount(), 0);
    EXPECT_EQ(MainFrame()->m_wndToolBar.GetCount(), 7);

    // A folder row opens in place.
    DoubleClick(pArticles->m_wndHierList, "Item 11000 :)");
    ASSERT_EQ(RowCount(pArticles->m_wndHierList), 18);
    EXPECT_EQ(RowTexts(pArticles->m_wndHierList)[1], "Item 11100 :)");
    EXPECT_EQ(View(), nullptr);

    OpenFirstArticle();
    CViewFrame* pView = View();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(ActiveChild(), pView);
    EXPECT_EQ(WindowText(*pView), "Prototype of new newsreader");
    EXPECT_EQ(Str(PaneText(0)), kSampleStatus);
    ASSERT_NE(pView->m_pHeaderView, nullptr);
    ASSERT_NE(pView->m_pBodyView, nullptr);
    EXPECT_EQ(WindowText(*pView->m_pHeaderView), kSampleHeader);
    EXPECT_EQ(WindowText(*pView->m_pBodyView), kSampleBody);
    EXPECT_EQ(MainFrame()->m_wndToolBar.GetCount(), 14);
}

TEST_F(ArticlesTest, ClickingAnArticleRowShowsItsText) {
    OpenGroup({"Subscribed", "alt.test"});
    CArticlesFrame* pArticles = Articles();
    ASSERT_NE(pArticles, nullptr);
    ClickRow(pArticles->m_wndHierList, 2);
    EXPECT_EQ(Str(PaneText(0)), "Selected item Item 13000 :)");
    ClickRow(pArticles->m_wndHierList, 8);
    EXPECT_EQ(Str(PaneText(0)), "Selected item Item 19000 :)");
}

TEST_F(ArticlesTest, ReusedArticleListShowsOnlyTheNewGroup) {
    OpenGroup({"Subscribed", "alt.test"});
    CArticlesFrame* pArticles = Articles();
    ASSERT_NE(pArticles, nullptr);
    // Leave an open subtree behind: its rows and items must go too.
    DoubleClick(pArticles->m_wndHierList, "Item 12000 :)");
    DoubleClick(pArticles->m_wndHierList, "Item 12100 :)");
    ASSERT_EQ(RowCount(pArticles->m_wndHierList), 27);

    OpenGroup({"Subscribed", "comp", "lang", "c++"});
    EXPECT_EQ(Articles(), pArticles);
    EXPECT_EQ(FramesOfType(IDR_ARTICLELIST), 1);
    EXPECT_EQ(WindowText(*pArticles), "Articles - comp.lang.c++");
    EXPECT_EQ(RowTexts(pArticles->m_wndHierList), TopTestRows());
    // The new tree starts closed.
    CHierListItem* pRow = pArticles->m_wndHierList.GetItemAt(1);
    EXPECT_FALSE(pRow->m_bExpanded);
    EXPECT_EQ(pArticles->m_wndHierList.m_pRoot, pArticles->GetRoot());
}

TEST_F(ArticlesTest, ReuseKeepsOneWindowOfEachType) {
    OpenGroup({"Subscribed", "alt.test"});
    OpenFirstArticle();
    CViewFrame* pView = View();
    ASSERT_NE(pView, nullptr);
    OpenGroup({"Subscribed", "comp", "lang", "c"});
    OpenFirstArticle();
    EXPECT_EQ(View(), pView);
    EXPECT_EQ(FramesOfType(IDR_ARTICLELIST), 1);
    EXPECT_EQ(FramesOfType(IDR_ARTICLEVIEW), 1);
    EXPECT_EQ(WindowText(*pView->m_pBodyView), kSampleBody);
}

// A new article view queues its idle prompt when it is made, just before
// LoadArticle reports the article; once the message loop has run, the report
// must still be there, in a new view, a reused one and a second new one.
TEST_F(ArticlesTest, LoadedArticleTextOutlastsTheQueuedIdlePrompt) {
    OpenGroup({"Subscribed", "alt.test"});
    OpenFirstArticle();
    ASSERT_NE(View(), nullptr);
    ProcessEvents();
    EXPECT_EQ(Str(PaneText(0)), kSampleStatus) << "new view";

    // The reused view: the text is set again after the article list's own
    // selection text replaced it.
    OpenGroup({"Subscribed", "comp", "lang", "c"});
    ProcessEvents();
    EXPECT_NE(Str(PaneText(0)), kSampleStatus);
    OpenFirstArticle();
    ProcessEvents();
    EXPECT_EQ(Str(PaneText(0)), kSampleStatus) << "reused view";

    DisableReuse();
    OpenGroup({"Subscribed", "alt.test"});
    OpenFirstArticle();
    EXPECT_EQ(FramesOfType(IDR_ARTICLEVIEW), 2);
    ProcessEvents();
    EXPECT_EQ(Str(PaneText(0)), kSampleStatus) << "second new view";
}

// Open an article view, F6 into a pane, Find, quit: the pane's find dialog
// goes with the main window before the pane's view, which must not read the
// deleted dialog afterwards (the address sanitizer reports it when it does).
TEST_F(ArticlesTest, QuittingWithAPanesFindDialogOpenReadsNoDeletedDialog) {
    OpenGroup({"Subscribed", "alt.test"});
    OpenFirstArticle();
    CViewFrame* pView = View();
    ASSERT_NE(pView, nullptr);
    PressKey(VK_F6);
    CView* pActive = pView->GetActiveView();
    ASSERT_TRUE(pActive == pView->m_pHeaderView || pActive == pView->m_pBodyView);
    Command(ID_EDIT_FIND);
    ASSERT_EQ(m_hook.m_findDialogs.size(), 1u);
    auto* pEditView = static_cast<CEditView*>(pActive);
    EXPECT_EQ(pEditView->GetFindDialog(), m_hook.m_findDialogs[0]);
    MainFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
}

TEST_F(ArticlesTest, WithoutReuseEveryOpenMakesAWindow) {
    DisableReuse();
    OpenGroup({"Subscribed", "alt.test"});
    CArticlesFrame* pFirst = Articles();
    OpenFirstArticle();
    OpenGroup({"Subscribed", "alt.test"});
    EXPECT_EQ(FramesOfType(IDR_ARTICLELIST), 2);
    EXPECT_NE(Articles(), pFirst);
    OpenFirstArticle();
    EXPECT_EQ(FramesOfType(IDR_ARTICLEVIEW), 2);
    EXPECT_EQ(WindowText(*View()), "Prototype of new newsreader");
}

TEST_F(ArticlesTest, ArticleListTakesRightThreeQuartersAndTopThreeQuarters) {
    OpenGroup({"Subscribed", "alt.test"});
    ASSERT_NE(Articles(), nullptr);
    CRect rcClient;
    MainFrame()->GetMDIClient()->GetClientRect(&rcClient);
    const RECT rect = m_pApp->GetOptions().GetRect(IDR_ARTICLELIST);
    EXPECT_EQ(CRect(rect), CRect(rcClient.right / 4, 0, rcClient.right, rcClient.bottom / 4 * 3));
    // The article view keeps the system's default placement.
    OpenFirstArticle();
    const RECT rectView = m_pApp->GetOptions().GetRect(IDR_ARTICLEVIEW);
    EXPECT_TRUE(EqualRect(&rectView, &CFrameWnd::rectDefault));
}

TEST_F(ArticlesTest, ArticleCommandsAreEnabledOnlyInTheView) {
    OpenGroup({"Subscribed", "alt.test"});
    const UINT placeholders[] = {ID_ARTICLE_NEXT, ID_ARTICLE_PREV, ID_GROUP_NEXT, ID_GROUP_PREV};
    for (UINT nID : placeholders)
        EXPECT_FALSE(IsEnabled(nID)) << nID;
    EXPECT_FALSE(IsEnabled(ID_ARTICLE_FORWARD));
    EXPECT_TRUE(IsEnabled(ID_FILE_OPEN));

    OpenFirstArticle();
    ASSERT_EQ(ActiveChild(), View());
    for (UINT nID : placeholders)
        EXPECT_TRUE(IsEnabled(nID)) << nID;
    for (UINT nID : {ID_FILE_SAVE_AS, ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE})
        EXPECT_TRUE(IsEnabled(nID)) << nID;
    for (UINT nID : {ID_ARTICLE_FORWARD, ID_ARTICLE_FOLLOWUP, ID_ARTICLE_REPLY, ID_VIEW_HIERARCHY})
        EXPECT_FALSE(IsEnabled(nID)) << nID;
    // The placeholders change nothing.
    for (UINT nID : placeholders)
        Command(nID);
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(WindowText(*View()->m_pBodyView), kSampleBody);
    EXPECT_EQ(WindowText(*View()), "Prototype of new newsreader");
}

TEST_F(ArticlesTest, ViewPanesUseTheApplicationClassAndStartThreeLinesHigh) {
    OpenGroup({"Subscribed", "alt.test"});
    OpenFirstArticle();
    CViewFrame* pView = View();
    ASSERT_NE(pView, nullptr);
    CWnd* pHeaderPane = pView->m_wndSplitter.GetPane(0, 0);
    ASSERT_NE(pHeaderPane, nullptr);
    EXPECT_TRUE(pHeaderPane->IsKindOf(RUNTIME_CLASS(CpxEditClient)));
    EXPECT_EQ(static_cast<CpxEditClient*>(pHeaderPane)->m_pEdit, pView->m_pHeaderView);
    // The panes register the application's class again: the same name.
    EXPECT_STREQ(PxRegisterAppWndClass(), m_pApp->m_strClassName.GetString());

    TEXTMETRIC tm{};
    CDC* pDC = pView->GetDC();
    pDC->GetTextMetrics(&tm);
    pView->ReleaseDC(pDC);
    int cyCur = 0;
    int cyMin = 0;
    pView->m_wndSplitter.GetRowInfo(0, cyCur, cyMin);
    EXPECT_EQ(cyCur, 3 * tm.tmHeight + 13);
}

TEST_F(ArticlesTest, PanesCannotBeEditedButCanBeCopied) {
    OpenGroup({"Subscribed", "alt.test"});
    OpenFirstArticle();
    CViewFrame* pView = View();
    ASSERT_NE(pView, nullptr);
    for (CpxEdit* pEdit : {pView->m_pHeaderView, pView->m_pBodyView}) {
        const std::string before = WindowText(*pEdit);
        pEdit->SetFocus();
        QWidget* pWidget = AfxClientWidgetOf(pEdit->m_hWnd);
        ASSERT_NE(pWidget, nullptr);
        for (int key :
             {int(Qt::Key_X), int(Qt::Key_Return), int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                            key == Qt::Key_X ? QStringLiteral("x") : QString());
            QCoreApplication::sendEvent(pWidget, &press);
        }
        pEdit->SendMessage(WM_CHAR, 'y', 1);
        pEdit->SendMessage(WM_PASTE, 0, 0);
        pEdit->SendMessage(WM_CUT, 0, 0);
        EXPECT_EQ(WindowText(*pEdit), before);
    }

    // With the body as the active view, Select All and Copy reach it.
    pView->SetActiveView(pView->m_pBodyView);
    QGuiApplication::clipboard()->clear();
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    QString expected = QString::fromLatin1(kSampleBody);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString copied = QGuiApplication::clipboard()->text();
    copied.replace(QChar(0x2029), QChar('\n'));
    EXPECT_EQ(copied.toStdString(), expected.toStdString());
    EXPECT_EQ(WindowText(*pView->m_pBodyView), kSampleBody);
}

// LoadArticle on texts of other shapes; the parser's own tests cover the
// rest of the header rules.
TEST_F(ArticlesTest, LoadArticleShowsOtherTextsAsTheParserSplitsThem) {
    OpenGroup({"Subscribed", "alt.test"});
    OpenFirstArticle();
    CViewFrame* pView = View();
    ASSERT_NE(pView, nullptr);

    m_pApp->SetStatusText("before", FALSE);
    EXPECT_TRUE(pView->LoadArticle("No header here\r\nJust: a body\r\n"));
    EXPECT_EQ(WindowText(*pView->m_pHeaderView), "");
    EXPECT_EQ(WindowText(*pView->m_pBodyView), "No header here\r\nJust: a body\r\n");
    EXPECT_EQ(WindowText(*pView), "Untitled Article");
    EXPECT_EQ(Str(PaneText(0)), "before");

    EXPECT_TRUE(pView->LoadArticle(""));
    EXPECT_EQ(WindowText(*pView->m_pHeaderView), "");
    EXPECT_EQ(WindowText(*pView->m_pBodyView), "");
    EXPECT_EQ(WindowText(*pView), "Untitled Article");
    EXPECT_EQ(Str(PaneText(0)), "before");

    EXPECT_TRUE(pView->LoadArticle("From: a@b.c (A Person)\r\nSUBJECT: Shouting\r\n\r\nBody"));
    EXPECT_EQ(WindowText(*pView), "Shouting");
    EXPECT_EQ(Str(PaneText(0)), "Loaded article by A Person");
    EXPECT_EQ(WindowText(*pView->m_pBodyView), "Body");
}

TEST_F(ArticlesTest, ClosingTheArticleListReleasesItsTree) {
    OpenGroup({"Subscribed", "alt.test"});
    CArticlesFrame* pArticles = Articles();
    ASSERT_NE(pArticles, nullptr);
    DoubleClick(pArticles->m_wndHierList, "Item 11000 :)");
    pArticles->SendMessage(WM_CLOSE);
    ProcessEvents();
    EXPECT_EQ(Articles(), nullptr);
    // Nothing of the tree is left: the sanitizer build reports any leak.
    EXPECT_NE(Groups(), nullptr);
}

} // namespace
