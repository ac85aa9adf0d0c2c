#pragma once
// File access on Linux: the read-only resource directory stands in for the application bundle,
// the per-user XDG data directory is the writable folder, and property lists are read and
// written with libplist.

#include "platform/FileUtils.h"

namespace sg {

class FileUtilsLinux : public FileUtils {
public:
    FileUtilsLinux();
    ~FileUtilsLinux() override;

    // The override when set, else $XDG_DATA_HOME (or ~/.local/share) + "/kestrin/".
    std::string getWritableFolder() const override;
    bool fileExistsAt(const std::string& path) const override;
    std::string locateInDirectory(const std::string& directory, const std::string& fileName) const override;
    ValueMap readDictionaryFile(const std::string& fileName) override;
    ValueMap readDictionaryData(const char* bytes, int32_t size) override;
    // Written atomically (a temporary file renamed over the target); false when it failed.
    bool writeDictionaryFile(const ValueMap& map, const std::string& fullPath) override;
    ValueVector readArrayFile(const std::string& fileName) override;

    // The resource directory (no trailing '/').
    const std::string& getBundlePath() const { return m_bundle; }

private:
    std::string m_bundle;
};

}  // namespace sg
