// The group search, first and repeated.
//
// Search/first: SearchGroups(".") on a freshly loaded tree, which copies
// every group into a new results folder. Search/again/N: the N-th search in
// a row of ".", ".", "perl", "." on one tree, each into the results that the
// earlier ones left folded. Times are the thread's CPU time, best of the
// iterations.
//
// Session: start-up (loading the list) and then one search for "." (one),
// or the four searches in a row (four). Each iteration runs both, one right
// after the other and in turns which goes first, so that the two halves of
// a pair meet the same load on the machine; four_over_one is the best four
// over the best one, median_ratio the median of the pairs' own ratios, and
// one_ms, four_ms the bests (median_one_ms, median_four_ms the medians).
// A busy machine spreads single runs widely; the median of the pairs moves
// much less than a ratio of two bests taken at different moments.
// SEARCH_BENCH_REAL_ONLY=1 leaves out the generated lists (for profiling).
#include "model/FolderManager.h"
#include "platform/core/appservices.h"
#include "platform/core/resources.h"
#include "tests/support/TempCurrentDirectory.h"
#include "tools/newsrcgen/NewsrcGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const char* const s_sequence[] = {".", ".", "perl", "."};

std::string g_workDir;
std::map<std::string, std::string> g_dirs; // input name -> directory holding newsrc

double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void AddInput(const std::string& name, const std::string& text) {
    const std::string dir = g_workDir + "/" + name;
    if (std::system(("mkdir -p '" + dir + "'").c_str()) != 0)
        std::abort();
    std::ofstream(dir + "/newsrc", std::ios::binary) << text;
    g_dirs[name] = dir;
}

std::unique_ptr<CFolderManager> LoadInput(const std::string& name) {
    const CCurrentDirectoryScope here(g_dirs.at(name));
    return std::make_unique<CFolderManager>();
}

size_t CountGroups(const CHierNewsGroup* p) {
    size_t n = 0;
    for (; p != nullptr; p = p->m_pNextSibling)
        n += (p->m_pGroup != nullptr) + CountGroups(p->m_pFirstChild);
    return n;
}

void BM_First(benchmark::State& state, const std::string& name) {
    double best = 1e9;
    size_t nResults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = LoadInput(name);
        state.ResumeTiming();
        const double start = ThreadSeconds();
        manager->SearchGroups(".");
        best = std::min(best, ThreadSeconds() - start);
        state.PauseTiming();
        nResults = CountGroups(manager->m_pRoot->m_pFirstChild->m_pFirstChild);
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["best_ms"] = best * 1e3;
    state.counters["copies"] = static_cast<double>(nResults);
}

void BM_Again(benchmark::State& state, const std::string& name, int nSearch) {
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = LoadInput(name);
        for (int i = 0; i < nSearch; ++i)
            manager->SearchGroups(s_sequence[i]);
        state.ResumeTiming();
        const double start = ThreadSeconds();
        manager->SearchGroups(s_sequence[nSearch]);
        best = std::min(best, ThreadSeconds() - start);
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["best_ms"] = best * 1e3;
}

double SessionSeconds(const std::string& name, int nSearches) {
    const double start = ThreadSeconds();
    auto manager = LoadInput(name);
    for (int i = 0; i < nSearches; ++i)
        manager->SearchGroups(s_sequence[i]);
    const double seconds = ThreadSeconds() - start;
    manager.reset();
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_Session(benchmark::State& state, const std::string& name) {
    std::vector<double> ones, fours, ratios;
    bool bOneFirst = true;
    for (auto _ : state) {
        double one, four;
        if (bOneFirst) {
            one = SessionSeconds(name, 1);
            four = SessionSeconds(name, 4);
        } else {
            four = SessionSeconds(name, 4);
            one = SessionSeconds(name, 1);
        }
        bOneFirst = !bOneFirst;
        ones.push_back(one);
        fours.push_back(four);
        ratios.push_back(four / one);
    }
    const double bestOne = *std::min_element(ones.begin(), ones.end());
    const double bestFour = *std::min_element(fours.begin(), fours.end());
    state.counters["one_ms"] = bestOne * 1e3;
    state.counters["four_ms"] = bestFour * 1e3;
    state.counters["median_one_ms"] = Median(ones) * 1e3;
    state.counters["median_four_ms"] = Median(fours) * 1e3;
    state.counters["four_over_one"] = bestFour / bestOne;
    state.counters["median_ratio"] = Median(ratios);
}

// The application services: nothing to show.
class CQuietServices : public IAppServices {
public:
    void SetStatusText(LPCSTR, BOOL) override {}
    void SetPercent(int) override {}
    void BeginLongOperation() override {}
    void EndLongOperation() override {}
    int MessageBox(LPCSTR, UINT) override { return IDOK; }
};
} // namespace

int main(int argc, char** argv) {
    AfxRegisterResources();
    static CQuietServices services;
    AfxSetAppServices(&services);
    const CTempDirectory workDir("pelix-search-bench");
    g_workDir = workDir.Path().string();

    std::vector<std::string> names;
    for (size_t n : {100'000u, 1'000'000u}) {
        if (std::getenv("SEARCH_BENCH_REAL_ONLY") != nullptr)
            break;
        const std::string name = "gen" + std::to_string(n);
        AddInput(name, GenerateNewsrc(n));
        names.push_back(name);
    }
    std::ifstream in(std::string(PELIX_SHARED_DATA) + "/bbrasky-dotnewsrc.newsrc",
                     std::ios::binary);
    std::ostringstream real;
    real << in.rdbuf();
    if (!real.str().empty()) {
        AddInput("real109k", real.str());
        names.push_back("real109k");
    }

    for (const std::string& name : names) {
        const int nIterations = name == "gen1000000" ? 3 : 8;
        benchmark::RegisterBenchmark(("Search/first/" + name).c_str(), BM_First, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(nIterations);
        for (int n = 1; n < 4; ++n)
            benchmark::RegisterBenchmark(
                ("Search/again/" + std::to_string(n + 1) + "/" + name).c_str(), BM_Again, name, n)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(nIterations);
        // Each pair's ratio is one sample of the figure: twice the
        // iterations of the single searches, but for the largest list.
        benchmark::RegisterBenchmark(("Session/" + name).c_str(), BM_Session, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(name == "gen1000000" ? nIterations : 2 * nIterations);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return std::system(("rm -rf '" + g_workDir + "'").c_str()) == 0 ? 0 : 1;
}
