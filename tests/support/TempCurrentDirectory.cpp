/*
 * Makes a uniquely named directory, enters it, and undoes both in destructors. The constructors
 * throw on failure, while the destructors use the error_code overloads and carry on, because an
 * exception leaving a destructor ends the program.
 */
#include "tests/support/TempCurrentDirectory.h"

#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <system_error>

namespace {

// Gives the owner every right on a folder before looking inside it, so that
// remove_all can empty folders a test made unreadable or read-only.
void MakeRemovable(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // is_directory follows symbolic links, so they are excluded; otherwise the recursion would
        // change rights in folders outside the temporary one.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            MakeRemovable(it->path());
    }
}

} // namespace

CTempDirectory::CTempDirectory(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory from " + pattern);
    m_path = pattern;
}

CTempDirectory::~CTempDirectory() {
    MakeRemovable(m_path);
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

bool CTempDirectory::WriteFile(const std::string& name, std::string_view bytes) const {
    std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

CCurrentDirectoryScope::CCurrentDirectoryScope(const std::filesystem::path& dir)
    : m_previous(std::filesystem::current_path()) {
    std::error_code ec;
    // The former directory is stored before this change. A throw below leaves it current, and no
    // destructor runs for the unfinished object.
    std::filesystem::current_path(dir, ec);
    if (ec)
        throw std::runtime_error("cannot enter " + dir.string() + ": " + ec.message());
}

CCurrentDirectoryScope::~CCurrentDirectoryScope() {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
}
