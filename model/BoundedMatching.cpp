#include "model/BoundedMatching.h"

#include "model/GroupMatcher.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// Reading the clock costs about 20 ns, as much as matching a name for the
// patterns the matcher answers itself: it is read every 16 names, which
// without back-references overshoots the budget by 16 names at most.
constexpr size_t s_nNamesPerReading = 16;

// Every group node below pFolder, depth first in tree order.
void GatherGroups(const CHierNewsGroup* pFolder, std::vector<const CHierNewsGroup*>& groups) {
    for (const CHierNewsGroup* pChild = pFolder->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        if (pChild->m_pGroup != nullptr)
            groups.push_back(pChild);
        else
            GatherGroups(pChild, groups);
    }
}

// Matching a list of group nodes here, where no child process can be made.
EMatchOutcome MatchHere(CGroupMatcher& matcher, const std::vector<const CHierNewsGroup*>& groups,
                        std::vector<const CHierNewsGroup*>& found, Clock::time_point deadline) {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i % s_nNamesPerReading == 0 && Clock::now() > deadline) {
            found.clear();
            return EMatchOutcome::Stopped;
        }
        if (matcher.Matches(groups[i]->m_pGroup->m_strName))
            found.push_back(groups[i]);
    }
    return EMatchOutcome::Done;
}

// Matching each group as the walk meets it, while its node is at hand,
// rather than through a list of them made first.
class CWalkingMatch {
public:
    CWalkingMatch(CGroupMatcher& matcher, std::vector<const CHierNewsGroup*>& found,
                  Clock::time_point deadline)
        : m_matcher(matcher), m_found(found), m_deadline(deadline) {}
    // False when the budget ran out.
    bool MatchBelow(const CHierNewsGroup* pFolder) {
        for (const CHierNewsGroup* pChild = pFolder->m_pFirstChild; pChild != nullptr;
             pChild = pChild->m_pNextSibling) {
            if (pChild->m_pGroup == nullptr) {
                if (!MatchBelow(pChild))
                    return false;
                continue;
            }
            if (m_nGroups++ % s_nNamesPerReading == 0 && Clock::now() > m_deadline)
                return false;
            if (m_matcher.Matches(pChild->m_pGroup->m_strName))
                m_found.push_back(pChild);
        }
        return true;
    }
    size_t Groups() const { return m_nGroups; }

private:
    CGroupMatcher& m_matcher;
    std::vector<const CHierNewsGroup*>& m_found;
    const Clock::time_point m_deadline;
    size_t m_nGroups = 0;
};

bool WriteAll(int fd, const void* pData, size_t nSize) {
    const char* p = static_cast<const char*>(pData);
    while (nSize > 0) {
        const ssize_t n = ::write(fd, p, nSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nSize -= static_cast<size_t>(n);
    }
    return true;
}

// The child: matches every name and writes the index of each match, then
// the count of names as an end mark. It leaves by _exit, running nothing of
// the parent's at exit.
[[noreturn]] void MatchInChild(CGroupMatcher& matcher,
                               const std::vector<const CHierNewsGroup*>& groups, int fd) {
    std::vector<uint32_t> buffer;
    buffer.reserve(4096);
    for (size_t i = 0; i < groups.size(); ++i) {
        if (matcher.Matches(groups[i]->m_pGroup->m_strName))
            buffer.push_back(static_cast<uint32_t>(i));
        if (buffer.size() == 4096) {
            if (!WriteAll(fd, buffer.data(), buffer.size() * sizeof(uint32_t)))
                ::_exit(1);
            buffer.clear();
        }
    }
    buffer.push_back(static_cast<uint32_t>(groups.size()));
    ::_exit(WriteAll(fd, buffer.data(), buffer.size() * sizeof(uint32_t)) ? 0 : 1);
}

EMatchOutcome MatchInChildProcess(CGroupMatcher& matcher,
                                  const std::vector<const CHierNewsGroup*>& groups,
                                  std::vector<const CHierNewsGroup*>& found,
                                  Clock::time_point deadline) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return MatchHere(matcher, groups, found, deadline);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return MatchHere(matcher, groups, found, deadline);
    }
    if (pid == 0) {
        ::close(fds[0]);
        MatchInChild(matcher, groups, fds[1]);
    }
    ::close(fds[1]);

    EMatchOutcome outcome = EMatchOutcome::Failed;
    std::vector<uint32_t> indexes;
    uint32_t nPartial = 0; // bytes of an index split between reads
    size_t nPartialBytes = 0;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            outcome = EMatchOutcome::Stopped;
            break;
        }
        pollfd poller{fds[0], POLLIN, 0};
        const int nReady = ::poll(&poller, 1, static_cast<int>(left.count()) + 1);
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady == 0)
            continue; // the deadline is checked above
        char chunk[16384];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the child ended: finished only if the end mark came
        for (ssize_t k = 0; k < n; ++k) {
            reinterpret_cast<char*>(&nPartial)[nPartialBytes++] = chunk[k];
            if (nPartialBytes == sizeof nPartial) {
                indexes.push_back(nPartial);
                nPartialBytes = 0;
            }
        }
        if (!indexes.empty() && indexes.back() == groups.size() && nPartialBytes == 0) {
            indexes.pop_back();
            outcome = EMatchOutcome::Done;
            break;
        }
    }
    ::close(fds[0]);
    if (outcome != EMatchOutcome::Done)
        ::kill(pid, SIGKILL);
    int nStatus = 0;
    while (::waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
    }
    if (outcome != EMatchOutcome::Done)
        return outcome;
    for (uint32_t i : indexes)
        if (i < groups.size())
            found.push_back(groups[i]);
    return outcome;
}
} // namespace

EMatchOutcome MatchGroupsWithinBudget(CGroupMatcher& matcher,
                                      std::initializer_list<const CHierNewsGroup*> folders,
                                      std::vector<const CHierNewsGroup*>& found, size_t& nGroups,
                                      std::chrono::milliseconds budget) {
    found.clear();
    const Clock::time_point deadline = Clock::now() + budget;
    if (matcher.HasBackReferences()) {
        std::vector<const CHierNewsGroup*> groups;
        groups.reserve(found.capacity());
        for (const CHierNewsGroup* pFolder : folders)
            GatherGroups(pFolder, groups);
        nGroups = groups.size();
        if (groups.empty())
            return EMatchOutcome::Done;
        return MatchInChildProcess(matcher, groups, found, deadline);
    }
    CWalkingMatch walk(matcher, found, deadline);
    for (const CHierNewsGroup* pFolder : folders) {
        if (!walk.MatchBelow(pFolder)) {
            found.clear();
            return EMatchOutcome::Stopped;
        }
    }
    nGroups = walk.Groups();
    return EMatchOutcome::Done;
}
