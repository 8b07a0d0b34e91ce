// The group matcher answers "." and plain words itself; its answers must be
// the engine's for every name.
#include "model/GroupMatcher.h"

#include "pattern/CrePattern.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Every line of the shared data files (names with their marks and article
// ranges, Latin-1 and UTF-8 bytes), every byte alone and beside a line
// feed, and random byte strings.
std::vector<std::string> Subjects() {
    std::vector<std::string> subjects;
    const char* pszDir = std::getenv("PELIX_SHARED_DATA");
    if (DIR* dir = pszDir != nullptr ? opendir(pszDir) : nullptr) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.find(".newsrc") == std::string::npos &&
                name.find(".groups") == std::string::npos)
                continue;
            std::ifstream in(std::string(pszDir) + "/" + name, std::ios::binary);
            for (std::string line; std::getline(in, line);)
                subjects.push_back(line);
        }
        closedir(dir);
    }
    for (int ch = 1; ch < 256; ++ch) {
        const std::string one(1, static_cast<char>(ch));
        subjects.push_back(one);
        subjects.push_back(one + "\n");
        subjects.push_back("\n" + one);
    }
    subjects.push_back("");
    subjects.push_back("\n\n");
    subjects.push_back("alt.A_b-C.x"); // only the case of a to z is ignored
    subjects.push_back("alt.a_B-c");
    // Names are matched up to their first null.
    using namespace std::string_view_literals;
    for (std::string_view s : {"ab\0perl"sv, "\0."sv, "\n\0x"sv, "pe\0rl"sv})
        subjects.emplace_back(s);
    // Longer names, which are searched eight bytes at a time: a word, a
    // null before or inside it, or a line feed after it, at every place
    // around the first sixteen bytes, in names of different lengths.
    for (size_t nLength : {9u, 16u, 23u}) {
        for (size_t nAt = 0; nAt + 4 <= nLength; ++nAt) {
            for (std::string_view word : {"perl"sv, "PeRl"sv, "\0pe"sv, "pe\0r"sv, "rl\n"sv}) {
                std::string s(nLength, 'x');
                s.replace(nAt, std::min(word.size(), nLength - nAt), word.substr(0, nLength - nAt));
                subjects.push_back(s);
                subjects.push_back(s + "perl");
            }
        }
    }
    std::mt19937 random(15);
    const std::string alphabet = "pPeErRlL.-_\n\xe9\xc3\xa9 aZ9";
    for (int i = 0; i < 20000; ++i) {
        std::string s(random() % 12, ' ');
        for (char& ch : s)
            ch = i % 2 == 0 ? alphabet[random() % alphabet.size()]
                            : static_cast<char>(1 + random() % 255);
        subjects.push_back(s);
    }
    return subjects;
}
} // namespace

TEST(GroupMatcher, ShortcutsAnswerAsTheEngine) {
    const std::vector<std::string> subjects = Subjects();
    ASSERT_GT(subjects.size(), 20000u);
    // The answered patterns, and near ones the engine keeps.
    const char* const patterns[] = {".",     "perl", "PERL", "Perl",  "p",  "L",     "e-r",
                                    "_",     "-",    "9",    "a9Z",   "..", "p.rl",  "^perl",
                                    "perl$", "\\.",  "per+", "a_b-c", "x",  "rl\\>", "Z"};
    for (const char* pszPattern : patterns) {
        SCOPED_TRACE(pszPattern);
        CGroupMatcher matcher;
        ASSERT_EQ(matcher.Compile(pszPattern), nullptr);
        CrePattern engine(nullptr, g_nPatternSyntax);
        ASSERT_EQ(engine.Compile(pszPattern), nullptr);
        size_t nFound = 0, nDiffer = 0;
        for (const std::string& subject : subjects) {
            const CString name(subject.data(), static_cast<int>(subject.size()));
            const bool bEngine = engine.Search(name).m_nStatus >= 0;
            nFound += bEngine;
            if (matcher.Matches(name) != bEngine && ++nDiffer <= 5)
                ADD_FAILURE() << "differs on \"" << subject << "\"";
        }
        EXPECT_GT(nFound, 0u);
        EXPECT_EQ(nDiffer, 0u);
    }
}
