// The hierarchical list box on 10^5 groups, and Qt's QTreeView::expandAll and
// collapseAll on a QStandardItemModel holding the same tree. Figures and how
// to read them: docs/performance.md.
#include "hierlist/PxHierListBox.h"
#include "model/FolderManager.h"
#include "platform/core/resources.h"
#include "platform/gui/controls/listbox.h"
#include "platform/gui/qtwindow_p.h"
#include "tests/support/TempCurrentDirectory.h"
#include "tools/newsrcgen/NewsrcGenerator.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

constexpr size_t s_nGroups = 100000;

// Leaves pItem itself out, so the result is the number of rows a full expansion adds under pItem's
// own row.
int CountNodes(CHierListItem* pItem) {
    int n = 0;
    for (CHierListItem* p = pItem->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
        n += 1 + CountNodes(p);
    return n;
}

// Each row gets its whole subtree before it is appended, so the model is told of one insertion per
// top-level row and not of each descendant. The parent item takes ownership of pRow.
void AddToModel(QStandardItem* pParent, CHierListItem* pItem) {
    for (CHierListItem* p = pItem->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        auto* pRow = new QStandardItem(AfxToQString(p->GetText()));
        pRow->setEditable(false);
        AddToModel(pRow, p);
        pParent->appendRow(pRow);
    }
}

// Everything is built once: the tree of 10^5 groups, all unsubscribed so that
// one folder holds them; a list box showing its top rows; the Qt tree view.
struct World {
    World() {
        // Static because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "hierlist_bench";
        static char* argv[] = {name, nullptr};
        AfxRegisterResources();
        AfxEnsureApplication(argc, argv);

        std::string text = GenerateNewsrc(s_nGroups, 1);
        for (size_t at = 0; at < text.size();) {
            // Turns the first mark of each line into '!', so "a.b: 1-5" becomes "a.b! 1-5". The
            // test against the line end keeps a line without a mark from changing one further
            // down. A last line without a newline has eol at npos, which every found mark is
            // below.
            const size_t mark = text.find_first_of(":!", at);
            const size_t eol = text.find('\n', at);
            if (mark != std::string::npos && mark < eol)
                text[mark] = '!';
            at = eol == std::string::npos ? text.size() : eol + 1;
        }
        {
            // The newsrc has to be in place before the manager is constructed; the directory
            // object lives until the end of this block.
            const CTempCurrentDirectory dir("hierlist-bench");
            if (!dir.WriteFile("newsrc", text))
                std::abort();
            pManager = std::make_unique<CFolderManager>();
        }
        nBelow = CountNodes(pManager->m_pUnsubscribed);

        owner.CreateEx(0, nullptr, "bench", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 600, nullptr,
                       nullptr);
        list.LoadPictures(105, 6, 4, TRUE, 1);
        list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE |
                        LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT | LBS_EXTENDEDSEL,
                    RECT{0, 0, 400, 600}, &owner, 1);
        list.SetRoot(pManager->m_pRoot);

        model = std::make_unique<QStandardItemModel>();
        AddToModel(model->invisibleRootItem(), pManager->m_pRoot);
        view = std::make_unique<QTreeView>();
        view->setModel(model.get());
        // Lets the view take one row's height for all of them; otherwise Qt's figures would
        // include measuring the rows one by one.
        view->setUniformRowHeights(true);
        view->resize(400, 600);
        view->show();
        // Handles the events of showing the view now, so that they do not fall into the first
        // timed run.
        QApplication::processEvents();
    }
    ~World() {
        // The view goes before the model it shows, and the list window before its owner.
        view.reset();
        model.reset();
        list.DestroyWindow();
        owner.DestroyWindow();
    }

    // Looks the row up each time, because a results folder inserted above moves it. Gives -1 when
    // the folder has no row.
    int UnsubscribedRow() const {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItemData(i) == reinterpret_cast<LPARAM>(pManager->m_pUnsubscribed))
                return i;
        return -1;
    }
    // Expand and Collapse are given no row, so the benchmarks call this first. Index -1 clears the
    // selection of all rows before the caret is placed.
    void SelectUnsubscribed() {
        list.SetSel(-1, FALSE);
        list.SetCaretIndex(UnsubscribedRow(), FALSE);
    }

    // Declared before the list and so destroyed after it: the rows' item data are pointers to this
    // tree's items.
    std::unique_ptr<CFolderManager> pManager;
    int nBelow = 0; // nodes below the Unsubscribed folder, groups and folders
    CWnd owner;
    CpxHierListBox list;
    // Made once the application exists.
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTreeView> view;
};

// Built on the first call, which each benchmark makes ahead of its timed loop. All benchmarks
// share it, so rows and folders left open by one are what the next one finds.
World& TheWorld() {
    static World world;
    return world;
}

void BM_HierListExpandAll(benchmark::State& state) {
    World& w = TheWorld();
    // The row count with the folder still closed; the check after the expansion relies on that.
    const int nTop = w.list.GetCount();
    for (auto _ : state) {
        state.PauseTiming();
        w.SelectUnsubscribed();
        state.ResumeTiming();
        w.list.Expand(TRUE);
        state.PauseTiming();
        if (w.list.GetCount() != nTop + w.nBelow) {
            // SkipWithError only records the failure, so the loop has to be left by hand.
            state.SkipWithError("wrong row count after the expansion");
            break;
        }
        // Closes the folder again off the clock, so that the next round has the full expansion to
        // do.
        w.list.CollapseRow(w.UnsubscribedRow());
        state.ResumeTiming();
    }
    state.counters["rows"] = w.nBelow;
}

void BM_HierListCollapse(benchmark::State& state) {
    World& w = TheWorld();
    const int nTop = w.list.GetCount();
    for (auto _ : state) {
        state.PauseTiming();
        w.SelectUnsubscribed();
        // Each round needs the folder fully open, and opening it is not part of the figure.
        w.list.Expand(TRUE);
        state.ResumeTiming();
        w.list.Collapse();
        state.PauseTiming();
        if (w.list.GetCount() != nTop) {
            state.SkipWithError("rows left after the collapse");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = w.nBelow;
}

// A search has added the "Search Results" folder at the top of the tree while
// 10^5 rows are shown below: the refresh inserts its row and walks the rest.
void BM_HierListRefreshRoot(benchmark::State& state) {
    World& w = TheWorld();
    // Benchmark runs this function several times: search once, and start each
    // run from the rows as they were before the search.
    if (!w.pManager->m_bHaveResults)
        w.pManager->SearchGroups("^alt\\.a");
    // The results folder comes first under the root; if Subscribed is still first, the search
    // added nothing.
    CHierListItem* pResults = w.pManager->m_pRoot->GetFirstChild();
    if (pResults == w.pManager->m_pSubscribed) {
        state.SkipWithError("the search made no results folder");
        return;
    }
    // Removes just the list's row. The folder stays in the tree, which is the state the refresh
    // has to repair.
    if (w.list.GetItemData(0) == reinterpret_cast<LPARAM>(pResults))
        w.list.DeleteString(0);
    if (!w.pManager->m_pUnsubscribed->m_bExpanded) {
        w.SelectUnsubscribed();
        w.list.Expand(TRUE);
    }
    const int nRows = w.list.GetCount();
    for (auto _ : state) {
        state.PauseTiming();
        // From the second round on, this takes out the row that the previous refresh inserted.
        if (w.list.GetItemData(0) == reinterpret_cast<LPARAM>(pResults))
            w.list.DeleteString(0);
        state.ResumeTiming();
        w.list.RefreshItem(w.pManager->m_pRoot);
        state.PauseTiming();
        if (w.list.GetCount() != nRows + 1 ||
            w.list.GetItemData(0) != reinterpret_cast<LPARAM>(pResults)) {
            state.SkipWithError("the refresh did not add the results row");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = nRows + 1;
}

void BM_QtExpandAll(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        // Closing everything first, untimed, leaves expandAll the whole tree to open in each
        // round.
        w.view->collapseAll();
        state.ResumeTiming();
        w.view->expandAll();
    }
    state.counters["rows"] = w.nBelow;
}

void BM_QtCollapseAll(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        w.view->expandAll();
        state.ResumeTiming();
        w.view->collapseAll();
    }
    state.counters["rows"] = w.nBelow;
}

} // namespace

BENCHMARK(BM_HierListExpandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtExpandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HierListCollapse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtCollapseAll)->Unit(benchmark::kMillisecond);
// Registered last because it leaves the folder open and a results row in the list, while the
// expand and collapse benchmarks above count their rows from a closed folder.
BENCHMARK(BM_HierListRefreshRoot)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
