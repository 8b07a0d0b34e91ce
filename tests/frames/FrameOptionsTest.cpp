// The interface options: defaults per window type, copy semantics, and the
// accessors going to the right record.
#include "frames/FrameOptions.h"
#include "platform/gui/frames/frame.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

namespace {

// One expected record: nIndex is the slot in m_frameOptions where the options for window type
// nType live.
struct DefaultRow {
    UINT nType;
    int nIndex;
    BOOL bReuse;
    BOOL bExtendedSel;
};

// Only the main window starts with reuse off, and only the two list types start with extended
// selection on.
constexpr DefaultRow s_defaults[] = {
    {IDR_MAINFRAME, 0, FALSE, FALSE},
    {IDR_ARTICLELIST, 1, TRUE, TRUE},
    {IDR_GROUPLIST, 2, TRUE, TRUE},
    {IDR_ARTICLEVIEW, 3, TRUE, FALSE},
};

TEST(FrameOptions, DefaultsPerTypeInTheirArraySlots) {
    const CpxOptions options;
    for (const DefaultRow& row : s_defaults) {
        SCOPED_TRACE(row.nType);
        // Addresses are compared, not values, so this proves that the accessor returns the array
        // element itself and not a copy or a neighbour with equal contents.
        EXPECT_EQ(&options.GetFrameOptions(row.nType), &options.m_frameOptions[row.nIndex]);
        EXPECT_EQ(options.GetReuse(row.nType), row.bReuse);
        EXPECT_EQ(options.GetExtendedSel(row.nType), row.bExtendedSel);
        const RECT rect = options.GetRect(row.nType);
        EXPECT_TRUE(EqualRect(&rect, &CFrameWnd::rectDefault));
    }
    EXPECT_EQ(CFrameWnd::rectDefault.left, CW_USEDEFAULT);
    EXPECT_EQ(CFrameWnd::rectDefault.top, CW_USEDEFAULT);
    EXPECT_EQ(CFrameWnd::rectDefault.right, 0);
    EXPECT_EQ(CFrameWnd::rectDefault.bottom, 0);
}

// Each setter is aimed at a different window type. The checks then read the changed field, the
// other flag of the same record and the records beside it, so a write to the wrong place shows up.
TEST(FrameOptions, SettersChangeOnlyTheirTypeAndField) {
    CpxOptions options;
    options.SetReuse(IDR_ARTICLELIST, FALSE);
    options.SetExtendedSel(IDR_GROUPLIST, FALSE);
    const RECT rect{1, 2, 300, 400};
    options.SetRect(IDR_ARTICLEVIEW, rect);

    EXPECT_FALSE(options.GetReuse(IDR_ARTICLELIST));
    EXPECT_TRUE(options.GetExtendedSel(IDR_ARTICLELIST));
    EXPECT_FALSE(options.GetExtendedSel(IDR_GROUPLIST));
    EXPECT_TRUE(options.GetReuse(IDR_GROUPLIST));
    const RECT got = options.GetRect(IDR_ARTICLEVIEW);
    EXPECT_TRUE(EqualRect(&got, &rect));
    const RECT untouched = options.GetRect(IDR_GROUPLIST);
    EXPECT_TRUE(EqualRect(&untouched, &CFrameWnd::rectDefault));
    EXPECT_TRUE(options.GetReuse(IDR_ARTICLEVIEW));
}

TEST(FrameOptions, CopyAndAssignmentAreIndependentSnapshots) {
    CpxOptions original;
    original.SetReuse(IDR_ARTICLEVIEW, FALSE);
    original.SetRect(IDR_GROUPLIST, RECT{0, 0, 320, 200});

    CpxOptions copy(original);
    copy.SetReuse(IDR_ARTICLEVIEW, TRUE);
    EXPECT_FALSE(original.GetReuse(IDR_ARTICLEVIEW)); // a copy, not a reference
    EXPECT_EQ(copy.GetRect(IDR_GROUPLIST).right, 320);

    CpxOptions assigned;
    assigned = original;
    EXPECT_FALSE(assigned.GetReuse(IDR_ARTICLEVIEW));
    EXPECT_EQ(assigned.GetRect(IDR_GROUPLIST).right, 320);

    // Self-assignment through a second name for the same object. An operator that reset its
    // records before copying would lose the FALSE flag and the height of 200 checked below.
    CpxOptions& self = assigned;
    assigned = self;
    EXPECT_FALSE(assigned.GetReuse(IDR_ARTICLEVIEW));
    EXPECT_EQ(assigned.GetRect(IDR_GROUPLIST).bottom, 200);
}

TEST(FrameOptions, SetDefaultsRestoresEveryRecord) {
    CpxOptions options;
    // Every field is first moved away from its default, for example extended selection of the
    // article view from FALSE to TRUE, so a record that SetDefaults skipped would differ from the
    // fresh object.
    for (const DefaultRow& row : s_defaults) {
        options.SetReuse(row.nType, !row.bReuse);
        options.SetExtendedSel(row.nType, !row.bExtendedSel);
        options.SetRect(row.nType, RECT{5, 5, 50, 50});
    }
    options.SetDefaults();
    const CpxOptions fresh;
    for (const DefaultRow& row : s_defaults) {
        EXPECT_EQ(options.GetReuse(row.nType), fresh.GetReuse(row.nType));
        EXPECT_EQ(options.GetExtendedSel(row.nType), fresh.GetExtendedSel(row.nType));
        const RECT rect = options.GetRect(row.nType);
        EXPECT_TRUE(EqualRect(&rect, &CFrameWnd::rectDefault));
    }
}

// A type that no window has must not reach outside the four records.
TEST(FrameOptions, UnknownTypeUsesTheMainWindowRecord) {
    // Both reading and writing fall back to slot 0: type 999 resolves to its address, and setting
    // reuse for type 0 turns on the main window's flag, which is off by default.
    CpxOptions options;
    EXPECT_EQ(&options.GetFrameOptions(999), &options.m_frameOptions[0]);
    options.SetReuse(0, TRUE);
    EXPECT_TRUE(options.GetReuse(IDR_MAINFRAME));
}

// Checks the names behind the run-time type information and that CpxOptions derives from CObject,
// which IsKindOf relies on.
TEST(FrameOptions, RuntimeClassesAreRegistered) {
    CpxOptions options;
    EXPECT_STREQ(options.GetRuntimeClass()->m_lpszClassName, "CpxOptions");
    EXPECT_STREQ(options.m_frameOptions[0].GetRuntimeClass()->m_lpszClassName, "CFrameOptions");
    EXPECT_TRUE(options.IsKindOf(RUNTIME_CLASS(CObject)));
}

} // namespace
