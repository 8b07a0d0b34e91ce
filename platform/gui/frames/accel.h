// Accelerator tables: keys that become commands before any window sees them.
//
// A table comes from an ACCELERATORS resource. A virtual-key entry matches a
// key press whose key and Shift, Ctrl and Alt states are exactly the entry's;
// a character entry matches the character typed. The keypad's add and
// subtract keys are keys of their own (VK_ADD, VK_SUBTRACT), distinct from the
// main keyboard's plus and minus.
#pragma once

#include "platform/core/resources.h"
#include "platform/gui/winconst.h"

struct ACCEL {
    BYTE fVirt; // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    WORD key;
    WORD cmd;
};
typedef ACCEL* LPACCEL;

// A new table from ACCELERATORS resource lpTableName; null when there is none.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL CreateAcceleratorTable(const ACCEL* lpaccl, int cEntries);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// Copies up to cEntries entries; with a null array, returns the count.
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries);

// The command of the first entry that a key message matches, or -1. The
// message is WM_KEYDOWN or WM_SYSKEYDOWN (wParam a virtual key) or WM_CHAR or
// WM_SYSCHAR (wParam a character); the modifier states are given.
int AfxFindAccelerator(HACCEL hAccel, UINT message, WPARAM wParam, BOOL bShift, BOOL bCtrl,
                       BOOL bAlt);

// When the message matches an entry of the table (modifiers from
// GetKeyState), sends WM_COMMAND with the entry's command and 1 in the high
// word to hWnd and returns nonzero: the key is used up.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
