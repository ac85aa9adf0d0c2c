#include "platform/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sg {

namespace {

FileUtils* g_fileUtils = nullptr;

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

std::string FileUtils::readTextFile(const std::string& fileName) {
    if (fileName.empty()) return {};
    Data data;
    if (!readWhole(resolvePath(fileName), "rt", &data)) return {};
    const char* text = reinterpret_cast<const char*>(data.getBytes());
    return std::string(text, strnlen(text, static_cast<size_t>(data.getSize())));
}

Data FileUtils::readBinaryFile(const std::string& fileName) {
    Data data;
    if (fileName.empty()) return data;
    const std::string path = resolvePath(fileName);
    if (path.empty() || !readWhole(path, "rb", &data)) data.reset();
    return data;
}

std::string FileUtils::mappedName(const std::string& fileName) const {
    auto it = m_nameMapping.find(fileName);
    if (it == m_nameMapping.end() || it->second.getType() != Value::Type::String) return fileName;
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
    const std::string candidate = directory + fileName;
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
    m_nameMapping = mapping;
    clearPathCache();
}

void FileUtils::setResolutionDirectories(const std::vector<std::string>& directories) {
    clearPathCache();
    m_resolutionDirectories.clear();
    for (const auto& directory : directories) m_resolutionDirectories.push_back(withSlash(directory));
    m_resolutionDirectories.push_back("");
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
    for (const auto& searchPath : m_searchPaths) {
        for (const auto& resolution : m_resolutionDirectories) {
            if (directoryExistsAt(searchPath + path + (resolution.empty() ? "" : "/" + resolution))) return true;
        }
    }
    return false;
}

bool FileUtils::makeDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec && directoryExistsAt(path);
}

bool FileUtils::deleteDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !ec;
}

bool FileUtils::deleteFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

int64_t FileUtils::fileSize(const std::string& fileName) {
    const std::string path = isAbsolute(fileName) ? fileName : resolvePath(fileName);
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

}  // namespace sg
