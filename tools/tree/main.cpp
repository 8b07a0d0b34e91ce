// pelix-tree: the newsgroup tree that start-up would build here, as text.
#include "model/FolderManager.h"
#include "model/TreeOutline.h"
#include "platform/core/resources.h"
#include "tools/tree/ConsoleServices.h"

#include <cstdio>
#include <memory>
#include <string>

int main() {
    AfxRegisterResources();
    CConsoleServices services;
    AfxSetAppServices(&services);
    auto pManager = std::make_unique<CFolderManager>();
    std::string outline = TreeOutline(pManager->m_pRoot);
    std::fwrite(outline.data(), 1, outline.size(), stdout);
    // The manager is destroyed while the services are still registered; the pointer is then
    // cleared before the local object it refers to goes away.
    pManager.reset();
    AfxSetAppServices(nullptr);
    // Text may still be buffered, so a failed flush gives exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
