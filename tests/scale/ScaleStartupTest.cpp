// The program at scale: a generated list of 10^5 groups starts up, opens
// fully with Shift, scrolls to its end, is searched for every group and
// closes again, each step leaving the rows the tree calls for; the fixture
// then quits and deletes the tree (leak-checked in the sanitizer build).
#include "tests/frames/FramesTestSupport.h"

#include "model/FolderManager.h"
#include "platform/gui/controls/finddlg.h"
#include "platform/gui/qtwindow_p.h"
#include "tools/newsrcgen/NewsrcGenerator.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t s_nLines = 100000;
// Insertion drops a group whose last component meets a group node of the
// same name; the generated list has a few (tests/robustness checks which).
constexpr int s_nMostLost = 10;

const std::string& GeneratedText() {
    static const std::string s_text = GenerateNewsrc(s_nLines, 1);
    return s_text;
}

// Lines with the given mark after the name.
int LinesMarked(char chMark) {
    int n = 0;
    std::string_view rest(GeneratedText());
    while (!rest.empty()) {
        const size_t nEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, nEnd);
        const size_t nMark = line.find_first_of(":!");
        n += nMark != std::string_view::npos && line[nMark] == chMark;
        rest.remove_prefix(nEnd == std::string_view::npos ? rest.size() : nEnd + 1);
    }
    return n;
}

// Every node below pItem in pre-order: the rows of the item fully open.
void PreOrder(CHierListItem* pItem, std::vector<CHierListItem*>& nodes) {
    for (CHierListItem* p = pItem->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        nodes.push_back(p);
        PreOrder(p, nodes);
    }
}

int Groups(CHierNewsGroup* pFolder) {
    int n = 0;
    for (CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
        n += p->GetNewsGroup() != nullptr ? 1 : Groups(p);
    return n;
}

class ScaleStartupTest : public AppTest {
protected:
    std::string NewsrcText() const override { return GeneratedText(); }
    CpxHierListBox& List() { return GroupsFrame()->m_wndHierList; }
    CFolderManager& Manager() { return *m_pApp->GetFolderManager(); }
};

TEST_F(ScaleStartupTest, AHundredThousandGroupsOpenScrollSearchAndClose) {
    // Start-up: the two top folders, every line parsed and almost every
    // group placed.
    ASSERT_NE(GroupsFrame(), nullptr);
    ProcessEvents();
    EXPECT_EQ(RowTexts(List()), (std::vector<std::string>{"Subscribed", "Unsubscribed"}));
    EXPECT_TRUE(m_hook.m_messageBoxes.empty()) << "every generated line parses";
    const int nSubscribed = Groups(Manager().m_pSubscribed);
    const int nUnsubscribed = Groups(Manager().m_pUnsubscribed);
    EXPECT_LE(nSubscribed, LinesMarked(':'));
    EXPECT_LE(nUnsubscribed, LinesMarked('!'));
    EXPECT_GE(nSubscribed + nUnsubscribed, static_cast<int>(s_nLines) - s_nMostLost);

    // Open with Shift on "Unsubscribed": a row for every node below it, in
    // tree order, one per group among them.
    SetCurrentRow(List(), 1);
    AfxSetKeyStateForTest(VK_SHIFT, SHORT(0x8000));
    Command(ID_FILE_OPEN);
    AfxClearKeyStatesForTest();
    ProcessEvents();
    std::vector<CHierListItem*> below;
    PreOrder(Manager().m_pUnsubscribed, below);
    ASSERT_EQ(List().GetCount(), 2 + static_cast<int>(below.size()));
    int nMisplaced = 0, nLeafRows = 0;
    for (size_t i = 0; i < below.size(); ++i) {
        CHierListItem* pRow = List().GetItemAt(static_cast<int>(i + 2));
        nMisplaced += pRow != below[i];
        nLeafRows += !pRow->HasChildren();
    }
    EXPECT_EQ(nMisplaced, 0);
    EXPECT_EQ(nLeafRows, nUnsubscribed);

    // The last row at the top: the list shows the end of the tree.
    const int nRows = List().GetCount();
    List().SetTopIndex(nRows - 1);
    ProcessEvents();
    EXPECT_GT(List().GetTopIndex(), nRows - 100);
    EXPECT_LE(List().GetTopIndex(), nRows - 1);
    RECT rcLast{}, rcClient{};
    ASSERT_NE(List().GetItemRect(nRows - 1, &rcLast), LB_ERR);
    List().GetClientRect(&rcClient);
    EXPECT_GE(rcLast.top, 0);
    EXPECT_LE(rcLast.top, rcClient.bottom);

    // Find Next with "." copies every group into "Search Results", which
    // gets a closed row at the top; the open folder keeps its rows.
    Command(ID_EDIT_FIND);
    ASSERT_EQ(m_hook.m_findDialogs.size(), 1u);
    m_hook.m_findDialogs[0]->SetFindText(".");
    m_hook.m_findDialogs[0]->PressFindNext();
    ProcessEvents();
    EXPECT_TRUE(m_hook.m_messageBoxes.empty());
    ASSERT_TRUE(Manager().m_bHaveResults);
    EXPECT_EQ(List().GetCount(), nRows + 1);
    EXPECT_EQ(List().GetItemAt(0), Manager().m_pRoot->GetFirstChild());
    EXPECT_FALSE(List().GetItemAt(0)->m_bExpanded);
    EXPECT_EQ(Groups(Manager().m_pRoot->m_pFirstChild), nSubscribed + nUnsubscribed);

    // Close Folder on "Unsubscribed": the three top folders again.
    SetCurrentRow(List(), 2);
    Command(ID_VIEW_COLLAPSE);
    ProcessEvents();
    EXPECT_EQ(RowTexts(List()),
              (std::vector<std::string>{"Search Results", "Subscribed", "Unsubscribed"}));
    EXPECT_FALSE(Manager().m_pUnsubscribed->m_bExpanded);
}

} // namespace
