// Giving back the pages of lists read once: no entry is lost before it is
// read, and the pages of what was read do go back.
#include "model/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>
#include <vector>

namespace {
const size_t s_nPage = static_cast<size_t>(::sysconf(_SC_PAGESIZE));

// Only the whole pages inside the range read as zeros; the bytes of the
// partial pages at either end keep what they held.
TEST(FreedMemory, OnlyWholePagesInsideTheRangeGoBack) {
    struct Case {
        size_t nFrom, nEnd; // offsets from a page boundary of the buffer
        size_t nZeroFrom, nZeroEnd;
    };
    const Case cases[] = {
        {0, 3 * s_nPage, 0, 3 * s_nPage},                     // whole pages
        {100, 3 * s_nPage + 100, s_nPage, 3 * s_nPage},       // partial pages at both ends kept
        {100, s_nPage + 50, 0, 0},                            // no whole page inside
        {s_nPage, s_nPage, 0, 0},                             // empty
        {s_nPage - 1, 2 * s_nPage + 1, s_nPage, 2 * s_nPage}, // one byte either side
    };
    std::vector<unsigned char> buffer(6 * s_nPage);
    const auto nBase = reinterpret_cast<uintptr_t>(buffer.data());
    const size_t nAligned = ((nBase + s_nPage - 1) & ~(s_nPage - 1)) - nBase;
    unsigned char* pPage = buffer.data() + nAligned; // 4 whole pages and more follow
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFrom << ".." << c.nEnd);
        std::fill(buffer.begin(), buffer.end(), 0xA5);
        GiveBackPages(pPage + c.nFrom, pPage + c.nEnd);
        for (size_t i = 0; i + nAligned < buffer.size(); ++i) {
            const bool bZero = i >= c.nZeroFrom && i < c.nZeroEnd;
            ASSERT_EQ(pPage[i], bZero ? 0 : 0xA5) << "byte " << i;
        }
    }
}

// A list read front to back, or back to front, with the pages behind the
// reading given back: every entry still holds its value when it is read,
// and most of what was read has gone back by the end.
TEST(FreedMemory, ReadOnceListsKeepEveryEntryUntilItIsRead) {
    const size_t nEntries = 300000; // several steps of a quarter megabyte
    std::vector<uint64_t> front(nEntries), back(nEntries);
    for (size_t i = 0; i < nEntries; ++i)
        front[i] = back[i] = i + 1;

    CReadOnceFront<uint64_t> frontRead(front);
    for (size_t i = 0; i < nEntries; ++i) {
        frontRead.Passed(i);
        ASSERT_EQ(front[i], i + 1) << "entry " << i << " was given back before it was read";
    }
    CReadOnceBack<uint64_t> backRead(back);
    for (size_t i = nEntries; i-- > 0;) {
        backRead.Passed(i);
        ASSERT_EQ(back[i], i + 1) << "entry " << i << " was given back before it was read";
    }

    auto zeros = [](const std::vector<uint64_t>& list) {
        size_t n = 0;
        for (uint64_t value : list)
            n += value == 0;
        return n;
    };
    // All but the last step's entries and the partial pages.
    EXPECT_GT(zeros(front), nEntries * 3 / 4);
    EXPECT_GT(zeros(back), nEntries * 3 / 4);

    // Told not to, neither gives anything back.
    std::vector<uint64_t> kept(nEntries, 7);
    CReadOnceFront<uint64_t> keptFront(kept, false);
    CReadOnceBack<uint64_t> keptBack(kept, false);
    for (size_t i = 0; i < nEntries; ++i) {
        keptFront.Passed(i);
        keptBack.Passed(nEntries - 1 - i);
    }
    EXPECT_EQ(zeros(kept), 0u);
}
} // namespace
