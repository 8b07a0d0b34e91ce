// Message maps: derived handlers first, base handlers reached, registered
// messages; command handlers and update handlers through CCmdUI.
#include "RecorderWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how messages and commands find their handlers. A window message is looked up in the
// derived map, then in the base map, and ends in DefWindowProc; the stages it passes add words to
// m_trail, whose order the test compares. Commands are tried first on a bare CCommands target,
// which CCmdUI probes without running anything, and then through a window that forwards WM_COMMAND
// to such a target.
const UINT s_nRegistered = RegisterWindowMessage("pelix_msgmap_test");

class CBaseWnd : public CRecorderWnd {
public:
    std::string m_trail;
    LRESULT OnBaseOnly(WPARAM, LPARAM) {
        m_trail += "base-only;";
        return 11;
    }
    LRESULT OnShared(WPARAM, LPARAM) {
        m_trail += "base-shared;";
        return 12;
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Leaves out the system messages a window gets while it is created, which would otherwise
        // clutter the trail. Registered numbers lie above WM_USER and are noted too.
        if (message >= WM_USER)
            m_trail += "default;";
        return CRecorderWnd::DefWindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CRecorderWnd)
ON_MESSAGE(WM_USER + 1, OnBaseOnly)
ON_MESSAGE(WM_USER + 2, OnShared)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // Hides the base method rather than overriding it, as neither is virtual; the map entry
    // decides which one runs.
    LRESULT OnShared(WPARAM, LPARAM) {
        m_trail += "derived-shared;";
        // Goes straight to DefWindowProc, not to the base map's handler, so "base-shared;" does
        // not appear in the trail. The result is dropped and the sender gets 22.
        Default();
        return 22;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) {
        m_trail += "registered;";
        // Doubling shows that both the parameter and the result get through: 21 comes back as 42.
        return static_cast<LRESULT>(wParam) * 2;
    }
    DECLARE_MESSAGE_MAP()
};

// The entry for WM_USER + 2 wins over the base's, while WM_USER + 1 is absent here and falls
// through to CBaseWnd's map.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_MESSAGE(WM_USER + 2, OnShared)
ON_REGISTERED_MESSAGE(s_nRegistered, OnRegistered)
END_MESSAGE_MAP()

TEST(CoreMessageMap, DerivedFirstBaseReachedRegisteredDispatched) {
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(20, 20));
    EXPECT_EQ(wnd.SendMessage(WM_USER + 2), 22);
    EXPECT_EQ(wnd.m_trail, "derived-shared;default;");
    wnd.m_trail.clear();
    EXPECT_EQ(wnd.SendMessage(WM_USER + 1), 11);
    EXPECT_EQ(wnd.m_trail, "base-only;");
    wnd.m_trail.clear();
    EXPECT_EQ(wnd.SendMessage(s_nRegistered, 21), 42);
    EXPECT_EQ(wnd.m_trail, "registered;");
    wnd.m_trail.clear();
    wnd.SendMessage(WM_USER + 3); // nobody's: the default handling
    EXPECT_EQ(wnd.m_trail, "default;");
    // The base class alone never sees the derived entries.
    CBaseWnd base;
    ASSERT_TRUE(base.CreateTop(20, 20));
    base.SendMessage(s_nRegistered);
    EXPECT_EQ(base.m_trail, "default;");
}

// --- Commands and their update handlers -------------------------------------------------

constexpr UINT ID_HANDLED = 100;     // a command handler only
constexpr UINT ID_DISABLED = 101;    // an update handler that disables, and a handler
constexpr UINT ID_CHECK_ONLY = 102;  // an update handler that only checks, no handler
constexpr UINT ID_NOTHING = 103;     // nothing at all
// The range covers 110 to 114, both ends included.
constexpr UINT ID_RANGE_FIRST = 110; // a range of handlers
constexpr UINT ID_PASS_ON = 120;     // an update handler that continues routing

class CCommands : public CCmdTarget {
public:
    int m_nRuns = 0;
    // Stays 0 until a range command runs, as the range's IDs start at 110.
    UINT m_nRangeID = 0;
    void OnHandled() { ++m_nRuns; }
    void OnDisabledCmd() { ++m_nRuns; }
    void OnRange(UINT nID) { m_nRangeID = nID; }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateCheckOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    // The handler does run, yet OnCmdMsg then reports the command as not handled.
    void OnUpdatePassOn(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommands, CCmdTarget)
ON_COMMAND(ID_HANDLED, OnHandled)
ON_UPDATE_COMMAND_UI(ID_DISABLED, OnUpdateDisabled)
ON_COMMAND(ID_DISABLED, OnDisabledCmd)
ON_UPDATE_COMMAND_UI(ID_CHECK_ONLY, OnUpdateCheckOnly)
ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_FIRST + 4, OnRange)
ON_UPDATE_COMMAND_UI(ID_PASS_ON, OnUpdatePassOn)
END_MESSAGE_MAP()

struct UpdateCase {
    UINT nID;
    BOOL bDisableIfNoHandler;
    // Expected m_bEnabled; 7 means that DoUpdate left the starting value alone.
    BOOL bEnabled;
    int nCheck;
};

class CoreCmdUIUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(CoreCmdUIUpdate, EnabledByHandlerPresenceOrUpdateHandler) {
    const UpdateCase& c = GetParam();
    CCommands target;
    CCmdUI state;
    state.m_nID = c.nID;
    state.m_bEnabled = 7; // neither TRUE nor FALSE: shows when nothing decided
    // An update handler that calls Enable settles the state. Otherwise, if bDisableIfNoHandler is
    // set, the presence of a command handler decides. ID_CHECK_ONLY has none, so it ends disabled
    // but checked with TRUE, and keeps its 7 with FALSE.
    state.DoUpdate(&target, c.bDisableIfNoHandler);
    EXPECT_EQ(state.m_bEnabled, c.bEnabled);
    EXPECT_EQ(state.m_nCheck, c.nCheck);
    EXPECT_EQ(target.m_nRuns, 0); // probing runs no command
    EXPECT_EQ(target.m_nRangeID, 0u);
}

// The last two cases test the edge of the range: 113 lies inside and is enabled, 115 is one past
// the end and is disabled.
INSTANTIATE_TEST_SUITE_P(Cases, CoreCmdUIUpdate,
                         ::testing::Values(UpdateCase{ID_HANDLED, TRUE, TRUE, 0},
                                           UpdateCase{ID_DISABLED, TRUE, FALSE, 0},
                                           UpdateCase{ID_CHECK_ONLY, TRUE, FALSE, 1},
                                           UpdateCase{ID_CHECK_ONLY, FALSE, 7, 1},
                                           UpdateCase{ID_NOTHING, TRUE, FALSE, 0},
                                           UpdateCase{ID_NOTHING, FALSE, 7, 0},
                                           UpdateCase{ID_RANGE_FIRST + 3, TRUE, TRUE, 0},
                                           UpdateCase{ID_RANGE_FIRST + 5, TRUE, FALSE, 0}));

TEST(CoreCmdUI, ContinueRoutingMeansNotHandled) {
    CCommands target;
    CCmdUI state;
    state.m_nID = ID_PASS_ON;
    EXPECT_FALSE(target.OnCmdMsg(ID_PASS_ON, CN_UPDATE_COMMAND_UI, &state, nullptr));
    state.m_nID = ID_DISABLED;
    // TRUE says that an update handler took the request, not that the command is enabled.
    EXPECT_TRUE(target.OnCmdMsg(ID_DISABLED, CN_UPDATE_COMMAND_UI, &state, nullptr));
}

// A window whose commands are the ones above.
class CCommandWnd : public CRecorderWnd {
public:
    CCommands m_commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
        // The window's own maps are asked only if m_commands did not handle the command. Update
        // requests take the same path, which is how a disabling handler comes to be heard before a
        // command runs.
        return m_commands.OnCmdMsg(nID, nCode, pExtra, pInfo) ||
               CRecorderWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

TEST(CoreCommands, WmCommandRunsHandlersButNotDisabledOnes) {
    CCommandWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(20, 20));
    wnd.SendMessage(WM_COMMAND, ID_HANDLED);
    EXPECT_EQ(wnd.m_commands.m_nRuns, 1);
    wnd.SendMessage(WM_COMMAND, ID_DISABLED); // its update handler disables it
    EXPECT_EQ(wnd.m_commands.m_nRuns, 1);
    // The low word carries the ID, 112, and the high word 1 marks an accelerator. The handler must
    // receive the ID alone.
    wnd.SendMessage(WM_COMMAND, MAKELONG(ID_RANGE_FIRST + 2, 1)); // from an accelerator
    EXPECT_EQ(wnd.m_commands.m_nRangeID, ID_RANGE_FIRST + 2);
}

} // namespace
