#include "model/GroupMatcher.h"

#include "model/Windows1252.h"
#include "pattern/PatternLimits.h"
#include "platform/core/text.h"

#include <algorithm>
#include <string>

CGroupMatcher::CGroupMatcher() : m_typed(nullptr, g_nPatternSyntax) {}

CGroupMatcher::~CGroupMatcher() = default;

LPCSTR CGroupMatcher::Compile(const CString& strPattern) {
    m_pOther.reset();
    const std::string_view typed = strPattern.View();
    LPCSTR pszError = m_typed.Compile(strPattern);
    if (pszError != nullptr)
        return pszError;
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

bool CGroupMatcher::Matches(const CString& strName) {
    CrePattern* pPattern = &m_typed;
    if (m_pOther != nullptr && AfxIsValidUtf8(strName.View()) != m_bTypedIsUtf8)
        pPattern = m_pOther.get();
    return pPattern->SearchStatus(strName, 0, 0, 0) >= 0;
}
