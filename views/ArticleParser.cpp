#include "views/ArticleParser.h"

#include "pattern/CrePattern.h"
#include "pattern/CreResult.h"
#include "platform/core/format.h"
#include "resources/resource.h"

#include <cstring>

namespace {

CString LoadStringOf(UINT nID) {
    CString str;
    str.LoadString(nID);
    return str;
}

BOOL IsLineEnd(char ch) {
    return ch == '\r' || ch == '\n';
}

// The length of the header block at the start of pszText. Each line must
// match from its own first character: a search that found a colon further
// down would otherwise swallow the lines without one in between. An anchored
// match also keeps the cost linear in the text's length.
int HeaderBlockLength(CrePattern& headerLine, LPCSTR pszText, int nLength) {
    int nPos = 0;
    for (;;) {
        // The remaining length is given, so no call measures the text again.
        const int nRest = nLength - nPos;
        CreResult r = headerLine.Match(pszText + nPos, 0, nRest);
        if (r.m_nStatus < 0)
            return nPos;
        // The match runs to the line feed; one more steps over it.
        const long long nNext = nPos + static_cast<long long>(r.GroupLength(0)) + 1;
        nPos = nNext > nLength ? nLength : static_cast<int>(nNext);
        if (nPos == nLength)
            return nPos;
    }
}

} // namespace

CArticleParts ParseArticle(LPCSTR pszText) {
    CArticleParts parts;
    // A private copy: the header text is ended by a null in it.
    CString strCopy(pszText != nullptr ? pszText : "");
    const int nLength = strCopy.GetLength();
    LPSTR pszCopy = strCopy.GetBuffer(nLength);

    CrePattern subject(LoadStringOf(IDS_SUBJECT_PATTERN), g_nPatternSyntax);
    CrePattern from(LoadStringOf(IDS_FROM_PATTERN), g_nPatternSyntax);
    CrePattern headerLine(LoadStringOf(IDS_HEADER_LINE_PATTERN), g_nPatternSyntax);
    CrePattern organization(LoadStringOf(IDS_ORGANIZATION_PATTERN), g_nPatternSyntax);

    // Split. Only the line end that closes a header block is dropped: the CR
    // (or LF) of the empty line after the last header line. The blank lines
    // after it are skipped too, so the body starts with its first text.
    const int nHeader = HeaderBlockLength(headerLine, pszCopy, nLength);
    int nBody = nHeader;
    if (nHeader > 0 && nHeader < nLength && IsLineEnd(pszCopy[nHeader])) {
        ++nBody;
        while (nBody < nLength && IsLineEnd(pszCopy[nBody]))
            ++nBody;
    }
    parts.m_strBody = CString(pszCopy + nBody, nLength - nBody);
    pszCopy[nHeader] = '\0';
    parts.m_strHeader = CString(pszCopy, nHeader);

    // From here on every search covers the header text only.
    LPCSTR pszHeader = pszCopy;

    CreResult rSubject = subject.Search(pszHeader);
    if (rSubject.m_nStatus >= 0) {
        rSubject.SkipGroups(1);
        rSubject >> parts.m_strCaption;
    }
    if (parts.m_strCaption.IsEmpty())
        parts.m_strCaption.LoadString(IDS_UNTITLED_ARTICLE);

    CString strOrganization;
    CreResult rOrganization = organization.Search(pszHeader);
    if (rOrganization.m_nStatus >= 0) {
        rOrganization.SkipGroups(1);
        rOrganization >> strOrganization;
    }

    CreResult rFrom = from.Search(pszHeader);
    if (rFrom.m_nStatus >= 0) {
        CString strAddress;
        CString strFullName;
        rFrom.SkipGroups(1);
        rFrom >> strAddress >> strFullName;
        const CString& strShown = strFullName.IsEmpty() ? strAddress : strFullName;
        char szStatus[128];
        if (strOrganization.IsEmpty())
            wsprintf(szStatus, LoadStringOf(IDS_LOADED_ARTICLE_BY), strShown);
        else
            wsprintf(szStatus, LoadStringOf(IDS_LOADED_ARTICLE_BY_FROM), strShown, strOrganization);
        parts.m_bHasStatus = TRUE;
        parts.m_strStatus = szStatus;
    }

    strCopy.ReleaseBuffer(nHeader);
    return parts;
}
