// Accelerator tables 2 and 103, entry for entry and in order.
#include "platform/core/afxres.h"
#include "platform/core/resources.h"
#include "platform/core/vkeys.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The other three combinations build on this one, so every expected entry is a virtual key with
// FNOINVERT, and a table row lacking either flag fails the comparison.
constexpr BYTE kKey = FVIRTKEY | FNOINVERT;
constexpr BYTE kCtrl = kKey | FCONTROL;
constexpr BYTE kShift = kKey | FSHIFT;
constexpr BYTE kAlt = kKey | FALT;

// Entries are compared as text so that a failure prints readable flags, key and command. Ctrl+C,
// for example, begins with fVirt=0x0B key=0x43.
std::string Describe(const AFX_RC_ACCEL& a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "fVirt=0x%02X key=0x%02X cmd=%u", a.fVirt, a.key, a.cmd);
    return buf;
}

// A missing table gives an empty list, so the test fails on the comparison with the expected rows
// instead of dereferencing null.
std::vector<std::string> Entries(UINT id) {
    std::vector<std::string> out;
    const AFX_RC_ACCELTABLE* table = AfxFindAcceleratorResource(id);
    if (table != nullptr)
        for (int i = 0; i < table->count; ++i)
            out.push_back(Describe(table->entries[i]));
    return out;
}

// Formats the expected rows through the same Describe, so both sides differ only where the data
// does.
std::vector<std::string> Entries(const std::vector<AFX_RC_ACCEL>& accels) {
    std::vector<std::string> out;
    for (const AFX_RC_ACCEL& a : accels)
        out.push_back(Describe(a));
    return out;
}

// Order counts, since the vectors are compared element by element. The rows run by key name, with
// the VK_ names between 'V' and 'X'. Several commands have two keys, such as Ctrl+C and
// Ctrl+Insert for copy.
const std::vector<AFX_RC_ACCEL> s_table2 = {
    {kCtrl, 'C', ID_EDIT_COPY},       {kCtrl, 'N', ID_FILE_NEW},
    {kCtrl, 'O', ID_FILE_OPEN},       {kCtrl, 'P', ID_FILE_PRINT},
    {kCtrl, 'S', ID_FILE_SAVE},       {kCtrl, 'V', ID_EDIT_PASTE},
    {kAlt, VK_BACK, ID_EDIT_UNDO},    {kShift, VK_DELETE, ID_EDIT_CUT},
    {kKey, VK_F1, ID_HELP},           {kShift, VK_F1, ID_CONTEXT_HELP},
    {kKey, VK_F6, ID_NEXT_PANE},      {kShift, VK_F6, ID_PREV_PANE},
    {kCtrl, VK_INSERT, ID_EDIT_COPY}, {kShift, VK_INSERT, ID_EDIT_PASTE},
    {kCtrl, 'X', ID_EDIT_CUT},        {kCtrl, 'Z', ID_EDIT_UNDO},
};

// The same key may appear with different modifiers: Ctrl+C copies while Alt+C scans the group, and
// keypad plus expands one level or, with Shift, uses the expand-all command.
const std::vector<AFX_RC_ACCEL> s_table103 = {
    {kCtrl, 'C', ID_EDIT_COPY},
    {kAlt, 'C', ID_GROUP_SCAN},
    {kCtrl, 'N', ID_FILE_NEW},
    {kCtrl, 'O', ID_FILE_OPEN},
    {kCtrl, 'P', ID_FILE_PRINT},
    {kCtrl, 'S', ID_FILE_SAVE},
    {kAlt, 'S', ID_GROUP_SUBSCRIBE},
    {kCtrl, 'V', ID_EDIT_PASTE},
    {kKey, VK_ADD, ID_VIEW_EXPAND},
    {kShift, VK_ADD, ID_VIEW_EXPAND_ALL},
    {kAlt, VK_BACK, ID_EDIT_UNDO},
    {kShift, VK_DELETE, ID_EDIT_CUT},
    {kKey, VK_F1, ID_HELP},
    {kShift, VK_F1, ID_CONTEXT_HELP},
    {kKey, VK_F3, ID_FIND_NEXT_MATCH},
    {kAlt, VK_F3, ID_EDIT_FIND},
    {kKey, VK_F6, ID_NEXT_PANE},
    {kShift, VK_F6, ID_PREV_PANE},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},
    {kShift, VK_INSERT, ID_EDIT_PASTE},
    {kKey, VK_SUBTRACT, ID_VIEW_COLLAPSE},
    {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'Z', ID_EDIT_UNDO},
};

// A missing, extra, changed or moved row in the table each makes the two lists unequal.
TEST(AcceleratorTables, MainWindowTableMatchesEntryForEntry) {
    EXPECT_EQ(Entries(IDR_MAINFRAME), Entries(s_table2));
}

TEST(AcceleratorTables, GroupListTableMatchesEntryForEntry) {
    EXPECT_EQ(Entries(IDR_GROUPLIST), Entries(s_table103));
}

// The lookup must return null for a window type without a table, not an empty table.
TEST(AcceleratorTables, OnlyTheMainWindowAndTheGroupListHaveOne) {
    EXPECT_EQ(AfxFindAcceleratorResource(IDR_ARTICLELIST), nullptr);
    EXPECT_EQ(AfxFindAcceleratorResource(IDR_ARTICLEVIEW), nullptr);
}

} // namespace
