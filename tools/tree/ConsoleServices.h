// Application services for a console: status texts and message boxes go to
// the standard error stream; progress and the busy state are not shown.
#pragma once

#include "platform/core/appservices.h"

class CConsoleServices : public IAppServices {
public:
    void SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) override;
    void SetPercent(int) override {}
    void BeginLongOperation() override {}
    void EndLongOperation() override {}
    int MessageBox(LPCSTR lpszText, UINT nType) override;
};
