// The line recogniser against the two patterns it stands in for: on every
// string over a small alphabet up to a length, on lines of every shape, and
// on every line of the real files.
#include "model/NewsrcLineRecogniser.h"
#include "pattern/RePattern.h"

#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// What the loader's two matches give: the line pattern's registers, or the
// bare-mark pattern's when the line pattern finds no match.
struct CPatternParse {
    RePattern line{g_szNewsrcLinePattern, g_nPatternSyntax};
    RePattern bare{g_szNewsrcBareMarkPattern, g_nPatternSyntax};

    ReResult Parse(const std::string& s) {
        const int n = static_cast<int>(s.size());
        ReResult result = line.Match(s.data(), 0, n);
        if (result.m_nStatus < 0)
            result = bare.Match(s.data(), 0, n);
        return result;
    }
};

// Empty when the recogniser agrees with the patterns (or declines), else
// what differs.
std::string Disagreement(CPatternParse& patterns, const std::string& s, bool* pbTaken = nullptr) {
    CNewsrcLineRegisters regs;
    const bool bTaken = RecogniseNewsrcLine(s.data(), static_cast<int>(s.size()), regs);
    if (pbTaken != nullptr)
        *pbTaken = bTaken;
    if (!bTaken)
        return "";
    ReResult result = patterns.Parse(s);
    std::string out;
    if (result.m_nStatus != regs.nStatus || result.m_nRegs != regs.nRegs)
        out += "status " + std::to_string(result.m_nStatus) + "/" + std::to_string(result.m_nRegs) +
               " vs " + std::to_string(regs.nStatus) + "/" + std::to_string(regs.nRegs) + "; ";
    for (int i = 0; i < result.m_nRegs && i < regs.nRegs; ++i) {
        if (result.m_pStarts[i] != regs.starts[i] || result.m_pEnds[i] != regs.ends[i])
            out += "group " + std::to_string(i) + " " + std::to_string(result.m_pStarts[i]) + "-" +
                   std::to_string(result.m_pEnds[i]) + " vs " + std::to_string(regs.starts[i]) +
                   "-" + std::to_string(regs.ends[i]) + "; ";
    }
    return out;
}

std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        if (ch >= 32 && ch < 127) {
            out += static_cast<char>(ch);
        } else {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\x%02x", ch);
            out += sz;
        }
    }
    return out;
}
} // namespace

// Every string up to the length over bytes that make and break a line:
// name bytes, both marks, the s-number's letter and a digit, the space,
// range punctuation, a newline, a null and a byte above 127. The length can
// be raised for a longer run: PELIX_RECOGNISER_LENGTH=7.
TEST(NewsrcLineRecogniser, AgreesWithThePatternsOnEveryShortString) {
    const std::string alphabet = std::string("a.:!s1 -,\n") + '\0' + '\xe9';
    int nMaxLength = 5;
    if (const char* psz = std::getenv("PELIX_RECOGNISER_LENGTH"))
        nMaxLength = std::atoi(psz);
    CPatternParse patterns;
    long nTaken = 0, nStrings = 0, nFailures = 0;
    for (int nLength = 0; nLength <= nMaxLength; ++nLength) {
        std::vector<size_t> digits(static_cast<size_t>(nLength), 0);
        std::string s(static_cast<size_t>(nLength), alphabet[0]);
        for (;;) {
            bool bTaken = false;
            std::string diff = Disagreement(patterns, s, &bTaken);
            // It declines only what it must: a line with a newline, or one
            // that neither pattern matches.
            if (!bTaken && s.find('\n') == std::string::npos && !s.empty() &&
                patterns.Parse(s).m_nStatus >= 0)
                diff = "declined a line the patterns match";
            ++nStrings;
            nTaken += bTaken ? 1 : 0;
            if (!diff.empty() && ++nFailures <= 10)
                ADD_FAILURE() << "\"" << Printable(s) << "\": " << diff;
            size_t i = 0;
            while (i < digits.size() && ++digits[i] == alphabet.size()) {
                digits[i] = 0;
                s[i] = alphabet[0];
                ++i;
            }
            if (i == digits.size())
                break;
            s[i] = alphabet[digits[i]];
        }
    }
    EXPECT_EQ(nFailures, 0);
    EXPECT_GT(nTaken, nStrings / 10);
    std::printf("%ld strings up to %d bytes, %ld taken\n", nStrings, nMaxLength, nTaken);
}

// Lines of every shape, with the name and mark the patterns give.
TEST(NewsrcLineRecogniser, TakesTheUsualLinesAsThePatternsDo) {
    struct Case {
        std::string line;
        bool bTaken;
        std::string name; // group 1 when taken
        char chMark;
    };
    const Case cases[] = {
        {"comp.lang.c: 1-1234,1240", true, "comp.lang.c", ':'},
        {"alt.test! s12 1-40", true, "alt.test", '!'},
        {"alt.test!s12 1-40", true, "alt.test", '!'},
        {"alt.test! S12 1-40", true, "alt.test", '!'},
        {"alt.test!", true, "alt.test", '!'},
        {"news.answers:", true, "news.answers", ':'},
        {"news.answers: ", true, "news.answers", ':'},
        {"news.answers:  ", true, "news.answers", ':'},
        {"x.y! s12", true, "x.y", '!'},
        {"x.y!s12", true, "x.y", '!'},
        {"x.y! s", true, "x.y", '!'},
        {"x.y: 1-3:", true, "x.y", ':'},
        {"odd:name: 1-3", true, "odd:name", ':'},
        {"a: b: c", true, "a: b", ':'},
        {"a:b", false, "", 0},
        {"no mark here", false, "", 0},
        {"", false, "", 0},
        {"caf\xe9.test: 1", true, "caf\xe9.test", ':'},
        {std::string("nul\0name: 1", 11), true, std::string("nul\0name", 8), ':'},
        {"two\nlines: 1", false, "", 0},
        {"ends: 1-3\n", false, "", 0},
        {"x.y:\r", false, "", 0},
        {"x.y: s1x 1", true, "x.y", ':'},
        {"x.y:s1x", false, "", 0},
        {"x.y!:", true, "x.y!", ':'},
        {"x.y!: s3", true, "x.y!", ':'},
    };
    CPatternParse patterns;
    for (const Case& c : cases) {
        SCOPED_TRACE(Printable(c.line));
        CNewsrcLineRegisters regs;
        const bool bTaken =
            RecogniseNewsrcLine(c.line.data(), static_cast<int>(c.line.size()), regs) != FALSE;
        EXPECT_EQ(bTaken, c.bTaken);
        EXPECT_EQ(Disagreement(patterns, c.line), "");
        if (!bTaken)
            continue;
        EXPECT_EQ(c.line.substr(static_cast<size_t>(regs.starts[1]),
                                static_cast<size_t>(regs.ends[1] - regs.starts[1])),
                  c.name);
        EXPECT_EQ(c.line[static_cast<size_t>(regs.starts[2])], c.chMark);
    }
}

// A window longer than the parsed part is the engine's, as are lines whose
// parse the patterns refuse.
TEST(NewsrcLineRecogniser, DeclinesWindowsBeyondTheParsedLength) {
    std::string line = "long.name: " + std::string(300, '1');
    CNewsrcLineRegisters regs;
    EXPECT_FALSE(RecogniseNewsrcLine(line.data(), g_nNewsrcParsedLength + 1, regs));
    ASSERT_TRUE(RecogniseNewsrcLine(line.data(), g_nNewsrcParsedLength, regs));
    EXPECT_EQ(regs.nStatus, g_nNewsrcParsedLength);
    EXPECT_EQ(regs.ends[1], 9);
    CPatternParse patterns;
    EXPECT_EQ(Disagreement(patterns, line.substr(0, g_nNewsrcParsedLength)), "");
}

// Every line of the real files, cut to the parsed length as the loader cuts
// it: the recogniser agrees and takes nearly all of them.
TEST(NewsrcLineRecogniser, AgreesWithThePatternsOnTheRealFiles) {
    const char* pszDir = std::getenv("PELIX_SHARED_DATA");
    DIR* dir = pszDir != nullptr ? opendir(pszDir) : nullptr;
    if (dir == nullptr)
        GTEST_SKIP() << "no real data: PELIX_SHARED_DATA names no folder";
    std::vector<std::string> files;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 7 && name.compare(name.size() - 7, 7, ".newsrc") == 0)
            files.push_back(std::string(pszDir) + "/" + name);
    }
    closedir(dir);
    if (files.empty())
        GTEST_SKIP() << "no .newsrc files in " << pszDir;
    CPatternParse patterns;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::ifstream in(file, std::ios::binary);
        std::string line;
        long nLines = 0, nTaken = 0, nFailures = 0;
        while (std::getline(in, line)) {
            line.resize(std::min<size_t>(line.size(), g_nNewsrcParsedLength));
            bool bTaken = false;
            const std::string diff = Disagreement(patterns, line, &bTaken);
            ++nLines;
            nTaken += bTaken ? 1 : 0;
            if (!diff.empty() && ++nFailures <= 5)
                ADD_FAILURE() << "\"" << Printable(line) << "\": " << diff;
        }
        EXPECT_EQ(nFailures, 0);
        EXPECT_GE(nTaken, nLines * 99 / 100);
    }
}
