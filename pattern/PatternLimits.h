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
// message for a pattern that is too big. Real patterns stay far below them.
#pragma once

#include "platform/core/types.h"

#include <cstddef>
#include <cstdint>
#include <regex.h>

// Counts after the copies that repetitions make.
struct CPatternCost {
    uint64_t nCopies = 0;           // nodes copied to build repetitions
    uint64_t nEmptyLoops = 0;       // repetitions of something that can match empty
    uint64_t nNestedEmptyLoops = 0; // empty loops with an empty loop inside
    uint64_t nWidestEmptyLoop = 0;  // the most variable operators inside one
    uint64_t nAssertions = 0;       // zero-width assertions: ^ $ \b \B \< \> \` \'
    uint64_t nVariableOps = 0;      // repetitions, options and alternatives
};

constexpr uint64_t s_nMaxRepetitionCopies = 256;
constexpr uint64_t s_nMaxEmptyLoops = 8;
constexpr uint64_t s_nMaxEmptyLoopOperators = 8;
constexpr uint64_t s_nMaxOperatorsWithEmptyLoops = 16;
// Zero-width assertions allowed in a pattern that repeats, makes optional or
// alternates anything; without such operators they cost nothing.
constexpr uint64_t s_nMaxAssertionsWithVariables = 4;

// An upper bound of the pattern's cost under the given syntax. It follows
// the syntax bits for parentheses, "+" and "?", "|" and braces; a construct
// it cannot read counts as one character, and every "^" and "$" counts as an
// assertion, which can only make the cost larger.
CPatternCost MeasurePattern(LPCSTR pszPattern, size_t nLength, reg_syntax_t nSyntax);

// Whether Compile refuses a pattern of this cost: too many copies, an empty
// loop inside another or one with more than s_nMaxEmptyLoopOperators
// operators inside, more than s_nMaxEmptyLoops empty loops, or more than
// s_nMaxAssertionsWithVariables assertions beside any variable operator.
BOOL IsPatternTooCostly(const CPatternCost& cost);
