// Any text split and parsed as the article view does (window-free part).
#include "fuzz/FuzzSupport.h"

#include "platform/core/resources.h"
#include "views/ArticleParser.h"

#include <string>
#include <string_view>

namespace {
bool IsLineEnd(char ch) {
    return ch == '\r' || ch == '\n';
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    AfxRegisterResources();
    // The view is handed a null-ended text.
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    const std::string_view whole(text.c_str());

    const CArticleParts parts = ParseArticle(text.c_str());
    const std::string_view header = parts.m_strHeader.View();
    const std::string_view body = parts.m_strBody.View();

    // Nothing but the line ends between the parts is dropped, and nothing
    // is added.
    if (!whole.starts_with(header) || !whole.ends_with(body) ||
        header.size() + body.size() > whole.size())
        FuzzFail("the header and body are not the text's start and end");
    for (char ch : whole.substr(header.size(), whole.size() - header.size() - body.size()))
        if (!IsLineEnd(ch))
            FuzzFail("a character of content was dropped between header and body");

    // Every line of the header block holds a colon.
    std::string_view rest = header;
    while (!rest.empty()) {
        const size_t nEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, nEnd);
        if (line.find(':') == std::string_view::npos)
            FuzzFail("a header line without a colon: \"" + std::string(line) + "\"");
        rest.remove_prefix(nEnd == std::string_view::npos ? rest.size() : nEnd + 1);
    }

    if (parts.m_strCaption.IsEmpty())
        FuzzFail("an empty caption");
    if (parts.m_bHasStatus && (parts.m_strStatus.GetLength() > 127 ||
                               !parts.m_strStatus.View().starts_with("Loaded article by ")))
        FuzzFail("a status text of " + std::to_string(parts.m_strStatus.GetLength()) +
                 " characters: \"" + std::string(parts.m_strStatus.View()) + "\"");
    if (!parts.m_bHasStatus && !parts.m_strStatus.IsEmpty())
        FuzzFail("a status text without a From line");
    return 0;
}
