#include "platform/FileUtils.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Logging.h"

namespace sg {

namespace {

FileUtils* g_fileUtils = nullptr;
bool g_notifyMissing = true;

std::string withSlash(const std::string& path) {
    if (!path.empty() && path.back() != '/') return path + "/";
    return path;
}

bool readWhole(const std::string& path, const char* mode, Data* out) {
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file) return false;
    std::string buffer;
    char chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) buffer.append(chunk, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || buffer.empty()) return false;
    out->assignCopy(reinterpret_cast<const unsigned char*>(buffer.data()), static_cast<ptrdiff_t>(buffer.size()));
    return !out->isEmpty();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_fileUtils) {
        g_fileUtils = createPlatformFileUtils();
        if (g_fileUtils && !g_fileUtils->init()) {
            delete g_fileUtils;
            g_fileUtils = nullptr;
        }
    }
    return g_fileUtils;
}

void FileUtils::destroyInstance() {
    delete g_fileUtils;
    g_fileUtils = nullptr;
}

FileUtils::~FileUtils() = default;

bool FileUtils::init() {
    m_searchPaths.push_back(m_defaultResourceRoot);
    m_resolutionDirectories.push_back("");
    return true;
}

void FileUtils::clearPathCache() { m_fullPathCache.clear(); }

Data FileUtils::readWholeFile(const std::string& fileName, bool textMode) {
    Data data;
    if (fileName.empty()) return data;
    FileUtils* files = getInstance();
    if (!files) return data;
    const std::string path = files->resolvePath(fileName);
    if (path.empty() || !readWhole(path, textMode ? "rt" : "rb", &data)) data.reset();
    return data;
}

std::string FileUtils::readTextFile(const std::string& fileName) {
    Data data = readWholeFile(fileName, true);
    if (data.isEmpty()) return {};
    const char* text = reinterpret_cast<const char*>(data.getBytes());
    return std::string(text, strnlen(text, static_cast<size_t>(data.getSize())));
}

Data FileUtils::readBinaryFile(const std::string& fileName) { return readWholeFile(fileName, false); }

unsigned char* FileUtils::readFileBuffer(const std::string& fileName, const char* mode, uint64_t* size) {
    if (size) *size = 0;
    const std::string path = resolvePath(fileName);
    if (path.empty() || !mode) return nullptr;
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file) return nullptr;
    struct stat st {};
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    const size_t length = static_cast<size_t>(st.st_size);
    auto* block = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
    if (!block) {
        std::fclose(file);
        return nullptr;
    }
    const size_t read = std::fread(block, 1, length, file);
    std::fclose(file);
    if (size) *size = read;
    return block;
}

unsigned char* FileUtils::readFileFromZip(const std::string& archivePath, const std::string& entryName,
                                          uint64_t* size) {
    if (size) *size = 0;
    if (archivePath.empty()) return nullptr;
    unzFile zip = unzOpen(archivePath.c_str());
    if (!zip) return nullptr;
    char name[260];
    unz_file_info info {};
    if (unzLocateFile(zip, entryName.c_str(), 1) != UNZ_OK ||
        unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
        unzClose(zip);
        return nullptr;
    }
    // The declared size comes from the archive: refuse what no game file needs.
    const uint64_t declared = info.uncompressed_size;
    unsigned char* block = nullptr;
    if (declared > 0 && declared <= kMaxZipEntrySize) block = static_cast<unsigned char*>(std::malloc(declared));
    bool ok = block != nullptr;
    uint64_t filled = 0;
    while (ok && filled < declared) {
        const int n = unzReadCurrentFile(zip, block + filled, static_cast<unsigned>(declared - filled));
        if (n <= 0) ok = false;  // an error, or the data ended before its declared size
        else filled += static_cast<uint64_t>(n);
    }
    // Closing the entry after all of it was read checks its CRC.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    unzClose(zip);
    if (!ok) {
        std::free(block);
        return nullptr;
    }
    if (size) *size = declared;
    return block;
}

std::string FileUtils::mappedName(const std::string& fileName) const {
    auto it = m_nameMapping.find(fileName);
    if (it == m_nameMapping.end()) return fileName;
    return it->second.toString();
}

std::string FileUtils::candidatePath(const std::string& fileName, const std::string& resolutionDirectory,
                                     const std::string& searchPath) {
    std::string file = fileName;
    std::string directory = searchPath;
    const auto slash = fileName.find_last_of('/');
    if (slash != std::string::npos) {
        file = fileName.substr(slash + 1);
        directory += fileName.substr(0, slash + 1);
    }
    directory += resolutionDirectory;
    return locateInDirectory(directory, file);
}

std::string FileUtils::locateInDirectory(const std::string& directory, const std::string& fileName) const {
    std::string candidate = directory;
    if (!candidate.empty() && candidate.back() != '/') candidate += '/';
    candidate += fileName;
    return fileExistsAt(candidate) ? candidate : std::string();
}

std::string FileUtils::resolvePath(const std::string& fileName) {
    if (fileName.empty()) return {};
    if (fileName[0] == '/') return fileName;
    auto cached = m_fullPathCache.find(fileName);
    if (cached != m_fullPathCache.end()) return cached->second;
    const std::string name = mappedName(fileName);
    for (const std::string& searchPath : m_searchPaths) {
        for (const std::string& resolution : m_resolutionDirectories) {
            std::string full = candidatePath(name, resolution, searchPath);
            if (!full.empty()) {
                m_fullPathCache[fileName] = full;
                return full;
            }
        }
    }
    return {};
}

std::string FileUtils::findPath(const std::string& fileName) {
    if (isAbsolute(fileName)) return fileName;
    std::string full = resolvePath(fileName);
    return full == fileName ? std::string() : full;
}

void FileUtils::setNameMapping(const ValueMap& mapping) {
    clearPathCache();
    m_nameMapping = mapping;
}

void FileUtils::loadNameMappingFile(const std::string& fileName) {
    const std::string path = resolvePath(fileName);
    if (path.empty()) return;
    FileUtils* files = getInstance();
    if (!files) return;
    const ValueMap map = files->readDictionaryFile(path);
    if (map.empty()) return;
    auto metadata = map.find("metadata");
    if (metadata == map.end() || metadata->second.getType() != Value::Type::Map) return;
    const ValueMap& info = metadata->second.getMap();
    auto version = info.find("version");
    if (version == info.end() || version->second.toInt() != 1) return;
    auto names = map.find("filenames");
    if (names == map.end() || names->second.getType() != Value::Type::Map) return;
    setNameMapping(names->second.getMap());
}

std::string FileUtils::resolveRelativeTo(const std::string& fileName, const std::string& otherFilePath) {
    const auto slash = otherFilePath.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : otherFilePath.substr(0, slash + 1);
    return directory + mappedName(fileName);
}

void FileUtils::setNotifyMissing(bool notify) { g_notifyMissing = notify; }

bool FileUtils::getNotifyMissing() const { return g_notifyMissing; }

void FileUtils::setResolutionDirectories(const std::vector<std::string>& directories) {
    clearPathCache();
    m_resolutionDirectories.clear();
    bool hasPlain = false;
    for (const auto& directory : directories) {
        if (directory.empty()) hasPlain = true;
        m_resolutionDirectories.push_back(withSlash(directory));
    }
    // The plain directory is always tried, last unless listed earlier.
    if (!hasPlain) m_resolutionDirectories.push_back("");
}

void FileUtils::addResolutionDirectory(const std::string& directory, bool front) {
    const std::string path = withSlash(directory);
    if (front)
        m_resolutionDirectories.insert(m_resolutionDirectories.begin(), path);
    else
        m_resolutionDirectories.push_back(path);
}

void FileUtils::setSearchPathList(const std::vector<std::string>& paths) {
    clearPathCache();
    m_searchPaths.clear();
    bool hasRoot = false;
    for (const auto& path : paths) {
        std::string full = isAbsolute(path) ? path : m_defaultResourceRoot + path;
        full = withSlash(full);
        if (full == withSlash(m_defaultResourceRoot)) hasRoot = true;
        m_searchPaths.push_back(full);
    }
    if (!hasRoot) m_searchPaths.push_back(withSlash(m_defaultResourceRoot));
}

ValueMap FileUtils::readDictionaryFile(const std::string&) { return {}; }
ValueMap FileUtils::readDictionaryData(const char*, int32_t) { return {}; }
bool FileUtils::writeDictionaryFile(const ValueMap&, const std::string&) { return false; }
ValueVector FileUtils::readArrayFile(const std::string&) { return {}; }

bool FileUtils::fileExists(const std::string& fileName) {
    if (isAbsolute(fileName)) return fileExistsAt(fileName);
    return !findPath(fileName).empty();
}

bool FileUtils::isAbsolute(const std::string& path) const { return !path.empty() && path[0] == '/'; }

bool FileUtils::directoryExistsAt(const std::string& path) const {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::directoryExists(const std::string& path) {
    if (isAbsolute(path)) return directoryExistsAt(path);
    auto cached = m_fullPathCache.find(path);
    if (cached != m_fullPathCache.end()) return directoryExistsAt(cached->second);
    for (const auto& searchPath : m_searchPaths) {
        for (const auto& resolution : m_resolutionDirectories) {
            std::string candidate = searchPath + path;
            if (!resolution.empty() && !candidate.empty() && candidate.back() != '/') candidate += '/';
            candidate += resolution;
            if (directoryExistsAt(candidate)) {
                m_fullPathCache[path] = candidate;
                return true;
            }
        }
    }
    return false;
}

bool FileUtils::makeDirectory(const std::string& path) {
    if (directoryExists(path)) return true;
    // Components keep their trailing separator: /a/b gives "/", "a/" and "b".
    std::vector<std::string> components;
    std::string piece;
    for (char c : path) {
        piece += c;
        if (c == '/' || c == '\\') {
            components.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) components.push_back(piece);
    std::string prefix;
    for (const auto& component : components) {
        prefix += component;
        if (DIR* dir = opendir(prefix.c_str())) {
            closedir(dir);
            continue;
        }
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    if (std::remove(path) != 0) {
        writeLog("Fail to remove: %s ", path);
        return -1;
    }
    return 0;
}

}  // namespace

bool FileUtils::deleteDirectory(const std::string& path) {
    if (!path.empty() && path.back() != '/') return false;
    // Depth first, contents before their directory, symbolic links not followed.
    return nftw(path.c_str(), removeEntry, 64, FTW_DEPTH | FTW_PHYS) == 0;
}

bool FileUtils::deleteFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool FileUtils::renameInDirectory(const std::string& directory, const std::string& oldName,
                                  const std::string& newName) {
    const std::string from = directory + oldName;
    const std::string to = directory + newName;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

int64_t FileUtils::fileSize(const std::string& fileName) {
    std::string path = fileName;
    if (!isAbsolute(fileName)) {
        path = findPath(fileName);
        if (path.empty()) return 0;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

}  // namespace sg
