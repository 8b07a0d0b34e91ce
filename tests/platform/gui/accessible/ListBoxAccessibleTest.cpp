// The list boxes as a screen reader reads them: a flat list of 10^5 rows
// whose row interfaces exist only for the rows asked for, kept rows that
// follow insertions and removals, and the hierarchical list as a tree whose
// rows open and close, with the events that tell a screen reader so.
#include "hierlist/HierListBox.h"
#include "hierlist/HierTestItem.h"
#include "platform/gui/accessible/accessible.h"
#include "platform/gui/accessible/accessible_p.h"
#include "tests/platform/gui/controls/ControlsSupport.h"

#include <QAccessible>
#include <QAccessibleEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An owner-drawn list of numbered rows that counts how often a row is read.
class CNumberList : public CListBox {
public:
    mutable int m_nRead = 0;
    BOOL GetRowInfo(int nIndex, AFX_LBROWINFO* pInfo) const override {
        ++m_nRead;
        if (nIndex < 0 || nIndex >= GetCount())
            return FALSE;
        pInfo->strText = ("Row " + std::to_string(GetItemData(nIndex))).c_str();
        return TRUE;
    }
};

// What the accessibility support told Qt, in order.
struct SeenEvent {
    QAccessible::Event type;
    int child;    // the child the event names, -1 for the list itself
    int firstRow; // of a table model change
    int lastRow;
};

class ListAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxInstallAccessibility();
        ASSERT_TRUE(m_parent.CreateTop(300, 240));
        m_parent.ShowWindow(SW_SHOW);
        Listen();
    }
    void TearDown() override { AfxSetAccessibleEventObserver(nullptr); }

    // Records events from now on, as if a screen reader listened.
    void Listen() {
        AfxSetAccessibleEventObserver([this](QAccessibleEvent& e) {
            SeenEvent seen{e.type(), e.child(), -1, -1};
            if (e.type() == QAccessible::TableModelChanged) {
                auto& change = static_cast<QAccessibleTableModelChangeEvent&>(e);
                seen.firstRow = change.firstRow();
                seen.lastRow = change.lastRow();
            } else if (e.accessibleInterface() && e.accessibleInterface()->parent() &&
                       e.child() < 0) {
                seen.child =
                    e.accessibleInterface()->parent()->indexOfChild(e.accessibleInterface());
            }
            m_events.push_back(seen);
        });
    }

    static QAccessibleInterface* InterfaceOf(CWnd& wnd) {
        return QAccessible::queryAccessibleInterface(AfxClientWidgetOf(wnd.GetSafeHwnd()));
    }
    int CountEvents(QAccessible::Event type, int child = -2) const {
        int n = 0;
        for (const SeenEvent& e : m_events)
            n += e.type == type && (child == -2 || e.child == child) ? 1 : 0;
        return n;
    }

    CTestParent m_parent;
    std::vector<SeenEvent> m_events;
};

class NumberListTest : public ListAccessibleTest {
protected:
    void Make(int nRows) {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                      LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL,
                                  CRect(0, 0, 200, 160), &m_parent, 1));
        m_list.InitStorage(nRows, 0);
        for (int i = 0; i < nRows; ++i)
            m_list.AddString(reinterpret_cast<LPCSTR>(static_cast<intptr_t>(i)));
    }
    CNumberList m_list;
};

TEST_F(NumberListTest, AHundredThousandRowsBuildNothingUntilARowIsAskedFor) {
    // No screen reader listens: only the questions below make anything.
    AfxSetAccessibleEventObserver(nullptr);
    Make(100000);
    const int nLiveBefore = AfxLiveRowAccessibleCount();
    QAccessibleInterface* pList = InterfaceOf(m_list);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->role(), QAccessible::List);
    EXPECT_EQ(pList->childCount(), 100000);
    // Counting the rows read none of them and made no interface.
    EXPECT_EQ(m_list.m_nRead, 0);
    EXPECT_EQ(AfxLiveRowAccessibleCount(), nLiveBefore);

    QAccessibleInterface* pRow7 = pList->child(7);
    QAccessibleInterface* pLast = pList->child(99999);
    ASSERT_NE(pRow7, nullptr);
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pList->child(100000), nullptr);
    EXPECT_EQ(pList->child(-1), nullptr);
    EXPECT_EQ(pRow7->text(QAccessible::Name), QStringLiteral("Row 7"));
    EXPECT_EQ(pLast->text(QAccessible::Name), QStringLiteral("Row 99999"));
    EXPECT_EQ(pRow7->role(), QAccessible::ListItem);
    EXPECT_EQ(pRow7->parent(), pList);
    EXPECT_EQ(pList->indexOfChild(pLast), 99999);
    // Asked again, the same interface: two rows asked, two interfaces.
    EXPECT_EQ(pList->child(7), pRow7);
    EXPECT_EQ(AfxLiveRowAccessibleCount(), nLiveBefore + 2);
    EXPECT_LE(m_list.m_nRead, 6);
    // A row far below the window is off the screen; the top rows show.
    EXPECT_TRUE(pLast->state().offscreen);
    EXPECT_FALSE(pList->child(0)->state().offscreen);
    const int nLive = AfxLiveRowAccessibleCount();

    // With a screen reader listening, 10^5 rows more are announced as one
    // run, and only the new rows that show (a window's worth) one by one.
    Listen();
    m_events.clear();
    for (int i = 0; i < 100000; ++i)
        m_list.InsertString(i, reinterpret_cast<LPCSTR>(static_cast<intptr_t>(200000 + i)));
    EXPECT_EQ(pList->childCount(), 200000);
    EXPECT_EQ(CountEvents(QAccessible::TableModelChanged), 1);
    const int nShowing = CountEvents(QAccessible::ObjectCreated);
    EXPECT_GT(nShowing, 0);
    EXPECT_LE(nShowing, 160 / 8); // the window is 160 pixels high, a row at least 8
    EXPECT_EQ(AfxLiveRowAccessibleCount(), nLive + nShowing);
    EXPECT_EQ(pList->indexOfChild(pLast), 199999);
}

TEST_F(NumberListTest, KeptRowsFollowTheRowsThatComeAndGo) {
    AfxSetAccessibleEventObserver(nullptr);
    Make(1000);
    QAccessibleInterface* pList = InterfaceOf(m_list);
    QAccessibleInterface* pRow10 = pList->child(10);
    QAccessibleInterface* pRow500 = pList->child(500);
    const int nLive = AfxLiveRowAccessibleCount();

    // A run of 100 rows above both, one at a time (as a folder opens).
    for (int i = 0; i < 100; ++i)
        m_list.InsertString(i, reinterpret_cast<LPCSTR>(static_cast<intptr_t>(5000 + i)));
    EXPECT_EQ(pList->childCount(), 1100);
    EXPECT_EQ(pList->indexOfChild(pRow10), 110);
    EXPECT_EQ(pList->indexOfChild(pRow500), 600);
    EXPECT_EQ(pRow10->text(QAccessible::Name), QStringLiteral("Row 10"));
    // Asked in the middle of a run, the rows are already where they stand.
    m_list.InsertString(200, reinterpret_cast<LPCSTR>(static_cast<intptr_t>(7000)));
    EXPECT_EQ(pList->indexOfChild(pRow500), 601);
    m_list.InsertString(201, reinterpret_cast<LPCSTR>(static_cast<intptr_t>(7001)));
    EXPECT_EQ(pList->indexOfChild(pRow500), 602);
    EXPECT_EQ(pList->child(200)->text(QAccessible::Name), QStringLiteral("Row 7000"));

    // The run goes again (as a folder closes); the kept rows move back.
    for (int i = 0; i < 100; ++i)
        m_list.DeleteString(0);
    EXPECT_EQ(pList->indexOfChild(pRow10), 10);
    EXPECT_EQ(pList->indexOfChild(pRow500), 502);
    // A kept row that goes takes its interface with it.
    const int nLiveWithInserted = AfxLiveRowAccessibleCount();
    m_list.DeleteString(10);
    EXPECT_EQ(pList->childCount(), 1001);
    EXPECT_EQ(AfxLiveRowAccessibleCount(), nLiveWithInserted - 1);
    EXPECT_EQ(pList->indexOfChild(pRow500), 501);
    EXPECT_EQ(pRow500->text(QAccessible::Name), QStringLiteral("Row 500"));
    m_list.ResetContent();
    EXPECT_EQ(pList->childCount(), 0);
    EXPECT_EQ(AfxLiveRowAccessibleCount(), nLive - 2);
}

TEST_F(NumberListTest, FocusAndSelectionFollowTheKeyboard) {
    Make(50);
    QAccessibleInterface* pList = InterfaceOf(m_list);
    m_list.SetFocus();
    EXPECT_EQ(CountEvents(QAccessible::Focus, 0), 1);
    EXPECT_EQ(pList->focusChild(), pList->child(0));
    m_events.clear();
    m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(CountEvents(QAccessible::Focus, 1), 1);
    EXPECT_EQ(CountEvents(QAccessible::Focus, 2), 1);
    EXPECT_EQ(CountEvents(QAccessible::SelectionAdd, 2), 1);
    EXPECT_EQ(CountEvents(QAccessible::SelectionRemove, 1), 1);
    QAccessibleInterface* pRow2 = pList->child(2);
    EXPECT_TRUE(pRow2->state().focused);
    EXPECT_TRUE(pRow2->state().selected);
    EXPECT_FALSE(pList->child(1)->state().selected);
    EXPECT_EQ(pList->focusChild(), pRow2);
    // Selecting every row is announced once, not row by row.
    m_events.clear();
    m_list.SelItemRange(TRUE, 0, 49);
    EXPECT_EQ(CountEvents(QAccessible::SelectionWithin), 1);
    EXPECT_EQ(CountEvents(QAccessible::SelectionAdd), 0);
}

// The hierarchical list of the list windows, on generated test items.
class CRecordingHierList : public CHierListBox {
public:
    std::vector<CHierListItem*> m_opened;
    void OnItemOpened(CHierListItem* pItem) override { m_opened.push_back(pItem); }
};

class TreeAccessibleTest : public ListAccessibleTest {
protected:
    void SetUp() override {
        ListAccessibleTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE |
                                      LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT |
                                      LBS_EXTENDEDSEL,
                                  CRect(0, 0, 260, 220), &m_parent, 1));
        m_list.UpdateMetrics(); // the row height, before the rows come
        m_list.SetRoot(&m_root);
    }
    void TearDown() override {
        m_list.DestroyWindow();
        ListAccessibleTest::TearDown();
    }
    CHierTestItem m_root{10000};
    CRecordingHierList m_list;
};

TEST_F(TreeAccessibleTest, FoldersOpenAndCloseThroughTheirRows) {
    QAccessibleInterface* pTree = InterfaceOf(m_list);
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->role(), QAccessible::Tree);
    ASSERT_EQ(pTree->childCount(), 9);
    QAccessibleInterface* pFirst = pTree->child(0);
    EXPECT_EQ(pFirst->role(), QAccessible::TreeItem);
    EXPECT_EQ(pFirst->text(QAccessible::Name), QStringLiteral("Item 11000 :)"));
    EXPECT_TRUE(pFirst->state().expandable);
    EXPECT_TRUE(pFirst->state().collapsed);
    EXPECT_FALSE(pFirst->state().expanded);
    QAccessibleActionInterface* pActions = pFirst->actionInterface();
    ASSERT_NE(pActions, nullptr);
    EXPECT_TRUE(pActions->actionNames().contains(QStringLiteral("expand")));
    QAccessibleInterface* pLast = pTree->child(8);

    m_events.clear();
    pActions->doAction(QStringLiteral("expand"));
    EXPECT_EQ(pTree->childCount(), 18);
    EXPECT_TRUE(pFirst->state().expanded);
    EXPECT_FALSE(pFirst->state().collapsed);
    EXPECT_EQ(pTree->indexOfChild(pLast), 17);
    EXPECT_EQ(pTree->child(1)->text(QAccessible::Name), QStringLiteral("Item 11100 :)"));
    AFX_LBROWINFO info;
    ASSERT_TRUE(m_list.GetRowInfo(1, &info));
    EXPECT_EQ(info.nLevel, 1);
    ASSERT_TRUE(m_list.GetRowInfo(0, &info));
    EXPECT_EQ(info.nLevel, 0);
    // The new rows are announced as one run, and the folder row as open
    // once the list has drawn it so.
    ASSERT_EQ(CountEvents(QAccessible::TableModelChanged), 1);
    auto run = std::find_if(m_events.begin(), m_events.end(), [](const SeenEvent& e) {
        return e.type == QAccessible::TableModelChanged;
    });
    EXPECT_EQ(run->firstRow, 1);
    EXPECT_EQ(run->lastRow, 9);
    EXPECT_GE(CountEvents(QAccessible::ObjectCreated), 1);
    m_list.UpdateWindow();
    EXPECT_EQ(CountEvents(QAccessible::StateChanged, 0), 1);

    m_events.clear();
    pFirst->actionInterface()->doAction(QStringLiteral("collapse"));
    EXPECT_EQ(pTree->childCount(), 9);
    EXPECT_TRUE(pFirst->state().collapsed);
    EXPECT_EQ(pTree->indexOfChild(pLast), 8);
    // The interfaces of the rows that went were announced gone.
    EXPECT_GE(CountEvents(QAccessible::ObjectDestroyed), 1);
    m_list.UpdateWindow();
    EXPECT_EQ(CountEvents(QAccessible::StateChanged, 0), 1);
}

TEST_F(TreeAccessibleTest, OpenOnALeafDoesWhatADoubleClickDoes) {
    QAccessibleInterface* pTree = InterfaceOf(m_list);
    pTree->child(0)->actionInterface()->doAction(QStringLiteral("open")); // a folder: opens
    ASSERT_EQ(pTree->childCount(), 18);
    pTree->child(1)->actionInterface()->doAction(QStringLiteral("open")); // 11100 opens
    ASSERT_EQ(pTree->childCount(), 27);
    pTree->child(2)->actionInterface()->doAction(QStringLiteral("open")); // 11110 opens
    QAccessibleInterface* pLeaf = pTree->child(3);
    ASSERT_EQ(pLeaf->text(QAccessible::Name), QStringLiteral("Item 11111 :)"));
    EXPECT_FALSE(pLeaf->state().expandable);
    EXPECT_FALSE(pLeaf->actionInterface()->actionNames().contains(QStringLiteral("expand")));
    pLeaf->actionInterface()->doAction(QStringLiteral("open"));
    ASSERT_EQ(m_list.m_opened.size(), 1u);
    EXPECT_EQ(m_list.m_opened[0], m_list.GetRowItem(3));
    EXPECT_EQ(m_list.GetCurSel(), 3); // the opened row is the current row
    EXPECT_TRUE(pLeaf->state().selected);
}

} // namespace
