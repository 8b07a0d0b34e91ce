/*
 * Supplies the fuzz targets with a scratch directory, file and line helpers, and a structural
 * check of item trees. A CFuzzPrivateDirectory has to be alive before FuzzWriteFile is given a
 * relative name, or the file lands in the fuzzer's own directory. FuzzWalkTree visits the tree and
 * hands each item to CheckItem for its own state, then compares it with its parent and previous
 * sibling itself. Failures in these helpers end in FuzzFail, which does not return.
 */
#include "fuzz/FuzzSupport.h"

#include "hierlist/HierListItem.h"
#include "platform/core/collate.h"
#include "platform/core/cstring.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {
// The process's private directory, made on first use. It goes when the
// fuzzer ends normally; a crash leaves it for a look.
const CTempDirectory& PrivateDirectory() {
    static const CTempDirectory s_dir("pelix-fuzz");
    return s_dir;
}
} // namespace

CFuzzPrivateDirectory::CFuzzPrivateDirectory() {
    try {
        m_pScope = std::make_unique<CCurrentDirectoryScope>(PrivateDirectory().Path());
    } catch (const std::exception& e) {
        FuzzFail(e.what());
    }
}

void FuzzWriteFile(const char* pszName, const uint8_t* pData, size_t nSize) {
    FILE* pFile = std::fopen(pszName, "wb");
    // An empty input skips fwrite, so pData may be null then; the file is still created or
    // truncated.
    if (pFile == nullptr || (nSize != 0 && std::fwrite(pData, 1, nSize, pFile) != nSize))
        FuzzFail(std::string("cannot write ") + pszName);
    std::fclose(pFile);
}

void FuzzFail(const std::string& strWhat) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", strWhat.c_str());
    std::abort();
}

// The views point into pData, so they are valid only as long as that buffer is.
std::vector<std::string_view> FuzzSplitLines(const uint8_t* pData, size_t nSize) {
    std::vector<std::string_view> lines;
    std::string_view rest(reinterpret_cast<const char*>(pData), nSize);
    while (!rest.empty()) {
        size_t nEnd = rest.find('\n');
        if (nEnd == std::string_view::npos)
            nEnd = rest.size();
        lines.push_back(rest.substr(0, nEnd));
        // The line feed goes with its line: "a\n\nb" gives "a", "" and "b", while "a\n" gives only
        // "a".
        rest.remove_prefix(nEnd == rest.size() ? nEnd : nEnd + 1);
    }
    return lines;
}

namespace {
// The picture cell tells a filled (has-articles) picture from an empty one.
bool ShowsFilled(SHORT nColumn) {
    // Columns 1 and 3 are the filled closed and open folders; for items that do not expand the
    // order is reversed, 4 being filled and 5 empty.
    return nColumn == 1 || nColumn == 3 || nColumn == 4;
}

// The name component an item was inserted under: its text up to the first
// ".", which folding appends the merged names after.
CString InsertedComponent(const CString& strText) {
    int nDot = 0;
    while (nDot < strText.GetLength() && strText[nDot] != '.')
        ++nDot;
    return strText.Left(nDot);
}

std::string Quoted(const CString& str) {
    return "\"" + std::string(str.View()) + "\"";
}

void CheckItem(CHierListItem* pItem, const CString& strText) {
    const BOOL bExpands = pItem->HasChildren();
    const SHORT nRow = pItem->GetImageRow();
    const SHORT nColumn = pItem->GetImageColumn();
    if (nRow != (bExpands ? 2 : 3))
        FuzzFail("picture row " + std::to_string(nRow) + " of " + Quoted(strText));
    // The open state is tested first, so an item marked expanded must show column 2 or 3 whatever
    // HasChildren says.
    const bool bColumnFits = pItem->m_bExpanded ? (nColumn == 2 || nColumn == 3)
                             : bExpands         ? (nColumn == 0 || nColumn == 1)
                                                : (nColumn == 4 || nColumn == 5);
    if (!bColumnFits)
        FuzzFail("picture column " + std::to_string(nColumn) + " of " + Quoted(strText));
    if (!bExpands && pItem->GetFirstChild() != nullptr)
        FuzzFail("an item that does not expand has children: " + Quoted(strText));
}
} // namespace

size_t FuzzWalkTree(CHierListItem* pRoot, bool bCheckOrder) {
    struct Pending {
        CHierListItem* pParent;
        int nDepth; // 0 for the root
    };
    // An explicit stack keeps deeply nested names from exhausting the call stack.
    std::vector<Pending> stack{{pRoot, 0}};
    size_t nItems = 0;
    while (!stack.empty()) {
        const Pending parent = stack.back();
        stack.pop_back();
        const CString strParent = parent.pParent->GetText();
        const bool bParentFilled = ShowsFilled(parent.pParent->GetImageColumn());
        // The root's own level is never consulted; below it, a parent at level 0 expects children
        // at level 1.
        const SHORT nExpected =
            parent.nDepth == 0 ? 0 : static_cast<SHORT>(parent.pParent->GetLevel() + 1);
        CString strPrevious;
        bool bFirst = true;
        for (CHierListItem* pChild = parent.pParent->GetFirstChild(); pChild != nullptr;
             pChild = pChild->GetNextSibling()) {
            ++nItems;
            const CString strText = pChild->GetText();
            CheckItem(pChild, strText);
            if (pChild->GetLevel() != nExpected)
                FuzzFail("level " + std::to_string(pChild->GetLevel()) + " of " + Quoted(strText) +
                         " below " + Quoted(strParent) + ", expected " + std::to_string(nExpected));
            if (parent.nDepth >= 1) {
                // Below a top folder: insertion order and the flag's spread.
                const CString strComponent = InsertedComponent(strText);
                // Only components are compared: "h1.a" before "h1-a" passes as "h1" before "h1-a".
                // Equal components fail too, so duplicates are caught.
                if (bCheckOrder && !bFirst && lstrcmp(strPrevious, strComponent) >= 0)
                    FuzzFail("siblings out of order below " + Quoted(strParent) + ": " +
                             Quoted(strPrevious) + " then " + Quoted(strComponent));
                strPrevious = strComponent;
                // Top folders, at depth 1, are exempt. The check runs one way: a filled folder
                // without a filled child passes.
                if (parent.nDepth >= 2 && ShowsFilled(pChild->GetImageColumn()) && !bParentFilled)
                    FuzzFail("folder " + Quoted(strParent) + " is not filled though " +
                             Quoted(strText) + " is");
            }
            bFirst = false;
            stack.push_back({pChild, parent.nDepth + 1});
        }
    }
    return nItems;
}
