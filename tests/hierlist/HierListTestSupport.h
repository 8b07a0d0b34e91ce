// Shared fixtures of the hierarchical list box tests: a tree of recording
// items, a parent window that records what its list box reports, and a list
// box made the way the list windows make theirs.
#pragma once

#include "hierlist/HierListOwner.h"
#include "hierlist/HierTestItem.h"
#include "hierlist/PxHierListBox.h"
#include "model/FolderManager.h"
#include "platform/core/appservices.h"
#include "platform/gui/wnd.h"
#include "tests/support/ListBoxInput.h"
#include "tests/support/ServiceRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A node of a hand-built tree. It owns its children, and logs the calls of
// ReleaseChildren by name (it frees nothing, so the rows stay checkable).
class CTreeNode : public CHierListItem {
public:
    CTreeNode(std::string name, SHORT nLevel, bool bFolder, std::vector<std::string>* pLog)
        : m_name(std::move(name)), m_nLevel(nLevel), m_bFolder(bFolder), m_pLog(pLog) {}

    CTreeNode& Add(const std::string& name, bool bFolder = false);

    CHierListItem* GetFirstChild() override {
        return m_children.empty() ? nullptr : m_children.front().get();
    }
    CHierListItem* GetNextSibling() override { return m_pNext; }
    void ReleaseChildren() override;
    CString GetText() const override { return CString(m_name.c_str()); }
    SHORT GetLevel() const override { return m_nLevel; }
    SHORT GetImageRow() const override { return 2; }
    SHORT GetImageColumn() const override { return m_bFolder ? (m_bExpanded ? 2 : 0) : 5; }
    BOOL HasChildren() const override { return m_bFolder; }

    // Adds a child at the front of the chain (as a search adds its folder).
    CTreeNode& AddFirst(const std::string& name, bool bFolder = false);

    std::string m_name;
    SHORT m_nLevel;
    bool m_bFolder;
    std::vector<std::string>* m_pLog;
    std::vector<std::unique_ptr<CTreeNode>> m_children;
    CTreeNode* m_pNext = nullptr;

private:
    void Relink();
};

// root
//   A: a1, a2, F (f1, f2), a3        a closed folder with four closed children
//   B
//   C: c1 (c11 (c111, c112)), c2 (c21)
//   D
struct SampleTree {
    CTreeNode* pA = nullptr;
    CTreeNode* pF = nullptr;
    CTreeNode* pC = nullptr;
};
SampleTree BuildSampleTree(CTreeNode& root);

// The parent window of the list boxes: records the reports of
// CpxHierListBox and the double-click message of CHierListBox's default.
class COwnerWnd : public CWnd, public CHierListOwner {
public:
    void ShowItemStatus(CHierListItem* pItem) override;
    void OpenItem(CHierListItem* pItem) override;

    std::vector<std::string> m_calls; // "status <text>", "open <text>", "dblclk"

protected:
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// A parent that is not a list owner.
class CPlainWnd : public CWnd {};

// The list box styles of the list windows.
DWORD ListBoxStyle(bool bExtendedSelection = true);

// Makes a top-level window of the given client size.
void CreateOwner(CWnd& owner, int cx, int cy);
// Loads sheet 105 as the frames do, then makes the list box window filling
// the owner's client area.
void CreateList(CHierListBox& list, CWnd& owner, int nRowsHigh);

// Row i's text, indented two spaces per level, for readable comparisons.
std::vector<std::string> RowOutline(const CHierListBox& list);
void SelectRow(CHierListBox& list, int nRow);
// Input as the user gives it: Qt events on the list box's widget, which the
// layer turns into messages (RowCount and ClickRow come from tests/support).
// With bShift the events carry the Shift modifier, as real input does.
void PressEnter(CWnd& list, bool bShift = false);
// Presses or releases Shift for GetKeyState.
void SetShift(bool bDown);

// A fresh owner window and list box for each test. The trees are members
// declared before the windows, so they outlive the list box's clean-up.
class HierListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The newsgroup tree of the built-in list (no newsrc in a fresh
    // temporary directory).
    CFolderManager& Newsgroups();

    std::vector<std::string> m_log; // ReleaseChildren calls of m_root's tree
    CTreeNode m_root{"root", -1, true, &m_log};
    CHierTestItem m_testRoot{10000};
    std::unique_ptr<CFolderManager> m_pManager;
    COwnerWnd m_owner;
    CpxHierListBox m_list;
};
