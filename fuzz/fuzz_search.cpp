// Any search pattern over the built-in group list, twice in a row.
#include "fuzz/FuzzSupport.h"

#include "model/FolderManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    FuzzUseStrings();
    // No newsrc here, so every manager loads the built-in list.
    CFuzzPrivateDirectory here;

    // The pattern is what the Find dialog holds: text up to its first null.
    const CString strPattern(reinterpret_cast<const char*>(pData), static_cast<int>(nSize));
    auto* pManager = new CFolderManager;
    pManager->SearchGroups(strPattern.GetString());
    FuzzWalkTree(pManager->m_pRoot);
    pManager->SearchGroups(strPattern.GetString());
    FuzzWalkTree(pManager->m_pRoot, false);
    delete pManager;
    return 0;
}
