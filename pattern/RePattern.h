// A compiled regular expression over the GNU regex engine.
//
// Every pattern of the program uses one syntax, g_nPatternSyntax, and one
// translate table that folds the letters a to z onto A to Z, so matching
// ignores the case of those 26 letters and of no others. Patterns are
// compiled and matched on bytes, under the "C" locale.
#pragma once

#include "pattern/ReResult.h"

// The syntax every pattern is created with: bare parentheses group, "?" and
// "+" are operators, "|" and braces are ordinary characters.
extern const reg_syntax_t g_nPatternSyntax;

// How the translate table reads one byte: a to z as A to Z, every other byte
// as itself. Code that answers a pattern without the engine folds with this.
constexpr char RePatternFoldCase(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

class RePattern {
public:
    // Sets the engine's syntax option to nSyntax (also when pszPattern is
    // null) and compiles pszPattern if given. A compile error is not
    // reported: this form is for fixed patterns known to compile.
    RePattern(LPCSTR pszPattern, reg_syntax_t nSyntax);
    RePattern(const RePattern&) = delete;
    RePattern& operator=(const RePattern&) = delete;
    virtual ~RePattern();

    // Compiles pszPattern under the engine's current syntax option. Returns
    // the engine's error text, or null on success. A pattern that failed to
    // compile stays unusable: Match and Search on it find nothing.
    LPCSTR Compile(LPCSTR pszPattern);

    // An anchored match that must begin at nStart; nLength 0 means the
    // length of the text. The status is the length matched.
    ReResult Match(LPCSTR pszText, int nStart = 0, int nLength = 0);
    // Tries the start positions nStart, nStart + 1, ... over nRange
    // positions; nLength 0 means the length of the text and nRange 0 means
    // nLength. The status is the position where the match starts.
    ReResult Search(LPCSTR pszText, int nStart = 0, int nLength = 0, int nRange = 0);
    // The status Search gives, without the registers: for a caller that only
    // asks whether and where the text matches, as the group search does for
    // every group, it spares making and freeing the register arrays.
    SHORT SearchStatus(LPCSTR pszText, int nStart = 0, int nLength = 0, int nRange = 0);

    BOOL IsCompiled() const { return m_pattern.buffer != nullptr; }

private:
    void ReleaseProgram();
    void PointAtOwnTables();
    ReResult Run(LPCSTR pszText, int nStart, int nLength, int nRange, bool bSearch);
    SHORT RunEngine(LPCSTR pszText, int nStart, int nLength, int nRange, bool bSearch,
                    re_registers* pRegs);

    re_pattern_buffer m_pattern;
    char m_fastmap[256];
};
