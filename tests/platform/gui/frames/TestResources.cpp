/*
 * Holds constant menu, accelerator and string tables for the frame tests, and paints two 4-bit
 * bitmaps in memory the first time they are registered. AfxRegisterResources fills s_strip and
 * s_tools through MakeTestDib, points s_bitmaps at their bytes, gathers everything in s_tables and
 * hands that table's address to AfxSetResourceTables. The tables refer to each other by plain
 * pointer and count, so they all have static storage, and the two vectors must keep their buffers
 * unchanged once s_bitmaps points into them.
 */
#include "tests/platform/gui/frames/TestResources.h"

#include "platform/core/dib.h"
#include "platform/core/vkeys.h"

#include <cstring>

namespace {

// Shared by the main and the child menu. The item count is written by hand wherever a popup refers
// to this array, so a row added here needs the 3 raised in both s_mainMenu and s_childMenu.
const AFX_RC_MENUITEM s_fileItems[] = {
    {MF_STRING, ID_TEST_ALPHA, "&Alpha\tCtrl+A", nullptr, 0},
    {MF_SEPARATOR, 0, "", nullptr, 0},
    {MF_STRING, ID_APP_EXIT, "E&xit", nullptr, 0},
};
const AFX_RC_MENUITEM s_viewItems[] = {
    {MF_STRING, ID_VIEW_TOOLBAR, "&Toolbar", nullptr, 0},
    {MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar", nullptr, 0},
    {MF_STRING | MF_CHECKED, ID_TEST_GAMMA, "&Gamma", nullptr, 0},
    {MF_STRING, ID_TEST_BETA, "&Beta\tKeypad +", nullptr, 0},
};
const AFX_RC_MENUITEM s_windowItems[] = {
    {MF_STRING, ID_WINDOW_NEW, "&New Window", nullptr, 0},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade", nullptr, 0},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile", nullptr, 0},
    {MF_STRING, ID_WINDOW_ARRANGE, "&Arrange Icons", nullptr, 0},
};
const AFX_RC_MENUITEM s_helpItems[] = {
    {MF_STRING, ID_HELP_INDEX, "&Index", nullptr, 0},
    {MF_STRING, ID_APP_ABOUT, "&About...", nullptr, 0},
};
const AFX_RC_MENUITEM s_mainMenu[] = {
    {MF_POPUP, 0, "&File", s_fileItems, 3},
    {MF_POPUP, 0, "&Window", s_windowItems, 4},
    {MF_POPUP, 0, "&Help", s_helpItems, 2},
};
// Serves both IDR_TEST_CHILD and IDR_TEST_OTHER, so a change here shows up in the menus of both
// ids.
const AFX_RC_MENUITEM s_childMenu[] = {
    {MF_POPUP, 0, "&File", s_fileItems, 3},
    {MF_POPUP, 0, "&View", s_viewItems, 4},
    {MF_POPUP, 0, "&Window", s_windowItems, 4},
    {MF_POPUP, 0, "&Help", s_helpItems, 2},
};
const AFX_RC_MENU s_menus[] = {
    {IDR_TEST_MAIN, s_mainMenu, 3},
    {IDR_TEST_CHILD, s_childMenu, 4},
    {IDR_TEST_OTHER, s_childMenu, 4},
};

const AFX_RC_ACCEL s_mainKeys[] = {
    {FVIRTKEY | FNOINVERT, VK_F1, ID_HELP},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'A', ID_TEST_ALPHA},
};
// Keypad plus stands here twice and only FSHIFT tells the rows apart: plain gives ID_TEST_EXPAND,
// shifted gives ID_TEST_BETA. Ctrl+B is a second way to the same ID_TEST_BETA.
const AFX_RC_ACCEL s_childKeys[] = {
    {FVIRTKEY | FNOINVERT, VK_ADD, ID_TEST_EXPAND},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_ADD, ID_TEST_BETA},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'B', ID_TEST_BETA},
};
// IDR_TEST_OTHER has a menu and a string but no row here, so it is the test id without
// accelerators.
const AFX_RC_ACCELTABLE s_accels[] = {
    {IDR_TEST_MAIN, s_mainKeys, 2},
    {IDR_TEST_CHILD, s_childKeys, 3},
};

const AFX_RC_STRING s_strings[] = {
    {IDR_TEST_MAIN, "Main Caption\nignored"},
    {IDR_TEST_CHILD, "Child Caption"},
    {IDR_TEST_OTHER, "Other Caption"},
    {ID_TEST_ALPHA, "Do alpha\nAlpha"},
    {ID_TEST_BETA, "Do beta"},
    {AFX_IDS_APP_TITLE, "Frames Test"},
    {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
    {AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {AFX_IDS_MDICHILD, "Bring this window to the front"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_COMMAND_FAILURE, "The command could not be carried out."},
};

// Owns the bytes that s_bitmaps[0] points to; an empty vector also means that the bitmaps have not
// been built yet.
std::vector<BYTE> s_strip;
std::vector<BYTE> s_tools;
AFX_RC_IMAGE s_bitmaps[2];
AFX_RC_TABLES s_tables;

} // namespace

std::vector<BYTE> MakeTestDib(int width, int height, const std::function<int(int, int)>& pick) {
    // RGBQUAD stores blue first, so {0, 0, 255, 0} at index 9 is bright red and {255, 0, 0, 0} at
    // index 12 is bright blue.
    static const RGBQUAD palette[16] = {
        {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
        {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
        {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
        {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
    };
    // Rows of a DIB are padded to a multiple of four bytes: 24 pixels of 4 bits take 12 bytes,
    // while 10 pixels would take 8 rather than 5.
    const DWORD rowBytes = DibRowBytes(width, 4);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 4;
    header.biSizeImage = rowBytes * static_cast<DWORD>(height);
    header.biClrUsed = 16;
    // Header, palette and pixels lie one after the other, as a packed DIB requires; a 24 x 6
    // picture takes 40 + 64 + 72 = 176 bytes. The zero fill matters because the pixel loop only
    // ORs bits in.
    std::vector<BYTE> dib(sizeof header + sizeof palette + header.biSizeImage, 0);
    std::memcpy(dib.data(), &header, sizeof header);
    std::memcpy(dib.data() + sizeof header, palette, sizeof palette);
    BYTE* bits = dib.data() + sizeof header + sizeof palette;
    for (int y = 0; y < height; ++y) {
        // A positive biHeight means the bottom row is stored first, so with a height of 6 the top
        // row y = 0 goes to stored row 5.
        BYTE* row = bits + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            // The mask keeps an index above 15 from spilling into the neighbouring pixel's half of
            // the byte.
            BYTE index = static_cast<BYTE>(pick(x, y) & 0x0F);
            // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both land in
            // row[2].
            row[x / 2] |= x % 2 == 0 ? static_cast<BYTE>(index << 4) : index;
        }
    }
    return dib;
}

void AfxRegisterResources() {
    // The pictures are built once; later calls skip to the registration and leave the pointers in
    // s_bitmaps valid.
    if (s_strip.empty()) {
        // Red (9), green (10), blue (12) pictures of 8 x 6 side by side.
        s_strip = MakeTestDib(24, 6, [](int x, int) { return x < 8 ? 9 : x < 16 ? 10 : 12; });
        s_bitmaps[0] =
            AFX_RC_IMAGE{IDB_TEST_STRIP, s_strip.data(), static_cast<DWORD>(s_strip.size())};
        // Four 16 x 15 pictures on light grey: a red square, a green
        // triangle, a blue bar and a black frame.
        s_tools = MakeTestDib(64, 15, [](int x, int y) {
            const int cell = x / 16;
            const int cx = x % 16;
            switch (cell) {
            case 0:
                return cx >= 3 && cx < 13 && y >= 3 && y < 12 ? 9 : 7;
            case 1:
                // The triangle widens by one pixel on each side every two rows: nothing at y = 2,
                // columns 7 to 8 at y = 4, columns 3 to 12 at y = 12.
                return y >= 2 && y < 13 && cx >= 8 - (y - 2) / 2 && cx <= 7 + (y - 2) / 2 ? 10 : 7;
            case 2:
                return y >= 6 && y < 9 && cx >= 2 && cx < 14 ? 12 : 7;
            default:
                // The first group picks the four edge lines, and the range tests cut them off at
                // the corners, leaving a one-pixel outline from (2, 2) to (13, 12).
                return (cx == 2 || cx == 13 || y == 2 || y == 12) && cx >= 2 && cx <= 13 &&
                               y >= 2 && y <= 12
                           ? 0
                           : 7;
            }
        });
        s_bitmaps[1] =
            AFX_RC_IMAGE{IDB_TEST_TOOLS, s_tools.data(), static_cast<DWORD>(s_tools.size())};
        // Only the string count is computed from its array; the counts of menus, accelerator
        // tables and bitmaps must be changed by hand with their arrays.
        s_tables =
            AFX_RC_TABLES{s_strings, static_cast<int>(sizeof s_strings / sizeof s_strings[0]),
                          s_menus,   3,
                          s_accels,  2,
                          nullptr,   0,
                          s_bitmaps, 2,
                          nullptr,   0,
                          nullptr};
    }
    // Stands outside the block so that each call makes these tables current again, even if others
    // were set in between.
    AfxSetResourceTables(&s_tables);
}
