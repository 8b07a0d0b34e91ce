// The numbered test items: levels, texts, pictures, and children that are
// made on demand, released and made again.
#include "hierlist/HierTestItem.h"

#include "platform/core/dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walking the chain has a side effect: GetFirstChild makes the children when there are none yet,
// so the caller has to release them afterwards. For a leaf it returns null and the result is
// empty. The cast relies on a test item's children being test items too.
std::vector<int> ChildNumbers(CHierTestItem& item) {
    std::vector<int> numbers;
    for (CHierListItem* p = item.GetFirstChild(); p != nullptr; p = p->GetNextSibling())
        numbers.push_back(static_cast<CHierTestItem*>(p)->m_nNumber);
    return numbers;
}

// Gives nine values and leaves out first itself: Numbers(11000, 100) is 11100, 11200 and so on up
// to 11900.
std::vector<int> Numbers(int first, int step) {
    std::vector<int> v;
    for (int k = 1; k <= 9; ++k)
        v.push_back(first + k * step);
    return v;
}

struct ItemCase {
    int number;
    int level;
    bool hasChildren;
    std::vector<int> children;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.number;
}

class HierTestItemCases : public ::testing::TestWithParam<ItemCase> {};

TEST_P(HierTestItemCases, LevelChildrenAndPicture) {
    const ItemCase& c = GetParam();
    CHierTestItem item(static_cast<SHORT>(c.number));
    EXPECT_EQ(item.GetLevel(), c.level);
    EXPECT_EQ(item.GetImageRow(), c.level);
    // HasChildren returns a BOOL, so it is compared with 0 first to let any nonzero value count as
    // true.
    EXPECT_EQ(item.HasChildren() != 0, c.hasChildren);
    EXPECT_EQ(item.GetLineMask(), 0x0000AAAAu);
    EXPECT_EQ(item.GetImageColumn(), c.hasChildren ? 0 : 4);
    EXPECT_EQ(ChildNumbers(item), c.children);
    // Asked again, the same chain comes back.
    CHierListItem* pFirst = item.GetFirstChild();
    EXPECT_EQ(item.GetFirstChild(), pFirst);
    // ChildNumbers had the children made, so they are released before the item goes out of scope.
    item.ReleaseChildren();
}

// The trailing zeros of a number give its place in the tree. One zero fewer means one level deeper
// and a tenth of the step between children: 11000 is at level 0 with children 100 apart, 11110 at
// level 2 with children 1 apart, and 11111 at level 3 has none.
INSTANTIATE_TEST_SUITE_P(Numbers, HierTestItemCases,
                         ::testing::Values(ItemCase{10000, -1, true, Numbers(10000, 1000)},
                                           ItemCase{11000, 0, true, Numbers(11000, 100)},
                                           ItemCase{19900, 1, true, Numbers(19900, 10)},
                                           ItemCase{11110, 2, true, Numbers(11110, 1)},
                                           ItemCase{11111, 3, false, {}},
                                           ItemCase{19999, 3, false, {}}));

TEST(HierTestItem, TextAndDump) {
    CHierTestItem item(11200);
    EXPECT_STREQ(item.GetText(), "Item 11200 :)");
    std::string out;
    CDumpContext dc(&out);
    item.Dump(dc);
    EXPECT_EQ(out, "a CHierTestItem: Str val of \"Item 11200 :)\"");
    EXPECT_STREQ(item.GetRuntimeClass()->m_lpszClassName, "CHierTestItem");
    EXPECT_EQ(item.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CHierListItem));
}

TEST(HierTestItem, OpenFolderShowsTheOpenPicture) {
    CHierTestItem item(11000);
    // The flag alone moves the picture from column 0 to 2, although no child has been made yet.
    // The leaf below ignores the flag and stays at 4.
    item.m_bExpanded = TRUE;
    EXPECT_EQ(item.GetImageColumn(), 2);
    CHierTestItem leaf(11001);
    leaf.m_bExpanded = TRUE;
    EXPECT_EQ(leaf.GetImageColumn(), 4);
}

// Released children are deleted (the sanitizer build sees a leak or a double
// delete); the next GetFirstChild makes a fresh set with the same numbers.
TEST(HierTestItem, ReleaseAndRegenerate) {
    CHierTestItem root(10000);
    auto* p11000 = static_cast<CHierTestItem*>(root.GetFirstChild());
    ASSERT_NE(p11000, nullptr);
    auto* p11100 = static_cast<CHierTestItem*>(p11000->GetFirstChild());
    ASSERT_NE(p11100->GetFirstChild(), nullptr); // three generations made
    p11000->m_bExpanded = TRUE;

    // One call on the root has to free all three generations: 11000, 11100, 11110 and their
    // siblings. p11000 and p11100 dangle from here on.
    root.ReleaseChildren();
    EXPECT_EQ(root.m_pFirstChild, nullptr);

    auto* pAgain = static_cast<CHierTestItem*>(root.GetFirstChild());
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->m_nNumber, 11000);
    EXPECT_FALSE(pAgain->m_bExpanded); // a new object, not the one released
    // Reads the field, because GetFirstChild would make the very children that must not exist yet.
    EXPECT_EQ(pAgain->m_pFirstChild, nullptr);
    EXPECT_EQ(ChildNumbers(root), Numbers(10000, 1000));
    root.ReleaseChildren();
}

} // namespace
