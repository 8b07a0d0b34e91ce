// Small readers shared by the pattern tests.
#pragma once

#include "pattern/ReResult.h"

#include <string>

// The text of group i of a result that matched, read with an explicit index.
inline std::string GroupText(ReResult& r, int i) {
    std::string buf(static_cast<size_t>(r.GroupLength(i)) + 1, '\0');
    if (r.GetGroupText(buf.data(), static_cast<UINT>(buf.size()), nullptr, i) != 0)
        return "<none>";
    buf.resize(buf.size() - 1);
    return buf;
}
