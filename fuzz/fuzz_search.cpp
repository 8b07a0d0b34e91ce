// Random sequences of searches over the built-in list, or over a list whose
// folded results come out of order, with the list box's expands, collapses
// and refreshes between them. After every step the tree must hold its
// invariants (a node with a group record has no children, levels, pictures)
// and the rows must show the tree: below every row whose children show,
// exactly its children in chain order, each followed by its own rows.
//
// The input is read as steps. A step's first byte chooses what it does:
//   & 7 == 0, 1  search for the next (byte >> 3) % 8 + 1 bytes of the input
//   & 7 == 2, 7  expand the row the next byte chooses (7: fully; 2: fully
//                when bit 3 is set)
//   & 7 == 3     collapse the row the next byte chooses
//   & 7 == 4     refresh the root and the results as Find Next does
//   & 7 == 5, 6  search for the pattern of a table the next byte chooses
// The first byte of the input chooses the list. Every search is also made
// on a second tree by the walked definition (tests/model/WalkedSearch.h),
// and the two trees must be the same.
#include "fuzz/FuzzSupport.h"

#include "hierlist/HierListBox.h"
#include "model/FolderManager.h"
#include "platform/core/appservices.h"
#include "platform/core/resources.h"
#include "platform/gui/wnd.h"
#include "tests/model/WalkedSearch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Made by the windowing layer (the tests' way to start it without a main
// window).
void AfxEnsureApplication(int& argc, char** argv);

namespace {
const char* const s_patterns[] = {
    ".",          "perl",        "sex\\|melb", "a",    "tv",          "^alt",   "\\.",
    "(.+)\\.\\1", "e",           "-",          "x",    "snl\\|aus",   "^[a-m]", "s$",
    "h[0-9]-",    "\\.[a-z]\\.", "c++",        "jobs", "^Subscribed", "^$"};

// Names whose folding puts a results chain out of order: "h1.a" folded
// stands before "h1-a", which sorts between "h1" and "h1.a".
const char s_szOutOfOrder[] =
    "top.h1.a!\ntop.h1-a.b:\ntop.h1.b1!\ntop.h1x:\ntop.h2.a!\ntop.h2-a.b:\ntop.h2.b2!\n"
    "top.h2x:\neros.story.bilder:\neros-center.x!\neros.a!\nerosx!\nw.g1!\nw.G-1:\nw.g2:\n"
    "w.G-2!\nw.caf\xc3\xa9.x!\nw.s\xf8r!\nw.h1.a!\nw.h1-a:\nw.h3:\nw.h4!\nw.h5:\nw.h6!\nw.h7:\n"
    "w.h8!\nw.h9:\nw.h10!\nw.h11:\nw.h12!\nw.h13:\nw.h14!\nw.h1 a.b!\nw.h1.!\nw.h1.a.c:\n";

// Checks the rows from nRow on against pItem's children; returns the row
// after them.
int CheckRows(CHierListBox& list, CHierListItem* pItem, int nRow) {
    for (CHierListItem* pChild = pItem->GetFirstChild(); pChild != nullptr;
         pChild = pChild->GetNextSibling()) {
        if (list.GetRowItem(nRow) != pChild)
            FuzzFail("row " + std::to_string(nRow) + " does not hold the child \"" +
                     pChild->GetText().GetString() + "\" of \"" + pItem->GetText().GetString() +
                     "\"");
        ++nRow;
        CHierListItem* pNext = list.GetRowItem(nRow);
        if (pNext != nullptr && pNext->GetLevel() > pChild->GetLevel()) {
            if (!pChild->HasChildren())
                FuzzFail("rows below the group row \"" +
                         std::string(pChild->GetText().GetString()) + "\"");
            nRow = CheckRows(list, pChild, nRow);
        }
    }
    return nRow;
}

// The tree as the definition fixes it: names, levels, flags and records,
// not which folders the list box opened.
void AppendShape(const CHierNewsGroup* pNode, std::string& shape) {
    for (const CHierNewsGroup* p = pNode->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        shape += std::to_string(p->m_nLevel) + (p->m_pGroup != nullptr ? " G " : " F ") +
                 p->m_strName.GetString() + " " + std::to_string(p->m_bHasArticles);
        if (p->m_pGroup != nullptr)
            shape += std::string(" ") + p->m_pGroup->m_strName.GetString();
        shape += '\n';
        AppendShape(p, shape);
    }
}

std::string Shape(const CFolderManager& manager) {
    std::string shape;
    AppendShape(manager.m_pRoot, shape);
    return shape;
}

// Message boxes are answered at once; a search stopped by its budget is
// told apart from one that ran, since the definition knows no budget.
class CRecordingServices : public IAppServices {
public:
    void SetStatusText(LPCSTR, BOOL) override {}
    void SetPercent(int) override {}
    void BeginLongOperation() override {}
    void EndLongOperation() override {}
    int MessageBox(LPCSTR lpszText, UINT nType) override {
        m_bStopped = m_bStopped || std::strstr(lpszText, "and was stopped") != nullptr;
        return AfxDefaultMessageBoxAnswer(nType);
    }
    bool m_bStopped = false;
};

void CheckAll(CFolderManager& manager, CHierListBox& list) {
    FuzzWalkTree(manager.m_pRoot, false);
    const int nRows = CheckRows(list, manager.m_pRoot, 0);
    if (nRows != list.GetCount())
        FuzzFail("rows after the tree's: " + std::to_string(list.GetCount() - nRows));
}

void Refresh(CFolderManager& manager, CHierListBox& list) {
    list.RefreshItem(manager.m_pRoot);
    list.RefreshSubtree(manager.m_pRoot->GetFirstChild());
}

struct Windows {
    CWnd owner;
    CHierListBox list;
};

Windows& MakeWindows() {
    static Windows* s_pWindows = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "fuzz_search";
        static char* argv[] = {name, nullptr};
        AfxEnsureApplication(argc, argv);
        auto* pWindows = new Windows;
        if (!pWindows->owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPED, 0, 0, 300, 200, nullptr,
                                      nullptr))
            FuzzFail("no owner window");
        return pWindows;
    }();
    return *s_pWindows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    AfxRegisterResources();
    CFuzzPrivateDirectory here;
    if (nSize > 0 && (pData[0] & 1) != 0)
        FuzzWriteFile("newsrc", reinterpret_cast<const uint8_t*>(s_szOutOfOrder),
                      sizeof s_szOutOfOrder - 1);
    else
        std::remove("newsrc"); // the built-in list
    static CRecordingServices s_services;
    AfxSetAppServices(&s_services);
    auto* pManager = new CFolderManager;
    pManager->m_nSearchBudgetMs = 500;
    auto* pWalked = new CFolderManager;
    // Compared until a search is stopped, or a pattern beyond ASCII also
    // finds names shown in Windows-1252, which the definition leaves out.
    bool bCompare = true;
    auto search = [&](const char* pszPattern) {
        s_services.m_bStopped = false;
        pManager->SearchGroups(pszPattern);
        bCompare = bCompare && !s_services.m_bStopped &&
                   std::all_of(pszPattern, pszPattern + std::strlen(pszPattern),
                               [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
        if (!bCompare)
            return;
        SearchByWalking(*pWalked, pszPattern);
        if (Shape(*pManager) != Shape(*pWalked))
            FuzzFail(std::string("the search for \"") + pszPattern +
                     "\" gave another tree than the definition:\n" + Shape(*pManager) +
                     "---- defined:\n" + Shape(*pWalked));
    };

    Windows& windows = MakeWindows();
    CHierListBox& list = windows.list;
    if (!list.Create(WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
                         LBS_WANTKEYBOARDINPUT,
                     RECT{0, 0, 300, 200}, &windows.owner, 0xE900))
        FuzzFail("no list box");
    list.SetRoot(pManager->m_pRoot);

    size_t i = nSize > 0 ? 1 : 0;
    auto next = [&]() -> uint8_t { return i < nSize ? pData[i++] : 0; };
    int nSteps = 0;
    while (i < nSize && nSteps++ < 64) {
        const uint8_t op = next();
        const int nRows = list.GetCount();
        switch (op & 7) {
        case 0:
        case 1: {
            const size_t nLength = static_cast<size_t>((op >> 3) % 8 + 1);
            std::string pattern;
            for (size_t k = 0; k < nLength && i < nSize; ++k)
                pattern += static_cast<char>(next());
            search(pattern.c_str());
            Refresh(*pManager, list);
            break;
        }
        case 2:
        case 7: {
            if (nRows == 0)
                break;
            list.SetCurSel(next() % nRows);
            list.Expand((op & 7) == 7 || (op & 8) != 0);
            break;
        }
        case 3:
            if (nRows > 0)
                list.CollapseRow(next() % nRows);
            break;
        case 4:
            Refresh(*pManager, list);
            break;
        default:
            search(s_patterns[next() % std::size(s_patterns)]);
            Refresh(*pManager, list);
            break;
        }
        CheckAll(*pManager, list);
    }

    list.DestroyWindow();
    delete pManager;
    delete pWalked;
    return 0;
}
