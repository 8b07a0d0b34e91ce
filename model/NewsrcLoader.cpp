// Loading newsrc into the tree: the folder manager's constructor.
#include "model/FolderManager.h"
#include "model/TreeArena.h"
#include "model/TreePacking.h"

#include "model/NewsrcLineRecogniser.h"
#include "model/ParsedNewsrc.h"
#include "pattern/CreResult.h"
#include "pattern/RePattern.h"
#include "platform/core/appservices.h"
#include "platform/core/file.h"
#include "platform/core/format.h"
#include "platform/core/resources.h"
#include "resources/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// A line is a name, its mark (":" subscribed, "!" not), optionally a space
// and an s-number, then a space and the ranges already read:
//   comp.lang.c: 1-1234,1240      alt.test! s12 1-40
// The name is the longest that leaves a valid tail, so a name may itself
// contain a mark ("odd:name: 1-3" is the group odd:name). Many newsreaders
// write a bare mark at the end of a line ("alt.test!", "news.answers:"):
// such a line is taken apart by the bare-mark pattern, whose tail is
// optional as a whole, but only when the line pattern refuses it: tried
// first, it would take "x.y: 1-3:" as the group "x.y: 1-3" instead of x.y.
// Both are in model/NewsrcLineRecogniser.h, whose recogniser parses the
// usual lines as they do, at a fraction of the engine's cost.
const char* const s_szLinePattern = g_szNewsrcLinePattern;
const char* const s_szBareMarkPattern = g_szNewsrcBareMarkPattern;
constexpr int s_nParsedLength = g_nNewsrcParsedLength;
} // namespace

// The share of the file read, 1 to 100, in 64 bits so that files beyond
// 42 MB do not overflow; never 0 while a line is being processed.
int NewsrcLoadPercent(unsigned long long nPosition, unsigned long long nLength) {
    if (nLength == 0)
        return 1;
    unsigned long long nPercent = nPosition * 100 / nLength;
    if (nPosition > nLength)
        nPercent = 100;
    return nPercent == 0 ? 1 : static_cast<int>(nPercent);
}

namespace {
// Reads and parses every line, reporting progress as it goes; returns whether
// a line failed to parse. A read error ends the file early: what was read
// stays.
BOOL ReadNewsrcLines(CStdioFile& file, RePattern& linePattern, RePattern& bareMarkPattern,
                     LPCSTR pszStatusFormat, CParsedNewsrc& parsed) {
    BOOL bSyntaxError = FALSE;
    int nLine = 0;
    CString strLine;
    try {
        while (file.ReadString(strLine)) {
            if (nLine % 100 == 0) {
                char szStatus[128];
                wsprintf(szStatus, pszStatusFormat, nLine);
                AfxSetStatusText(szStatus, TRUE);
            }
            AfxSetStatusPercent(NewsrcLoadPercent(file.GetPosition64(), file.GetLength64()));
            ++nLine;

            // The length is passed, so "$" finds the end of the parsed part
            // and a null byte in a line does not end it early.
            const int nParsed = std::min(strLine.GetLength(), s_nParsedLength);
            CNewsrcLineRegisters regs;
            if (RecogniseNewsrcLine(strLine, nParsed, regs)) {
                // Like extraction into a string, a null byte ends the name.
                LPCSTR pszName = static_cast<LPCSTR>(strLine) + regs.starts[1];
                const size_t nName =
                    strnlen(pszName, static_cast<size_t>(regs.ends[1] - regs.starts[1]));
                const char chMark = static_cast<LPCSTR>(strLine)[regs.starts[2]];
                parsed.Add(std::string_view(pszName, nName), chMark == ':', nLine % 4 == 0);
                continue;
            }
            CreResult result = linePattern.Match(strLine, 0, nParsed);
            if (result.m_nStatus < 0)
                result = bareMarkPattern.Match(strLine, 0, nParsed);
            if (result.m_nStatus < 0) {
                bSyntaxError = TRUE;
                continue;
            }
            // Group 1 into a buffer that holds any group of the parsed part;
            // like extraction into a string, a null byte ends the name.
            char szName[s_nParsedLength + 1] = "";
            char chMark = 0;
            result.SkipGroups(1);
            result.GetGroupText(szName, sizeof szName);
            result >> chMark;
            parsed.Add(szName, chMark == ':', nLine % 4 == 0);
        }
    } catch (const CFileException&) {
    }
    return bSyntaxError;
}
} // namespace

namespace {
// Opens the file for reading when it is a regular file. A FIFO without a
// writer would block the open, and a device such as /dev/zero behind a
// symbolic link never ends; either is treated as a file that cannot be
// opened. The name is opened without blocking and checked on that
// descriptor, and the file then opened through the descriptor's own entry,
// so the file read is the one checked even if the name changes meanwhile.
BOOL OpenRegularFile(CStdioFile& file, const char* pszName) {
    const int fd = ::open(pszName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    struct stat st {};
    BOOL bOpened = FALSE;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char szPath[64];
        std::snprintf(szPath, sizeof szPath, "/proc/self/fd/%d", fd);
        bOpened = file.Open(szPath, CFile::modeRead | CFile::typeText);
    }
    ::close(fd);
    return bOpened;
}
} // namespace

void CFolderManager::LoadNewsrc(LPCSTR lpszNewsrcPath) {
    RePattern linePattern(s_szLinePattern, g_nPatternSyntax);
    RePattern bareMarkPattern(s_szBareMarkPattern, g_nPatternSyntax);
    AfxSetStatusPercent(0);
    char szStatusFormat[64];
    AfxLoadString(IDS_READING_LINE, szStatusFormat, sizeof szStatusFormat);
    BOOL bSyntaxError = FALSE;

    CStdioFile file;
    if (OpenRegularFile(file, lpszNewsrcPath)) {
        // All lines are matched first and placed afterwards, so that each
        // phase keeps its own working set in the caches: matching a shuffled
        // whole-server list amid insertions took 29 % longer than matching it
        // alone.
        CArenaFolder* pSubscribed = AsArenaFolder(m_pSubscribed);
        CArenaFolder* pUnsubscribed = AsArenaFolder(m_pUnsubscribed);
        CTreeArena spareNames; // for a top folder without arenas, whose records copy names
        CParsedNewsrc parsed(pUnsubscribed != nullptr ? pUnsubscribed->Records().Names()
                                                      : spareNames,
                             pSubscribed != nullptr ? pSubscribed->Records().Names() : spareNames);
        bSyntaxError = ReadNewsrcLines(file, linePattern, bareMarkPattern, szStatusFormat, parsed);
        PlaceParsedLines(parsed);
    } else {
        CInsertBatch batch(*this, TRUE);
        LoadBuiltInGroups();
    }
    AfxSetStatusPercent(0);
    m_pRoot->Fold();
    PackInTreeOrder(m_pSubscribed);
    PackInTreeOrder(m_pUnsubscribed);
    for (CHierNewsGroup* pTop : {m_pSubscribed, m_pUnsubscribed}) {
        if (CArenaFolder* pArenaFolder = AsArenaFolder(pTop))
            pArenaFolder->ReleaseUnusedTails();
    }

    CString strText;
    strText.LoadString(IDS_LOAD_COMPLETE);
    AfxSetStatusText(strText, TRUE);
    if (bSyntaxError) {
        strText.LoadString(IDS_NEWSRC_SYNTAX_ERROR);
        AfxMessageBox(strText, MB_OK);
    }
    // The file closes, then the pattern is released, then the long operation
    // in the constructor ends.
}
