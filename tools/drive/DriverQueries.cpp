// The driver's commands that only look: they print what the windows show.
#include "frames/HierFrame.h"
#include "frames/MainFrame.h"
#include "frames/PxFrame.h"
#include "frames/ViewFrame.h"
#include "hierlist/HierListBox.h"
#include "model/FolderManager.h"
#include "model/HierNewsGroup.h"
#include "model/TreeOutline.h"
#include "platform/core/dump.h"
#include "platform/gui/automation.h"
#include "platform/gui/frames/menu.h"
#include "tools/drive/DriveApp.h"
#include "tools/drive/Driver.h"
#include "tools/drive/ScriptLexer.h"
#include "views/PxEdit.h"

#include <filesystem>
#include <sstream>

namespace {
// The first word is the command itself, so a size of one means that nothing follows it.
bool NoArguments(const Words& w) {
    return w.size() == 1;
}

// Each line of a multi-line text behind a prefix.
std::vector<std::string> LinesOf(const std::string& text) {
    // A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives
    // "a", "" and "b". Empty text gives no lines.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}
} // namespace

// Reads the folder model, not a list window, so it needs no active list. The outline is split so
// that each line goes through Print by itself.
bool CDriver::DoTree(const Words& w) {
    if (!NoArguments(w))
        return Error("tree takes no arguments");
    CFolderManager* pManager = m_app.GetFolderManager();
    if (pManager == nullptr || pManager->m_pRoot == nullptr)
        return Error("there is no tree");
    for (const std::string& line : LinesOf(TreeOutline(pManager->m_pRoot)))
        Print(line);
    return true;
}

// Prints one line per row of the active list, such as: row 3: level=1 picture=2,0 closed current,
// and then the quoted text. The row number is the one DoClick accepts.
bool CDriver::DoRows(const Words& w) {
    if (!NoArguments(w))
        return Error("rows takes no arguments");
    CHierListBox* pList = ActiveList();
    if (pList == nullptr)
        return false;
    const int nCurrent = pList->GetCurSel();
    for (int i = 0; i < pList->GetCount(); ++i) {
        CHierListItem* pItem = pList->GetItemAt(i);
        std::string line = "row " + std::to_string(i) +
                           ": level=" + std::to_string(pItem->GetLevel()) +
                           " picture=" + std::to_string(pItem->GetImageRow()) + "," +
                           std::to_string(pItem->GetImageColumn()) + " ";
        // Children are tested first, so the expanded flag of a childless item has no influence and
        // it prints as leaf.
        line += !pItem->HasChildren() ? "leaf" : pItem->m_bExpanded ? "open" : "closed";
        if (i == nCurrent)
            line += " current";
        // Current and selected are separate, since a list with multiple selection can have its
        // caret on an unselected row. Comparing with zero also keeps out the negative error value.
        if (pList->GetSel(i) > 0)
            line += " selected";
        line += " " + QuoteText(pItem->GetText().GetString());
        Print(line);
    }
    return true;
}

// Prints pane 0 alone; DoStatusBar lists every pane with the bar's mode, percentage and lamp.
bool CDriver::DoStatus(const Words& w) {
    if (!NoArguments(w))
        return Error("status takes no arguments");
    CProgressStatusBar* pBar = m_app.StatusBar();
    if (pBar == nullptr)
        return Error("there is no status bar");
    Print("status: " + QuoteText(pBar->GetPaneText(0).GetString()));
    return true;
}

bool CDriver::DoStatusBar(const Words& w) {
    if (!NoArguments(w))
        return Error("statusbar takes no arguments");
    CProgressStatusBar* pBar = m_app.StatusBar();
    if (pBar == nullptr)
        return Error("there is no status bar");
    Print(pBar->IsProgressMode() ? "mode progress" : "mode normal");
    Print("percent " + std::to_string(pBar->m_nPercent));
    Print(pBar->m_bBusy ? "lamp red" : "lamp green");
    for (int i = 0; i < pBar->GetCount(); ++i) {
        UINT nID = 0;
        UINT nStyle = 0;
        int cxWidth = 0;
        // The call fills all three values, but only the id is printed. The width comes from the
        // pane's rectangle as laid out: left 4 and right 104 print 100.
        pBar->GetPaneInfo(i, nID, nStyle, cxWidth);
        CRect rect;
        pBar->GetItemRect(i, &rect);
        Print("pane " + std::to_string(i) + ": id=" + std::to_string(nID) + " width=" +
              std::to_string(rect.Width()) + " " + QuoteText(pBar->GetPaneText(i).GetString()));
    }
    return true;
}

// Prints the main caption first, then one line per MDI child, so the order of the lines also shows
// the stacking. Without an MDI client only the main line appears.
bool CDriver::DoWindows(const Words& w) {
    if (!NoArguments(w))
        return Error("windows takes no arguments");
    CMainFrame* pMain = MainFrame();
    CString caption;
    pMain->GetWindowText(caption);
    Print("main: " + QuoteText(caption.GetString()));
    CWnd* pClient = pMain->GetMDIClient();
    CMDIChildWnd* pActive = pMain->MDIGetActive();
    // The MDI client keeps its children in activation order, topmost first.
    for (CWnd* p = pClient != nullptr ? pClient->GetTopWindow() : nullptr; p != nullptr;
         p = p->GetWindow(GW_HWNDNEXT)) {
        std::string type = "?";
        // The cast is made only after the class check; a child of another class keeps "?" as its
        // type.
        if (p->IsKindOf(RUNTIME_CLASS(CpxFrame)))
            type = std::to_string(static_cast<CpxFrame*>(p)->m_nWindowType);
        p->GetWindowText(caption);
        std::string line = "window " + type + " " + QuoteText(caption.GetString());
        if (p == pActive)
            line += " active";
        if (p->IsIconic())
            line += " minimized";
        Print(line);
    }
    return true;
}

// Calls itself for each popup and indents two spaces per level, so items at depth 2 start after
// four spaces. The item count is read on entry, after the caller has sent WM_INITMENUPOPUP, so
// items added by the handlers are included.
void CDriver::PrintMenu(CMenu* pMenu, int nDepth) {
    const std::string indent(static_cast<size_t>(nDepth) * 2, ' ');
    const int nCount = static_cast<int>(pMenu->GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        // Read by position, because separators and popups have no command id of their own to look
        // up.
        const UINT nState = pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        CString text;
        pMenu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        // Must come before the flag tests below. For a popup GetMenuState puts the item count in
        // the high byte, so one with eight items yields 0x800, the same bit as MF_SEPARATOR.
        if (CMenu* pPopup = pMenu->GetSubMenu(i)) {
            // As the menu bar does before it opens the popup (the layer
            // passes the popup's CMenu).
            MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup),
                                     MAKELPARAM(i, FALSE));
            Print(indent + QuoteText(text.GetString()));
            PrintMenu(pPopup, nDepth + 1);
            continue;
        }
        if (nState & MF_SEPARATOR) {
            Print(indent + "---");
            continue;
        }
        std::string line =
            indent + QuoteText(text.GetString()) + " " + CommandName(pMenu->GetMenuItemID(i));
        if (nState & (MF_GRAYED | MF_DISABLED))
            line += " disabled";
        if (nState & MF_CHECKED)
            line += " checked";
        Print(line);
    }
}

// Starts at depth 0 with the menu bar. Unlike OpenPopupHolding, which stops at a match, this
// initialises every popup in the tree.
bool CDriver::DoMenu(const Words& w) {
    if (!NoArguments(w))
        return Error("menu takes no arguments");
    CMenu* pMenu = MainFrame()->GetMenu();
    if (pMenu == nullptr)
        return Error("the main window has no menu");
    PrintMenu(pMenu, 0);
    return true;
}

// Shows the buttons in the state they have now; no update handlers are run here, unlike in
// PrintMenu.
bool CDriver::DoToolBar(const Words& w) {
    if (!NoArguments(w))
        return Error("toolbar takes no arguments");
    CMainFrame* pMain = MainFrame();
    CToolBar& bar = pMain->m_wndToolBar;
    if (bar.m_hWnd == nullptr)
        return Error("there is no tool bar");
    Print("bitmap " + std::to_string(bar.GetBitmapID()));
    for (int i = 0; i < bar.GetCount(); ++i) {
        const UINT nID = bar.GetItemID(i);
        if (bar.GetButtonStyle(i) & TBBS_SEPARATOR) {
            Print("separator");
            continue;
        }
        std::string line = "button " + CommandName(nID);
        if (bar.GetButtonStyle(i) & TBBS_DISABLED)
            line += " disabled";
        Print(line);
    }
    return true;
}

// Both lines are printed even when a pane does not exist; its string then stays empty.
bool CDriver::DoArticle(const Words& w) {
    if (!NoArguments(w))
        return Error("article takes no arguments");
    CMDIChildWnd* pChild = ActiveChild();
    if (pChild == nullptr || !pChild->IsKindOf(RUNTIME_CLASS(CViewFrame)))
        return Error("the active window is not an article view");
    auto* pView = static_cast<CViewFrame*>(pChild);
    CString header;
    CString body;
    if (pView->m_pHeaderView != nullptr)
        pView->m_pHeaderView->GetWindowText(header);
    if (pView->m_pBodyView != nullptr)
        pView->m_pBodyView->GetWindowText(body);
    Print("header: " + QuoteText(header.GetString()));
    Print("body: " + QuoteText(body.GetString()));
    return true;
}

// Prefixes each line of the list's own dump, so that a script's output can be told apart from it.
bool CDriver::DoDump(const Words& w) {
    if (!NoArguments(w))
        return Error("dump takes no arguments");
    CHierListBox* pList = ActiveList();
    if (pList == nullptr)
        return false;
    std::string text;
    {
        // The context writes into text, which must outlive it and is therefore declared outside
        // the block. Flushing and closing the context come before the text is read.
        CDumpContext dc(&text);
        pList->Dump(dc);
        dc.Flush();
    }
    for (const std::string& line : LinesOf(text))
        Print("dump: " + line);
    return true;
}

// Saves the main window, whichever child is active. A relative name such as out/a.png first
// creates the folder out.
bool CDriver::DoShot(const Words& w) {
    if (w.size() != 2 || w[1].empty())
        return Error("shot takes a file name");
    std::error_code ec;
    const std::filesystem::path path(w[1]);
    // A bare file name has no parent and needs no folder. With the error code no exception is
    // thrown; if the folder could not be made, the save that follows reports the failure.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (!AfxSaveWindowImage(MainFrame()->m_hWnd, w[1].c_str()))
        return Error("cannot write " + QuoteText(w[1]));
    return true;
}
