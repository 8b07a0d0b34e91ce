// pelix with a group list, an article list and an article view open side by
// side, in a real window, for a screenshot taken from outside the process.
//
// The program is pelix's own application object. After start-up it opens a
// newsgroup and an article the way the Open command does, places the three
// windows side by side, waits until the X server has every pixel, then prints
//     READY <x> <y> <w> <h>
// with the screen rectangle of the article view's header pane, and ends when
// it reads "quit" on its standard input (three_windows_check.sh).
#include "frames/ArticlesFrame.h"
#include "frames/GroupsFrame.h"
#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "frames/ViewFrame.h"
#include "resources/resource.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

BOOL OpenRow(CHierFrame* pFrame, const std::string& text) {
    CHierListBox& list = pFrame->m_wndHierList;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (text == list.GetItemAt(i)->GetText().GetString()) {
            ::SendMessage(list.m_hWnd, LB_SETSEL, FALSE, -1);
            ::SendMessage(list.m_hWnd, LB_SETSEL, TRUE, i);
            ::SendMessage(list.m_hWnd, LB_SETCARETINDEX, static_cast<WPARAM>(i), 0);
            pFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
            return TRUE;
        }
    }
    std::fprintf(stderr, "no row \"%s\"\n", text.c_str());
    return FALSE;
}

// A round trip to the X server: every request sent before it has been done.
void SyncWithServer() {
    auto* pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (pX11 == nullptr)
        return;
    xcb_connection_t* pConnection = pX11->connection();
    free(xcb_get_input_focus_reply(pConnection, xcb_get_input_focus(pConnection), nullptr));
}

class CThreeWindowsApp : public CNewsReaderApp {
public:
    BOOL InitInstance() override {
        if (!CNewsReaderApp::InitInstance())
            return FALSE;
        auto* pGroups = static_cast<CGroupsFrame*>(FindWindowOfType(IDR_GROUPLIST));
        if (pGroups == nullptr)
            return FALSE;
        for (const char* text : {"Subscribed", "comp", "os.linux.misc"}) {
            if (!OpenRow(pGroups, text))
                return FALSE;
        }
        auto* pArticles = static_cast<CArticlesFrame*>(FindWindowOfType(IDR_ARTICLELIST));
        if (pArticles == nullptr)
            return FALSE;
        for (const char* text :
             {"Item 11000 :)", "Item 11100 :)", "Item 11110 :)", "Item 11111 :)"}) {
            if (!OpenRow(pArticles, text))
                return FALSE;
        }
        m_pView = static_cast<CViewFrame*>(FindWindowOfType(IDR_ARTICLEVIEW));
        if (m_pView == nullptr)
            return FALSE;
        // The group list down the left, the article list and the view to
        // its right, one above the other.
        CRect rcClient;
        static_cast<CMainFrame*>(m_pMainWnd)->GetMDIClient()->GetClientRect(&rcClient);
        const int cxLeft = rcClient.Width() * 3 / 10;
        const int cyTop = rcClient.Height() * 4 / 10;
        pGroups->MoveWindow(0, 0, cxLeft, rcClient.Height());
        pArticles->MoveWindow(cxLeft, 0, rcClient.Width() - cxLeft, cyTop);
        m_pView->MoveWindow(cxLeft, cyTop, rcClient.Width() - cxLeft, rcClient.Height() - cyTop);
        // Once the loop runs, everything is laid out and painted.
        QTimer::singleShot(0, [this] { ReportReady(); });
        m_pQuit = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
        QObject::connect(m_pQuit, &QSocketNotifier::activated, [this] { OnInput(); });
        return TRUE;
    }

private:
    void ReportReady() {
        QCoreApplication::processEvents();
        m_pMainWnd->UpdateWindow();
        QCoreApplication::processEvents();
        SyncWithServer();
        CRect rect;
        m_pView->m_wndSplitter.GetPane(0, 0)->GetWindowRect(&rect);
        std::printf("READY %d %d %d %d\n", rect.left, rect.top, rect.Width(), rect.Height());
        std::fflush(stdout);
    }

    void OnInput() {
        char buffer[64];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0 ||
            std::string(buffer, static_cast<size_t>(n)).find("quit") != std::string::npos) {
            m_pQuit->setEnabled(false);
            m_pMainWnd->PostMessage(WM_CLOSE);
        }
    }

    CViewFrame* m_pView = nullptr;
    QSocketNotifier* m_pQuit = nullptr;
};

CThreeWindowsApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
