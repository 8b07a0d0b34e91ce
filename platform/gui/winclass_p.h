// Window classes: the class style, cursor, background brush and icon that
// windows of a class share.
#pragma once

#include "platform/gui/winconst.h"

#include <string>

struct AfxWndClass {
    std::string name;
    UINT nStyle = 0;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    HICON hIcon = nullptr;
};

// The class of a name from AfxRegisterWndClass; the default class for null
// or a name that was never registered.
const AfxWndClass* AfxFindWndClass(LPCSTR lpszClassName);
