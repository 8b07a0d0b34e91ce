/*
 * Splits one driver command line into words and, going the other way, wraps a text in quotes. The
 * splitter walks the line once with a single index, copying a bare word up to the next blank or
 * decoding a quoted one. It returns at the first error, so a result with error set still holds the
 * words read before it.
 */
#include "tools/drive/ScriptLexer.h"

#include "model/TreeOutline.h"

ScriptLine SplitScriptLine(std::string_view line) {
    ScriptLine result;
    size_t i = 0;
    // A line may end in a carriage return when the script was written on
    // another system.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        // Only a # ahead of the first word starts a comment; in "open #3" it is part of the second
        // word.
        if (result.words.empty() && line[i] == '#')
            break;
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
            result.words.push_back(word);
            continue;
        }
        ++i; // the opening quote
        bool bClosed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                bClosed = true;
                break;
            }
            if (c != '\\') {
                word += c;
                continue;
            }
            // A backslash at the very end leaves bClosed false, so the line is reported as missing
            // its closing quote.
            if (i >= line.size())
                break;
            switch (const char e = line[i++]) {
            case '"':
            case '\\':
                word += e;
                break;
            case 'n':
                word += '\n';
                break;
            case 'r':
                word += '\r';
                break;
            case 't':
                word += '\t';
                break;
            default:
                result.error = std::string("unknown escape \\") + e;
                return result;
            }
        }
        if (!bClosed) {
            result.error = "missing closing quote";
            return result;
        }
        if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            result.error = "text after a closing quote";
            return result;
        }
        // Reached for "" too, so a quoted word may be empty.
        result.words.push_back(word);
    }
    return result;
}

std::string QuoteText(std::string_view bytes) {
    return "\"" + OutlineEscape(bytes) + "\"";
}
