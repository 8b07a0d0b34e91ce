// The line recogniser against the two patterns it stands in for, on any
// bytes as the parsed part of a line: where it takes the line, the
// registers must be the ones the patterns give; where it declines a line
// without a newline, neither pattern may match it.
#include "fuzz/FuzzSupport.h"

#include "model/NewsrcLineRecogniser.h"
#include "pattern/RePattern.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    static RePattern linePattern(g_szNewsrcLinePattern, g_nPatternSyntax);
    static RePattern bareMarkPattern(g_szNewsrcBareMarkPattern, g_nPatternSyntax);
    const std::string line(reinterpret_cast<const char*>(pData), nSize);
    const int nLength = static_cast<int>(nSize);

    CNewsrcLineRegisters regs;
    const bool bTaken = RecogniseNewsrcLine(line.data(), nLength, regs);
    if (nSize == 0 || nSize > static_cast<size_t>(g_nNewsrcParsedLength)) {
        if (bTaken)
            FuzzFail("took a window the loader never passes");
        return 0;
    }
    ReResult result = linePattern.Match(line.data(), 0, nLength);
    if (result.m_nStatus < 0)
        result = bareMarkPattern.Match(line.data(), 0, nLength);
    if (!bTaken) {
        if (result.m_nStatus >= 0 && line.find('\n') == std::string::npos)
            FuzzFail("declined a line without a newline that the patterns match");
        return 0;
    }
    if (result.m_nStatus != regs.nStatus || result.m_nRegs != regs.nRegs)
        FuzzFail("status " + std::to_string(result.m_nStatus) + " of " +
                 std::to_string(result.m_nRegs) + " registers, recogniser " +
                 std::to_string(regs.nStatus) + " of " + std::to_string(regs.nRegs));
    for (int i = 0; i < regs.nRegs; ++i) {
        if (result.m_pStarts[i] != regs.starts[i] || result.m_pEnds[i] != regs.ends[i])
            FuzzFail("group " + std::to_string(i) + ": " + std::to_string(result.m_pStarts[i]) +
                     "-" + std::to_string(result.m_pEnds[i]) + ", recogniser " +
                     std::to_string(regs.starts[i]) + "-" + std::to_string(regs.ends[i]));
    }
    return 0;
}
