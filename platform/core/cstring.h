// CString: a string of bytes with its own length.
//
// Text is held as bytes, exactly as read from files and resources; only the
// windowing layer decides how bytes become characters on screen. The object is
// one pointer wide. An empty string points at a shared empty block, so empty
// strings (and the many folder names that become empty during insertion) cost
// no allocation.
#pragma once

#include "platform/core/types.h"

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

    int GetLength() const;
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
    static size_t PlacedBlockSize(int nLength) {
        return sizeof(Header) + static_cast<size_t>(nLength) + 1;
    }
    static constexpr size_t PlacedBlockAlignment() { return alignof(Header); }
    // Replaces the contents by the bytes given, kept in pBlock (at least
    // PlacedBlockSize(nLength) bytes, aligned to PlacedBlockAlignment()).
    void AssignPlaced(void* pBlock, LPCSTR pch, int nLength);
    bool IsPlaced() const { return GetHeader()->nAllocLength < 0; }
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

private:
    struct Header {
        int nDataLength;
        int nAllocLength;
    };
    Header* GetHeader() const { return reinterpret_cast<Header*>(m_pchData) - 1; }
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
