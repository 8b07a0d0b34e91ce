/*
 * Flattens a script and everything it includes into one list of tokens and one macro table.
 * ReadFile loads the text for ReadText, which resets the state and starts Process; Process sends
 * each logical line to Directive or to the token list, and an #include goes through Include back
 * into Process for the nested file. They share m_out, so a macro defined in an included file holds
 * for the lines after the #include. Names in statements are left unexpanded.
 */
#include "tools/rc/preprocessor.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace rc {

namespace fs = std::filesystem;

namespace {

constexpr int s_maxIncludeDepth = 32;

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool IsHeader(const fs::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".h" || ext == ".hh" || ext == ".hpp";
}

std::string ReadWholeFile(const fs::path& path, const Location& where) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(where, "cannot open '" + path.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits text into logical lines: a backslash at the end of a line joins the
// next one to it. Each line keeps the number of its first physical line.
std::vector<std::pair<int, std::string>> LogicalLines(const std::string& text) {
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(text);
    std::string physical, pending;
    int number = 0, start = 0;
    while (std::getline(in, physical)) {
        ++number;
        if (!physical.empty() && physical.back() == '\r')
            physical.pop_back();
        if (pending.empty())
            start = number;
        if (!physical.empty() && physical.back() == '\\') {
            physical.pop_back();
            pending += physical + " ";
            continue;
        }
        lines.emplace_back(start, pending + physical);
        pending.clear();
    }
    if (!pending.empty())
        lines.emplace_back(start, pending);
    return lines;
}

} // namespace

Preprocessor::Preprocessor(std::vector<fs::path> includeDirs)
    : m_includeDirs(std::move(includeDirs)) {}

PreprocessedScript Preprocessor::ReadFile(const fs::path& path) {
    std::string text = ReadWholeFile(path, Location{path.string(), 0});
    return ReadText(text, path);
}

PreprocessedScript Preprocessor::ReadText(const std::string& text, const fs::path& path) {
    m_out = PreprocessedScript{};
    m_onceFiles.clear();
    // The classic resource compiler defines this, and headers test it to keep
    // script-only lines away from C++.
    m_out.macros.Define("RC_INVOKED",
                        Macro{{Token{TokenKind::Number, "1", 1, {}}}, {}, false, false});
    m_out.filesRead.push_back(path);
    Process(text, path, Mode::Script, 0);
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    m_out.end = Location{path.string(), lines};
    return std::move(m_out);
}

// The condition stack belongs to one call, so each #if must be closed in the file that opened it.
void Preprocessor::Process(const std::string& text, const fs::path& path, Mode mode, int depth) {
    std::vector<Condition> conditions;
    auto active = [&] { return conditions.empty() || conditions.back().active; };
    for (auto& [number, line] : LogicalLines(StripComments(text))) {
        Location where{path.string(), number};
        std::string trimmed = Trim(line);
        // Directives are passed on even in a branch not taken, because nested #if and #endif lines
        // there must still be matched.
        if (!trimmed.empty() && trimmed[0] == '#') {
            Directive(trimmed.substr(1), where, path, mode, depth, conditions);
            continue;
        }
        if (mode == Mode::Header || !active() || trimmed.empty())
            continue;
        for (Token& t : Tokenize(line, where))
            m_out.tokens.push_back(std::move(t));
    }
    if (!conditions.empty())
        throw CompileError(conditions.back().where, "#if without #endif");
}

void Preprocessor::Directive(const std::string& line, const Location& where, const fs::path& path,
                             Mode mode, int depth, std::vector<Condition>& conditions) {
    std::string rest = Trim(line);
    size_t n = 0;
    while (n < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[n])) || rest[n] == '_'))
        ++n;
    std::string word = rest.substr(0, n);
    rest = Trim(rest.substr(n));
    bool active = conditions.empty() || conditions.back().active;

    auto nameOf = [&](const std::string& what) {
        size_t k = 0;
        while (k < rest.size() &&
               (std::isalnum(static_cast<unsigned char>(rest[k])) || rest[k] == '_'))
            ++k;
        if (k == 0 || std::isdigit(static_cast<unsigned char>(rest[0])))
            throw CompileError(where, "#" + what + " needs a name");
        return rest.substr(0, k);
    };

    if (word == "ifdef" || word == "ifndef") {
        bool defined = m_out.macros.IsDefined(nameOf(word));
        bool take = active && (word == "ifdef" ? defined : !defined);
        conditions.push_back(Condition{take, take, active, where});
    } else if (word == "if") {
        // An expression inside a skipped branch is not evaluated, so it cannot fail there.
        bool take = active && Evaluate(rest, where);
        conditions.push_back(Condition{take, take, active, where});
    } else if (word == "elif") {
        if (conditions.empty())
            throw CompileError(where, "#elif without #if");
        Condition& c = conditions.back();
        // At most one branch of a chain is read: for #if 0, #elif 1, #elif 1, #else, the first
        // #elif sets taken, the second is not even evaluated, and #else stays off.
        bool take = c.parentActive && !c.taken && Evaluate(rest, where);
        c.active = take;
        c.taken = c.taken || take;
    } else if (word == "else") {
        if (conditions.empty())
            throw CompileError(where, "#else without #if");
        Condition& c = conditions.back();
        c.active = c.parentActive && !c.taken;
        c.taken = true;
    } else if (word == "endif") {
        if (conditions.empty())
            throw CompileError(where, "#endif without #if");
        conditions.pop_back();
    } else if (!active) {
        // Lines in a branch not taken are skipped, whatever they say.
    } else if (word == "define") {
        std::string name = nameOf("define");
        Macro macro;
        macro.where = where;
        macro.fromHeader = (mode == Mode::Header);
        std::string body = rest.substr(name.size());
        // Only a parenthesis touching the name makes a function-like macro: "#define A(x) x" sets
        // the flag and stores no body, while in "#define A (1)" the body starts with a space and
        // is tokenized as a value.
        if (!body.empty() && body[0] == '(') {
            macro.functionLike = true;
        } else {
            macro.body = Tokenize(body, where);
        }
        m_out.macros.Define(name, std::move(macro));
    } else if (word == "undef") {
        m_out.macros.Undefine(nameOf("undef"));
    } else if (word == "include") {
        Include(rest, where, path, depth);
    } else if (word == "pragma") {
        // The canonical path lets Include recognise the same file when it is reached by another
        // spelling, such as one with ".." in it.
        if (Trim(rest) == "once")
            m_onceFiles.insert(fs::weakly_canonical(path));
    } else if (word == "error") {
        throw CompileError(where, "#error " + rest);
    } else {
        throw CompileError(where, "unknown preprocessor directive '#" + word + "'");
    }
}

void Preprocessor::Include(const std::string& rest, const Location& where, const fs::path& path,
                           int depth) {
    if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') ||
                             (rest.front() == '<' && rest.back() == '>')))
        throw CompileError(where, "#include needs \"file\" or <file>");
    std::string name = rest.substr(1, rest.size() - 2);
    fs::path found = Resolve(name, rest.front() == '"', path);
    if (found.empty())
        throw CompileError(where, "cannot find include file '" + name + "'");
    // Tested before filesRead grows, so a skipped file is not listed again.
    if (m_onceFiles.count(fs::weakly_canonical(found)) != 0)
        return;
    // The main script is at depth 0, so 32 nested levels are allowed and the 33rd is refused;
    // without the limit a file including itself would recurse until the stack ran out.
    if (depth + 1 > s_maxIncludeDepth)
        throw CompileError(where, "includes nested too deeply (a file includes itself?)");
    m_out.filesRead.push_back(found);
    std::string text = ReadWholeFile(found, where);
    // The mode follows the extension of the file found, not of the one including it. Process runs
    // at once, so the tokens of an included script land where its #include stood.
    Process(text, found, IsHeader(found) ? Mode::Header : Mode::Script, depth + 1);
}

bool Preprocessor::Evaluate(const std::string& expression, const Location& where) {
    std::vector<Token> tokens = Tokenize(expression, where);
    if (tokens.empty())
        throw CompileError(where, "#if needs an expression");
    TokenStream in(tokens, where);
    // Undefined names are asked for as zero, and the check that follows rejects leftovers such as
    // the second number in "#if 1 2".
    std::uint32_t value = ReadExpression(in, m_out.macros, UndefinedNames::Zero);
    if (!in.AtEnd())
        in.Fail("unexpected " + Describe(in.Peek()) + " in #if expression");
    return value != 0;
}

// A quoted name is looked for first beside the including file, then in the include folders in
// their given order; a name in angle brackets skips the first step. The first regular file wins,
// and an empty path means none was found.
fs::path Preprocessor::Resolve(const std::string& name, bool quoted, const fs::path& from) const {
    std::vector<fs::path> dirs;
    if (quoted)
        dirs.push_back(from.parent_path());
    dirs.insert(dirs.end(), m_includeDirs.begin(), m_includeDirs.end());
    for (const fs::path& dir : dirs) {
        fs::path candidate = dir.empty() ? fs::path(name) : dir / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

} // namespace rc
