// The real newsrc files and group lists load cleanly.
#include "tests/model/ModelTestSupport.h"

#include "model/TreeOutline.h"
#include "tests/model/WalkedSearch.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>

namespace {
std::string DataDir() {
    const char* dir = std::getenv("PELIX_SHARED_DATA");
    return dir != nullptr ? dir : "";
}

std::vector<std::string> DataFiles(const std::string& suffix) {
    std::vector<std::string> files;
    DIR* dir = opendir(DataDir().c_str());
    if (dir == nullptr)
        return files;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(name);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

size_t CountRecords(const CHierNewsGroup* pNode) {
    size_t n = 0;
    for (const CHierNewsGroup* p = pNode->m_pFirstChild; p; p = p->m_pNextSibling)
        n += (p->m_pGroup != nullptr) + CountRecords(p);
    return n;
}

class RealData : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        if (DataDir().empty() || DataFiles(".newsrc").empty())
            GTEST_SKIP() << "no real data: PELIX_SHARED_DATA (" << DataDir()
                         << ") names no folder with .newsrc files";
    }

    void LoadCleanly(const std::string& file, const std::string& bytes) {
        SCOPED_TRACE(file);
        WriteNewsrc(bytes);
        m_recorder.m_calls.clear();
        auto manager = Load();
        EXPECT_TRUE(m_recorder.Boxes().empty()) << "every line is well formed";
        EXPECT_EQ(m_recorder.StatusTexts().back(), "Load complete.");
        size_t nLines = SplitLines(bytes).size();
        size_t nRecords = CountRecords(manager->m_pRoot);
        EXPECT_GT(nRecords, nLines * 9 / 10) << "only a few names cannot be placed";
        EXPECT_LE(nRecords, nLines);
    }
};
} // namespace

TEST_F(RealData, EveryNewsrcFileLoadsWithoutASyntaxError) {
    for (const std::string& file : DataFiles(".newsrc"))
        LoadCleanly(file, ReadFile(DataDir() + "/" + file));
}

TEST_F(RealData, EveryGroupListLoadsAsSubscribedLines) {
    for (const std::string& file : DataFiles(".groups")) {
        std::string bytes;
        for (const std::string& line : SplitLines(ReadFile(DataDir() + "/" + file)))
            bytes += line + ":\n";
        LoadCleanly(file, bytes);
    }
}

// The sibling index must give exactly the tree that walking the chains gives.
TEST_F(RealData, IndexedLoadingEqualsWalkingTheChains) {
    std::vector<std::string> lines = SplitLines(ReadFile(DataDir() + "/bbrasky-jnewsrc-as.newsrc"));
    ASSERT_GT(lines.size(), 100000u);
    std::mt19937 random(77);
    std::shuffle(lines.begin(), lines.end(), random);
    lines.resize(12000);
    // Keep alt's wide fan-out in the sample.
    std::vector<std::string> alt = SplitLines(ReadFile(DataDir() + "/bbrasky.groups"));
    for (size_t i = 0; i < alt.size(); i += 7)
        if (alt[i].rfind("alt.", 0) == 0)
            lines.push_back(alt[i] + "! 1");
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    WriteNewsrc(bytes);
    auto loaded = Load();

    WriteNewsrc("");
    CFolderManager walked;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t mark = line.find_last_of(
            ":!", line.find(' ') == std::string::npos ? std::string::npos : line.find(' '));
        ASSERT_NE(mark, std::string::npos) << line;
        walked.InsertGroup(line[mark] == ':' ? walked.m_pSubscribed : walked.m_pUnsubscribed,
                           new CNewsGroup(CString(line.substr(0, mark)), (i + 1) % 4 == 0, 0));
    }
    walked.m_pRoot->Fold();
    EXPECT_EQ(CheckTreeInvariants(walked.m_pRoot), "");
    EXPECT_TRUE(Outline(*loaded) == Outline(walked)) << "the trees differ";
}

// A search into a new results folder walks on from each copy's place; on a
// real user's list it must give the tree of inserting every copy by walking.
TEST_F(RealData, SearchEqualsInsertingEachCopyByWalking) {
    std::vector<std::string> lines = SplitLines(ReadFile(DataDir() + "/bbrasky-jnewsrc-as.newsrc"));
    ASSERT_GT(lines.size(), 100000u);
    std::mt19937 random(78);
    std::shuffle(lines.begin(), lines.end(), random);
    lines.resize(20000);
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The file subscribes to almost nothing: every fifth group is made a
        // subscribed one, so that the copies of both top folders interleave.
        std::string line = lines[i];
        const size_t mark = line.find_last_of(":!", line.find(' '));
        if (i % 5 == 0 && mark != std::string::npos)
            line[mark] = ':';
        bytes += line + "\n";
    }
    WriteNewsrc(bytes);
    for (const char* pattern : {".", "comp|alt\\.b"}) {
        SCOPED_TRACE(pattern);
        auto searched = Load();
        searched->SearchGroups(pattern);
        auto walked = Load();
        SearchByWalking(*walked, pattern);
        EXPECT_EQ(CheckTreeInvariants(searched->m_pRoot), "");
        EXPECT_TRUE(Outline(*searched) == Outline(*walked)) << "the results differ";
    }
    // Searches in a row, each into the results the earlier ones left folded
    // and out of order: the places found by halving among a chain's running
    // maxima must be the walk's.
    auto searched = Load();
    auto walked = Load();
    for (const char* pattern : {".", "-", ".", "perl\\|\\.d$", "."}) {
        SCOPED_TRACE(pattern);
        searched->SearchGroups(pattern);
        SearchByWalking(*walked, pattern);
        ASSERT_TRUE(Outline(*searched) == Outline(*walked)) << "the results differ";
        ASSERT_EQ(CheckTreeInvariants(searched->m_pRoot, false), "");
    }
}
