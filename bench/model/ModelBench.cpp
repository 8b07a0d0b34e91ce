// Loading newsrc into the folded tree, against merely matching its lines.
//
// For each input the run measures MatchEveryLine (the line pattern on every
// line held in memory) and Load (the folder manager's constructor: reading,
// matching, inserting, folding). Each Load iteration also matches every line
// alone, right before loading, both timed in the thread's CPU time; vs_match
// is the median over the iterations of load over match, so that other work
// on a shared machine tilts the ratio as little as it can. Load also reports
// the tree's memory per group. InsertFanOut shows why insertion keeps a
// sibling index.
#include "bench/support/HeapBytes.h"
#include "model/FolderManager.h"
#include "pattern/CreResult.h"
#include "pattern/RePattern.h"
#include "platform/core/resources.h"
#include "tests/support/TempCurrentDirectory.h"
#include "tools/newsrcgen/NewsrcGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The greedy first group runs to the last "!" or ":" from which the rest can still match. In
// "comp.lang.c: 1-50" it takes "comp.lang.c"; the optional space is then given back, because the
// last group must itself begin with a space, and that group takes " 1-50".
const char s_szLinePattern[] = "(.*)([!:]) ?(s([0-9]+))?( .*)?$";

struct Input {
    std::string name;
    std::string dir; // holds this input as newsrc
    // The same text split into lines, so that matching reads no file.
    std::vector<CString> lines;
};

std::string g_workDir;
// Filled by main before any benchmark runs; the benchmarks look their input up with at(), which
// throws on an unknown name.
std::map<std::string, Input> g_inputs;

// A file that cannot be opened gives an empty string, which main takes as "leave this input out".
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The calling thread's CPU time, in seconds.
double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Compiling the pattern stays outside the measured span; only the loop over the lines counts.
double MatchAll(const std::vector<CString>& lines) {
    RePattern pattern(s_szLinePattern, g_nPatternSyntax);
    int nMatched = 0;
    double start = ThreadSeconds();
    for (const CString& line : lines) {
        // Only the first 255 characters take part: a line of 300 is matched as if it ended at 255.
        CreResult result = pattern.Match(line, 0, std::min(line.GetLength(), 255));
        nMatched += result.m_nStatus >= 0;
    }
    // Keeps the count observable, so that the compiler cannot drop the loop being timed.
    benchmark::DoNotOptimize(nMatched);
    return ThreadSeconds() - start;
}

void AddInput(const std::string& name, const std::string& text) {
    Input input;
    input.name = name;
    input.dir = g_workDir + "/" + name;
    std::string command = "mkdir -p '" + input.dir + "'";
    if (std::system(command.c_str()) != 0)
        std::abort();
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream(input.dir + "/newsrc", std::ios::binary) << text;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        input.lines.emplace_back(std::string_view(line));
    g_inputs[name] = std::move(input);
}

// Bytes the tree holds: nodes, records and the blocks of their names.
struct TreeBytes {
    size_t nodes = 0, records = 0, bytes = 0;
};
// An empty name counts as having no block; "comp" counts 8 + 4 + 1 = 13 bytes.
size_t NameBytes(const CString& s) {
    return s.IsEmpty() ? 0 : 8 + s.GetLength() + 1;
}
// Siblings are walked in the loop and only children recurse, so the stack grows with the depth of
// the tree and not with the width of a folder. Results are added to t, which the caller must start
// at zero. A folder without a group record adds to nodes but not to records.
void Measure(const CHierNewsGroup* p, TreeBytes& t) {
    for (; p != nullptr; p = p->m_pNextSibling) {
        ++t.nodes;
        t.bytes += sizeof(CHierNewsGroup) + NameBytes(p->m_strName);
        if (p->m_pGroup != nullptr) {
            ++t.records;
            t.bytes += sizeof(CNewsGroup) + NameBytes(p->m_pGroup->m_strName);
        }
        Measure(p->m_pFirstChild, t);
    }
}

void BM_MatchEveryLine(benchmark::State& state, const std::string& name) {
    const Input& input = g_inputs.at(name);
    RePattern pattern(s_szLinePattern, g_nPatternSyntax);
    for (auto _ : state) {
        int nMatched = 0;
        for (const CString& line : input.lines) {
            CreResult result = pattern.Match(line, 0, std::min(line.GetLength(), 255));
            nMatched += result.m_nStatus >= 0;
        }
        benchmark::DoNotOptimize(nMatched);
    }
    state.counters["lines"] = static_cast<double>(input.lines.size());
    // The rate is lines times iterations over time; inverted, it is seconds per line. 10,000 lines
    // in 2 ms give 2e-7, that is 200 ns.
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(input.lines.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& state, const std::string& name) {
    const Input& input = g_inputs.at(name);
    // The constructor finds newsrc through the current directory, so this scope has to span the
    // whole loop.
    const CCurrentDirectoryScope here(input.dir);
    TreeBytes tree;
    size_t heapBytes = 0;
    double bestLoad = 1e9, bestMatch = 1e9;
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        const double match = MatchAll(input.lines);
        bestMatch = std::min(bestMatch, match);
        // Taken after MatchAll has returned and released its pattern, so that the difference below
        // covers the load.
        size_t heapBefore = HeapBytesInUse();
        state.ResumeTiming();
        const double start = ThreadSeconds();
        auto manager = std::make_unique<CFolderManager>();
        const double load = ThreadSeconds() - start;
        bestLoad = std::min(bestLoad, load);
        ratios.push_back(load / match);
        state.PauseTiming();
        heapBytes = HeapBytesInUse() - heapBefore;
        tree = TreeBytes{};
        Measure(manager->m_pRoot, tree);
        // Freed while the timer is paused: releasing the tree is BM_FreeTree's figure, not part of
        // the load.
        manager.reset();
        // The library expects a running timer when an iteration ends.
        state.ResumeTiming();
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["best_load_ms"] = bestLoad * 1e3;
    state.counters["best_match_ms"] = bestMatch * 1e3;
    // For an even count this is the upper of the middle two: with 8 ratios index 4, the fifth
    // smallest.
    state.counters["vs_match"] = ratios[ratios.size() / 2];
    state.counters["groups"] = static_cast<double>(tree.records);
    state.counters["nodes"] = static_cast<double>(tree.nodes);
    state.counters["tree_B_per_group"] =
        static_cast<double>(tree.bytes) / static_cast<double>(tree.records);
    // Measured from the allocator, so unlike the sum above it also holds rounding and whatever
    // else the manager keeps allocated.
    state.counters["heap_B_per_group"] =
        static_cast<double>(heapBytes) / static_cast<double>(tree.records);
}

void BM_FreeTree(benchmark::State& state, const std::string& name) {
    const Input& input = g_inputs.at(name);
    const CCurrentDirectoryScope here(input.dir);
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<CFolderManager>();
        state.ResumeTiming();
        manager.reset();
    }
}

// N single-component names below one folder, in a shuffled order, placed
// with the sibling index or by walking the chain as insertion is defined.
void BM_InsertFanOut(benchmark::State& state, bool bIndexed) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    // 7919 is prime and the sizes used are powers of two, so the products modulo n visit each
    // number below n once and no name repeats. For n = 256 the order starts g0, g239, g222. The
    // wide type keeps the product from overflowing at larger n.
    for (int i = 0; i < n; ++i)
        names.push_back("g" + std::to_string(static_cast<long long>(i) * 7919 % n));
    const CCurrentDirectoryScope here(g_workDir + "/empty");
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<CFolderManager>();
        state.ResumeTiming();
        {
            // The inner block ends the batch while the timer still runs, so the cost of building
            // and dropping the index counts against the indexed variant.
            std::unique_ptr<CFolderManager::CInsertBatch> batch;
            if (bIndexed)
                batch =
                    std::make_unique<CFolderManager::CInsertBatch>(*manager, TRUE, names.size());
            for (const std::string& name : names)
                manager->InsertGroup(manager->m_pSubscribed,
                                     new CNewsGroup(CString(name), FALSE, 0));
        }
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
} // namespace

int main(int argc, char** argv) {
    AfxRegisterResources();
    const CTempDirectory workDir("pelix-model-bench");
    g_workDir = workDir.Path().string();
    // Not added to names, so it gets no load benchmark; it only gives BM_InsertFanOut a newsrc
    // without groups.
    AddInput("empty", "");

    std::vector<std::string> names;
    for (size_t n : {10'000u, 100'000u, 1'000'000u}) {
        std::string name = "gen" + std::to_string(n);
        AddInput(name, GenerateNewsrc(n));
        names.push_back(name);
    }
    std::string real = ReadFile(std::string(PELIX_SHARED_DATA) + "/bbrasky-jnewsrc-as.newsrc");
    if (!real.empty()) {
        AddInput("real109k", real);
        // The same lines in another order, to show how far loading depends on the order of
        // insertion.
        AddInput("real109k_shuffled", ShuffleNewsrcLines(real, 20240101));
        names.push_back("real109k");
        names.push_back("real109k_shuffled");
    }

    for (const std::string& name : names) {
        benchmark::RegisterBenchmark(("MatchEveryLine/" + name).c_str(), BM_MatchEveryLine, name)
            ->Unit(benchmark::kMillisecond);
        const int nLines = static_cast<int>(g_inputs.at(name).lines.size());
        // The iteration count is fixed by size, since each iteration also does much untimed work:
        // 3 from a million lines, 8 from 100,000, otherwise 30.
        benchmark::RegisterBenchmark(("Load/" + name).c_str(), BM_Load, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(nLines >= 1'000'000 ? 3
                         : nLines >= 100'000 ? 8
                                             : 30)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("FreeTree/" + name).c_str(), BM_FreeTree, name)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("InsertFanOut/indexed", BM_InsertFanOut, true)
        ->RangeMultiplier(4)
        ->Range(256, 16384)
        ->Unit(benchmark::kMillisecond)
        ->Complexity();
    // Same sizes as the indexed variant (256, 1024, 4096, 16384), so that the two fitted growth
    // curves can be compared.
    benchmark::RegisterBenchmark("InsertFanOut/walk", BM_InsertFanOut, false)
        ->RangeMultiplier(4)
        ->Range(256, 16384)
        ->Unit(benchmark::kMillisecond)
        ->Complexity();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
