#include "pattern/CreResult.h"

#include <utility>

IMPLEMENT_DYNAMIC(CreResult, CObject)

CreResult::~CreResult() = default;

CreResult& CreResult::operator=(const ReResult& other) {
    ReResult::operator=(other);
    return *this;
}

CreResult& CreResult::operator=(ReResult&& other) noexcept {
    ReResult::operator=(std::move(other));
    return *this;
}

CreResult& CreResult::operator>>(CString& s) {
    // Every group lies inside the whole match, so group 0's length is room
    // enough for any of them.
    const int nOldLength = s.GetLength();
    const int nRoom = static_cast<int>(GroupLength(0)) + 1;
    LPSTR p = s.GetBuffer(nRoom);
    if (GetGroupText(p, static_cast<UINT>(nRoom)) == 0)
        s.ReleaseBuffer(-1);
    else
        s.ReleaseBuffer(nOldLength);
    return *this;
}
