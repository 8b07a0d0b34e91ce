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

#include "model/NewsGroup.h"

#include <chrono>
#include <vector>

class CGroupMatcher;

enum class EMatchOutcome {
    Done,    // every name was matched
    Stopped, // the budget ran out first
    Failed,  // the matching process ended without finishing
};

// Appends to found, in order, every group whose name the matcher finds.
// Unless the outcome is Done, found is left empty.
EMatchOutcome MatchWithinBudget(CGroupMatcher& matcher,
                                const std::vector<const CNewsGroup*>& groups,
                                std::vector<const CNewsGroup*>& found,
                                std::chrono::milliseconds budget);
