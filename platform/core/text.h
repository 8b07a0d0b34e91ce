// Bytes shown as text.
//
// Strings in the program are bytes. Where they become characters (on screen,
// in the collation, in the automation transcript) they are read as UTF-8 when
// they are valid UTF-8, and as Windows-1252 otherwise.
#pragma once

#include <string>
#include <string_view>

bool AfxIsValidUtf8(std::string_view bytes);
// The bytes as UTF-8: unchanged when valid UTF-8, else decoded from Windows-1252.
std::string AfxBytesToUtf8(std::string_view bytes);
// The reverse: UTF-8 text as the bytes the program keeps. Text that
// Windows-1252 can hold becomes those bytes only when the UTF-8 form would not
// be read back the same way; otherwise the UTF-8 bytes are kept as they are.
std::string AfxUtf8ToBytes(std::string_view utf8);
// Appends the UTF-16 code units of the bytes read as above.
void AfxBytesToUtf16(std::string_view bytes, std::u16string& out);
