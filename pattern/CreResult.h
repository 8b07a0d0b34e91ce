// ReResult with the run-time class information of CObject and extraction into
// a string. Callers keep what Match and Search return in a CreResult:
//
//     CreResult r = pattern.Match(line);
//     if (r.m_nStatus >= 0) { r.SkipGroups(1); r >> name >> mark; }
#pragma once

#include "pattern/ReResult.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CreResult : public CObject, public ReResult {
    DECLARE_DYNAMIC(CreResult)
public:
    explicit CreResult(WORD nCount) : ReResult(nCount) {}
    CreResult(const ReResult& other) : ReResult(other) {}
    CreResult(ReResult&& other) noexcept : ReResult(std::move(other)) {}
    CreResult(const CreResult&) = default;
    CreResult(CreResult&&) noexcept = default;
    CreResult& operator=(const CreResult&) = default;
    CreResult& operator=(CreResult&&) noexcept = default;
    CreResult& operator=(const ReResult& other);
    CreResult& operator=(ReResult&& other) noexcept;
    ~CreResult() override;

    using ReResult::operator>>;
    // Reads the group at the cursor into s; s keeps its value when there is
    // no such group. The cursor advances either way.
    CreResult& operator>>(CString& s);
};
