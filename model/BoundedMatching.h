// Matching every name against the search pattern within a time budget, so
// that no pattern blocks the program.
//
// Without back-references the engine matches a name in time proportional
// to the name and the pattern, so the budget is checked between names. With
// them one name can take longer than any budget: "(.*)(.*)\2\1x" spends
// 2.7 s on one 159-character name of a whole server's list, with a third
// group more than 30 s. Such a pattern is matched in a child process, which
// shares the names, hands back the places of the matches through a pipe and
// is ended when the budget runs out; nothing in this process waits on it
// longer than that.
#pragma once

#include "model/HierNewsGroup.h"

#include <chrono>
#include <initializer_list>
#include <vector>

class CGroupMatcher;

enum class EMatchOutcome {
    Done,    // every name was matched
    Stopped, // the budget ran out first
    Failed,  // the matching process ended without finishing
};

// Appends to found, depth first in tree order, every group node (a node
// with a record) below the folders whose record's name the matcher finds,
// and sets nGroups to the number of group nodes below them. Unless the
// outcome is Done, found is left empty (and nGroups as it was, when the
// budget ran out).
EMatchOutcome MatchGroupsWithinBudget(CGroupMatcher& matcher,
                                      std::initializer_list<const CHierNewsGroup*> folders,
                                      std::vector<const CHierNewsGroup*>& found, size_t& nGroups,
                                      std::chrono::milliseconds budget);
