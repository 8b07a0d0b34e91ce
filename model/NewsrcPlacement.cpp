// Placing the parsed lines of newsrc, in an order kind to the caches.
//
// Lines are placed group by group rather than in file order, each group in
// file order. Two lines under one top folder whose first components differ
// never meet: each only changes the node of its first component and what
// lies below it, and the top folder's chain comes out sorted whatever the
// order. The same holds one level down, among the lines of one first
// component C, once C's node is a folder with children: from then on a line
// only changes the child named by its second component and what lies below,
// and C's flag, which is an OR; a line that ends at C goes on as if its name
// were C.C, which is where insertion puts it. So the tree is the one that
// file order gives, while each group's subtree stays in the caches as it
// grows. Below the first component a group may as well hold several of these
// true groups, each still in file order, so lines are grouped there by a hash
// of the second component. Grouping by the first component took placing a
// generated 10^5-line list from 162 ms to 125 ms; grouping by the second as
// well took the 10^6-line list from 1.9 s to 1.7 s. Grouping at every level
// cost more than it saved.
#include "model/FolderManager.h"
#include "model/TreeArena.h"

#include "model/NameComponents.h"
#include "model/ParsedNewsrc.h"
#include "model/SiblingIndex.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {
// The component below the first one; the first again for a name of one
// component, which placement takes as if it were C.C.
std::string_view SecondComponent(std::string_view name) {
    std::string_view rest = name;
    const std::string_view first = TakeFirstComponent(rest);
    return rest.empty() ? first : TakeFirstComponent(rest);
}
} // namespace

void CParsedNewsrc::Add(std::string_view name, bool bSubscribed, bool bHasArticles) {
    const std::string_view second = SecondComponent(name);
    // The string goes; the placed block it leaves behind is the name's.
    CString strPlaced;
    m_pNames[bSubscribed]->PlaceName(strPlaced, name);
    lines.push_back({strPlaced.GetString(), static_cast<uint16_t>(name.size()), bSubscribed,
                     bHasArticles, static_cast<uint32_t>(std::hash<std::string_view>()(second))});
}

namespace {
// Counting sort of lines[begin, begin + groupOf.size()) by the groups
// numbered in groupOf, stable; returns the start of each group and the end.
// The lines themselves move, so that placing reads them in order and no
// list of their numbers is held beside them. Sorting them all, the lines
// read are freed block by block as they are copied.
std::vector<size_t> SortByGroup(CParsedNewsrc::CLines& lines, size_t begin,
                                const std::vector<uint32_t>& groupOf, size_t nGroups) {
    std::vector<size_t> starts(nGroups + 1, 0);
    for (uint32_t g : groupOf)
        ++starts[g + 1];
    starts[0] = begin;
    for (size_t g = 1; g <= nGroups; ++g)
        starts[g] += starts[g - 1];
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    if (begin == 0 && groupOf.size() == lines.size()) {
        CParsedNewsrc::CLines sorted;
        sorted.resize(lines.size());
        for (size_t k = 0; k < groupOf.size(); ++k) {
            sorted[next[groupOf[k]]++] = lines[k];
            lines.ReleaseBefore(k + 1);
        }
        lines = std::move(sorted);
        return starts;
    }
    std::vector<CParsedNewsrc::Line> sorted(groupOf.size());
    for (size_t k = 0; k < groupOf.size(); ++k)
        sorted[next[groupOf[k]]++ - begin] = lines[begin + k];
    for (size_t k = 0; k < sorted.size(); ++k)
        lines[begin + k] = sorted[k];
    return starts;
}

// The rank of each name in byte order, after the order bBefore gives first
// (a strict order of its own, false for equals). Names made of lower-case
// letters, digits, "." and "-", as most are, sort so as the tree's chains do
// (lstrcmp); for the others the order only needs to be near it, and bytes
// cost far less to compare than a collation. Equal names keep their
// numbers' order.
template <class Before>
std::vector<uint32_t> RanksByName(const std::vector<std::string_view>& names, Before bBefore) {
    std::vector<uint32_t> byName(names.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::stable_sort(byName.begin(), byName.end(), [&](uint32_t a, uint32_t b) {
        if (bBefore(a, b))
            return true;
        if (bBefore(b, a))
            return false;
        return names[a] < names[b];
    });
    std::vector<uint32_t> rank(names.size());
    for (uint32_t r = 0; r < byName.size(); ++r)
        rank[byName[r]] = r;
    return rank;
}
} // namespace

void CFolderManager::PlaceParsedLines(CParsedNewsrc& parsed) {
    // The top folders start empty. The index is sized for each group as it
    // begins: a group changes only its first component's subtree, so the
    // index forgets the previous group's subtree and holds one at a time.
    CInsertBatch batch(*this, TRUE);
    m_pSiblingIndex->KeepAcrossScopes(m_pSubscribed);
    m_pSiblingIndex->KeepAcrossScopes(m_pUnsubscribed);

    // Groups by top folder and first component, placed in the order the
    // tree shows them ("Subscribed" first): the nodes then lie in the node
    // arena in about the order PackInTreeOrder copies them, so that its old
    // blocks empty one after another instead of at the end, and each first
    // component is appended after the last without a collation key.
    CParsedNewsrc::CLines& lines = parsed.lines;
    std::vector<size_t> starts;
    {
        std::vector<uint32_t> groupOf(lines.size());
        std::unordered_map<std::string_view, uint32_t> groupsIn[2];
        std::vector<std::string_view> firsts;
        std::vector<bool> subscribed;
        for (size_t i = 0; i < lines.size(); ++i) {
            const CParsedNewsrc::Line& line = lines[i];
            std::string_view rest = parsed.NameOf(line);
            const std::string_view first = TakeFirstComponent(rest);
            auto [it, bNew] =
                groupsIn[line.bSubscribed].try_emplace(first, static_cast<uint32_t>(firsts.size()));
            if (bNew) {
                firsts.push_back(first);
                subscribed.push_back(line.bSubscribed);
            }
            groupOf[i] = it->second;
        }
        const std::vector<uint32_t> rank =
            RanksByName(firsts, [&subscribed](uint32_t a, uint32_t b) {
                return subscribed[a] != subscribed[b] ? subscribed[a] : false;
            });
        for (uint32_t& nGroup : groupOf)
            nGroup = rank[nGroup];
        starts = SortByGroup(lines, 0, groupOf, firsts.size());
    }
    const size_t nGroups = starts.size() - 1;

    auto place = [&](const CParsedNewsrc::Line& line) {
        CHierNewsGroup* pTop = line.bSubscribed ? m_pSubscribed : m_pUnsubscribed;
        InsertGroup(pTop,
                    NewRecordShowingName(pTop, line.pchName, line.nLength, line.bHasArticles));
    };
    for (size_t g = 0; g < nGroups; ++g) {
        const size_t begin = starts[g], end = starts[g + 1];
        // A line brings up to about 1.6 nodes before folding.
        m_pSiblingIndex->BeginScope((end - begin) * 8 / 5);
        const CParsedNewsrc::Line& first = lines[begin];
        CHierNewsGroup* pTop = first.bSubscribed ? m_pSubscribed : m_pUnsubscribed;
        std::string_view rest = parsed.NameOf(first);
        const std::string_view component = TakeFirstComponent(rest);
        // In file order until the first component's node is a folder with
        // children.
        size_t k = begin;
        while (k < end) {
            place(lines[k++]);
            bool bEqual = false;
            CHierNewsGroup* pNode =
                component.empty() ? nullptr : FindInsertionPlace(pTop, 1, component, bEqual);
            if (bEqual && pNode->m_pGroup == nullptr && pNode->m_pFirstChild != nullptr)
                break;
        }
        if (end - k > 1) {
            // The subgroups go in the order of their second components, the
            // order in which the tree will show them: their nodes then lie
            // in the node arena much as PackInTreeOrder copies them, which
            // frees the old blocks as it goes instead of at the end of the
            // group, and the first component's children arrive in order,
            // each appended after the last without a collation key.
            std::unordered_map<uint32_t, uint32_t> subgroups;
            std::vector<uint32_t> subgroupOf(end - k);
            std::vector<std::string_view> seconds;
            for (size_t j = k; j < end; ++j) {
                const CParsedNewsrc::Line& line = lines[j];
                const auto [it, bNew] = subgroups.try_emplace(
                    line.nSecondHash, static_cast<uint32_t>(subgroups.size()));
                if (bNew)
                    seconds.push_back(SecondComponent(parsed.NameOf(line)));
                subgroupOf[j - k] = it->second;
            }
            const std::vector<uint32_t> rank =
                RanksByName(seconds, [](uint32_t, uint32_t) { return false; });
            for (uint32_t& nSubgroup : subgroupOf)
                nSubgroup = rank[nSubgroup];
            SortByGroup(lines, k, subgroupOf, subgroups.size());
        }
        for (; k < end; ++k) {
            // The names are read in an order of their own: fetching ahead
            // hides some of the wait for memory.
            if (k + 4 < end)
                __builtin_prefetch(lines[k + 4].pchName);
            place(lines[k]);
        }
        lines.ReleaseBefore(end);
    }
}
