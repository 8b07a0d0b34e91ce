/*
 * Writes each text as one line, a null one as an empty line, and answers message boxes from their
 * type alone.
 */
#include "tools/tree/ConsoleServices.h"

#include <cstdio>

void CConsoleServices::SetStatusText(LPCSTR lpszText, BOOL) {
    std::fprintf(stderr, "%s\n", lpszText ? lpszText : "");
}

int CConsoleServices::MessageBox(LPCSTR lpszText, UINT nType) {
    std::fprintf(stderr, "%s\n", lpszText ? lpszText : "");
    return AfxDefaultMessageBoxAnswer(nType);
}
