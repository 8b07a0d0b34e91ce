// The print dialog as the automation hook sees it.
#pragma once

#include "platform/core/types.h"

// Template id of the print dialog (the classic number) and its output-file
// edit: an answer that types a file name there prints to a PDF file.
constexpr UINT AFX_IDD_PRINT = 1538;
constexpr int AFX_IDC_PRINTFILE = 0x0480;
