// The list box's row operations at 10^5 to 10^6 rows, each beside the plain
// std::vector operation on the same data, and one paint of a 40-row window.
//
// The list box is a real window (offscreen platform) with an owner-drawn
// variable style, a trivial MeasureItem and DrawItem, as the hierarchical
// list box uses it. Row operations go through SendMessage, as the program
// sends them, and through the member functions.
#include "platform/core/resources.h"
#include "platform/gui/afxwin.h"
#include "platform/gui/controls/listbox.h"
#include "platform/gui/qtwindow_p.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The list is made 40 * 16 = 640 pixels high, which is where the 40 rows per paint come from.
constexpr int s_nRowHeight = 16;

class CBenchList : public CListBox {
public:
    // A sum of the drawn rows' data, not a count of rows. Rows are added with data from 1 up, so
    // any drawn row makes it positive.
    long long nDrawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = s_nRowHeight; }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        nDrawn += static_cast<long long>(dis->itemData);
    }
};

// One parent window and list box for all benchmarks.
struct Fixture {
    CWnd parent;
    CBenchList list;
    Fixture() {
        parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                        40 * s_nRowHeight + 100, nullptr, nullptr);
        list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
                        LBS_EXTENDEDSEL | WS_VSCROLL,
                    CRect(0, 0, 300, 40 * s_nRowHeight), &parent, 1);
        parent.ShowWindow(SW_SHOW);
    }
    // Handles the messages still posted after emptying the list, so that one run's leftovers are
    // not charged to the next.
    void Reset() {
        list.ResetContent();
        AfxPumpPostedMessages();
    }
};

// Created on first use, which must come after main has made the application. It is not deleted, so
// no window is torn down during static destruction.
Fixture& F() {
    static Fixture* s_fixture = new Fixture;
    return *s_fixture;
}

// Starts each run with n rows holding 1 to n and no messages pending. Callers run it with the
// clock stopped.
void Fill(int n) {
    F().Reset();
    F().list.InitStorage(n, 0);
    for (int i = 0; i < n; ++i)
        F().list.SendMessage(LB_ADDSTRING, 0, i + 1);
    AfxPumpPostedMessages();
}

// --- Adding 10^6 rows -----------------------------------------------------------------

void BM_ListBoxAddRows_SendMessage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        F().Reset();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            F().list.SendMessage(LB_ADDSTRING, 0, i + 1);
        // Work the additions have posted is handled on the clock, so it counts towards their cost.
        AfxPumpPostedMessages();
    }
    // The iteration count is 64 bits wide, so the product does not overflow an int; the library
    // turns it into rows per second.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxAddRows_SendMessage)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ListBoxAddRows_Member(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        F().Reset();
        state.ResumeTiming();
        // The list is owner-drawn without LBS_HASSTRINGS, so the string pointer is itself the item
        // data. The number goes through intptr_t to reach pointer width before the cast.
        for (int i = 0; i < n; ++i)
            F().list.AddString(reinterpret_cast<LPCSTR>(static_cast<intptr_t>(i + 1)));
        AfxPumpPostedMessages();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxAddRows_Member)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same with the room reserved first (LB_INITSTORAGE, vector::reserve),
// so that only the rows themselves are timed.
void BM_ListBoxAddRows_Reserved(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        F().Reset();
        // Must follow Reset, which empties the list, and stays off the clock.
        F().list.InitStorage(n, 0);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            F().list.AddString(reinterpret_cast<LPCSTR>(static_cast<intptr_t>(i + 1)));
        AfxPumpPostedMessages();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxAddRows_Reserved)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The least a reserved add could cost: one LPARAM stored per row. The vector is freed at the end
// of the loop body with the clock running, so that is in the figure too.
void BM_VectorPushBack_Reserved(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<LPARAM> v;
        v.reserve(static_cast<size_t>(n));
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            v.push_back(i + 1);
        // Makes the contents count as used; otherwise the compiler could drop the loop that fills
        // them.
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBack_Reserved)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The records the list box keeps per row: data, height and selection mark.
struct Row {
    LPARAM data;
    int height;
    bool selected;
};

// With an 8-byte LPARAM a Row takes 16 bytes including padding, so this writes twice the memory of
// the plain LPARAM vector.
void BM_VectorPushBackRows_Reserved(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Row> v;
        v.reserve(static_cast<size_t>(n));
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            v.push_back(Row{i + 1, s_nRowHeight, false});
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBackRows_Reserved)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Nothing is reserved or paused here, so the repeated regrowing and copying of the vector is part
// of the time.
void BM_VectorPushBack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<LPARAM> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i + 1);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBack)->Arg(1000000)->Unit(benchmark::kMillisecond);

// --- Inserting 10^5 consecutive rows in the middle of 10^5, deleting them again ----------

void BM_ListBoxInsertRunInMiddle(benchmark::State& state) {
    // With n = 100000 the run goes in from row 50000. Each new row lands right behind the one
    // before, so the run ends at row 149999 in its original order, and the old row 50000 becomes
    // row 150000.
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Fill(n);
        state.ResumeTiming();
        // Redraw is off during the run, so this times the row bookkeeping;
        // BM_ListBoxInsertRunInMiddle_RedrawOn leaves it on for comparison.
        F().list.SendMessage(WM_SETREDRAW, FALSE);
        for (int i = 0; i < n; ++i)
            F().list.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(n / 2 + i), i + 1);
        F().list.SendMessage(WM_SETREDRAW, TRUE);
        benchmark::DoNotOptimize(F().list.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxInsertRunInMiddle)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same positions and values as the SendMessage variant, so the difference between the two is
// the cost of going through messages.
void BM_ListBoxInsertRunInMiddle_Member(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Fill(n);
        state.ResumeTiming();
        F().list.SetRedraw(FALSE);
        for (int i = 0; i < n; ++i)
            F().list.InsertString(n / 2 + i,
                                  reinterpret_cast<LPCSTR>(static_cast<intptr_t>(i + 1)));
        F().list.SetRedraw(TRUE);
        benchmark::DoNotOptimize(F().list.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxInsertRunInMiddle_Member)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListBoxInsertRunInMiddle_RedrawOn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Fill(n);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            F().list.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(n / 2 + i), i + 1);
        // With redraw left on, whatever the insertions have posted is handled here, inside the
        // timed part.
        AfxPumpPostedMessages();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxInsertRunInMiddle_RedrawOn)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VectorInsertRunInMiddle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<LPARAM> run(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        run[static_cast<size_t>(i)] = i + 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy for each round, since the insertion doubles the vector. The run serves both
        // as the starting content and as what is inserted.
        std::vector<LPARAM> v(run);
        state.ResumeTiming();
        // One range insertion moves the rows behind the middle a single time, however long the run
        // is.
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), run.begin(), run.end());
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorInsertRunInMiddle)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same run inserted one element at a time: what a row array without a
// hole would cost (O(k x rows)).
void BM_VectorInsertOneByOneInMiddle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<LPARAM> v(static_cast<size_t>(n), 1);
        state.ResumeTiming();
        const size_t mid = static_cast<size_t>(n) / 2;
        // In step i the vector holds n + i elements and the position is n / 2 + i, so n / 2
        // elements are shifted each time. For n = 100000 that makes 100000 * 50000 = 5 * 10^9
        // moves.
        for (size_t i = 0; i < static_cast<size_t>(n); ++i)
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(mid + i, v.size())),
                     static_cast<LPARAM>(i + 1));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorInsertOneByOneInMiddle)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListBoxDeleteRunInMiddle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Twice n rows, so that n are left after the deletions and each round deletes from the
        // same layout.
        Fill(2 * n);
        state.ResumeTiming();
        F().list.SendMessage(WM_SETREDRAW, FALSE);
        // The index stays put because each deletion pulls the next row up into its place. With n =
        // 100000 the rows 50000 to 149999 go.
        for (int i = 0; i < n; ++i)
            F().list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(n / 2));
        F().list.SendMessage(WM_SETREDRAW, TRUE);
        benchmark::DoNotOptimize(F().list.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxDeleteRunInMiddle)->Arg(100000)->Unit(benchmark::kMillisecond);

// Deletes the same rows as the SendMessage variant, through the member function.
void BM_ListBoxDeleteRunInMiddle_Member(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Fill(2 * n);
        state.ResumeTiming();
        F().list.SetRedraw(FALSE);
        for (int i = 0; i < n; ++i)
            F().list.DeleteString(static_cast<UINT>(n / 2));
        F().list.SetRedraw(TRUE);
        benchmark::DoNotOptimize(F().list.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxDeleteRunInMiddle_Member)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VectorEraseRunInMiddle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<LPARAM> v(static_cast<size_t>(2 * n), 1);
        state.ResumeTiming();
        // A quarter of 2 * n is n / 2, so the erased range matches the list box's: 50000 to 149999
        // for n = 100000. The rest moves down once.
        const auto first = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 4);
        v.erase(first, first + static_cast<std::ptrdiff_t>(v.size() / 2));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorEraseRunInMiddle)->Arg(100000)->Unit(benchmark::kMillisecond);

// --- One full paint of a 40-row window ------------------------------------------------------

void BM_ListBoxPaint40Rows(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Fill(n);
    F().list.SetTopIndex(n / 2);
    // Handles what filling and scrolling have posted before the loop starts, so that the first
    // timed paint is like the others.
    AfxPumpPostedMessages();
    for (auto _ : state) {
        // Marks the whole list for painting without erasing the background; UpdateWindow then
        // paints at once, so the paint falls inside the timed loop.
        F().list.Invalidate(FALSE);
        F().list.UpdateWindow();
    }
    // nDrawn tells only whether DrawItem has run; the 40 comes from the window's height, not from
    // counting.
    state.counters["rows_drawn_per_paint"] = static_cast<double>(F().list.nDrawn > 0 ? 40 : 0);
}
// The same window over 40 and over 10^6 rows shows whether the cost of a paint depends on the
// length of the list.
BENCHMARK(BM_ListBoxPaint40Rows)->Arg(40)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_VectorVisit40Rows(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<LPARAM> v(static_cast<size_t>(n), 1);
    for (auto _ : state) {
        long long sum = 0;
        // Reads elements 500000 to 500039 for n = 10^6; the minimum stops at the end of a shorter
        // vector.
        for (size_t i = static_cast<size_t>(n / 2), e = std::min(v.size(), i + 40); i < e; ++i)
            sum += v[i];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_VectorVisit40Rows)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment. It has to come before
    // the application is created, which is when Qt reads the variable.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    AfxRegisterResources();
    AfxEnsureApplication(argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever is left over is reported as
    // unrecognized and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
