// pelix-drive: pelix with the automation driver in place of the person.
//
//   pelix-drive [--visible] [script]
//
// Commands come from the script file, or from standard input without one.
// Offscreen unless --visible asks for a real window.
#include "tools/drive/DriveApp.h"
#include "tools/drive/Driver.h"

#include "platform/core/resources.h"
#include "platform/gui/automation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

// The one application object, built before main as pelix's own is.
CDriveApp theApp;

int main(int argc, char** argv) {
    // The driver starts the program without AfxWinMain, so it registers the
    // program's resources itself.
    AfxRegisterResources();
    bool bVisible = false;
    const char* pszScript = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--visible") == 0) {
            bVisible = true;
        } else if (pszScript == nullptr && argv[i][0] != '-') {
            pszScript = argv[i];
        } else {
            std::fprintf(stderr, "usage: pelix-drive [--visible] [script]\n");
            return 2;
        }
    }
    if (!bVisible)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::ifstream file;
    if (pszScript != nullptr) {
        file.open(pszScript, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "pelix-drive: cannot read %s\n", pszScript);
            return 2;
        }
    }
    // Qt is given only the program's name: the driver's own arguments are not Qt's.
    int qtArgc = 1;
    std::vector<char*> qtArgv = {argv[0], nullptr};
    AfxInitAutomation(qtArgc, qtArgv.data());
    theApp.PrepareAsEntryPoint(argc, argv);
    int nStatus = 0;
    {
        CDriver driver(theApp);
        nStatus = driver.Run(pszScript != nullptr ? static_cast<std::istream&>(file) : std::cin);
    }
    std::fflush(stdout);
    return nStatus;
}
