#include "tests/robustness/RobustnessSupport.h"

#include "platform/core/resources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

void CollectRecords(const CHierNewsGroup* pNode, std::vector<std::string>& names) {
    // Iterative: the trees here may be deep.
    std::vector<const CHierNewsGroup*> pending{pNode};
    while (!pending.empty()) {
        const CHierNewsGroup* p = pending.back();
        pending.pop_back();
        if (p->m_pGroup != nullptr)
            names.emplace_back(p->m_pGroup->m_strName.View());
        for (const CHierNewsGroup* c = p->m_pFirstChild; c != nullptr; c = c->m_pNextSibling)
            pending.push_back(c);
    }
}
} // namespace

int CBoxRecorder::MessageBox(LPCSTR lpszText, UINT nType) {
    m_boxes.emplace_back(lpszText != nullptr ? lpszText : "(null)");
    return AfxDefaultMessageBoxAnswer(nType);
}

void RobustnessTest::SetUp() {
    AfxRegisterResources();
    AfxSetAppServices(&m_recorder);
    char szFormer[4096];
    ASSERT_NE(getcwd(szFormer, sizeof szFormer), nullptr);
    m_strFormerDir = szFormer;
    const char* pszTmp = std::getenv("TMPDIR");
    std::string strDir =
        std::string(pszTmp && *pszTmp ? pszTmp : "/tmp") + "/pelix-robustness-XXXXXX";
    ASSERT_NE(mkdtemp(strDir.data()), nullptr);
    m_strDir = strDir;
    ASSERT_EQ(chdir(m_strDir.c_str()), 0);
}

void RobustnessTest::TearDown() {
    AfxSetAppServices(nullptr);
    AfxSetResourceTables(nullptr);
    if (!m_strFormerDir.empty()) {
        EXPECT_EQ(chdir(m_strFormerDir.c_str()), 0);
    }
    if (!m_strDir.empty()) {
        std::remove((m_strDir + "/newsrc").c_str());
        EXPECT_EQ(rmdir(m_strDir.c_str()), 0);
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
    std::sort(names.begin(), names.end());
    return names;
}
