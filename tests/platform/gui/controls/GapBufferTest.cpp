#include "platform/gui/controls/gapbuffer.h"
#include "platform/gui/controls/listbox_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// A list box reserves room before each expansion; reserving what is already
// there must not grow the storage again (it once doubled it each time, until
// an allocation of 32 GiB failed after a few dozen expansions).
TEST(GapBuffer, ReservingRoomAlreadyThereKeepsTheStorage) {
    GapBuffer<int> gap;
    gap.reserve(100);
    const size_t capacity = gap.capacity();
    EXPECT_GE(capacity, 100u);
    for (int i = 0; i < 10; ++i)
        gap.insert(gap.size(), i);
    for (int k = 0; k < 64; ++k)
        gap.reserve(gap.size() + 50);
    EXPECT_EQ(gap.capacity(), capacity);
    gap.reserve(capacity + 1);
    EXPECT_GT(gap.capacity(), capacity);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gap[static_cast<size_t>(i)], i);
}

// Random inserts and erases, with runs at one place as a list box makes them,
// must leave the same sequence as a plain vector.
TEST(GapBuffer, MatchesVectorUnderRandomEdits) {
    std::mt19937 rng(12345);
    GapBuffer<int> gap;
    std::vector<int> ref;
    int next = 0;
    for (int step = 0; step < 4000; ++step) {
        int op = static_cast<int>(rng() % 10);
        size_t at = ref.empty() ? 0 : rng() % (ref.size() + 1);
        int run = 1 + static_cast<int>(rng() % 20);
        if (op < 6) {
            for (int k = 0; k < run; ++k, ++at) {
                gap.insert(at, next);
                ref.insert(ref.begin() + static_cast<long>(at), next++);
            }
        } else if (!ref.empty()) {
            at = std::min(at, ref.size() - 1);
            for (int k = 0; k < run && at < ref.size(); ++k) {
                gap.erase(at);
                ref.erase(ref.begin() + static_cast<long>(at));
            }
        }
        ASSERT_EQ(gap.size(), ref.size());
        if (step % 97 == 0) {
            for (size_t i = 0; i < ref.size(); ++i)
                ASSERT_EQ(gap[i], ref[i]) << "step " << step << " index " << i;
        }
    }
    for (size_t i = 0; i < ref.size(); ++i) {
        ASSERT_EQ(gap[i], ref[i]);
    }
    gap.clear();
    EXPECT_TRUE(gap.empty());
}

// Strings own heap blocks: moving the hole must move them, never copy bytes.
TEST(GapBuffer, MovesCountedStringsWithTheHole) {
    GapBuffer<CString> gap;
    std::vector<CString> ref;
    for (int i = 0; i < 100; ++i) {
        CString s(static_cast<char>('A' + i % 26), i + 1);
        gap.insert(static_cast<size_t>(i / 2), s);
        ref.insert(ref.begin() + i / 2, s);
    }
    for (size_t at : {0u, 50u, 97u, 10u}) {
        gap.erase(at);
        ref.erase(ref.begin() + static_cast<long>(at));
    }
    ASSERT_EQ(gap.size(), ref.size());
    for (size_t i = 0; i < ref.size(); ++i)
        EXPECT_EQ(gap[i], ref[i]) << i;
}

TEST(ListBoxRows, OffsetsUseUniformHeightsUntilOneDiffers) {
    ListBoxRows rows;
    for (int i = 0; i < 10; ++i)
        rows.Insert(i, i, 16);
    EXPECT_TRUE(rows.HeightsUniform());
    EXPECT_EQ(rows.Offset(2, 7), 5 * 16);
    EXPECT_EQ(rows.Offset(7, 2), -5 * 16);
    rows.SetHeight(4, 30);
    EXPECT_FALSE(rows.HeightsUniform());
    EXPECT_EQ(rows.Offset(2, 7), 4 * 16 + 30);
    EXPECT_EQ(rows.Offset(7, 2), -(4 * 16 + 30));
    EXPECT_EQ(rows.Offset(5, 9), 4 * 16);
    rows.Erase(4);
    EXPECT_TRUE(rows.HeightsUniform());
    rows.SetAllHeights(20);
    EXPECT_EQ(rows.Offset(0, 9), 9 * 20);
}

TEST(ListBoxRows, StringsAndSelectionMarksFollowTheirRows) {
    ListBoxRows rows(true);
    rows.Insert(0, 10, 16, "b");
    rows.Insert(0, 20, 16, "a");
    rows.Insert(2, 30, 16, "c");
    rows.SetSelected(1, true);
    rows.SetSelected(2, true);
    EXPECT_EQ(rows.SelectedCount(), 2);
    rows.Erase(1);
    EXPECT_EQ(rows.SelectedCount(), 1);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_STREQ(rows.Text(0), "a");
    EXPECT_STREQ(rows.Text(1), "c");
    EXPECT_EQ(rows.Data(1), 30);
    EXPECT_TRUE(rows.Selected(1));
    EXPECT_FALSE(rows.SetSelected(1, true));
}
