// Locale-aware comparison of byte strings.
#pragma once

#include "platform/core/types.h"

#include <string>
#include <string_view>

// Compares two strings in the root collation of the Unicode collation
// algorithm at tertiary strength: letters before digits order by letter
// first, case second (lowercase before uppercase). Strings that collate equal
// but differ in their bytes are ordered by their bytes, so the result is 0
// only for identical strings. Bytes are read as UTF-8 when they are valid
// UTF-8 and as Windows-1252 otherwise.
int lstrcmp(LPCSTR a, LPCSTR b);
int AfxCollate(std::string_view a, std::string_view b);

// Appends to key a byte string whose memcmp order is the order of lstrcmp:
// sign(memcmp(key(a), key(b))) == sign(lstrcmp(a, b)). Useful where one
// string is compared with many others.
void AfxAppendCollationKey(std::string_view text, std::string& key);
