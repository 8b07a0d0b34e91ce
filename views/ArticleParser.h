// ParseArticle: an article's text split into the two panes of the article
// view, with the caption and the status text that go with it.
//
// No window is involved, so the splitting and the header parsing can be
// tested and fuzzed on their own. The article view shows the parts.
#pragma once

#include "platform/core/cstring.h"

struct CArticleParts {
    // The leading lines that each contain a colon, each with its line end.
    CString m_strHeader;
    // Everything after the header block and the blank lines that follow it.
    CString m_strBody;
    // The Subject without its surrounding blanks, or "Untitled Article".
    CString m_strCaption;
    // TRUE when a From line with a parenthesised name was found; only then
    // does m_strStatus hold "Loaded article by ..." for the status bar.
    BOOL m_bHasStatus = FALSE;
    CString m_strStatus;
};

// Splits pszText (null: an empty text) with the header patterns of the
// string table, compiled anew on every call.
//
// The header block is the run of leading lines that each contain a colon,
// every one matched from its own first character. The line end that closes
// the block (the CR or LF of the empty line after it) is dropped together
// with the blank lines that follow; no character of content is ever
// dropped, so a text without header lines goes to the body whole.
CArticleParts ParseArticle(LPCSTR pszText);
