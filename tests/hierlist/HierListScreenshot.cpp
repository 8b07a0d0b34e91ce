// Writes a picture of two list boxes, rendered offscreen: the built-in
// newsgroup tree fully expanded, and a tree of test items.
//   hierlist_screenshot OUT.png
#include "hierlist/HierTestItem.h"
#include "hierlist/PxHierListBox.h"
#include "model/FolderManager.h"
#include "platform/core/resources.h"
#include "platform/gui/controls/listbox.h"
#include "platform/gui/qtwindow_p.h"
#include "tests/support/TempCurrentDirectory.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <memory>

namespace {

DWORD Style() {
    return WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT |
           LBS_WANTKEYBOARDINPUT | LBS_EXTENDEDSEL;
}

// Row -1 stands for every row, so the first message clears the selection before the new row is
// selected and takes the caret.
void Select(CHierListBox& list, int nRow) {
    list.SendMessage(LB_SETSEL, FALSE, -1);
    list.SendMessage(LB_SETSEL, TRUE, nRow);
    list.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nRow));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    AfxRegisterResources();
    AfxEnsureApplication(argc, argv);

    // The built-in list: a directory without newsrc.
    auto pManager = [] {
        // The directory object lives only as long as this lambda, so the manager is constructed
        // while it exists and everything later runs after it is gone.
        const CTempCurrentDirectory dir("hierlist-shot");
        return std::make_unique<CFolderManager>();
    }();

    // Both trees are declared outside the block below, so they outlive the list boxes that point
    // into them.
    CHierTestItem testRoot(10000);
    {
        CWnd owner;
        owner.CreateEx(0, nullptr, "Hierarchical lists", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 520, 420,
                       nullptr, nullptr);
        RECT rc{};
        owner.GetClientRect(&rc);
        // A client width of 520 gives 260, so the lists span 0 to 258 and 262 to 520 with a gap of
        // 4 pixels.
        const int cxHalf = rc.right / 2;

        CpxHierListBox groups, articles;
        groups.LoadPictures(105, 6, 4, TRUE, 1);
        articles.LoadPictures(105, 6, 4, TRUE, 1);
        groups.Create(Style(), RECT{0, 0, cxHalf - 2, rc.bottom}, &owner, 1);
        articles.Create(Style(), RECT{cxHalf + 2, 0, rc.right, rc.bottom}, &owner, 2);

        groups.SetRoot(pManager->m_pRoot);
        // The lower row is expanded first: rows inserted below row 0 would push this one away from
        // index 1.
        Select(groups, 1);
        groups.Expand(TRUE);
        Select(groups, 0);
        groups.Expand(TRUE);
        // Expanding scrolls children into view, so the list is put back to its first row for the
        // picture.
        groups.SendMessage(LB_SETTOPINDEX, 0);
        Select(groups, 3);

        articles.SetRoot(&testRoot);
        // Here the upper row comes first, because its expansion is what puts its first child at
        // row 2.
        Select(articles, 1); // 12000
        articles.Expand(FALSE);
        Select(articles, 2); // 12100
        articles.Expand(TRUE);
        articles.SendMessage(LB_SETTOPINDEX, 0);
        Select(articles, 4);
        articles.SetFocus();

        // Handling one event can post another, so several rounds run before the windows are
        // painted and grabbed.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        owner.UpdateWindow();
        groups.UpdateWindow();
        articles.UpdateWindow();
        const QPixmap shot = AfxWidgetOf(owner.m_hWnd)->grab();
        // The image format follows from the suffix of the file name.
        if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        groups.DestroyWindow();
        articles.DestroyWindow();
        owner.DestroyWindow();
    }
    return 0;
}
