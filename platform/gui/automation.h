// Input, pumping and pictures for automation: what a person does at the
// keyboard and mouse, given to the windows as real input events, so that
// every window reacts through its own handling (selection logic, double
// clicks, accelerators, characters). Used by the automation driver; free of
// Qt so that program-side tools can include it.
#pragma once

#include "platform/core/types.h"

// A mouse button message (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
// WM_MOUSEMOVE) at ptClient of hWnd's client area; nFlags holds MK_SHIFT and
// MK_CONTROL for the keys held. FALSE when the window or message is unknown.
BOOL AfxSimulateMouse(HWND hWnd, UINT message, POINT ptClient, UINT nFlags);

// A press and release of virtual key nVirtKey in the focused window (or the
// main window when nothing has the focus), with the modifier keys held.
// VK_ADD and VK_SUBTRACT are the keypad's keys. FALSE for a key without a
// keyboard equivalent.
BOOL AfxSimulateKey(UINT nVirtKey, BOOL bShift, BOOL bCtrl, BOOL bAlt);

// Runs the event loop until the posted-message queue is empty, deferred
// deletions are done and idle processing has nothing more to do.
void AfxPumpUntilIdle();

// Saves a picture of the window, its children included, as a PNG file.
BOOL AfxSaveWindowImage(HWND hWnd, LPCSTR lpszPath);

// Starts the windowing layer (the Qt application) for a program that does
// not go through AfxWinMain, as the automation driver does.
void AfxInitAutomation(int& argc, char** argv);
