// The groups that stand in for newsrc when it cannot be opened.
#include "model/FolderManager.h"

#include "platform/core/appservices.h"

namespace {
struct BuiltInGroup {
    LPCSTR pszName;
    bool bSubscribed;
    BOOL bHasArticles;
    int nPercentAfter; // 0: no progress step after this one
};

// A name may recur under the other top folder, as aus.jobs does. Within one folder,
// alt.tv.snl.snl.snl pushes the alt.tv.snl group down a level at each repeated snl, ends on it and
// is dropped.
const BuiltInGroup s_builtInGroups[] = {
    {"comp.lang.c++", true, 1, 6},        {"alt.sex", true, 0, 12},
    {"alt.sex.wanted", true, 0, 18},      {"alt.sex.bestiality", true, 1, 24},
    {"comp.lang.perl", true, 0, 36},      {"aus.jobs", true, 1, 42},
    {"comp.lang.pascal", false, 1, 48},   {"melb.general", false, 1, 54},
    {"aus.computers", false, 0, 60},      {"aus.jobs", false, 0, 65},
    {"alt.tv.simpsons", false, 0, 70},    {"alt.tv.snl", false, 1, 80},
    {"alt.tv.snl.snl.snl", false, 1, 90}, {"alt.tv.talkshows.late", false, 1, 0},
};
} // namespace

// BuildTop must have run, as both parent folders are read here.
void CFolderManager::LoadBuiltInGroups() {
    for (const BuiltInGroup& group : s_builtInGroups) {
        // InsertGroup takes the record over and deletes it if unplaced, so it must not be used
        // afterwards.
        InsertGroup(group.bSubscribed ? m_pSubscribed : m_pUnsubscribed,
                    new CNewsGroup(group.pszName, group.bHasArticles, 0));
        // The last step shown is 90.
        if (group.nPercentAfter != 0)
            AfxSetStatusPercent(group.nPercentAfter);
    }
}
