// The driver's commands that act: real clicks and keys, menu commands, the
// find dialog and the options dialog.
#include "frames/MainFrame.h"
#include "hierlist/HierListBox.h"
#include "hierlist/HierRowGeometry.h"
#include "platform/core/resources.h"
#include "platform/core/vkeys.h"
#include "platform/gui/automation.h"
#include "platform/gui/controls/finddlg.h"
#include "platform/gui/frames/menu.h"
#include "resources/resource.h"
#include "tools/drive/DriveApp.h"
#include "tools/drive/Driver.h"
#include "tools/drive/ScriptLexer.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace {

// Takes one to nine decimal digits and nothing else, so the largest value, 999999999, fits a
// 32-bit int and atoi cannot overflow. A sign, a space or an empty word gives nullopt; "007" gives
// 7. VirtualKeyOf also uses it for the digits after F.
std::optional<int> RowNumber(const std::string& word) {
    if (word.empty() || word.size() > 9)
        return std::nullopt;
    for (char c : word) {
        // The cast matters because isdigit is undefined for a negative char, which a non-ASCII
        // byte can be.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return std::atoi(word.c_str());
}

// Tries a single character first, then the table, then the function keys. Longer names must match
// in case, while "a" and "A" give the same key. "F" alone is therefore the letter, not an
// incomplete function key.
std::optional<UINT> VirtualKeyOf(const std::string& name) {
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(std::toupper(name[0]));
        // For letters and digits the virtual-key code equals the upper-case ASCII code, so "a"
        // gives 0x41.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return c;
        return std::nullopt;
    }
    static const std::map<std::string, UINT> s_keys = {
        {"Enter", VK_RETURN},
        {"Escape", VK_ESCAPE},
        {"Space", VK_SPACE},
        {"Tab", VK_TAB},
        {"Backspace", VK_BACK},
        {"Delete", VK_DELETE},
        {"Insert", VK_INSERT},
        {"Up", VK_UP},
        {"Down", VK_DOWN},
        {"Left", VK_LEFT},
        {"Right", VK_RIGHT},
        {"PageUp", VK_PRIOR},
        {"PageDown", VK_NEXT},
        {"Home", VK_HOME},
        {"End", VK_END},
        {"KeypadPlus", VK_ADD},
        {"KeypadMinus", VK_SUBTRACT},
    };
    if (auto it = s_keys.find(name); it != s_keys.end())
        return it->second;
    // An empty name gets this far, where name[0] reads the terminator and the result is nullopt.
    // "F5" gives 5 and so VK_F1 + 4; "F13" is refused by the range check.
    if (name[0] == 'F') {
        const std::optional<int> n = RowNumber(name.substr(1));
        if (n && *n >= 1 && *n <= 12)
            return VK_F1 + static_cast<UINT>(*n - 1);
    }
    return std::nullopt;
}

} // namespace

// Checks the words and the row before sending any message, so a refused command leaves the list as
// it was. Rows count from zero, as DoRows prints them.
bool CDriver::DoClick(const Words& w, bool bDouble) {
    const char* usage = bDouble ? "dblclick takes a row and optionally shift"
                                : "click takes a row and optionally shift and ctrl";
    if (w.size() < 2)
        return Error(usage);
    const std::optional<int> nRow = RowNumber(w[1]);
    if (!nRow)
        return Error(usage);
    UINT nFlags = 0;
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "shift")
            nFlags |= MK_SHIFT;
        else if (w[i] == "ctrl" && !bDouble)
            nFlags |= MK_CONTROL;
        else
            return Error(usage);
    }
    CHierListBox* pList = ActiveList();
    if (pList == nullptr)
        return false;
    if (*nRow >= pList->GetCount())
        return Error("there is no row " + w[1]);
    // A person scrolls a row into view before clicking it.
    CRect client;
    pList->GetClientRect(&client);
    RECT rc{};
    pList->GetItemRect(*nRow, &rc);
    // A row that is only partly visible is scrolled too: with a client bottom of 200, a row from
    // 190 to 206 moves to the top. Its rectangle is then read again, since scrolling changes it.
    if (rc.top < client.top || rc.bottom > client.bottom) {
        pList->SetTopIndex(*nRow);
        pList->GetItemRect(*nRow, &rc);
    }
    // Only the top edge has to be inside now, because a list near its end may not scroll far
    // enough to put the row first.
    if (rc.top < client.top || rc.top >= client.bottom)
        return Error("row " + w[1] + " cannot be shown");
    // On the row's text, a few pixels in from its start.
    const HIERROWGEOMETRY g = HierRowGeometry(rc, pList->GetItemAt(*nRow)->GetLevel(),
                                              pList->m_cxCell, pList->m_cyCell, pList->m_cyFont);
    // The x position is held inside the client area when the text starts beyond its right edge. A
    // row from 32 to 48 is clicked at y 40.
    POINT pt{std::min<LONG>(g.xText + 4, client.right - 1), (rc.top + rc.bottom) / 2};
    // A click can destroy the list, so the handle is copied first and pList is not touched after
    // the first message. IsWindow is asked again before each later one.
    const HWND hList = pList->m_hWnd;
    AfxSimulateMouse(hList, WM_LBUTTONDOWN, pt, nFlags);
    if (::IsWindow(hList))
        AfxSimulateMouse(hList, WM_LBUTTONUP, pt, nFlags);
    // Windows reports a double click as down, up, double-click, up; the second press comes as
    // WM_LBUTTONDBLCLK instead of another WM_LBUTTONDOWN.
    if (bDouble && ::IsWindow(hList)) {
        AfxSimulateMouse(hList, WM_LBUTTONDBLCLK, pt, nFlags);
        if (::IsWindow(hList))
            AfxSimulateMouse(hList, WM_LBUTTONUP, pt, nFlags);
    }
    return true;
}

// Modifiers may come in any order and repeats change nothing. All words are read before the key is
// sent.
bool CDriver::DoKey(const Words& w) {
    if (w.size() < 2)
        return Error("key takes a key name");
    const std::optional<UINT> vk = VirtualKeyOf(w[1]);
    if (!vk)
        return Error("unknown key " + QuoteText(w[1]));
    BOOL bShift = FALSE;
    BOOL bCtrl = FALSE;
    BOOL bAlt = FALSE;
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "shift")
            bShift = TRUE;
        else if (w[i] == "ctrl")
            bCtrl = TRUE;
        else if (w[i] == "alt")
            bAlt = TRUE;
        else
            return Error("unknown modifier " + QuoteText(w[i]));
    }
    if (!AfxSimulateKey(*vk, bShift, bCtrl, bAlt))
        return Error("the key cannot be typed");
    return true;
}

// A disabled command is a result, not an error: it prints a "disabled:" line and returns true.
bool CDriver::DoCommand(const Words& w) {
    if (w.size() != 2)
        return Error("command takes one command id");
    const std::optional<UINT> nID = CommandId(w[1]);
    if (!nID)
        return Error("unknown command id " + QuoteText(w[1]));
    CMainFrame* pMain = MainFrame();
    // As a person picks it: the popup that holds the item is opened first,
    // which runs the update handlers of its items along the routing (and
    // fills the Window popup's list of windows); a disabled item does nothing.
    // A command that no popup holds (a tool-bar button) is asked the same way.
    BOOL bEnabled = FALSE;
    if (CMenu* pPopup = OpenPopupHolding(pMain->GetMenu(), *nID)) {
        const UINT nState = pPopup->GetMenuState(*nID, MF_BYCOMMAND);
        bEnabled = (nState & (MF_GRAYED | MF_DISABLED)) == 0;
    } else {
        bEnabled = pMain->IsCommandEnabled(*nID);
    }
    if (!bEnabled) {
        Print("disabled: " + CommandName(*nID));
        return true;
    }
    // SendMessage returns only after the handler has run, so the next command sees its effects.
    pMain->SendMessage(WM_COMMAND, *nID, 0);
    return true;
}

// Searches depth first and returns the innermost popup that holds the command. Popups passed on
// the way get WM_INITMENUPOPUP too, those after the match do not. Items directly on the top-level
// bar are not matched.
CMenu* CDriver::OpenPopupHolding(CMenu* pMenu, UINT nID) {
    if (pMenu == nullptr)
        return nullptr;
    const int nCount = static_cast<int>(pMenu->GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        CMenu* pPopup = pMenu->GetSubMenu(i);
        if (pPopup == nullptr)
            continue;
        // The layer passes the popup's CMenu with the message.
        MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup),
                                 MAKELPARAM(i, FALSE));
        // Counted after the message, because the handlers may add or remove items.
        const int nItems = static_cast<int>(pPopup->GetMenuItemCount());
        for (int j = 0; j < nItems; ++j) {
            if (pPopup->GetSubMenu(j) == nullptr && pPopup->GetMenuItemID(j) == nID)
                return pPopup;
        }
        if (CMenu* pInner = OpenPopupHolding(pPopup, nID))
            return pInner;
    }
    return nullptr;
}

bool CDriver::DoFind(const Words& w) {
    if (w.size() != 2)
        return Error("find takes one text");
    CMainFrame* pMain = MainFrame();
    if (!pMain->IsCommandEnabled(ID_EDIT_FIND)) {
        Print("disabled: " + CommandName(ID_EDIT_FIND));
        return true;
    }
    // Emptied first, so that whatever is in the list after the command comes from this command.
    // Pumping until idle lets posted work finish before the list is read.
    m_findDialogs.clear();
    pMain->SendMessage(WM_COMMAND, ID_EDIT_FIND, 0);
    AfxPumpUntilIdle();
    // A window that keeps one find dialog (an article pane) brings it
    // forward instead of opening another; the text goes into that one.
    if (m_findDialogs.empty()) {
        // Only a dialog whose owner is the active child or a window inside it is taken, so the
        // text cannot go into another window's dialog.
        CMDIChildWnd* pChild = ActiveChild();
        for (CFindReplaceDialog* pOpen : OpenFindDialogs()) {
            const HWND hOwner = pOpen->m_fr.hwndOwner;
            if (pChild != nullptr &&
                (hOwner == pChild->m_hWnd || ::IsChild(pChild->m_hWnd, hOwner)))
                m_findDialogs.push_back(pOpen);
        }
    }
    if (m_findDialogs.empty())
        return Error("no find dialog opened");
    // The newest entry is used. The list is emptied before the button is pressed, so no dialog
    // pointer stays behind in it.
    CFindReplaceDialog* pDialog = m_findDialogs.back();
    m_findDialogs.clear();
    pDialog->SetFindText(w[1].c_str());
    pDialog->PressFindNext();
    return true;
}

// The whole answer is built before the command is sent, because the dialog has to be answered
// while SendMessage is still running. One bad word means that no dialog is opened.
bool CDriver::DoInterface(const Words& w) {
    if (w.size() < 2 || (w.back() != "ok" && w.back() != "cancel"))
        return Error("interface takes check boxes and then ok or cancel");
    AfxDialogAnswer answer;
    // Skips the command word and the closing ok or cancel; "interface ok" gives an answer with no
    // check boxes. The split is at the first equals sign, so a value such as "1=0" is refused.
    for (size_t i = 1; i + 1 < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        const std::string value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
        const std::optional<UINT> nID =
            eq == std::string::npos ? std::nullopt : CommandId(w[i].substr(0, eq));
        if (!nID || (value != "0" && value != "1"))
            return Error("a check box is written <id>=<0|1>, not " + QuoteText(w[i]));
        answer.checks.push_back({static_cast<int>(*nID), value == "1" ? 1 : 0});
    }
    answer.nButton = w.back() == "ok" ? IDOK : IDCANCEL;
    CMainFrame* pMain = MainFrame();
    if (!pMain->IsCommandEnabled(ID_OPTIONS_INTERFACE)) {
        Print("disabled: " + CommandName(ID_OPTIONS_INTERFACE));
        return true;
    }
    m_interfaceAnswer = answer;
    m_bInterfaceSeen = false;
    pMain->SendMessage(WM_COMMAND, ID_OPTIONS_INTERFACE, 0);
    // The flag was cleared just before the command, so true means the dialog came up during it.
    // The answer is then dropped, so that it cannot serve a dialog opened later.
    const bool bSeen = m_bInterfaceSeen;
    m_interfaceAnswer.reset();
    if (!bSeen)
        return Error("the options dialog did not open");
    return true;
}
