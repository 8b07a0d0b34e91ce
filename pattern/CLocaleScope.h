// Runs the regex engine on bytes whatever the program's locale is.
//
// The engine decides at compile time, from the thread's locale, whether a
// character is one byte or a multibyte sequence. Names in a subscription file
// are bytes (often Latin-1), so every compile and match happens under the "C"
// locale, where each byte is one character and invalid UTF-8 cannot stop a
// match. Only the calling thread's locale changes, and only for the scope.
#pragma once

#include <locale.h>

class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};
