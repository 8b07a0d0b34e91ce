// The version block.
#include "platform/core/resources.h"
#include "platform/core/styles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Compares the version block in the resource tables with the expected numbers, language and named
// strings. Both table pointers are asserted first, since everything after reads through them.
TEST(VersionBlock, DescribesA16BitApplicationVersion1001) {
    const AFX_RC_TABLES* tables = AfxGetResourceTables();
    ASSERT_NE(tables, nullptr);
    const AFX_RC_VERSION* v = tables->version;
    ASSERT_NE(v, nullptr);
    const WORD expectedVersion[4] = {1, 0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v->fileVersion[k], expectedVersion[k]);
        EXPECT_EQ(v->productVersion[k], expectedVersion[k]);
    }
    EXPECT_EQ(v->fileOS, DWORD(VOS__WINDOWS16));
    EXPECT_EQ(v->fileType, DWORD(VFT_APP));
    // The block name is the language and code page in hex: 0409 is 0x409 and 04E4 is 1252.
    EXPECT_STREQ(v->block, "040904E4");
    EXPECT_EQ(v->language, 0x409);
    EXPECT_EQ(v->codePage, 1252);

    // A map makes the comparison independent of the order of the entries, while a missing or
    // additional name still fails.
    std::map<std::string, std::string> values;
    for (int i = 0; i < v->count; ++i)
        values[v->values[i].name] = v->values[i].value;
    const std::map<std::string, std::string> expected = {
        {"CompanyName", ""},
        {"FileDescription", "PELIX MFC Application"},
        {"FileVersion", "1.0.001"},
        {"InternalName", "PELIX"},
        {"LegalCopyright", ""},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "PELIX.EXE"},
        {"ProductName", "PELIX"},
        {"ProductVersion", "1.0.001"},
    };
    EXPECT_EQ(values, expected);
}

} // namespace
