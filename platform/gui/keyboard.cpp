// Virtual keys from Qt keys, and GetKeyState.
//
// Shift, Control, Alt and the mouse buttons come from the message being
// handled: each input event leaves a snapshot of them, taken from the event
// itself (what the X server recorded when the key or button went down),
// for as long as its messages are translated and dispatched, and a posted
// message carries the snapshot of the moment it was posted. So a key typed
// ahead while the program is busy reports the Shift it was typed with, not
// the keyboard's state when its turn comes. Outside any message the live
// keyboard answers. The lock keys' toggle state comes from the X server's
// keyboard indicators where there is one, else from the lock key presses
// seen so far. Tests set states through AfxSetKeyStateForTest.
#include "platform/gui/windowrecord_p.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

#include <bitset>
#include <map>
#include <vector>

namespace {

std::bitset<256> g_down;
std::bitset<256> g_toggled;
std::map<int, SHORT>& TestStates() {
    static auto* states = new std::map<int, SHORT>;
    return *states;
}

// Keys of the main keyboard's punctuation and shifted digits, US layout.
UINT PunctuationKey(int key) {
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}

// The numeric keypad: Qt marks its keys with the keypad modifier.
UINT KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Enter:
        return VK_RETURN;
    default:
        return 0; // the navigation keys map as elsewhere
    }
}

UINT LockKeyOf(int key) {
    switch (key) {
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    default:
        return 0;
    }
}

// The keyboard indicators of the X server: Caps Lock, Num Lock and Scroll
// Lock are its first three. They are asked on Qt's own connection to the
// server (a connection of our own cost its whole set-up, several round trips,
// while the main window was being made). libX11 is looked up at run time, so
// the layer needs no X libraries to build or to run elsewhere.
bool X11Indicators(unsigned* pState) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return false;
    using GetIndicatorState = int (*)(Display*, unsigned, unsigned*);
    static void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (lib == nullptr)
        return false;
    static auto getState = reinterpret_cast<GetIndicatorState>(dlsym(lib, "XkbGetIndicatorState"));
    if (getState == nullptr)
        return false;
    constexpr unsigned kUseCoreKbd = 0x0100;
    return getState(display, kUseCoreKbd, pState) == 0;
}

// The indicators asked once for an AfxLockKeysScope.
int g_nLockKeysScopes = 0;
bool g_bIndicatorsAsked = false;
bool g_bIndicatorsKnown = false;
unsigned g_nIndicators = 0;

bool Indicators(unsigned* pState) {
    if (g_nLockKeysScopes == 0)
        return X11Indicators(pState);
    if (!g_bIndicatorsAsked) {
        g_bIndicatorsKnown = X11Indicators(&g_nIndicators);
        g_bIndicatorsAsked = true;
    }
    *pState = g_nIndicators;
    return g_bIndicatorsKnown;
}

std::vector<AfxKeySnapshot>& Snapshots() {
    static auto* snapshots = new std::vector<AfxKeySnapshot>;
    return *snapshots;
}

// The modifiers an input event was sent with.
Qt::KeyboardModifiers ModifiersOf(const QEvent* e) {
    if (auto* ie = dynamic_cast<const QInputEvent*>(e)) {
        Qt::KeyboardModifiers mods = ie->modifiers();
        // A modifier key's own press already counts it as down.
        if (auto* ke = dynamic_cast<const QKeyEvent*>(e)) {
            const bool bPress = ke->type() == QEvent::KeyPress;
            auto apply = [&](Qt::KeyboardModifier m) { mods = bPress ? mods | m : mods & ~m; };
            if (ke->key() == Qt::Key_Shift)
                apply(Qt::ShiftModifier);
            else if (ke->key() == Qt::Key_Control)
                apply(Qt::ControlModifier);
            else if (ke->key() == Qt::Key_Alt)
                apply(Qt::AltModifier);
        }
        return mods;
    }
    return {};
}

Qt::KeyboardModifiers LiveModifiers() {
    return Qt::KeyboardModifiers::fromInt(static_cast<int>(AfxLiveModifiers()));
}

Qt::MouseButtons LiveButtons() {
    return QGuiApplication::instance() ? QGuiApplication::mouseButtons() : Qt::MouseButtons();
}

Qt::KeyboardModifiers CurrentModifiers() {
    auto& snapshots = Snapshots();
    if (!snapshots.empty())
        return Qt::KeyboardModifiers(snapshots.back().nModifiers);
    if (QEvent* e = AfxInnermostInputEvent(); dynamic_cast<QInputEvent*>(e) != nullptr)
        return ModifiersOf(e);
    return LiveModifiers();
}

Qt::MouseButtons CurrentButtons() {
    auto& snapshots = Snapshots();
    return snapshots.empty() ? LiveButtons() : Qt::MouseButtons(snapshots.back().nButtons);
}

} // namespace

AfxKeySnapshot AfxSnapshotOf(const QEvent* pEvent) {
    AfxKeySnapshot snap;
    snap.nModifiers = static_cast<unsigned>(ModifiersOf(pEvent).toInt());
    Qt::MouseButtons buttons = LiveButtons();
    if (auto* me = dynamic_cast<const QMouseEvent*>(pEvent))
        buttons = me->buttons();
    else if (auto* we = dynamic_cast<const QWheelEvent*>(pEvent))
        buttons = we->buttons();
    snap.nButtons = static_cast<unsigned>(buttons.toInt());
    return snap;
}

AfxKeySnapshot AfxCurrentKeySnapshot() {
    auto& snapshots = Snapshots();
    if (!snapshots.empty())
        return snapshots.back();
    AfxKeySnapshot snap;
    snap.nModifiers = static_cast<unsigned>(CurrentModifiers().toInt());
    snap.nButtons = static_cast<unsigned>(LiveButtons().toInt());
    return snap;
}

AfxLockKeysScope::AfxLockKeysScope() {
    ++g_nLockKeysScopes;
}

AfxLockKeysScope::~AfxLockKeysScope() {
    if (--g_nLockKeysScopes == 0)
        g_bIndicatorsAsked = false;
}

AfxKeyStateScope::AfxKeyStateScope(const AfxKeySnapshot& snapshot) {
    Snapshots().push_back(snapshot);
}

AfxKeyStateScope::~AfxKeyStateScope() {
    Snapshots().pop_back();
}

UINT AfxVirtualKeyOf(const QKeyEvent* ke) {
    const int key = ke->key();
    if (ke->modifiers() & Qt::KeypadModifier) {
        if (UINT vk = KeypadKey(key))
            return vk;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + static_cast<UINT>(key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + static_cast<UINT>(key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Clear:
        return VK_CLEAR;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    default:
        return PunctuationKey(key);
    }
}

void AfxNoteKeyEvent(const QKeyEvent* ke) {
    const UINT vk = AfxVirtualKeyOf(ke);
    if (vk == 0 || vk > 255)
        return;
    const bool bPress = ke->type() == QEvent::KeyPress;
    if (bPress && !ke->isAutoRepeat() && LockKeyOf(ke->key()) != 0)
        g_toggled.flip(vk);
    g_down.set(vk, bPress);
}

void AfxSetKeyStateForTest(int nVirtKey, SHORT state) {
    TestStates()[nVirtKey] = state;
}

void AfxClearKeyStatesForTest() {
    TestStates().clear();
}

SHORT GetKeyState(int nVirtKey) {
    auto& tests = TestStates();
    if (auto it = tests.find(nVirtKey); it != tests.end())
        return it->second;
    constexpr SHORT kDown = static_cast<SHORT>(0xFF80);
    auto down = [&](bool b) -> SHORT { return b ? kDown : SHORT(0); };
    switch (nVirtKey) {
    case VK_SHIFT:
        return down(CurrentModifiers() & Qt::ShiftModifier);
    case VK_CONTROL:
        return down(CurrentModifiers() & Qt::ControlModifier);
    case VK_MENU:
        return down(CurrentModifiers() & Qt::AltModifier);
    case VK_LBUTTON:
        return down(CurrentButtons() & Qt::LeftButton);
    case VK_RBUTTON:
        return down(CurrentButtons() & Qt::RightButton);
    case VK_MBUTTON:
        return down(CurrentButtons() & Qt::MiddleButton);
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: {
        bool bToggled = g_toggled.test(static_cast<size_t>(nVirtKey));
        unsigned indicators = 0;
        if (QGuiApplication::instance() && Indicators(&indicators)) {
            const unsigned bit = nVirtKey == VK_CAPITAL ? 1u : nVirtKey == VK_NUMLOCK ? 2u : 4u;
            bToggled = (indicators & bit) != 0;
        }
        return static_cast<SHORT>(down(g_down.test(static_cast<size_t>(nVirtKey))) |
                                  (bToggled ? 1 : 0));
    }
    default:
        if (nVirtKey < 0 || nVirtKey > 255)
            return 0;
        return down(g_down.test(static_cast<size_t>(nVirtKey)));
    }
}
