// The parse of one newsrc line without the pattern engine, for the shapes
// that fill real files.
//
// A line's parse is defined by two patterns, matched one after the other on
// the first bytes of the line under the program's syntax (g_nPatternSyntax:
// "." takes every byte but a newline, "$" matches at the end and before a
// newline, "s" also matches "S"). The recogniser gives the very registers
// those matches give, or declines and leaves the line to the patterns.
#pragma once

#include "platform/core/types.h"

#include <regex.h>

// A name, its mark, optionally a space and an s-number, then a space and the
// ranges: group 1 is the name, 2 the mark, 4 the s-number.
extern const char g_szNewsrcLinePattern[];
// The same with the ranges optional as a whole (a bare mark at the end of
// the line); tried only when the line pattern finds no match.
extern const char g_szNewsrcBareMarkPattern[];
// The bytes of a line that are parsed: as far as a 16-bit match length and
// name length allow with room to spare; the rest of a long line is ranges.
constexpr int g_nNewsrcParsedLength = 255;

// The registers of one match, as the engine fills them: start and end of
// each group, -1 for a group that took no part.
struct CNewsrcLineRegisters {
    static constexpr int s_nMaxRegs = 6;
    // 5 when the line pattern matched, 6 when the bare-mark pattern did.
    int nRegs = 0;
    // The length matched, as the engine's status.
    int nStatus = -1;
    regoff_t starts[s_nMaxRegs] = {-1, -1, -1, -1, -1, -1};
    regoff_t ends[s_nMaxRegs] = {-1, -1, -1, -1, -1, -1};
};

// Parses the first nLength bytes of pszLine (nLength at most
// g_nNewsrcParsedLength) as the line pattern and then the bare-mark pattern
// would. Returns TRUE with the registers of the pattern that matched; FALSE
// when the recogniser does not take the line: a newline among the bytes, an
// empty or overlong window, or a line neither pattern matches. The patterns
// then decide.
BOOL RecogniseNewsrcLine(LPCSTR pszLine, int nLength, CNewsrcLineRegisters& regs);
