/*
 * Checks the gap buffer and the list box rows built for long lists, partly with small cases worked
 * out by hand and partly with long runs of random edits. In the random tests each edit is made
 * both to the container and to a plain vector, and the two are then compared, so a change to one
 * side of a step needs the same change to the other. The generators have fixed seeds, so a failure
 * comes back at the same step on the next run.
 */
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
    // Ten items and room for 50 more make 60, which the first reserve already covers, so none of
    // the 64 calls may grow the storage.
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
        // The index may equal the size, which is an append when inserting.
        size_t at = ref.empty() ? 0 : rng() % (ref.size() + 1);
        int run = 1 + static_cast<int>(rng() % 20);
        if (op < 6) {
            // The index moves on with each insert, so a run lands in order: three values inserted
            // at 5 end up at 5, 6 and 7.
            for (int k = 0; k < run; ++k, ++at) {
                gap.insert(at, next);
                // The counter goes up only in this second insert, so both sequences receive the
                // same value.
                ref.insert(ref.begin() + static_cast<long>(at), next++);
            }
        } else if (!ref.empty()) {
            // An index equal to the size is fine for inserting but names no item to erase, so it
            // is pulled back to the last one. The erasing below stays at one index, as the
            // following items move down into it, and stops at the end.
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
    // The last full comparison in the loop is at step 3977, so this one covers the 22 steps after
    // it.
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
        // String i is one letter repeated i + 1 times, so lengths run from 1 to 100 and a string
        // in the wrong place shows up by length as well as by letter.
        CString s(static_cast<char>('A' + i % 26), i + 1);
        gap.insert(static_cast<size_t>(i / 2), s);
        ref.insert(ref.begin() + i / 2, s);
    }
    // The erases jump about to drive the hole both ways. By the third, 98 strings are left, so
    // index 97 is the last one.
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
    // An offset is the summed height of the rows from the first index up to, but not including,
    // the second: rows 2 to 6 here. Swapping the indices only changes the sign.
    EXPECT_EQ(rows.Offset(2, 7), 5 * 16);
    EXPECT_EQ(rows.Offset(7, 2), -5 * 16);
    rows.SetHeight(4, 30);
    EXPECT_FALSE(rows.HeightsUniform());
    EXPECT_EQ(rows.Offset(2, 7), 4 * 16 + 30);
    EXPECT_EQ(rows.Offset(7, 2), -(4 * 16 + 30));
    // Rows 5 to 8 lie past the tall row 4, so its extra height must not show.
    EXPECT_EQ(rows.Offset(5, 9), 4 * 16);
    rows.Erase(4);
    EXPECT_TRUE(rows.HeightsUniform());
    rows.SetAllHeights(20);
    // Nine rows are left after the erase, so index 9 is the end of the list and the offset is its
    // whole height, 180.
    EXPECT_EQ(rows.Offset(0, 9), 9 * 20);
}

TEST(ListBoxRows, StringsAndSelectionMarksFollowTheirRows) {
    ListBoxRows rows(true);
    rows.Insert(0, 10, 16, "b");
    rows.Insert(0, 20, 16, "a");
    // The rows now read a, b, c with data 20, 10, 30, as "a" went in ahead of "b".
    rows.Insert(2, 30, 16, "c");
    rows.SetSelected(1, true);
    rows.SetSelected(2, true);
    EXPECT_EQ(rows.SelectedCount(), 2);
    // This takes away a marked row: the count must drop with it, and the mark on "c" must move
    // from row 2 to row 1.
    rows.Erase(1);
    EXPECT_EQ(rows.SelectedCount(), 1);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_STREQ(rows.Text(0), "a");
    EXPECT_STREQ(rows.Text(1), "c");
    EXPECT_EQ(rows.Data(1), 30);
    EXPECT_TRUE(rows.Selected(1));
    // The result says whether the mark changed, and this one was already set.
    EXPECT_FALSE(rows.SetSelected(1, true));
}

// The rows keep heights and marks only while some row needs them; whatever
// they keep, every question must have the answer of plain per-row records.
TEST(ListBoxRows, MatchesPlainRecordsUnderRandomEdits) {
    struct Row {
        LPARAM data;
        int height;
        bool selected;
    };
    std::mt19937 rng(777);
    ListBoxRows rows;
    std::vector<Row> ref;
    // It stays as it is when that first row is erased or resized, until the list is empty again.
    // Rows that are all 20 high therefore do not count as uniform if the list began with 16.
    int first = -1; // the height of the first row of a list that was empty
    auto height = [&] { return rng() % 4 == 0 ? 16 + static_cast<int>(rng() % 3) * 4 : 16; };
    for (int step = 0; step < 6000; ++step) {
        const size_t at = rng() % (ref.size() + 1);
        // Runs of at most 3 rows for 250 steps alternate with runs of up to 300 for the next 250,
        // so both small and large edits occur.
        const int run = 1 + static_cast<int>(rng() % (step % 500 < 250 ? 3 : 300));
        switch (rng() % 9) {
        case 0:
        case 1: { // one row
            if (ref.empty())
                first = -1;
            const int h = height();
            rows.Insert(static_cast<int>(at), step, h);
            ref.insert(ref.begin() + static_cast<long>(at), Row{step, h, false});
            break;
        }
        case 2:
        case 3: { // a run, sometimes all of the common height
            if (ref.empty())
                first = -1;
            const bool plain = rng() % 2 == 0;
            // The heights are drawn before the insert so that the rows and the reference use the
            // same ones; drawing inside the callback would give the two sides different numbers.
            std::vector<int> heights;
            for (int k = 0; k < run; ++k)
                heights.push_back(plain ? (first < 0 ? 16 : first) : height());
            rows.InsertRun(static_cast<int>(at), run, [&](int k, LPARAM& d, int& h, const char*&) {
                // A run has at most 300 rows, so multiplying the step by 1000 keeps the data of
                // different runs apart.
                d = step * 1000 + k;
                h = heights[static_cast<size_t>(k)];
            });
            for (int k = 0; k < run; ++k)
                ref.insert(ref.begin() + static_cast<long>(at) + k,
                           Row{step * 1000 + k, heights[static_cast<size_t>(k)], false});
            break;
        }
        case 4: // a run erased
            if (!ref.empty()) {
                const size_t i = std::min(at, ref.size() - 1);
                // The run is cut at the end of the list: from index 7 of 10 rows, a run of 5
                // erases 3.
                const size_t n = std::min<size_t>(static_cast<size_t>(run), ref.size() - i);
                rows.EraseRun(static_cast<int>(i), static_cast<int>(n));
                ref.erase(ref.begin() + static_cast<long>(i),
                          ref.begin() + static_cast<long>(i + n));
            }
            break;
        case 5: // one row erased
            if (!ref.empty()) {
                const size_t i = std::min(at, ref.size() - 1);
                rows.Erase(static_cast<int>(i));
                ref.erase(ref.begin() + static_cast<long>(i));
            }
            break;
        case 6: // a mark set or cleared
            if (!ref.empty()) {
                const size_t i = std::min(at, ref.size() - 1);
                const bool b = rng() % 3 != 0;
                // The expected result needs the old mark, so this check comes before the reference
                // is updated.
                EXPECT_EQ(rows.SetSelected(static_cast<int>(i), b), ref[i].selected != b);
                ref[i].selected = b;
            }
            break;
        case 7: // a height changed, often back to the common one
            if (!ref.empty()) {
                const size_t i = std::min(at, ref.size() - 1);
                // The list is not empty here, so the end of an earlier step has already set first
                // to a real height.
                const int h = rng() % 2 ? first : height();
                rows.SetHeight(static_cast<int>(i), h);
                ref[i].height = h;
            }
            break;
        default: // every mark cleared
            for (size_t i = 0; i < ref.size(); ++i) {
                rows.SetSelected(static_cast<int>(i), false);
                ref[i].selected = false;
            }
            break;
        }
        if (first < 0 && !ref.empty())
            first = ref.front().height;
        if (ref.empty())
            first = -1;
        ASSERT_EQ(rows.Count(), static_cast<int>(ref.size()));
        int odd = 0, marked = 0;
        for (const Row& r : ref) {
            odd += r.height != first ? 1 : 0;
            marked += r.selected ? 1 : 0;
        }
        ASSERT_EQ(rows.SelectedCount(), marked) << "step " << step;
        // An empty list has no odd row and must report uniform heights too.
        ASSERT_EQ(rows.HeightsUniform(), odd == 0) << "step " << step;
        // Comparing row by row is slow, so it is done at every 37th step, and also whenever the
        // heights are uniform.
        if (step % 37 == 0 || odd == 0) {
            long long y = 0;
            for (size_t i = 0; i < ref.size(); ++i) {
                ASSERT_EQ(rows.Data(static_cast<int>(i)), ref[i].data) << "step " << step;
                ASSERT_EQ(rows.Height(static_cast<int>(i)), ref[i].height) << "step " << step;
                ASSERT_EQ(rows.Selected(static_cast<int>(i)), ref[i].selected) << "step " << step;
                y += ref[i].height;
            }
            ASSERT_EQ(rows.Offset(0, rows.Count()), y) << "step " << step;
        }
    }
}
