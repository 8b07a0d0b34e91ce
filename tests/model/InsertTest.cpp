// Placing groups by their dotted names, and parsing newsrc lines: each case
// is a newsrc file and the folded tree it must give.
#include "tests/model/ModelTestSupport.h"

#include "model/TreeOutline.h"

namespace {
// A case gives the lines without their line feeds and the exact outline that must result, so a
// change in order, level, flag or record name fails it.
struct TreeCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> lines;
    std::string outline;
    // Cases that leave this out expect no message box at all.
    bool bSyntaxError = false;
};

// GoogleTest finds this by the argument's type and prints the case by its name, not as a dump of
// its bytes.
void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.name;
}

// Many cases add "misc:" so that "Subscribed" has a second child; with a single child it would
// fold into it, as in "Subscribed.comp.lang.c". The text fits when "misc" stays at level 1 and its
// line is not flagged. Both strings have to be defined above s_cases, which is built from them in
// order of definition.
const std::string s_misc = "  G \"misc\" level=1 flag=0 record=\"misc\"\n";
// A top folder with nothing in it is still listed, and as a folder.
const std::string s_emptyUnsubscribed = "F \"Unsubscribed\" level=0 flag=0\n";

// Siblings come out sorted by name, not in file order. The flag falls on the fourth and eighth
// lines, and skipped lines count too: "fourth" is flagged although the "bad" line before it does
// not parse. A flag rises to the folders above but not to the top folder, and a top folder that
// folds keeps its own 0, as "Subscribed.misc" shows with "misc" on the fourth line. A repeated
// "a.b" turns the group node into a folder holding itself, which then folds to "a.b.b" with one
// record.
const TreeCase s_cases[] = {
    {"TwoChainsFoldIntoTheTopFolders",
     {"comp.lang.c: 1-100", "alt.test! 1-5"},
     "G \"Subscribed.comp.lang.c\" level=0 flag=0 record=\"comp.lang.c\"\n"
     "G \"Unsubscribed.alt.test\" level=0 flag=0 record=\"alt.test\"\n"},
    {"SingleComponentIsAGroupBelowTheTop",
     {"news: 1", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  G \"misc\" level=1 flag=0 record=\"misc\"\n"
     "  G \"news\" level=1 flag=0 record=\"news\"\n" +
         s_emptyUnsubscribed},
    {"DuplicateKeepsTheFirstAndShowsTheLastComponentTwice",
     {"a.b: 1", "a.b: 2", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  G \"a.b.b\" level=1 flag=0 record=\"a.b\"\n" +
         s_misc + s_emptyUnsubscribed},
    {"TrailingDotIsIgnored",
     {"news.: 1", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n" + s_misc +
         "  G \"news\" level=1 flag=0 record=\"news.\"\n" + s_emptyUnsubscribed},
    {"TrailingDotMeetsTheSameNameAsADuplicate",
     {"news:", "news.:", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n" + s_misc +
         "  G \"news.news\" level=1 flag=0 record=\"news\"\n" + s_emptyUnsubscribed},
    {"SpaceSeparatesComponents",
     {"my group: 1", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n" + s_misc +
         "  G \"my.group\" level=1 flag=0 record=\"my group\"\n" + s_emptyUnsubscribed},
    {"TwoDotsDropTheGroupButKeepTheFolder",
     {"alt..x: 1", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  F \"alt\" level=1 flag=0\n" +
         s_misc + s_emptyUnsubscribed},
    {"LeadingDotOrSpaceOrEmptyNameIsDropped",
     {".x: 1", " y: 1", ": 1", "misc:"},
     "G \"Subscribed.misc\" level=0 flag=0 record=\"misc\"\n" + s_emptyUnsubscribed},
    {"GroupNodeBecomesAFolderHoldingItself",
     {"alt.sex:", "alt.sex.wanted:", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  F \"alt.sex\" level=1 flag=0\n"
     "    G \"sex\" level=2 flag=0 record=\"alt.sex\"\n"
     "    G \"wanted\" level=2 flag=0 record=\"alt.sex.wanted\"\n" +
         s_misc + s_emptyUnsubscribed},
    {"GroupIntoAPopulatedFolderOfItsName",
     {"alt.tv.snl:", "alt.tv.simpsons:", "alt.tv:", "misc:", "alt.x:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  F \"alt\" level=1 flag=0\n"
     "    F \"tv\" level=2 flag=0\n"
     "      G \"simpsons\" level=3 flag=0 record=\"alt.tv.simpsons\"\n"
     "      G \"snl\" level=3 flag=0 record=\"alt.tv.snl\"\n"
     "      G \"tv\" level=3 flag=0 record=\"alt.tv\"\n"
     "    G \"x\" level=2 flag=0 record=\"alt.x\"\n"
     "  G \"misc\" level=1 flag=1 record=\"misc\"\n" +
         s_emptyUnsubscribed},
    {"GroupIntoAnEmptyFolderOfItsNameIsDropped",
     {"alt..x:", "alt:", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  F \"alt\" level=1 flag=0\n" +
         s_misc + s_emptyUnsubscribed},
    {"FlagsFollowTheLineCountAndRiseToTheFolders",
     {"a.x.p:", "a.x.q:", "a.y:", "a.x.r:", "b:", "c:", "d:", "a.y.z:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  F \"a\" level=1 flag=1\n"
     "    F \"x\" level=2 flag=1\n"
     "      G \"p\" level=3 flag=0 record=\"a.x.p\"\n"
     "      G \"q\" level=3 flag=0 record=\"a.x.q\"\n"
     "      G \"r\" level=3 flag=1 record=\"a.x.r\"\n"
     "    F \"y\" level=2 flag=1\n"
     "      G \"y\" level=3 flag=0 record=\"a.y\"\n"
     "      G \"z\" level=3 flag=1 record=\"a.y.z\"\n"
     "  G \"b\" level=1 flag=0 record=\"b\"\n"
     "  G \"c\" level=1 flag=0 record=\"c\"\n"
     "  G \"d\" level=1 flag=0 record=\"d\"\n" +
         s_emptyUnsubscribed},
    // Lines of the file.
    {"BareMarksParse",
     {"news.answers:", "alt.test!", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n" + s_misc +
         "  G \"news.answers\" level=1 flag=0 record=\"news.answers\"\n"
         "G \"Unsubscribed.alt.test\" level=0 flag=0 record=\"alt.test\"\n"},
    // The line pattern with its required space and tail is tried first; a
    // line it refuses is taken as ending in a bare mark.
    {"TheLinePatternBeforeTheBareMarkForm",
     {"x.y: 1-3:", "w.z! 5!", "a.b:c: 1", "u! s3:", "v!s3!", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  G \"a.b:c\" level=1 flag=0 record=\"a.b:c\"\n" +
         s_misc +
         "  G \"x.y\" level=1 flag=0 record=\"x.y\"\n"
         "F \"Unsubscribed\" level=0 flag=0\n"
         "  G \"u\" level=1 flag=1 record=\"u\"\n"
         "  G \"v!s3\" level=1 flag=0 record=\"v!s3\"\n"
         "  G \"w.z\" level=1 flag=0 record=\"w.z\"\n"},
    {"SNumberInEitherCaseWithOrWithoutSpace",
     {"comp.lang.c: s25 1-100", "comp.lang.d:s25 1-100", "comp.lang.e:S7 1", "comp.lang.f: S7",
      "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  F \"comp.lang\" level=1 flag=1\n"
     "    G \"c\" level=2 flag=0 record=\"comp.lang.c\"\n"
     "    G \"d\" level=2 flag=0 record=\"comp.lang.d\"\n"
     "    G \"e\" level=2 flag=0 record=\"comp.lang.e\"\n"
     "    G \"f\" level=2 flag=1 record=\"comp.lang.f\"\n" +
         s_misc + s_emptyUnsubscribed},
    {"NameMayContainAMarkAndTheLastFittingMarkCounts",
     {"odd:name: 1-3", "x!y! 2", "p:q!", "misc:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  G \"misc\" level=1 flag=1 record=\"misc\"\n"
     "  G \"odd:name\" level=1 flag=0 record=\"odd:name\"\n"
     "F \"Unsubscribed\" level=0 flag=0\n"
     "  G \"p:q\" level=1 flag=0 record=\"p:q\"\n"
     "  G \"x!y\" level=1 flag=0 record=\"x!y\"\n"},
    {"LinesThatDoNotParseAreSkipped",
     {"", "no mark here", "a:b", "misc:", "   ", "x.y:z 1"},
     "G \"Subscribed.misc\" level=0 flag=0 record=\"misc\"\n" + s_emptyUnsubscribed,
     true},
    {"CarriageReturnLineFeedReadsAsOneLineFeed",
     {"a.b: 1\r", "c!\r", "d:\r"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  G \"a.b\" level=1 flag=0 record=\"a.b\"\n"
     "  G \"d\" level=1 flag=0 record=\"d\"\n"
     "G \"Unsubscribed.c\" level=0 flag=0 record=\"c\"\n"},
    {"EmptyFileGivesEmptyTopFolders",
     {},
     "F \"Subscribed\" level=0 flag=0\n" + s_emptyUnsubscribed},
    {"LongLineCountsOnceAndParsesFromItsStart",
     {"long.group: " + std::string(3000, '7'), "bad" + std::string(3000, 'x'), "misc:", "fourth:"},
     "F \"Subscribed\" level=0 flag=0\n"
     "  G \"fourth\" level=1 flag=1 record=\"fourth\"\n"
     "  G \"long.group\" level=1 flag=0 record=\"long.group\"\n" +
         s_misc + s_emptyUnsubscribed,
     true},
    {"MarkBeyondTheParsedStartIsNotSeen",
     {std::string(300, 'n') + ": 1", "misc:"},
     "G \"Subscribed.misc\" level=0 flag=0 record=\"misc\"\n" + s_emptyUnsubscribed,
     true},
};

// ModelTest is already a complete fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TreeCaseTest : public ModelTest, public ::testing::WithParamInterface<TreeCase> {};
} // namespace

TEST_P(TreeCaseTest, LoadsToTheExpectedTree) {
    const TreeCase& c = GetParam();
    WriteNewsrc(Lines(c.lines));
    auto manager = Load();
    EXPECT_EQ(Outline(*manager), c.outline);
    // The boxes are compared in both cases, so an unexpected message fails a case just as a
    // missing one does. Several bad lines still give one box.
    std::vector<std::string> boxes;
    if (c.bSyntaxError)
        boxes.push_back("There was a syntax error in the NEWSRC file.");
    EXPECT_EQ(m_recorder.Boxes(), boxes);
}

INSTANTIATE_TEST_SUITE_P(Newsrc, TreeCaseTest, ::testing::ValuesIn(s_cases),
                         [](const ::testing::TestParamInfo<TreeCase>& info) {
                             // Names the test after its case, where GoogleTest would otherwise use
                             // the index.
                             return std::string(info.param.name);
                         });

// The function returns the text before the first dot or space and leaves the rest in the node,
// with that one separator removed. "alt..x" leaves ".x", whose next split gives an empty
// component; that is how the tree cases come to keep the folder "alt" but drop the group. "news."
// and "single" both leave an empty rest, so a trailing dot makes no difference to the placing.
TEST(SplitFirstComponent, TakesTheComponentAndLeavesTheRestAfterItsSeparator) {
    struct Case {
        const char *name, *first, *rest;
    } const cases[] = {
        {"comp.lang.c++", "comp", "lang.c++"},
        {"alt..x", "alt", ".x"},
        {"news.", "news", ""},
        {".x", "", "x"},
        {"my group", "my", "group"},
        {"single", "single", ""},
        {"", "", ""},
        // Long names are searched for separators eight bytes at a time.
        {"abcdefgh.ijk", "abcdefgh", "ijk"},
        {"abcdefghijklmnop qr", "abcdefghijklmnop", "qr"},
        {"abcdefghijklmnopq", "abcdefghijklmnopq", ""},
        {"sch\xf8ne-gro\xdf.x", "sch\xf8ne-gro\xdf", "x"},
        {"\xae\xa0\xae-bcdef\xae\xa0.z", "\xae\xa0\xae-bcdef\xae\xa0", "z"},
    };
    // The long names put the separator at offset 8 or 16, just past a group of eight bytes, or
    // have none. Bytes ae and a0 are the dot and the space with the top bit set, and must not be
    // taken for separators.
    for (const Case& c : cases) {
        // A new node for each name, because the split changes the name it works on.
        CHierNewsGroup node(c.name, FALSE);
        EXPECT_EQ(CFolderManager::SplitFirstComponent(&node), c.first) << c.name;
        EXPECT_EQ(node.m_strName, c.rest) << c.name;
    }
    // A separator at every place of a long name, dot or space.
    for (size_t nAt = 0; nAt < 20; ++nAt) {
        for (char chSeparator : {'.', ' '}) {
            std::string name(20, 'a');
            name[nAt] = chSeparator;
            // The other separator goes five places on and wraps round: for nAt 3 it is at 8, but
            // for nAt 17 it is at 2 and comes first.
            name[(nAt + 5) % 20] = chSeparator == '.' ? ' ' : '.'; // a later or earlier one
            // The earlier of the two must win, whichever character it is.
            const size_t nFirst = std::min(nAt, (nAt + 5) % 20);
            CHierNewsGroup node(CString(name.c_str()), FALSE);
            EXPECT_EQ(std::string(CFolderManager::SplitFirstComponent(&node).GetString()),
                      name.substr(0, nFirst))
                << name;
            // nFirst runs from 0 to 14, so the substr start stays inside the 20 bytes. The second
            // separator has to be left in the rest untouched.
            EXPECT_EQ(std::string(node.m_strName.GetString()), name.substr(nFirst + 1)) << name;
        }
    }
}
