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
    static void dropInstance() { destroyInstance(); }

    virtual ~FileUtils();

    virtual void clearPathCache();
    // The whole file up to its first zero byte; empty when missing, unreadable or empty.
    virtual std::string readTextFile(const std::string& fileName);
    // The whole file; empty when missing, unreadable or empty.
    virtual Data readBinaryFile(const std::string& fileName);
    // The whole file in a malloc'ed block (the caller frees it) with *size set to the bytes
    // read; null with *size 0 when it cannot be opened.
    virtual unsigned char* readFileBuffer(const std::string& fileName, const char* mode, uint64_t* size);
    // One entry of a zip archive, located case-sensitively, in a malloc'ed block (the caller
    // frees it). Null with *size 0 when the archive or entry is missing, the entry is empty or
    // larger than kMaxZipEntrySize, or its data is truncated or fails its checksum.
    virtual unsigned char* readFileFromZip(const std::string& archivePath, const std::string& entryName,
                                           uint64_t* size);
    // The full path of the file, or the empty string when it cannot be found.
    virtual std::string resolvePath(const std::string& fileName);
    // Installs the "filenames" of a version 1 name-mapping property list.
    virtual void loadNameMappingFile(const std::string& fileName);
    // Names replaced by other names before they are resolved.
    virtual void setNameMapping(const ValueMap& mapping);
    // The mapped file name put in the directory of another file; nothing is tested.
    virtual std::string resolveRelativeTo(const std::string& fileName, const std::string& otherFilePath);
    virtual void setResolutionDirectories(const std::vector<std::string>& directories);
    virtual void addResolutionDirectory(const std::string& directory, bool front = false);
    virtual const std::vector<std::string>& getResolutionDirectories() const { return m_resolutionDirectories; }
    virtual void setSearchPathList(const std::vector<std::string>& paths);
    virtual const std::vector<std::string>& getSearchPathList() const { return m_searchPaths; }
    virtual std::string getWritableFolder() const = 0;
    virtual void setWritableFolder(const std::string& folder) { m_writableFolder = folder; }
    // Process-wide, true until turned off; callers set and restore it around quiet lookups.
    virtual void setNotifyMissing(bool notify);
    virtual bool getNotifyMissing() const;
    virtual ValueMap readDictionaryFile(const std::string& fileName);
    virtual ValueMap readDictionaryData(const char* bytes, int32_t size);
    virtual bool writeDictionaryFile(const ValueMap& map, const std::string& fullPath);
    virtual ValueVector readArrayFile(const std::string& fileName);
    virtual bool fileExists(const std::string& fileName);
    virtual bool isAbsolute(const std::string& path) const;
    virtual bool directoryExists(const std::string& path);
    // Creates every missing level of the path (mode 0777).
    virtual bool makeDirectory(const std::string& path);
    // Removes a directory and everything below it; the path must end in '/'.
    virtual bool deleteDirectory(const std::string& path);
    virtual bool deleteFile(const std::string& path);
    // Renames directory + oldName to directory + newName (no separator is inserted).
    virtual bool renameInDirectory(const std::string& directory, const std::string& oldName,
                                   const std::string& newName);
    // File size in bytes; -1 when it cannot be read, 0 for a relative name that is not found.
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

    // The same operations under the names the 2D scene code uses.
    std::string readText(const std::string& fileName) { return readTextFile(fileName); }
    ByteBuffer readBytes(const std::string& fileName) { return readBinaryFile(fileName); }
    unsigned char* readRawFile(const std::string& fileName, const char* mode, uint64_t* size) {
        return readFileBuffer(fileName, mode, size);
    }
    unsigned char* readZipEntry(const std::string& archivePath, const std::string& entryName, uint64_t* size) {
        return readFileFromZip(archivePath, entryName, size);
    }
    void loadFilenameAliases(const std::string& fileName) { loadNameMappingFile(fileName); }
    void setFilenameAliases(const ValueMap& aliases) { setNameMapping(aliases); }
    std::string resolveBesideFile(const std::string& fileName, const std::string& otherFilePath) {
        return resolveRelativeTo(fileName, otherFilePath);
    }
    void setSearchDirectories(const std::vector<std::string>& directories) { setSearchPathList(directories); }
    const std::vector<std::string>& getSearchDirectories() const { return getSearchPathList(); }
    std::string getWritableDirectory() const { return getWritableFolder(); }
    void setWritableDirectory(const std::string& directory) { setWritableFolder(directory); }
    void setMissingFileNotice(bool notice) { setNotifyMissing(notice); }
    bool getMissingFileNotice() const { return getNotifyMissing(); }
    ValueMap readValueMap(const std::string& fileName) { return readDictionaryFile(fileName); }
    ValueMap parseValueMap(const char* bytes, int32_t size) { return readDictionaryData(bytes, size); }
    bool writeValueMap(const ValueMap& map, const std::string& fullPath) { return writeDictionaryFile(map, fullPath); }
    ValueVector readValueVector(const std::string& fileName) { return readArrayFile(fileName); }
    bool makeDirectories(const std::string& path) { return makeDirectory(path); }
    bool deleteDirectoryTree(const std::string& path) { return deleteDirectory(path); }
    bool setUp() { return init(); }
    std::string applyFilenameAlias(const std::string& fileName) const { return mappedName(fileName); }
    bool fileExistsResolved(const std::string& path) const { return fileExistsAt(path); }
    bool directoryExistsAtPath(const std::string& path) const { return directoryExistsAt(path); }
    std::string composeCandidate(const std::string& fileName, const std::string& resolutionDirectory,
                                 const std::string& searchDirectory) {
        return candidatePath(fileName, resolutionDirectory, searchDirectory);
    }
    std::string probeDirectory(const std::string& directory, const std::string& fileName) const {
        return locateInDirectory(directory, fileName);
    }
    std::string resolveOrEmpty(const std::string& fileName) { return findPath(fileName); }

    // The root that relative search paths are put under (the resources); "" by default.
    const std::string& getDefaultResourceRoot() const { return m_defaultResourceRoot; }
    void setDefaultResourceRoot(const std::string& root) { m_defaultResourceRoot = root; }

    // Largest zip entry that readFileFromZip unpacks.
    static constexpr uint64_t kMaxZipEntrySize = uint64_t(512) << 20;

protected:
    FileUtils() = default;

    // The shared whole-file reader of readTextFile and readBinaryFile.
    static Data readWholeFile(const std::string& fileName, bool textMode);

    ValueMap m_nameMapping;
    std::vector<std::string> m_resolutionDirectories;
    std::vector<std::string> m_searchPaths;
    std::string m_defaultResourceRoot;
    std::unordered_map<std::string, std::string> m_fullPathCache;
    std::string m_writableFolder;
};

// Made by the platform layer; getInstance calls it once.
FileUtils* createPlatformFileUtils();

}  // namespace sg
