// The driver's commands for long random sessions: check (the invariants that
// must hold between any two actions of a person), state (what the session
// generator needs to choose the next action) and findcancel (a person closing
// a find dialog).
#include "frames/HierFrame.h"
#include "frames/MainFrame.h"
#include "frames/NewsReaderApp.h"
#include "frames/PxFrame.h"
#include "frames/ViewFrame.h"
#include "hierlist/HierListBox.h"
#include "hierlist/HierTestItem.h"
#include "model/HierNewsGroup.h"
#include "platform/core/resources.h"
#include "platform/gui/controls/finddlg.h"
#include "platform/gui/frames/menu.h"
#include "resources/resource.h"
#include "tools/drive/DriveApp.h"
#include "tools/drive/Driver.h"
#include "tools/drive/ScriptLexer.h"
#include "views/PxEdit.h"

#include <algorithm>
#include <cstring>

namespace {

using Faults = std::vector<std::string>;

std::string Quoted(const CString& text) {
    return QuoteText(text.GetString());
}

std::string CaptionOf(CWnd* pWnd) {
    CString caption;
    pWnd->GetWindowText(caption);
    return caption.GetString();
}

// The MDI children in z-order, the topmost (most recently active) first.
std::vector<CWnd*> ChildFrames(CMainFrame* pMain) {
    // Sibling order under the MDI client is the z-order, and the checks below rely on the front
    // element being the topmost. Without a client window the result is empty.
    std::vector<CWnd*> children;
    CWnd* pClient = pMain->GetMDIClient();
    for (CWnd* p = pClient != nullptr ? pClient->GetTopWindow() : nullptr; p != nullptr;
         p = p->GetWindow(GW_HWNDNEXT))
        children.push_back(p);
    return children;
}

// --- Status texts -------------------------------------------------------------------------------

// Whether text is what a format of the string table gives: %s stands for
// any text, %d and %u for a number. The texts the program formats are cut to
// their buffers, so a text that stops inside a %s also fits.
bool FitsFormat(const char* pszFormat, const char* pszText) {
    // Walks format and text together. Plain characters must be equal, a number consumes a run of
    // digits, and %s is handled by trying the rest of the format at later and later places in the
    // text.
    while (*pszFormat != '\0') {
        if (pszFormat[0] == '%' && pszFormat[1] == 's') {
            for (const char* p = pszText;; ++p) {
                // The first try inserts nothing, the next one character, and so on. Running out of
                // text counts as a cut text, so once a %s is reached the text fits; what stands
                // before the %s decides.
                if (FitsFormat(pszFormat + 2, p))
                    return true;
                if (*p == '\0')
                    return true; // cut inside the inserted text
            }
        }
        if (pszFormat[0] == '%' && (pszFormat[1] == 'd' || pszFormat[1] == 'u')) {
            // At least one digit is required, and a minus sign is taken for %d only. "Item %d :)"
            // fits "Item 12 :)" but not "Item :)".
            const char* p = pszText;
            if (pszFormat[1] == 'd' && *p == '-')
                ++p;
            if (*p < '0' || *p > '9')
                return false;
            while (*p >= '0' && *p <= '9')
                ++p;
            pszFormat += 2;
            pszText = p;
            continue;
        }
        if (*pszFormat == '\n')
            return *pszText == '\0'; // a prompt's tool tip follows its line end
        if (*pszFormat != *pszText)
            return false;
        ++pszFormat;
        ++pszText;
    }
    // The format is used up here, so text left over means no fit.
    return *pszText == '\0';
}

// Every text the message pane may hold: a text of the string table (the
// program's status texts, the framework's prompts and the command prompts),
// "Selected item " with an article list row's text, or nothing.
bool IsAllowedStatus(const std::string& text) {
    if (text.empty())
        return true;
    // rfind with position 0 tests only the beginning of the text. For "Selected item Item 3 :)"
    // the part "Item 3 :)" is then held against the row format.
    if (text.rfind("Selected item ", 0) == 0)
        return FitsFormat("Item %d :)", text.c_str() + std::strlen("Selected item "));
    // Built once, at the first call, by asking for each possible 16-bit string ID; later calls
    // reuse the list. It keeps pointers and not copies, so the strings must stay in place while
    // the program runs.
    static const std::vector<LPCSTR> s_texts = [] {
        std::vector<LPCSTR> texts;
        for (UINT id = 1; id <= 0xFFFF; ++id) {
            if (LPCSTR pszText = AfxFindString(id))
                texts.push_back(pszText);
        }
        return texts;
    }();
    return std::any_of(s_texts.begin(), s_texts.end(),
                       [&](LPCSTR pszFormat) { return FitsFormat(pszFormat, text.c_str()); });
}

// --- Lists ----------------------------------------------------------------------------------

// The picture a row must show, by the rules of the item kinds; false for an
// item of another kind.
bool ExpectedPicture(CHierListItem* pItem, int& nRow, int& nColumn) {
    if (pItem->IsKindOf(RUNTIME_CLASS(CHierNewsGroup))) {
        auto* pNode = static_cast<CHierNewsGroup*>(pItem);
        // Row 2 is for groups with children and row 3 for those without. A closed group with
        // children and articles shows 2,1; opened it shows 2,3; a childless, closed group without
        // articles shows 3,5.
        nRow = pNode->HasChildren() ? 2 : 3;
        const bool bArticles = pNode->m_bHasArticles != FALSE;
        if (pNode->m_bExpanded)
            nColumn = bArticles ? 3 : 2;
        else if (pNode->HasChildren())
            nColumn = bArticles ? 1 : 0;
        else
            nColumn = bArticles ? 4 : 5;
        return true;
    }
    if (pItem->IsKindOf(RUNTIME_CLASS(CHierTestItem))) {
        // The level picks the row. The column is 4 without children, 2 when open and 0 when
        // closed, so an open item on level 1 with children shows 1,2.
        nRow = pItem->GetLevel();
        nColumn = !pItem->HasChildren() ? 4 : pItem->m_bExpanded ? 2 : 0;
        return true;
    }
    // The two results are left unset here, so a caller may read them only after true.
    return false;
}

struct ExpectedRow {
    CHierListItem* pItem;
    CHierListItem* pParent; // null for the root's children
};

// The open part of the tree in the order its rows must stand: each child of
// the root, each followed by its own children while it is open. A test
// item's children are read from the item itself, so that looking never makes
// any.
void ListOpenPart(CHierListItem* pParent, CHierListItem* pFirst, bool bTop,
                  std::vector<ExpectedRow>& rows) {
    // Goes depth first. With A open over A1 and A2, and B closed, the rows are A, A1, A2, B. A
    // closed item adds its own row but nothing beneath it.
    for (CHierListItem* p = pFirst; p != nullptr; p = p->GetNextSibling()) {
        rows.push_back({p, bTop ? nullptr : pParent});
        if (!p->m_bExpanded || !p->HasChildren())
            continue;
        CHierListItem* pChild = p->IsKindOf(RUNTIME_CLASS(CHierTestItem))
                                    ? static_cast<CHierTestItem*>(p)->m_pFirstChild
                                    : p->GetFirstChild();
        ListOpenPart(p, pChild, false, rows);
    }
}

// Builds the rows the tree calls for and holds the list box against them. A mismatch in a row or
// in the count ends the check, because one missing row shifts those after it and would repeat the
// same fault. The index checks at the end do not depend on each other and may each add a fault.
void CheckList(CHierFrame* pFrame, Faults& faults) {
    CHierListBox& list = pFrame->m_wndHierList;
    if (list.m_hWnd == nullptr || !::IsWindow(list.m_hWnd))
        return; // a frame whose list could not be made shows an empty client
    const std::string where = "list of " + QuoteText(CaptionOf(pFrame)) + ": ";
    const int nCount = list.GetCount();
    std::vector<ExpectedRow> expected;
    // Without a root nothing is expected, so the list must then be empty.
    if (CHierListItem* pRoot = list.m_pRoot) {
        CHierListItem* pFirst = pRoot->IsKindOf(RUNTIME_CLASS(CHierTestItem))
                                    ? static_cast<CHierTestItem*>(pRoot)->m_pFirstChild
                                    : pRoot->GetFirstChild();
        ListOpenPart(pRoot, pFirst, true, expected);
    }
    const int nExpected = static_cast<int>(expected.size());
    // Compares only the rows both sides have, so neither index runs past its end; a difference in
    // length is judged after the loop.
    for (int i = 0; i < std::min(nCount, nExpected); ++i) {
        CHierListItem* pItem = list.GetItemAt(i);
        // Compares the objects and not their texts, so two items with the same text are still told
        // apart. A null item also ends here, which lets the lines below use pItem freely.
        if (pItem != expected[i].pItem) {
            faults.push_back(where + "row " + std::to_string(i) + " shows " +
                             (pItem != nullptr ? Quoted(pItem->GetText()) : "no item") +
                             " where the tree has " + Quoted(expected[i].pItem->GetText()));
            return;
        }
        // A child's level must be greater than its parent's, though not by exactly one. Children
        // of the root carry no parent and skip this test.
        if (expected[i].pParent != nullptr &&
            pItem->GetLevel() <= expected[i].pParent->GetLevel()) {
            faults.push_back(where + "row " + std::to_string(i) + " " + Quoted(pItem->GetText()) +
                             " has level " + std::to_string(pItem->GetLevel()) +
                             ", not below its parent's " +
                             std::to_string(expected[i].pParent->GetLevel()));
            return;
        }
        int nRow = 0;
        int nColumn = 0;
        if (ExpectedPicture(pItem, nRow, nColumn) &&
            (pItem->GetImageRow() != nRow || pItem->GetImageColumn() != nColumn)) {
            faults.push_back(where + "row " + std::to_string(i) + " " + Quoted(pItem->GetText()) +
                             " shows picture " + std::to_string(pItem->GetImageRow()) + "," +
                             std::to_string(pItem->GetImageColumn()) + " instead of " +
                             std::to_string(nRow) + "," + std::to_string(nColumn));
            return;
        }
    }
    // The common rows are known to agree by now, so the first difference is at the shorter length.
    // With 5 rows in the list and 7 expected, row 5 is named from the tree; with 7 and 5 it is
    // named from the list.
    if (nCount != nExpected) {
        const int i = std::min(nCount, nExpected);
        faults.push_back(where + std::to_string(nCount) + " rows where the tree's open part has " +
                         std::to_string(nExpected) + "; the first difference is at row " +
                         std::to_string(i) + " " +
                         (i < nCount ? Quoted(list.GetItemAt(i)->GetText())
                                     : Quoted(expected[static_cast<size_t>(i)].pItem->GetText())));
        return;
    }
    // The current row, the caret, the anchor, the top row and every
    // selected row are rows that exist.
    const int nCurrent = list.GetCurSel();
    // -1 is allowed, as it means that no row is current.
    if (nCurrent < -1 || nCurrent >= nCount)
        faults.push_back(where + "the current row " + std::to_string(nCurrent) + " of " +
                         std::to_string(nCount) + " does not exist");
    const int nTop = list.GetTopIndex();
    // A filled list needs a top row from 0 to nCount - 1; an empty one must report 0.
    if (nTop < 0 || (nCount > 0 && nTop >= nCount) || (nCount == 0 && nTop != 0))
        faults.push_back(where + "the top row " + std::to_string(nTop) + " of " +
                         std::to_string(nCount) + " does not exist");
    const int nCaret = list.GetCaretIndex();
    // The limit is at least 1, so an empty list may have its caret at 0 or -1.
    if (nCaret < -1 || nCaret >= std::max(nCount, 1))
        faults.push_back(where + "the caret row " + std::to_string(nCaret) + " of " +
                         std::to_string(nCount) + " does not exist");
    const int nSelected = list.GetSelCount();
    if (nSelected < 0 || nSelected > nCount) {
        faults.push_back(where + std::to_string(nSelected) + " rows selected of " +
                         std::to_string(nCount));
    } else if (nSelected > 0) {
        // The list box may fill in fewer entries than asked for, so only the first nGot are
        // examined below.
        std::vector<int> selected(static_cast<size_t>(nSelected), -1);
        const int nGot = list.GetSelItems(nSelected, selected.data());
        for (int i = 0; i < nGot; ++i) {
            if (selected[static_cast<size_t>(i)] < 0 ||
                selected[static_cast<size_t>(i)] >= nCount) {
                faults.push_back(where + "selected row " +
                                 std::to_string(selected[static_cast<size_t>(i)]) + " of " +
                                 std::to_string(nCount) + " does not exist");
                // One bad entry is enough to report the list.
                break;
            }
        }
    }
}

// --- Windows --------------------------------------------------------------------------------

void CheckWindows(CNewsReaderApp& app, CMainFrame* pMain, Faults& faults) {
    const std::vector<CWnd*> children = ChildFrames(pMain);
    CMDIChildWnd* pActive = pMain->MDIGetActive();
    for (CWnd* p : children) {
        // Type 0 marks a child that is gone or is no CpxFrame. The class is tested before the
        // cast, because m_nWindowType exists only in that class.
        const bool bFrame = ::IsWindow(p->m_hWnd) && p->IsKindOf(RUNTIME_CLASS(CpxFrame));
        const UINT nType = bFrame ? static_cast<CpxFrame*>(p)->m_nWindowType : 0;
        if (nType != IDR_GROUPLIST && nType != IDR_ARTICLELIST && nType != IDR_ARTICLEVIEW)
            faults.push_back("child window " + QuoteText(CaptionOf(p)) +
                             " is no frame of a window type");
    }
    // The checks below cast the children to CpxFrame without testing again, so they may run only
    // when each child has passed.
    if (!faults.empty())
        return;
    // Having children and having an active one must go together: either without the other is a
    // fault. Only when both hold is the active child compared with the topmost.
    if (children.empty() != (pActive == nullptr))
        faults.push_back(pActive == nullptr
                             ? "no child window is active among " + std::to_string(children.size())
                             : "a child window is active while none is open");
    else if (pActive != nullptr && children.front() != pActive)
        faults.push_back("the active window " + QuoteText(CaptionOf(pActive)) +
                         " is not the topmost " + QuoteText(CaptionOf(children.front())));
    // The reuse search finds the most recently active window of each type.
    for (UINT nType : {IDR_GROUPLIST, IDR_ARTICLELIST, IDR_ARTICLEVIEW}) {
        // The children stand topmost first, so the first of the type is the one expected. With
        // none open this stays null, and the search must find null too.
        CWnd* pTopmost = nullptr;
        for (CWnd* p : children) {
            if (static_cast<CpxFrame*>(p)->m_nWindowType == nType) {
                pTopmost = p;
                break;
            }
        }
        if (app.FindWindowOfType(nType) != pTopmost)
            faults.push_back("the window of type " + std::to_string(nType) +
                             " that reuse finds is not the topmost one of that type");
    }
    // The caption: the main window's title, then the active child's.
    std::string caption = pMain->GetTitle().GetString();
    // A child without a caption adds nothing, not even the dash. A title "A" with an active child
    // "B" gives "A - B".
    if (pActive != nullptr && !CaptionOf(pActive).empty())
        caption += " - " + CaptionOf(pActive);
    if (CaptionOf(pMain) != caption)
        faults.push_back("the main window's caption is " + QuoteText(CaptionOf(pMain)) +
                         " instead of " + QuoteText(caption));
    // The menu bar is the active child's menu, the main window's without one.
    CMenu* pMenu = pMain->GetMenu();
    // A child without a menu of its own puts no demand on the menu bar.
    if (pActive != nullptr && pActive->m_hMenuShared != nullptr &&
        (pMenu == nullptr || pMenu->GetSafeHmenu() != pActive->m_hMenuShared))
        faults.push_back("the menu bar is not the menu of the active window " +
                         QuoteText(CaptionOf(pActive)));
    // The Window popup lists the shown child windows, the active one checked.
    HMENU hPopup =
        pMenu != nullptr ? CMDIFrameWnd::FindWindowPopup(pMenu->GetSafeHmenu()) : nullptr;
    if (hPopup != nullptr) {
        CMenu* pPopup = CMenu::FromHandle(hPopup);
        // Gives the frame the chance to bring the popup up to date, as when it is opened by hand;
        // it must come before the items are counted. The message carries the CMenu pointer and not
        // a menu handle.
        pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup), 0);
        std::vector<std::string> listed;
        std::string checked;
        const int nItems = static_cast<int>(pPopup->GetMenuItemCount());
        for (int i = 0; i < nItems; ++i) {
            const UINT nID = pPopup->GetMenuItemID(i);
            // Skips the popup's other entries: a separator has ID 0, commands lie below the child
            // range, and a submenu reports -1, which as an unsigned value would pass the first
            // test.
            if (nID < AFX_IDM_FIRST_MDICHILD || nID == static_cast<UINT>(-1))
                continue;
            CString text;
            pPopup->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            std::string entry = text.GetString();
            // Builds the prefix from the entry's place in the ID range. The first nine get an
            // access key: offset 0 gives "&1 ", offset 8 gives "&9 " and offset 9 gives "10 ".
            const std::string number = (nID - AFX_IDM_FIRST_MDICHILD < 9 ? "&" : "") +
                                       std::to_string(nID - AFX_IDM_FIRST_MDICHILD + 1) + " ";
            if (entry.rfind(number, 0) != 0) {
                faults.push_back("the Window popup's entry " + QuoteText(entry) +
                                 " does not start with " + QuoteText(number));
                return;
            }
            // Without the number the entry is the bare caption, which can be compared with the
            // windows' own.
            entry.erase(0, number.size());
            if (pPopup->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
                checked = entry;
            listed.push_back(entry);
        }
        std::vector<std::string> shown;
        for (CWnd* p : children) {
            if (p->IsWindowVisible())
                shown.push_back(CaptionOf(p));
        }
        // The menu and the z-order may differ in order, so both lists are sorted first. Repeated
        // captions stay in, so two windows with the same caption need two entries.
        std::sort(listed.begin(), listed.end());
        std::sort(shown.begin(), shown.end());
        if (listed != shown)
            faults.push_back("the Window popup lists " + std::to_string(listed.size()) +
                             " windows for " + std::to_string(shown.size()) + " shown");
        else if (pActive != nullptr && pActive->IsWindowVisible() && checked != CaptionOf(pActive))
            faults.push_back("the Window popup checks " + QuoteText(checked) +
                             " instead of the active " + QuoteText(CaptionOf(pActive)));
    }
    // The tool bar shows the active child's buttons.
    CToolBar& bar = pMain->m_wndToolBar;
    if (pActive != nullptr && bar.m_hWnd != nullptr) {
        int nCount = 0;
        // The cast relies on the type test at the top of this function, which has passed for each
        // child.
        const UINT* pIDs = static_cast<CpxFrame*>(pActive)->GetToolBarButtons(nCount);
        bool bSame = bar.GetCount() == nCount;
        // Compares ID by ID and in order, stopping at the first difference. It does not run when
        // the counts differ. A child that names no buttons puts no demand on the tool bar.
        for (int i = 0; bSame && i < nCount; ++i)
            bSame = bar.GetItemID(i) == pIDs[i];
        if (nCount != 0 && !bSame)
            faults.push_back("the tool bar does not show the buttons of the active window " +
                             QuoteText(CaptionOf(pActive)));
    }
    // An article view has the sample article's subject as its caption once
    // its article is loaded, which is before anyone can act again.
    for (CWnd* p : children) {
        if (!p->IsKindOf(RUNTIME_CLASS(CViewFrame)))
            continue;
        auto* pView = static_cast<CViewFrame*>(p);
        // Both panes must exist as objects and as windows. The caption is judged only when they
        // do, so one broken view gives one fault.
        if (pView->m_pHeaderView == nullptr || pView->m_pBodyView == nullptr ||
            !::IsWindow(pView->m_pHeaderView->m_hWnd) || !::IsWindow(pView->m_pBodyView->m_hWnd))
            faults.push_back("the article view " + QuoteText(CaptionOf(p)) + " lacks a pane");
        else if (CaptionOf(p).empty())
            faults.push_back("an article view has no caption: no article was loaded");
    }
}

} // namespace

// Handles are stored because a dialog's object may be gone while its entry is still here, and
// IsWindow can be asked about an old handle where a pointer could not be followed.
void CDriver::NoteFindDialog(CFindReplaceDialog* pDialog) {
    m_liveFindDialogs.push_back({pDialog->m_hWnd, pDialog->m_fr.hwndOwner});
}

std::vector<CFindReplaceDialog*> CDriver::OpenFindDialogs() {
    std::vector<CFindReplaceDialog*> dialogs;
    auto gone = [](const FindDialogWindows& d) { return !::IsWindow(d.hDialog); };
    // Drops the entries of closed dialogs for good, so m_liveFindDialogs is also up to date for a
    // caller that reads it directly after this call.
    m_liveFindDialogs.erase(
        std::remove_if(m_liveFindDialogs.begin(), m_liveFindDialogs.end(), gone),
        m_liveFindDialogs.end());
    for (const FindDialogWindows& d : m_liveFindDialogs) {
        // Only a window with a lasting object of the right class is returned, so a handle that now
        // belongs to some other window is passed over. Creation order is kept, which puts the
        // newest dialog last.
        CWnd* pWnd = CWnd::FromHandlePermanent(d.hDialog);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFindReplaceDialog)))
            dialogs.push_back(static_cast<CFindReplaceDialog*>(pWnd));
    }
    return dialogs;
}

bool CDriver::DoCheck(const Words& w) {
    if (w.size() != 1)
        return Error("check takes no arguments");
    Faults faults;
    CMainFrame* pMain = MainFrame();
    CheckWindows(m_app, pMain, faults);
    // Lists are looked at only when the windows are in order, so a fault in the window structure
    // is not buried under faults that follow from it.
    if (faults.empty()) {
        for (CWnd* p : ChildFrames(pMain)) {
            if (p->IsKindOf(RUNTIME_CLASS(CHierFrame)))
                CheckList(static_cast<CHierFrame*>(p), faults);
        }
    }
    // A find dialog goes before the window it reports to.
    OpenFindDialogs();
    // The call above was made for its clean-up, so each entry left belongs to an open dialog. A
    // dialog without an owner is accepted.
    for (const FindDialogWindows& d : m_liveFindDialogs) {
        if (d.hOwner != nullptr && !::IsWindow(d.hOwner))
            faults.push_back("a find dialog is open whose owner window is gone");
    }
    // Between two actions no operation may still be under way, so progress mode or a red lamp here
    // means that some operation began without ending. Without a status bar these checks are
    // skipped.
    if (CProgressStatusBar* pBar = m_app.StatusBar()) {
        const std::string text = pBar->GetPaneText(0).GetString();
        if (!IsAllowedStatus(text))
            faults.push_back("the status bar shows " + QuoteText(text) +
                             ", which is none of the program's texts");
        if (pBar->IsProgressMode())
            faults.push_back("the status bar is still in progress mode");
        if (pBar->m_bBusy)
            faults.push_back("the busy lamp is still red");
    }
    // Prints either one ok line or a line for each fault. The false result makes the whole script
    // end with 1, though its later lines still run.
    if (faults.empty()) {
        Print("check: ok");
        return true;
    }
    for (const std::string& fault : faults)
        Print("check: fail " + fault);
    return false;
}

// Prints one line of name=value fields, for instance "rows=12 current=3 selected=1" when a list is
// active. Fields that do not apply to the active window are left out, so a reader must go by the
// names and not by position.
bool CDriver::DoState(const Words& w) {
    if (w.size() != 1)
        return Error("state takes no arguments");
    CMainFrame* pMain = MainFrame();
    std::string line = "state:";
    std::string types;
    for (CWnd* p : ChildFrames(pMain)) {
        if (!types.empty())
            types += ",";
        types += p->IsKindOf(RUNTIME_CLASS(CpxFrame))
                     ? std::to_string(static_cast<CpxFrame*>(p)->m_nWindowType)
                     : "?";
    }
    // The types stand in z-order, topmost first, joined by commas; "none" keeps the field from
    // being empty when no child is open.
    line += " windows=" + (types.empty() ? std::string("none") : types);
    CMDIChildWnd* pActive = pMain->MDIGetActive();
    if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CHierFrame))) {
        CHierListBox& list = static_cast<CHierFrame*>(pActive)->m_wndHierList;
        if (list.m_hWnd != nullptr && ::IsWindow(list.m_hWnd))
            line += " rows=" + std::to_string(list.GetCount()) +
                    " current=" + std::to_string(list.GetCurSel()) +
                    " selected=" + std::to_string(list.GetSelCount());
    }
    // Tells whether one of the article view's panes is active, not which of them it is.
    if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CViewFrame))) {
        CView* pView = static_cast<CViewFrame*>(pActive)->GetActiveView();
        line += std::string(" pane=") + (pView == nullptr ? "none" : "edit");
    }
    line += " finddialogs=" + std::to_string(OpenFindDialogs().size());
    line += std::string(" helpmode=") + (pMain->IsHelpMode() ? "1" : "0");
    line += std::string(" toolbar=") +
            (pMain->m_wndToolBar.m_hWnd != nullptr && pMain->m_wndToolBar.IsWindowVisible() ? "1"
                                                                                            : "0");
    CProgressStatusBar* pBar = m_app.StatusBar();
    // A missing bar and a hidden one both print 0.
    line += std::string(" statusbar=") + (pBar != nullptr && pBar->IsWindowVisible() ? "1" : "0");
    Print(line);
    return true;
}

bool CDriver::DoFindCancel(const Words& w) {
    if (w.size() != 1)
        return Error("findcancel takes no arguments");
    const std::vector<CFindReplaceDialog*> dialogs = OpenFindDialogs();
    if (dialogs.empty())
        return Error("no find dialog is open");
    // Presses Cancel in the newest open dialog. Its entry is not removed here; the next call of
    // OpenFindDialogs drops it once the window is gone.
    dialogs.back()->PressCancel();
    return true;
}
