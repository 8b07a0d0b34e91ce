// CString: bytes with their own length, one shared block for every empty one.
#include "platform/core/cstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
std::string Bytes(const CString& s) {
    return std::string(s.View());
}
} // namespace

TEST(CStringConstruction, MakesTheExpectedBytes) {
    EXPECT_EQ(Bytes(CString()), "");
    EXPECT_EQ(Bytes(CString("comp.lang.c")), "comp.lang.c");
    EXPECT_EQ(Bytes(CString(static_cast<LPCSTR>(nullptr))), "");
    EXPECT_EQ(Bytes(CString("abcdef", 3)), "abc");
    EXPECT_EQ(Bytes(CString("abc", 0)), "");
    EXPECT_EQ(Bytes(CString("abc", -4)), "");
    EXPECT_EQ(Bytes(CString('x', 3)), "xxx");
    EXPECT_EQ(Bytes(CString('x', 0)), "");
    EXPECT_EQ(Bytes(CString(std::string_view("a\0b", 3))), std::string("a\0b", 3));
    // Every string ends with a null after its bytes.
    CString s("abcdef", 3);
    EXPECT_EQ(s.GetString()[3], '\0');
}

TEST(CStringConstruction, EmptyStringsShareOneBlock) {
    CString a, b;
    LPCSTR shared = a.GetString();
    EXPECT_EQ(b.GetString(), shared);
    EXPECT_EQ(CString("").GetString(), shared);
    EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)).GetString(), shared);
    EXPECT_EQ(CString("abc", 0).GetString(), shared);
    EXPECT_EQ(CString(std::string_view()).GetString(), shared);

    CString emptied("text");
    emptied.Empty();
    EXPECT_EQ(emptied.GetString(), shared);
    CString assigned("text");
    assigned = "";
    EXPECT_EQ(assigned.GetString(), shared);
    CString trimmed("   ");
    trimmed.TrimRight();
    EXPECT_EQ(trimmed.GetString(), shared);
    CString released("text");
    released.GetBuffer(10);
    released.ReleaseBuffer(0);
    EXPECT_EQ(released.GetString(), shared);
    CString moved("text");
    CString taker(std::move(moved));
    EXPECT_EQ(moved.GetString(), shared);
    EXPECT_EQ(CString("abcdef").Mid(6).GetString(), shared);
}

TEST(CStringCopy, CopyOwnsItsBytesMoveTakesThem) {
    CString original("comp.lang.c");
    CString copy(original);
    EXPECT_EQ(copy, original);
    EXPECT_NE(copy.GetString(), original.GetString());
    copy.SetAt(0, 'C');
    EXPECT_EQ(Bytes(original), "comp.lang.c");

    LPCSTR bytes = original.GetString();
    CString moved(std::move(original));
    EXPECT_EQ(moved.GetString(), bytes);
    EXPECT_TRUE(original.IsEmpty());

    CString target("old and long");
    target = std::move(moved);
    EXPECT_EQ(target.GetString(), bytes);
    EXPECT_TRUE(moved.IsEmpty());

    CString& alias = target;
    target = alias;
    EXPECT_EQ(Bytes(target), "comp.lang.c");
    target = std::move(alias);
    EXPECT_EQ(Bytes(target), "comp.lang.c");
    // Assigning a pointer into the string itself.
    target = target.GetString() + 5;
    EXPECT_EQ(Bytes(target), "lang.c");
    target = 'z';
    EXPECT_EQ(Bytes(target), "z");
}

TEST(CStringAppend, AppendsStringsPointersAndCharacters) {
    CString s("comp");
    s += CString(".lang");
    s += ".";
    s += 'c';
    EXPECT_EQ(Bytes(s), "comp.lang.c");
    s += static_cast<LPCSTR>(nullptr);
    s += "";
    s += CString();
    EXPECT_EQ(Bytes(s), "comp.lang.c");
    EXPECT_EQ(Bytes(CString("a") + CString("b")), "ab");
    EXPECT_EQ(Bytes(CString("a") + "b"), "ab");
    EXPECT_EQ(Bytes("a" + CString("b")), "ab");
    EXPECT_EQ(Bytes(CString("a") + 'b'), "ab");

    // Many appends keep every byte.
    CString grown;
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        char c = static_cast<char>('a' + i % 26);
        grown += c;
        expected += c;
    }
    EXPECT_EQ(Bytes(grown), expected);
}

TEST(CStringAppend, AppendingItselfDoublesIt) {
    CString s("abc");
    s += s;
    EXPECT_EQ(Bytes(s), "abcabc");
    s += s.GetString() + 4; // a pointer into its own bytes
    EXPECT_EQ(Bytes(s), "abcabcbc");
    CString big(std::string(1000, 'q'));
    big += big;
    EXPECT_EQ(big.GetLength(), 2000);
    EXPECT_EQ(big.Find('x'), -1);
}

struct SliceCase {
    const char* name;
    CString (*slice)(const CString&);
    const char* expected;
};

void PrintTo(const SliceCase& c, std::ostream* os) {
    *os << c.name;
}

class CStringSlice : public ::testing::TestWithParam<SliceCase> {};

TEST_P(CStringSlice, StaysInsideTheString) {
    const CString s("abcdef");
    EXPECT_EQ(Bytes(GetParam().slice(s)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, CStringSlice,
    ::testing::Values(
        SliceCase{"MidFrom", [](const CString& s) { return s.Mid(2); }, "cdef"},
        SliceCase{"MidCount", [](const CString& s) { return s.Mid(2, 2); }, "cd"},
        SliceCase{"MidNegativeFirst", [](const CString& s) { return s.Mid(-1, 2); }, "ab"},
        SliceCase{"MidNegativeCount", [](const CString& s) { return s.Mid(2, -1); }, ""},
        SliceCase{"MidPastEnd", [](const CString& s) { return s.Mid(4, 10); }, "ef"},
        SliceCase{"MidBeyond", [](const CString& s) { return s.Mid(10); }, ""},
        SliceCase{"MidBeyondCount", [](const CString& s) { return s.Mid(10, 2); }, ""},
        SliceCase{"MidHugeCount", [](const CString& s) { return s.Mid(1, INT_MAX); }, "bcdef"},
        SliceCase{"MidAll", [](const CString& s) { return s.Mid(0); }, "abcdef"},
        SliceCase{"LeftSome", [](const CString& s) { return s.Left(2); }, "ab"},
        SliceCase{"LeftNegative", [](const CString& s) { return s.Left(-1); }, ""},
        SliceCase{"LeftTooMany", [](const CString& s) { return s.Left(100); }, "abcdef"},
        SliceCase{"RightSome", [](const CString& s) { return s.Right(2); }, "ef"},
        SliceCase{"RightNegative", [](const CString& s) { return s.Right(-3); }, ""},
        SliceCase{"RightTooMany", [](const CString& s) { return s.Right(100); }, "abcdef"},
        SliceCase{"SpanIncluding", [](const CString& s) { return s.SpanIncluding("bac"); }, "abc"},
        SliceCase{"SpanExcluding", [](const CString& s) { return s.SpanExcluding("dc"); }, "ab"}));

TEST(CStringFind, FindsForwardAndBackward) {
    const CString s("comp.lang.comp");
    EXPECT_EQ(s.Find('.'), 4);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find("comp"), 0);
    EXPECT_EQ(s.Find("lang"), 5);
    EXPECT_EQ(s.Find("langx"), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('.'), 9);
    EXPECT_EQ(s.ReverseFind('c'), 10);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    EXPECT_EQ(s.FindOneOf("gl"), 5);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(CString().Find('a'), -1);
    EXPECT_EQ(CString().ReverseFind('a'), -1);
    // Bytes after an embedded null are still searched.
    const CString nul(std::string_view("ab\0cd", 5));
    EXPECT_EQ(nul.Find('c'), 3);
    EXPECT_EQ(nul.Find("cd"), 3);
    EXPECT_EQ(nul.ReverseFind('\0'), 2);
}

TEST(CStringBuffer, ReleaseBufferSetsTheLength) {
    CString s;
    LPSTR p = s.GetBuffer(10);
    std::strcpy(p, "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(Bytes(s), "hello");
    EXPECT_EQ(s.GetLength(), 5);

    p = s.GetBuffer(3); // smaller than the string: the bytes stay
    EXPECT_STREQ(p, "hello");
    s.ReleaseBuffer(3);
    EXPECT_EQ(Bytes(s), "hel");

    p = s.GetBuffer(20);
    EXPECT_STREQ(p, "hel"); // growing keeps the bytes
    std::memcpy(p, "0123456789", 10);
    s.ReleaseBuffer(10);
    EXPECT_EQ(Bytes(s), "0123456789");
    EXPECT_EQ(s.GetString()[10], '\0');

    // An explicit length may keep bytes past an embedded null.
    p = s.GetBuffer(5);
    p[2] = '\0';
    s.ReleaseBuffer(5);
    EXPECT_EQ(Bytes(s), std::string("01\0"
                                    "34",
                                    5));

    // Writable room even for nothing.
    CString e;
    p = e.GetBuffer(0);
    ASSERT_NE(p, nullptr);
    p[0] = '\0';
    e.ReleaseBuffer();
    EXPECT_TRUE(e.IsEmpty());

    CString set("abc");
    p = set.GetBufferSetLength(6);
    std::memcpy(p + 3, "def", 3);
    EXPECT_EQ(Bytes(set), "abcdef");
    set.GetBufferSetLength(2);
    EXPECT_EQ(Bytes(set), "ab");
}

TEST(CStringBuffer, ReleaseBufferMinusOneWithoutANullStopsAtTheRoom) {
    CString s;
    LPSTR p = s.GetBuffer(4);
    std::memcpy(p, "wxyz", 4); // no null inside the room asked for
    s.ReleaseBuffer(-1);
    EXPECT_EQ(Bytes(s), "wxyz");
    EXPECT_EQ(s.GetString()[4], '\0');
    s.ReleaseBuffer(1000); // more than the room: cut to it
    EXPECT_EQ(Bytes(s), "wxyz");
}

TEST(CStringBytes, EmbeddedNullsStayInTheLength) {
    CString s(std::string_view("a\0b", 3));
    EXPECT_EQ(s.GetLength(), 3);
    CString copy(s);
    EXPECT_EQ(copy.GetLength(), 3);
    CString assigned;
    assigned = s;
    EXPECT_EQ(assigned.GetLength(), 3);
    s += CString(std::string_view("\0c", 2));
    EXPECT_EQ(Bytes(s), std::string("a\0b\0c", 5));
    s += '\0';
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(Bytes(s.Mid(2, 3)), std::string("b\0c", 3));
    EXPECT_EQ(s.GetAt(3), '\0');
    EXPECT_EQ(s.GetAt(4), 'c');
    // Strings compare by all their bytes; a pointer only up to its null.
    EXPECT_NE(CString(std::string_view("a\0b", 3)), CString(std::string_view("a\0c", 3)));
    EXPECT_TRUE(CString(std::string_view("a\0b", 3)) == "a");
}

TEST(CStringBytes, CompareCaseAndTrim) {
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_GT(CString("\xE9").Compare("z"), 0); // bytes compare unsigned
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("z") < CString("\xE9"));
    EXPECT_FALSE(CString("b") < CString("b"));

    CString s("Comp.Lang");
    s.MakeUpper();
    EXPECT_EQ(Bytes(s), "COMP.LANG");
    s.MakeLower();
    EXPECT_EQ(Bytes(s), "comp.lang");
    s.MakeReverse();
    EXPECT_EQ(Bytes(s), "gnal.pmoc");
    CString t(" \t name \n");
    t.TrimLeft();
    EXPECT_EQ(Bytes(t), "name \n");
    t.TrimRight();
    EXPECT_EQ(Bytes(t), "name");
    EXPECT_EQ(t.GetAt(-1), '\0');
    EXPECT_EQ(t.GetAt(4), '\0');
    t.SetAt(10, 'x'); // out of range: ignored
    t.SetAt(0, 'N');
    EXPECT_EQ(Bytes(t), "Name");
}

// A string placed in someone else's block never frees it and never hands
// it on: under the sanitizers a free of the block or a read after the block
// is gone fails the test.
TEST(CStringPlaced, KeepsItsBlockAndGivesOthersTheirOwn) {
    alignas(8) char block[64];
    std::memset(block, 'x', sizeof block);
    {
        CString placed;
        ASSERT_LE(CString::PlacedBlockSize(11), sizeof block);
        placed.AssignPlaced(block, "comp.lang.c", 11);
        EXPECT_TRUE(placed.IsPlaced());
        EXPECT_EQ(Bytes(placed), "comp.lang.c");
        LPCSTR pchText = placed.GetString();
        EXPECT_TRUE(pchText > block && pchText + 12 <= block + CString::PlacedBlockSize(11))
            << "the bytes lie in the block";

        CString moved(std::move(placed));
        EXPECT_FALSE(moved.IsPlaced());
        EXPECT_NE(moved.GetString(), placed.GetString()) << "a move copies out of the block";
        EXPECT_EQ(Bytes(moved), "comp.lang.c");
        EXPECT_EQ(Bytes(placed), "comp.lang.c");

        CString assigned("old");
        assigned = std::move(placed);
        EXPECT_FALSE(assigned.IsPlaced());
        EXPECT_EQ(Bytes(assigned), "comp.lang.c");
        EXPECT_TRUE(placed.IsPlaced());

        placed.MakeUpper(); // fits: in place
        EXPECT_EQ(std::string(pchText, 11), "COMP.LANG.C");
        placed += ".moderated"; // grows: a block of its own
        EXPECT_FALSE(placed.IsPlaced());
        EXPECT_EQ(Bytes(placed), "COMP.LANG.C.moderated");
        EXPECT_EQ(std::string(pchText, 11), "COMP.LANG.C");

        CString buffer;
        buffer.AssignPlaced(block + 32, "ab", 2);
        char* pch = buffer.GetBuffer(10);
        EXPECT_FALSE(buffer.IsPlaced()) << "a buffer to write is the string's own";
        std::strcpy(pch, "abcdef");
        buffer.ReleaseBuffer();
        EXPECT_EQ(Bytes(buffer), "abcdef");
    }
    SUCCEED() << "destroying placed strings freed nothing";
}

// A string that shows another's placed block reads the very bytes, frees
// nothing, and leaves the block when it changes; anything that is not a
// placed string of that length is copied instead, so a wrong length never
// makes a string read a header that is not its own.
TEST(CStringPlaced, SharedBlockIsShownNotCopiedAndNeverFreed) {
    alignas(8) char block[64];
    CString shown;
    LPCSTR pchText;
    {
        CString placed;
        placed.AssignPlaced(block, "comp.lang.c", 11);
        pchText = placed.GetString();
        shown.SharePlaced(placed);
        EXPECT_EQ(shown.GetString(), placed.GetString());
        EXPECT_TRUE(shown.IsPlaced());
        EXPECT_EQ(Bytes(shown), "comp.lang.c");
    } // the placed string goes, its block stays

    CString fromText;
    fromText.SharePlacedText(pchText, 11);
    EXPECT_EQ(fromText.GetString(), pchText);
    CString prefix;
    prefix.SharePlacedText(pchText, 4); // not the placed string's length
    EXPECT_EQ(Bytes(prefix), "comp");
    EXPECT_FALSE(prefix.IsPlaced());

    CString heap("misc");
    CString copied;
    copied.SharePlaced(heap);
    EXPECT_NE(copied.GetString(), heap.GetString());
    EXPECT_EQ(Bytes(copied), "misc");
    CString empty;
    empty.SharePlacedText(heap.GetString(), 0);
    EXPECT_EQ(Bytes(empty), "");

    shown = "alt.test"; // an assignment gives the string a block of its own
    EXPECT_FALSE(shown.IsPlaced());
    EXPECT_EQ(Bytes(fromText), "comp.lang.c");
}

namespace {
// Texts whose bytes include marks of the placed forms (0x80 and up), so that
// a string that read its length off a neighbour's text would show it.
std::string MarkedText(int nLength, char chFirst) {
    std::string text(static_cast<size_t>(nLength), '\0');
    for (int i = 0; i < nLength; ++i)
        text[static_cast<size_t>(i)] =
            static_cast<char>(i % 3 == 0 ? chFirst + i % 7 : 0x80 + i % 128);
    return text;
}
} // namespace

// Each length at a boundary of the placed forms, in a block of exactly the
// size asked for: under the sanitizers a read of a header that is not there
// (a heap header off a short block) falls outside the block and fails.
TEST(CStringPlaced, EveryLengthUsesExactlyItsBlock) {
    const int nLimit = CString::PlacedShortLimit();
    ASSERT_GE(nLimit, 32000) << "the short form holds every name a tree has";
    struct Case {
        int nLength;
        size_t nHeader; // bytes before the text
    };
    const Case cases[] = {{1, 2},          {127, 2},    {128, 2},        {255, 2},   {256, 2},
                          {nLimit - 1, 2}, {nLimit, 2}, {nLimit + 1, 8}, {100000, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLength);
        const std::string text = MarkedText(c.nLength, 'a');
        const size_t nBlock = CString::PlacedBlockSize(c.nLength);
        EXPECT_EQ(nBlock, c.nHeader + text.size() + 1);
        const size_t nAlignment = CString::PlacedBlockAlignment(c.nLength);
        EXPECT_EQ(nAlignment, c.nHeader == 2 ? 1u : 4u);
        // Short blocks go at an odd address: they need no alignment.
        const size_t nOffset = nAlignment == 1 ? 1 : 0;
        std::unique_ptr<char[]> pBlock(new char[nOffset + nBlock]);
        CString placed;
        placed.AssignPlaced(pBlock.get() + nOffset, text.data(), c.nLength);
        EXPECT_TRUE(placed.IsPlaced());
        EXPECT_EQ(placed.GetLength(), c.nLength);
        EXPECT_EQ(placed.View(), text);
        EXPECT_EQ(placed.GetString(), pBlock.get() + nOffset + c.nHeader);
        EXPECT_EQ(placed.GetString()[c.nLength], '\0');

        CString copy(placed); // a copy reads the length and gets a block of its own
        EXPECT_FALSE(copy.IsPlaced());
        EXPECT_EQ(copy.View(), text);
        CString shown;
        shown.SharePlaced(placed);
        EXPECT_EQ(shown.GetString(), placed.GetString());
        placed.Empty(); // frees nothing: the block is deleted by its owner
        EXPECT_EQ(shown.GetLength(), c.nLength);
    }
    CString none;
    char byte = 'x';
    none.AssignPlaced(&byte, "abc", 0);
    EXPECT_FALSE(none.IsPlaced());
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetString(), CString().GetString()) << "nothing placed is the shared empty one";
}

// Short placed strings lie back to back with no padding, as in a tree's
// arena; each keeps its own bytes whatever is done to its neighbours.
TEST(CStringPlaced, PackedBlocksKeepToThemselves) {
    const int lengths[] = {1, 3, 200, 128, 2, 300, 5};
    constexpr size_t nCount = std::size(lengths);
    std::vector<std::string> texts;
    size_t nTotal = 1;
    for (size_t i = 0; i < nCount; ++i) {
        texts.push_back(MarkedText(lengths[i], static_cast<char>('a' + i)));
        nTotal += CString::PlacedBlockSize(lengths[i]);
    }
    std::unique_ptr<char[]> pArena(new char[nTotal]);
    std::vector<CString> placed(nCount);
    std::vector<LPCSTR> pchTexts;
    char* pAt = pArena.get() + 1; // an odd start, as after a name of even length
    for (size_t i = 0; i < nCount; ++i) {
        placed[i].AssignPlaced(pAt, texts[i].data(), lengths[i]);
        pchTexts.push_back(placed[i].GetString());
        pAt += CString::PlacedBlockSize(lengths[i]);
    }
    ASSERT_EQ(pAt, pArena.get() + nTotal) << "no byte between the blocks";
    auto expectAllKept = [&] {
        for (size_t i = 0; i < nCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(placed[i].IsPlaced());
            EXPECT_EQ(placed[i].GetLength(), lengths[i]);
            EXPECT_EQ(placed[i].View(), texts[i]);
        }
    };
    expectAllKept();

    // Changes that fit are made in the block; the neighbours stay.
    placed[2].MakeUpper();
    std::string upper = texts[2];
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    texts[2] = upper;
    placed[4].SetAt(1, '\xfe');
    texts[4][1] = '\xfe';
    placed[5].MakeReverse();
    std::reverse(texts[5].begin(), texts[5].end());
    expectAllKept();

    // Growing moves the string to the heap and leaves its old bytes and its
    // neighbours as they were.
    placed[1] += "xyz";
    EXPECT_FALSE(placed[1].IsPlaced());
    EXPECT_EQ(placed[1].View(), texts[1] + "xyz");
    placed[3] = "replaced"; // an assignment takes a block of its own too
    EXPECT_FALSE(placed[3].IsPlaced());
    EXPECT_EQ(placed[3], "replaced");
    // The old blocks still hold their strings, which show again from there.
    for (size_t i : {size_t(1), size_t(3)}) {
        placed[i].SharePlacedText(pchTexts[i], lengths[i]);
        EXPECT_EQ(placed[i].GetString(), pchTexts[i]);
    }
    expectAllKept();

    // A move copies out of the block, which stays with the placed string.
    CString moved(std::move(placed[6]));
    EXPECT_FALSE(moved.IsPlaced());
    EXPECT_EQ(moved.View(), texts[6]);
    CString assigned;
    assigned = std::move(placed[0]);
    EXPECT_FALSE(assigned.IsPlaced());
    EXPECT_EQ(assigned.View(), texts[0]);
    expectAllKept();

    // A buffer to write is the string's own, even when none is asked for.
    for (int nAsked : {-1, 0, 2}) {
        CString buffer;
        buffer.SharePlaced(placed[4]);
        char* pch = buffer.GetBuffer(nAsked);
        EXPECT_FALSE(buffer.IsPlaced()) << nAsked;
        EXPECT_NE(pch, placed[4].GetString());
        pch[0] = 'q';
        buffer.ReleaseBuffer(1);
        EXPECT_EQ(buffer, "q");
    }
    expectAllKept();
}

// Heap strings tell themselves apart from placed ones by the high byte of
// their room, whatever their size and however they grew.
TEST(CStringPlaced, HeapStringsOfEverySizeReadTheirOwnHeader) {
    for (int nLength : {1, 127, 128, 255, 256, 32511, 32512, 65536, (1 << 24) + 3}) {
        SCOPED_TRACE(nLength);
        CString s('\xff', nLength);
        EXPECT_FALSE(s.IsPlaced());
        EXPECT_EQ(s.GetLength(), nLength);
        s += '\x80';
        EXPECT_FALSE(s.IsPlaced());
        EXPECT_EQ(s.GetLength(), nLength + 1);
        EXPECT_EQ(s.GetString()[nLength], '\x80');
    }
    // Room larger than the length, then a shorter text assigned in place.
    CString s;
    std::memset(s.GetBuffer(40000), '\xfe', 40000);
    s.ReleaseBuffer(300);
    EXPECT_EQ(s.GetLength(), 300);
    const LPCSTR pchRoom = s.GetString();
    s = "alt.test";
    EXPECT_EQ(s.GetString(), pchRoom) << "fits the room: no new block";
    EXPECT_EQ(s.GetLength(), 8);
    EXPECT_FALSE(s.IsPlaced());
    EXPECT_FALSE(CString().IsPlaced());

    // A negative length set means none, not a string that runs off its block.
    CString set("abc");
    set.GetBufferSetLength(-1);
    EXPECT_TRUE(set.IsEmpty());
}

// Only the text of a placed block of exactly that length is shown; anything
// else is copied, in either form.
TEST(CStringPlaced, SharingRefusesHeapTextsAndWrongLengths) {
    const int nLimit = CString::PlacedShortLimit();
    for (int nLength : {5, 256, nLimit + 1}) {
        SCOPED_TRACE(nLength);
        const std::string text = MarkedText(nLength, 'k');
        std::unique_ptr<char[]> pBlock(new char[CString::PlacedBlockSize(nLength)]);
        CString placed;
        placed.AssignPlaced(pBlock.get(), text.data(), nLength);
        const LPCSTR pchText = placed.GetString();
        for (int nWrong : {nLength - 1, nLength + 1}) {
            CString wrong;
            wrong.SharePlacedText(pchText, nWrong);
            EXPECT_FALSE(wrong.IsPlaced()) << nWrong;
            EXPECT_NE(wrong.GetString(), pchText);
        }
        CString shortened;
        shortened.SharePlacedText(pchText, nLength - 1);
        EXPECT_EQ(shortened.View(), text.substr(0, static_cast<size_t>(nLength - 1)));

        const CString heap(text.data(), nLength);
        CString fromHeap;
        fromHeap.SharePlacedText(heap.GetString(), nLength); // the right length
        EXPECT_FALSE(fromHeap.IsPlaced());
        EXPECT_NE(fromHeap.GetString(), heap.GetString()) << "a heap block is never shown";
        EXPECT_EQ(fromHeap.View(), text);
    }
}

namespace {
// A placed dotted name in a block of exactly its size, so that the
// sanitizers fail any read past it.
struct CPlacedName {
    explicit CPlacedName(std::string_view text)
        : pBlock(new char[CString::PlacedBlockSize(static_cast<int>(text.size()))]) {
        str.AssignPlaced(pBlock.get(), text.data(), static_cast<int>(text.size()));
    }
    std::unique_ptr<char[]> pBlock;
    CString str;
};
} // namespace

// The end of a placed dotted name, shown from its very bytes: it reads as
// that end, is never freed by the string, and is never changed where it
// lies (it is another string's text), whatever is done to it.
TEST(CStringPlacedTail, ShowsTheEndAndLeavesTheNameAlone) {
    const std::string longName = std::string(40000, 'x') + ".comp.lang.perl";
    for (const std::string& text : {std::string("comp.lang.perl"), longName}) {
        SCOPED_TRACE(text.size());
        CPlacedName name(text);
        const int nFirst = static_cast<int>(text.size()) - 4;
        const LPCSTR pchEnd = name.str.GetString() + nFirst;
        CString tail("old heap text");
        ASSERT_TRUE(tail.SharePlacedTail(name.str, nFirst));
        EXPECT_EQ(tail.GetString(), pchEnd);
        EXPECT_TRUE(tail.IsPlaced());
        EXPECT_EQ(tail.GetLength(), 4);
        EXPECT_EQ(Bytes(tail), "perl");
        EXPECT_TRUE(tail == CString("perl"));
        EXPECT_TRUE(CString("perk") < tail && tail < CString("perm"));
        EXPECT_EQ(tail.Find('r'), 2);
        EXPECT_EQ(Bytes(tail.Mid(1, 2)), "er");

        // Shown again, from the tail or from its text.
        CString again;
        again.SharePlaced(tail);
        EXPECT_EQ(again.GetString(), pchEnd);
        CString fromText;
        fromText.SharePlacedText(pchEnd, 4);
        EXPECT_EQ(fromText.GetString(), pchEnd);
        CString cut;
        cut.SharePlacedText(pchEnd, 3); // not the tail's length
        EXPECT_NE(cut.GetString(), pchEnd);
        EXPECT_EQ(Bytes(cut), "per");

        // Copies and moves get blocks of their own; the tail stays.
        CString copy(tail);
        CString moved(std::move(again));
        CString assigned("x");
        assigned = std::move(fromText);
        for (const CString* p : {&copy, &moved, &assigned}) {
            EXPECT_FALSE(p->IsPlaced());
            EXPECT_EQ(Bytes(*p), "perl");
        }
        EXPECT_EQ(again.GetString(), pchEnd);

        // Every change gives the changed string a block of its own first.
        CString upper, set, reversed, grown, buffer;
        upper.SharePlaced(tail);
        upper.MakeUpper();
        set.SharePlaced(tail);
        set.SetAt(0, 'P');
        reversed.SharePlaced(tail);
        reversed.MakeReverse();
        grown.SharePlaced(tail);
        grown += ".misc";
        buffer.SharePlaced(tail);
        std::memcpy(buffer.GetBuffer(4), "mod", 4);
        buffer.ReleaseBuffer();
        EXPECT_EQ(Bytes(upper), "PERL");
        EXPECT_EQ(Bytes(set), "Perl");
        EXPECT_EQ(Bytes(reversed), "lrep");
        EXPECT_EQ(Bytes(grown), "perl.misc");
        EXPECT_EQ(Bytes(buffer), "mod");
        EXPECT_EQ(name.str.View(), text) << "the name the tail lies in is unchanged";
        EXPECT_EQ(Bytes(tail), "perl");

        CString whole;
        ASSERT_TRUE(whole.SharePlacedTail(name.str, 0));
        EXPECT_EQ(whole.GetString(), name.str.GetString());
        EXPECT_EQ(whole.GetLength(), name.str.GetLength());
        tail.Empty(); // frees nothing
        EXPECT_TRUE(tail.IsEmpty());
    }
}

// Only the end of a placed text after a '.' and without a null is shown;
// otherwise the string is left as it was.
TEST(CStringPlacedTail, RefusesWhatItCouldNotReadBack) {
    CPlacedName name("comp.lang.perl");
    const std::string withNull("comp.pe\0rl", 10);
    CPlacedName nulled(withNull);
    const CString heap("comp.lang.perl");
    struct Case {
        const CString* pFrom;
        int nFirst;
    };
    const Case cases[] = {
        {&name.str, 3},   // not after a dot
        {&name.str, 14},  // nothing left
        {&name.str, 15},  // past the end
        {&name.str, -1},  // before the start
        {&nulled.str, 5}, // a null inside: its length would be cut short
        {&heap, 10},      // a heap block could be freed under it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFirst);
        CString str("kept");
        EXPECT_FALSE(str.SharePlacedTail(*c.pFrom, c.nFirst));
        EXPECT_EQ(Bytes(str), "kept");
        EXPECT_FALSE(str.IsPlaced());
    }
}

// A heap block's room is never one whose high byte, the byte before the
// text, reads as a tail's '.': such a string would not know its length
// and would never free its block (the leak checker sees it).
TEST(CStringPlacedTail, HeapRoomNeverReadsAsATail) {
    CString s("abc");
    const int nRoom = 0x2E000010;
    char* pch = s.GetBuffer(nRoom); // only the first bytes are ever touched
    EXPECT_NE(static_cast<unsigned char>(pch[-1]), '.');
    EXPECT_FALSE(s.IsPlaced());
    std::memcpy(pch, "abcdef", 7);
    s.ReleaseBuffer(5);
    EXPECT_EQ(Bytes(s), "abcde");
    s += 'z'; // fits the room: in place
    EXPECT_EQ(s.GetString(), pch);
    EXPECT_EQ(Bytes(s), "abcdez");
}
