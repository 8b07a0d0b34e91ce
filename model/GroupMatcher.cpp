#include "model/GroupMatcher.h"

#include "model/Windows1252.h"
#include "pattern/PatternLimits.h"
#include "pattern/RePattern.h"
#include "platform/core/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace {
// Letters, digits, "-" and "_" are ordinary characters of the pattern
// syntax wherever they stand: a pattern made only of them matches itself.
bool IsPlainWord(std::string_view pattern) {
    return !pattern.empty() && std::all_of(pattern.begin(), pattern.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '-' || ch == '_';
    });
}
} // namespace

CGroupMatcher::CGroupMatcher() : m_typed(nullptr, g_nPatternSyntax) {}

CGroupMatcher::~CGroupMatcher() = default;

LPCSTR CGroupMatcher::Compile(const CString& strPattern) {
    m_pOther.reset();
    m_shortcut = EShortcut::None;
    const std::string_view typed = strPattern.View();
    LPCSTR pszError = m_typed.Compile(strPattern);
    if (pszError != nullptr)
        return pszError;
    // The engine reads the pattern up to its first null, like the names.
    const std::string_view asRead(strPattern.GetString());
    if (asRead == ".") {
        m_shortcut = EShortcut::AnyCharacter;
    } else if (IsPlainWord(asRead)) {
        m_shortcut = EShortcut::Word;
        m_word.resize(asRead.size());
        std::transform(asRead.begin(), asRead.end(), m_word.begin(), RePatternFoldCase);
    }
    m_bBackReferences =
        MeasurePattern(typed.data(), typed.size(), g_nPatternSyntax).nBackReferences > 0;
    if (std::all_of(typed.begin(), typed.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        return nullptr; // the same bytes in either encoding
    m_bTypedIsUtf8 = AfxIsValidUtf8(typed);
    std::string other;
    if (m_bTypedIsUtf8) {
        std::optional<std::string> bytes = Utf8ToWindows1252(typed);
        if (!bytes)
            return nullptr; // a character Windows-1252 cannot show: no such name
        other = std::move(*bytes);
    } else {
        other = AfxBytesToUtf8(typed);
    }
    auto pOther = std::make_unique<CrePattern>(nullptr, g_nPatternSyntax);
    if (pOther->Compile(other.c_str()) == nullptr)
        m_pOther = std::move(pOther);
    return nullptr;
}

namespace {
// The bytes of x that are 0 have their top bit set in the result; so may
// bytes above the first such one, never bytes below it.
constexpr uint64_t ZeroBytes(uint64_t x) {
    constexpr uint64_t nOnes = 0x0101010101010101ULL;
    return (x - nOnes) & ~x & (nOnes << 7);
}
} // namespace

bool CGroupMatcher::WordAt(std::string_view name, size_t nAt) const {
    // A null in the name ends the comparison as a mismatch, as the end does.
    if (name.size() - nAt < m_word.size())
        return false;
    for (size_t k = 1; k < m_word.size(); ++k)
        if (RePatternFoldCase(name[nAt + k]) != m_word[k])
            return false;
    return true;
}

bool CGroupMatcher::MatchesWord(std::string_view name) const {
    // One pass up to the name's first null: at each byte that folds to the
    // word's first, the rest of the word is compared. Eight bytes at a time
    // are searched for such a byte or a null, and looked at one by one
    // from the first that may be one.
    const char chFirst = m_word[0];
    constexpr uint64_t nOnes = 0x0101010101010101ULL;
    const uint64_t nFirst = nOnes * static_cast<unsigned char>(chFirst);
    const uint64_t nFirstLower =
        nOnes * static_cast<unsigned char>(chFirst >= 'A' && chFirst <= 'Z' ? chFirst - 'A' + 'a'
                                                                            : chFirst);
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + sizeof(uint64_t) <= name.size(); i += sizeof(uint64_t)) {
            uint64_t x;
            std::memcpy(&x, name.data() + i, sizeof x);
            const uint64_t nMaybe =
                ZeroBytes(x) | ZeroBytes(x ^ nFirst) | ZeroBytes(x ^ nFirstLower);
            if (nMaybe == 0)
                continue;
            for (size_t k = i + static_cast<size_t>(std::countr_zero(nMaybe)) / 8;
                 k < i + sizeof(uint64_t); ++k) {
                if (name[k] == '\0')
                    return false;
                if (RePatternFoldCase(name[k]) == chFirst && WordAt(name, k))
                    return true;
            }
        }
    }
    for (; i < name.size() && name[i] != '\0'; ++i)
        if (RePatternFoldCase(name[i]) == chFirst && WordAt(name, i))
            return true;
    return false;
}

bool CGroupMatcher::Matches(const CString& strName) {
    // The engine matches a name up to its first null.
    switch (m_shortcut) {
    case EShortcut::AnyCharacter:
        for (const char* pch = strName.GetString(); *pch != '\0'; ++pch)
            if (*pch != '\n')
                return true;
        return false;
    case EShortcut::Word:
        return MatchesWord(strName.View());
    case EShortcut::None:
        break;
    }
    CrePattern* pPattern = &m_typed;
    if (m_pOther != nullptr && AfxIsValidUtf8(strName.View()) != m_bTypedIsUtf8)
        pPattern = m_pOther.get();
    return pPattern->SearchStatus(strName, 0, 0, 0) >= 0;
}
