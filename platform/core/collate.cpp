/*
 * Orders byte strings by ICU's root collation and breaks ties by raw bytes. AfxCollate compares
 * two strings directly, while AfxAppendCollationKey builds a key that carries the same two levels,
 * collation first and bytes second. Both take their collator from Collator(), so a change to its
 * attributes affects both orders alike.
 */
#include "platform/core/collate.h"

#include "platform/core/text.h"

#include <cstring>
#include <memory>
#include <unicode/ucol.h>

namespace {
struct CollatorDeleter {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator for the program's thread; ICU collators are not shared
// between threads.
UCollator* Collator() {
    // Opened on a thread's first call and closed when that thread ends. A failed open leaves null
    // for the rest of the thread, and callers then go by bytes alone.
    thread_local std::unique_ptr<UCollator, CollatorDeleter> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("", &status); // the root collation
        if (U_FAILURE(status))
            return std::unique_ptr<UCollator, CollatorDeleter>();
        ucol_setStrength(c, UCOL_TERTIARY);
        ucol_setAttribute(c, UCOL_CASE_FIRST, UCOL_LOWER_FIRST, &status);
        return std::unique_ptr<UCollator, CollatorDeleter>(c);
    }();
    return collator.get();
}

int ByteOrder(std::string_view a, std::string_view b) {
    int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}
} // namespace

int AfxCollate(std::string_view a, std::string_view b) {
    if (a == b)
        return 0;
    UCollator* c = Collator();
    if (c == nullptr)
        return ByteOrder(a, b);
    UCollationResult r;
    // The UTF-8 comparison needs both strings valid; if either is not, both are converted to
    // UTF-16 so that they are compared in one form.
    if ((IsAscii(a) || AfxIsValidUtf8(a)) && (IsAscii(b) || AfxIsValidUtf8(b))) {
        UErrorCode status = U_ZERO_ERROR;
        r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                             static_cast<int32_t>(b.size()), &status);
        if (U_FAILURE(status))
            return ByteOrder(a, b);
    } else {
        std::u16string ua, ub;
        AfxBytesToUtf16(a, ua);
        AfxBytesToUtf16(b, ub);
        r = ucol_strcoll(c, reinterpret_cast<const UChar*>(ua.data()), static_cast<int32_t>(ua.size()),
                         reinterpret_cast<const UChar*>(ub.data()), static_cast<int32_t>(ub.size()));
    }
    if (r == UCOL_LESS)
        return -1;
    if (r == UCOL_GREATER)
        return 1;
    return ByteOrder(a, b);
}

int lstrcmp(LPCSTR a, LPCSTR b) {
    // Null reads as an empty string, so null and "" compare equal.
    return AfxCollate(a ? std::string_view(a) : std::string_view(),
                      b ? std::string_view(b) : std::string_view());
}

void AfxAppendCollationKey(std::string_view text, std::string& key) {
    UCollator* c = Collator();
    if (c != nullptr) {
        std::u16string u;
        AfxBytesToUtf16(text, u);
        uint8_t buf[256];
        int32_t n = ucol_getSortKey(c, reinterpret_cast<const UChar*>(u.data()),
                                    static_cast<int32_t>(u.size()), buf, sizeof buf);
        // ICU returns the full size needed, even when the key did not fit. The buffer's contents
        // are then unusable, and the key is made again at its exact size.
        if (n > static_cast<int32_t>(sizeof buf)) {
            std::string big(static_cast<size_t>(n), '\0');
            ucol_getSortKey(c, reinterpret_cast<const UChar*>(u.data()), static_cast<int32_t>(u.size()),
                            reinterpret_cast<uint8_t*>(big.data()), n);
            key += big; // ends with its terminating zero byte
        } else if (n > 0) {
            key.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
        }
    }
    // The sort key ends with a zero byte that occurs nowhere inside it, so
    // equal keys fall through to the raw bytes: the tie-break of lstrcmp.
    // Raw bytes get an escape so that an embedded zero still orders first.
    for (unsigned char ch : text) {
        // Bytes 0 and 1 become 01 01 and 01 02, which keeps them in order and below byte 2. The
        // text "a" followed by a zero byte adds 61 01 01, so plain "a", adding 61, is its prefix
        // and sorts first.
        if (ch <= 1) {
            key += '\x01';
            key += static_cast<char>(ch + 1);
        } else {
            key += static_cast<char>(ch);
        }
    }
}
