#pragma once
// The scene engine's file access: search paths, resolution directories, a name mapping and a
// cache of resolved full paths, over a platform layer that answers where a file lies.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Value.h"
#include "platform/Data.h"

namespace sg {

class FileUtils {
public:
    // The platform's single instance, created (and initialised) on first use.
    static FileUtils* getInstance();
    static void destroyInstance();

    virtual ~FileUtils();

    virtual void clearPathCache();
    // The whole file up to its first zero byte; empty when missing, unreadable or empty.
    virtual std::string readTextFile(const std::string& fileName);
    // The whole file; empty when missing, unreadable or empty.
    virtual Data readBinaryFile(const std::string& fileName);
    // The full path of the file, or the empty string when it cannot be found.
    virtual std::string resolvePath(const std::string& fileName);
    // Names replaced by other names before they are resolved.
    virtual void setNameMapping(const ValueMap& mapping);
    virtual void setResolutionDirectories(const std::vector<std::string>& directories);
    virtual void addResolutionDirectory(const std::string& directory, bool front = false);
    virtual const std::vector<std::string>& getResolutionDirectories() const { return m_resolutionDirectories; }
    virtual void setSearchPathList(const std::vector<std::string>& paths);
    virtual const std::vector<std::string>& getSearchPathList() const { return m_searchPaths; }
    virtual std::string getWritableFolder() const = 0;
    virtual void setWritableFolder(const std::string& folder) { m_writableFolder = folder; }
    virtual void setNotifyMissing(bool notify) { m_notifyMissing = notify; }
    virtual bool getNotifyMissing() const { return m_notifyMissing; }
    virtual ValueMap readDictionaryFile(const std::string& fileName);
    virtual ValueMap readDictionaryData(const char* bytes, int32_t size);
    virtual bool writeDictionaryFile(const ValueMap& map, const std::string& fullPath);
    virtual ValueVector readArrayFile(const std::string& fileName);
    virtual bool fileExists(const std::string& fileName);
    virtual bool isAbsolute(const std::string& path) const;
    virtual bool directoryExists(const std::string& path);
    virtual bool makeDirectory(const std::string& path);
    virtual bool deleteDirectory(const std::string& path);
    virtual bool deleteFile(const std::string& path);
    // File size in bytes, or -1.
    virtual int64_t fileSize(const std::string& fileName);
    virtual bool init();
    virtual std::string mappedName(const std::string& fileName) const;
    virtual bool fileExistsAt(const std::string& path) const = 0;
    virtual bool directoryExistsAt(const std::string& path) const;
    virtual std::string candidatePath(const std::string& fileName, const std::string& resolutionDirectory,
                                      const std::string& searchPath);
    virtual std::string locateInDirectory(const std::string& directory, const std::string& fileName) const;
    // An absolute name unchanged; otherwise the resolved path, or empty when not found.
    virtual std::string findPath(const std::string& fileName);

    // The root that relative search paths are put under (the resources); "" by default.
    const std::string& getDefaultResourceRoot() const { return m_defaultResourceRoot; }
    void setDefaultResourceRoot(const std::string& root) { m_defaultResourceRoot = root; }

protected:
    FileUtils() = default;

    std::vector<std::string> m_searchPaths;
    std::vector<std::string> m_resolutionDirectories;
    ValueMap m_nameMapping;
    std::unordered_map<std::string, std::string> m_fullPathCache;
    std::string m_writableFolder;
    std::string m_defaultResourceRoot;
    bool m_notifyMissing = false;
};

// Made by the platform layer; getInstance calls it once.
FileUtils* createPlatformFileUtils();

}  // namespace sg
