#include "pattern/PatternLimits.h"

#include <algorithm>
#include <vector>

namespace {
constexpr uint64_t s_nSaturated = uint64_t{1} << 48;

uint64_t Add(uint64_t a, uint64_t b) {
    return std::min(a + b, s_nSaturated);
}
uint64_t Times(uint64_t a, uint64_t b) {
    return b != 0 && a > s_nSaturated / b ? s_nSaturated : std::min(a * b, s_nSaturated);
}

// One item, or a sum of items: the nodes the compiler makes for it and how
// many empty loops, assertions and variable operators those nodes hold
// (copies counted), and whether it can match the empty string.
//
// Runs: word boundaries that follow one another with nothing but items that
// can match the empty string between them ("\\b\\b", "\\bx?\\b") are one
// run, and the compiler's closure over a run grows with about the fourth
// power of its length. nLeadRun and nTrailRun are the assertions of
// the run that can start and end the item, nEmptyRun those on its path
// that matches empty, nLongestRun the longest run inside.
struct Item {
    uint64_t nNodes = 0;
    uint64_t nEmptyLoops = 0;
    uint64_t nAssertions = 0;
    uint64_t nVariableOps = 0;
    bool bEmpty = false;
    uint64_t nLeadRun = 0;
    uint64_t nTrailRun = 0;
    uint64_t nEmptyRun = 0;
    uint64_t nLongestRun = 0;
};

Item Concatenated(const Item& a, const Item& b) {
    Item c{Add(Add(a.nNodes, b.nNodes), 1), Add(a.nEmptyLoops, b.nEmptyLoops),
           Add(a.nAssertions, b.nAssertions), Add(a.nVariableOps, b.nVariableOps),
           a.bEmpty && b.bEmpty};
    c.nLeadRun = a.bEmpty ? std::max(a.nLeadRun, Add(a.nEmptyRun, b.nLeadRun)) : a.nLeadRun;
    c.nTrailRun = b.bEmpty ? std::max(b.nTrailRun, Add(a.nTrailRun, b.nEmptyRun)) : b.nTrailRun;
    c.nEmptyRun = c.bEmpty ? Add(a.nEmptyRun, b.nEmptyRun) : 0;
    c.nLongestRun = std::max({a.nLongestRun, b.nLongestRun, Add(a.nTrailRun, b.nLeadRun)});
    return c;
}

// Either of two alternatives: the runs of the longer one.
Item Alternated(const Item& a, const Item& b) {
    Item c = Concatenated(a, b);
    c.bEmpty = a.bEmpty || b.bEmpty;
    c.nLeadRun = std::max(a.nLeadRun, b.nLeadRun);
    c.nTrailRun = std::max(a.nTrailRun, b.nTrailRun);
    c.nEmptyRun = std::max(a.bEmpty ? a.nEmptyRun : 0, b.bEmpty ? b.nEmptyRun : 0);
    c.nLongestRun = std::max(a.nLongestRun, b.nLongestRun);
    return c;
}

// One level of parentheses: the finished alternatives, the items before the
// last one in the current alternative, and the last item, which a repetition
// operator that follows applies to.
struct Level {
    Item alternatives;
    bool bHasAlternatives = false;
    Item before;
    bool bHasBefore = false;
    Item last;
    bool bHasLast = false;

    // The current alternative as one item.
    Item Branch() const {
        if (!bHasLast)
            return bHasBefore ? before : Item{0, 0, 0, 0, true, 0, 0, 0, 0};
        return bHasBefore ? Concatenated(before, last) : last;
    }
    // Every alternative as one item.
    Item Whole() const {
        if (!bHasAlternatives)
            return Branch();
        return Alternated(alternatives, Branch());
    }
};

class CMeasure {
public:
    CPatternCost m_cost;

    void Push(Item item) {
        Level& level = m_levels.back();
        if (level.bHasLast) {
            level.before = level.bHasBefore ? Concatenated(level.before, level.last) : level.last;
            level.bHasBefore = true;
        }
        level.last = item;
        level.bHasLast = true;
    }
    void Character(uint64_t nNodes) { Push({nNodes, 0, 0, 0, false, 0, 0, 0, 0}); }
    // Only the word boundaries "\\b" and "\\B" cost the compiler anything:
    // forty "^" or "\\<" in a row compile in a tenth of a millisecond.
    void Assertion(bool bWordBoundary) {
        if (bWordBoundary)
            Push({1, 0, 1, 0, true, 1, 1, 1, 1});
        else
            Push({1, 0, 0, 0, true, 0, 0, 0, 0});
    }
    // "\\1" to "\\9": matches what its group matched, which may be empty.
    void BackReference() {
        ++m_cost.nBackReferences;
        Push({1, 0, 0, 0, true, 0, 0, 0, 0});
    }
    void Open() { m_levels.emplace_back(); }
    // Returns false for a ")" that closes nothing, which then is a character.
    bool Close() {
        if (m_levels.size() < 2)
            return false;
        Item inner = m_levels.back().Whole();
        m_levels.pop_back();
        inner.nNodes = Add(inner.nNodes, 1);
        Push(inner);
        return true;
    }
    void Alternative() {
        Level& level = m_levels.back();
        Item branch = level.Branch();
        branch.nVariableOps = Add(branch.nVariableOps, 1);
        if (level.bHasAlternatives) {
            level.alternatives = Alternated(level.alternatives, branch);
        } else {
            level.alternatives = branch;
        }
        level.bHasAlternatives = true;
        level.bHasBefore = level.bHasLast = false;
    }
    // "?": one node over the item. Without an item an operator is a
    // character of its own.
    void Optional() {
        if (!m_levels.back().bHasLast)
            return Character(1);
        Item& last = m_levels.back().last;
        last.nNodes = Add(last.nNodes, 1);
        last.nVariableOps = Add(last.nVariableOps, 1);
        if (!last.bEmpty)
            last.nEmptyRun = 0;
        last.bEmpty = true;
    }
    // The item at least nMin times and at most nMax times (nMax 0: without
    // end). The compiler builds nMin copies and then the optional rest.
    void Repeat(uint64_t nMin, uint64_t nMax) {
        if (!m_levels.back().bHasLast)
            return Character(1);
        Item& last = m_levels.back().last;
        const bool bEmptyLoop = last.bEmpty && nMax != 1;
        if (bEmptyLoop) {
            if (last.nEmptyLoops > 0)
                ++m_cost.nNestedEmptyLoops;
            m_cost.nWidestEmptyLoop = std::max(m_cost.nWidestEmptyLoop, last.nVariableOps);
            m_cost.nEmptyLoopAssertions = std::max(m_cost.nEmptyLoopAssertions, last.nAssertions);
            // Each pass can match empty through a word boundary, so passes
            // chain boundaries without end: "(\\B\\|\\b$)*\\b" takes 62 ms.
            if (last.nEmptyRun > 0)
                ++m_cost.nBoundaryLoops;
        }
        // One pass's end meets the next one's start.
        last.nLongestRun = std::max(last.nLongestRun, Add(last.nTrailRun, last.nLeadRun));
        const uint64_t nCopies = nMax == 0 ? nMin : nMax;
        const uint64_t nInstances = ::Add(nCopies, 1);
        m_cost.nCopies = ::Add(m_cost.nCopies, Times(last.nNodes, nCopies));
        last.nNodes =
            ::Add(Times(last.nNodes, nInstances), Times(std::max<uint64_t>(nCopies, 1), 2));
        last.nEmptyLoops = ::Add(Times(last.nEmptyLoops, nInstances), bEmptyLoop ? 1 : 0);
        last.nAssertions = Times(last.nAssertions, nInstances);
        last.nVariableOps = ::Add(Times(last.nVariableOps, nInstances), 1);
        if (!last.bEmpty && nMin == 0)
            last.nEmptyRun = 0;
        last.bEmpty = last.bEmpty || nMin == 0;
    }

    // The cost of the whole pattern read so far.
    CPatternCost Total() const {
        CPatternCost cost = m_cost;
        Item whole = m_levels.front().Whole();
        // Parentheses left open still count, as the engine would refuse them.
        for (size_t i = 1; i < m_levels.size(); ++i)
            whole = Concatenated(whole, m_levels[i].Whole());
        cost.nEmptyLoops = whole.nEmptyLoops;
        cost.nAssertions = whole.nAssertions;
        cost.nVariableOps = whole.nVariableOps;
        cost.nLongestAssertionRun = std::max(whole.nLongestRun, cost.nLongestAssertionRun);
        return cost;
    }

private:
    std::vector<Level> m_levels = std::vector<Level>(1);
};

// Reads "m}", "m,}", ",n}" or "m,n}" (with "\}" when the syntax wants it)
// from p; gives the bounds (nMax 0 for none) and moves p past it, or returns
// false and leaves p when it is not an interval.
bool ReadInterval(LPCSTR& p, LPCSTR pEnd, bool bBackslashBrace, uint64_t& nMin, uint64_t& nMax) {
    LPCSTR q = p;
    auto number = [&](uint64_t& n) {
        bool bAny = false;
        n = 0;
        while (q < pEnd && *q >= '0' && *q <= '9') {
            n = std::min<uint64_t>(n * 10 + static_cast<uint64_t>(*q - '0'), RE_DUP_MAX + 1);
            ++q;
            bAny = true;
        }
        return bAny;
    };
    const bool bMin = number(nMin);
    bool bOpenEnded = false;
    if (q < pEnd && *q == ',') {
        ++q;
        if (!number(nMax))
            bOpenEnded = true;
    } else {
        nMax = nMin;
    }
    if (!bMin && bOpenEnded)
        return false;
    if (bBackslashBrace) {
        if (q + 1 >= pEnd || q[0] != '\\' || q[1] != '}')
            return false;
        q += 2;
    } else {
        if (q >= pEnd || *q != '}')
            return false;
        ++q;
    }
    if (bOpenEnded)
        nMax = 0;
    else if (nMax == 0)
        nMax = 1; // "{0}" and "{,0}" leave one node
    p = q;
    return true;
}

// Moves p past a bracket list that starts at p (at the "["). It ends at the
// first "]" after an optional "^" and a leading "]": never later than the
// engine's own end, so whatever follows is still measured.
void SkipBracket(LPCSTR& p, LPCSTR pEnd) {
    ++p;
    if (p < pEnd && *p == '^')
        ++p;
    if (p < pEnd && *p == ']')
        ++p;
    while (p < pEnd && *p != ']')
        ++p;
    if (p < pEnd)
        ++p;
}

bool IsAssertionEscape(char ch) {
    return ch == 'b' || ch == 'B' || ch == '<' || ch == '>' || ch == '`' || ch == '\'';
}
} // namespace

CPatternCost MeasurePattern(LPCSTR pszPattern, size_t nLength, reg_syntax_t nSyntax) {
    const bool bOps = !(nSyntax & RE_LIMITED_OPS);
    const bool bBarePlus = bOps && !(nSyntax & RE_BK_PLUS_QM);
    const bool bBackslashPlus = bOps && (nSyntax & RE_BK_PLUS_QM);
    const bool bBareParens = (nSyntax & RE_NO_BK_PARENS) != 0;
    const bool bBareBar = bOps && (nSyntax & RE_NO_BK_VBAR);
    const bool bBackslashBar = bOps && !(nSyntax & RE_NO_BK_VBAR);
    const bool bIntervals = (nSyntax & RE_INTERVALS) != 0;
    const bool bBareBraces = bIntervals && (nSyntax & RE_NO_BK_BRACES);
    const bool bBackslashBraces = bIntervals && !(nSyntax & RE_NO_BK_BRACES);

    CMeasure measure;
    LPCSTR p = pszPattern;
    LPCSTR pEnd = pszPattern + nLength;
    while (p < pEnd) {
        const char ch = *p;
        uint64_t nMin = 0, nMax = 0;
        if (ch == '\\') {
            if (p + 1 >= pEnd) {
                measure.Character(1);
                break;
            }
            const char next = p[1];
            p += 2;
            if (next == '(' && !bBareParens)
                measure.Open();
            else if (next == ')' && !bBareParens && measure.Close()) {
                // closed
            } else if (next == '|' && bBackslashBar)
                measure.Alternative();
            else if (next == '+' && bBackslashPlus)
                measure.Repeat(1, 0);
            else if (next == '?' && bBackslashPlus)
                measure.Optional();
            else if (next == '{' && bBackslashBraces && ReadInterval(p, pEnd, true, nMin, nMax))
                measure.Repeat(nMin, nMax);
            else if (IsAssertionEscape(next))
                measure.Assertion(next == 'b' || next == 'B');
            else if (next >= '1' && next <= '9')
                measure.BackReference();
            else
                measure.Character(3); // a word class takes a few nodes
            continue;
        }
        if (ch == '[') {
            SkipBracket(p, pEnd);
            measure.Character(2);
            continue;
        }
        ++p;
        if (ch == '(' && bBareParens) {
            measure.Open();
        } else if (ch == ')' && bBareParens && measure.Close()) {
            // closed
        } else if ((ch == '|' && bBareBar) || (ch == '\n' && (nSyntax & RE_NEWLINE_ALT))) {
            measure.Alternative();
        } else if (ch == '*') {
            measure.Repeat(0, 0);
        } else if (ch == '+' && bBarePlus) {
            measure.Repeat(1, 0);
        } else if (ch == '?' && bBarePlus) {
            measure.Optional();
        } else if (ch == '{' && bBareBraces && ReadInterval(p, pEnd, false, nMin, nMax)) {
            measure.Repeat(nMin, nMax);
        } else if (ch == '^' || ch == '$') {
            measure.Assertion(false);
        } else {
            measure.Character(1);
        }
    }
    return measure.Total();
}

BOOL IsPatternTooCostly(const CPatternCost& cost) {
    return cost.nCopies > s_nMaxRepetitionCopies || cost.nNestedEmptyLoops > 0 ||
           cost.nWidestEmptyLoop > s_nMaxEmptyLoopOperators ||
           cost.nEmptyLoops > s_nMaxEmptyLoops ||
           cost.nEmptyLoopAssertions > s_nMaxEmptyLoopAssertions || cost.nBoundaryLoops > 0 ||
           (cost.nEmptyLoops > 0 && cost.nVariableOps > s_nMaxOperatorsWithEmptyLoops) ||
           cost.nLongestAssertionRun > s_nMaxAssertionRun;
}
