// Qt input turned into messages: double clicks by class style, virtual
// keys, characters, the accelerator walk, key state, palette changes.
#include "RecorderWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

// Sends synthetic Qt events straight to the widget behind a window and checks which messages the
// window records. Delivery through sendEvent is synchronous, so the log or a probe's member can be
// read as soon as it returns. The small window classes step in at different points: before
// dispatch, inside a handler, or in place of a native widget's default behaviour. A last test
// draws through a DC laid over a QPainter.
void Click(CWnd& wnd, QEvent::Type type, QPoint pos) {
    QWidget* w = AfxClientWidgetOf(wnd.m_hWnd);
    // Qt reports the buttons still held after the event, so a release names the left button as its
    // cause but has none in its state.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Qt replaces the second press of a double click by a MouseButtonDblClick event, so the window
// sees press, release, double click, release.
void DoubleClick(CWnd& wnd, QPoint pos) {
    Click(wnd, QEvent::MouseButtonPress, pos);
    Click(wnd, QEvent::MouseButtonRelease, pos);
    Click(wnd, QEvent::MouseButtonDblClick, pos);
    Click(wnd, QEvent::MouseButtonRelease, pos);
}

std::vector<UINT> Mouse(const CRecorderWnd& wnd) {
    std::vector<UINT> out;
    // The message numbers of the left and right buttons lie together in this range, and
    // WM_MOUSEMOVE lies just below it, so moves are left out. The cast is needed because Log() is
    // called on a const window.
    for (const auto& m : const_cast<CRecorderWnd&>(wnd).Log())
        if (m.message >= WM_LBUTTONDOWN && m.message <= WM_RBUTTONDBLCLK)
            out.push_back(m.message);
    return out;
}

TEST(CoreInput, DoubleClicksOnlyForClassesThatAskForThem) {
    CRecorderWnd with, without;
    ASSERT_TRUE(with.CreateTop(50, 50, AfxRegisterWndClass(CS_DBLCLKS)));
    ASSERT_TRUE(without.CreateTop(50, 50, AfxRegisterWndClass(0)));
    DoubleClick(with, QPoint(5, 6));
    DoubleClick(without, QPoint(5, 6));
    EXPECT_EQ(Mouse(with),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    // Without CS_DBLCLKS the second press must arrive as an ordinary button-down, not vanish.
    EXPECT_EQ(Mouse(without),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The last entry is the final button-up, so the one before it is the double click; its lParam
    // carries x in the low word and y in the high word.
    const RecordedMessage& down = with.Log()[with.Log().size() - 2];
    EXPECT_EQ(LOWORD(down.lParam), 5);
    EXPECT_EQ(HIWORD(down.lParam), 6);
    EXPECT_TRUE(down.wParam & MK_LBUTTON);
}

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    UINT message;
    // The wParam of the first recorded message. That is a virtual key, except in the Latin1 case:
    // there no key-down comes first, and the two UTF-8 bytes of the character arrive one by one,
    // 0xC3 here and 0xA9 in nChar.
    WPARAM vk;
    int nChar; // -1: no WM_CHAR
};

class CoreKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CoreKeys, BecomeVirtualKeysAndCharacters) {
    const KeyCase& c = GetParam();
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(20, 20));
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
    QCoreApplication::sendEvent(AfxClientWidgetOf(wnd.m_hWnd), &press);
    std::vector<RecordedMessage> keys;
    for (const auto& m : wnd.Log())
        if (m.message >= WM_KEYDOWN && m.message <= WM_SYSCHAR)
            keys.push_back(m);
    // Stops the test here, because keys[0] is read next.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys[0].message, c.message);
    EXPECT_EQ(keys[0].wParam, c.vk);
    if (c.nChar < 0) {
        EXPECT_EQ(keys.size(), 1u);
    } else {
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>(c.nChar));
    }
}

// The keypad modifier alone separates VK_ADD from VK_OEM_PLUS. Ctrl turns a letter into its
// control code, so C, the third letter, gives 3. Delete carries the text 0x7F but must give no
// character.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreKeys,
    ::testing::Values(
        KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, "+", WM_KEYDOWN, VK_ADD, '+'},
        KeyCase{"MainPlus", Qt::Key_Plus, Qt::ShiftModifier, "+", WM_KEYDOWN, VK_OEM_PLUS, '+'},
        KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, "-", WM_KEYDOWN, VK_SUBTRACT,
                '-'},
        KeyCase{"MainMinus", Qt::Key_Minus, Qt::NoModifier, "-", WM_KEYDOWN, VK_OEM_MINUS, '-'},
        KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, "\r", WM_KEYDOWN, VK_RETURN, 13},
        KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", WM_KEYDOWN, VK_BACK, 8},
        KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", WM_KEYDOWN, VK_ESCAPE, 27},
        KeyCase{"Letter", Qt::Key_A, Qt::ShiftModifier, "A", WM_KEYDOWN, 'A', 'A'},
        KeyCase{"CtrlLetter", Qt::Key_C, Qt::ControlModifier, "c", WM_KEYDOWN, 'C', 3},
        KeyCase{"AltLetter", Qt::Key_F, Qt::AltModifier, "f", WM_SYSKEYDOWN, 'F', 'f'},
        KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", WM_KEYDOWN, VK_DELETE, -1},
        KeyCase{"F1", Qt::Key_F1, Qt::NoModifier, "", WM_KEYDOWN, VK_F1, -1},
        KeyCase{"Latin1", Qt::Key_Eacute, Qt::NoModifier, "\xC3\xA9", WM_CHAR, 0xC3, 0xA9}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// PreTranslateMessage of the window and of its parents sees keys first.
class CAcceleratorWnd : public CRecorderWnd {
public:
    int m_nSeen = 0;
    // Returning TRUE marks the key as used up, so it is not dispatched to the window it was meant
    // for.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5) {
            ++m_nSeen;
            return TRUE;
        }
        return FALSE;
    }
};

TEST(CoreInput, ParentsTranslateKeysBeforeTheWindowSeesThem) {
    CAcceleratorWnd top;
    CRecorderWnd child;
    ASSERT_TRUE(top.CreateTop(50, 50));
    ASSERT_TRUE(child.CreateChild(&top, 0, 0, 20, 20));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(AfxClientWidgetOf(child.m_hWnd), &f5);
    EXPECT_EQ(top.m_nSeen, 1);
    EXPECT_EQ(child.Count(WM_KEYDOWN), 0);
    // F6 takes the same route but is not claimed by the parent, which shows that the zero count
    // for F5 comes from the translation.
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QCoreApplication::sendEvent(AfxClientWidgetOf(child.m_hWnd), &f6);
    EXPECT_EQ(child.Count(WM_KEYDOWN), 1);
}

class CShiftProbe : public CRecorderWnd {
public:
    SHORT m_shift = 0;
    // The state is read inside the handler, since it has to match the event being handled and not
    // the real keyboard.
    void OnLButtonDown(UINT, CPoint) { m_shift = GetKeyState(VK_SHIFT); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShiftProbe, CRecorderWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(CoreInput, KeyStateFollowsTheEventBeingHandled) {
    CShiftProbe wnd;
    ASSERT_TRUE(wnd.CreateTop(20, 20));
    QWidget* w = AfxClientWidgetOf(wnd.m_hWnd);
    QMouseEvent shifted(QEvent::MouseButtonPress, QPointF(1, 1),
                        QPointF(w->mapToGlobal(QPoint(1, 1))), Qt::LeftButton, Qt::LeftButton,
                        Qt::ShiftModifier);
    QCoreApplication::sendEvent(w, &shifted);
    // Bit 0x80 tells that the key is down; bit 0x01, tested below for Caps Lock, tells that it is
    // switched on.
    EXPECT_TRUE(wnd.m_shift & 0x80);
    QMouseEvent plain(QEvent::MouseButtonPress, QPointF(1, 1),
                      QPointF(w->mapToGlobal(QPoint(1, 1))), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &plain);
    EXPECT_FALSE(wnd.m_shift & 0x80);

    AfxSetKeyStateForTest(VK_CAPITAL, 1);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    // The key states outlive this test's window, so the set one is cleared for the tests that
    // follow.
    AfxClearKeyStatesForTest();
}

TEST(CoreInput, PaletteChangeReachesTopLevelWindowsAndTheirChildren) {
    CRecorderWnd top, child;
    ASSERT_TRUE(top.CreateTop(50, 50));
    ASSERT_TRUE(child.CreateChild(&top, 0, 0, 10, 10));
    // The palette belongs to the whole application, so it has to be put back for other tests.
    // Putting it back is a second change, hence the counts of 2.
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Base, QColor(1, 2, 3));
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();
    EXPECT_EQ(top.Count(WM_SYSCOLORCHANGE), 2);
    EXPECT_EQ(child.Count(WM_SYSCOLORCHANGE), 2);
}

// A control with a widget of its own: its native behaviour is its default
// handling, so a handler that does not call Default() keeps the key from it.
class CLineEditWnd : public CRecorderWnd {
public:
    QWidget* CreateNativeWidget(const CREATESTRUCT&, QWidget* pParent) override {
        return new QLineEdit(pParent);
    }
    // The cast holds because CreateNativeWidget made the widget as a QLineEdit; it needs the
    // window to exist.
    QLineEdit* Edit() { return static_cast<QLineEdit*>(AfxWidgetOf(m_hWnd)); }
};

class CNoDigitsWnd : public CLineEditWnd {
public:
    void OnChar(UINT nChar, UINT, UINT) {
        // Only characters other than digits go on to the line edit; a digit ends here because
        // Default() is not called.
        if (nChar < '0' || nChar > '9')
            Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoDigitsWnd, CLineEditWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

void Type(CWnd& wnd, int key, const char* text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUtf8(text));
    QCoreApplication::sendEvent(AfxWidgetOf(wnd.m_hWnd), &press);
}

TEST(CoreInput, ForeignWidgetsGetTheirEventsThroughTheDefaultHandling) {
    CRecorderWnd top;
    CNoDigitsWnd edit;
    ASSERT_TRUE(top.CreateTop(100, 50));
    ASSERT_TRUE(edit.CreateChild(&top, 0, 0, 80, 20));
    EXPECT_FALSE(AfxIsStandardWindow(edit.m_hWnd));
    EXPECT_EQ(AfxHandleOf(edit.Edit()), edit.m_hWnd);
    Type(edit, Qt::Key_A, "a");
    Type(edit, Qt::Key_1, "1");
    Type(edit, Qt::Key_B, "b");
    EXPECT_EQ(edit.Edit()->text(), QStringLiteral("ab"));
    // All three characters reached the window, the digit too, though the text holds only two.
    EXPECT_EQ(edit.Count(WM_CHAR), 3);
    Type(edit, Qt::Key_Left, ""); // no character: its default runs at WM_KEYDOWN
    // After "ab" the cursor stands at 2, so one step to the left gives 1.
    EXPECT_EQ(edit.Edit()->cursorPosition(), 1);
}

TEST(CorePainting, PainterDcDrawsThroughTheGivenPainter) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read, and the DC is deleted while
        // its painter still exists.
        QPainter painter(&image);
        HDC hdc = AfxCreatePainterDC(&painter);
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
        HGDIOBJ old = SelectObject(hdc, brush);
        // The clip covers x = 0 to 4, so the fill of the full width paints (4, 4) and leaves (5,
        // 4) white.
        IntersectClipRect(hdc, 0, 0, 5, 10);
        PatBlt(hdc, 0, 0, 10, 10, PATCOPY);
        SelectObject(hdc, old);
        DeleteObject(brush);
        DeleteDC(hdc);
    }
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 255, 255));
}

} // namespace
