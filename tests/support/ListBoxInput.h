// Input to list boxes as the user gives it: Qt mouse events sent to the
// widget that takes a window's input, which the layer turns into messages.
#pragma once

#include "platform/gui/controls/listbox.h"

#include <QEvent>
#include <QPoint>

// One mouse event at a point of the window's client area. A press or a
// double-click holds the left button down; a release lets it go; a move
// holds no button.
void SendMouse(HWND hWnd, QEvent::Type type, QPoint pos,
               Qt::KeyboardModifiers mods = Qt::NoModifier);

// The number of rows of the list box.
int RowCount(const CListBox& list);

// A click on the middle of a row, or with bDouble a double-click (a click,
// then the double-click event and its release). With bShift every event
// carries the Shift modifier, as real input does.
void ClickRow(CListBox& list, int nRow, bool bDouble = false, bool bShift = false);
