// Reading one article after another for a long time: every window a cycle
// opens goes again without leaving anything in the windowing layer's tables,
// and the windows made anew are drawn from what Qt has cached for the ones
// before them instead of adding to its caches.
#include "FramesTestSupport.h"

#include "frames/ArticlesFrame.h"
#include "frames/ViewFrame.h"
#include "platform/gui/automation.h"
#include "platform/gui/livetables.h"
#include "platform/gui/qtwindow_p.h"
#include "resources/resource.h"
#include "views/PxEdit.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <string>

namespace {

std::string Describe(const AfxLiveTables& t) {
    return "windows " + std::to_string(t.nWindows) + ", widgets " + std::to_string(t.nWidgets) +
           ", DCs " + std::to_string(t.nDeviceContexts) + ", GDI objects " +
           std::to_string(t.nGdiObjects) + ", menus " + std::to_string(t.nMenus) +
           ", accelerators " + std::to_string(t.nAcceleratorTables) + ", posted " +
           std::to_string(t.nPostedMessages) + ", Qt widgets " + std::to_string(t.nQtWidgets);
}

QPlainTextEdit* TextOf(CpxEdit* pEdit) {
    return pEdit != nullptr ? qobject_cast<QPlainTextEdit*>(AfxWidgetOf(pEdit->m_hWnd)) : nullptr;
}

class LongSessionTest : public AppTest {
protected:
    CArticlesFrame* Articles() {
        return static_cast<CArticlesFrame*>(m_pApp->FindWindowOfType(IDR_ARTICLELIST));
    }
    CViewFrame* View() {
        return static_cast<CViewFrame*>(m_pApp->FindWindowOfType(IDR_ARTICLEVIEW));
    }
    void DoubleClick(CHierListBox& list, const char* text) {
        const int nRow = FindRow(list, text);
        ASSERT_GE(nRow, 0) << text;
        ClickRow(list, nRow, true);
        ProcessEvents();
    }
    // A group opened from the group list, its first article opened, and the
    // article view shown; the windows stay open.
    void OpenArticle() {
        CHierListBox& groups =
            static_cast<CGroupsFrame*>(m_pApp->FindWindowOfType(IDR_GROUPLIST))->m_wndHierList;
        if (FindRow(groups, "alt.test") < 0)
            DoubleClick(groups, "Subscribed");
        DoubleClick(groups, "alt.test");
        ASSERT_NE(Articles(), nullptr);
        CHierListBox& articles = Articles()->m_wndHierList;
        for (const char* text :
             {"Item 11000 :)", "Item 11100 :)", "Item 11110 :)", "Item 11111 :)"})
            DoubleClick(articles, text);
        ASSERT_NE(View(), nullptr);
    }
    // Both closed, and everything the closing handed to Qt for later is done,
    // as between two actions of a person.
    void CloseArticleWindows() {
        View()->SendMessage(WM_CLOSE, 0, 0);
        Articles()->SendMessage(WM_CLOSE, 0, 0);
        AfxPumpUntilIdle();
        ASSERT_EQ(View(), nullptr);
        ASSERT_EQ(Articles(), nullptr);
    }
};

TEST_F(LongSessionTest, EachCycleLeavesTheTablesAsTheFirstLeftThem) {
    ASSERT_NO_FATAL_FAILURE(OpenArticle());
    ASSERT_NO_FATAL_FAILURE(CloseArticleWindows());
    const AfxLiveTables first = AfxCountLiveTables();
    for (int n = 2; n <= 6; ++n) {
        ASSERT_NO_FATAL_FAILURE(OpenArticle());
        EXPECT_GT(AfxCountLiveTables().nWindows, first.nWindows) << "cycle " << n;
        ASSERT_NO_FATAL_FAILURE(CloseArticleWindows());
        EXPECT_EQ(Describe(AfxCountLiveTables()), Describe(first)) << "after cycle " << n;
    }
}

// Qt's style keeps pictures of scroll bars and icons in a cache keyed by
// their palette and icon: a later article view must find the keys of the
// earlier one, or every window ever opened would leave its pictures there.
TEST_F(LongSessionTest, LaterWindowsShareTheCacheKeysOfEarlierOnes) {
    ASSERT_NO_FATAL_FAILURE(OpenArticle());
    QPlainTextEdit* pBody = TextOf(View()->m_pBodyView);
    QPlainTextEdit* pHeader = TextOf(View()->m_pHeaderView);
    ASSERT_NE(pBody, nullptr);
    ASSERT_NE(pHeader, nullptr);
    const qint64 nBarKey = pBody->verticalScrollBar()->palette().cacheKey();
    EXPECT_EQ(pBody->horizontalScrollBar()->palette().cacheKey(), nBarKey);
    EXPECT_EQ(pHeader->verticalScrollBar()->palette().cacheKey(), nBarKey);
    auto* pSub = qobject_cast<QMdiSubWindow*>(AfxWidgetOf(View()->m_hWnd));
    ASSERT_NE(pSub, nullptr);
    const qint64 nIconKey = pSub->windowIcon().cacheKey();
    ASSERT_NO_FATAL_FAILURE(CloseArticleWindows());

    ASSERT_NO_FATAL_FAILURE(OpenArticle());
    pBody = TextOf(View()->m_pBodyView);
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->verticalScrollBar()->palette().cacheKey(), nBarKey);
    pSub = qobject_cast<QMdiSubWindow*>(AfxWidgetOf(View()->m_hWnd));
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->windowIcon().cacheKey(), nIconKey);
    // The edit keeps its own colours: the frame line in the window-frame
    // colour, the selection shown while the edit has no focus.
    EXPECT_EQ(pBody->palette().color(QPalette::WindowText),
              AfxQColor(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(pBody->palette().color(QPalette::Inactive, QPalette::Highlight),
              pBody->palette().color(QPalette::Active, QPalette::Highlight));
    ASSERT_NO_FATAL_FAILURE(CloseArticleWindows());
}

} // namespace
