/*
 * Parses the preprocessed tokens by recursive descent into a Script. Parse repeats Statement,
 * which reads an id and a type word and passes control to the method for that resource; these
 * share one token stream and consume it strictly forward. Numbers go through ReadExpression with
 * the script's macros. The symbol list is built last, because its order depends on the command
 * names collected while menus and accelerators were parsed. An error is thrown out of the whole
 * parse, so no partial Script is returned.
 */
#include "tools/rc/parser.h"

#include "tools/rc/xpm.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace rc {

namespace fs = std::filesystem;

namespace {

// Style bits the statements add by themselves, with the classic API's values.
constexpr std::uint32_t kWsPopup = 0x80000000;
constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsCaption = 0x00C00000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsGroup = 0x00020000;
constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kDsSetFont = 0x40;
// These are numbers in the low bits of a style, not separate flags: 0x3 is a kind of its own, not
// 0x1 with 0x2. KindOf therefore masks and compares them.
constexpr std::uint32_t kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsCheckBox = 0x2,
                        kBsAutoCheckBox = 0x3, kBsGroupBox = 0x7;
constexpr std::uint32_t kSsLeft = 0x0, kSsCenter = 0x1, kSsRight = 0x2, kSsIcon = 0x3;
constexpr std::uint32_t kLbsNotify = 0x1;

// These words are accepted where a resource may carry them and have no effect on the result.
const char* const s_memoryOptions[] = {"PRELOAD",     "LOADONCALL", "MOVEABLE", "FIXED",
                                       "DISCARDABLE", "PURE",       "IMPURE"};

// Good for one run: Parse moves the finished Script out. The preprocessed script is held by
// reference and must outlive the parser.
class Parser {
public:
    explicit Parser(const PreprocessedScript& pre) : m_pre(pre), m_in(pre.tokens, pre.end) {}

    // Each Statement consumes tokens or throws, which is what ends the loop.
    Script Parse() {
        while (!m_in.AtEnd())
            Statement();
        m_script.symbols = Symbols();
        std::vector<std::string> files;
        for (const fs::path& p : m_pre.filesRead)
            files.push_back(p.string());
        // The preprocessor's files come first, then the pictures found while parsing;
        // DependencyLine writes them in this order.
        files.insert(files.end(), m_script.filesRead.begin(), m_script.filesRead.end());
        m_script.filesRead = std::move(files);
        // The move is needed: a member, unlike a local variable, would otherwise be copied on
        // return.
        return std::move(m_script);
    }

private:
    // --- small readers -----------------------------------------------------------
    std::uint32_t Value(std::string* soleName = nullptr) {
        // Error mode makes a misspelt name fail here instead of silently counting as 0.
        return ReadExpression(m_in, m_pre.macros, UndefinedNames::Error, soleName);
    }
    // Brings back the sign: -1 travels as 0xFFFFFFFF and becomes -1 again, so negative coordinates
    // work.
    int Int() { return static_cast<std::int32_t>(Value()); }

    // A command id; the name it was written with counts as used by the script.
    std::uint32_t CommandId() {
        std::string name;
        // The name comes back filled when the id is one bare name. A number or a sum such as
        // ID_X+1 leaves it empty, and nothing is recorded.
        std::uint32_t v = Value(&name);
        if (!name.empty() && std::find(m_used.begin(), m_used.end(), name) == m_used.end())
            m_used.push_back(name);
        return v;
    }

    void Comma(std::string_view what) { m_in.ExpectPunct(",", what); }

    void Open() {
        // The word and the brace forms are interchangeable, and a block opened with one may be
        // closed with the other.
        if (!m_in.TakeKeyword("BEGIN") && !m_in.TakePunct("{"))
            m_in.Fail("expected BEGIN, found " + Describe(m_in.Peek()));
    }
    bool TakeClose() { return m_in.TakeKeyword("END") || m_in.TakePunct("}"); }
    bool AtClose() const { return m_in.IsKeyword("END") || m_in.IsPunct("}"); }

    void MemoryOptions() {
        // Goes over the list again until a full pass finds nothing, so the words may come in any
        // order and number.
        bool more = true;
        while (more) {
            more = false;
            for (const char* option : s_memoryOptions)
                if (m_in.TakeKeyword(option))
                    more = true;
        }
    }

    // A style list: values joined by '|', where NOT value clears bits, from
    // the statement's default bits.
    std::uint32_t Style(std::uint32_t style) {
        // Each value is read up to the next top-level '|', so that NOT applies to that value
        // alone. Items work from left to right: from 0x50010000, "NOT 0x10000 | 0x2" gives
        // 0x50000000 and then 0x50000002. A parenthesised group such as NOT (a | b) counts as one
        // value.
        do {
            bool clear = m_in.TakeKeyword("NOT");
            std::uint32_t v =
                ReadExpression(m_in, m_pre.macros, UndefinedNames::Error, nullptr, true);
            style = clear ? (style & ~v) : (style | v);
        } while (m_in.TakePunct("|"));
        return style;
    }

    // Looks within one list, so a menu and a dialog may share an id. Callers run it before reading
    // the resource's body, and the error points at the repeated id.
    template <class T>
    static void CheckUnique(const std::vector<T>& list, std::uint32_t id, const Location& where,
                            const char* kind) {
        for (const T& item : list)
            if (item.id == id)
                throw CompileError(where, std::string(kind) + " " + std::to_string(id) +
                                              " is defined twice");
    }

    // --- statements -------------------------------------------------------------
    void Statement() {
        // Handled first because a string table has no id before its keyword.
        if (m_in.TakeKeyword("STRINGTABLE")) {
            StringTable();
            return;
        }
        const Token* first = m_in.Peek();
        if (first->kind != TokenKind::Name && first->kind != TokenKind::Number)
            m_in.Fail("expected a resource statement, found " + Describe(first));
        // Tested ahead of Value so that a mistyped keyword is reported as a missing statement, not
        // just as an undefined name in an expression.
        if (first->kind == TokenKind::Name && !m_pre.macros.IsDefined(first->text))
            m_in.Fail("expected a resource statement, found '" + first->text +
                      "' (an undefined name)");
        // Copied before the id is consumed, so that later errors about this resource point at its
        // first token.
        Location where = first->where;
        // The id may be a full expression. It ends by itself at the type word, since a name cannot
        // continue an expression after a value.
        std::uint32_t id = Value();
        const Token* type = m_in.Peek();
        if (type == nullptr || type->kind != TokenKind::Name)
            m_in.Fail("expected a resource type after resource id, found " + Describe(type));
        std::string kind = m_in.Next().text;
        if (EqualsIgnoreCase(kind, "MENU")) {
            CheckUnique(m_script.menus, id, where, "menu");
            MenuResource(id);
        } else if (EqualsIgnoreCase(kind, "ACCELERATORS")) {
            CheckUnique(m_script.accelerators, id, where, "accelerator table");
            Accelerators(id);
        } else if (EqualsIgnoreCase(kind, "DIALOG")) {
            CheckUnique(m_script.dialogs, id, where, "dialog");
            DialogResource(id);
        } else if (EqualsIgnoreCase(kind, "VERSIONINFO")) {
            // There is room for one version resource, whatever its id; the id itself is not
            // stored.
            if (m_script.version)
                throw CompileError(where, "VERSIONINFO is defined twice");
            Version();
        } else if (EqualsIgnoreCase(kind, "BITMAP")) {
            CheckUnique(m_script.bitmaps, id, where, "bitmap");
            Picture(id, m_script.bitmaps, false);
        } else if (EqualsIgnoreCase(kind, "ICON")) {
            CheckUnique(m_script.icons, id, where, "icon");
            Picture(id, m_script.icons, true);
        } else {
            throw CompileError(where, "unknown resource type '" + kind + "'");
        }
    }

    // Several tables may appear; all fill the same map, so ids must be unique across them.
    void StringTable() {
        MemoryOptions();
        Open();
        while (!TakeClose()) {
            Location where = m_in.Here();
            std::uint32_t id = Value();
            // The comma between id and text is optional.
            m_in.TakePunct(",");
            std::string text = m_in.ExpectString("string table entry");
            if (id > 0xFFFF)
                throw CompileError(where, "string id " + std::to_string(id) + " is above 65535");
            // emplace leaves an existing entry alone and reports false, which is how a duplicate
            // shows.
            if (!m_script.strings.emplace(id, text).second)
                throw CompileError(where, "string " + std::to_string(id) + " is defined twice");
        }
    }

    void MenuResource(std::uint32_t id) {
        MemoryOptions();
        Menu menu;
        menu.id = id;
        // Fills the local menu first; it joins the script once its closing END has been read.
        MenuItems(menu.items);
        m_script.menus.push_back(std::move(menu));
    }

    // Reads one BEGIN...END block. A popup calls this again for its own block, so nesting in the
    // script becomes nested items vectors, and each END closes the innermost open block.
    void MenuItems(std::vector<MenuItem>& items) {
        Open();
        while (!TakeClose()) {
            MenuItem item;
            if (m_in.TakeKeyword("MENUITEM")) {
                if (m_in.TakeKeyword("SEPARATOR")) {
                    item.flags = kMfSeparator;
                } else {
                    item.text = m_in.ExpectString("menu item text");
                    Comma("after the menu item text");
                    // Goes through CommandId rather than Value so that the name is remembered for
                    // the order of Symbols.
                    item.id = CommandId();
                    item.flags |= MenuOptions();
                }
            } else if (m_in.TakeKeyword("POPUP")) {
                item.text = m_in.ExpectString("popup text");
                // A popup has no command id in the script, so item.id keeps its initial value. Its
                // options come before its block.
                item.flags = kMfPopup | MenuOptions();
                MenuItems(item.items);
            } else {
                m_in.Fail("expected MENUITEM, POPUP or END, found " + Describe(m_in.Peek()));
            }
            items.push_back(std::move(item));
        }
    }

    // Options of a menu item, separated by commas or blanks.
    std::uint32_t MenuOptions() {
        static const std::pair<const char*, std::uint32_t> s_options[] = {
            {"CHECKED", kMfChecked},     {"GRAYED", kMfGrayed},
            {"INACTIVE", kMfDisabled},   {"MENUBARBREAK", kMfMenuBarBreak},
            {"MENUBREAK", kMfMenuBreak}, {"HELP", kMfHelp}};
        // Options add up, so CHECKED and GRAYED can be combined. With no options the result is 0
        // and nothing is consumed.
        std::uint32_t flags = 0;
        while (true) {
            bool comma = m_in.TakePunct(",");
            bool found = false;
            for (auto& [word, bit] : s_options)
                if (m_in.TakeKeyword(word)) {
                    flags |= bit;
                    found = true;
                    break;
                }
            if (!found) {
                // A comma promises another option, so stopping after one is an error. Without a
                // comma the next word simply belongs to the following statement.
                if (comma)
                    m_in.Fail("expected a menu option (CHECKED, GRAYED, INACTIVE...), found " +
                              Describe(m_in.Peek()));
                return flags;
            }
        }
    }

    // Reads lines of the form key, command, options. The meaning of the key depends on the options
    // that follow it, so its checks and the capital conversion wait until the options are read.
    void Accelerators(std::uint32_t id) {
        MemoryOptions();
        AcceleratorTable table;
        table.id = id;
        Open();
        while (!TakeClose()) {
            Location where = m_in.Here();
            std::uint32_t key = 0;
            bool fromString = false, control = false;
            if (m_in.IsString()) {
                std::string text = m_in.Next().text;
                fromString = true;
                if (text.size() == 2 && text[0] == '^' &&
                    std::isalpha(static_cast<unsigned char>(text[1]))) {
                    // Maps a letter to its control code: for "^C", 67 - 64 = 3. toupper makes "^c"
                    // give the same.
                    key = static_cast<std::uint32_t>(std::toupper(text[1]) - '@');
                    control = true;
                } else if (text.size() == 1) {
                    // The cast keeps bytes above 127 positive; byte 0xE9 must become 233, not a
                    // huge number that fails the range test below.
                    key = static_cast<unsigned char>(text[0]);
                } else {
                    throw CompileError(where, "accelerator key \"" + text +
                                                  "\" must be one character or ^letter");
                }
            } else {
                key = Value();
            }
            Comma("after the accelerator key");
            Accelerator entry;
            entry.cmd = static_cast<std::uint16_t>(CommandId());
            // Here, unlike in menus, each option needs its comma.
            while (m_in.TakePunct(",")) {
                // ASCII maps to 0: it is accepted but sets no bit, as it names the case without
                // VIRTKEY.
                static const std::pair<const char*, std::uint8_t> s_flags[] = {
                    {"VIRTKEY", kFVirtKey}, {"NOINVERT", kFNoInvert}, {"SHIFT", kFShift},
                    {"CONTROL", kFControl}, {"ALT", kFAlt},           {"ASCII", 0}};
                bool found = false;
                for (auto& [word, bit] : s_flags)
                    if (m_in.TakeKeyword(word)) {
                        entry.fVirt |= bit;
                        found = true;
                        break;
                    }
                if (!found)
                    m_in.Fail("expected an accelerator option (VIRTKEY, CONTROL, SHIFT, ALT, "
                              "NOINVERT, ASCII), found " +
                              Describe(m_in.Peek()));
            }
            // The control code from ^letter is a character, and VIRTKEY would read it as a key
            // code.
            if ((entry.fVirt & kFVirtKey) && control)
                throw CompileError(where, "a ^letter key cannot be VIRTKEY");
            // Virtual keys of letters are the capitals' codes.
            if ((entry.fVirt & kFVirtKey) && fromString && key >= 'a' && key <= 'z')
                key = key - 'a' + 'A';
            // Can fail just for numeric keys, as string keys fit in a byte; it guards the 16-bit
            // cast below.
            if (key > 0xFFFF)
                throw CompileError(where,
                                   "accelerator key " + std::to_string(key) + " is out of range");
            entry.key = static_cast<std::uint16_t>(key);
            table.entries.push_back(entry);
        }
        m_script.accelerators.push_back(std::move(table));
    }

    void DialogResource(std::uint32_t id) {
        MemoryOptions();
        Dialog d;
        d.id = id;
        d.x = Int();
        Comma("after the dialog's x");
        d.y = Int();
        Comma("after the dialog's y");
        d.cx = Int();
        Comma("after the dialog's width");
        d.cy = Int();
        // The header statements may come in any order, so the style bits that depend on them are
        // settled after the loop. Adding the caption bit at once would lose it to a later STYLE,
        // which starts again from 0.
        bool haveStyle = false, haveCaption = false;
        // Leaves BEGIN for Open to consume. Anything unknown, including the end of the file,
        // reaches the error branch, so the loop cannot run on.
        while (!m_in.IsKeyword("BEGIN") && !m_in.IsPunct("{")) {
            if (m_in.TakeKeyword("STYLE")) {
                d.style = Style(0);
                haveStyle = true;
            } else if (m_in.TakeKeyword("EXSTYLE")) {
                d.exStyle = Style(0);
            } else if (m_in.TakeKeyword("CAPTION")) {
                d.caption = m_in.ExpectString("the dialog caption");
                haveCaption = true;
            } else if (m_in.TakeKeyword("FONT")) {
                d.pointSize = Int();
                Comma("after the font size");
                d.font = m_in.ExpectString("the font name");
            } else {
                m_in.Fail("expected STYLE, EXSTYLE, CAPTION, FONT or BEGIN, found " +
                          Describe(m_in.Peek()));
            }
        }
        // Without a STYLE statement the default is 0x80000000 | 0x00800000 | 0x00080000 =
        // 0x80880000. STYLE 0 still counts as given.
        if (!haveStyle)
            d.style = kWsPopup | kWsBorder | kWsSysMenu;
        // Added on top of an explicit STYLE too; a CAPTION statement with an empty text is enough.
        if (haveCaption)
            d.style |= kWsCaption;
        // A point size of 0 stands for no FONT statement.
        if (d.pointSize != 0)
            d.style |= kDsSetFont;
        Open();
        // Controls keep the order of the script.
        while (!TakeClose())
            d.controls.push_back(ControlStatement());
        m_script.dialogs.push_back(std::move(d));
    }

    // A control's caption: a string, or for icons a resource number.
    std::string ControlText() {
        if (m_in.IsString())
            return m_in.Next().text;
        // A number is kept as decimal text, so a name defined as 0x65 is stored as "101".
        return std::to_string(Value());
    }

    // Reads the four numbers and the commas between them. A comma after the height is left for the
    // caller, which takes it as the sign that styles follow.
    void Rect(Control& c) {
        c.x = Int();
        Comma("after the control's x");
        c.y = Int();
        Comma("after the control's y");
        c.cx = Int();
        Comma("after the control's width");
        c.cy = Int();
    }

    // Optional trailing ", style [, exstyle]".
    void TrailingStyles(Control& c, std::uint32_t defaults) {
        // The script's list starts from the defaults, so it can add bits or remove one with NOT,
        // for example to make a control invisible. The extended style has no defaults and starts
        // from 0, and can be given just after a style.
        c.style = kWsChild | kWsVisible | defaults;
        if (m_in.TakePunct(",")) {
            c.style = Style(c.style);
            if (m_in.TakePunct(","))
                c.exStyle = Style(0);
        }
    }

    // Tries the keyword forms one after another. They differ in the order of their fields: the
    // text controls share one layout, EDITTEXT and LISTBOX have no text, ICON may omit its size,
    // and CONTROL names its class and puts the style before the rectangle.
    Control ControlStatement() {
        struct TextControl {
            const char* keyword;
            ControlKind kind;
            std::uint32_t style;
        };
        // Each style holds the control's own kind number plus its usual group or tab-stop bit.
        // PUSHBUTTON thus starts as 0x50010000 once TrailingStyles adds child and visible. A new
        // control with the same text, id and rectangle layout needs just a row here.
        static const TextControl s_textControls[] = {
            {"LTEXT", ControlKind::LText, kSsLeft | kWsGroup},
            {"CTEXT", ControlKind::CText, kSsCenter | kWsGroup},
            {"RTEXT", ControlKind::RText, kSsRight | kWsGroup},
            {"PUSHBUTTON", ControlKind::PushButton, kBsPushButton | kWsTabStop},
            {"DEFPUSHBUTTON", ControlKind::DefPushButton, kBsDefPushButton | kWsTabStop},
            {"CHECKBOX", ControlKind::CheckBox, kBsCheckBox | kWsTabStop},
            {"AUTOCHECKBOX", ControlKind::AutoCheckBox, kBsAutoCheckBox | kWsTabStop},
            {"GROUPBOX", ControlKind::GroupBox, kBsGroupBox},
        };
        Control c;
        for (const TextControl& t : s_textControls) {
            if (!m_in.TakeKeyword(t.keyword))
                continue;
            c.kind = t.kind;
            c.text = m_in.ExpectString(std::string("the ") + t.keyword + " text");
            Comma("after the control text");
            c.id = Int();
            Comma("after the control id");
            Rect(c);
            TrailingStyles(c, t.style);
            return c;
        }
        if (m_in.TakeKeyword("ICON")) {
            c.kind = ControlKind::Icon;
            c.text = ControlText();
            Comma("after the icon name");
            c.id = Int();
            Comma("after the control id");
            c.x = Int();
            Comma("after the control's x");
            c.y = Int();
            // The classic compiler sizes icons itself; a size may follow.
            c.style = kWsChild | kWsVisible | kSsIcon;
            // The width, height and styles are positional, so a style can be given just after a
            // size. Without a size, cx and cy keep their initial values.
            if (m_in.TakePunct(",")) {
                c.cx = Int();
                Comma("after the icon's width");
                c.cy = Int();
                // Rebuilds the same base style set above before applying the script's list.
                TrailingStyles(c, kSsIcon);
            }
            return c;
        }
        // Peeks at both words first, as the two share everything but the kind and the default
        // style.
        if (m_in.IsKeyword("EDITTEXT") || m_in.IsKeyword("LISTBOX")) {
            bool edit = m_in.TakeKeyword("EDITTEXT");
            if (!edit)
                m_in.TakeKeyword("LISTBOX");
            c.kind = edit ? ControlKind::Edit : ControlKind::ListBox;
            c.id = Int();
            Comma("after the control id");
            Rect(c);
            TrailingStyles(c, edit ? (kWsBorder | kWsTabStop) : (kLbsNotify | kWsBorder));
            return c;
        }
        if (m_in.TakeKeyword("CONTROL")) {
            c.text = ControlText();
            Comma("after the control text");
            c.id = Int();
            Comma("after the control id");
            std::string cls;
            // The class may be quoted or a bare word; a bare word is taken as text and not looked
            // up as a macro.
            if (m_in.IsString())
                cls = m_in.Next().text;
            else if (m_in.Peek() && m_in.Peek()->kind == TokenKind::Name)
                cls = m_in.Next().text;
            else
                m_in.Fail("expected the control class, found " + Describe(m_in.Peek()));
            Comma("after the control class");
            // Required here, and no group or tab-stop bit is implied: the script must ask for them
            // itself.
            c.style = Style(kWsChild | kWsVisible);
            Comma("after the control style");
            Rect(c);
            if (m_in.TakePunct(","))
                c.exStyle = Style(0);
            // Has to wait for the style, since the class alone does not tell a check box from a
            // push button.
            c.kind = KindOf(cls, c.style);
            return c;
        }
        m_in.Fail("expected a control statement or END, found " + Describe(m_in.Peek()));
    }

    // Maps a class name and style to the same kinds the short keywords give, so that CONTROL with
    // a button class and the check box style equals CHECKBOX. Classes and types not listed become
    // Other rather than an error.
    static ControlKind KindOf(const std::string& cls, std::uint32_t style) {
        if (EqualsIgnoreCase(cls, "Button")) {
            // Masks off the window bits: 0x50010003 & 0x0F is 3, an automatic check box.
            switch (style & 0x0F) {
            case kBsPushButton:
                return ControlKind::PushButton;
            case kBsDefPushButton:
                return ControlKind::DefPushButton;
            case kBsCheckBox:
                return ControlKind::CheckBox;
            case kBsAutoCheckBox:
                return ControlKind::AutoCheckBox;
            case kBsGroupBox:
                return ControlKind::GroupBox;
            default:
                return ControlKind::Other;
            }
        }
        if (EqualsIgnoreCase(cls, "Static")) {
            // Static types use five bits, one more than buttons, so a type such as 0x10 is not
            // mistaken for 0.
            switch (style & 0x1F) {
            case kSsLeft:
                return ControlKind::LText;
            case kSsCenter:
                return ControlKind::CText;
            case kSsRight:
                return ControlKind::RText;
            case kSsIcon:
                return ControlKind::Icon;
            default:
                return ControlKind::Other;
            }
        }
        if (EqualsIgnoreCase(cls, "Edit"))
            return ControlKind::Edit;
        if (EqualsIgnoreCase(cls, "ListBox"))
            return ControlKind::ListBox;
        return ControlKind::Other;
    }

    // Accepts one to four numbers: "1,2" sets the first two parts and leaves the others as they
    // were. A fifth is not read; its comma then fails in the caller's loop.
    void VersionNumbers(std::uint16_t (&out)[4]) {
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && !m_in.TakePunct(","))
                break;
            Location where = m_in.Here();
            std::uint32_t v = Value();
            if (v > 0xFFFF)
                throw CompileError(where, "version part " + std::to_string(v) + " is above 65535");
            out[k] = static_cast<std::uint16_t>(v);
        }
    }

    void Version() {
        VersionInfo v;
        // Fixed values may come in any order and may be left out; a repeated one overwrites the
        // former.
        while (!m_in.IsKeyword("BEGIN") && !m_in.IsPunct("{")) {
            if (m_in.TakeKeyword("FILEVERSION"))
                VersionNumbers(v.fileVersion);
            else if (m_in.TakeKeyword("PRODUCTVERSION"))
                VersionNumbers(v.productVersion);
            else if (m_in.TakeKeyword("FILEFLAGSMASK"))
                v.fileFlagsMask = Value();
            else if (m_in.TakeKeyword("FILEFLAGS"))
                v.fileFlags = Value();
            else if (m_in.TakeKeyword("FILEOS"))
                v.fileOS = Value();
            else if (m_in.TakeKeyword("FILETYPE"))
                v.fileType = Value();
            else if (m_in.TakeKeyword("FILESUBTYPE"))
                v.fileSubtype = Value();
            else
                m_in.Fail("expected a VERSIONINFO statement or BEGIN, found " +
                          Describe(m_in.Peek()));
        }
        Open();
        while (!TakeClose()) {
            m_in.ExpectKeyword("BLOCK");
            std::string name = m_in.ExpectString("the block name");
            if (EqualsIgnoreCase(name, "StringFileInfo"))
                StringFileInfo(v);
            else if (EqualsIgnoreCase(name, "VarFileInfo"))
                VarFileInfo(v);
            else
                m_in.Fail("unknown version block \"" + name + "\"");
        }
        // Set after the whole resource has been read; Statement uses its presence to refuse a
        // second one.
        m_script.version = std::move(v);
    }

    void StringFileInfo(VersionInfo& v) {
        Open();
        while (!TakeClose()) {
            m_in.ExpectKeyword("BLOCK");
            Location where = m_in.Here();
            std::string block = m_in.ExpectString("the string block name");
            // An empty name means no string block has been read yet; the test also covers a second
            // StringFileInfo, since v is shared by the whole resource.
            if (!v.block.empty())
                throw CompileError(where, "only one string block is supported");
            v.block = block;
            Open();
            while (!TakeClose()) {
                m_in.ExpectKeyword("VALUE");
                std::string name = m_in.ExpectString("the value name");
                Comma("after the value name");
                std::string value = m_in.ExpectString("the value");
                // Scripts end these texts with "\0" for the binary format.
                while (!value.empty() && value.back() == '\0')
                    value.pop_back();
                // Kept as a list, so values stay in script order. A text made up of zero bytes
                // ends up empty and is still stored.
                v.values.emplace_back(name, value);
            }
        }
    }

    void VarFileInfo(VersionInfo& v) {
        Open();
        while (!TakeClose()) {
            m_in.ExpectKeyword("VALUE");
            std::string name = m_in.ExpectString("the value name");
            if (!EqualsIgnoreCase(name, "Translation"))
                m_in.Fail("unknown VarFileInfo value \"" + name + "\"");
            // Takes as many numbers as there are commas, none included; repeated Translation lines
            // append to the same list.
            while (m_in.TakePunct(","))
                v.translation.push_back(static_cast<std::uint16_t>(Value()));
        }
    }

    void Picture(std::uint32_t id, std::vector<Image>& list, bool icon) {
        MemoryOptions();
        Location where = m_in.Here();
        std::string file = m_in.ExpectString("the picture file");
        // Relative to the file in which the statement stands, which for an included script is not
        // the main one: "res/app.rc" naming "new.xpm" gives "res/new.xpm". An absolute name
        // replaces the folder.
        fs::path path = fs::path(where.file).parent_path() / file;
        std::error_code ec;
        // With the error_code overload, an unreadable path counts as not found and gets the
        // script's location instead of a bare filesystem exception.
        if (!fs::is_regular_file(path, ec))
            throw CompileError(where, "cannot find picture file '" + path.string() + "'");
        // The rc:: is required, because inside this class the plain name Picture means this
        // method.
        rc::Picture picture = ReadXpmFile(path.string());
        Image image;
        image.id = id;
        // Keeps the name as the script wrote it; the resolved path goes to the dependency list
        // below.
        image.source = file;
        image.dib = icon ? MakeIconDib(picture) : MakeBitmapDib(picture, path.string());
        list.push_back(std::move(image));
        m_script.filesRead.push_back(path.string());
    }

    // Every symbol of the headers, in their order, except that names the
    // script's menus and accelerators use come first: a look-up by value
    // then finds the name the script wrote where two names share a value.
    std::vector<Symbol> Symbols() const {
        std::vector<Symbol> symbols;
        for (const std::string& name : m_pre.macros.Order()) {
            const Macro* macro = m_pre.macros.Find(name);
            // Order() still lists names that were undefined later, so Find may return null. Names
            // defined in the script itself are left out.
            if (macro == nullptr || !macro->fromHeader || !IsSymbolName(name))
                continue;
            // Drops macros without a numeric value, such as strings, without stopping the
            // compilation.
            if (auto value = m_pre.macros.TryValue(name))
                symbols.push_back(Symbol{name, *value});
        }
        // The stable form keeps header order inside both groups. If ID_A and ID_B are both 5 and a
        // menu uses ID_B, the list becomes ID_B, ID_A.
        std::stable_partition(symbols.begin(), symbols.end(), [&](const Symbol& s) {
            return std::find(m_used.begin(), m_used.end(), s.name) != m_used.end();
        });
        return symbols;
    }

    const PreprocessedScript& m_pre;
    TokenStream m_in;
    Script m_script;
    std::vector<std::string> m_used; // command names the script refers to
};

} // namespace

bool IsSymbolName(const std::string& name) {
    static const char* const s_prefixes[] = {"ID_",  "IDR_",     "IDD_",     "IDC_",
                                             "IDS_", "AFX_IDS_", "AFX_IDP_", "AFX_IDW_"};
    // rfind with position 0 can match just at the start, which makes it a prefix test. Case
    // counts, and the underscore is part of the prefix, so IDOK does not pass.
    for (const char* prefix : s_prefixes)
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

Script ParseScript(const PreprocessedScript& pre) {
    // A fresh parser for each call keeps scripts from sharing state.
    return Parser(pre).Parse();
}

} // namespace rc
