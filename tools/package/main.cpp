// pelix-package: makes the files a desktop installs from the program's own
// resource script, at build time.
//
//   pelix-package icons <script.rc> -I <dir> <icon id> <output dir> <name> <size>...
//       writes <output dir>/<size>x<size>/apps/<name>.png for each size, from
//       the icon resource's picture
//   pelix-package fill <script.rc> -I <dir> <template> <output>
//       copies the template with @VERSION@ replaced by the version block's
//       ProductVersion
#include "tools/package/iconscale.h"
#include "tools/package/png.h"
#include "tools/rc/compiler.h"
#include "tools/rc/diagnostics.h"
#include "tools/rc/xpm.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns the status for a wrong command line, 2, so callers can return its result directly;
// failures that arrive as exceptions end in 1.
int Usage() {
    std::cerr << "usage: pelix-package icons <script.rc> -I <dir> <icon id> <output dir> <name> "
                 "<size>...\n"
                 "       pelix-package fill <script.rc> -I <dir> <template> <output>\n";
    return 2;
}

// Writes beside the target and renames, so a failed run never leaves half a file.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush is part of the test because a full disk may show only when the buffered bytes
        // are written out.
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
            !out.flush())
            throw std::runtime_error(path.string() + ": cannot write the file");
    }
    // The block above has closed the stream by now, so the file is complete before it takes its
    // final name, replacing a file already there.
    fs::rename(temp, path);
}

// Expects the icon id, output directory, name and at least one size, hence the minimum of four.
// The picture is read once and scaled afresh for each size; files already written stay when a
// later size fails.
int Icons(const rc::Script& script, const fs::path& scriptPath,
          const std::vector<std::string>& args) {
    if (args.size() < 4)
        return Usage();
    const auto id = static_cast<std::uint32_t>(std::stoul(args[0]));
    const fs::path outDir = args[1];
    const std::string& name = args[2];
    const rc::Image* icon = nullptr;
    // The search does not stop at a match, so the last icon with the id wins.
    for (const rc::Image& image : script.icons)
        if (image.id == id)
            icon = &image;
    if (icon == nullptr)
        throw std::runtime_error(scriptPath.string() + ": no icon " + args[0]);
    // The picture's path is taken relative to the resource script, not to the working directory.
    const rc::Picture picture = rc::ReadXpmFile((scriptPath.parent_path() / icon->source).string());
    for (size_t i = 3; i < args.size(); ++i) {
        // stoi throws on text that does not start with a number, and ScaleIcon refuses zero or
        // less; both end in main's handler.
        const int size = std::stoi(args[i]);
        const std::vector<std::uint8_t> png = package::EncodePng(package::ScaleIcon(picture, size));
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        WriteFile(outDir / dir / "apps" / (name + ".png"), std::string(png.begin(), png.end()));
    }
    return 0;
}

int Fill(const rc::Script& script, const fs::path& scriptPath,
         const std::vector<std::string>& args) {
    if (args.size() != 2)
        return Usage();
    std::string version;
    // A script without a version block leaves version empty and so meets the same error as a block
    // without the key.
    if (script.version)
        for (const auto& [key, value] : script.version->values)
            if (key == "ProductVersion")
                version = value;
    // The script's values end in the "\0" that the classic format carries.
    while (!version.empty() && version.back() == '\0')
        version.pop_back();
    if (version.empty())
        throw std::runtime_error(scriptPath.string() + ": the version block has no ProductVersion");
    std::ifstream in(args[0], std::ios::binary);
    if (!in)
        throw std::runtime_error(args[0] + ": cannot read the template");
    std::ostringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    const std::string marker = "@VERSION@";
    for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at)) {
        out.replace(at, marker.size(), version);
        // Going on behind the inserted text keeps the loop finite even if the version held the
        // marker itself. With version 1.2, "v@VERSION@" matches at 1 and the search resumes at 4.
        at += version.size();
    }
    WriteFile(args[1], out);
    return 0;
}

} // namespace

// The mode and script are taken by position; -I pairs may stand anywhere after them, and what
// remains keeps its order as the mode's own arguments. The script is compiled before the mode is
// looked at, so a script error is reported even for an unknown mode.
int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string mode = argv[1];
    const fs::path scriptPath = argv[2];
    std::vector<fs::path> includeDirs;
    std::vector<std::string> rest;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-I") {
            // Steps onto the directory, so that the loop does not also take it as an argument of
            // the mode.
            if (++i >= argc)
                return Usage();
            includeDirs.emplace_back(argv[i]);
        } else {
            rest.push_back(arg);
        }
    }
    try {
        const rc::Script script = rc::CompileFile(scriptPath, includeDirs);
        if (mode == "icons")
            return Icons(script, scriptPath, rest);
        if (mode == "fill")
            return Fill(script, scriptPath, rest);
        return Usage();
    } catch (const rc::CompileError& e) {
        // Printed without the program's name, unlike other errors; both handlers fall through to
        // status 1.
        std::cerr << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "pelix-package: " << e.what() << "\n";
    }
    return 1;
}
