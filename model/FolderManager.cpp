#include "model/FolderManager.h"

#include "model/InsertFingers.h"
#include "model/SiblingIndex.h"
#include "model/TreeArena.h"
#include "platform/core/appservices.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CFolderManager, CObject)

CFolderManager::CFolderManager() : CFolderManager("newsrc") {}

CFolderManager::CFolderManager(LPCSTR lpszNewsrcPath) {
    // The wait cursor and the red lamp cover the whole construction.
    CLongOperation wait;
    BuildTop();
    LoadNewsrc(lpszNewsrcPath);
}

CFolderManager::~CFolderManager() {
    // The search's results go first: their records may show names kept in
    // the arenas of the folders they were copied from. Deleting the root's
    // chain in order does that too; this keeps it so whatever the order.
    if (m_bHaveResults) {
        CHierNewsGroup* pResults = m_pRoot->m_pFirstChild;
        m_pRoot->m_pFirstChild = pResults->m_pNextSibling;
        pResults->m_pNextSibling = nullptr;
        // Told where those names lie, its records arena need not read them.
        if (CArenaFolder* pArenaResults = AsArenaFolder(pResults)) {
            for (CHierNewsGroup* pSource : {m_pSubscribed, m_pUnsubscribed}) {
                if (CArenaFolder* pArenaSource = AsArenaFolder(pSource))
                    pArenaResults->Records().NoteNamesShownFrom(pArenaSource->Records().Names());
            }
        }
        delete pResults;
    }
    delete m_pRoot;
}

void CFolderManager::BuildTop() {
    m_bHaveResults = FALSE;
    m_pRoot = new CHierNewsGroup("(root)", FALSE);
    CString strTitle;
    strTitle.LoadString(IDS_SUBSCRIBED);
    m_pSubscribed = new CArenaFolder(strTitle, FALSE);
    strTitle.LoadString(IDS_UNSUBSCRIBED);
    m_pUnsubscribed = new CArenaFolder(strTitle, FALSE);
    m_pRoot->m_pFirstChild = m_pSubscribed;
    m_pSubscribed->m_pNextSibling = m_pUnsubscribed;
}

CFolderManager::CInsertBatch::CInsertBatch(CFolderManager& manager, BOOL bChainsOrdered,
                                           size_t nExpectedGroups)
    : m_manager(manager) {
    // A group brings up to about 1.6 nodes before folding, in real lists
    // and generated ones.
    if (m_manager.m_pSiblingIndex == nullptr) {
        m_manager.m_pSiblingIndex =
            std::make_unique<CSiblingIndex>(bChainsOrdered != FALSE, nExpectedGroups * 8 / 5);
        m_bOwnsIndex = true;
    }
}

CFolderManager::CInsertBatch::~CInsertBatch() {
    if (m_bOwnsIndex)
        m_manager.m_pSiblingIndex.reset();
}

CFolderManager::CInOrderBatch::CInOrderBatch(CFolderManager& manager, bool bAnyOrderChains)
    : m_manager(manager) {
    m_manager.m_pFingers = std::make_unique<CInsertFingers>(bAnyOrderChains);
}

CFolderManager::CInOrderBatch::~CInOrderBatch() {
    m_manager.m_pFingers.reset();
}
