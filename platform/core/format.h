// wsprintf: formatting into a fixed buffer that is never overrun.
//
// The buffer is passed as an array, so its size is known here: a result that
// does not fit is cut to the buffer's size minus one and ended with a null.
// The conversions are those of the classic function: %d %i %u %x %X %c %s %%
// with flags, width, precision and the l and h size prefixes. A CString may be
// passed for %s.
#pragma once

#include "platform/core/cstring.h"

#include <cstdarg>
#include <cstddef>

// Formats into buf, at most size - 1 bytes plus a null; returns the number
// of bytes stored.
int AfxFormatBounded(LPSTR buf, size_t size, LPCSTR fmt, ...);
int AfxFormatBoundedV(LPSTR buf, size_t size, LPCSTR fmt, va_list args);

namespace pelix_detail {
template <class T> inline T FormatArg(T v) { return v; }
inline LPCSTR FormatArg(const CString& s) { return s.GetString(); }
} // namespace pelix_detail

template <size_t N, class... Args> int wsprintf(char (&buf)[N], LPCSTR fmt, const Args&... args) {
    return AfxFormatBounded(buf, N, fmt, pelix_detail::FormatArg(args)...);
}

// For a buffer known only by pointer, the size must be given.
template <class... Args>
int wsprintfn(LPSTR buf, size_t size, LPCSTR fmt, const Args&... args) {
    return AfxFormatBounded(buf, size, fmt, pelix_detail::FormatArg(args)...);
}
