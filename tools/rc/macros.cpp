/*
 * Keeps the table of macros and evaluates constant expressions over it by precedence climbing.
 * ReadExpression sets an ExpressionReader on a token stream; the reader looks up names in the
 * table and evaluates each macro's body with a nested reader. MacroTable::Value and TryValue take
 * the same path by wrapping a name in a one-token stream. Nested readers share the table's
 * m_expanding stack, which is how a macro that refers to itself is caught.
 */
#include "tools/rc/macros.h"

#include <algorithm>

namespace rc {

// A redefinition replaces the body but keeps the name's first place in m_order. Undefine leaves
// m_order alone, hence the second test: a name defined again after removal must not be listed
// twice.
void MacroTable::Define(const std::string& name, Macro macro) {
    if (m_macros.count(name) == 0 &&
        std::find(m_order.begin(), m_order.end(), name) == m_order.end())
        m_order.push_back(name);
    m_macros[name] = std::move(macro);
}

void MacroTable::Undefine(const std::string& name) {
    m_macros.erase(name);
}

// Returns null for a name that is not defined now, which can include names still listed by
// Order().
const Macro* MacroTable::Find(const std::string& name) const {
    auto it = m_macros.find(name);
    return it == m_macros.end() ? nullptr : &it->second;
}

// Evaluates while reading, without building a tree. Between steps a value is an int64 that holds a
// signed 32-bit number.
class ExpressionReader {
public:
    ExpressionReader(TokenStream& in, const MacroTable& macros, UndefinedNames mode)
        : m_in(in), m_macros(macros), m_mode(mode) {}

    // Reads operators of minLevel and above. The right side is read one level higher, which makes
    // equal levels group to the left: 10-4-3 is (10-4)-3 = 3. In 2+3*4 the right side of '+'
    // starts at level 10, takes the '*' and yields 12, so the result is 14.
    std::int64_t Read(int minLevel = 1) {
        std::int64_t left = Unary();
        while (true) {
            const Token* t = m_in.Peek();
            int level = (t && t->kind == TokenKind::Punct) ? Level(t->text) : 0;
            // The token that stops the reading is left in the stream for the caller, such as a
            // comma or the next keyword.
            if (level == 0 || level < minLevel)
                return left;
            Location where = t->where;
            // Binary operators are not added to consumed; their operands are, which already lifts
            // the count above the one of a bare name.
            std::string op = m_in.Next().text;
            std::int64_t right = Read(level + 1);
            left = Apply(op, left, right, where);
        }
    }

    int consumed = 0; // tokens read, to recognise a bare name

private:
    static int Level(const std::string& op) {
        static const std::map<std::string, int> s_levels = {
            {"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4},  {"&", 5},  {"==", 6},
            {"!=", 6}, {"<", 7},  {">", 7}, {"<=", 7}, {">=", 7}, {"<<", 8},
            {">>", 8}, {"+", 9},  {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
        auto it = s_levels.find(op);
        return it == s_levels.end() ? 0 : it->second;
    }

    static std::int64_t Apply(const std::string& op, std::int64_t a, std::int64_t b,
                              const Location& where) {
        // Values are 32-bit, as in the scripts' world; keep them so after each step.
        auto u = [](std::int64_t v) { return static_cast<std::uint32_t>(v); };
        // Both sides have been evaluated by now, so && and || do not short-circuit: 0 && 1/0 is
        // still an error. Order comparisons use the signed values, which puts 0x80000000 below 0.
        std::int64_t r = 0;
        if (op == "||")
            r = (a != 0 || b != 0);
        else if (op == "&&")
            r = (a != 0 && b != 0);
        else if (op == "|")
            r = u(a) | u(b);
        else if (op == "^")
            r = u(a) ^ u(b);
        else if (op == "&")
            r = u(a) & u(b);
        else if (op == "==")
            r = (u(a) == u(b));
        else if (op == "!=")
            r = (u(a) != u(b));
        else if (op == "<")
            r = (a < b);
        else if (op == ">")
            r = (a > b);
        else if (op == "<=")
            r = (a <= b);
        else if (op == ">=")
            r = (a >= b);
        else if (op == "<<")
            r = u(a) << (b & 31);
        else if (op == ">>")
            r = u(a) >> (b & 31);
        else if (op == "+")
            r = a + b;
        else if (op == "-")
            r = a - b;
        else if (op == "*")
            r = a * b;
        else {
            // Just '/' and '%' are left here. Dividing in 64 bits lets -2147483648 / -1 work
            // without overflow; the final cast then wraps it.
            if (b == 0)
                throw CompileError(where, "division by zero in expression");
            r = (op == "/") ? a / b : a % b;
        }
        // Keeps the low 32 bits as a signed number: 0x7FFFFFFF + 1 becomes -2147483648.
        return static_cast<std::int32_t>(u(r));
    }

    std::int64_t Unary() {
        const Token* t = m_in.Peek();
        if (t == nullptr)
            m_in.Fail("expected a value, found end of file");
        if (t->kind == TokenKind::Punct) {
            if (t->text == "-" || t->text == "~" || t->text == "!" || t->text == "+") {
                std::string op = m_in.Next().text;
                ++consumed;
                // Recursing into Unary, not Read, binds the sign to the nearest operand: -2+3 is
                // 1, not -5.
                std::int64_t v = Unary();
                if (op == "-")
                    return static_cast<std::int32_t>(static_cast<std::uint32_t>(-v));
                if (op == "~")
                    return static_cast<std::int32_t>(~static_cast<std::uint32_t>(v));
                if (op == "!")
                    return v == 0;
                return v;
            }
            if (t->text == "(") {
                m_in.Next();
                ++consumed;
                // Starts again at the lowest level, so a '|' inside parentheses is read even when
                // the caller stops at a top-level bar.
                std::int64_t v = Read();
                m_in.ExpectPunct(")", "to close the parenthesis");
                ++consumed;
                return v;
            }
        }
        if (t->kind == TokenKind::Number) {
            ++consumed;
            return static_cast<std::int32_t>(m_in.Next().number);
        }
        if (t->kind == TokenKind::Name) {
            Token name = m_in.Next();
            ++consumed;
            // In script statements "defined" has no special meaning and is looked up like other
            // names.
            if (m_mode == UndefinedNames::Zero && name.text == "defined")
                return Defined();
            return NameValue(name);
        }
        m_in.Fail("expected a value, found " + Describe(t));
    }

    std::int64_t Defined() {
        bool paren = m_in.TakePunct("(");
        const Token* t = m_in.Peek();
        if (t == nullptr || t->kind != TokenKind::Name)
            m_in.Fail("expected a name after 'defined'");
        bool defined = m_macros.IsDefined(m_in.Next().text);
        if (paren)
            m_in.ExpectPunct(")", "after defined(NAME");
        return defined;
    }

    std::int64_t NameValue(const Token& name) {
        const Macro* macro = m_macros.Find(name.text);
        if (macro == nullptr) {
            if (m_mode == UndefinedNames::Zero)
                return 0;
            throw CompileError(name.where, "undefined name '" + name.text + "'");
        }
        if (macro->functionLike)
            throw CompileError(name.where,
                               "'" + name.text + "' is a function-like macro, not a value");
        auto& expanding = m_macros.m_expanding;
        if (std::find(expanding.begin(), expanding.end(), name.text) != expanding.end())
            throw CompileError(name.where, "'" + name.text + "' is defined in terms of itself");
        if (macro->body.empty())
            throw CompileError(name.where, "'" + name.text + "' is defined without a value");
        expanding.push_back(name.text);
        // The destructor takes the name off again on each way out, exceptions included. TryValue
        // swallows errors, so a name left behind would make later look-ups report a false
        // self-reference.
        struct Pop {
            std::vector<std::string>& v;
            ~Pop() { v.pop_back(); }
        } pop{expanding};
        // The body is evaluated as a unit on its own stream: with a body of 1+2, NAME*2 is 6.
        TokenStream body(macro->body, macro->where);
        ExpressionReader inner(body, m_macros, m_mode);
        std::int64_t v = inner.Read();
        // Catches bodies that merely begin with a value, such as "1 2".
        if (!body.AtEnd())
            throw CompileError(macro->where,
                               "the value of '" + name.text + "' is not a constant expression");
        return v;
    }

    TokenStream& m_in;
    const MacroTable& m_macros;
    UndefinedNames m_mode;
};

std::optional<std::uint32_t> MacroTable::TryValue(const std::string& name) const {
    try {
        return Value(name, Location{});
    } catch (const CompileError&) {
        return std::nullopt;
    }
}

std::uint32_t MacroTable::Value(const std::string& name, const Location& use) const {
    std::vector<Token> one{Token{TokenKind::Name, name, 0, use}};
    TokenStream in(one, use);
    return ReadExpression(in, *this, UndefinedNames::Error);
}

std::uint32_t ReadExpression(TokenStream& in, const MacroTable& macros, UndefinedNames mode,
                             std::string* soleName, bool stopAtBar) {
    const Token* first = in.Peek();
    ExpressionReader reader(in, macros, mode);
    // '|' binds at level 3; starting above it leaves a top-level bar unread.
    std::uint32_t value = static_cast<std::uint32_t>(reader.Read(stopAtBar ? 4 : 1));
    if (soleName != nullptr) {
        // One token read that was a name means the whole expression was that name; tokens inside
        // its macro are counted by the nested reader. ID_X+1 counts two and clears the result.
        if (reader.consumed == 1 && first != nullptr && first->kind == TokenKind::Name)
            *soleName = first->text;
        else
            soleName->clear();
    }
    return value;
}

} // namespace rc
