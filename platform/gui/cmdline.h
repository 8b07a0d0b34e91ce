// The program's command line: `pelix [FILE]`, `pelix --help`,
// `pelix --version`.
#pragma once

#include "platform/core/cstring.h"

// What the command line asks for, read before any window or display is
// needed.
struct AfxProgramArguments {
    // -1: start the program; otherwise end at once with this exit code
    // (0 after --help or --version, 2 after a usage error). The texts have
    // been printed by then: usage and version on standard output, errors with
    // the usage on standard error.
    int nExitCode = -1;
    // The subscription file named on the command line; empty when none was.
    CString strFile;
};

AfxProgramArguments AfxParseProgramArguments(int argc, char** argv);

// The version of the version resource ("PELIX 1.0.001": its product name
// and product version); empty when the resources carry no version block.
CString AfxGetVersionText();
