// Reads a resource script and the files it includes. Headers (.h) contribute
// their #define lines only; included scripts (.rc) contribute their
// statements too. #ifdef, #ifndef, #if, #elif, #else and #endif work as in C,
// with RC_INVOKED defined, so a header can hold lines meant only for scripts.
#pragma once

#include "tools/rc/macros.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace rc {

struct PreprocessedScript {
    std::vector<Token> tokens; // the statements of the script and included scripts
    MacroTable macros;
    std::vector<std::filesystem::path> filesRead; // for the build's dependency list
    Location end;                                 // end of the main script
};

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::filesystem::path> includeDirs);

    PreprocessedScript ReadFile(const std::filesystem::path& path);
    // Same, for script text held in memory; `path` names it in messages and
    // its folder is where relative includes start.
    PreprocessedScript ReadText(const std::string& text, const std::filesystem::path& path);

private:
    enum class Mode { Script, Header };
    struct Condition {
        bool active;       // lines are read now
        bool taken;        // one branch of this #if chain was already active
        bool parentActive; // the enclosing lines are read
        Location where;
    };

    void Process(const std::string& text, const std::filesystem::path& path, Mode mode, int depth);
    void Directive(const std::string& line, const Location& where,
                   const std::filesystem::path& path, Mode mode, int depth,
                   std::vector<Condition>& conditions);
    void Include(const std::string& rest, const Location& where, const std::filesystem::path& path,
                 int depth);
    bool Evaluate(const std::string& expression, const Location& where);
    std::filesystem::path Resolve(const std::string& name, bool quoted,
                                  const std::filesystem::path& from) const;

    std::vector<std::filesystem::path> m_includeDirs;
    std::set<std::filesystem::path> m_onceFiles;
    PreprocessedScript m_out;
};

} // namespace rc
