// CString: a string of bytes with its own length.
//
// Text is held as bytes, exactly as read from files and resources; only the
// windowing layer decides how bytes become characters on screen. The object is
// one pointer wide. An empty string points at a shared empty block, so empty
// strings (and the many folder names that become empty during insertion) cost
// no allocation.
#pragma once

#include "platform/core/types.h"

#include <cstring>
#include <string_view>

class CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(LPCSTR psz);
    CString(LPCSTR pch, int nLength);
    CString(char ch, int nRepeat = 1);
    explicit CString(std::string_view sv);
    ~CString();

    int GetLength() const { return LengthOf(m_pchData); }
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty();

    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_pchData; }
    LPCSTR GetString() const { return m_pchData; }
    std::string_view View() const { return std::string_view(m_pchData, GetLength()); }

    const CString& operator=(const CString& src);
    const CString& operator=(CString&& src) noexcept;
    const CString& operator=(LPCSTR psz);
    const CString& operator=(char ch);
    const CString& operator+=(const CString& s);
    const CString& operator+=(LPCSTR psz);
    const CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);

    // Byte-wise comparison, as strcmp.
    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR set) const;
    CString SpanExcluding(LPCSTR set) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimRight();

    int Find(char ch) const;
    int Find(LPCSTR sub) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR set) const;

    // Raw access: GetBuffer gives room for at least nMinBufLength bytes plus
    // a terminating null; ReleaseBuffer sets the length (strlen when -1).
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);

    // Replaces the contents by string-table entry nID; FALSE when there is none.
    BOOL LoadString(UINT nID);

    // A string may keep its text in a block that belongs to someone else (an
    // arena that releases many strings at once): such a block is never
    // freed by the string, and a move copies it rather than hand it on, so
    // no other string ever points into it. Changes that fit are made in
    // place; growing gives the string a block of its own.
    //
    // A placed block holds no room to grow, so it needs no capacity: a text
    // of up to PlacedShortLimit() bytes has a header of two bytes and no
    // alignment, which nearly halves what a tree's short names take. Longer
    // ones keep a heap block's header of eight bytes (see Header).
    static constexpr int PlacedShortLimit() { return s_nShortLimit; }
    static constexpr size_t PlacedBlockSize(int nLength) {
        return PlacedHeaderSize(nLength) + static_cast<size_t>(nLength) + 1;
    }
    static constexpr size_t PlacedBlockAlignment(int nLength) {
        return nLength <= s_nShortLimit ? 1 : alignof(Header);
    }
    // Replaces the contents by the bytes given, kept in pBlock (at least
    // PlacedBlockSize(nLength) bytes, aligned to PlacedBlockAlignment(nLength)).
    void AssignPlaced(void* pBlock, LPCSTR pch, int nLength);
    bool IsPlaced() const { return IsPlacedText(m_pchData); }
    // Shows the text of placed, a string kept in a placed block, from that
    // very block, which neither string frees. The block is one: a change
    // made in place (SetAt, MakeUpper...) shows in both, while one that
    // assigns or grows gives the changed string a block of its own. Whoever
    // owns the block must keep it until this string is gone or changed. A
    // string that is not placed is copied.
    void SharePlaced(const CString& placed);
    // The same for pchText, the text of a CString of nLength bytes that may
    // have been placed (the string itself may be gone: its block stays).
    void SharePlacedText(LPCSTR pchText, int nLength);
    // Shows the end of placed's text from byte nFirst on, where a dotted
    // name's last components begin, from placed's very block: a tree's
    // group node is named by the end of its record's name. The end must
    // follow a '.' and hold no null, as its length is found by reading to
    // the null the whole text ends with. Such a string is placed, never
    // frees the block and never changes it: a change in place gives it a
    // block of its own first. false, the string unchanged, when placed is
    // not placed or its end is not of that kind; nFirst 0 shares the whole.
    bool SharePlacedTail(const CString& placed, int nFirst);
    // SharePlacedTail for a caller that knows, by where its text lies or
    // because it asked before, that placed is placed and that nFirst is 0
    // or an end SharePlacedTail takes: the text is shown without being
    // read, which on a large tree saves a wait for memory per name.
    void SharePlacedUnread(const CString& placed, int nFirst = 0);
    // Empties a string its caller knows to show a placed text, without
    // reading it (there is nothing to free).
    void ForgetPlacedUnread();

private:
    // A heap block (and the shared empty one) starts with this header; so
    // does a placed block of more than PlacedShortLimit() bytes, with
    // nAllocLength -1. The byte just before a string's text tells the forms
    // apart: in a heap block it is the high byte of nAllocLength, which is
    // never negative, so below 0x80, and never '.' (a room whose high byte
    // would be '.' is made larger, see RoomFor); a placed block sets it to
    // 0x80 or more, and the end of a placed dotted name shown on its own
    // (SharePlacedTail) has the name's '.' there:
    //   short placed: [length & 0xFF] [0x80 | length >> 8] text... '\0'
    //   long placed:  {nDataLength, -1} text... '\0'  (the byte is 0xFF)
    //   placed tail:  ... '.' text... '\0'  (the length is read to the null)
    // Reading the high byte there assumes a little-endian int, as on every
    // machine this program is built for (cstring.cpp asserts it).
    struct Header {
        int nDataLength;
        int nAllocLength;
    };
    static constexpr unsigned s_nShortMark = 0x80;
    static constexpr unsigned s_nLongMark = 0xFF;
    static constexpr unsigned s_nTailMark = '.';
    static constexpr int s_nShortLimit =
        static_cast<int>(((s_nLongMark - 1 - s_nShortMark) << 8) | 0xFF);
    static constexpr size_t PlacedHeaderSize(int nLength) {
        return nLength <= s_nShortLimit ? 2 : sizeof(Header);
    }
    static unsigned MarkOf(LPCSTR pchText) { return static_cast<unsigned char>(pchText[-1]); }
    static bool IsPlacedText(LPCSTR pchText) {
        const unsigned nMark = MarkOf(pchText);
        return nMark >= s_nShortMark || nMark == s_nTailMark;
    }
    static bool IsTailText(LPCSTR pchText) { return MarkOf(pchText) == s_nTailMark; }
    // The length of the string whose text is pchText, whatever its form. On
    // the paths that compare names: one test of the byte before the text,
    // and for a tail (a short last component, mostly) a read to its null.
    static int LengthOf(LPCSTR pchText) {
        const unsigned nMark = MarkOf(pchText);
        if (nMark - s_nShortMark < s_nLongMark - s_nShortMark)
            return static_cast<int>(((nMark & 0x7F) << 8) |
                                    static_cast<unsigned char>(pchText[-2]));
        if (nMark == s_nTailMark)
            return static_cast<int>(std::strlen(pchText));
        int nLength;
        std::memcpy(&nLength, pchText - sizeof(Header), sizeof nLength);
        return nLength;
    }
    // The room a heap block is made with for at least nRoom bytes: nRoom,
    // unless its high byte would read as a tail's mark.
    static constexpr int RoomFor(int nRoom) {
        return static_cast<unsigned>(nRoom) >> 24 == s_nTailMark
                   ? static_cast<int>((s_nTailMark + 1) << 24)
                   : nRoom;
    }
    // A heap block with room for nRoom bytes (RoomFor) and a null, its
    // length not set.
    static Header* NewHeapBlock(int nRoom);
    // A tail is never changed where it lies: it gets a block of its own.
    void OwnTail();
    Header* GetHeader() const { return reinterpret_cast<Header*>(m_pchData) - 1; }
    // The bytes this string may hold in its own block: a heap block's room
    // (at least 1), none for a placed string or the shared empty one, so
    // that nothing reads a heap header off a placed block.
    int Capacity() const { return IsPlaced() ? 0 : GetHeader()->nAllocLength; }
    bool IsShared() const;
    void AllocBuffer(int nLen);
    void AssignCopy(LPCSTR pch, int nLen);
    void ConcatInPlace(LPCSTR pch, int nLen);
    void Release();

    char* m_pchData;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator<(const CString& a, const CString& b);
