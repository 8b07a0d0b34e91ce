// The resource compiler's reading of scripts: strings and escapes, headers,
// statements, styles, symbols and errors.
#include "RcTestSupport.h"

#include "tools/rc/emitter.h"

using rctest::Compile;
using rctest::ErrorOf;

namespace {

// The expected bytes are a std::string because a decoded string may contain a NUL, which a plain
// character pointer could not carry.
struct EscapeCase {
    const char* name;
    const char* written; // as it stands between the quotes in the script
    std::string bytes;
};

// Raw literals pass the backslashes on to the resource compiler. \x414 shows the digit limit: \x41
// is 'A' and the last 4 is ordinary text, giving "A4"; \1014 does the same in octal. The embedded
// NUL needs the explicit length 3, or the expected string would end after 'a'.
const EscapeCase s_escapes[] = {
    {"Tab", R"(a\tb)", "a\tb"},
    {"NewlineAndReturn", R"(\r\n)", "\r\n"},
    {"Backslash", R"(\\()", "\\("},
    {"EscapedQuote", R"(say \"hi\")", "say \"hi\""},
    {"DoubledQuote", R"(say ""hi"")", "say \"hi\""},
    {"Hex", R"(\x41\x7a)", "Az"},
    {"HexTakesTwoDigitsAtMost", R"(\x414)", "A4"},
    {"HighByteKeptAsByte", R"(caf\xe9)", "caf\xe9"},
    {"Octal", R"(\101\60)", "A0"},
    {"OctalTakesThreeDigitsAtMost", R"(\1014)", "A4"},
    {"EmbeddedNul", R"(a\0b)", std::string("a\0b", 3)},
    {"BellAlarm", R"(\a)", "\a"},
    {"QuestionMarks", "???", "???"},
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class StringEscape : public testing::TestWithParam<EscapeCase> {};

// Puts the text between quotes in a one-entry string table with id 1. The count is asserted first
// because at() throws when the id is absent.
TEST_P(StringEscape, DecodesToBytes) {
    rc::Script s =
        Compile(std::string("STRINGTABLE\nBEGIN\n  1 \"") + GetParam().written + "\"\nEND\n");
    ASSERT_EQ(s.strings.count(1), 1u);
    EXPECT_EQ(s.strings.at(1), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Escapes, StringEscape, testing::ValuesIn(s_escapes),
                         [](const testing::TestParamInfo<EscapeCase>& info) {
                             // The case name becomes part of the test name, so names must be
                             // unique and consist of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// The doubled backslash puts a single \q into the script. The entry stands on the third line,
// after STRINGTABLE and BEGIN, and the message must quote the escape.
TEST(StringEscapes, UnknownEscapeIsAnErrorOnItsLine) {
    auto e = ErrorOf("STRINGTABLE\nBEGIN\n  1 \"a\\qb\"\nEND\n");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->where().line, 3);
    EXPECT_NE(e->message().find("\\q"), std::string::npos) << e->what();
}

// The tab must come out as the full three digits \011, so that the '1' after it stays a separate
// character. The input literal is split between the question marks to keep a trigraph out of this
// source as well, and its length of 8 counts the decoded bytes.
TEST(StringEscapes, EmittedLiteralsKeepEveryByte) {
    // Digits after an octal escape stay digits; '?' never forms a trigraph.
    EXPECT_EQ(rc::CppStringLiteral(std::string("\t1?"
                                               "?)\"\\\xe9",
                                               8)),
              "\"\\0111\\?\\?)\\\"\\\\\\351\"");
    // A NUL is written as \000 and does not end the literal, so the 'b' after it survives.
    EXPECT_EQ(rc::CppStringLiteral(std::string("a\0b", 3)), "\"a\\000b\"");
}

// A duplicate is reported where the second entry stands, and an unclosed string on the line where
// it opens. The first script also uses braces in place of BEGIN and END.
TEST(StringTable, ErrorsOnDuplicateIdsAndStrayTokens) {
    auto twice = ErrorOf("STRINGTABLE { 1 \"a\"\n 1 \"b\" }");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->where().line, 2);
    EXPECT_NE(twice->message().find("twice"), std::string::npos);

    auto unterminated = ErrorOf("STRINGTABLE\nBEGIN\n  1 \"open\nEND\n");
    ASSERT_TRUE(unterminated);
    EXPECT_EQ(unterminated->where().line, 3);

    auto noEnd = ErrorOf("STRINGTABLE\nBEGIN\n  1 \"a\"\n");
    ASSERT_TRUE(noEnd);
    EXPECT_NE(noEnd->message().find("end of file"), std::string::npos) << noEnd->what();
}

// The header is included twice on purpose: the second include must neither fail nor change a
// value. The entries also show that the comma after an id is optional and that an id may be an
// expression, 0x10 + 0x20 = 0x30.
TEST(Headers, DefinesInEveryFormResolve) {
    rc::Script s = Compile(R"(#include "ids.h"
#include "ids.h"
STRINGTABLE
BEGIN
    ID_FIRST, "first"
    ID_SECOND "second"
    ID_THIRD "third"
    IDS_MASK "mask"
    STYLE_SPLIT "split"
    ONLY_IN_SCRIPTS "script"
    IF_WORKS "if"
    ID_FIRST + 0x20 "sum"
END
)");
    // Whole maps are compared, so an extra entry fails as surely as a missing one.
    std::map<std::uint32_t, std::string> expected = {
        {0x10, "first"}, {17, "second"}, {0x12, "third"}, {0x10F, "mask"},
        {3, "split"},    {9, "script"},  {1, "if"},       {0x30, "sum"}};
    EXPECT_EQ(s.strings, expected);
}

TEST(Headers, UndefinedNamesAndMissingFilesAreErrors) {
    auto undefined = ErrorOf("STRINGTABLE\nBEGIN\n  ID_NOWHERE \"x\"\nEND\n");
    ASSERT_TRUE(undefined);
    EXPECT_EQ(undefined->where().line, 3);
    EXPECT_NE(undefined->message().find("ID_NOWHERE"), std::string::npos);

    auto missing = ErrorOf("\n#include \"no-such.h\"\n");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->where().line, 2);

    // The unclosed conditional is an error even though nothing follows it.
    auto unbalanced = ErrorOf("#ifdef X\n");
    ASSERT_TRUE(unbalanced);
    EXPECT_NE(unbalanced->message().find("#endif"), std::string::npos);
}

// Mixes BEGIN/END with braces and nests a popup inside a popup, so block matching has to work
// across both styles and levels.
TEST(Menus, ReadPopupsItemsSeparatorsAndOptions) {
    rc::Script s = Compile(R"(#include "ids.h"
ID_FIRST MENU PRELOAD DISCARDABLE
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open\tCtrl+O", ID_FIRST, CHECKED
        MENUITEM SEPARATOR
        MENUITEM "&Gray", ID_SECOND, GRAYED INACTIVE
        POPUP "&More"
        {
            MENUITEM "Deep", 99
        }
    END
    MENUITEM "&Top", ID_THIRD
END
)");
    ASSERT_EQ(s.menus.size(), 1u);
    const rc::Menu& m = s.menus[0];
    EXPECT_EQ(m.id, 0x10u);
    // The size checks are fatal wherever the lines below index into the list.
    ASSERT_EQ(m.items.size(), 2u);
    const rc::MenuItem& file = m.items[0];
    EXPECT_EQ(file.flags, rc::kMfPopup);
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.items.size(), 4u);
    // The script holds a backslash and a t, and the parsed text holds a real tab, so menu captions
    // get the same escape decoding as string tables.
    EXPECT_EQ(file.items[0].text, "&Open\tCtrl+O");
    EXPECT_EQ(file.items[0].id, 0x10u);
    EXPECT_EQ(file.items[0].flags, rc::kMfChecked);
    EXPECT_EQ(file.items[1].flags, rc::kMfSeparator);
    // GRAYED and INACTIVE each set a flag of their own and combine when written together.
    EXPECT_EQ(file.items[2].flags, rc::kMfGrayed | rc::kMfDisabled);
    ASSERT_EQ(file.items[3].items.size(), 1u);
    EXPECT_EQ(file.items[3].items[0].id, 99u);
    EXPECT_EQ(m.items[1].id, 0x12u);
}

TEST(Accelerators, ReadKeysAndFlags) {
    rc::Script s = Compile(R"(#include "ids.h"
2 ACCELERATORS
BEGIN
    "C",    ID_FIRST,  VIRTKEY, CONTROL, NOINVERT
    "z",    ID_SECOND, VIRTKEY, SHIFT, ALT
    0x6B,   ID_THIRD,  VIRTKEY
    "^G",   99
    "q",    98,        ASCII, ALT
END
)");
    ASSERT_EQ(s.accelerators.size(), 1u);
    const auto& e = s.accelerators[0].entries;
    // Entries keep script order, which the indexes below rely on.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].fVirt, rc::kFVirtKey | rc::kFControl | rc::kFNoInvert);
    EXPECT_EQ(e[0].key, 'C');
    EXPECT_EQ(e[0].cmd, 0x10);
    // Only VIRTKEY raises the letter: "z" becomes 'Z' here, while the ASCII entry "q" further down
    // keeps its case.
    EXPECT_EQ(e[1].key, 'Z') << "virtual keys of letters are the capitals";
    EXPECT_EQ(e[1].fVirt, rc::kFVirtKey | rc::kFShift | rc::kFAlt);
    EXPECT_EQ(e[2].key, 0x6B);
    // The caret form subtracts 0x40 from the capital, so 'G', 0x47, gives 7. No VIRTKEY is
    // written, so its flags are zero.
    EXPECT_EQ(e[3].key, 7) << "^G is the control character";
    EXPECT_EQ(e[3].fVirt, 0);
    EXPECT_EQ(e[4].key, 'q');
    EXPECT_EQ(e[4].fVirt, rc::kFAlt);

    // The option is spelled CONTROL, so CTRL must be rejected on its own line and not skipped.
    auto badFlag = ErrorOf("2 ACCELERATORS\nBEGIN\n  \"C\", 1, VIRTKEY, CTRL\nEND\n");
    ASSERT_TRUE(badFlag);
    EXPECT_EQ(badFlag->where().line, 3);
}

// Styles are given as numbers because the script includes no header to name them. Each control
// checks one rule for combining the default style of its statement with what the script adds or
// removes.
TEST(Dialogs, ApplyDefaultStylesAndNot) {
    rc::Script s = Compile(R"(
7 DIALOG DISCARDABLE 1, 2, 30, 40
STYLE 0x80000000 | 0x00080000
EXSTYLE 0x1
CAPTION "Title"
FONT 8, "MS Sans Serif"
BEGIN
    GROUPBOX "Box", -1, 0, 0, 10, 10
    CONTROL "Check", 5, "Button", 0x3 | 0x08000000 | 0x00010000, 1, 2, 3, 4
    DEFPUSHBUTTON "OK", 1, 5, 6, 7, 8, NOT 0x00010000
    LTEXT "Text", -1, 1, 1, 1, 1
    ICON 2, -1, 11, 17, 18, 20
    CONTROL "", 6, "Static", 0x1, 0, 0, 1, 1
END
)");
    ASSERT_EQ(s.dialogs.size(), 1u);
    const rc::Dialog& d = s.dialogs[0];
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(d.cy, 40);
    // STYLE, plus the caption bar for CAPTION and the font bit for FONT.
    EXPECT_EQ(d.style, 0x80000000u | 0x00080000u | 0x00C00000u | 0x40u);
    EXPECT_EQ(d.exStyle, 1u);
    EXPECT_EQ(d.caption, "Title");
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.font, "MS Sans Serif");
    ASSERT_EQ(d.controls.size(), 6u);
    // WS_CHILD | WS_VISIBLE, which each control gets without asking for it.
    const std::uint32_t childVisible = 0x50000000;
    EXPECT_EQ(d.controls[0].kind, rc::ControlKind::GroupBox);
    EXPECT_EQ(d.controls[0].id, -1);
    EXPECT_EQ(d.controls[0].style, childVisible | 0x7u);
    // A generic CONTROL statement takes its kind from the class and the low style bits: "Button"
    // with 3 is an auto check box, and "Static" with 1, the last control, is centred text.
    EXPECT_EQ(d.controls[1].kind, rc::ControlKind::AutoCheckBox);
    EXPECT_EQ(d.controls[1].style, childVisible | 0x3u | 0x08000000u | 0x00010000u);
    EXPECT_EQ(d.controls[2].kind, rc::ControlKind::DefPushButton);
    // The statement supplies 0x1 and the tab stop 0x00010000; NOT removes the second and leaves
    // the first.
    EXPECT_EQ(d.controls[2].style, childVisible | 0x1u) << "NOT clears the default tab stop";
    EXPECT_EQ(d.controls[3].kind, rc::ControlKind::LText);
    // LTEXT brings the group bit 0x00020000 as its default, just as buttons bring the tab stop.
    EXPECT_EQ(d.controls[3].style, childVisible | 0x00020000u);
    EXPECT_EQ(d.controls[4].kind, rc::ControlKind::Icon);
    // The icon's number is kept as text, the same form in which a name would be held.
    EXPECT_EQ(d.controls[4].text, "2");
    EXPECT_EQ(d.controls[4].cx, 18);
    EXPECT_EQ(d.controls[5].kind, rc::ControlKind::CText);
}

TEST(Dialogs, DefaultFrameWithoutStyle) {
    rc::Script s = Compile("8 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n");
    ASSERT_EQ(s.dialogs.size(), 1u);
    // Without a STYLE line the frame is WS_POPUP | WS_BORDER | WS_SYSMENU. No caption or font bit
    // appears, since the script has neither statement.
    EXPECT_EQ(s.dialogs[0].style, 0x80000000u | 0x00800000u | 0x00080000u);
    EXPECT_TRUE(s.dialogs[0].controls.empty());
}

TEST(Version, ReadsFixedPartAndBlocks) {
    rc::Script s = Compile(R"(
1 VERSIONINFO
 FILEVERSION 1,2,3,4
 PRODUCTVERSION 5,6
 FILEFLAGSMASK 0x3fL
 FILEOS 0x1L
 FILETYPE 0x1L
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904E4"
        BEGIN
            VALUE "CompanyName", "\0"
            VALUE "ProductName", "PELIX\0"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1252
    END
END
)");
    // The version block is optional in a script, so its presence is asserted before it is
    // dereferenced.
    ASSERT_TRUE(s.version);
    const rc::VersionInfo& v = *s.version;
    EXPECT_EQ(std::vector<int>(v.fileVersion, v.fileVersion + 4), (std::vector<int>{1, 2, 3, 4}));
    // PRODUCTVERSION names only two of its four parts, and the rest must be zero.
    EXPECT_EQ(std::vector<int>(v.productVersion, v.productVersion + 4),
              (std::vector<int>{5, 6, 0, 0}));
    // The L suffix on the number is accepted and does not affect the value.
    EXPECT_EQ(v.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(v.block, "040904E4");
    ASSERT_EQ(v.values.size(), 2u);
    // The value is written as a lone \0, which is dropped as the terminator and leaves an empty
    // string rather than one NUL character.
    EXPECT_EQ(v.values[0], (std::pair<std::string, std::string>{"CompanyName", ""}));
    EXPECT_EQ(v.values[1].second, "PELIX") << "the terminating \\0 is not part of the text";
    // Translation goes into its own list of 16-bit numbers, which is why values holds only the two
    // strings.
    EXPECT_EQ(v.translation, (std::vector<std::uint16_t>{0x409, 1252}));
}

TEST(Symbols, CollectHeaderIdsAndPreferTheNameTheScriptUses) {
    rc::Script s = Compile(R"(#include "ids.h"
1 MENU
BEGIN
    MENUITEM "Alias", ID_ALIAS
END
)");
    // Indexed by name because several symbols can share one value, so a map by value would lose
    // aliases.
    std::map<std::string, std::uint32_t> byName;
    for (const rc::Symbol& sym : s.symbols)
        byName[sym.name] = sym.value;
    EXPECT_EQ(byName.at("ID_FIRST"), 0x10u);
    EXPECT_EQ(byName.at("IDS_MASK"), 0x10Fu);
    // Values are unsigned 32-bit, so -1 is kept as 0xFFFFFFFF.
    EXPECT_EQ(byName.at("IDC_NEGATIVE"), 0xFFFFFFFFu);
    // Not every macro becomes a symbol; at() would throw for an absent name, so absence is tested
    // with count().
    EXPECT_EQ(byName.count("NOT_A_SYMBOL"), 0u);
    EXPECT_EQ(byName.count("RC_INVOKED"), 0u);
    // ID_SECOND and ID_ALIAS share 17; the menu wrote ID_ALIAS.
    auto first17 = std::find_if(s.symbols.begin(), s.symbols.end(),
                                [](const rc::Symbol& sym) { return sym.value == 17; });
    // The order of the list matters: a search by value stops at the first match, so the name the
    // script wrote has to come before the other names for 17.
    ASSERT_NE(first17, s.symbols.end());
    EXPECT_EQ(first17->name, "ID_ALIAS");
}

TEST(Errors, NameTheFileAndLine) {
    auto e = ErrorOf("STRINGTABLE\nBEGIN\nEND\n\n42 WIDGET\n");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->where().line, 5);
    // Calling rfind with position 0 tests for a prefix: the message must begin with the script's
    // path, the line number and a colon, the form in which compilers report errors.
    EXPECT_EQ(std::string(e->what()).rfind((rctest::Fixtures() / "test.rc").string() + ":5: ", 0),
              0u)
        << e->what();
}

} // namespace
