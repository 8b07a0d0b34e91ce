#include "pattern/RePattern.h"

#include "pattern/CLocaleScope.h"
#include "pattern/PatternLimits.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

const reg_syntax_t g_nPatternSyntax = RE_NO_BK_PARENS;

namespace {
constexpr std::array<unsigned char, 256> MakeCaseFoldTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<size_t>(i)] =
            static_cast<unsigned char>(RePatternFoldCase(static_cast<char>(i)));
    return t;
}

// The engine's translate table: a to z read as A to Z, every other byte as
// itself. The engine only reads it.
constexpr std::array<unsigned char, 256> s_caseFoldTable = MakeCaseFoldTable();

regoff_t ClampOffset(size_t n) {
    constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<regoff_t>::max());
    return static_cast<regoff_t>(std::min(n, kMax));
}

// After a match that went through a back-reference, the engine can leave a
// group half set: "(x()\2)?(.*)*" on "ab" reports group 3 as 0..-1. A group
// whose bounds do not lie in the text it was run on is reported as one that
// took no part in the match, so that nobody reads outside the text.
void DropGroupsOutside(ReResult& result, regoff_t nLength) {
    for (int i = 0; i < result.m_nRegs; ++i) {
        const regoff_t nStart = result.m_pStarts[i];
        const regoff_t nEnd = result.m_pEnds[i];
        if (nStart < 0 || nEnd < nStart || nEnd > nLength) {
            result.m_pStarts[i] = -1;
            result.m_pEnds[i] = -1;
        }
    }
}
} // namespace

RePattern::RePattern(LPCSTR pszPattern, reg_syntax_t nSyntax) {
    re_syntax_options = nSyntax;
    std::memset(&m_pattern, 0, sizeof m_pattern);
    std::memset(m_fastmap, 0, sizeof m_fastmap);
    PointAtOwnTables();
    if (pszPattern != nullptr)
        Compile(pszPattern);
}

RePattern::~RePattern() {
    ReleaseProgram();
}

void RePattern::PointAtOwnTables() {
    m_pattern.fastmap = m_fastmap;
    m_pattern.translate = const_cast<unsigned char*>(s_caseFoldTable.data());
}

// regfree would also free the fastmap and the translate table, which belong
// to this object and to the program; it is told they are not there.
void RePattern::ReleaseProgram() {
    m_pattern.fastmap = nullptr;
    m_pattern.translate = nullptr;
    regfree(&m_pattern);
    PointAtOwnTables();
}

LPCSTR RePattern::Compile(LPCSTR pszPattern) {
    if (pszPattern == nullptr)
        pszPattern = "";
    // A second compile into the same buffer would leak the first program.
    ReleaseProgram();
    const size_t nLength = std::strlen(pszPattern);
    // A few typed characters can make the engine's compiler exhaust memory
    // or run for minutes (see PatternLimits.h); such a pattern is refused
    // with the engine's own message for a pattern that is too big.
    if (IsPatternTooCostly(MeasurePattern(pszPattern, nLength, re_syntax_options)))
        return "Regular expression too big";
    CLocaleScope bytes;
    return re_compile_pattern(pszPattern, nLength, &m_pattern);
}

ReResult RePattern::Run(LPCSTR pszText, int nStart, int nLength, int nRange, bool bSearch) {
    size_t nRegs = std::min<size_t>(m_pattern.re_nsub + 1, std::numeric_limits<WORD>::max());
    ReResult result(static_cast<WORD>(nRegs));
    if (pszText == nullptr || !IsCompiled()) {
        // Nothing to match against: a pattern that failed to compile finds
        // nothing rather than handing the engine an empty program.
        result.m_nStatus = -1;
        result.m_pszSubject = pszText;
        return result;
    }
    // The engine fills the result's own arrays and never reallocates them.
    m_pattern.regs_allocated = REGS_FIXED;
    re_registers regs;
    regs.num_regs = result.m_nRegs;
    regs.start = result.m_pStarts.get();
    regs.end = result.m_pEnds.get();
    result.m_nStatus = RunEngine(pszText, nStart, nLength, nRange, bSearch, &regs);
    if (result.m_nStatus >= 0)
        DropGroupsOutside(result, nLength == 0 ? ClampOffset(std::strlen(pszText)) : nLength);
    result.m_pszSubject = pszText;
    result.m_nNextGroup = 0;
    return result;
}

SHORT RePattern::RunEngine(LPCSTR pszText, int nStart, int nLength, int nRange, bool bSearch,
                           re_registers* pRegs) {
    regoff_t length = nLength == 0 ? ClampOffset(std::strlen(pszText)) : nLength;
    regoff_t status;
    {
        CLocaleScope bytes;
        if (bSearch) {
            regoff_t range = nRange == 0 ? length : nRange;
            status = re_search(&m_pattern, pszText, length, nStart, range, pRegs);
        } else {
            status = re_match(&m_pattern, pszText, length, nStart, pRegs);
        }
    }
    return ReResult::ClampStatus(status);
}

ReResult RePattern::Match(LPCSTR pszText, int nStart, int nLength) {
    return Run(pszText, nStart, nLength, 0, false);
}

ReResult RePattern::Search(LPCSTR pszText, int nStart, int nLength, int nRange) {
    return Run(pszText, nStart, nLength, nRange, true);
}

SHORT RePattern::SearchStatus(LPCSTR pszText, int nStart, int nLength, int nRange) {
    if (pszText == nullptr || !IsCompiled())
        return -1;
    // Without registers the engine keeps only the whole match's bounds, in
    // an array of its own.
    return RunEngine(pszText, nStart, nLength, nRange, true, nullptr);
}
