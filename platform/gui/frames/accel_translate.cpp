#include "platform/gui/frames/accel.h"
#include "platform/gui/wnd.h"

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    if (hWnd == nullptr || hAccTable == nullptr || lpMsg == nullptr) {
        return 0;
    }
    const BOOL bShift = GetKeyState(VK_SHIFT) < 0;
    const BOOL bCtrl = GetKeyState(VK_CONTROL) < 0;
    // Bit 29 of a key message says Alt was held (F10 alone is a system key
    // too, without Alt).
    const BOOL bAlt = GetKeyState(VK_MENU) < 0 || (lpMsg->lParam & (LPARAM(1) << 29)) != 0;
    int nCmd = AfxFindAccelerator(hAccTable, lpMsg->message, lpMsg->wParam, bShift, bCtrl, bAlt);
    if (nCmd < 0) {
        return 0;
    }
    ::SendMessage(hWnd, WM_COMMAND, MAKELONG(static_cast<WORD>(nCmd), 1), 0);
    return 1;
}
