// Resource look-ups against a small table of the test's own.
#include "platform/core/resources.h"
#include "platform/core/cstring.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The gaps between the ids matter to the look-up test: it probes 6 and 10 inside them, 0, 1 and 3
// before the first id, and 41 and 0xFFFF after the last. Id 40 is present with an empty text,
// which must stay distinct from a missing id.
const AFX_RC_STRING kStrings[] = {
    {4, "Reading line %d of newsrc..."},
    {5, "Load complete."},
    {9, "Search Results"},
    {12, "Untitled Article"},
    {40, ""},
};

const BYTE kBitmapBytes[] = {40, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
const BYTE kIconBytes[] = {9, 8, 7, 6, 5};
// Number 105 exists as a bitmap and not as an icon, and number 2 the other way round, so a look-up
// that ignored the type would return the wrong entry.
const AFX_RC_IMAGE kBitmaps[] = {{105, kBitmapBytes, sizeof kBitmapBytes}};
const AFX_RC_IMAGE kIcons[] = {{2, kIconBytes, sizeof kIconBytes}};

const AFX_RC_MENUITEM kFileItems[] = {{MF_STRING, 0xE101, "&Open\tCtrl+O", nullptr, 0},
                                      {MF_SEPARATOR, 0, "", nullptr, 0}};
// The 2 counts the separator as an entry of the popup.
const AFX_RC_MENUITEM kMenuBar[] = {{MF_POPUP, 0, "&File", kFileItems, 2}};
const AFX_RC_MENU kMenus[] = {{103, kMenuBar, 1}};
const AFX_RC_ACCEL kAccels[] = {{FVIRTKEY | FCONTROL, 'O', 0xE101}};
const AFX_RC_ACCELTABLE kAccelTables[] = {{2, kAccels, 1}};

// A table pointer is followed by its count, entered by hand, so a row added to an array above
// needs the number raised here as well. The null and 0 pair gives a kind with no entries.
const AFX_RC_TABLES kTables = {kStrings, 5, kMenus, 1, kAccelTables, 1, nullptr, 0,
                               kBitmaps, 1, kIcons, 1, nullptr};

class ResourcesTest : public ::testing::Test {
protected:
    // The installed tables are shared state that outlives one test. The earlier pointer is kept so
    // that TearDown can put it back, even after a test has installed null.
    void SetUp() override {
        m_previous = AfxGetResourceTables();
        AfxSetResourceTables(&kTables);
    }
    void TearDown() override { AfxSetResourceTables(m_previous); }
    const AFX_RC_TABLES* m_previous = nullptr;
};
} // namespace

TEST_F(ResourcesTest, FindsEveryStringAndNoOther) {
    for (const AFX_RC_STRING& s : kStrings)
        EXPECT_EQ(AfxFindString(s.id), s.text) << s.id;
    for (UINT missing : {0u, 1u, 3u, 6u, 10u, 41u, 0xFFFFu})
        EXPECT_EQ(AfxFindString(missing), nullptr) << missing;
}

TEST_F(ResourcesTest, LoadStringCutsToNMaxMinusOne) {
    char buf[32];
    EXPECT_EQ(AfxLoadString(5, buf, sizeof buf), 14);
    EXPECT_STREQ(buf, "Load complete.");
    std::memset(buf, 'Z', sizeof buf);
    // Size 5 leaves four characters and the null at index 4; index 5 must keep its 'Z'.
    EXPECT_EQ(AfxLoadString(5, buf, 5), 4);
    EXPECT_STREQ(buf, "Load");
    EXPECT_EQ(buf[5], 'Z');
    // Size 1 holds just the null, so the text is emptied and the count is 0.
    EXPECT_EQ(AfxLoadString(5, buf, 1), 0);
    EXPECT_STREQ(buf, "");
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(AfxLoadString(5, buf, 0), 0);
    EXPECT_EQ(buf[0], 'Z'); // no room: nothing written
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), 9, buf, sizeof buf), 14);
    EXPECT_STREQ(buf, "Search Results");
}

TEST_F(ResourcesTest, MissingStringGivesZeroAndEmpty) {
    char buf[16] = "old";
    // A missing id must clear the old text. The count of 0 is the same as for the empty string 40,
    // so it cannot tell the two apart.
    EXPECT_EQ(AfxLoadString(77, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "old");
    EXPECT_EQ(AfxLoadString(40, buf, sizeof buf), 0); // present but empty
    EXPECT_STREQ(buf, "");

    CString s("old");
    EXPECT_FALSE(s.LoadString(77));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.LoadString(12));
    EXPECT_EQ(s, "Untitled Article");
    // CString::LoadString does make that difference: TRUE for the empty string 40, FALSE for the
    // missing 77.
    EXPECT_TRUE(s.LoadString(40));
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(ResourcesTest, WithoutTablesNothingIsFound) {
    // Look-ups must accept having no tables at all and report that nothing was found. TearDown
    // restores the earlier tables.
    AfxSetResourceTables(nullptr);
    char buf[8] = "old";
    EXPECT_EQ(AfxFindString(5), nullptr);
    EXPECT_EQ(AfxLoadString(5, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(FindResource(AfxGetInstanceHandle(), MAKEINTRESOURCE(105), RT_BITMAP), nullptr);
    EXPECT_EQ(AfxFindMenuResource(103), nullptr);
}

TEST_F(ResourcesTest, LoadResourceGivesAWritableCopy) {
    HINSTANCE inst = AfxGetResourceHandle();
    HRSRC found = FindResource(inst, MAKEINTRESOURCE(105), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    // Finding the same resource twice must give the same handle.
    EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(105), RT_BITMAP), found);
    EXPECT_EQ(SizeofResource(inst, found), sizeof kBitmapBytes);

    HGLOBAL first = LoadResource(inst, found);
    ASSERT_NE(first, nullptr);
    auto* bytes = static_cast<BYTE*>(LockResource(first));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, kBitmapBytes, sizeof kBitmapBytes), 0);
    EXPECT_NE(bytes, kBitmapBytes);
    bytes[4] = 0xEE; // a colour changed in place
    EXPECT_EQ(kBitmapBytes[4], 1);

    // A second load copies from the table and not from the first copy, so it sees the original 1
    // while the first keeps 0xEE.
    HGLOBAL second = LoadResource(inst, found);
    auto* fresh = static_cast<const BYTE*>(LockResource(second));
    EXPECT_EQ(fresh[4], 1);
    EXPECT_EQ(bytes[4], 0xEE);
    EXPECT_TRUE(UnlockResource(first));
    // Each load is paired with its own free, and both locked pointers must not be used afterwards.
    FreeResource(first);
    FreeResource(second);
}

TEST_F(ResourcesTest, FindsResourcesByTypeAndNumberOnly) {
    HINSTANCE inst = AfxGetInstanceHandle();
    HRSRC icon = FindResource(inst, MAKEINTRESOURCE(2), RT_ICON);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(SizeofResource(inst, icon), sizeof kIconBytes);
    HGLOBAL data = LoadResource(inst, icon);
    EXPECT_EQ(std::memcmp(LockResource(data), kIconBytes, sizeof kIconBytes), 0);
    FreeResource(data);

    // Numbers belong to a type: 2 is an icon and 105 a bitmap, so crossing them finds nothing. A
    // text name finds nothing either.
    EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(2), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(105), RT_ICON), nullptr);
    EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(105), RT_MENU), nullptr);
    EXPECT_EQ(FindResource(inst, "BITMAP105", RT_BITMAP), nullptr);
    // The null result of a failed find can be passed on through load, lock and size, and gives
    // null or 0 at each step.
    EXPECT_EQ(LoadResource(inst, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(inst, nullptr), 0u);

    const AFX_RC_MENU* menu = AfxFindMenuResource(103);
    ASSERT_NE(menu, nullptr);
    // The first index picks the "&File" popup on the bar, the second its first entry.
    EXPECT_STREQ(menu->items[0].items[0].text, "&Open\tCtrl+O");
    EXPECT_EQ(AfxFindMenuResource(104), nullptr);
    ASSERT_NE(AfxFindAcceleratorResource(2), nullptr);
    EXPECT_EQ(AfxFindAcceleratorResource(2)->entries[0].cmd, 0xE101);
    EXPECT_EQ(AfxFindDialogResource(100), nullptr);
    EXPECT_EQ(AfxFindBitmapResource(105)->size, sizeof kBitmapBytes);
    EXPECT_EQ(AfxFindIconResource(105), nullptr);
}
