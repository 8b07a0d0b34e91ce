// Any names placed under the top folders, then the whole tree folded.
//
// Each name goes in once with the sibling index that loading uses and once
// by walking the child chains; the two trees must come out the same, before
// and after folding, and after the first is packed. Then a search for every group copies both trees
// into a results folder, once as the search does and once by walking.
#include "fuzz/FuzzSupport.h"

#include "model/FolderManager.h"
#include "model/TreeArena.h"
#include "model/TreeOutline.h"
#include "model/TreePacking.h"
#include "platform/core/collate.h"
#include "platform/core/resources.h"
#include "tests/model/WalkedSearch.h"

#include <cstring>
#include <memory>
#include <string>

namespace {
// The comparison insertion relies on: 0 only for equal bytes (up to the
// first null), antisymmetric, and the same order as the collation keys the
// sibling index sorts by.
void CheckCollation(const std::string& a, const std::string& b) {
    const int nAB = lstrcmp(a.c_str(), b.c_str());
    const int nBA = lstrcmp(b.c_str(), a.c_str());
    const bool bEqual = std::strcmp(a.c_str(), b.c_str()) == 0;
    if ((nAB == 0) != bEqual || (nAB < 0) != (nBA > 0) || (nAB == 0) != (nBA == 0))
        FuzzFail("lstrcmp is not a strict order on \"" + a + "\" and \"" + b + "\"");
    std::string keyA, keyB;
    AfxAppendCollationKey(a.c_str(), keyA);
    AfxAppendCollationKey(b.c_str(), keyB);
    const int nKeys = keyA.compare(keyB);
    if ((nKeys < 0) != (nAB < 0) || (nKeys == 0) != (nAB == 0))
        FuzzFail("collation keys disagree with lstrcmp on \"" + a + "\" and \"" + b + "\"");
}

// Builds an empty manager (the working directory holds an empty newsrc) and
// places every name, alternately subscribed and unsubscribed. The indexed
// tree's records are made in the top folders' arenas, as loading makes them,
// so that packing it lets group nodes show the ends of their records' names;
// the walked tree's are made on the heap.
std::unique_ptr<CFolderManager> Place(const std::vector<std::string_view>& names, bool bIndexed) {
    auto pManager = std::make_unique<CFolderManager>();
    std::unique_ptr<CFolderManager::CInsertBatch> pBatch;
    if (bIndexed)
        pBatch = std::make_unique<CFolderManager::CInsertBatch>(*pManager);
    bool bSubscribed = true;
    int nLine = 0;
    for (std::string_view name : names) {
        ++nLine;
        CHierNewsGroup* pTop = bSubscribed ? pManager->m_pSubscribed : pManager->m_pUnsubscribed;
        pManager->InsertGroup(pTop, bIndexed ? NewRecordBelow(pTop, name, nLine % 4 == 0, 0)
                                             : new CNewsGroup(CString(name), nLine % 4 == 0, 0));
        bSubscribed = !bSubscribed;
    }
    return pManager;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    AfxRegisterResources();
    CFuzzPrivateDirectory here;
    static bool s_bEmptyNewsrc = false;
    if (!s_bEmptyNewsrc) {
        FuzzWriteFile("newsrc", nullptr, 0);
        s_bEmptyNewsrc = true;
    }

    const std::vector<std::string_view> names = FuzzSplitLines(pData, nSize);
    for (size_t i = 1; i < names.size(); ++i)
        CheckCollation(std::string(names[i - 1]), std::string(names[i]));

    auto pIndexed = Place(names, true);
    auto pWalked = Place(names, false);
    if (TreeOutline(pIndexed->m_pRoot) != TreeOutline(pWalked->m_pRoot))
        FuzzFail("the sibling index placed the names differently:\n" +
                 TreeOutline(pIndexed->m_pRoot) + "---- walked:\n" + TreeOutline(pWalked->m_pRoot));
    FuzzWalkTree(pIndexed->m_pRoot);

    pIndexed->m_pRoot->Fold();
    pWalked->m_pRoot->Fold();
    if (TreeOutline(pIndexed->m_pRoot) != TreeOutline(pWalked->m_pRoot))
        FuzzFail("folding gave different trees");
    FuzzWalkTree(pIndexed->m_pRoot);
    // Made anew in tree order as loading does: the tree stays what it was.
    PackInTreeOrder(pIndexed->m_pSubscribed);
    PackInTreeOrder(pIndexed->m_pUnsubscribed);
    if (TreeOutline(pIndexed->m_pRoot) != TreeOutline(pWalked->m_pRoot))
        FuzzFail("packing changed the tree:\n" + TreeOutline(pIndexed->m_pRoot));

    pIndexed->SearchGroups(".");
    SearchByWalking(*pWalked, ".");
    if (TreeOutline(pIndexed->m_pRoot) != TreeOutline(pWalked->m_pRoot))
        FuzzFail("the search placed its copies differently:\n" + TreeOutline(pIndexed->m_pRoot) +
                 "---- walked:\n" + TreeOutline(pWalked->m_pRoot));
    FuzzWalkTree(pIndexed->m_pRoot);
    return 0;
}
