// Every string of the program's table, text for text.
#include "platform/core/afxres.h"
#include "platform/core/resources.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>

namespace {

// Checks the string table linked into the test program against a list written out by hand.
// ProgramString looks up each listed id and compares the text, and a second test compares the sets
// of ids, so that an entry missing from the list is noticed as well. The other tests cover the
// order of the table, a few framework messages and the cutting of long text by LoadString. A
// string added to the program below id 61184 must therefore be added to the list here too.
struct ExpectedString {
    // Serves as the lookup key and as part of the test name, so an id may be listed only once;
    // googletest rejects duplicate names.
    UINT id;
    // Compared as stored, before any formatting: %d and %s stay as they are, and \t and \r in the
    // patterns are real control characters.
    const char* text;
};

// Below 61184: the program's own entries, all of them.
const ExpectedString s_programStrings[] = {
    {2, "Fendrel/Kobbin/??? News Reader"},
    {4, "Reading line %d of newsrc..."},
    {5, "Load complete."},
    {6, "Double-click to open (hold Shift to open fully)"},
    {7, "Selected newsgroup %s"},
    {9, "Search Results"},
    {10, "Subscribed"},
    {11, "Unsubscribed"},
    {12, "Untitled Article"},
    {13, "Loaded article by %s"},
    {14, "There was a syntax error in the NEWSRC file."},
    {15, "Loaded article by %s from %s."},
    {103, "Fendrel/Kobbin/??? News Groups"},
    {104, "Articles - %s"},
    {1000, ".*:.*$"},
    {1001, "^From:[\t ]*([^ \t].*[^ \t])[\t ]*\\((.*)\\)"},
    {1002, "^Subject: [ \t]*([^\t ].*[^\t ])[ \t]*\r$"},
    {1003, "^Organi.ation:[ \t]*([^\t ].*[^\t ])[ \t]*\r$"},
    {57344, "Fendrel/Kobbin/??? Newsreader"},
    {57345, "For Help, press F1"},
    {57346, "Select an object on which to get Help"},
    {59136, "EXT"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59140, "OVR"},
    {59141, "REC"},
    {32768, "Subscribe or unsubscribe the selected group(s)."},
    {32772, "Scan subscribed newsgroups for new articles."},
    {32773, "Show the group list as a hierarchy, or a standard list."},
    {32774, "Forward selected article(s)  to other newsgroups."},
    {32775, "Mark the current selected articles as read."},
    {32776, "Mark article as unread."},
    {32779, "Sort by thread."},
    {32780, "Sort by subject."},
    {32781, "Sort by date."},
    {32782, "Sort by sender."},
    {32783, "Sort by number"},
    {32784, "Find the next occurance of the search string."},
    {32785, "Configure options for the User Interface."},
    {32786, "Next article in current group."},
    {32787, "Previous article in current group."},
    {32788, "Jump to the next group."},
    {32789, "Jump to the previous group."},
    {32790, "Sort by name."},
    {32792, "Reply to the current article via EMail."},
    {32793, "Open, or create new Group List window."},
    {32796, "Forward article(s) via Mail."},
    {32797, "Expand selected folder."},
    {32798, "Expand selected folder(s), and all sub-folders."},
    {32799, "Close selected folder(s)"},
    {57600, "Create a new document"},
    {57601, "Open the currently selected group."},
    {57602, "Close this list of newsgroups."},
    {57603, "Save the list of subscribed groups, and the last messages read, (To the NEWSRC file)"},
    {57604, "Save the active document with a new name"},
    {57605, "Change the printing options"},
    {57606, "Change the printer and printing options"},
    {57607, "Print the active document"},
    {57608, "Display full pages"},
    {57616, "Open this document"},
    {57617, "Open this document"},
    {57618, "Open this document"},
    {57619, "Open this document"},
    {57632, "Erase the selection"},
    {57633, "Erase everything"},
    {57634, "Copy the selection and put it on the Clipboard"},
    {57635, "Cut the selection and put it on the Clipboard"},
    {57636, "Find the specified text"},
    {57637, "Insert Clipboard contents"},
    {57640, "Repeat the last action"},
    {57641, "Replace specific text with different text"},
    {57642, "Select the entire article/message"},
    {57643, "Undo the last action"},
    {57644, "Redo the previously undone action"},
    {57648, "Open another window for the active document"},
    {57649, "Arrange icons at the bottom of the window"},
    {57650, "Arrange windows so they overlap"},
    {57651, "Arrange windows as non-overlapping tiles"},
    {57652, "Arrange windows as non-overlapping tiles"},
    {57653, "Split the active window into panes"},
    {57664, "Display program information, version number and (lack of:) copyright"},
    {57665, "Quit the application; prompts to save documents"},
    {57666, "List Help topics"},
    {57667, "Display instructions about how to use help"},
    {57668, "Display help for clicked on buttons, menus and windows"},
    {57669, "Display help for current task or command"},
    {57680, "Switch to the next window pane"},
    {57681, "Switch back to the previous window pane"},
    {59392, "Show or hide the toolbar"},
    {59393, "Show or hide the status bar"},
};

// Lets googletest show the id in place of the raw bytes of the struct. It is found by argument
// lookup, so it has to stay in the namespace of the type.
void PrintTo(const ExpectedString& e, std::ostream* os) {
    *os << "string " << e.id;
}

class ProgramString : public testing::TestWithParam<ExpectedString> {};

TEST_P(ProgramString, HasExactText) {
    const ExpectedString& e = GetParam();
    LPCSTR text = AfxFindString(e.id);
    // Stops the test on a missing entry, because building a std::string from a null pointer below
    // is undefined.
    ASSERT_NE(text, nullptr) << "no string " << e.id;
    // Both sides become std::string so that the characters are compared; two plain pointers would
    // be compared by address.
    EXPECT_EQ(std::string(text), std::string(e.text)) << "string " << e.id;
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, ProgramString, testing::ValuesIn(s_programStrings),
                         [](const testing::TestParamInfo<ExpectedString>& info) {
                             // Names the case after its id, such as id57344, which lets a single
                             // string be run with a test filter.
                             return "id" + std::to_string(info.param.id);
                         });

// Works in both directions: an id that is only in the table or only in the list makes the sets
// differ.
TEST(StringTable, HoldsNoProgramEntryBeyondTheDesignedOnes) {
    // The list is not in id order, as 59141 is followed by 32768. Sets put both sides in the same
    // order, but they also hide a repeated id, which is left to the sorting test below.
    std::set<UINT> expected;
    for (const ExpectedString& e : s_programStrings)
        expected.insert(e.id);
    const AFX_RC_TABLES* tables = AfxGetResourceTables();
    ASSERT_NE(tables, nullptr);
    std::set<UINT> actual;
    for (int i = 0; i < tables->stringCount; ++i)
        if (tables->strings[i].id < 61184)
            actual.insert(tables->strings[i].id);
    EXPECT_EQ(actual, expected);
    // The command has an id but no string, so the lookup must return null and not an empty text.
    EXPECT_EQ(AfxFindString(ID_ARTICLE_FOLLOWUP), nullptr) << "Follow Up has no prompt";
}

// A binary search over unordered entries could miss strings that are present.
TEST(StringTable, IsSortedByIdForTheBinarySearch) {
    const AFX_RC_TABLES* tables = AfxGetResourceTables();
    ASSERT_NE(tables, nullptr);
    // Starts at 1 because each entry is compared with the one before it. The comparison is strict,
    // so two entries with the same id fail here too.
    for (int i = 1; i < tables->stringCount; ++i)
        EXPECT_LT(tables->strings[i - 1].id, tables->strings[i].id);
}

// These messages have ids outside the range compared above; 61700, for example, is not below
// 61184. They need checks of their own.
TEST(StringTable, CarriesTheFrameworksOwnMessages) {
    LPCSTR failed = AfxFindString(AFX_IDP_FAILED_TO_CREATE_DOC);
    ASSERT_NE(failed, nullptr);
    EXPECT_STREQ(failed, "Failed to create empty document.");
    EXPECT_EQ(AFX_IDP_FAILED_TO_CREATE_DOC, 61700);
    // For this message and the next only the presence is checked, not the wording.
    EXPECT_NE(AfxFindString(AFX_IDP_FAILED_TO_LAUNCH_HELP), nullptr);
    EXPECT_NE(AfxFindString(AFX_IDS_SCCLOSE), nullptr);
}

TEST(StringTable, LoadStringCutsToTheBuffer) {
    char buf[8];
    // Eight bytes leave room for seven characters and the terminating null. The return value
    // counts the characters copied without the terminator, hence 7 and not 8.
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_SUBSCRIBED, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "Subscri");
}

} // namespace
