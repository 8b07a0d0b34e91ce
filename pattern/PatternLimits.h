// What a pattern would cost the engine's compiler, measured before compiling.
//
// A few typed characters can make the engine's compiler exhaust memory or
// run for minutes. Fuzzing the group search found these shapes:
// - "+" is compiled as its operand followed by a copy of it under "*", so
//   stacked and nested "+" double the program each time: "a" and 40 "+" asks
//   for 2^40 nodes. A few thousand copies already make a search take seconds
//   per thousand names.
// - A repetition of something that can match the empty string ("(a?)+",
//   "a**") is an empty loop. The compiler's closure over empty loops grows
//   exponentially with them, and faster once zero-width assertions ("^",
//   "$", "\b" and the like) stand among them: "^((((F????)+)+)+)+" (an empty
//   loop copied inside another), "^F" and 127 "?" with a "+" among them (a
//   wide one), "^a**" 20 times, "\b" 40 times around one "a?": seconds to
//   minutes each.
// Compile refuses a pattern beyond the limits below with the engine's own
// message for a pattern that is too big. The limits follow the compile times
// measured for each shape (glibc 2.36, one core of the build machine);
// every-day patterns, such as an alternation of fifty anchored hierarchy
// names, compile in well under a millisecond and stay far below them.
#pragma once

#include "platform/core/types.h"

#include <cstddef>
#include <cstdint>
#include <regex.h>

// Counts after the copies that repetitions make.
struct CPatternCost {
    uint64_t nCopies = 0;              // nodes copied to build repetitions
    uint64_t nEmptyLoops = 0;          // repetitions of something that can match empty
    uint64_t nNestedEmptyLoops = 0;    // empty loops with an empty loop inside
    uint64_t nWidestEmptyLoop = 0;     // the most variable operators inside one
    uint64_t nAssertions = 0;          // word boundaries \b and \B (other assertions cost nothing)
    uint64_t nVariableOps = 0;         // repetitions, options and alternatives
    uint64_t nEmptyLoopAssertions = 0; // the most word boundaries inside one empty loop
    uint64_t nLongestAssertionRun = 0; // word boundaries with only empty-able items between
    uint64_t nBoundaryLoops = 0;       // empty loops that match empty through a word boundary
    uint64_t nBackReferences = 0;      // "\1" to "\9"
};

// Nested "+" doubles the program: eight levels (256 copies) compile in
// 1.7 ms, and every further level doubles that.
constexpr uint64_t s_nMaxRepetitionCopies = 256;
constexpr uint64_t s_nMaxEmptyLoops = 8;
constexpr uint64_t s_nMaxEmptyLoopOperators = 8;
constexpr uint64_t s_nMaxOperatorsWithEmptyLoops = 16;
// Word boundaries inside an empty loop: "(^x?\b\b\b)*" compiles in 11 ms,
// with four of them in 70 ms, "^(x?\b\b\b\b\b\b)+" in 440 ms; a loop
// whose pass can match empty through a boundary is refused whatever their
// number (see nBoundaryLoops), since other loops beside it multiply the
// cost: "(F?)*(\|(\B\|\|\b$)(a?)?)*\bF?F**" takes 77 s. Outside
// every empty loop ("\b(x?)+") they cost no more than characters, and
// "^", "$", "\<" and "\>" cost nothing anywhere.
constexpr uint64_t s_nMaxEmptyLoopAssertions = 3;
// A run of twelve "\b", "a?" and seven more compiles in 22 ms, sixteen and
// eleven in 80 ms, twenty-seven, "a?" and as many again in 2.4 s. Word
// boundaries that characters separate ("\bperl\b") are runs of one.
constexpr uint64_t s_nMaxAssertionRun = 24;

// An upper bound of the pattern's cost under the given syntax. It follows
// the syntax bits for parentheses, "+" and "?", "|" and braces; a construct
// it cannot read counts as one character, and every "^" and "$" counts as an
// assertion, which can only make the cost larger.
CPatternCost MeasurePattern(LPCSTR pszPattern, size_t nLength, reg_syntax_t nSyntax);

// Whether Compile refuses a pattern of this cost: too many copies, an empty
// loop inside another or one with more than s_nMaxEmptyLoopOperators
// operators or s_nMaxEmptyLoopAssertions word boundaries inside, an empty
// loop that matches empty through a word boundary, more than
// s_nMaxEmptyLoops empty loops, or a run of more than s_nMaxAssertionRun
// word boundaries.
BOOL IsPatternTooCostly(const CPatternCost& cost);
