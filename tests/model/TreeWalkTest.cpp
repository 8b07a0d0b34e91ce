// The newsgroup nodes' own walks for expansion and collapse against the
// item interface's walks, which read the same tree through virtual calls:
// the same rows, the same open states, the same end of a subtree's rows.
#include "hierlist/HierTreeWalk.h"
#include "model/HierNewsGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CHierNewsGroup* Add(CHierNewsGroup* pParent, LPCSTR name, bool bGroup) {
    auto* pNode = new CHierNewsGroup(name, FALSE);
    pNode->m_nLevel = static_cast<SHORT>(pParent->m_nLevel + 1);
    if (bGroup)
        pNode->m_pGroup = new CNewsGroup(name, FALSE, 0);
    CHierNewsGroup** ppLink = &pParent->m_pFirstChild;
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->m_pNextSibling;
    *ppLink = pNode;
    return pNode;
}

// root (level -1, as the folder manager's root sits above the top rows)
//   alt: a1, b (b1, b2 (b21), empty), a2
//   comp: lang (c, cpp), os (linux (misc, setup)), x
//   empty
//   z
struct Tree {
    Tree() : pRoot(std::make_unique<CHierNewsGroup>("root", FALSE)) {
        pRoot->m_nLevel = -1;
        pAlt = Add(pRoot.get(), "alt", false);
        Add(pAlt, "a1", true);
        pB = Add(pAlt, "b", false);
        Add(pB, "b1", true);
        pB2 = Add(pB, "b2", false);
        Add(pB2, "b21", true);
        Add(pB, "empty", false);
        Add(pAlt, "a2", true);
        pComp = Add(pRoot.get(), "comp", false);
        pLang = Add(pComp, "lang", false);
        Add(pLang, "c", true);
        Add(pLang, "cpp", true);
        CHierNewsGroup* pOs = Add(pComp, "os", false);
        pLinux = Add(pOs, "linux", false);
        Add(pLinux, "misc", true);
        Add(pLinux, "setup", true);
        Add(pComp, "x", true);
        Add(pRoot.get(), "empty", false);
        Add(pRoot.get(), "z", true);
        Collect(pRoot.get());
    }

    void Collect(CHierNewsGroup* pNode) {
        nodes.push_back(pNode);
        for (CHierNewsGroup* p = pNode->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
            Collect(p);
    }
    std::vector<BOOL> OpenStates() const {
        std::vector<BOOL> states;
        for (const CHierNewsGroup* p : nodes)
            states.push_back(p->m_bExpanded);
        return states;
    }
    void SetOpenStates(const std::vector<BOOL>& states) {
        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->m_bExpanded = states[i];
    }
    std::vector<CHierNewsGroup*> Folders() const {
        std::vector<CHierNewsGroup*> folders;
        for (CHierNewsGroup* p : nodes)
            if (p->HasChildren())
                folders.push_back(p);
        return folders;
    }

    std::unique_ptr<CHierNewsGroup> pRoot;
    CHierNewsGroup *pAlt, *pB, *pB2, *pComp, *pLang, *pLinux;
    std::vector<CHierNewsGroup*> nodes; // depth first, the root first
};

// Gathers the rows two at a time, so that the walks run over many refills.
class CVectorSink final : public CHierRowSink {
public:
    CVectorSink() { Reset(); }
    ~CVectorSink() = default;
    std::vector<CHierListItem*> Rows() {
        Overflow();
        return m_rows;
    }

private:
    void Overflow() override {
        for (LPARAM* p = m_buffer; p != m_pNext; ++p)
            m_rows.push_back(reinterpret_cast<CHierListItem*>(*p));
        Reset();
    }
    void Reset() {
        m_pNext = m_buffer;
        m_pEnd = m_buffer + 2;
    }
    LPARAM m_buffer[2];
    std::vector<CHierListItem*> m_rows;
};

// The rows of a list, read three at a time.
class CVectorRows final : public CHierRowReader {
public:
    explicit CVectorRows(std::vector<CHierListItem*> rows) : m_rows(std::move(rows)) {
        m_ppItems = m_window;
    }
    ~CVectorRows() = default;

private:
    CHierListItem* Refill(int nRow) override {
        m_nFirst = nRow;
        m_nCount = 0;
        if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()))
            return nullptr;
        for (int k = 0; k < 3 && nRow + k < static_cast<int>(m_rows.size()); ++k)
            m_window[m_nCount++] = m_rows[static_cast<size_t>(nRow + k)];
        return m_window[0];
    }
    std::vector<CHierListItem*> m_rows;
    CHierListItem* m_window[3] = {};
};

// The open states before a walk: all closed, and a mix of open and closed
// folders and a leaf marked open, which the walks must carry over as the
// interface's walks do.
std::vector<std::vector<BOOL>> StartStates(const Tree& tree) {
    std::vector<BOOL> closed(tree.nodes.size(), FALSE);
    std::vector<BOOL> mixed = closed;
    for (size_t i = 0; i < mixed.size(); i += 2)
        mixed[i] = TRUE;
    return {closed, mixed};
}

} // namespace

TEST(TreeWalk, FullExpansionAndCountsMatchTheItemInterface) {
    Tree tree;
    for (const std::vector<BOOL>& start : StartStates(tree)) {
        for (CHierNewsGroup* pFolder : tree.Folders()) {
            SCOPED_TRACE(std::string(pFolder->m_strName.GetString()));
            tree.SetOpenStates(start);
            CVectorSink own;
            const int nOwn = pFolder->ListRowsBelow(own);
            const std::vector<BOOL> ownStates = tree.OpenStates();

            tree.SetOpenStates(start);
            CVectorSink plain;
            const int nPlain = pFolder->CHierListItem::ListRowsBelow(plain);
            EXPECT_EQ(nOwn, nPlain);
            EXPECT_EQ(own.Rows(), plain.Rows());
            EXPECT_EQ(ownStates, tree.OpenStates());
            EXPECT_EQ(static_cast<int>(own.Rows().size()), nOwn);

            for (BOOL bAll : {FALSE, TRUE})
                EXPECT_EQ(pFolder->CountRowsBelow(bAll),
                          pFolder->CHierListItem::CountRowsBelow(bAll));
        }
    }
    // The whole tree: every node but the root, each folder open.
    tree.SetOpenStates(std::vector<BOOL>(tree.nodes.size(), FALSE));
    CVectorSink all;
    EXPECT_EQ(tree.pRoot->ListRowsBelow(all), static_cast<int>(tree.nodes.size()) - 1);
    EXPECT_EQ(all.Rows(), std::vector<CHierListItem*>(tree.nodes.begin() + 1, tree.nodes.end()));
    for (size_t i = 1; i < tree.nodes.size(); ++i)
        EXPECT_EQ(tree.nodes[i]->m_bExpanded, tree.nodes[i]->HasChildren())
            << tree.nodes[i]->m_strName.GetString();
}

// The rows a collapse meets: the full listing, and the states other list
// boxes and a growing tree leave behind.
TEST(TreeWalk, CollapseMatchesTheItemInterfaceOnEveryRowState) {
    Tree tree;
    const std::vector<BOOL> closed(tree.nodes.size(), FALSE);
    tree.SetOpenStates(closed);
    CVectorSink listing;
    tree.pRoot->ListRowsBelow(listing);
    const std::vector<CHierListItem*> full = listing.Rows();
    const std::vector<BOOL> open = tree.OpenStates();
    auto rowOf = [&](const CHierListItem* p) {
        for (size_t i = 0; i < full.size(); ++i)
            if (full[i] == p)
                return static_cast<int>(i);
        return -1;
    };
    auto without = [&](const CHierListItem* p) {
        std::vector<CHierListItem*> rows = full;
        rows.erase(rows.begin() + rowOf(p));
        return rows;
    };
    auto closedOne = [&](const CHierNewsGroup* p) {
        std::vector<BOOL> states = open;
        for (size_t i = 0; i < tree.nodes.size(); ++i)
            if (tree.nodes[i] == p)
                states[i] = FALSE;
        return states;
    };
    std::vector<CHierListItem*> stray = full; // a deeper row from elsewhere under "lang"
    stray.insert(stray.begin() + rowOf(tree.pLang) + 1, tree.pB2->m_pFirstChild);
    std::vector<CHierListItem*> onlyTop; // every folder open, only the top rows shown
    for (CHierNewsGroup* p = tree.pRoot->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
        onlyTop.push_back(p);

    struct Case {
        const char* what;
        std::vector<CHierListItem*> rows;
        std::vector<BOOL> states;
    };
    const Case cases[] = {
        {"every row shown", full, open},
        {"an inner folder closed elsewhere, its rows still here", full, closedOne(tree.pB2)},
        {"the folder itself closed elsewhere", full, closedOne(tree.pComp)},
        {"a child without a row", without(tree.pLinux->m_pFirstChild), open},
        {"a folder's row missing, its children's rows left", without(tree.pLang), open},
        {"a stray indented row", stray, open},
        {"open folders without rows", onlyTop, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const CHierListItem* pAt : c.rows) {
            if (!pAt->HasChildren())
                continue;
            auto* pFolder = const_cast<CHierListItem*>(pAt);
            int nRow = 0;
            while (c.rows[static_cast<size_t>(nRow)] != pFolder)
                ++nRow;
            SCOPED_TRACE(std::string(pFolder->GetText().GetString()));
            tree.SetOpenStates(c.states);
            CVectorRows ownRows(c.rows);
            std::vector<CHierListItem*> ownReleased;
            const int nOwnEnd = pFolder->CloseRows(nRow, ownRows, ownReleased);
            const std::vector<BOOL> ownStates = tree.OpenStates();

            tree.SetOpenStates(c.states);
            CVectorRows plainRows(c.rows);
            std::vector<CHierListItem*> plainReleased;
            const int nPlainEnd = pFolder->CHierListItem::CloseRows(nRow, plainRows, plainReleased);
            EXPECT_EQ(nOwnEnd, nPlainEnd);
            EXPECT_EQ(ownStates, tree.OpenStates());
            // Newsgroup nodes keep their children: nothing is noted for release.
            EXPECT_TRUE(ownReleased.empty());
            // The run ends at the first row not indented below the folder.
            int nEnd = nRow + 1;
            while (nEnd < static_cast<int>(c.rows.size()) &&
                   c.rows[static_cast<size_t>(nEnd)]->GetLevel() > pFolder->GetLevel())
                ++nEnd;
            EXPECT_EQ(nOwnEnd, nEnd);
        }
    }
}
