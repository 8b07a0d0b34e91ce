// Temporary directories as current directory. The model reads and writes
// newsrc in the current directory, so the tests, the benchmarks and the fuzz
// targets run it in a fresh temporary one and go back afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh directory under the system's temporary directory ($TMPDIR or
// /tmp), with the prefix in its name. It goes with all it holds when the
// object does, also what a test made unreadable. Throws std::runtime_error
// when it cannot be made.
class CTempDirectory {
public:
    explicit CTempDirectory(std::string_view prefix = "pelix");
    ~CTempDirectory();
    CTempDirectory(const CTempDirectory&) = delete;
    CTempDirectory& operator=(const CTempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes a file in the directory, byte for byte; false when it failed.
    bool WriteFile(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

// A directory that is the current one while the object lives; the former
// current directory comes back after. Throws std::runtime_error when the
// directory cannot be entered.
class CCurrentDirectoryScope {
public:
    explicit CCurrentDirectoryScope(const std::filesystem::path& dir);
    ~CCurrentDirectoryScope();
    CCurrentDirectoryScope(const CCurrentDirectoryScope&) = delete;
    CCurrentDirectoryScope& operator=(const CCurrentDirectoryScope&) = delete;

private:
    std::filesystem::path m_previous;
};

// Both: a fresh temporary directory that is the current one while the
// object lives.
class CTempCurrentDirectory {
public:
    explicit CTempCurrentDirectory(std::string_view prefix = "pelix")
        : m_dir(prefix), m_scope(m_dir.Path()) {}

    const std::filesystem::path& Path() const { return m_dir.Path(); }
    bool WriteFile(const std::string& name, std::string_view bytes) const {
        return m_dir.WriteFile(name, bytes);
    }

private:
    CTempDirectory m_dir; // made first, removed last
    CCurrentDirectoryScope m_scope;
};
