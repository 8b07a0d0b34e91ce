// A fresh temporary directory that is the current directory while the object
// lives. Tests, benchmarks and fuzz targets run the model in one, because the
// model reads and writes newsrc in the current directory. On destruction the
// former current directory comes back and the temporary one goes with all it
// holds, also what a test made unreadable.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class CTempCurrentDirectory {
public:
    // The directory is made under the system's temporary directory ($TMPDIR
    // or /tmp) with the prefix in its name. Throws std::runtime_error when it
    // cannot be made or entered.
    explicit CTempCurrentDirectory(std::string_view prefix = "pelix");
    ~CTempCurrentDirectory();
    CTempCurrentDirectory(const CTempCurrentDirectory&) = delete;
    CTempCurrentDirectory& operator=(const CTempCurrentDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes a file in the directory, byte for byte; false when it failed.
    bool WriteFile(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};
