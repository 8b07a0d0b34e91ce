/*
 * Formats into a buffer of known size and reports the bytes actually stored.
 */
#include "platform/core/format.h"

#include <cstdio>
#include <cstring>

int AfxFormatBoundedV(LPSTR buf, size_t size, LPCSTR fmt, va_list args) {
    if (buf == nullptr || size == 0)
        return 0;
    if (fmt == nullptr) {
        buf[0] = '\0';
        return 0;
    }
    int n = std::vsnprintf(buf, size, fmt, args);
    if (n < 0) {
        buf[0] = '\0';
        return 0;
    }
    // vsnprintf returns the uncut length: 1234567890 into 8 bytes gives 10, but 7 digits are
    // stored.
    if (static_cast<size_t>(n) >= size)
        n = static_cast<int>(size - 1);
    return n;
}

int AfxFormatBounded(LPSTR buf, size_t size, LPCSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = AfxFormatBoundedV(buf, size, fmt, args);
    va_end(args);
    return n;
}
