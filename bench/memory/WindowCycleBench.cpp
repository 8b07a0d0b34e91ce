// Long sessions do not grow: opens an article list from the group list, an
// article view from it, and closes both, again and again in one run, as a
// person reading one article after another does. After every cycle it counts
// the windowing layer's tables of live things (windows, widgets, device
// contexts, drawing objects, menus, accelerator tables, posted messages);
// at chosen cycles it reads the resident memory. Figures and how to read
// them: docs/robustness.md.
//
//   pelix-window-cycle-bench [--cycles 10000] [--report 1000]
//
// The tables must hold after every cycle as many entries as after the first,
// and the resident memory after the last cycle should be within 5 % of that
// after 1,000 cycles. The program runs on the built-in list (in an empty
// temporary folder), offscreen.
#include "bench/support/HeapBytes.h"
#include "frames/ArticlesFrame.h"
#include "frames/GroupsFrame.h"
#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "frames/ViewFrame.h"
#include "platform/core/resources.h"
#include "platform/gui/automation.h"
#include "platform/gui/controls/automation_hook.h"
#include "platform/gui/livetables.h"
#include "resources/resource.h"
#include "tests/support/TempCurrentDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

long StatusKb(const char* pszKey) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t nKey = std::strlen(pszKey);
    while (std::getline(in, line)) {
        if (line.compare(0, nKey, pszKey) == 0 && line.size() > nKey && line[nKey] == ':')
            return std::strtol(line.c_str() + nKey + 1, nullptr, 10);
    }
    return -1;
}

std::string Describe(const AfxLiveTables& t) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "windows %zu, widgets %zu, DCs %zu, GDI objects %zu, menus %zu, "
                  "accelerators %zu, posted %zu, Qt widgets %zu",
                  t.nWindows, t.nWidgets, t.nDeviceContexts, t.nGdiObjects, t.nMenus,
                  t.nAcceleratorTables, t.nPostedMessages, t.nQtWidgets);
    return text;
}

// Message boxes and dialogs are answered as a person in a hurry does.
class CQuietHook : public IAfxAutomationHook {
public:
    BOOL OnMessageBox(const AfxMessageBoxInfo& info, int* pnResult) override {
        *pnResult = AfxDefaultMessageBoxAnswer(info.nType);
        return TRUE;
    }
    BOOL OnDialog(const AfxDialogInfo&, AfxDialogAnswer* pAnswer) override {
        pAnswer->nButton = IDOK;
        return TRUE;
    }
};

class CCycleApp : public CNewsReaderApp {
public:
    CCycleApp() {
        m_hInstance = AfxGetInstanceHandle();
        m_strAppName = AfxFindString(AFX_IDS_APP_TITLE);
        m_pszAppName = m_strAppName;
    }
};

// Makes a row current (and the only one selected), as a click does.
void MakeCurrent(CHierListBox& list, int nRow) {
    ::SendMessage(list.m_hWnd, LB_SETSEL, FALSE, -1);
    ::SendMessage(list.m_hWnd, LB_SETSEL, TRUE, nRow);
    ::SendMessage(list.m_hWnd, LB_SETCARETINDEX, static_cast<WPARAM>(nRow), 0);
}

void Command(CMainFrame* pMain, UINT nID) {
    pMain->SendMessage(WM_COMMAND, nID, 0);
    AfxPumpUntilIdle();
}

// One cycle: open the group, open an article three levels down, close the
// view, close the list. FALSE when a window did not come.
bool Cycle(CCycleApp& app, CMainFrame* pMain, CGroupsFrame* pGroups, int nGroupRow) {
    MakeCurrent(pGroups->m_wndHierList, nGroupRow);
    Command(pMain, ID_FILE_OPEN);
    auto* pArticles = dynamic_cast<CArticlesFrame*>(pMain->MDIGetActive());
    if (pArticles == nullptr)
        return false;
    CHierListBox& list = pArticles->m_wndHierList;
    for (int nRow = 0; nRow < 3; ++nRow) {
        MakeCurrent(list, nRow);
        Command(pMain, ID_VIEW_EXPAND);
    }
    MakeCurrent(list, 3); // item 11111, an article
    Command(pMain, ID_FILE_OPEN);
    auto* pView = dynamic_cast<CViewFrame*>(pMain->MDIGetActive());
    if (pView == nullptr)
        return false;
    pView->SendMessage(WM_CLOSE, 0, 0);
    AfxPumpUntilIdle();
    if (app.FindWindowOfType(IDR_ARTICLEVIEW) != nullptr)
        return false;
    pArticles->SendMessage(WM_CLOSE, 0, 0);
    AfxPumpUntilIdle();
    return app.FindWindowOfType(IDR_ARTICLELIST) == nullptr;
}

} // namespace

int main(int argc, char** argv) {
    AfxRegisterResources();
    int nCycles = 10000;
    int nReport = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--cycles") == 0)
            nCycles = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--report") == 0)
            nReport = std::atoi(argv[i + 1]);
    }
    if (nCycles < 1 || nReport < 1) {
        std::fprintf(stderr, "usage: pelix-window-cycle-bench [--cycles N] [--report K]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // An empty folder: no newsrc, so the built-in list.
    const CTempCurrentDirectory folder("pelix-cycle");

    int qtArgc = 1;
    std::vector<char*> qtArgv = {argv[0], nullptr};
    AfxInitAutomation(qtArgc, qtArgv.data());
    CQuietHook hook;
    CAutomationHookScope scope(&hook);
    CCycleApp app;
    if (!app.InitInstance())
        return 3;
    AfxPumpUntilIdle();
    auto* pMain = static_cast<CMainFrame*>(app.m_pMainWnd);
    auto* pGroups = dynamic_cast<CGroupsFrame*>(pMain->MDIGetActive());
    if (pGroups == nullptr)
        return 4;
    // "Subscribed" open, and its first group to read.
    MakeCurrent(pGroups->m_wndHierList, 0);
    Command(pMain, ID_VIEW_EXPAND);
    int nGroupRow = -1;
    for (int i = 0; i < pGroups->m_wndHierList.GetCount() && nGroupRow < 0; ++i) {
        if (!pGroups->m_wndHierList.GetItemAt(i)->HasChildren())
            nGroupRow = i;
    }
    if (nGroupRow < 0)
        return 5;

    std::printf("%8s %10s %12s  %s\n", "cycles", "RSS kB", "heap bytes", "live tables");
    const AfxLiveTables before = AfxCountLiveTables();
    std::printf("%8d %10ld %12zu  %s\n", 0, StatusKb("VmRSS"), HeapBytesInUse(),
                Describe(before).c_str());
    AfxLiveTables first;
    int nDiffering = 0;
    int nFirstDiffering = 0;
    long nRssAt1000 = -1;
    for (int n = 1; n <= nCycles; ++n) {
        if (!Cycle(app, pMain, pGroups, nGroupRow)) {
            std::fprintf(stderr, "cycle %d: a window did not open or close\n", n);
            return 6;
        }
        const AfxLiveTables now = AfxCountLiveTables();
        if (n == 1)
            first = now;
        else if (!(now == first)) {
            if (nDiffering++ == 0) {
                nFirstDiffering = n;
                std::printf("cycle %d differs from the first: %s\n", n, Describe(now).c_str());
            }
        }
        if (n == 1000)
            nRssAt1000 = StatusKb("VmRSS");
        if (n == 1 || n % nReport == 0 || n == nCycles)
            std::printf("%8d %10ld %12zu  %s\n", n, StatusKb("VmRSS"), HeapBytesInUse(),
                        Describe(now).c_str());
        std::fflush(stdout);
    }
    const long nRssEnd = StatusKb("VmRSS");
    std::printf("\nafter the first cycle: %s\n", Describe(first).c_str());
    std::printf("cycles whose tables differ from the first's: %d", nDiffering);
    if (nDiffering > 0)
        std::printf(" (the first: cycle %d)", nFirstDiffering);
    std::printf("\n");
    if (nRssAt1000 > 0)
        std::printf("resident memory after %d cycles: %.1f%% of that after 1000\n", nCycles,
                    100.0 * static_cast<double>(nRssEnd) / static_cast<double>(nRssAt1000));
    pMain->SendMessage(WM_CLOSE, 0, 0);
    AfxPumpUntilIdle();
    return app.ExitInstance();
}
