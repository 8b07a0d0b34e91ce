// Small helpers of the controls' widget tests: a top-level parent window,
// synthetic mouse and key input (SendMouse comes from tests/support), and
// the event pump, and a dialog's controls as the automation hook saw them.
#pragma once

#include "platform/gui/afxwin.h"
#include "platform/gui/controls/afxcontrols.h"
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/qtwindow_p.h"
#include "tests/support/ListBoxInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <vector>

// A plain top-level window that writes down the WM_COMMAND notifications
// and registered messages it receives.
class CTestParent : public CWnd {
public:
    struct Note {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Note> notes;
    UINT nWatch = 0; // a registered message to write down too

    BOOL CreateTop(int cx, int cy) {
        return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "parent", WS_OVERLAPPEDWINDOW, 20, 20,
                        cx, cy, nullptr, nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND || (nWatch != 0 && message == nWatch))
            notes.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int CountCommand(WORD nCode) const {
        int n = 0;
        for (const Note& note : notes)
            n += (note.message == WM_COMMAND && HIWORD(note.wParam) == nCode) ? 1 : 0;
        return n;
    }
};

// A control of a dialog as the automation hook was told of it, or null.
inline const AfxDialogControlInfo* Control(const AfxDialogInfo& info, int id) {
    for (const AfxDialogControlInfo& c : info.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

// A control's rectangle in its dialog's client coordinates.
inline CRect RectInDialog(CWnd& dlg, int id) {
    CRect rc;
    dlg.GetDlgItem(id)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    return rc;
}

inline void PumpEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        AfxPumpPostedMessages();
    }
}

inline void Click(HWND hWnd, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    SendMouse(hWnd, QEvent::MouseButtonPress, pos, mods);
    SendMouse(hWnd, QEvent::MouseButtonRelease, pos, mods);
}

inline void DoubleClick(HWND hWnd, QPoint pos) {
    Click(hWnd, pos);
    SendMouse(hWnd, QEvent::MouseButtonDblClick, pos);
    SendMouse(hWnd, QEvent::MouseButtonRelease, pos);
}

// A key press (and release) to the widget that has the window's input.
inline void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
}

inline void PressKey(HWND hWnd, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString& text = QString()) {
    PressKey(AfxClientWidgetOf(hWnd), key, mods, text);
}

inline void Wheel(HWND hWnd, QPoint pos, int delta) {
    QWidget* w = AfxClientWidgetOf(hWnd);
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}
