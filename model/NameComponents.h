// Taking dotted group names apart.
#pragma once

#include <string_view>

// The first component of a name (up to a "." or a space) and, in rest, what
// follows its separator: "comp.lang.c" gives "comp" and leaves "lang.c".
std::string_view TakeFirstComponent(std::string_view& rest);
