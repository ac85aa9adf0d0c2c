#pragma once
// Where a named file lives: shipped in the application bundle or downloaded/written into the
// cache directory. The cached copy wins over the bundle's.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Vrn {

class FileCacheManager {
public:
    enum Location : uint32_t { Bundle = 0, Cached = 1 };

    struct Entry {
        uint32_t location = Bundle;
        int64_t lastUsedTime = 0;
        int32_t lastUsedRun = 0;
        int64_t size = 0;  // 0 unknown, -1 unreadable
        bool purgeable = true;
    };

    // The process-wide cache over the platform's bundle and cache directories. Registers itself
    // as the foundation's file lookup.
    static FileCacheManager& getInstance();

    // A cache over the given directories (no trailing separator needed).
    FileCacheManager(const std::string& bundlePath, const std::string& cachePath);

    // Cache path + name for a cached file, bundle path + name for a shipped one, "" when unknown.
    // A path is reduced to its last component.
    std::string getFullPath(std::string_view name);
    bool isCached(std::string_view name);
    bool readFile(std::string& out, std::string_view name);
    bool writeFile(const std::string& contents, std::string_view name);
    // Deletes a cached file and drops its entry; false for unknown names and bundle files.
    bool removeFile(std::string_view name);
    void addFile(std::string_view name, Location location);
    void addCachedFile(std::string_view name) { addFile(name, Cached); }
    bool exemptFromPurge(std::string_view name);
    // Deletes every cached file; bundle entries stay.
    void clearCache();

    int64_t totalSize();
    const std::string& bundlePath() const { return m_bundlePath; }
    const std::string& cachePath() const { return m_cachePath; }

private:
    std::string resolveLocked(std::string_view name);
    void addFileLocked(const std::string& name, Location location);
    bool removeFileLocked(const std::string& name);

    std::recursive_mutex m_mutex;
    std::string m_bundlePath;  // with a trailing "/"
    std::string m_cachePath;   // with a trailing "/"
    std::map<std::string, Entry, std::less<>> m_index;
    int64_t m_totalSize = 0;
};

}  // namespace Vrn
