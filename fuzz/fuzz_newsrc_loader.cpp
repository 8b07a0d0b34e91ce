// newsrc as the folder manager's constructor reads it: any bytes.
#include "fuzz/FuzzSupport.h"

#include "model/FolderManager.h"
#include "platform/core/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    AfxRegisterResources();
    CFuzzPrivateDirectory here;
    FuzzWriteFile("newsrc", pData, nSize);

    auto* pManager = new CFolderManager;
    FuzzWalkTree(pManager->m_pRoot);
    delete pManager;
    return 0;
}
