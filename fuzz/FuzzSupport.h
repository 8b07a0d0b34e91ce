// What the fuzz targets share: a private working directory, and a walk over
// a tree that checks what every tree must hold. A violation is printed and
// aborts, so that libFuzzer keeps the input.
#pragma once

#include "tests/support/TempCurrentDirectory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CHierListItem;

// While it lives, the current directory is the process's private temporary
// directory (made on first use, removed at exit). It goes back to the former
// one afterwards, because libFuzzer reads and writes its corpus by the
// relative paths it was given.
class CFuzzPrivateDirectory {
public:
    CFuzzPrivateDirectory();

private:
    std::unique_ptr<CCurrentDirectoryScope> m_pScope;
};

// Writes the bytes as a file of the current directory, replacing it.
void FuzzWriteFile(const char* pszName, const uint8_t* pData, size_t nSize);

// Prints the violation and aborts.
[[noreturn]] void FuzzFail(const std::string& strWhat);

// The input cut at every line feed; a final line without one counts too.
std::vector<std::string_view> FuzzSplitLines(const uint8_t* pData, size_t nSize);

// Walks the whole tree below pRoot through the item interface alone (first
// child, next sibling, text, level, picture, whether it expands) and checks:
// the root's children have level 0 and every other child is one level below
// its parent; an item that does not expand has no children; the picture row
// and column agree with the kind and open state; below the top folders, a
// folder's picture is filled when a child's is, and with bCheckOrder siblings
// stand in strictly ascending lstrcmp order of the component each was
// inserted under (its text up to the first "."). A results folder that later
// searches added to after folding may hold a fresh chain beside a folded
// name of the same component, so its order is not checked then. Returns the
// number of items below pRoot.
size_t FuzzWalkTree(CHierListItem* pRoot, bool bCheckOrder = true);
