/*
 * Supplies the list box tests with trees, windows and input whose effects can be checked as plain
 * strings. Tree nodes and the owner window append to string vectors, so a test reads the order of
 * calls from them. The fixture makes the owner and the list box before each test and destroys them
 * afterwards. In between, a test sets a root, moves the caret, acts on the list and compares its
 * row outline with the rows it expects.
 */
#include "HierListTestSupport.h"

#include "platform/gui/controls/listbox.h"
#include "platform/gui/qtwindow_p.h"

#include "tests/support/TempCurrentDirectory.h"

#include <QCoreApplication>
#include <QKeyEvent>

// --- The recording tree ---------------------------------------------------------------

CTreeNode& CTreeNode::Add(const std::string& name, bool bFolder) {
    // Children sit one level below their parent: under a root of level -1 the top rows get level
    // 0. The vector holds pointers, so the returned reference stays valid when later additions
    // make it grow.
    m_children.push_back(
        std::make_unique<CTreeNode>(name, static_cast<SHORT>(m_nLevel + 1), bFolder, m_pLog));
    Relink();
    return *m_children.back();
}

CTreeNode& CTreeNode::AddFirst(const std::string& name, bool bFolder) {
    m_children.insert(
        m_children.begin(),
        std::make_unique<CTreeNode>(name, static_cast<SHORT>(m_nLevel + 1), bFolder, m_pLog));
    Relink();
    return *m_children.front();
}

// Rebuilds the sibling chain from the order of the vector, ending in null. A test that inserts
// into m_children directly must cause another Add or AddFirst afterwards, or the new node is not
// linked.
void CTreeNode::Relink() {
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_pNext = i + 1 < m_children.size() ? m_children[i + 1].get() : nullptr;
}

// A node without a log is allowed and records nothing.
void CTreeNode::ReleaseChildren() {
    if (m_pLog != nullptr)
        m_pLog->push_back(m_name);
}

SampleTree BuildSampleTree(CTreeNode& root) {
    SampleTree tree;
    tree.pA = &root.Add("A", true);
    tree.pA->Add("a1");
    tree.pA->Add("a2");
    tree.pF = &tree.pA->Add("F", true);
    tree.pF->Add("f1");
    tree.pF->Add("f2");
    tree.pA->Add("a3");
    root.Add("B");
    tree.pC = &root.Add("C", true);
    CTreeNode& c1 = tree.pC->Add("c1", true);
    CTreeNode& c11 = c1.Add("c11", true);
    c11.Add("c111");
    c11.Add("c112");
    tree.pC->Add("c2", true).Add("c21");
    root.Add("D");
    return tree;
}

// --- The owner window -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void COwnerWnd::ShowItemStatus(CHierListItem* pItem) {
    m_calls.push_back("status " + std::string(pItem->GetText().GetString()));
}

void COwnerWnd::OpenItem(CHierListItem* pItem) {
    m_calls.push_back("open " + std::string(pItem->GetText().GetString()));
}

void COwnerWnd::OnLButtonDblClk(UINT, CPoint) {
    m_calls.push_back("dblclk");
}

// --- Windows ----------------------------------------------------------------------------

DWORD ListBoxStyle(bool bExtendedSelection) {
    return WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
           LBS_WANTKEYBOARDINPUT | (bExtendedSelection ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL);
}

// The ASSERT macros need a void function and leave only this helper, not the test that called it.
void CreateOwner(CWnd& owner, int cx, int cy) {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, cx, cy,
                               nullptr, nullptr));
    RECT rc{};
    owner.GetClientRect(&rc);
    // Make the client area exactly the size asked for.
    RECT rcWindow{};
    owner.GetWindowRect(&rcWindow);
    // Adds the frame's share, window size minus client size, to the size asked for. If a 300 wide
    // window has a client width of 290, the new window is 310 wide.
    owner.MoveWindow(0, 0, cx + (rcWindow.right - rcWindow.left - rc.right),
                     cy + (rcWindow.bottom - rcWindow.top - rc.bottom));
}

void CreateList(CHierListBox& list, CWnd& owner, int nRowsHigh) {
    ASSERT_TRUE(list.LoadPictures(105, 6, 4, TRUE, 1));
    // The row height is read after the pictures are loaded. The window is a whole number of rows
    // high, so scrolling tests can count the visible ones: 10 rows of 16 pixels make 160.
    const int cyList = nRowsHigh * list.m_cyRow;
    CreateOwner(owner, 300, cyList);
    ASSERT_TRUE(list.Create(ListBoxStyle(), RECT{0, 0, 300, cyList}, &owner, 0xE900));
}

// --- Rows -------------------------------------------------------------------------------

std::vector<std::string> RowOutline(const CHierListBox& list) {
    std::vector<std::string> rows;
    const int n = RowCount(list);
    for (int i = 0; i < n; ++i) {
        CHierListItem* pItem = list.GetRowItem(i);
        if (pItem == nullptr) {
            // The placeholder keeps the outline's indexes equal to the row numbers.
            rows.push_back("<null>");
            continue;
        }
        // Level 2 gives four spaces. A negative level, such as the root's -1, is raised to 0
        // because a string cannot have a negative length.
        rows.push_back(std::string(2 * std::max(0, static_cast<int>(pItem->GetLevel())), ' ') +
                       pItem->GetText().GetString());
    }
    return rows;
}

void SelectRow(CHierListBox& list, int nRow) {
    // With extended selection the current row is the caret; LB_SETCURSEL is
    // for single selection, so move the caret and select the row.
    ::SendMessage(list.m_hWnd, LB_SETSEL, FALSE, -1);
    ::SendMessage(list.m_hWnd, LB_SETSEL, TRUE, nRow);
    ::SendMessage(list.m_hWnd, LB_SETCARETINDEX, static_cast<WPARAM>(nRow), 0);
}

void PressEnter(CWnd& list, bool bShift) {
    const Qt::KeyboardModifiers mods = bShift ? Qt::ShiftModifier : Qt::NoModifier;
    QWidget* pClient = AfxClientWidgetOf(list.m_hWnd);
    ASSERT_NE(pClient, nullptr);
    list.SetFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, mods, "\r");
    // sendEvent delivers the event before it returns, so a test can check the result right after
    // this function.
    QCoreApplication::sendEvent(pClient, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, mods, "\r");
    QCoreApplication::sendEvent(pClient, &release);
}

void SetShift(bool bDown) {
    // GetKeyState reports a pressed key in the high bit, hence 0x8000. The state stays set until
    // it is changed or TearDown clears it.
    AfxSetKeyStateForTest(VK_SHIFT, bDown ? SHORT(0x8000) : SHORT(0));
}

// --- Fixtures ---------------------------------------------------------------------------

void HierListTest::SetUp() {
    CreateList(m_list, m_owner, 10);
}

void HierListTest::TearDown() {
    AfxClearKeyStatesForTest();
    // A test may have destroyed its windows already, so each handle is checked. The list goes
    // before its parent.
    if (m_list.m_hWnd != nullptr)
        m_list.DestroyWindow();
    if (m_owner.m_hWnd != nullptr)
        m_owner.DestroyWindow();
}

CFolderManager& HierListTest::Newsgroups() {
    // The manager is built on the first call and kept, so later calls in the same test see the
    // same tree with its open states.
    if (m_pManager == nullptr) {
        // A directory without newsrc: the manager takes the built-in list.
        const CTempCurrentDirectory dir("hierlist");
        m_pManager = std::make_unique<CFolderManager>();
    }
    return *m_pManager;
}
