/*
 * Turns text, numbers, pointers and objects into diagnostic text. The insertion operators end in
 * Write, which picks the destination: the string given at construction, or the standard error
 * stream. An object takes control through its virtual Dump, which inserts into the same context.
 * The context only points at its target string, so that string must outlive it.
 */
#include "platform/core/dump.h"

#include "platform/core/cstring.h"
#include "platform/core/object.h"

#include <cstdio>
#include <cstring>

CDumpContext afxDump;

void CDumpContext::Write(const char* p, size_t n) {
    if (m_pTarget != nullptr)
        m_pTarget->append(p, n);
    else
        std::fwrite(p, 1, n, stderr);
}

CDumpContext& CDumpContext::operator<<(LPCSTR psz) {
    if (psz == nullptr)
        psz = "(null)";
    Write(psz, std::strlen(psz));
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& s) {
    Write(s.GetString(), static_cast<size_t>(s.GetLength()));
    return *this;
}

CDumpContext& CDumpContext::operator<<(char ch) {
    Write(&ch, 1);
    return *this;
}

namespace {
// The longest result is 20 characters for a 64-bit decimal, or 17 for a $ and 16 hexadecimal
// digits, so the text and its null fit in 32 bytes.
template <class T> void WriteNumber(CDumpContext& dc, const char* fmt, T v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    dc << static_cast<LPCSTR>(buf);
}
} // namespace

CDumpContext& CDumpContext::operator<<(int n) {
    WriteNumber(*this, "%d", n);
    return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned int n) {
    WriteNumber(*this, "%u", n);
    return *this;
}
CDumpContext& CDumpContext::operator<<(long n) {
    WriteNumber(*this, "%ld", n);
    return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned long n) {
    WriteNumber(*this, "%lu", n);
    return *this;
}
CDumpContext& CDumpContext::operator<<(short n) { return *this << static_cast<int>(n); }
CDumpContext& CDumpContext::operator<<(unsigned short n) {
    return *this << static_cast<unsigned int>(n);
}

CDumpContext& CDumpContext::operator<<(const void* p) {
    WriteNumber(*this, "$%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pObj) {
    if (pObj == nullptr)
        return *this << "NULL";
    pObj->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& obj) { return *this << &obj; }

// A string target already holds the bytes once Write returns, so only the stream has anything to
// flush.
void CDumpContext::Flush() {
    if (m_pTarget == nullptr)
        std::fflush(stderr);
}
