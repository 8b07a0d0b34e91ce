/*
 * Puts a recorder in place of the application, moves into a private directory, and undoes both
 * after each test. A test plants a newsrc with WriteNewsrc, builds the manager with Load, and
 * compares the tree through RecordNames. WriteNewsrc uses a relative path, so it relies on SetUp
 * having run.
 */
#include "tests/robustness/RobustnessSupport.h"

#include "platform/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

void CollectRecords(const CHierNewsGroup* pNode, std::vector<std::string>& names) {
    // Iterative: the trees here may be deep.
    std::vector<const CHierNewsGroup*> pending{pNode};
    while (!pending.empty()) {
        const CHierNewsGroup* p = pending.back();
        pending.pop_back();
        // A node without a group adds no name, but its children are still walked.
        if (p->m_pGroup != nullptr)
            names.emplace_back(p->m_pGroup->m_strName.View());
        for (const CHierNewsGroup* c = p->m_pFirstChild; c != nullptr; c = c->m_pNextSibling)
            pending.push_back(c);
    }
}
} // namespace

void RobustnessTest::SetUp() {
    AfxRegisterResources();
    AfxSetAppServices(&m_recorder);
    m_pDir = std::make_unique<CTempCurrentDirectory>("pelix-robustness");
}

void RobustnessTest::TearDown() {
    // The recorder is a member of this fixture, so the pointer to it must not outlive the test.
    AfxSetAppServices(nullptr);
    AfxSetResourceTables(nullptr);
    if (m_pDir != nullptr) {
        // The model writes nothing beside newsrc.
        std::vector<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(m_pDir->Path())) {
            if (entry.path().filename() != "newsrc")
                others.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(others, std::vector<std::string>{});
        m_pDir.reset();
    }
}

void RobustnessTest::WriteNewsrc(const std::string& bytes) {
    std::ofstream out("newsrc", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::unique_ptr<CFolderManager> RobustnessTest::Load() {
    return std::make_unique<CFolderManager>();
}

std::vector<std::string> RecordNames(const CHierNewsGroup* pNode) {
    std::vector<std::string> names;
    CollectRecords(pNode, names);
    // The walk takes later siblings first, so callers that compare or search the lists need this
    // sort.
    std::sort(names.begin(), names.end());
    return names;
}
