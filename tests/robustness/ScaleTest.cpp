// A whole server's worth of groups: loaded, all found by one search, freed.
// The sanitizer build checks that the tree is freed without a leak.
#include "tests/robustness/RobustnessSupport.h"

#include "tools/newsrcgen/NewsrcGenerator.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {
// The names of the generated lines: everything before the mark. Generated
// names hold neither mark, and every line is shorter than what is parsed.
std::vector<std::string> NamesOfLines(const std::string& text) {
    std::vector<std::string> names;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t nEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, nEnd);
        EXPECT_LT(line.size(), 255u) << line;
        names.emplace_back(line.substr(0, line.find_first_of(":!")));
        rest.remove_prefix(nEnd == std::string_view::npos ? rest.size() : nEnd + 1);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Empty when both sorted lists hold the same names; else what differs.
std::string Difference(const std::vector<std::string>& actual,
                       const std::vector<std::string>& expected) {
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    if (missing.empty() && extra.empty() && actual.size() == expected.size())
        return "";
    std::string report = std::to_string(actual.size()) + " names instead of " +
                         std::to_string(expected.size()) + "; missing:";
    for (size_t i = 0; i < missing.size() && i < 10; ++i)
        report += " \"" + missing[i] + "\"";
    report += "; extra:";
    for (size_t i = 0; i < extra.size() && i < 10; ++i)
        report += " \"" + extra[i] + "\"";
    return report;
}

std::vector<std::string> Merged(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

// A name of 126 components, as deep as a parsed line allows: 125 "d" and
// then chLast.
std::string DeepName(char chLast) {
    std::string name;
    for (int i = 0; i < 125; ++i)
        name += "d.";
    name += chLast;
    return name;
}
} // namespace

class Scale : public RobustnessTest {};

// Insertion drops a group whose last component meets a group node of the
// same name; a generated list has a few such pairs, such as alt.lo with
// alt.lo.lo, or a-uriwedu.xe.xe before a-uriwedu.xe. Every name lost must be
// one of them.
bool LostToARepeatedComponent(const std::string& strName, const std::vector<std::string>& kept) {
    const size_t nDot = strName.rfind('.');
    if (nDot == std::string::npos)
        return false;
    const std::string strLast = strName.substr(nDot + 1);
    const std::string strParent = strName.substr(0, nDot);
    const bool bRepeatsParent = strParent == strLast || (strParent.size() > strLast.size() &&
                                                         strParent.ends_with("." + strLast));
    return bRepeatsParent || std::binary_search(kept.begin(), kept.end(), strName + "." + strLast);
}

TEST_F(Scale, AHundredThousandGeneratedGroupsLoadAndASearchForAnyCharacterFindsEach) {
    const size_t nLines = 100000;
    const std::string text = GenerateNewsrc(nLines);
    const std::vector<std::string> names = NamesOfLines(text);
    ASSERT_EQ(names.size(), nLines);
    ASSERT_EQ(std::adjacent_find(names.begin(), names.end()), names.end())
        << "the generator gives every group once";
    WriteNewsrc(text);

    auto pManager = Load();
    EXPECT_TRUE(m_recorder.Boxes().empty()) << "every generated line parses";
    const std::vector<std::string> loaded =
        Merged(RecordNames(pManager->m_pSubscribed), RecordNames(pManager->m_pUnsubscribed));
    std::vector<std::string> lost;
    std::set_difference(names.begin(), names.end(), loaded.begin(), loaded.end(),
                        std::back_inserter(lost));
    EXPECT_LE(lost.size(), 10u);
    for (const std::string& strName : lost)
        EXPECT_TRUE(LostToARepeatedComponent(strName, loaded)) << strName;
    EXPECT_TRUE(std::includes(names.begin(), names.end(), loaded.begin(), loaded.end()));

    // The lists read while copying and folding give their pages back as
    // they go, as at 10^6 copies: no copy may be lost to it.
    pManager->m_nGiveBackFromCopies = 0;
    pManager->SearchGroups(".");
    ASSERT_TRUE(pManager->m_bHaveResults);
    EXPECT_TRUE(m_recorder.Boxes().empty());
    EXPECT_EQ(Difference(RecordNames(pManager->m_pRoot->m_pFirstChild), loaded), "")
        << "the results hold one copy of every group in the tree";
}

TEST_F(Scale, NamesAsDeepAsALineAllowsLoadSearchAndFold) {
    std::string text;
    // Leaves of every letter but "d", which names the chain's folders.
    for (char ch : std::string_view("abcefghijklmnopqrstuvwxyz"))
        text += DeepName(ch) + ": 1\n";
    // A group named like a folder of the chain sinks to the chain's end,
    // where it stands among the 25 leaves.
    text += DeepName('d').substr(0, 101) + ":\n";
    WriteNewsrc(text);

    auto pManager = Load();
    EXPECT_TRUE(m_recorder.Boxes().empty());
    ASSERT_EQ(RecordNames(pManager->m_pSubscribed).size(), 26u);
    // The chain folds into the top folder, which holds the 26 groups one level
    // below it.
    const CHierNewsGroup* pFolded = pManager->m_pSubscribed;
    EXPECT_EQ(pFolded->m_strName, CString("Subscribed") + DeepName('d').substr(1, 250).c_str());
    int nChildren = 0;
    for (const CHierNewsGroup* p = pFolded->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        EXPECT_EQ(p->m_nLevel, 1);
        EXPECT_NE(p->m_pGroup, nullptr);
        ++nChildren;
    }
    EXPECT_EQ(nChildren, 26);

    pManager->SearchGroups("d\\.[a-z]$");
    EXPECT_TRUE(m_recorder.Boxes().empty());
    EXPECT_EQ(RecordNames(pManager->m_pRoot->m_pFirstChild).size(), 26u);
}
