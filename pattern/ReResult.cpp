/*
 * Holds the registers of one engine run and hands out its groups in order. RePattern fills the
 * arrays, the status and the subject, and extraction then goes through FindGroup, which alone
 * turns a register into a pointer into the subject. The operators and GetGroupText share one
 * cursor, so the order of reads decides which group each one gets. A new result starts at group 0,
 * the whole match, so callers skip one group first to reach the parenthesised ones.
 */
#include "pattern/ReResult.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {
std::unique_ptr<regoff_t[]> CopyRegisters(const regoff_t* p, WORD n) {
    if (p == nullptr || n == 0)
        return nullptr;
    std::unique_ptr<regoff_t[]> copy(new regoff_t[n]);
    std::copy(p, p + n, copy.get());
    return copy;
}
} // namespace

ReResult::ReResult(WORD nCount)
    : m_nRegs(nCount), m_nStatus(0), m_pszSubject(nullptr), m_nNextGroup(0) {
    if (nCount != 0) {
        m_pStarts.reset(new regoff_t[nCount]);
        m_pEnds.reset(new regoff_t[nCount]);
        std::fill(m_pStarts.get(), m_pStarts.get() + nCount, -1);
        std::fill(m_pEnds.get(), m_pEnds.get() + nCount, -1);
    }
}

ReResult::ReResult(const ReResult& other)
    : m_nRegs(other.m_nRegs), m_pStarts(CopyRegisters(other.m_pStarts.get(), other.m_nRegs)),
      m_pEnds(CopyRegisters(other.m_pEnds.get(), other.m_nRegs)), m_nStatus(other.m_nStatus),
      m_pszSubject(other.m_pszSubject), m_nNextGroup(other.m_nNextGroup) {}

// Taking the count down to 0 along with the arrays makes every index check fail on the moved-from
// result, so its null arrays are never read.
ReResult::ReResult(ReResult&& other) noexcept
    : m_nRegs(std::exchange(other.m_nRegs, 0)), m_pStarts(std::move(other.m_pStarts)),
      m_pEnds(std::move(other.m_pEnds)), m_nStatus(other.m_nStatus),
      m_pszSubject(other.m_pszSubject), m_nNextGroup(other.m_nNextGroup) {}

ReResult& ReResult::operator=(const ReResult& other) {
    if (this != &other) {
        // Copy first, so that a failed allocation leaves this result as it was.
        auto starts = CopyRegisters(other.m_pStarts.get(), other.m_nRegs);
        auto ends = CopyRegisters(other.m_pEnds.get(), other.m_nRegs);
        m_nRegs = other.m_nRegs;
        m_pStarts = std::move(starts);
        m_pEnds = std::move(ends);
        m_nStatus = other.m_nStatus;
        m_pszSubject = other.m_pszSubject;
        m_nNextGroup = other.m_nNextGroup;
    }
    return *this;
}

ReResult& ReResult::operator=(ReResult&& other) noexcept {
    if (this != &other) {
        m_nRegs = std::exchange(other.m_nRegs, 0);
        m_pStarts = std::move(other.m_pStarts);
        m_pEnds = std::move(other.m_pEnds);
        m_nStatus = other.m_nStatus;
        m_pszSubject = other.m_pszSubject;
        m_nNextGroup = other.m_nNextGroup;
    }
    return *this;
}

ReResult::~ReResult() = default;

SHORT ReResult::ClampStatus(regoff_t nEngineStatus) {
    // Callers test only the sign; a long match must not wrap into "no match".
    constexpr regoff_t kMax = std::numeric_limits<SHORT>::max();
    if (nEngineStatus > kMax)
        return static_cast<SHORT>(kMax);
    // The engine's -1 and -2 pass unchanged and anything lower becomes -2, while at the other end
    // 70000 becomes 32767.
    if (nEngineStatus < -2)
        return -2;
    return static_cast<SHORT>(nEngineStatus);
}

regoff_t ReResult::GroupLength(int i) const {
    if (i < 0 || i >= m_nRegs || m_pStarts[i] < 0)
        return 0;
    return m_pEnds[i] - m_pStarts[i];
}

void ReResult::SkipGroups(int n) {
    m_nNextGroup = static_cast<SHORT>(m_nNextGroup + n);
}

LPCSTR ReResult::FindGroup(LPCSTR pszText, int nIndex, regoff_t* pnLength) {
    if (pszText != nullptr)
        m_pszSubject = pszText;
    // Without a subject the cursor stays where it is.
    if (m_pszSubject == nullptr)
        return nullptr;
    int i = nIndex;
    if (nIndex == -1)
        i = m_nNextGroup;
    // The cursor moves before the group is tested, so a group that took no part still uses up its
    // turn. With "(a)?(b)" on "b" and the cursor at 1, the first read finds nothing and the second
    // gets "b".
    m_nNextGroup = static_cast<SHORT>(i + 1);
    if (i < 0 || i >= m_nRegs || m_pStarts[i] < 0)
        return nullptr;
    if (pnLength != nullptr)
        *pnLength = m_pEnds[i] - m_pStarts[i];
    // The text does not end where the group ends; only the length tells that.
    return m_pszSubject + m_pStarts[i];
}

LPCSTR ReResult::NextGroupStart(regoff_t* pnLength) {
    return FindGroup(nullptr, -1, pnLength);
}

int ReResult::GetGroupText(LPSTR pszBuffer, UINT nSize, LPCSTR pszText, int nIndex) {
    regoff_t nLength = 0;
    // The group is consumed even when the buffer then turns out to be unusable.
    LPCSTR pszGroup = FindGroup(pszText, nIndex, &nLength);
    // With no room at all there is not even space for the null.
    if (pszGroup == nullptr || nSize == 0 || pszBuffer == nullptr)
        return -1;
    // A group of 10 bytes and nSize 4 give n = 3, with the null at index 3. The test for nSize 0
    // above keeps nSize - 1 from wrapping.
    size_t n = std::min(static_cast<size_t>(nLength), static_cast<size_t>(nSize - 1));
    std::strncpy(pszBuffer, pszGroup, n);
    pszBuffer[n] = '\0';
    return 0;
}

ReResult& ReResult::operator>>(SHORT& n) {
    if (LPCSTR p = NextGroupStart())
        n = static_cast<SHORT>(std::strtol(p, nullptr, 10)); // atoi, without its overflow
    return *this;
}

ReResult& ReResult::operator>>(char& ch) {
    if (LPCSTR p = NextGroupStart())
        ch = *p;
    return *this;
}
