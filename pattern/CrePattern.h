// RePattern with the run-time class information of CObject.
#pragma once

#include "pattern/RePattern.h"
#include "platform/core/object.h"

class CrePattern : public CObject, public RePattern {
    DECLARE_DYNAMIC(CrePattern)
public:
    CrePattern(LPCSTR pszPattern, reg_syntax_t nSyntax) : RePattern(pszPattern, nSyntax) {}
    ~CrePattern() override;
};
