// Device-independent bitmap structures, laid out byte for byte as stored in
// bitmap resources.
#pragma once

#include "platform/core/types.h"

#pragma pack(push, 2)
struct BITMAPINFOHEADER {
    DWORD biSize; // 40
    LONG biWidth;
    LONG biHeight; // positive: rows are stored bottom row first
    WORD biPlanes;
    WORD biBitCount; // 4 for the program's 16-colour pictures
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
#pragma pack(pop)

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");
static_assert(sizeof(RGBQUAD) == 4, "RGBQUAD is 4 bytes");

constexpr DWORD BI_RGB = 0;
constexpr DWORD CBM_INIT = 4;
constexpr UINT DIB_RGB_COLORS = 0;

// Bytes per stored pixel row: rows are padded to a multiple of 4 bytes.
constexpr DWORD DibRowBytes(LONG width, WORD bitCount) {
    return ((static_cast<DWORD>(width) * bitCount + 31) / 32) * 4;
}
