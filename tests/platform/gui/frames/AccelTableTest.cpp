// Accelerator matching: exact modifiers, keypad keys apart from the main
// keyboard's, character entries.
#include "platform/gui/frames/accel.h"
#include "tests/platform/gui/frames/TestResources.h"

#include <gtest/gtest.h>

namespace {

constexpr WPARAM kMainPlus = 0xBB; // the main keyboard's plus/equals key

// One key message with the modifier state at that moment. The expected value is the command of the
// matching entry, or -1 when none matches. Windows sends keys pressed with Alt as WM_SYSKEYDOWN
// and WM_SYSCHAR, so the Alt cases use those messages.
struct KeyCase {
    const char* name;
    UINT message;
    WPARAM key;
    BOOL shift, ctrl, alt;
    int expected;
};

class AccelMatch : public ::testing::TestWithParam<KeyCase> {
protected:
    // GoogleTest calls this once before the first case, so all cases share one table. They only
    // look entries up in it.
    static void SetUpTestSuite() {
        // Every entry has its own command number, so the result shows which entry matched and not
        // just that one did. Entries 1 and 2 share a key and differ only in Shift. Entries 7 and 8
        // lack FVIRTKEY, so their key is a character code and not a virtual key.
        const ACCEL entries[] = {
            {FVIRTKEY | FNOINVERT, VK_ADD, 1},
            {FVIRTKEY | FSHIFT | FNOINVERT, VK_ADD, 2},
            {FVIRTKEY | FNOINVERT, VK_SUBTRACT, 3},
            {FVIRTKEY | FCONTROL, 'S', 4},
            {FVIRTKEY | FALT, VK_BACK, 5},
            {FVIRTKEY | FSHIFT, VK_DELETE, 6},
            {0, 'q', 7},
            {FALT, 'q', 8},
            {FVIRTKEY, VK_F3, 9},
            {FVIRTKEY | FALT, VK_F3, 10},
        };
        s_hTable = CreateAcceleratorTable(entries, sizeof entries / sizeof entries[0]);
    }
    static void TearDownTestSuite() { DestroyAcceleratorTable(s_hTable); }
    static HACCEL s_hTable;
};
// A static member that is not inline needs this one definition outside the class.
HACCEL AccelMatch::s_hTable = nullptr;

TEST_P(AccelMatch, FindsTheEntryWithExactlyTheseModifiers) {
    const KeyCase& c = GetParam();
    // The instances run under plain index numbers, as no name generator is given below, so the
    // case name is added to the failure message here.
    EXPECT_EQ(AfxFindAccelerator(s_hTable, c.message, c.key, c.shift, c.ctrl, c.alt), c.expected)
        << c.name;
}

// A modifier that is held but not in the entry rules it out just as a missing one does: 'S' is
// entered with FCONTROL only, so Ctrl+S gives 4, while plain S and Ctrl+Shift+S both give -1.
INSTANTIATE_TEST_SUITE_P(
    Keys, AccelMatch,
    ::testing::Values(KeyCase{"keypad plus", WM_KEYDOWN, VK_ADD, 0, 0, 0, 1},
                      KeyCase{"shift keypad plus", WM_KEYDOWN, VK_ADD, 1, 0, 0, 2},
                      KeyCase{"ctrl keypad plus: no entry", WM_KEYDOWN, VK_ADD, 0, 1, 0, -1},
                      KeyCase{"main plus is not keypad plus", WM_KEYDOWN, kMainPlus, 0, 0, 0, -1},
                      KeyCase{"keypad minus", WM_KEYDOWN, VK_SUBTRACT, 0, 0, 0, 3},
                      KeyCase{"main minus", WM_KEYDOWN, 0xBD, 0, 0, 0, -1},
                      KeyCase{"ctrl S", WM_KEYDOWN, 'S', 0, 1, 0, 4},
                      KeyCase{"plain S", WM_KEYDOWN, 'S', 0, 0, 0, -1},
                      KeyCase{"ctrl shift S", WM_KEYDOWN, 'S', 1, 1, 0, -1},
                      KeyCase{"alt backspace", WM_SYSKEYDOWN, VK_BACK, 0, 0, 1, 5},
                      KeyCase{"shift delete", WM_KEYDOWN, VK_DELETE, 1, 0, 0, 6},
                      KeyCase{"F3", WM_KEYDOWN, VK_F3, 0, 0, 0, 9},
                      KeyCase{"alt F3", WM_SYSKEYDOWN, VK_F3, 0, 0, 1, 10},
                      KeyCase{"key up never matches", WM_KEYUP, VK_F3, 0, 0, 0, -1},
                      KeyCase{"character q", WM_CHAR, 'q', 0, 0, 0, 7},
                      KeyCase{"alt q", WM_SYSCHAR, 'q', 0, 0, 1, 8},
                      KeyCase{"a character entry ignores key presses", WM_KEYDOWN, 'q', 0, 0, 0,
                              -1}));

TEST(AccelTable, LoadsTheResourceTableInOrder) {
    AfxRegisterResources();
    HACCEL hTable = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_CHILD));
    ASSERT_NE(hTable, nullptr);
    ACCEL entries[8];
    // With a null buffer the call copies nothing and returns the number of entries in the table.
    ASSERT_EQ(CopyAcceleratorTable(hTable, nullptr, 0), 3);
    // The buffer has room for 8, but the return value is the number copied, so only entries 0 to 2
    // are filled and may be read.
    ASSERT_EQ(CopyAcceleratorTable(hTable, entries, 8), 3);
    EXPECT_EQ(entries[0].key, VK_ADD);
    EXPECT_EQ(entries[1].fVirt, FVIRTKEY | FSHIFT | FNOINVERT);
    EXPECT_EQ(entries[2].cmd, ID_TEST_BETA);
    EXPECT_TRUE(DestroyAcceleratorTable(hTable));
    // The handle is dead after the first call: destroying it again reports failure, and a lookup
    // through it finds no match instead of using the old entries.
    EXPECT_FALSE(DestroyAcceleratorTable(hTable));
    EXPECT_EQ(AfxFindAccelerator(hTable, WM_KEYDOWN, VK_ADD, 0, 0, 0), -1);
    // An identifier that yields no table gives a null handle.
    EXPECT_EQ(LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(104)), nullptr);
}

} // namespace
