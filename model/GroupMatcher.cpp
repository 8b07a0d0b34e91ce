#include "model/GroupMatcher.h"

#include "model/Windows1252.h"
#include "pattern/PatternLimits.h"
#include "pattern/RePattern.h"
#include "platform/core/text.h"

#include <algorithm>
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

bool CGroupMatcher::MatchesWord(const char* pszName) const {
    // One pass up to the name's null: at each byte that folds to the
    // word's first, the rest of the word is compared (a null in the name
    // ends that comparison as a mismatch).
    const char chFirst = m_word[0];
    const size_t nWord = m_word.size();
    for (const char* pch = pszName; *pch != '\0'; ++pch) {
        if (RePatternFoldCase(*pch) != chFirst)
            continue;
        size_t k = 1;
        while (k < nWord && RePatternFoldCase(pch[k]) == m_word[k])
            ++k;
        if (k == nWord)
            return true;
    }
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
        return MatchesWord(strName.GetString());
    case EShortcut::None:
        break;
    }
    CrePattern* pPattern = &m_typed;
    if (m_pOther != nullptr && AfxIsValidUtf8(strName.View()) != m_bTypedIsUtf8)
        pPattern = m_pOther.get();
    return pPattern->SearchStatus(strName, 0, 0, 0) >= 0;
}
