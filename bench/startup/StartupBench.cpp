// The whole program at scale: start-up to the first painted group list beside
// merely matching every newsrc line, then full expansion, scrolling to the
// end, a search that finds every group, collapse and quit; the peak memory of
// each run and the tree's bytes per group. Figures and how to read them:
// docs/performance.md.
//
//   pelix-startup-bench [--sizes 100000,1000000] [--repetitions 3] [--xvfb]
//
// With --xvfb every run is also made in a real window on an Xvfb display of
// its own, and start-up there is set beside start-up offscreen. Each run is
// followed by one of the floor programs (bench/floors) on the same tree.
//
// Each size is generated once (tools/newsrcgen, seed 1) into a directory of
// its own; every run is a fresh child process (this program again, with
// --child), so that each peak is its own. The table gives the best of the
// runs for times and the largest peak.
#include "bench/floors/Floors.h"
#include "bench/floors/X11Repaints.h"
#include "bench/support/HeapBytes.h"
#include "frames/GroupsFrame.h"
#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "model/FolderManager.h"
#include "pattern/RePattern.h"
#include "platform/core/file.h"
#include "platform/core/resources.h"
#include "platform/gui/qtwindow_p.h"
#include "resources/resource.h"
#include "tests/support/TempCurrentDirectory.h"
#include "tools/newsrcgen/NewsrcGenerator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// For matching a step to the samples of perf record -k CLOCK_MONOTONIC.
double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU time of the calling thread.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A line of /proc/self/status in kB.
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

// Where the resident bytes are after a step, as figures with prefix: the
// allocator's bytes in use and the freed pages it still holds (jemalloc),
// and the kernel's count of anonymous pages against those of files (the
// shared libraries' code and data).
void NoteMemory(std::map<std::string, double>& figures, const std::string& prefix) {
#ifdef PELIX_JEMALLOC
    figures[prefix + "heap_kb"] = static_cast<double>(HeapBytesInUse()) / 1024.0;
    size_t nDirty = 0;
    size_t nSize = sizeof(nDirty);
    const std::string dirty = "stats.arenas." + std::to_string(MALLCTL_ARENAS_ALL) + ".pdirty";
    if (mallctl(dirty.c_str(), &nDirty, &nSize, nullptr, 0) == 0)
        figures[prefix + "freed_kb"] =
            static_cast<double>(nDirty) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
#endif
    std::ifstream in("/proc/self/smaps_rollup");
    std::string line;
    long nRss = -1, nAnonymous = -1;
    while (std::getline(in, line)) {
        if (line.rfind("Rss:", 0) == 0)
            nRss = std::strtol(line.c_str() + 4, nullptr, 10);
        else if (line.rfind("Anonymous:", 0) == 0)
            nAnonymous = std::strtol(line.c_str() + 10, nullptr, 10);
    }
    if (nRss >= 0 && nAnonymous >= 0)
        figures[prefix + "files_kb"] = static_cast<double>(nRss - nAnonymous);
}

// --- The yardstick: the loader's line pattern over every line ------------------------

// Reads newsrc as the loader does (a text-mode CStdioFile, whole lines) and
// matches each line's parsed part with the loader's pattern.
double MatchEveryLine(long& nMatched) {
    const auto start = Clock::now();
    RePattern pattern("(.*)([!:]) ?(s([0-9]+))?( .*)?$", g_nPatternSyntax);
    CStdioFile file;
    if (!file.Open("newsrc", CFile::modeRead | CFile::typeText))
        std::abort();
    CString strLine;
    nMatched = 0;
    while (file.ReadString(strLine)) {
        const int nLength = std::min(strLine.GetLength(), 255);
        ReResult result = pattern.Match(strLine, 0, nLength);
        nMatched += result.m_nStatus >= 0;
    }
    return MsSince(start);
}

// --- The application ----------------------------------------------------------------

// The program's application object as the entry point sets it up, with the
// heap measured around the folder manager's construction (the load).
class CBenchApp : public CNewsReaderApp {
public:
    CBenchApp() {
        m_hInstance = AfxGetInstanceHandle();
        m_strAppName = AfxFindString(AFX_IDS_APP_TITLE);
        m_pszAppName = m_strAppName;
    }
    size_t m_nTreeBytes = 0;
    double m_dLoadMs = 0;
    double m_dLoadCpuMs = 0; // of this thread: what the load waited for is the rest

protected:
    CFolderManager* NewFolderManager() override {
        const size_t nBefore = HeapBytesInUse();
        const auto start = Clock::now();
        const double dCpu = ThreadCpuMs();
        CFolderManager* pManager = CNewsReaderApp::NewFolderManager();
        m_dLoadMs = MsSince(start);
        m_dLoadCpuMs = ThreadCpuMs() - dCpu;
        m_nTreeBytes = HeapBytesInUse() - nBefore;
        return pManager;
    }
};

// Notes every widget that receives a paint event.
class CPaintWatch : public QObject {
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint)
            m_painted.insert(pObject);
        return false;
    }
    std::unordered_set<QObject*> m_painted;
};

// Runs the event loop until the list box's client area has had a paint
// event; FALSE when none came within ten seconds.
BOOL ProcessUntilPainted(CPaintWatch& watch, CHierListBox& list) {
    QWidget* pWidget = AfxClientWidgetOf(list.m_hWnd);
    const auto start = Clock::now();
    while (!watch.m_painted.contains(pWidget)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (MsSince(start) > 10000)
            return FALSE;
    }
    return TRUE;
}

int CountGroups(CHierNewsGroup* pFolder) {
    int n = 0;
    for (CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
        n += p->GetNewsGroup() != nullptr ? 1 : CountGroups(p);
    return n;
}

int RowOf(CHierListBox& list, CHierListItem* pItem) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemAt(i) == pItem)
            return i;
    }
    return -1;
}

void MakeCurrent(CHierListBox& list, int nRow) {
    ::SendMessage(list.m_hWnd, LB_SETSEL, FALSE, -1);
    ::SendMessage(list.m_hWnd, LB_SETSEL, TRUE, nRow);
    ::SendMessage(list.m_hWnd, LB_SETCARETINDEX, static_cast<WPARAM>(nRow), 0);
}

// One run in this process, in the current directory; figures as key=value
// lines on standard output.
int RunChild() {
    std::map<std::string, double> figures;
    long nMatched = 0;
    double dMatch = 1e300;
    for (int i = 0; i < 3; ++i)
        dMatch = std::min(dMatch, MatchEveryLine(nMatched));
    figures["match_ms"] = dMatch;
    figures["lines_matched"] = static_cast<double>(nMatched);

    auto start = Clock::now();
    static int argc = 1;
    static char name[] = "pelix";
    static char* argv[] = {name, nullptr};
    AfxEnsureApplication(argc, argv);
    figures["qt_ms"] = MsSince(start);
    CPaintWatch watch;
    qApp->installEventFilter(&watch);

    // 1. Start-up: the application object, InitInstance, the first paint.
    start = Clock::now();
    auto pApp = std::make_unique<CBenchApp>();
    if (!pApp->InitInstance())
        return 3;
    auto* pMain = static_cast<CMainFrame*>(pApp->m_pMainWnd);
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    if (pChild == nullptr || !pChild->IsKindOf(RUNTIME_CLASS(CGroupsFrame)))
        return 4;
    CHierListBox& list = static_cast<CGroupsFrame*>(pChild)->m_wndHierList;
    if (!ProcessUntilPainted(watch, list))
        return 5;
    figures["startup_ms"] = MsSince(start);
    figures["load_ms"] = pApp->m_dLoadMs;
    figures["load_cpu_ms"] = pApp->m_dLoadCpuMs;
    CFolderManager* pManager = pApp->GetFolderManager();
    const int nGroups = CountGroups(pManager->m_pRoot);
    figures["groups"] = nGroups;
    figures["tree_bytes"] = static_cast<double>(pApp->m_nTreeBytes);
    figures["rows_start"] = list.GetCount();
    figures["rss_start_kb"] = static_cast<double>(StatusKb("VmRSS"));
    figures["hwm_start_kb"] = static_cast<double>(StatusKb("VmHWM"));
    QWidget* pListWidget = AfxClientWidgetOf(list.m_hWnd);

    // 2. Open with Shift on "Unsubscribed": the whole folder expands.
    MakeCurrent(list, RowOf(list, pManager->m_pUnsubscribed));
    watch.m_painted.erase(pListWidget);
    start = Clock::now();
    figures["expand_t0"] = MonotonicSeconds();
    AfxSetKeyStateForTest(VK_SHIFT, SHORT(0x8000));
    pMain->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    AfxClearKeyStatesForTest();
    if (!ProcessUntilPainted(watch, list))
        return 6;
    figures["expand_ms"] = MsSince(start);
    figures["expand_t1"] = MonotonicSeconds();
    figures["rows_expanded"] = list.GetCount();

    // 3. The last row at the top, painted.
    watch.m_painted.erase(pListWidget);
    start = Clock::now();
    list.SetTopIndex(list.GetCount() - 1);
    list.Invalidate(TRUE);
    if (!ProcessUntilPainted(watch, list))
        return 7;
    figures["scroll_ms"] = MsSince(start);
    figures["top_index"] = list.GetTopIndex();

    // 4. A search that finds every group, shown as Find Next shows it.
    watch.m_painted.erase(pListWidget);
    start = Clock::now();
    figures["search_t0"] = MonotonicSeconds();
    pManager->SearchGroups(".");
    figures["search_t1"] = MonotonicSeconds();
    // The search's own peak, before the list box shows its rows.
    figures["hwm_searched_kb"] = static_cast<double>(StatusKb("VmHWM"));
    list.RefreshItem(pManager->m_pRoot);
    list.RefreshItem(pManager->m_pRoot->GetFirstChild());
    if (!ProcessUntilPainted(watch, list))
        return 8;
    figures["search_ms"] = MsSince(start);
    figures["rows_searched"] = list.GetCount();
    figures["found"] = CountGroups(pManager->m_pRoot->m_pFirstChild);
    figures["rss_search_kb"] = static_cast<double>(StatusKb("VmRSS"));
    NoteMemory(figures, "search_");

    // 5. Close Folder on "Unsubscribed".
    MakeCurrent(list, RowOf(list, pManager->m_pUnsubscribed));
    watch.m_painted.erase(pListWidget);
    start = Clock::now();
    figures["collapse_t0"] = MonotonicSeconds();
    pMain->SendMessage(WM_COMMAND, ID_VIEW_COLLAPSE, 0);
    if (!ProcessUntilPainted(watch, list))
        return 9;
    figures["collapse_ms"] = MsSince(start);
    figures["collapse_t1"] = MonotonicSeconds();
    figures["rows_collapsed"] = list.GetCount();

    // 6. Quit: the main window closes, ExitInstance deletes the tree.
    qApp->removeEventFilter(&watch);
    start = Clock::now();
    const double dQuitCpu = ThreadCpuMs();
    figures["quit_t0"] = MonotonicSeconds();
    pMain->SendMessage(WM_CLOSE, 0, 0);
    AfxPumpPostedMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int nExit = pApp->ExitInstance();
    pApp.reset();
    figures["quit_ms"] = MsSince(start);
    figures["quit_cpu_ms"] = ThreadCpuMs() - dQuitCpu;
    figures["quit_t1"] = MonotonicSeconds();
    figures["exit_code"] = nExit;
    figures["hwm_kb"] = static_cast<double>(StatusKb("VmHWM"));

    for (const auto& [key, value] : figures)
        std::printf("%s=%.6f\n", key.c_str(), value);
    return 0;
}

// --- The floors: each step's necessary work on the same tree -------------------------

size_t CountNodes(CHierNewsGroup* pNode) {
    size_t n = 1;
    for (CHierNewsGroup* p = pNode->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
        n += CountNodes(p);
    return n;
}

// A run of its own (the floors' copies would swell the program's peak): the
// tree loaded without windows, then each floor on its shape, best of three.
// Quitting releases the tree and the search's copies, as the program's quit
// does.
int RunFloors() {
    std::map<std::string, double> figures;
    const size_t nBefore = HeapBytesInUse();
    const auto loadStart = Clock::now();
    auto pManager = std::make_unique<CFolderManager>();
    const double dLoadMs = MsSince(loadStart);
    CFloorTree tree(pManager->m_pUnsubscribed);
    std::vector<FloorRow> rows;
    double dExpand = 1e300, dCollapse = 1e300, dRelease = 1e300;
    for (int i = 0; i < 3; ++i) {
        dExpand = std::min(dExpand, FloorExpandAll(tree, rows));
        figures["floor_rows_expanded"] = static_cast<double>(rows.size());
        dCollapse = std::min(dCollapse, FloorCollapse(tree, rows));
    }
    pManager->SearchGroups(".");
    const size_t nNodes = CountNodes(pManager->m_pRoot);
    const size_t nBytes = HeapBytesInUse() - nBefore;
    pManager.reset();
    for (int i = 0; i < 3; ++i)
        dRelease = std::min(dRelease, FloorRelease(nNodes, nBytes));
    figures["floor_expand_ms"] = dExpand;
    figures["floor_collapse_ms"] = dCollapse;
    figures["floor_quit_ms"] = dRelease;
    figures["floor_quit_nodes"] = static_cast<double>(nNodes);
    // With the benchmark's Xvfb: what the load's repaints must send to the
    // server (the status text every hundred lines and the bar at each
    // percent), each flushed at once and spaced as the load without windows
    // spaces them, beside the same pictures in one flush.
    if (std::getenv("PELIX_BENCH_X11_FLOOR") != nullptr) {
        std::ifstream in("newsrc", std::ios::binary);
        const long nLines = std::count(std::istreambuf_iterator<char>(in), {}, '\n');
        const int nRepaints = static_cast<int>(nLines / 100 + 102);
        const double dSpacingUs = dLoadMs * 1000 / nRepaints;
        double dFlushed = 1e300, dBatched = 1e300;
        for (int i = 0; i < 3; ++i) {
            dFlushed = std::min(dFlushed, FloorX11Repaints(nRepaints, dSpacingUs, false));
            dBatched = std::min(dBatched, FloorX11Repaints(nRepaints, dSpacingUs, true));
        }
        figures["floor_x11_repaints"] = nRepaints;
        figures["floor_x11_repaints_ms"] = dFlushed;
        figures["floor_x11_batched_ms"] = dBatched;
    }
    for (const auto& [key, value] : figures)
        std::printf("%s=%.6f\n", key.c_str(), value);
    return 0;
}

// --- The parent: generation, child runs and the table --------------------------------

using Figures = std::map<std::string, double>;

// Runs this program again in mode (--child or --floors) on dir, under the Qt
// platform given; its figures are added to figures with prefix before each key.
bool RunOnce(const std::string& self, const char* pszMode, const std::filesystem::path& dir,
             const char* pszPlatform, const std::string& prefix, Figures& figures) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string dirText = dir.string();
    char arg0[] = "pelix-startup-bench";
    char* args[] = {arg0, const_cast<char*>(pszMode), const_cast<char*>(dirText.c_str()), nullptr};
    std::vector<std::string> env;
    for (char** pp = environ; *pp != nullptr; ++pp) {
        if (std::strncmp(*pp, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*pp);
    }
    env.push_back(std::string("QT_QPA_PLATFORM=") + pszPlatform);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child run failed (status %d)\n", status);
        return false;
    }
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            figures[prefix + line.substr(0, eq)] = std::strtod(line.c_str() + eq + 1, nullptr);
    }
    return true;
}

// On a shared machine a run is only ever slowed down, so the best run is
// the figure; counts are the same in every run.
double Best(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// The median over the runs of combine(a, b), a and b being two figures of
// the same run (the upper of the middle two for an even count).
template <class Combine>
double MedianOfRuns(const std::vector<double>& a, const std::vector<double>& b, Combine combine) {
    std::vector<double> values;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        values.push_back(combine(a[i], b[i]));
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown";
}

// Starts Xvfb on a display it chooses; returns its process id (0 when it
// could not be started) and sets DISPLAY for the children.
pid_t StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end may be descriptor 3 itself: closed before the write end
    // takes its place.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char arg0[] = "Xvfb", arg1[] = "-displayfd", arg2[] = "3", arg3[] = "-screen", arg4[] = "0",
         arg5[] = "1024x768x24", arg6[] = "-nolisten", arg7[] = "tcp";
    char* args[] = {arg0, arg1, arg2, arg3, arg4, arg5, arg6, arg7, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char ch = 0;
    while (rc == 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    if (rc != 0 || number.empty())
        return 0;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

int RunParent(const std::vector<size_t>& sizes, int nRepetitions, bool bXvfb) {
    char self[4096];
    const ssize_t nSelf = readlink("/proc/self/exe", self, sizeof self - 1);
    if (nSelf <= 0)
        return 1;
    self[nSelf] = '\0';
    const char* pszPlatform = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = pszPlatform != nullptr ? pszPlatform : "offscreen";
    pid_t xvfb = 0;
    if (bXvfb && (xvfb = StartXvfb()) == 0) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    if (xvfb != 0)
        setenv("PELIX_BENCH_X11_FLOOR", "1", 1);

    std::printf("machine: %ld cores, %s; %d runs per size, best of them\n",
                sysconf(_SC_NPROCESSORS_ONLN), CpuModel().c_str(), nRepetitions);
    std::map<size_t, std::map<std::string, std::vector<double>>> results;
    bool bFailed = false;
    std::vector<std::unique_ptr<CTempDirectory>> dirs;
    for (size_t nLines : sizes) {
        dirs.push_back(std::make_unique<CTempDirectory>("pelix-startup-bench"));
        bFailed = !dirs.back()->WriteFile("newsrc", GenerateNewsrc(nLines, 1)) || bFailed;
    }
    // The sizes take turns, so that a busy spell of the machine slows both.
    for (int i = 0; i < nRepetitions && !bFailed; ++i) {
        for (size_t n = 0; n < sizes.size() && !bFailed; ++n) {
            Figures figures;
            const std::filesystem::path& dir = dirs[n]->Path();
            // With a real window its run and the offscreen one take turns at
            // going first, so that a machine that slows down (or speeds up)
            // within a repetition tilts the pairs' ratios both ways.
            auto offscreen = [&] {
                return RunOnce(self, "--child", dir, platform.c_str(), "", figures);
            };
            auto x11 = [&] {
                return xvfb == 0 || RunOnce(self, "--child", dir, "xcb", "x11_", figures);
            };
            const bool bX11First = xvfb != 0 && i % 2 == 1;
            bFailed = !(bX11First ? x11() && offscreen() : offscreen() && x11()) ||
                      !RunOnce(self, "--floors", dir, "offscreen", "", figures);
            for (const auto& [key, value] : figures)
                results[sizes[n]][key].push_back(value);
        }
    }
    if (xvfb != 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    if (bFailed)
        return 1;

    const char* const steps[] = {"match_ms",  "load_ms",   "startup_ms",  "expand_ms",
                                 "scroll_ms", "search_ms", "collapse_ms", "quit_ms"};
    std::printf("\n%-22s", "lines");
    for (size_t n : sizes)
        std::printf("%14zu", n);
    std::printf("\n");
    auto row = [&](const char* label, auto value) {
        std::printf("%-22s", label);
        for (size_t n : sizes)
            std::printf("%14.1f", value(results[n]));
        std::printf("\n");
    };
    for (const char* step : steps)
        row(step, [&](auto& r) { return Best(r[step]); });
    row("startup / match", [](auto& r) { return Best(r["startup_ms"]) / Best(r["match_ms"]); });
    // Each step beside its floor (bench/floors): the pattern over every line
    // for start-up, the offscreen start-up for a real window, the row buffer's
    // own work for expansion and collapse, freeing whole blocks for quit.
    if (xvfb != 0) {
        row("x11 startup_ms", [](auto& r) { return Best(r["x11_startup_ms"]); });
        row("x11 match_ms", [](auto& r) { return Best(r["x11_match_ms"]); });
        row("x11 / offscreen",
            [](auto& r) { return Best(r["x11_startup_ms"]) / Best(r["startup_ms"]); });
        // The two runs of a repetition follow each other, so a busy spell
        // of the machine tilts their ratio least; their order alternates.
        row("x11/offscreen median", [](auto& r) {
            return MedianOfRuns(r["x11_startup_ms"], r["startup_ms"], std::divides<>());
        });
        // The windows' own part of start-up: its time beyond the load's
        // (median), which a real window pays in round trips to the server.
        for (const char* prefix : {"", "x11_"}) {
            const std::string label =
                std::string(*prefix ? "x11" : "offscreen") + " beyond load ms";
            row(label.c_str(), [&](auto& r) {
                return MedianOfRuns(r[std::string(prefix) + "startup_ms"],
                                    r[std::string(prefix) + "load_ms"], std::minus<>());
            });
        }
        // The load in a real window beside the load offscreen (median of
        // the pairs), and the floor of what its repaints send the server.
        row("x11 load_ms", [](auto& r) { return Best(r["x11_load_ms"]); });
        row("x11 - offscreen load ms",
            [](auto& r) { return MedianOfRuns(r["x11_load_ms"], r["load_ms"], std::minus<>()); });
        row("floor x11 repaints", [](auto& r) { return Best(r["floor_x11_repaints"]); });
        row("floor x11 repaints ms", [](auto& r) { return Best(r["floor_x11_repaints_ms"]); });
        row("floor x11 batched ms", [](auto& r) { return Best(r["floor_x11_batched_ms"]); });
        // What the load waited for: its time beyond the thread's CPU time
        // (median); offscreen that is the machine's other work alone.
        for (const char* prefix : {"", "x11_"}) {
            const std::string label = std::string(*prefix ? "x11" : "offscreen") + " load wait ms";
            row(label.c_str(), [&](auto& r) {
                return MedianOfRuns(r[std::string(prefix) + "load_ms"],
                                    r[std::string(prefix) + "load_cpu_ms"], std::minus<>());
            });
        }
    }
    const char* const floors[][2] = {{"expand_ms", "floor_expand_ms"},
                                     {"collapse_ms", "floor_collapse_ms"},
                                     {"quit_ms", "floor_quit_ms"}};
    for (const auto& pair : floors) {
        row(pair[1], [&](auto& r) { return Best(r[pair[1]]); });
        const std::string label = std::string(pair[0]) + " / floor";
        row(label.c_str(), [&](auto& r) { return Best(r[pair[0]]) / Best(r[pair[1]]); });
    }
    // The peak once the list is shown, and at the end: the search that finds
    // every group holds a second tree of copies beside the first.
    row("peak MB at start (VmHWM)", [](auto& r) {
        return *std::max_element(r["hwm_start_kb"].begin(), r["hwm_start_kb"].end()) / 1024.0;
    });
    row("peak MB (VmHWM)",
        [](auto& r) { return *std::max_element(r["hwm_kb"].begin(), r["hwm_kb"].end()) / 1024.0; });
    row("peak MB in search", [](auto& r) {
        return *std::max_element(r["hwm_searched_kb"].begin(), r["hwm_searched_kb"].end()) / 1024.0;
    });
    row("tree B/group", [](auto& r) { return Best(r["tree_bytes"]) / Best(r["groups"]); });
    row("RSS after start MB", [](auto& r) { return Best(r["rss_start_kb"]) / 1024.0; });
    row("RSS after search MB", [](auto& r) { return Best(r["rss_search_kb"]) / 1024.0; });
    // Of that: the allocator's bytes in use, the freed pages it holds, and
    // the files' pages (the largest run's figures).
    const char* const parts[][2] = {{"search_heap_kb", "  heap in use MB"},
                                    {"search_freed_kb", "  freed, held MB"},
                                    {"search_files_kb", "  files' pages MB"}};
    for (const auto& part : parts) {
        row(part[1], [&](auto& r) {
            const std::vector<double>& values = r[part[0]];
            return values.empty() ? 0 : *std::max_element(values.begin(), values.end()) / 1024.0;
        });
    }
    const char* const counts[] = {"groups",        "rows_start", "rows_expanded", "top_index",
                                  "rows_searched", "found",      "rows_collapsed"};
    for (const char* count : counts)
        row(count, [&](auto& r) { return Best(r[count]); });
    if (sizes.size() >= 2) {
        const size_t nSmall = sizes.front(), nLarge = sizes.back();
        std::printf("\ngrowth %zu -> %zu (x%.0f lines):\n", nSmall, nLarge,
                    static_cast<double>(nLarge) / static_cast<double>(nSmall));
        for (const char* step : steps)
            std::printf("  %-12s x%.1f\n", step,
                        Best(results[nLarge][step]) / Best(results[nSmall][step]));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    AfxRegisterResources();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        std::filesystem::current_path(argv[2]);
        return RunChild();
    }
    if (argc == 3 && std::strcmp(argv[1], "--floors") == 0) {
        std::filesystem::current_path(argv[2]);
        return RunFloors();
    }
    bool bXvfb = false;
    std::vector<size_t> sizes = {100000, 1000000};
    int nRepetitions = 3;
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--xvfb") == 0) {
            bXvfb = true;
            --i;
        } else if (i + 1 == argc) {
            std::fprintf(stderr, "%s needs a value\n", argv[i]);
            return 2;
        } else if (std::strcmp(argv[i], "--repetitions") == 0) {
            nRepetitions = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--sizes") == 0) {
            sizes.clear();
            std::stringstream list(argv[i + 1]);
            for (std::string item; std::getline(list, item, ',');)
                sizes.push_back(std::strtoull(item.c_str(), nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [--sizes N,N...] [--repetitions R] [--xvfb]\n",
                         argv[0]);
            return 2;
        }
    }
    return RunParent(sizes, nRepetitions, bXvfb);
}
