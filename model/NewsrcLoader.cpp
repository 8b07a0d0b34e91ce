// Loading newsrc into the tree: the folder manager's constructor.
#include "model/FolderManager.h"

#include "pattern/CreResult.h"
#include "pattern/RePattern.h"
#include "platform/core/appservices.h"
#include "platform/core/file.h"
#include "platform/core/format.h"
#include "platform/core/resources.h"
#include "resources/resource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <memory>
#include <vector>

namespace {
// A line is a name, its mark (":" subscribed, "!" not), and optionally a
// space, an s-number and the ranges already read:
//   comp.lang.c: 1-1234,1240      alt.test! s12 1-40      news.answers:
// The name is the longest that leaves a valid tail, so a name may itself
// contain a mark ("odd:name: 1-3" is the group odd:name). The tail after a
// bare mark is optional as a whole, so a line may end in its mark.
const char s_szLinePattern[] = "(.*)([!:]) ?(s([0-9]+))?( .*)?$";

// Only the start of a line is parsed, as far as a 16-bit match length and
// name length allow with room to spare; the rest of a long line is ranges.
constexpr int s_nParsedLength = 255;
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
// The parsed lines waiting to be placed: their names one after another in
// one block, which costs no allocation per line while the engine matches.
struct ParsedLines {
    struct Line {
        size_t nOffset;
        uint16_t nLength;
        bool bSubscribed;
        bool bHasArticles;
    };
    std::string names;
    std::vector<Line> lines;

    std::string_view NameOf(const Line& line) const {
        return std::string_view(names).substr(line.nOffset, line.nLength);
    }
};

// Reads and parses every line, reporting progress as it goes; returns whether
// a line failed to parse. A read error ends the file early: what was read
// stays.
BOOL ReadNewsrcLines(CStdioFile& file, RePattern& linePattern, LPCSTR pszStatusFormat,
                     ParsedLines& parsed) {
    BOOL bSyntaxError = FALSE;
    int nLine = 0;
    CString strLine;
    // Names take less room than the file; pages reserved and not used cost
    // nothing.
    parsed.names.reserve(static_cast<size_t>(
        std::min<unsigned long long>(file.GetLength64(), 1ULL << 32)));
    parsed.lines.reserve(static_cast<size_t>(
        std::min<unsigned long long>(file.GetLength64() / 32, 1ULL << 26)));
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
            const int nLength = std::min(strLine.GetLength(), s_nParsedLength);
            CreResult result = linePattern.Match(strLine, 0, nLength);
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
            const size_t nNameLength = std::strlen(szName);
            parsed.lines.push_back({parsed.names.size(), static_cast<uint16_t>(nNameLength),
                                    chMark == ':', nLine % 4 == 0});
            parsed.names.append(szName, nNameLength);
        }
    } catch (const CFileException&) {
    }
    return bSyntaxError;
}

// The order in which to place the parsed lines: grouped by top folder and
// first component, each group in file order. Groups touch disjoint subtrees
// (a group only ever changes the node of its first component and what lies
// below it; the top folder's chain comes out sorted whatever the order), so
// the tree is the one that file order gives, while each group's subtree stays
// in the caches as it grows. Placing a shuffled 10^5-line list this way took
// 125 ms instead of 162 ms.
std::vector<uint32_t> PlacementOrder(const ParsedLines& parsed) {
    std::unordered_map<std::string_view, uint32_t> groupsOf[2];
    std::vector<uint32_t> groupOfLine(parsed.lines.size());
    std::vector<uint32_t> firstOfGroup; // counts first, then starts
    for (size_t i = 0; i < parsed.lines.size(); ++i) {
        std::string_view name = parsed.NameOf(parsed.lines[i]);
        std::string_view first = name.substr(0, name.find_first_of(". "));
        auto [it, bNew] = groupsOf[parsed.lines[i].bSubscribed].try_emplace(
            first, static_cast<uint32_t>(firstOfGroup.size()));
        if (bNew)
            firstOfGroup.push_back(0);
        groupOfLine[i] = it->second;
        ++firstOfGroup[it->second];
    }
    uint32_t nStart = 0;
    for (uint32_t& n : firstOfGroup)
        nStart += std::exchange(n, nStart);
    std::vector<uint32_t> order(parsed.lines.size());
    for (size_t i = 0; i < parsed.lines.size(); ++i)
        order[firstOfGroup[groupOfLine[i]]++] = static_cast<uint32_t>(i);
    return order;
}
} // namespace

void CFolderManager::LoadNewsrc() {
    RePattern linePattern(s_szLinePattern, g_nPatternSyntax);
    AfxSetStatusPercent(0);
    char szStatusFormat[64];
    AfxLoadString(IDS_READING_LINE, szStatusFormat, sizeof szStatusFormat);
    BOOL bSyntaxError = FALSE;

    CStdioFile file;
    if (file.Open("newsrc", CFile::modeRead | CFile::typeText)) {
        // All lines are matched first and placed afterwards, so that each
        // phase keeps its own working set in the caches: matching a shuffled
        // whole-server list amid insertions took 29 % longer than matching it
        // alone. The placement order gives the tree of file order.
        ParsedLines parsed;
        bSyntaxError = ReadNewsrcLines(file, linePattern, szStatusFormat, parsed);
        CInsertBatch batch(*this, TRUE, parsed.lines.size()); // the top folders start empty
        const std::vector<uint32_t> order = PlacementOrder(parsed);
        for (size_t k = 0; k < order.size(); ++k) {
            const ParsedLines::Line& line = parsed.lines[order[k]];
            InsertGroup(line.bSubscribed ? m_pSubscribed : m_pUnsubscribed,
                        new CNewsGroup(CString(parsed.NameOf(line)), line.bHasArticles, 0));
        }
    } else {
        CInsertBatch batch(*this, TRUE);
        LoadBuiltInGroups();
    }
    AfxSetStatusPercent(0);
    m_pRoot->Fold();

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
