/*
 * Walks a loaded group tree to collect broken rules as text, and gives each loader test its own
 * working directory and service recorder. Load constructs a manager, which reads newsrc from the
 * current directory, so WriteNewsrc has to come first. The tree then goes through a fresh Checker,
 * whose recursion passes article flags upwards, and an empty problem string means the tree holds.
 */
#include "tests/model/ModelTestSupport.h"

#include "hierlist/HierListItem.h"
#include "model/TreeOutline.h"
#include "platform/core/collate.h"
#include "platform/core/resources.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <unordered_set>

namespace {

// A name without a dot comes back whole, since find gives npos; "snl.snl.snl.snl" gives "snl".
std::string FirstComponent(const std::string& name) {
    return name.substr(0, name.find('.'));
}

BOOL ShowsArticles(CHierListItem* pItem) {
    SHORT nColumn = pItem->GetImageColumn();
    return nColumn == 1 || nColumn == 3 || nColumn == 4;
}

struct Checker {
    std::ostringstream problems;
    std::unordered_set<CHierListItem*> seen;
    size_t nNodes = 0;
    bool bCheckOrder = true;

    // Returns whether some node of the subtree (the item itself included)
    // shows the filled picture.
    bool Check(CHierListItem* pItem, int nDepth, const std::string& path) {
        bool bAnyFlag = false;
        std::string prev;
        SHORT nChildLevel = 0;
        bool bFirst = true;
        for (CHierListItem* pChild = pItem->GetFirstChild(); pChild != nullptr;
             pChild = pChild->GetNextSibling()) {
            // The set spans the whole tree, so a looping chain and a node linked in two places
            // both stop here, before the recursion could run for ever.
            if (!seen.insert(pChild).second || ++nNodes > 50'000'000) {
                problems << path << ": the child chain does not end\n";
                return bAnyFlag;
            }
            std::string name(pChild->GetText().View());
            std::string childPath = path + "/" + name;
            // Top folders are compared with the first of them, not with the root's level.
            if (nDepth == 0) {
                if (bFirst)
                    nChildLevel = pChild->GetLevel();
                else if (pChild->GetLevel() != nChildLevel)
                    problems << childPath << ": top levels differ\n";
            } else if (pChild->GetLevel() != pItem->GetLevel() + 1) {
                problems << childPath << ": level " << pChild->GetLevel() << " under level "
                         << pItem->GetLevel() << "\n";
            }
            // Only first components count, because folding lengthens names: "talkshows.late" after
            // "snl.snl.snl.snl" compares "snl" with "talkshows". Equal components are reported
            // too.
            if (bCheckOrder && nDepth >= 1 && !bFirst &&
                lstrcmp(prev.c_str(), FirstComponent(name).c_str()) >= 0)
                problems << childPath << ": out of order after \"" << prev << "\"\n";
            if (!pChild->HasChildren() && pChild->GetFirstChild() != nullptr)
                problems << childPath << ": a group node with children\n";
            if (pChild->GetImageRow() != (pChild->HasChildren() ? 2 : 3))
                problems << childPath << ": wrong picture row\n";
            bool bChildFlag = Check(pChild, nDepth + 1, childPath);
            bool bOwnFlag = ShowsArticles(pChild);
            if (nDepth == 0 && bOwnFlag)
                problems << childPath << ": a top folder with the flag set\n";
            // bChildFlag covers the whole subtree, but folders at depth 0 are exempt, as their
            // flag must stay clear.
            if (nDepth >= 1 && bChildFlag && !bOwnFlag && pChild->HasChildren())
                problems << childPath << ": a group below has the flag, the folder not\n";
            bAnyFlag = bAnyFlag || bChildFlag || bOwnFlag;
            prev = FirstComponent(name);
            bFirst = false;
        }
        return bAnyFlag;
    }
};
} // namespace

std::string CheckTreeInvariants(CHierListItem* pRoot, bool bCheckOrder) {
    Checker checker;
    checker.bCheckOrder = bCheckOrder;
    checker.Check(pRoot, 0, "");
    return checker.problems.str();
}

void ModelTest::SetUp() {
    AfxRegisterResources();
    AfxSetAppServices(&m_recorder);
    m_pDir = std::make_unique<CTempCurrentDirectory>("pelix-model");
}

void ModelTest::TearDown() {
    AfxSetAppServices(nullptr);
    AfxSetResourceTables(nullptr);
    // The path is copied first because reset destroys its owner; the pointer is null if SetUp
    // stopped before creating the directory.
    if (m_pDir != nullptr) {
        const std::filesystem::path dir = m_pDir->Path();
        m_pDir.reset();
        EXPECT_FALSE(std::filesystem::exists(dir)) << "could not remove " << dir;
    }
}

void ModelTest::WriteNewsrc(const std::string& bytes) {
    // Binary mode keeps the bytes and length exact, and truncation lets one test write several
    // files in turn.
    std::ofstream out("newsrc", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::unique_ptr<CFolderManager> ModelTest::Load() {
    auto manager = std::make_unique<CFolderManager>();
    // A violation fails the test without ending it, so the caller still gets the manager.
    EXPECT_EQ(CheckTreeInvariants(manager->m_pRoot), "");
    return manager;
}

std::string ModelTest::Outline(const CFolderManager& manager) const {
    return TreeOutline(manager.m_pRoot);
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}
