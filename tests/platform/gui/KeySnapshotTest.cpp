// GetKeyState reports the state a message was sent with: the modifiers of
// the Qt event it came from, from the accelerator walk before any message
// through every message the event makes, and for a posted message the state
// of the moment it was posted. The live keyboard answers only outside any
// message. Also: one key press is one
// character in a foreign widget however long its UTF-8 form, and a window
// that keeps its keys stops the accelerator walk.
#include "RecorderWnd.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr UINT WM_PROBE = WM_USER + 7;

struct Seen {
    bool bShift = false;
    bool bCtrl = false;
    bool bAlt = false;
    bool operator==(const Seen&) const = default;
};

Seen Now() {
    return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

// Makes the live keyboard (Qt's last known modifiers) hold the given keys,
// through an event to a widget outside the layer: a state that differs
// from every case's own, so that reading the live keyboard shows.
void HoldLive(Qt::KeyboardModifiers mods) {
    static QWidget* bystander = new QWidget; // for the whole run
    QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, mods);
    QCoreApplication::sendEvent(bystander, &e);
}

constexpr Qt::KeyboardModifiers kAllHeld =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
constexpr Seen kAllSeen{true, true, true};

// Writes down what GetKeyState says at each stage of one key press, and
// posts a message whose handler looks again later.
class CKeyStateProbe : public CRecorderWnd {
public:
    std::vector<Seen> m_translate, m_keyDown, m_char, m_posted;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)
            m_translate.push_back(Now());
        return FALSE;
    }
    void OnKeyDown(UINT, UINT, UINT) {
        m_keyDown.push_back(Now());
        PostMessage(WM_PROBE);
    }
    void OnSysKeyDown(UINT n, UINT r, UINT f) { OnKeyDown(n, r, f); }
    void OnChar(UINT, UINT, UINT) { m_char.push_back(Now()); }
    LRESULT OnProbe(WPARAM, LPARAM) {
        m_posted.push_back(Now());
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyStateProbe, CRecorderWnd)
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_CHAR()
ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()

struct SnapshotCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    Seen expected;
};

class KeyStateSnapshot : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(KeyStateSnapshot, IsTheKeysOwnAtEveryStageAndInItsPostedMessage) {
    const SnapshotCase& c = GetParam();
    CKeyStateProbe wnd;
    ASSERT_TRUE(wnd.CreateTop(20, 20));
    HoldLive(kAllHeld);
    ASSERT_EQ(Now(), kAllSeen) << "the live keyboard holds Shift, Ctrl and Alt";
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
    QCoreApplication::sendEvent(AfxClientWidgetOf(wnd.m_hWnd), &press);
    // Handled after the event is gone, as a message queued behind a long
    // operation is.
    EXPECT_EQ(wnd.m_posted.size(), 0u);
    ProcessEvents();
    ASSERT_EQ(wnd.m_translate.size(), 1u);
    ASSERT_EQ(wnd.m_keyDown.size(), 1u);
    ASSERT_EQ(wnd.m_posted.size(), 1u);
    EXPECT_EQ(wnd.m_translate[0], c.expected) << "in the accelerator walk";
    EXPECT_EQ(wnd.m_keyDown[0], c.expected) << "at WM_KEYDOWN";
    EXPECT_EQ(wnd.m_posted[0], c.expected) << "in the message it posted";
    for (const Seen& s : wnd.m_char)
        EXPECT_EQ(s, c.expected) << "at WM_CHAR";
    // Outside any message the live keyboard answers again (no snapshot is
    // left behind).
    HoldLive(kAllHeld);
    EXPECT_EQ(Now(), kAllSeen) << "outside any message";
    HoldLive(Qt::NoModifier);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyStateSnapshot,
    ::testing::Values(
        SnapshotCase{"ShiftKeypadPlus",
                     Qt::Key_Plus,
                     Qt::ShiftModifier | Qt::KeypadModifier,
                     "+",
                     {true, false, false}},
        SnapshotCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, "+", {false, false, false}},
        SnapshotCase{"CtrlO", Qt::Key_O, Qt::ControlModifier, "\x0f", {false, true, false}},
        SnapshotCase{"AltC", Qt::Key_C, Qt::AltModifier, "c", {false, false, true}},
        SnapshotCase{"ShiftEnter", Qt::Key_Return, Qt::ShiftModifier, "\r", {true, false, false}},
        SnapshotCase{"CtrlShiftF6",
                     Qt::Key_F6,
                     Qt::ControlModifier | Qt::ShiftModifier,
                     "",
                     {true, true, false}}),
    [](const ::testing::TestParamInfo<SnapshotCase>& info) {
        return std::string(info.param.name);
    });

// A Shift key's own press counts Shift as down, its release as up.
TEST(KeyStateSnapshotModifierKeys, CountTheirOwnTransition) {
    CKeyStateProbe wnd;
    ASSERT_TRUE(wnd.CreateTop(20, 20));
    HoldLive(Qt::NoModifier);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(AfxClientWidgetOf(wnd.m_hWnd), &down);
    ProcessEvents();
    ASSERT_EQ(wnd.m_keyDown.size(), 1u);
    EXPECT_TRUE(wnd.m_keyDown[0].bShift);
    EXPECT_TRUE(wnd.m_posted[0].bShift);
}

class CClickProbe : public CRecorderWnd {
public:
    SHORT m_shift = 0, m_left = 0, m_postedShift = 0;
    void OnLButtonDblClk(UINT, CPoint) {
        m_shift = GetKeyState(VK_SHIFT);
        m_left = GetKeyState(VK_LBUTTON);
        PostMessage(WM_PROBE);
    }
    LRESULT OnProbe(WPARAM, LPARAM) {
        m_postedShift = GetKeyState(VK_SHIFT);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickProbe, CRecorderWnd)
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()

TEST(KeyStateSnapshotMouse, ShiftDoubleClickReportsShiftAndTheButton) {
    CClickProbe wnd;
    ASSERT_TRUE(wnd.CreateTop(30, 30, AfxRegisterWndClass(CS_DBLCLKS)));
    HoldLive(Qt::NoModifier);
    QWidget* w = AfxClientWidgetOf(wnd.m_hWnd);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3),
                    QPointF(w->mapToGlobal(QPoint(3, 3))), Qt::LeftButton, Qt::LeftButton,
                    Qt::ShiftModifier);
    QCoreApplication::sendEvent(w, &dbl);
    ProcessEvents();
    EXPECT_TRUE(wnd.m_shift & 0x8000);
    EXPECT_TRUE(wnd.m_left & 0x8000);
    EXPECT_TRUE(wnd.m_postedShift & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000) << "outside any message";
}

// --- One character per key press ----------------------------------------------------------

class CLineEditProbe : public CRecorderWnd {
public:
    QWidget* CreateNativeWidget(const CREATESTRUCT&, QWidget* pParent) override {
        return new QLineEdit(pParent);
    }
    QLineEdit* Edit() { return static_cast<QLineEdit*>(AfxWidgetOf(m_hWnd)); }
};

struct TypedCase {
    const char* name;
    int key;
    const char* text;
    int nBytes;
};

class TypedCharacter : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacter, IsTypedOnceWhateverItsLengthInUtf8) {
    const TypedCase& c = GetParam();
    CRecorderWnd top;
    CLineEditProbe edit;
    ASSERT_TRUE(top.CreateTop(100, 50));
    ASSERT_TRUE(edit.CreateChild(&top, 0, 0, 80, 20));
    for (int i = 0; i < 2; ++i) {
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
        QCoreApplication::sendEvent(AfxWidgetOf(edit.m_hWnd), &press);
    }
    EXPECT_EQ(edit.Edit()->text(), QString::fromUtf8(c.text) + QString::fromUtf8(c.text));
    // The program still sees the bytes, one WM_CHAR each.
    EXPECT_EQ(edit.Count(WM_CHAR), 2 * c.nBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedCharacter,
    ::testing::Values(TypedCase{"Ascii", Qt::Key_A, "a", 1},
                      TypedCase{"UDiaeresis", Qt::Key_Udiaeresis, "\xC3\xBC", 2},
                      TypedCase{"Cjk", 0, "\xE6\x97\xA5", 3},
                      TypedCase{"Emoji", 0, "\xF0\x9F\x98\x80", 4}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// --- A window that keeps its keys ------------------------------------------------------------

// The owner translates Ctrl+V as an accelerator would.
class CAcceleratorOwner : public CRecorderWnd {
public:
    int m_nTaken = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'V' && GetKeyState(VK_CONTROL) < 0) {
            ++m_nTaken;
            return TRUE;
        }
        return FALSE;
    }
};

class CKeepsKeys : public CRecorderWnd {
public:
    BOOL m_bKeep = TRUE;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (m_bKeep && pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSCHAR)
            AfxStopPreTranslateWalk();
        return FALSE;
    }
};

TEST(PreTranslateWalk, StopsAtAWindowThatKeepsItsKeys) {
    CAcceleratorOwner owner;
    CKeepsKeys dialog;
    ASSERT_TRUE(owner.CreateTop(100, 100));
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_CAPTION, 0, 0, 50, 50,
                                owner.m_hWnd, nullptr));
    auto ctrlV = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QCoreApplication::sendEvent(AfxClientWidgetOf(dialog.m_hWnd), &press);
    };
    ctrlV();
    EXPECT_EQ(owner.m_nTaken, 0);
    EXPECT_EQ(dialog.Count(WM_KEYDOWN), 1);
    EXPECT_EQ(dialog.Count(WM_CHAR), 1);
    // Without it the key goes on to the owner, whose accelerator takes it.
    dialog.m_bKeep = FALSE;
    ctrlV();
    EXPECT_EQ(owner.m_nTaken, 1);
    EXPECT_EQ(dialog.Count(WM_KEYDOWN), 1);
}

} // namespace
