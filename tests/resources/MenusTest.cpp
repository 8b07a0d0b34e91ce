// The four menus, item for item, compared as whole outlines.
#include "platform/core/resources.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// One line per item: popups open a deeper level, separators are "---",
// commands show their id's name, tabs show as \t.
void Outline(const AFX_RC_MENUITEM* items, int count, int depth, std::string& out) {
    // Appends to out and calls itself for popups, so one string collects the whole tree in display
    // order. Each level indents by two spaces, and the expected outlines depend on exactly that
    // width.
    for (int i = 0; i < count; ++i) {
        const AFX_RC_MENUITEM& item = items[i];
        out += std::string(2 * depth, ' ');
        // Tested first, because a separator has no text or command worth printing.
        if (item.flags & MF_SEPARATOR) {
            out += "---\n";
            continue;
        }
        // A tab is spelled as a backslash and a t, which lets the expected raw strings show it
        // visibly.
        for (const char* p = item.text; *p; ++p)
            out += (*p == '\t') ? std::string("\\t") : std::string(1, *p);
        // A popup has no command, so it gets its caption only, and its items follow one level
        // deeper.
        if (item.flags & MF_POPUP) {
            out += "\n";
            Outline(item.items, item.count, depth + 1, out);
            continue;
        }
        // Falls back to the number when no ID_ symbol has this value, so an unnamed command still
        // gives a line that can be compared.
        LPCSTR name = AfxFindSymbolName(item.id, "ID_");
        out += " -> " + (name ? std::string(name) : std::to_string(item.id));
        // The marks are added in a fixed order, so an item with several must be expected as
        // checked, grayed, disabled.
        if (item.flags & MF_CHECKED)
            out += " [checked]";
        if (item.flags & MF_GRAYED)
            out += " [grayed]";
        if (item.flags & MF_DISABLED)
            out += " [disabled]";
        out += "\n";
    }
}

// A missing menu yields a text naming its id, which then appears in the failure in place of the
// outline.
std::string MenuOutline(UINT id) {
    const AFX_RC_MENU* menu = AfxFindMenuResource(id);
    if (menu == nullptr)
        return "(no menu " + std::to_string(id) + ")";
    std::string out;
    Outline(menu->items, menu->count, 0, out);
    return out;
}

// The tail of all four menus. It and the two strings below must stay above s_menus: objects in one
// source file are initialised in order, and s_menus concatenates them.
const std::string s_sharedPopups = R"(&Options
  &Interface... -> ID_OPTIONS_INTERFACE
&Window
  &New Window -> ID_WINDOW_NEW
  &Cascade -> ID_WINDOW_CASCADE
  &Tile -> ID_WINDOW_TILE_HORZ
  &Arrange Icons -> ID_WINDOW_ARRANGE
  ---
  &Group Window\t^G -> ID_WINDOW_GROUPS
&Help
  &Index -> ID_HELP_INDEX
  &Using Help -> ID_HELP_USING
  ---
  &About PELIX... -> ID_APP_ABOUT
)";

// Used by the two list windows; the main window and the article view spell out their own shorter
// View popup.
const std::string s_listView = R"(&View
  &Toolbar -> ID_VIEW_TOOLBAR
  &Status Bar -> ID_VIEW_STATUS_BAR
  ---
  &Expand\tKeypad + -> ID_VIEW_EXPAND
  Expand &All\tShift-Keypad + -> ID_VIEW_EXPAND_ALL
  &Close Folder\tKeypad - -> ID_VIEW_COLLAPSE
)";

// Only the items, without a heading, because the caption differs: "&Sort" in the article list but
// "Sort" with no mnemonic in the article view. The leading spaces inside the raw string are the
// depth-one indent.
const std::string s_articleSortItems = R"(  &Thread -> ID_SORT_THREAD [checked]
  &Subject -> ID_SORT_SUBJECT
  &Date -> ID_SORT_DATE
  &From -> ID_SORT_FROM
  &Number -> ID_SORT_NUMBER
)";

struct ExpectedMenu {
    UINT id;
    std::string outline;
};

// Each outline joins raw text with the shared strings. The explicit std::string around "Sort\n" is
// needed because two character literals cannot be added with +.
const ExpectedMenu s_menus[] = {
    {IDR_MAINFRAME, R"(&File
  P&rint Setup... -> ID_FILE_PRINT_SETUP
  ---
  E&xit -> ID_APP_EXIT
&View
  &Toolbar -> ID_VIEW_TOOLBAR
  &Status Bar -> ID_VIEW_STATUS_BAR
)" + s_sharedPopups},
    {IDR_GROUPLIST, R"(&File
  &Save\tCtrl+S -> ID_FILE_SAVE
  ---
  P&rint Setup... -> ID_FILE_PRINT_SETUP
  ---
  E&xit -> ID_APP_EXIT
&Group
  &Open...\tCtrl+O -> ID_FILE_OPEN
  S&can\tAlt+C -> ID_GROUP_SCAN
  Find...\tAlt+F3 -> ID_EDIT_FIND
  Find next\tF3 -> ID_FIND_NEXT_MATCH
  ---
  &Subscribe\tAlt+S -> ID_GROUP_SUBSCRIBE [checked]
  ---
)" + s_listView + R"(&Sort
  &Name -> ID_SORT_NAME [checked]
  &Number of messages -> ID_SORT_NUMBER
  Others? -> ID_SORT_NUMBER
)" + s_sharedPopups},
    {IDR_ARTICLELIST, R"(&File
  &Close -> ID_FILE_CLOSE
  ---
  P&rint Setup... -> ID_FILE_PRINT_SETUP
  ---
  E&xit -> ID_APP_EXIT
&Article
  &Open...\tCtrl+O -> ID_FILE_OPEN
  &Skip\tAlt+C -> ID_ARTICLE_SKIP
  &Unread\tAlt+U -> ID_ARTICLE_UNREAD
  ---
  &Forward via news\tCtrl+D -> ID_ARTICLE_FORWARD
  Forward via &Mail\tCtrl+M -> ID_ARTICLE_FORWARD_MAIL
  ---
  Find...\tAlt+F3 -> ID_EDIT_FIND
  Find next\tF3 -> ID_FIND_NEXT_MATCH
  ---
  &Next\tSpace -> ID_ARTICLE_NEXT
  &Previous\tBackspace -> ID_ARTICLE_PREV
  Next &Group\tKeypad + -> ID_GROUP_NEXT
  P&revious Group\tKeypad - -> ID_GROUP_PREV
)" + s_listView + "&Sort\n" +
                          s_articleSortItems + s_sharedPopups},
    {IDR_ARTICLEVIEW, R"(&File
  &Close -> ID_FILE_CLOSE
  Save &As...\tCtrl+S -> ID_FILE_SAVE_AS
  ---
  &Print...\tCtrl+P -> ID_FILE_PRINT
  Print Pre&view -> ID_FILE_PRINT_PREVIEW
  P&rint Setup... -> ID_FILE_PRINT_SETUP
  ---
  E&xit -> ID_APP_EXIT
&Edit
  &Copy\tCtrl+C -> ID_EDIT_COPY
  ---
  &Find... -> ID_EDIT_FIND
  Find &Next\tF3 -> ID_EDIT_REPEAT
  ---
  Select &All -> ID_EDIT_SELECT_ALL
&Article
  &Follow Up\tCtrl+F -> ID_ARTICLE_FOLLOWUP
  Reply by &EMail\tCtrl+E -> ID_ARTICLE_REPLY
  ---
  Forwar&d...\tCtrl+D -> ID_ARTICLE_FORWARD
  Forward via &Mail\tCtrl+M -> ID_ARTICLE_FORWARD_MAIL
  ---
  &Skip\tAlt+C -> ID_ARTICLE_SKIP
  &Unread\tAlt+U -> ID_ARTICLE_UNREAD
  ---
  &Next\tSpace -> ID_ARTICLE_NEXT
  &Previous\tBackspace -> ID_ARTICLE_PREV
  ---
  Next &Group\tKeypad + -> ID_GROUP_NEXT
  P&revious Group\tKeypad - -> ID_GROUP_PREV
&View
  &Toolbar -> ID_VIEW_TOOLBAR
  &Status Bar -> ID_VIEW_STATUS_BAR
  &Hierarchy -> ID_VIEW_HIERARCHY
)" + std::string("Sort\n") +
                          s_articleSortItems + s_sharedPopups},
};

// Keeps test listings short by printing the id instead of the whole outline.
void PrintTo(const ExpectedMenu& e, std::ostream* os) {
    *os << "menu " << e.id;
}

class MenuResource : public testing::TestWithParam<ExpectedMenu> {};

// One comparison covers captions, nesting, commands, marks and order, and a failure shows the
// differing lines.
TEST_P(MenuResource, MatchesItsOutline) {
    EXPECT_EQ(MenuOutline(GetParam().id), GetParam().outline);
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, MenuResource, testing::ValuesIn(s_menus),
                         [](const testing::TestParamInfo<ExpectedMenu>& info) {
                             return "menu" + std::to_string(info.param.id);
                         });

// The outlines cannot settle this, since Outline prints a real tab and a literal backslash
// followed by t in the same way. Here the text itself is compared, and in this ordinary literal \t
// is one character.
TEST(MenuResources, TabsAreRealTabCharacters) {
    const AFX_RC_MENU* menu = AfxFindMenuResource(IDR_GROUPLIST);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->items[0].count, 1);
    EXPECT_STREQ(menu->items[0].items[0].text, "&Save\tCtrl+S");
}

// The count together with the four outlines rules out a fifth menu, and the lookup must give null
// for an id that has none.
TEST(MenuResources, ExistOnlyForTheFourWindowTypes) {
    const AFX_RC_TABLES* tables = AfxGetResourceTables();
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->menuCount, 4);
    EXPECT_EQ(AfxFindMenuResource(105), nullptr);
}

} // namespace
