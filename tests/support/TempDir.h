#pragma once
// A fresh temporary directory, removed with its contents when the object goes.

#include <filesystem>
#include <string>

namespace Vrn::TestSupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes a file below the directory (creating folders) and returns its full path.
    std::filesystem::path write(const std::string& relative, const std::string& contents) const;

private:
    std::filesystem::path m_path;
};

}  // namespace Vrn::TestSupport
