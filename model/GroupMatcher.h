// CGroupMatcher: the user's search pattern, matched against each name in the
// encoding the name is shown in.
//
// A name that is valid UTF-8 is shown as UTF-8 and any other as
// Windows-1252 ("norge.s\xf8r-tr\xf8ndelag" shows as norge.sør-trøndelag),
// while the Find dialog hands over what the user typed as UTF-8. A pattern
// with characters beyond ASCII is therefore compiled twice when it can be:
// as typed for the names shown as UTF-8, and in Windows-1252 for the others,
// so that typing "sør" finds both kinds of name.
//
// Two patterns that users type most are answered without the engine, which
// spends most of its time per name setting up the match: "." (every name
// holding a character other than a line feed, which is what the engine's
// "." matches) and a plain word of letters, digits, "-" and "_" (the word
// anywhere in the name, the letters a to z matching either case, as the
// engine's translate table makes them). Both give exactly the engine's
// answer; tests compare the two on real lists and on every byte.
#pragma once

#include "pattern/CrePattern.h"
#include "platform/core/cstring.h"

#include <memory>
#include <string>
#include <string_view>

class CGroupMatcher {
public:
    CGroupMatcher();
    ~CGroupMatcher();
    CGroupMatcher(const CGroupMatcher&) = delete;
    CGroupMatcher& operator=(const CGroupMatcher&) = delete;

    // Compiles the pattern; the engine's error text for the pattern as
    // typed, or null.
    LPCSTR Compile(const CString& strPattern);
    // Whether the pattern is found anywhere in the name.
    bool Matches(const CString& strName);
    // Whether the pattern refers back to a group ("\1" to "\9"): matching
    // it can take time beyond any bound on a long name.
    bool HasBackReferences() const { return m_bBackReferences; }

private:
    enum class EShortcut {
        None,         // ask the engine
        AnyCharacter, // "."
        Word,         // m_word anywhere, folded as the engine folds
    };
    bool MatchesWord(std::string_view name) const;
    // Whether the word stands in name at nAt, whose byte folds to its first.
    bool WordAt(std::string_view name, size_t nAt) const;

    CrePattern m_typed;                   // as typed
    std::unique_ptr<CrePattern> m_pOther; // in the encoding of the other names, if any
    bool m_bTypedIsUtf8 = true;
    bool m_bBackReferences = false;
    EShortcut m_shortcut = EShortcut::None;
    std::string m_word; // a to z as A to Z
};
