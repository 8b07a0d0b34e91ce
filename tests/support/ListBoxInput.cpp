/*
 * Turns a row number into Qt mouse events: ClickRow finds the middle of the row in client
 * coordinates, and SendMouse delivers each event straight to the widget behind the window handle.
 */
#include "tests/support/ListBoxInput.h"

#include "platform/gui/qtwindow_p.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

void SendMouse(HWND hWnd, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods) {
    QWidget* pWidget = AfxClientWidgetOf(hWnd);
    ASSERT_NE(pWidget, nullptr);
    // Qt wants the buttons held after the event here, so a release has none, while the next value
    // names the button that caused it.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(pWidget->mapToGlobal(pos)), button, buttons,
                      mods);
    QCoreApplication::sendEvent(pWidget, &event);
}

int RowCount(const CListBox& list) {
    return list.GetCount();
}

void ClickRow(CListBox& list, int nRow, bool bDouble, bool bShift) {
    RECT rc{};
    ASSERT_NE(list.GetItemRect(nRow, &rc), LB_ERR);
    const QPoint pos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    const Qt::KeyboardModifiers mods = bShift ? Qt::ShiftModifier : Qt::NoModifier;
    SendMouse(list.m_hWnd, QEvent::MouseButtonPress, pos, mods);
    SendMouse(list.m_hWnd, QEvent::MouseButtonRelease, pos, mods);
    // Qt reports the second press of a double-click as the double-click event itself, so no
    // further press is sent.
    if (bDouble) {
        SendMouse(list.m_hWnd, QEvent::MouseButtonDblClick, pos, mods);
        SendMouse(list.m_hWnd, QEvent::MouseButtonRelease, pos, mods);
    }
}
