// A read-only list of the program's windows, written on request for tests
// that drive the real program from outside (the desktop ring).
//
// When the environment names a file in PELIX_STATE_DUMP, SIGUSR1 makes the
// program write that file: a line "serial N" (N counts the requests), the
// focus and active windows, then one line per window, depth first in
// z-order:
//   window id=<handle> parent=<handle> class="<run-time class>"
//          kinds="<class>,<base>,..." text="<window text>" visible=0|1
//          screen=<x>,<y>,<cx>,<cy> (the client area on the screen) [mdichild=1]
//          [count=<rows> cursel=<row> top=<row> selcount=<n>]  list boxes,
//          followed by "  row <i> y=<top> cy=<height>" for each row in view
//          [sel=<start>,<end> firstline=<line>]                edit controls
// Texts are in double quotes with \" \\ \n \r \t and \xHH escapes. The
// signal handler only writes a byte to a pipe; the file is written by the
// event loop, so the dump shows the state between two handled events, and
// it is replaced by a rename so that a reader never sees half of it.
#include "platform/gui/controls/editconst.h"
#include "platform/gui/controls/lbconst.h"
#include "platform/gui/windowrecord_p.h"

#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int g_wakeFds[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_wakeFds[1], &byte, 1);
}

std::string Quote(const CString& text) {
    std::string out = "\"";
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                static const char hex[] = "0123456789abcdef";
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Handle(HWND h) {
    return std::to_string(reinterpret_cast<uintptr_t>(h));
}

bool IsKind(const CRuntimeClass* pClass, const char* name) {
    for (; pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (strcmp(pClass->m_lpszClassName, name) == 0)
            return true;
    }
    return false;
}

// The rows of a list box that show in its client area, a line each:
// "  row <index> y=<top> cy=<height>" in client coordinates.
std::string VisibleRows(HWND hWnd, const AfxWindowRecord* rec) {
    std::string out;
    const int nCount = static_cast<int>(::SendMessage(hWnd, LB_GETCOUNT, 0, 0));
    const int nHeight = rec->client ? rec->client->height() : 0;
    for (int i = static_cast<int>(::SendMessage(hWnd, LB_GETTOPINDEX, 0, 0)); i >= 0 && i < nCount;
         ++i) {
        RECT r{};
        if (::SendMessage(hWnd, LB_GETITEMRECT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(&r)) == LB_ERR ||
            r.top >= nHeight)
            break;
        out += "  row " + std::to_string(i) + " y=" + std::to_string(r.top) +
               " cy=" + std::to_string(r.bottom - r.top) + "\n";
    }
    return out;
}

void DumpWindow(HWND hWnd, std::string& out) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->bDestroying)
        return;
    const CRuntimeClass* pClass = rec->pWnd ? rec->pWnd->GetRuntimeClass() : nullptr;
    std::string kinds;
    for (const CRuntimeClass* c = pClass; c != nullptr; c = c->m_pBaseClass)
        kinds += (kinds.empty() ? "" : ",") + std::string(c->m_lpszClassName);
    CString text;
    if (rec->pWnd != nullptr) {
        const int n = static_cast<int>(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
        ::GetWindowText(hWnd, text.GetBuffer(n + 1), n + 1);
        text.ReleaseBuffer();
    }
    out += "window id=" + Handle(hWnd) + " parent=" + Handle(rec->hParent);
    out +=
        " class=" + Quote(pClass ? pClass->m_lpszClassName : "") + " kinds=" + Quote(kinds.c_str());
    out += " text=" + Quote(text);
    out += std::string(" visible=") + (::IsWindowVisible(hWnd) ? "1" : "0");
    if (QWidget* client = rec->client.data()) {
        const QPoint at = client->mapToGlobal(QPoint(0, 0));
        out += " screen=" + std::to_string(at.x()) + "," + std::to_string(at.y()) + "," +
               std::to_string(client->width()) + "," + std::to_string(client->height());
    }
    std::string rows;
    if (IsKind(pClass, "CMDIChildWnd"))
        out += " mdichild=1";
    if (IsKind(pClass, "CListBox")) {
        out += " count=" + std::to_string(::SendMessage(hWnd, LB_GETCOUNT, 0, 0));
        out += " cursel=" + std::to_string(::SendMessage(hWnd, LB_GETCURSEL, 0, 0));
        out += " top=" + std::to_string(::SendMessage(hWnd, LB_GETTOPINDEX, 0, 0));
        out += " selcount=" + std::to_string(::SendMessage(hWnd, LB_GETSELCOUNT, 0, 0));
        rows = VisibleRows(hWnd, rec);
    }
    if (IsKind(pClass, "CEdit") || IsKind(pClass, "CEditView")) {
        DWORD start = 0, end = 0;
        ::SendMessage(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                      reinterpret_cast<LPARAM>(&end));
        out += " sel=" + std::to_string(start) + "," + std::to_string(end);
        out += " firstline=" + std::to_string(::SendMessage(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    out += "\n" + rows;
    const std::vector<HWND> children = rec->children; // a copy: nothing changes while we look
    for (HWND child : children)
        DumpWindow(child, out);
}

void WriteDump(const QString& path) {
    static int s_nSerial = 0;
    std::string out = "serial " + std::to_string(++s_nSerial) + "\n";
    out += "focus " + Handle(::GetFocus()) + "\n";
    out += "active " + Handle(::GetActiveWindow()) + "\n";
    const std::vector<HWND> tops = AfxTopLevelWindows();
    for (HWND h : tops)
        DumpWindow(h, out);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(out.data(), static_cast<qint64>(out.size()));
        file.commit();
    }
}

} // namespace

// Called once the application exists; does nothing unless PELIX_STATE_DUMP is set.
void AfxInstallStateDump() {
    const QString path = qEnvironmentVariable("PELIX_STATE_DUMP");
    if (path.isEmpty() || g_wakeFds[0] >= 0)
        return;
    if (::pipe2(g_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_wakeFds[0], QSocketNotifier::Read); // for the whole run
    QObject::connect(notifier, &QSocketNotifier::activated, [path]() {
        char bytes[64];
        while (::read(g_wakeFds[0], bytes, sizeof bytes) > 0) {
        }
        WriteDump(path);
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &sa, nullptr);
}
