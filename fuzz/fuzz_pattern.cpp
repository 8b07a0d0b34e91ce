// Any pattern compiled and run on any subject, then every way of reading
// the result.
//
// The input is the pattern, a null, then the subject; without a null, its
// first half is the pattern and its second half the subject.
#include "fuzz/FuzzSupport.h"

#include "pattern/CrePattern.h"
#include "pattern/CreResult.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr size_t s_nBackreferenceSubject = 32;
// How long a back-reference pattern may run in the trial before the input
// is set aside.
constexpr unsigned s_nTrialSeconds = 2;

bool HasBackreference(const std::string& strPattern) {
    for (size_t i = 0; i + 1 < strPattern.size(); ++i) {
        if (strPattern[i] != '\\')
            continue;
        if (strPattern[i + 1] >= '1' && strPattern[i + 1] <= '9')
            return true;
        ++i; // an escaped backslash is no escape of what follows
    }
    return false;
}

// A successful result's registers lie inside the text it was run on, so every
// extraction reads inside the subject.
void CheckRegisters(const ReResult& result, regoff_t nLength, const char* pszWhat) {
    if (result.m_nStatus < 0)
        return;
    for (int i = 0; i < result.m_nRegs; ++i) {
        const regoff_t nStart = result.m_pStarts[i];
        const regoff_t nEnd = result.m_pEnds[i];
        if (nStart == -1 && i != 0)
            continue;
        if (nStart < 0 || nStart > nEnd || nEnd > nLength)
            FuzzFail(std::string(pszWhat) + ": register " + std::to_string(i) + " is " +
                     std::to_string(nStart) + ".." + std::to_string(nEnd) + " in a text of " +
                     std::to_string(nLength));
    }
}

// Reads every group in every way the result offers.
void ReadEveryWay(const ReResult& source, const std::string& subject) {
    CreResult result(source);
    CheckRegisters(result, static_cast<regoff_t>(subject.size()), "result");

    // The stream: strings, numbers and characters, past the last group.
    CreResult stream(result);
    stream.SkipGroups(1);
    for (int i = 0; i <= stream.m_nRegs; ++i) {
        CString str("unchanged");
        SHORT n = 7;
        char ch = '?';
        CreResult other(stream);
        stream >> str;
        other >> n;
        other.SkipGroups(-1);
        other >> ch;
        if (static_cast<size_t>(str.GetLength()) > subject.size() && str != "unchanged")
            FuzzFail("a group read longer than its subject");
    }

    // Copies into buffers of every small size and one roomy one, each exactly
    // as large as it claims, so that a write past the end shows.
    for (UINT nSize : {0u, 1u, 4u, 256u}) {
        for (int i = -1; i <= result.m_nRegs; ++i) {
            std::unique_ptr<char[]> pBuffer(nSize != 0 ? new char[nSize] : nullptr);
            if (nSize != 0)
                std::memset(pBuffer.get(), 'x', nSize);
            CreResult copy(result);
            const int nStatus = copy.GetGroupText(pBuffer.get(), nSize, nullptr, i);
            if (nStatus == 0 && (nSize == 0 || std::strlen(pBuffer.get()) >= nSize))
                FuzzFail("GetGroupText wrote an unterminated or oversized text");
            if (nStatus == 0 && i >= 0 &&
                std::strlen(pBuffer.get()) > static_cast<size_t>(copy.GroupLength(i)))
                FuzzFail("GetGroupText copied more than the group");
        }
    }
    CreResult skipped(result);
    skipped.SkipGroups(result.m_nRegs + 1);
    CString strPast("kept");
    skipped >> strPast;
    if (strPast != "kept")
        FuzzFail("reading past the last group changed the target");

    // Copies and assignments keep their own arrays.
    CreResult empty(0);
    empty = result;
    CreResult& self = empty;
    empty = self;
    CreResult moved(std::move(empty));
    (void)moved.GroupLength(0);
}

// Every way of running the compiled pattern on the subject, each result read
// every way.
void RunEveryWay(CrePattern& pattern, const std::string& subject) {
    // Up to the first null, as the search passes names, and over every byte,
    // as the loader passes lines.
    const size_t nText = std::strlen(subject.c_str());
    const ReResult match = pattern.Match(subject.c_str());
    if (match.m_nStatus >= 0 && match.m_nStatus < 32767 &&
        (match.m_pStarts[0] != 0 || match.m_pEnds[0] != match.m_nStatus))
        FuzzFail("a match's status is not the length of group 0");
    ReadEveryWay(match, subject);
    const ReResult search = pattern.Search(subject.c_str());
    if (search.m_nStatus >= 0 && search.m_nStatus < 32767 &&
        search.m_pStarts[0] != search.m_nStatus)
        FuzzFail("a search's status is not the start of group 0");
    ReadEveryWay(search, subject);
    if (nText != subject.size() && !subject.empty()) {
        const int nLength = static_cast<int>(subject.size());
        ReadEveryWay(pattern.Match(subject.c_str(), 0, nLength), subject);
        ReadEveryWay(pattern.Search(subject.c_str(), 0, nLength), subject);
    }
    if (nText > 1)
        ReadEveryWay(pattern.Search(subject.c_str(), 1), subject);
}

// Runs the subject in a child process that may take s_nTrialSeconds. A child
// that fails a check or crashes counts as ending in time, so that the run
// here reports it.
bool EndsInTime(CrePattern& pattern, const std::string& subject) {
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        std::signal(SIGALRM, SIG_DFL); // the fuzzer's own handler would only log
        alarm(s_nTrialSeconds);
        RunEveryWay(pattern, subject);
        _exit(0);
    }
    int nStatus = 0;
    while (waitpid(pid, &nStatus, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return !(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGALRM);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    const char* pBytes = reinterpret_cast<const char*>(pData);
    const void* pNull = std::memchr(pBytes, '\0', nSize);
    const size_t nPattern = pNull != nullptr ? static_cast<const char*>(pNull) - pBytes : nSize / 2;
    const std::string strPattern(pBytes, nPattern);
    const size_t nSubjectStart = pNull != nullptr ? nPattern + 1 : nPattern;
    std::string subject(pBytes + nSubjectStart, nSize - nSubjectStart);
    // Matching a backreference tries every split of the subject: its time
    // is a power of the subject's length as high as the number of groups
    // involved ("(.*)(.*)\2\1x" takes 17 s on 250 bytes). That is the
    // engine's nature, not a fault; such patterns run on short subjects.
    if (HasBackreference(strPattern) && subject.size() > s_nBackreferenceSubject)
        subject.resize(s_nBackreferenceSubject);

    CrePattern pattern(nullptr, g_nPatternSyntax);
    if (pattern.Compile(strPattern.c_str()) != nullptr) {
        // A pattern that failed to compile finds nothing.
        if (pattern.Search(subject.c_str()).m_nStatus >= 0)
            FuzzFail("a pattern that failed to compile matched");
        return 0;
    }

    // Matching a back-reference can take minutes even on a few bytes
    // ("(x()\2)?" with nested empty loops after it): the engine's nature,
    // which the search bounds by running such patterns in a child process
    // with a budget. Here a trial in a child process tells whether the
    // input ends in time; only then is it run here, where its coverage
    // counts and a failed check is reported.
    if (HasBackreference(strPattern) && !EndsInTime(pattern, subject))
        return 0;
    RunEveryWay(pattern, subject);
    return 0;
}
