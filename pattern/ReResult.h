// The result of one match or search: the register set, the engine's status,
// the text the registers count from and a cursor over the groups.
//
// Callers read a result like a stream: skip group 0 (the whole match), then
// extract the groups they want in order. A result owns its two register
// arrays but not its subject, which must stay alive and unchanged while
// groups are read.
#pragma once

#include "platform/core/types.h"

#include <memory>
#include <regex.h>

#ifndef __USE_GNU
#error "the GNU form of <regex.h> is needed (_GNU_SOURCE)"
#endif

class ReResult {
public:
    // A result of nCount registers, all marked as taking no part in a match,
    // so that reading a result that never matched finds no group.
    explicit ReResult(WORD nCount);
    ReResult(const ReResult& other);
    ReResult(ReResult&& other) noexcept;
    ReResult& operator=(const ReResult& other);
    ReResult& operator=(ReResult&& other) noexcept;
    virtual ~ReResult();

    // End minus start of register i; 0 for a group that took no part, and
    // for an index that is not a register.
    regoff_t GroupLength(int i) const;
    // Moves the cursor on by n groups without reading them.
    void SkipGroups(int n);
    // Copies one group into pszBuffer (at most nSize - 1 bytes and a null).
    // pszText, when given, becomes the subject; nIndex -1 reads the group at
    // the cursor and advances it, another index reads that group and puts the
    // cursor after it. Returns 0, or -1 when there is nothing to copy: no
    // subject, no such group, a group that took no part, or no room at all
    // (nSize 0). The buffer is left untouched on -1.
    int GetGroupText(LPSTR pszBuffer, UINT nSize, LPCSTR pszText = nullptr, int nIndex = -1);

    // Reads the group at the cursor as atoi reads its start; unchanged when
    // there is no such group. The cursor advances either way.
    ReResult& operator>>(SHORT& n);
    // Reads the character at the start of the group at the cursor.
    ReResult& operator>>(char& ch);

    // The first three fields are the engine's register set.
    WORD m_nRegs;
    std::unique_ptr<regoff_t[]> m_pStarts;
    std::unique_ptr<regoff_t[]> m_pEnds;
    // For a match the length matched, for a search the position of the
    // match; -1 for no match, -2 for a failure of the engine. A value beyond
    // the 16-bit range reads as 32767, so it never looks like a failure.
    SHORT m_nStatus;
    LPCSTR m_pszSubject;
    SHORT m_nNextGroup;

    // The status as stored from the engine's return value.
    static SHORT ClampStatus(regoff_t nEngineStatus);

protected:
    // Finds the group at the cursor (advancing it): its first character, or
    // null when there is no subject or no such group.
    LPCSTR NextGroupStart(regoff_t* pnLength = nullptr);
    // Steps 1 to 4 of every extraction: the group's start, or null.
    LPCSTR FindGroup(LPCSTR pszText, int nIndex, regoff_t* pnLength);
};
