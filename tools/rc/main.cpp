// pelix-rc: compiles a resource script into a C++ source of resource tables.
//
//   pelix-rc <input.rc> <output.cpp> [-I dir]... [--depfile file]
#include "tools/rc/compiler.h"
#include "tools/rc/diagnostics.h"
#include "tools/rc/emitter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exit code 2 marks a wrong command line; failures while compiling or writing give 1.
int Usage() {
    std::cerr << "usage: pelix-rc <input.rc> <output.cpp> [-I dir]... [--depfile file]\n";
    return 2;
}

// Writes beside the target and renames, so a failed run never leaves half a file.
bool WriteFile(const fs::path& path, const std::string& text) {
    fs::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, since some systems refuse to rename
        // an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Flushing here brings out write errors, such as a full disk, that buffering would hide
        // until the destructor, where they would be lost.
        if (!out || !(out << text) || !out.flush())
            return false;
    }
    std::error_code ec;
    // With the error_code overload a failure becomes a false result instead of an exception.
    fs::rename(temp, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::vector<fs::path> includeDirs;
    std::string depfile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-I" || arg == "--depfile") {
            if (++i >= argc)
                return Usage();
            if (arg == "-I")
                includeDirs.emplace_back(argv[i]);
            else
                depfile = argv[i];
        } else if (arg.rfind("-I", 0) == 0) {
            // Takes the joined form -Idir; the separate form was handled above.
            includeDirs.emplace_back(arg.substr(2));
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        return Usage();
    const std::string& input = positional[0];
    const std::string& output = positional[1];
    try {
        // Compilation finishes before an output is opened, so a script error leaves an earlier
        // output untouched.
        rc::Script script = rc::CompileFile(input, includeDirs);
        if (!WriteFile(output, rc::EmitCpp(script, fs::path(input).filename().string()))) {
            std::cerr << output << ": cannot write the output file\n";
            return 1;
        }
        if (!depfile.empty() && !WriteFile(depfile, rc::DependencyLine(output, script))) {
            std::cerr << depfile << ": cannot write the dependency file\n";
            return 1;
        }
    } catch (const rc::CompileError& e) {
        // Must come before the std::exception handler, which would also match. This text already
        // carries file and line; the other one needs the input's name put in front.
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << input << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
