// A printable outline of the newsgroup tree, one line per node.
//
// Depth first in chain order, two spaces per depth (the given node's children
// at depth 0), then F for a folder or G for a group node, the name in quotes,
// the level and flag, for G the record's name, and "open" when expanded:
//   F "Subscribed" level=0 flag=0
//     G "aus.jobs" level=1 flag=1 record="aus.jobs"
// Quotes, backslashes and control bytes are escaped (\" \\ \n \r \t \xHH);
// other bytes show as UTF-8, read as Windows-1252 when they are not UTF-8.
// Tests compare trees by it and the automation driver prints it.
#pragma once

#include <string>
#include <string_view>

class CHierNewsGroup;

std::string TreeOutline(const CHierNewsGroup* pNode);
// The quoted form used for names in the outline, without the quotes.
std::string OutlineEscape(std::string_view bytes);
