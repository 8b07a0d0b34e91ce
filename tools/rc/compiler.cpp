/*
 * Runs the preprocessor and then the parser, on a file or on text in memory, and formats the list
 * of files read as a dependency rule for make.
 */
#include "tools/rc/compiler.h"

#include "tools/rc/parser.h"
#include "tools/rc/preprocessor.h"

namespace rc {

Script CompileFile(const std::filesystem::path& script,
                   const std::vector<std::filesystem::path>& includeDirs) {
    PreprocessedScript pre = Preprocessor(includeDirs).ReadFile(script);
    return ParseScript(pre);
}

Script CompileText(const std::string& text, const std::filesystem::path& path,
                   const std::vector<std::filesystem::path>& includeDirs) {
    PreprocessedScript pre = Preprocessor(includeDirs).ReadText(text, path);
    return ParseScript(pre);
}

std::string DependencyLine(const std::string& output, const Script& script) {
    auto escape = [](const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == ' ' || c == '#' || c == '\\')
                out += '\\';
            if (c == '$')
                out += '$';
            out += c;
        }
        return out;
    };
    std::string line = escape(output) + ":";
    for (const std::string& file : script.filesRead)
        line += " " + escape(file);
    return line + "\n";
}

} // namespace rc
