#include "model/NewsrcLineRecogniser.h"

#include <cstring>

const char g_szNewsrcLinePattern[] = "(.*)([!:]) ?(s([0-9]+))? .*$";
const char g_szNewsrcBareMarkPattern[] = "(.*)([!:]) ?(s([0-9]+))?( .*)?$";

// The engine chooses among the ways a line matches as a backtracking matcher
// that tries the greedy alternative first would: a longer "(.*)" before a
// shorter one, the optional space and s-number taken before left out, so
// long as the match still reaches the end. Without a newline in the window
// "$" matches only at its end, so every match ends there, and the name ends
// at the last mark that leaves a valid tail. The functions below follow that
// order; the differential tests hold them to the engine.
namespace {
bool IsMark(char ch) {
    return ch == ':' || ch == '!';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

void SetGroup(CNewsrcLineRegisters& regs, int i, regoff_t nStart, regoff_t nEnd) {
    regs.starts[i] = nStart;
    regs.ends[i] = nEnd;
}

// What follows the optional s-number, from k: " .*$" for the line pattern,
// "( .*)?$" for the bare-mark pattern.
bool MatchEnd(LPCSTR p, int k, int n, bool bBare, CNewsrcLineRegisters& regs) {
    if (k < n && p[k] == ' ') {
        if (bBare)
            SetGroup(regs, 5, k, n);
        return true;
    }
    if (bBare && k == n) {
        SetGroup(regs, 5, -1, -1);
        return true;
    }
    return false;
}

// The tail after the mark, from j: " ?(s([0-9]+))?" and the end.
bool MatchTail(LPCSTR p, int j, int n, bool bBare, CNewsrcLineRegisters& regs) {
    for (int nSpace = (j < n && p[j] == ' ') ? 1 : 0; nSpace >= 0; --nSpace) {
        const int k = j + nSpace;
        if (k < n && (p[k] == 's' || p[k] == 'S')) {
            // A shorter run of digits would end at a digit, which neither
            // end takes, so only the whole run is tried.
            int e = k + 1;
            while (e < n && IsDigit(p[e]))
                ++e;
            if (e > k + 1 && MatchEnd(p, e, n, bBare, regs)) {
                SetGroup(regs, 3, k, e);
                SetGroup(regs, 4, k + 1, e);
                return true;
            }
        }
        if (MatchEnd(p, k, n, bBare, regs)) {
            SetGroup(regs, 3, -1, -1);
            SetGroup(regs, 4, -1, -1);
            return true;
        }
    }
    return false;
}

bool MatchPattern(LPCSTR p, int n, bool bBare, CNewsrcLineRegisters& regs) {
    for (int i = n - 1; i >= 0; --i) {
        if (!IsMark(p[i]) || !MatchTail(p, i + 1, n, bBare, regs))
            continue;
        regs.nRegs = bBare ? 6 : 5;
        regs.nStatus = n;
        SetGroup(regs, 0, 0, n);
        SetGroup(regs, 1, 0, i);
        SetGroup(regs, 2, i, i + 1);
        return true;
    }
    return false;
}
} // namespace

BOOL RecogniseNewsrcLine(LPCSTR pszLine, int nLength, CNewsrcLineRegisters& regs) {
    regs = CNewsrcLineRegisters();
    if (pszLine == nullptr || nLength <= 0 || nLength > g_nNewsrcParsedLength)
        return FALSE;
    // "." does not take a newline and "$" also matches before one: such a
    // line is the engine's.
    if (std::memchr(pszLine, '\n', static_cast<size_t>(nLength)) != nullptr)
        return FALSE;
    if (MatchPattern(pszLine, nLength, false, regs) || MatchPattern(pszLine, nLength, true, regs))
        return TRUE;
    regs = CNewsrcLineRegisters();
    return FALSE;
}
