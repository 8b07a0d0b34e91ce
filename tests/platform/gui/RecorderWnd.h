// A window that writes down the messages it receives, for the tests.
#pragma once

#include "platform/gui/afxwin.h"
#include "platform/gui/qtwindow_p.h"

#include <QCoreApplication>

#include <string>
#include <vector>

// Writes down window messages before passing them on, so that a test can check their order and
// parameters afterwards. Entries go to the window's own list or to one passed in, which several
// windows can share to get a single order across them. The creation helpers fill in styles and
// positions, and the pump runs pending Qt events and then posted messages.
struct RecordedMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CRecorderWnd : public CWnd {
public:
    explicit CRecorderWnd(std::vector<RecordedMessage>* pLog = nullptr) : m_pLog(pLog) {}
    // Borrowed, so it must outlive the window's last message; null selects m_own.
    std::vector<RecordedMessage>* m_pLog;
    std::vector<RecordedMessage> m_own;

    std::vector<RecordedMessage>& Log() { return m_pLog ? *m_pLog : m_own; }
    int Count(UINT message) const {
        const auto& log = m_pLog ? *m_pLog : m_own;
        int n = 0;
        for (const auto& m : log)
            n += (m.hWnd == m_hWnd && m.message == message) ? 1 : 0;
        return n;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Logged before handling, so messages sent from inside a handler come after their cause.
        Log().push_back({m_hWnd, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

    BOOL CreateChild(CWnd* pParent, int x, int y, int cx, int cy, UINT nID = 1,
                     LPCSTR lpszClass = nullptr, DWORD dwStyle = WS_CHILD | WS_VISIBLE) {
        return Create(lpszClass, "child", dwStyle, CRect(x, y, x + cx, y + cy), pParent, nID);
    }
    BOOL CreateTop(int cx, int cy, LPCSTR lpszClass = nullptr,
                   DWORD dwStyle = WS_OVERLAPPEDWINDOW) {
        return CreateEx(0, lpszClass, "top", dwStyle, 10, 10, cx, cy, nullptr, nullptr);
    }
};

inline void ProcessEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    AfxPumpPostedMessages();
}
