// The application's resources at run time.
//
// tools/rc compiles resources/pelix.rc into C++ tables of the shapes below
// (one generated source file, the pelix_resources library) and a definition
// of AfxRegisterResources that registers them. Bitmaps and icons
// are 16-colour device-independent bitmaps: a 40-byte BITMAPINFOHEADER, a
// colour table of 16 RGBQUAD entries and the pixel rows, bottom row first.
// Menus, accelerators and dialogs are kept as structured tables that the
// windowing layer turns into its own objects.
#pragma once

#include "platform/core/controlkind.h"
#include "platform/core/types.h"

// --- String table ---------------------------------------------------------
struct AFX_RC_STRING {
    UINT id;
    LPCSTR text; // bytes as written in the script, escapes resolved
};

// --- Menus ----------------------------------------------------------------
// Item flags, with the values of the classic menu API.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

struct AFX_RC_MENUITEM {
    UINT flags;   // MF_* bits
    UINT id;      // command id; 0 for popups and separators
    LPCSTR text;  // "&File", "&Save\tCtrl+S"; empty for separators
    const AFX_RC_MENUITEM* items; // a popup's items, else null
    int count;                    // number of items of a popup
};

struct AFX_RC_MENU {
    UINT id;
    const AFX_RC_MENUITEM* items; // the top-level popups and items, in order
    int count;
};

// --- Accelerators -----------------------------------------------------------
// Flags, with the values of the classic accelerator API.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct AFX_RC_ACCEL {
    BYTE fVirt; // F* bits
    WORD key;   // virtual-key code (VK_*), or the character
    WORD cmd;   // command id
};

struct AFX_RC_ACCELTABLE {
    UINT id;
    const AFX_RC_ACCEL* entries; // in the order of the script
    int count;
};

// --- Dialogs ----------------------------------------------------------------
struct AFX_RC_DIALOGITEM {
    AfxRcControlKind kind;
    LPCSTR text;      // caption; for an icon, its resource name as text ("2")
    int id;           // control id; -1 for IDC_STATIC
    int x, y, cx, cy; // dialog units
    DWORD style;      // window and control style bits, WS_* and BS_*/SS_*/ES_*
    DWORD exStyle;    // extended style bits; usually 0
};

struct AFX_RC_DIALOG {
    UINT id;
    int x, y, cx, cy; // dialog units
    DWORD style;
    LPCSTR caption;
    int pointSize; // 0 when the script names no font
    LPCSTR font;
    const AFX_RC_DIALOGITEM* items; // in template order, which is tab order
    int count;
    DWORD exStyle; // EXSTYLE; 0 when the script gives none
};

// --- Bitmaps and icons --------------------------------------------------------
struct AFX_RC_IMAGE {
    UINT id;
    const BYTE* dib; // header, colour table, pixels
    DWORD size;
};

// --- Version block -------------------------------------------------------------
struct AFX_RC_VERSIONVALUE {
    LPCSTR name;
    LPCSTR value;
};

struct AFX_RC_VERSION {
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD fileOS;
    DWORD fileType;
    LPCSTR block; // the string block's name, "040904E4"
    const AFX_RC_VERSIONVALUE* values;
    int count;
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileSubtype;
    WORD language; // the VarFileInfo translation: 0x0409
    WORD codePage; // and 1252
};

// --- Symbols ---------------------------------------------------------------------
// The names of the ids defined in the script's headers (ID_*, IDR_*, IDD_*,
// IDC_*, IDS_*, AFX_IDS_*, AFX_IDP_*, AFX_IDW_*), so that tools can print
// commands and resources by name.
struct AFX_RC_SYMBOL {
    LPCSTR name;
    UINT value;
};

// --- The whole set ----------------------------------------------------------------
struct AFX_RC_TABLES {
    const AFX_RC_STRING* strings; // sorted by id
    int stringCount;
    const AFX_RC_MENU* menus;
    int menuCount;
    const AFX_RC_ACCELTABLE* accelerators;
    int acceleratorCount;
    const AFX_RC_DIALOG* dialogs;
    int dialogCount;
    const AFX_RC_IMAGE* bitmaps;
    int bitmapCount;
    const AFX_RC_IMAGE* icons;
    int iconCount;
    const AFX_RC_VERSION* version; // null when the script has none
    // Where names share a value, the one the script's menus and accelerators
    // use comes first (ID_FILE_OPEN before any alias of it).
    const AFX_RC_SYMBOL* symbols;
    int symbolCount;
};

// Registers the program's resource tables. Declared here and defined by the
// tables a program links: the generated pelix_resources, or a test's own.
// AfxWinMain, the automation driver and the test mains call it first thing,
// so a program built without any resources fails to link rather than
// running without its strings, menus and dialogs.
void AfxRegisterResources();

// The tables the look-ups below search; null before any are registered.
void AfxSetResourceTables(const AFX_RC_TABLES* tables);
const AFX_RC_TABLES* AfxGetResourceTables();

// Look-ups by id; null when the resource does not exist.
LPCSTR AfxFindString(UINT id);
const AFX_RC_MENU* AfxFindMenuResource(UINT id);
const AFX_RC_ACCELTABLE* AfxFindAcceleratorResource(UINT id);
const AFX_RC_DIALOG* AfxFindDialogResource(UINT id);
const AFX_RC_IMAGE* AfxFindBitmapResource(UINT id);
const AFX_RC_IMAGE* AfxFindIconResource(UINT id);

// The first symbol that starts with prefix and has this value ("ID_" finds
// commands, "IDR_" window types); null when there is none.
LPCSTR AfxFindSymbolName(UINT value, LPCSTR prefix);
// The value of a symbol by its exact name; FALSE when it is not defined.
BOOL AfxFindSymbolValue(LPCSTR name, UINT* pValue);

// Copies string-table entry id into buf (at most nMax - 1 bytes and a null)
// and returns the number of bytes copied; 0 when there is no such entry.
int LoadString(HINSTANCE hInstance, UINT id, LPSTR buf, int nMax);
int AfxLoadString(UINT id, LPSTR buf, int nMax);

// Classic resource access. LoadResource hands out a private, writable copy of
// the resource's bytes, so that a caller may change a bitmap's colour table
// in place before making a bitmap of it; FreeResource releases the copy.
// Supported types: RT_BITMAP and RT_ICON.
HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType);
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
BOOL UnlockResource(HGLOBAL hResData);
BOOL FreeResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);

// The program's one module instance.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
