// CInsertFingers: where a name belongs among a folder's children, for names
// that arrive in the order of the tree they come from.
//
// The search copies every match into a new results folder in tree order, so
// consecutive names share their leading components and each new component
// sorts at or after the previous one at its depth. Keeping, for every depth,
// the child where the previous insertion stopped, the place of the next name
// is found by walking on from there: placing a million copies costs one pass
// over each results chain instead of a look-up per component. A name that
// sorts before the finger is placed by walking its chain from the start, so
// any order gives exactly the place the plain walk gives.
#pragma once

#include "model/HierNewsGroup.h"

#include <string_view>
#include <vector>

class CInsertFingers {
public:
    // The last child of pParent whose name is at or before name in lstrcmp
    // order (the walk stops at the first child after it), or null; bEqual
    // tells whether that child's name equals name. nDepth is the insertion's
    // pass, 1 for the first component. pParent's chain must be in strictly
    // ascending order.
    CHierNewsGroup* FindPlace(CHierNewsGroup* pParent, SHORT nDepth, std::string_view name,
                              bool& bEqual);
    // pChild has just been linked among pParent's children.
    void NoteLinked(CHierNewsGroup* pParent, CHierNewsGroup* pChild);

private:
    struct Finger {
        const CHierNewsGroup* pParent = nullptr;
        CHierNewsGroup* pChild = nullptr; // a child of pParent, or null
    };
    std::vector<Finger> m_fingers; // by depth
    size_t m_nLastDepth = 0;
};
