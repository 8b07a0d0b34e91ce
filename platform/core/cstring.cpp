#include "platform/core/cstring.h"

#include "platform/core/collate.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {
// The shared empty string: a header of zero length followed by a null byte.
// It is never written to or freed.
struct EmptyBlock {
    int nDataLength = 0;
    int nAllocLength = 0;
    char data[8] = {0};
};
EmptyBlock g_emptyBlock;
char* EmptyData() {
    return g_emptyBlock.data;
}
} // namespace

static_assert(sizeof(int) * 2 == 8, "header layout");
// The byte before a heap string's text must be the high byte of its
// capacity (see the header): a big-endian port needs another layout.
static_assert(std::endian::native == std::endian::little, "the form's mark is an int's high byte");

bool CString::IsShared() const {
    return m_pchData == EmptyData();
}

CString::CString() : m_pchData(EmptyData()) {}

CString::CString(const CString& other) : m_pchData(EmptyData()) {
    AssignCopy(other.m_pchData, other.GetLength());
}

CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) {
    other.m_pchData = EmptyData();
    if (IsPlaced()) {
        // The block stays with the string that was placed there.
        other.m_pchData = m_pchData;
        m_pchData = EmptyData();
        AssignCopy(other.m_pchData, other.GetLength());
    }
}

CString::CString(LPCSTR psz) : m_pchData(EmptyData()) {
    if (psz != nullptr)
        AssignCopy(psz, static_cast<int>(std::strlen(psz)));
}

CString::CString(LPCSTR pch, int nLength) : m_pchData(EmptyData()) {
    if (pch != nullptr && nLength > 0)
        AssignCopy(pch, nLength);
}

CString::CString(char ch, int nRepeat) : m_pchData(EmptyData()) {
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        std::memset(m_pchData, ch, static_cast<size_t>(nRepeat));
    }
}

CString::CString(std::string_view sv) : m_pchData(EmptyData()) {
    AssignCopy(sv.data(), static_cast<int>(sv.size()));
}

CString::~CString() {
    Release();
}

void CString::Release() {
    if (!IsShared() && !IsPlaced())
        std::free(GetHeader());
    m_pchData = EmptyData();
}

void CString::AssignPlaced(void* pBlock, LPCSTR pch, int nLength) {
    Release();
    if (nLength <= 0)
        return;
    auto* pBytes = static_cast<unsigned char*>(pBlock);
    char* data;
    if (nLength <= s_nShortLimit) {
        pBytes[0] = static_cast<unsigned char>(nLength & 0xFF);
        pBytes[1] = static_cast<unsigned char>(s_nShortMark | static_cast<unsigned>(nLength >> 8));
        data = reinterpret_cast<char*>(pBytes + 2);
    } else {
        const Header h = {nLength, -1};
        std::memcpy(pBytes, &h, sizeof h);
        data = reinterpret_cast<char*>(pBytes + sizeof h);
    }
    std::memcpy(data, pch, static_cast<size_t>(nLength));
    data[nLength] = '\0';
    m_pchData = data;
}

bool CString::SharePlacedTail(const CString& placed, int nFirst) {
    if (!placed.IsPlaced())
        return false;
    const int nLength = placed.GetLength();
    if (nFirst == 0) {
        SharePlaced(placed);
        return true;
    }
    // The byte before the end is its mark, and the end's length is read to
    // the first null: one inside would cut the text short.
    if (nFirst < 0 || nFirst >= nLength)
        return false;
    LPCSTR pchTail = placed.m_pchData + nFirst;
    if (pchTail[-1] != static_cast<char>(s_nTailMark) ||
        std::memchr(pchTail, '\0', static_cast<size_t>(nLength - nFirst)) != nullptr)
        return false;
    Release();
    m_pchData = const_cast<char*>(pchTail); // the block stays its placer's (see the header)
    return true;
}

void CString::SharePlacedUnread(const CString& placed, int nFirst) {
    Release();
    m_pchData = placed.m_pchData + nFirst;
}

void CString::ForgetPlacedUnread() {
    m_pchData = EmptyData();
}

void CString::OwnTail() {
    if (IsTailText(m_pchData))
        AssignCopy(m_pchData, GetLength()); // a placed string has no room: a new block
}

CString::Header* CString::NewHeapBlock(int nRoom) {
    nRoom = RoomFor(nRoom);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + static_cast<size_t>(nRoom) + 1));
    if (h == nullptr)
        throw std::bad_alloc();
    h->nAllocLength = nRoom;
    return h;
}

void CString::SharePlaced(const CString& placed) {
    SharePlacedText(placed.m_pchData, placed.GetLength());
}

void CString::SharePlacedText(LPCSTR pchText, int nLength) {
    // Only the very text of a placed block of that length is shown: a heap
    // string's block would be freed under this one, and a wrong length would
    // read past the block's end.
    if (nLength <= 0 || !IsPlacedText(pchText) || LengthOf(pchText) != nLength ||
        pchText[nLength] != '\0') {
        AssignCopy(pchText, nLength);
        return;
    }
    Release();
    m_pchData = const_cast<char*>(pchText); // the block stays its placer's (see the header)
}

void CString::Empty() {
    Release();
}

// Allocates room for nLen bytes and a null; the string then has length nLen.
void CString::AllocBuffer(int nLen) {
    Release();
    if (nLen <= 0)
        return;
    Header* h = NewHeapBlock(nLen);
    h->nDataLength = nLen;
    m_pchData = reinterpret_cast<char*>(h + 1);
    m_pchData[nLen] = '\0';
}

void CString::AssignCopy(LPCSTR pch, int nLen) {
    if (nLen <= 0) {
        Release();
        return;
    }
    const int nCapacity = Capacity();
    if (nCapacity >= nLen && (pch < m_pchData || pch > m_pchData + nCapacity)) {
        std::memcpy(m_pchData, pch, static_cast<size_t>(nLen));
        GetHeader()->nDataLength = nLen;
        m_pchData[nLen] = '\0';
        return;
    }
    CString copy;
    copy.AllocBuffer(nLen);
    std::memcpy(copy.m_pchData, pch, static_cast<size_t>(nLen));
    std::swap(m_pchData, copy.m_pchData);
}

void CString::ConcatInPlace(LPCSTR pch, int nLen) {
    if (nLen <= 0)
        return;
    int old = GetLength();
    if (Capacity() >= old + nLen) {
        std::memmove(m_pchData + old, pch, static_cast<size_t>(nLen));
        GetHeader()->nDataLength = old + nLen;
        m_pchData[old + nLen] = '\0';
        return;
    }
    // Grow geometrically so that repeated appends stay linear.
    int newAlloc = std::max(old + nLen, old + old / 2);
    Header* h = NewHeapBlock(newAlloc);
    char* data = reinterpret_cast<char*>(h + 1);
    std::memcpy(data, m_pchData, static_cast<size_t>(old));
    std::memcpy(data + old, pch, static_cast<size_t>(nLen));
    h->nDataLength = old + nLen;
    data[old + nLen] = '\0';
    Release();
    m_pchData = data;
}

char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
    if (nIndex >= 0 && nIndex < GetLength()) {
        OwnTail();
        m_pchData[nIndex] = ch;
    }
}

const CString& CString::operator=(const CString& src) {
    if (this != &src)
        AssignCopy(src.m_pchData, src.GetLength());
    return *this;
}

const CString& CString::operator=(CString&& src) noexcept {
    if (this != &src) {
        if (src.IsPlaced()) {
            AssignCopy(src.m_pchData, src.GetLength());
            return *this;
        }
        Release();
        std::swap(m_pchData, src.m_pchData);
    }
    return *this;
}

const CString& CString::operator=(LPCSTR psz) {
    AssignCopy(psz, psz ? static_cast<int>(std::strlen(psz)) : 0);
    return *this;
}

const CString& CString::operator=(char ch) {
    AssignCopy(&ch, 1);
    return *this;
}

const CString& CString::operator+=(const CString& s) {
    if (&s == this) {
        CString copy(s);
        ConcatInPlace(copy.m_pchData, copy.GetLength());
    } else {
        ConcatInPlace(s.m_pchData, s.GetLength());
    }
    return *this;
}

const CString& CString::operator+=(LPCSTR psz) {
    if (psz != nullptr) {
        CString copy(psz); // psz may point into this string
        ConcatInPlace(copy.m_pchData, copy.GetLength());
    }
    return *this;
}

const CString& CString::operator+=(char ch) {
    ConcatInPlace(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCSTR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(LPCSTR psz) const {
    return std::strcmp(m_pchData, psz ? psz : "");
}

int CString::CompareNoCase(LPCSTR psz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_pchData);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    for (;; ++a, ++b) {
        int ca = std::tolower(*a), cb = std::tolower(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > GetLength())
        nFirst = GetLength();
    if (nCount > GetLength() - nFirst) // not nFirst + nCount, which can overflow
        nCount = GetLength() - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return CString(m_pchData + GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR set) const {
    return Left(static_cast<int>(std::strspn(m_pchData, set)));
}

CString CString::SpanExcluding(LPCSTR set) const {
    return Left(static_cast<int>(std::strcspn(m_pchData, set)));
}

void CString::MakeUpper() {
    OwnTail();
    for (int i = 0; i < GetLength(); ++i)
        m_pchData[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_pchData[i])));
}

void CString::MakeLower() {
    OwnTail();
    for (int i = 0; i < GetLength(); ++i)
        m_pchData[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_pchData[i])));
}

void CString::MakeReverse() {
    OwnTail();
    std::reverse(m_pchData, m_pchData + GetLength());
}

void CString::TrimLeft() {
    int i = 0;
    while (i < GetLength() && std::isspace(static_cast<unsigned char>(m_pchData[i])))
        ++i;
    *this = Mid(i);
}

void CString::TrimRight() {
    int n = GetLength();
    while (n > 0 && std::isspace(static_cast<unsigned char>(m_pchData[n - 1])))
        --n;
    *this = Left(n);
}

int CString::Find(char ch) const {
    const void* p = std::memchr(m_pchData, ch, static_cast<size_t>(GetLength()));
    return p ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}

int CString::Find(LPCSTR sub) const {
    size_t pos = View().find(sub ? sub : "");
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    size_t pos = View().rfind(ch);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCSTR set) const {
    size_t pos = View().find_first_of(set ? set : "");
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

LPSTR CString::GetBuffer(int nMinBufLength) {
    // A placed or empty string has no room (0), so it always gets a block of
    // its own, even when asked for none.
    if (Capacity() < std::max(nMinBufLength, 1)) {
        int old = GetLength();
        int want = std::max(nMinBufLength, old);
        if (want <= 0)
            want = 1; // the caller wants a writable buffer even for nothing
        Header* h = NewHeapBlock(want);
        char* data = reinterpret_cast<char*>(h + 1);
        std::memcpy(data, m_pchData, static_cast<size_t>(old) + 1);
        h->nDataLength = old;
        Release();
        m_pchData = data;
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
    // A placed block was never handed out by GetBuffer, which gives the
    // string a block of its own.
    const int nCapacity = Capacity();
    if (nCapacity == 0)
        return;
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, static_cast<size_t>(nCapacity)));
    if (nNewLength > nCapacity)
        nNewLength = nCapacity;
    if (nNewLength == 0) {
        Release();
        return;
    }
    GetHeader()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    // A negative length would make every later reading of the string run
    // off its block; it means none.
    nNewLength = std::max(nNewLength, 0);
    GetBuffer(nNewLength); // a block of the string's own, never the empty one
    GetHeader()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
    return m_pchData;
}

BOOL CString::LoadString(UINT nID) {
    LPCSTR text = AfxFindString(nID);
    if (text == nullptr) {
        Empty();
        return FALSE;
    }
    *this = text;
    return TRUE;
}

bool operator==(const CString& a, const CString& b) {
    return a.View() == b.View();
}
bool operator==(const CString& a, LPCSTR b) {
    return a.Compare(b) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, LPCSTR b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return a.View() < b.View();
}
