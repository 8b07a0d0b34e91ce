// The words of one driver command line, and the quoted form of a text.
//
// Words are separated by spaces; a word in double quotes may hold spaces and
// the escapes \" \\ \n \r \t. Blank lines and lines whose first non-space
// character is # hold no command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptLine {
    std::vector<std::string> words;
    std::string error; // set when the line cannot be read (an open quote, a bad escape)
};

ScriptLine SplitScriptLine(std::string_view line);

// The text in double quotes with the escapes above; control and other bytes
// as the outline of the tree shows them.
std::string QuoteText(std::string_view bytes);
