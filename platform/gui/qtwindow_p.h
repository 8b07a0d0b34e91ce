// The windowing core's internal interface for the rest of the windowing
// layer (controls/, frames/, accessible/). Program folders never include
// this file.
//
// Windows and widgets
//   Every window has an outer widget (placed, shown, stacked; its rectangle is
//   the window rectangle) and a client widget (the client area: child windows
//   are parented to it, painting and client coordinates are its own). For the
//   standard widget the client sits inside the outer one, inset by the border
//   (WS_BORDER), the scroll bars (WS_VSCROLL/WS_HSCROLL, ShowScrollBar) and
//   any insets the owner reserves (AfxSetNonClientInsets, e.g. a menu bar).
//     AfxWidgetOf(h)        the outer widget
//     AfxClientWidgetOf(h)  the client widget
//     AfxHandleOf(w)        the window of an outer, client or input widget
//     AfxWindowFromWidget(w) the same, walking up Qt parents
//
// A control that needs its own widget (an edit over QPlainTextEdit) overrides
//   QWidget* CWnd::CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParent)
// m_hWnd is already set when it runs. It returns the outer widget, created as
// a child of pParent (the parent window's client widget, or null for a
// top-level window). AfxCreateStandardWidget(h, cs, pParent) makes the
// default pair and may be called from an override to wrap it (an MDI
// sub-window). AfxSetClientWidget names the client when it is not the outer
// widget; AfxAttachInputWidget adds a widget whose input also becomes this
// window's messages (a scroll area's viewport).
//
// Input of a foreign widget (not a standard one) still becomes messages. When
// the message reaches CWnd::DefWindowProc, the widget's own Qt handling of the
// event runs there and then (so "Default()" of a handler is the control's
// native behaviour, synchronously); when a handler does not call Default(),
// the widget never sees the event. (A key that types a character reaches
// the widget at WM_CHAR, other keys at WM_KEYDOWN, so it sees each once.)
//
// Destruction: DestroyWindow deletes the outer widget (later, when a Qt
// event of ours is being handled). Wrapping widgets are children of it or
// are it, so they go too.
//
// Painting
//   Standard windows have a backing image that all drawing goes into; the
//   paint event copies it to the screen. WM_PAINT runs when the window has an
//   invalid area (InvalidateRect) and the window is visible with redraw on.
//     AfxBackingImageOf(h)   the pixels of the client area as last painted
//     AfxCreateImageDC(img)  a DC drawing into an image the caller owns
//     AfxCreatePainterDC(p)  a DC drawing through a painter the caller owns
//                            (for paint events of foreign widgets)
//   Free either with DeleteDC. Objects: AfxImageOfBitmap, AfxCreateBitmap,
//   AfxQFontOf, AfxQColor/AfxColorRef, AfxQCursorOf, AfxQIconOf.
//
// Messages
//   AfxGetCurrentMessage()  the message being dispatched (also CWnd::GetCurrentMessage)
//   AfxCurrentQtEvent()     the Qt event it came from, or null
//   AfxPreTranslateMessage(pMsg) the accelerator walk the message loop does
//   AfxPumpPostedMessages() dispatches what is queued now (modal loops, tests)
//
// Bytes and text: AfxToQString / AfxFromQString (through platform/core/text.h).
// Tests: AfxEnsureApplication makes the QApplication; AfxSetKeyStateForTest
// fixes GetKeyState answers.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gui/gdi.h"
#include "platform/gui/wnd.h"

#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QString>
#include <QWidget>

class QPainter;

// --- Windows and their widgets ----------------------------------------------------
QWidget* AfxWidgetOf(HWND hWnd);
QWidget* AfxClientWidgetOf(HWND hWnd);
HWND AfxHandleOf(const QWidget* pWidget);
HWND AfxWindowFromWidget(const QWidget* pWidget);

// The default outer/client pair; returns the outer widget.
QWidget* AfxCreateStandardWidget(HWND hWnd, const CREATESTRUCT& cs, QWidget* pParent);
void AfxSetClientWidget(HWND hWnd, QWidget* pClient);
void AfxAttachInputWidget(HWND hWnd, QWidget* pWidget);
// Room the owner reserves around the client area of a standard widget.
void AfxSetNonClientInsets(HWND hWnd, const QMargins& insets);
// A top-level window (a modeless dialog) that works for hCreator, a child
// window, while its owner is hCreator's top-level window: it is destroyed
// before hCreator is (or any window hCreator lies in), as it would have
// nobody left to work for.
void AfxSetWindowCreator(HWND hWnd, HWND hCreator);
// TRUE when the window's widget is the standard one (it has a backing image).
BOOL AfxIsStandardWindow(HWND hWnd);

// The class of a window (AfxRegisterWndClass).
UINT AfxClassStyleOf(HWND hWnd);
HBRUSH AfxClassBrushOf(HWND hWnd);

// --- Messages -----------------------------------------------------------------------
const MSG* AfxGetCurrentMessage();
QEvent* AfxCurrentQtEvent();
// Runs the widget's own handling of the current Qt event now; TRUE when it
// ran. CWnd::DefWindowProc calls it for input messages of foreign widgets.
BOOL AfxDeliverNativeDefault(HWND hWnd);
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Called by a PreTranslateMessage that keeps the message to its window
// without eating it: the walk goes no further (no other window's
// accelerators), and the message is dispatched as usual.
void AfxStopPreTranslateWalk();
void AfxPumpPostedMessages();

// --- Painting -------------------------------------------------------------------------
QImage& AfxBackingImageOf(HWND hWnd);
HDC AfxCreateImageDC(QImage* pImage);
HDC AfxCreatePainterDC(QPainter* pPainter);
// The image of a bitmap (null when the handle is not a bitmap); a bitmap made
// from an image (copied).
QImage* AfxImageOfBitmap(HBITMAP hBitmap);
HBITMAP AfxCreateBitmap(const QImage& image);
QFont AfxQFontOf(HFONT hFont); // null: the default UI font
HFONT AfxCreateFont(const QFont& font);
QColor AfxQColor(COLORREF cr);
COLORREF AfxColorRef(const QColor& color);
QCursor AfxQCursorOf(HCURSOR hCursor);
QIcon AfxQIconOf(HICON hIcon);
// The default UI font (DejaVu Sans) of every window and DC.
QFont AfxDefaultFont();

// --- Text -------------------------------------------------------------------------------
QString AfxToQString(const char* bytes, int nLength = -1);
CString AfxFromQString(const QString& text);

// --- Scroll bars of standard windows ---------------------------------------------------
// The thumb position while it is dragged (WM_VSCROLL carries only 16 bits).
int AfxGetScrollTrackPos(HWND hWnd, int nBar);

// --- The application ---------------------------------------------------------------------
// Creates the QApplication when there is none (offscreen when QT_QPA_PLATFORM
// says so) and sets the default font; AfxWinMain and test mains call it.
void AfxEnsureApplication(int& argc, char** argv);
// When PELIX_STATE_DUMP names a file, SIGUSR1 writes the list of windows
// there (statedump.cpp), for tests that drive the program from outside.
void AfxInstallStateDump();

// --- Test hooks ------------------------------------------------------------------------------
// Overrides GetKeyState for one key until cleared (state: 0x8000 down, 1 toggled).
void AfxSetKeyStateForTest(int nVirtKey, SHORT state);
void AfxClearKeyStatesForTest();
