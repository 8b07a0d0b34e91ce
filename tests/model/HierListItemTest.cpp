// The item interface as the list box sees it, on the newsgroup nodes.
#include "hierlist/HierListItem.h"
#include "model/HierNewsGroup.h"
#include "platform/core/dump.h"

#include <gtest/gtest.h>

namespace {
// The least an implementation must provide.
class CPlainItem : public CHierListItem {
public:
    // The class declares no run-time class of its own, so at run time it reports itself as
    // CHierListItem. The dump test below relies on that.
    explicit CPlainItem(LPCSTR text) : m_text(text) {}
    CHierListItem* GetFirstChild() override { return nullptr; }
    CHierListItem* GetNextSibling() override { return nullptr; }
    CString GetText() const override { return m_text; }
    SHORT GetLevel() const override { return 0; }
    SHORT GetImageRow() const override { return 0; }
    SHORT GetImageColumn() const override { return 0; }
    BOOL HasChildren() const override { return FALSE; }
    // Public so that a test can change the text after the item is made.
    CString m_text;
};

// The context writes into the string it is given by pointer, so out is declared first and outlives
// dc.
std::string DumpOf(const CObject& object) {
    std::string out;
    CDumpContext dc(&out);
    dc << object;
    return out;
}
} // namespace

TEST(HierListItem, RunTimeClassAndDefaults) {
    EXPECT_STREQ(RUNTIME_CLASS(CHierListItem)->m_lpszClassName, "CHierListItem");
    EXPECT_EQ(RUNTIME_CLASS(CHierListItem)->m_pBaseClass, RUNTIME_CLASS(CObject));
    // There is no creating function: the class is abstract and cannot be made from its run-time
    // class.
    EXPECT_EQ(RUNTIME_CLASS(CHierListItem)->m_pfnCreateObject, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CHierNewsGroup)->m_pBaseClass, RUNTIME_CLASS(CHierListItem));

    CPlainItem item("x");
    EXPECT_FALSE(item.m_bExpanded);
    EXPECT_EQ(item.GetLineMask(), 0u);
    item.ReleaseChildren(); // the default does nothing
    // The null comes from CPlainItem itself; the point is that the item still works after
    // ReleaseChildren.
    EXPECT_EQ(item.GetFirstChild(), nullptr);
    // Follows the base pointers from CHierListItem up to CObject.
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(HierListItem, DumpWritesTheTextAfterTheBaseDump) {
    CPlainItem item("abc");
    EXPECT_EQ(DumpOf(item), "a CHierListItem: Str val of \"abc\"");
    item.m_text = "";
    // An empty text still gets its pair of quotes.
    EXPECT_EQ(DumpOf(item), "a CHierListItem: Str val of \"\"");
    CHierNewsGroup node("comp.lang.c++", TRUE);
    EXPECT_EQ(DumpOf(node), "a CHierNewsGroup: Str val of \"comp.lang.c++\"");
}

TEST(HierNewsGroup, EmptyFolderIsExpandableWithoutChildren) {
    CHierNewsGroup folder("comp", FALSE);
    // HasChildren goes by the missing record and not by the chain, so a folder counts as
    // expandable even when GetFirstChild returns null.
    EXPECT_TRUE(folder.HasChildren());
    EXPECT_EQ(folder.GetFirstChild(), nullptr);
    EXPECT_EQ(folder.GetNextSibling(), nullptr);
    EXPECT_EQ(folder.GetNewsGroup(), nullptr);
    EXPECT_EQ(folder.GetLevel(), 0);
    // The row comes from the kind of node, 2 for a folder and 3 for a group, and not from the
    // level as it does for the numbered test items.
    EXPECT_EQ(folder.GetImageRow(), 2);
    EXPECT_EQ(folder.GetImageColumn(), 0);
    folder.m_bHasArticles = TRUE;
    EXPECT_EQ(folder.GetImageColumn(), 1);
}

// An open node shows column 2, or 3 with the flag, whatever its kind. A closed folder shows 0, or
// 1 with the flag. For a closed group the order is reversed: 4 with the flag and 5 without.
TEST(HierNewsGroup, PictureCellFollowsOpenStateKindAndFlag) {
    struct Case {
        bool bGroup, bOpen, bFlag;
        SHORT nRow, nColumn;
    } const cases[] = {
        {false, false, false, 2, 0},
        {false, false, true, 2, 1},
        {false, true, false, 2, 2},
        {false, true, true, 2, 3},
        {true, false, true, 3, 4},
        {true, false, false, 3, 5},
        // A group node that is still open (folding made it one) shows open.
        {true, true, false, 3, 2},
        {true, true, true, 3, 3},
    };
    for (const Case& c : cases) {
        CHierNewsGroup node("n", c.bFlag);
        // The node owns the record and frees it at the end of each pass.
        if (c.bGroup)
            node.m_pGroup = new CNewsGroup("n", c.bFlag, 0);
        node.m_bExpanded = c.bOpen;
        // Both sides are compared as integers, so HasChildren has to return exactly 1 or 0 here.
        EXPECT_EQ(node.HasChildren(), !c.bGroup);
        // On a failure the three flags are printed as digits: 110 is an open group without the
        // flag.
        EXPECT_EQ(node.GetImageRow(), c.nRow) << c.bGroup << c.bOpen << c.bFlag;
        EXPECT_EQ(node.GetImageColumn(), c.nColumn) << c.bGroup << c.bOpen << c.bFlag;
    }
}

TEST(HierNewsGroup, GetTextReturnsACopy) {
    CHierNewsGroup node("alt.tv", FALSE);
    CString text = node.GetText();
    // Writing to the copy must not reach the node, even where CString lets copies share one
    // buffer. SetName below checks the other direction: a new name for the node leaves the copy
    // alone.
    text.SetAt(0, 'X');
    text += ".more";
    EXPECT_EQ(node.m_strName, "alt.tv");
    node.SetName("other");
    EXPECT_EQ(text, "Xlt.tv.more");
    EXPECT_EQ(node.GetText(), "other");
}

TEST(NewsGroup, StoresItsFieldsUnchanged) {
    // The constructor takes the name as it stands. The colon, the control byte and the Latin-1
    // byte are neither checked nor converted.
    CNewsGroup group("Odd Name:\x01\xe9", TRUE, 7);
    EXPECT_EQ(group.m_strName, "Odd Name:\x01\xe9");
    EXPECT_EQ(group.m_bHasArticles, TRUE);
    EXPECT_EQ(group.m_nReserved, 7);
    EXPECT_STREQ(group.GetRuntimeClass()->m_lpszClassName, "CNewsGroup");
}
