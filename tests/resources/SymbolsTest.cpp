// The symbol table the automation driver prints commands by.
#include "platform/core/afxres.h"
#include "platform/core/resources.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// Checks the table that links symbol names with their numbers, in both directions. COMMAND builds
// each expected pair from one identifier: # keeps the name as spelled, while the second use gives
// its value, so the two cannot drift apart. The CommandSymbol cases look up the value by name and
// then the name by value. The plain tests cover numbers shared by several names and lookups that
// must find nothing.
#define COMMAND(name)                                                                              \
    { #name, name }

struct NamedId {
    const char* name;
    UINT value;
};

const NamedId s_commands[] = {
    COMMAND(ID_GROUP_SUBSCRIBE),   COMMAND(ID_GROUP_SCAN),
    COMMAND(ID_VIEW_HIERARCHY),    COMMAND(ID_ARTICLE_FORWARD),
    COMMAND(ID_ARTICLE_SKIP),      COMMAND(ID_ARTICLE_UNREAD),
    COMMAND(ID_SORT_THREAD),       COMMAND(ID_SORT_SUBJECT),
    COMMAND(ID_SORT_DATE),         COMMAND(ID_SORT_FROM),
    COMMAND(ID_SORT_NUMBER),       COMMAND(ID_FIND_NEXT_MATCH),
    COMMAND(ID_OPTIONS_INTERFACE), COMMAND(ID_ARTICLE_NEXT),
    COMMAND(ID_ARTICLE_PREV),      COMMAND(ID_GROUP_NEXT),
    COMMAND(ID_GROUP_PREV),        COMMAND(ID_SORT_NAME),
    COMMAND(ID_ARTICLE_FOLLOWUP),  COMMAND(ID_ARTICLE_REPLY),
    COMMAND(ID_WINDOW_GROUPS),     COMMAND(ID_ARTICLE_FORWARD_MAIL),
    COMMAND(ID_VIEW_EXPAND),       COMMAND(ID_VIEW_EXPAND_ALL),
    COMMAND(ID_VIEW_COLLAPSE),     COMMAND(ID_FILE_NEW),
    COMMAND(ID_FILE_OPEN),         COMMAND(ID_FILE_PRINT_PREVIEW),
    COMMAND(ID_EDIT_COPY),         COMMAND(ID_APP_ABOUT),
    COMMAND(ID_VIEW_TOOLBAR),      COMMAND(ID_HELP),
};

// Shows the symbol name in failure reports in place of the pointer and number.
void PrintTo(const NamedId& c, std::ostream* os) {
    *os << c.name;
}

class CommandSymbol : public testing::TestWithParam<NamedId> {};

TEST_P(CommandSymbol, RoundTripsBetweenNameAndValue) {
    const NamedId& c = GetParam();
    UINT value = 0;
    ASSERT_TRUE(AfxFindSymbolValue(c.name, &value));
    EXPECT_EQ(value, c.value);
    // A number alone may belong to several symbols, so the prefix is needed to get the command
    // name back.
    LPCSTR name = AfxFindSymbolName(c.value, "ID_");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, c.name);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandSymbol, testing::ValuesIn(s_commands),
                         [](const testing::TestParamInfo<NamedId>& info) {
                             // The names are C identifiers and so are valid as test names without
                             // any change.
                             return std::string(info.param.name);
                         });

TEST(Symbols, ThePrefixChoosesAmongIdsOfOneValue) {
    // 103 is a window type, a dialog and a control at once.
    EXPECT_STREQ(AfxFindSymbolName(103, "IDR_"), "IDR_GROUPLIST");
    EXPECT_STREQ(AfxFindSymbolName(103, "IDD_"), "IDD_INTERFACE_OPTIONS");
    EXPECT_STREQ(AfxFindSymbolName(103, "IDC_"), "IDC_INTERFACE_GROUPBOX");
    // EXPECT_STREQ accepts a null expectation and passes only if the result is null as well.
    EXPECT_STREQ(AfxFindSymbolName(105, "IDB_"), nullptr) << "IDB_ names are not in the table";
    EXPECT_STREQ(AfxFindSymbolName(AFX_IDP_FAILED_TO_CREATE_DOC, "AFX_IDP_"),
                 "AFX_IDP_FAILED_TO_CREATE_DOC");
    // 59393 is both a window id and a command id, and the prefix alone decides which name comes
    // back.
    EXPECT_STREQ(AfxFindSymbolName(59393, "AFX_IDW_"), "AFX_IDW_STATUS_BAR");
    EXPECT_STREQ(AfxFindSymbolName(59393, "ID_"), "ID_VIEW_STATUS_BAR");
    EXPECT_STREQ(AfxFindSymbolName(1002, "IDS_"), "IDS_SUBJECT_PATTERN");
}

TEST(Symbols, UnknownNamesAndValuesAreNotFound) {
    // A marker value: it must still be there after the failed lookup, which shows that a miss
    // leaves the output untouched.
    UINT value = 12345;
    EXPECT_FALSE(AfxFindSymbolValue("ID_NO_SUCH_COMMAND", &value));
    EXPECT_EQ(value, 12345u);
    EXPECT_FALSE(AfxFindSymbolValue("IDOK", &value)) << "script-only names stay out";
    EXPECT_FALSE(AfxFindSymbolValue("WS_POPUP", &value));
    EXPECT_EQ(AfxFindSymbolName(32769, "ID_"), nullptr);
    // The value does have a name under ID_, as the command list shows, so a prefix that does not
    // fit must give null and not fall back to another name.
    EXPECT_EQ(AfxFindSymbolName(ID_FILE_OPEN, "IDR_"), nullptr);
}

} // namespace
