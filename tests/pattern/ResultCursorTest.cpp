// Reading a result group by group; copying and assigning results.
#include "pattern/CrePattern.h"
#include "pattern/CreResult.h"
#include "tests/pattern/PatternTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(ResultCursor, ExtractionsReadTheGroupsInOrder) {
    CrePattern pattern("(a+)(b+)(c+)", g_nPatternSyntax);
    CreResult r = pattern.Match("aabbbc");
    ASSERT_EQ(r.m_nStatus, 6);
    r.SkipGroups(1);
    EXPECT_EQ(r.m_nNextGroup, 1);
    CString s1, s2, s3;
    r >> s1 >> s2 >> s3;
    EXPECT_EQ(s1, "aa");
    EXPECT_EQ(s2, "bbb");
    EXPECT_EQ(s3, "c");
    EXPECT_EQ(r.m_nNextGroup, 4);
    // Past the last group: nothing changes but the cursor.
    CString s4("old");
    SHORT n = 7;
    char ch = 'q';
    r >> s4 >> n >> ch;
    EXPECT_EQ(s4, "old");
    EXPECT_EQ(n, 7);
    EXPECT_EQ(ch, 'q');
    EXPECT_EQ(r.m_nNextGroup, 7);
}

TEST(ResultCursor, GroupThatTookNoPartLeavesTargetsAsTheyWere) {
    CrePattern pattern("(a)(x)?(c)", g_nPatternSyntax);
    CreResult r = pattern.Match("ac");
    ASSERT_EQ(r.m_nStatus, 2);
    EXPECT_EQ(r.GroupLength(2), 0);
    EXPECT_EQ(r.m_pStarts[2], -1);
    r.SkipGroups(1);
    CString first, second("keep"), third;
    r >> first >> second >> third;
    EXPECT_EQ(first, "a");
    EXPECT_EQ(second, "keep");
    EXPECT_EQ(third, "c");

    CreResult again = pattern.Match("ac");
    again.SkipGroups(2);
    SHORT n = 42;
    char ch = 'z';
    again >> n;
    EXPECT_EQ(n, 42);
    EXPECT_EQ(again.m_nNextGroup, 3);
    again.SkipGroups(-1);
    again >> ch;
    EXPECT_EQ(ch, 'z');
}

TEST(ResultCursor, EmptyNameIsReadAsEmpty) {
    // A line that begins with its mark gives an empty name, not the old one.
    CrePattern pattern("(.*)([!:])", g_nPatternSyntax);
    CreResult r = pattern.Match(":");
    ASSERT_EQ(r.m_nStatus, 1);
    r.SkipGroups(1);
    CString name("previous");
    char mark = 0;
    r >> name >> mark;
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(mark, ':');
}

TEST(ResultCursor, GetGroupTextCutsToTheBuffer) {
    CrePattern pattern("(.*)", g_nPatternSyntax);
    CreResult r = pattern.Match("0123456789");
    char buf[8];
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(r.GetGroupText(buf, 4, nullptr, 1), 0);
    EXPECT_STREQ(buf, "012");
    EXPECT_EQ(buf[4], 'Z'); // nothing written past the null
    EXPECT_EQ(r.m_nNextGroup, 2);

    // No room at all: nothing is copied, not even a null.
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(r.GetGroupText(buf, 0, nullptr, 1), -1);
    EXPECT_EQ(buf[0], 'Z');

    // Size 1 holds the null alone.
    EXPECT_EQ(r.GetGroupText(buf, 1, nullptr, 0), 0);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'Z');
}

TEST(ResultCursor, GetGroupTextWithIndexTextAndCursor) {
    CrePattern pattern("(a)(b)(c)", g_nPatternSyntax);
    CreResult r = pattern.Match("abc");
    char buf[16] = "untouched";
    // An explicit index moves the cursor to just after it.
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf, nullptr, 2), 0);
    EXPECT_STREQ(buf, "b");
    EXPECT_EQ(r.m_nNextGroup, 3);
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "c");
    // Past the end: -1, the buffer kept, the cursor moved all the same.
    std::strcpy(buf, "untouched");
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf), -1);
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(r.m_nNextGroup, 5);
    // A given text becomes the subject the offsets count from.
    const char other[] = "XYZ";
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf, other, 0), 0);
    EXPECT_STREQ(buf, "XYZ");
    EXPECT_EQ(r.m_pszSubject, other);
    // Negative and large indexes are no groups.
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf, nullptr, 400), -1);
    r.SkipGroups(-500);
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf), -1);
}

TEST(ResultCursor, GetGroupTextWithoutSubjectCopiesNothing) {
    ReResult r(3);
    char buf[4] = "abc";
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf), -1);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(r.m_nNextGroup, 0);
}

TEST(ResultCursor, GroupTextStopsAtANullInTheSubject) {
    // A dot matches a null byte, so a group can hold one; the copy ends there
    // and the rest of the copied room is nulls.
    CrePattern pattern("(.*)", g_nPatternSyntax);
    const char text[] = "ab\0cd";
    CreResult r = pattern.Match(text, 0, 5);
    ASSERT_EQ(r.m_nStatus, 5);
    char buf[8];
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(r.GetGroupText(buf, sizeof buf, nullptr, 1), 0);
    EXPECT_EQ(std::string(buf, 7), std::string("ab\0\0\0\0Z", 7));
    r.m_nNextGroup = 1;
    CString s;
    r >> s;
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s, "ab");
}

TEST(ResultCursor, IntegerReadsAsAtoiFromTheGroupStart) {
    CrePattern pattern("(s([0-9]+))", g_nPatternSyntax);
    CreResult r = pattern.Match("s25 1-100");
    ASSERT_EQ(r.m_nStatus, 3);
    r.SkipGroups(1);
    SHORT outer = 99, inner = 99;
    r >> outer >> inner;
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(inner, 25);

    // Leading blanks, a sign, and digits beyond the group's end.
    CrePattern signedNumber("( *-?[0-9])", g_nPatternSyntax);
    CreResult s = signedNumber.Match(" \t-1234x");
    ASSERT_EQ(s.m_nStatus, -1); // the tab is not a blank of the pattern
    s = signedNumber.Match("  -1234x");
    ASSERT_EQ(s.m_nStatus, 4);
    s.SkipGroups(1);
    SHORT n = 0;
    s >> n;
    EXPECT_EQ(n, -1234);
}

TEST(ResultCursor, CharacterIsTheOneAtTheGroupStart) {
    CrePattern pattern("(a*)(b)", g_nPatternSyntax);
    CreResult r = pattern.Match("bx");
    ASSERT_EQ(r.m_nStatus, 1);
    r.SkipGroups(1);
    char empty = 0, b = 0;
    r >> empty >> b;
    EXPECT_EQ(empty, 'b'); // an empty group gives the character after it
    EXPECT_EQ(b, 'b');
}

TEST(ResultCopy, CountZeroResultTakesTheAssignedSearch) {
    CrePattern pattern("(l)(a)", g_nPatternSyntax);
    CreResult kept(0);
    EXPECT_EQ(kept.m_nRegs, 0);
    EXPECT_EQ(kept.m_pStarts.get(), nullptr);
    EXPECT_EQ(kept.m_pEnds.get(), nullptr);
    EXPECT_EQ(kept.m_nStatus, 0);
    EXPECT_EQ(kept.m_pszSubject, nullptr);

    const char* names[] = {"comp.lang.perl", "alt.test", "no"};
    const int expected[] = {5, -1, -1};
    for (int i = 0; i < 3; ++i) {
        kept = pattern.Search(names[i]);
        EXPECT_EQ(kept.m_nRegs, 3);
        ASSERT_NE(kept.m_pStarts.get(), nullptr);
        EXPECT_EQ(kept.m_nStatus, expected[i]) << names[i];
        EXPECT_EQ(kept.m_pszSubject, names[i]);
    }
    kept = pattern.Search(names[0]);
    EXPECT_EQ(GroupText(kept, 2), "a");
}

TEST(ResultCopy, CopyIsIndependentOfItsOriginal) {
    CrePattern pattern("(comp)\\.(lang)", g_nPatternSyntax);
    CreResult original = pattern.Match("comp.lang.c");
    original.SkipGroups(1);
    {
        CreResult copy(original);
        EXPECT_NE(copy.m_pStarts.get(), original.m_pStarts.get());
        EXPECT_NE(copy.m_pEnds.get(), original.m_pEnds.get());
        EXPECT_EQ(copy.m_nRegs, original.m_nRegs);
        EXPECT_EQ(copy.m_nStatus, original.m_nStatus);
        EXPECT_EQ(copy.m_pszSubject, original.m_pszSubject);
        EXPECT_EQ(copy.m_nNextGroup, 1);
        CString s;
        copy >> s;
        EXPECT_EQ(s, "comp");
        copy.m_pStarts[2] = -1;
    }
    // The copy is gone; the original still reads its own registers.
    CString first, second;
    original >> first >> second;
    EXPECT_EQ(first, "comp");
    EXPECT_EQ(second, "lang");
}

TEST(ResultCopy, AssignmentReplacesAndSelfAssignmentKeeps) {
    CrePattern three("(a)(b)(c)", g_nPatternSyntax);
    CrePattern one("(x)", g_nPatternSyntax);
    CreResult r = three.Match("abc");
    ReResult small = one.Match("x");
    r = small;
    EXPECT_EQ(r.m_nRegs, 2);
    EXPECT_EQ(r.m_nStatus, 1);
    EXPECT_EQ(GroupText(r, 1), "x");
    EXPECT_EQ(GroupText(small, 1), "x");

    ReResult& alias = r;
    r = static_cast<const ReResult&>(alias);
    EXPECT_EQ(r.m_nRegs, 2);
    EXPECT_EQ(GroupText(r, 1), "x");

    ReResult plain(4);
    const ReResult& samePlain = plain;
    plain = samePlain;
    EXPECT_EQ(plain.m_nRegs, 4);
    EXPECT_EQ(plain.m_pStarts[3], -1);
}

TEST(ResultCopy, MoveHandsOverTheArrays) {
    CrePattern pattern("(a)(b)", g_nPatternSyntax);
    CreResult first = pattern.Match("ab");
    const regoff_t* starts = first.m_pStarts.get();
    CreResult second(std::move(first));
    EXPECT_EQ(second.m_pStarts.get(), starts);
    EXPECT_EQ(second.m_nRegs, 3);
    EXPECT_EQ(GroupText(second, 2), "b");
    // What was moved from is a valid result of no registers.
    EXPECT_EQ(first.m_nRegs, 0);
    EXPECT_EQ(first.m_pStarts.get(), nullptr);
    CString s("kept");
    first >> s;
    EXPECT_EQ(s, "kept");
    first = std::move(second);
    EXPECT_EQ(first.m_pStarts.get(), starts);
    EXPECT_EQ(GroupText(first, 1), "a");
}
