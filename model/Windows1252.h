// Text as Windows-1252 bytes, the encoding a name that is not valid UTF-8 is
// shown in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 text as Windows-1252 bytes, or nothing when the text is not
// valid UTF-8 or holds a character that Windows-1252 has no byte for.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);
