#include "core/FileCacheManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/PlatformIO.h"

namespace Vrn {
namespace {

std::string_view lastComponent(std::string_view name)
{
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string withSlash(std::string p)
{
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

void listInto(const std::string& dir, const std::function<void(const std::string&)>& fn)
{
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) PlatformIO::listDirectory(dir, fn);
}

}  // namespace

FileCacheManager& FileCacheManager::getInstance()
{
    static FileCacheManager* instance = [] {
        auto* m = new FileCacheManager(PlatformIO::getBundlePath(), PlatformIO::getCachePath());
        auto& hooks = Hooks::registry();
        hooks.fileFullPath = [](std::string_view name) { return getInstance().getFullPath(name); };
        hooks.readFile = [](std::string& out, std::string_view name) { return getInstance().readFile(out, name); };
        hooks.removeFile = [](std::string_view name) { return getInstance().removeFile(name); };
        return m;
    }();
    return *instance;
}

FileCacheManager::FileCacheManager(const std::string& bundlePath, const std::string& cachePath)
    : m_bundlePath(withSlash(bundlePath)), m_cachePath(withSlash(cachePath))
{
    VRN_LOG_INFO("bundle path: %s\n", m_bundlePath.c_str());
    VRN_LOG_INFO("cache path: %s\n", m_cachePath.c_str());
    std::lock_guard lock(m_mutex);
    listInto(m_bundlePath, [this](const std::string& n) { addFileLocked(n, Bundle); });
    listInto(m_cachePath, [this](const std::string& n) { addFileLocked(n, Cached); });
}

void FileCacheManager::addFileLocked(const std::string& name, Location location)
{
    auto& entry = m_index[name];
    entry.location = location;
}

std::string FileCacheManager::resolveLocked(std::string_view name)
{
    name = lastComponent(name);
    if (name.empty()) return {};
    const auto it = m_index.find(name);
    if (it == m_index.end()) return {};
    return (it->second.location == Cached ? m_cachePath : m_bundlePath) + std::string(name);
}

std::string FileCacheManager::getFullPath(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    return resolveLocked(name);
}

bool FileCacheManager::isCached(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    return m_index.find(name) != m_index.end();
}

bool FileCacheManager::readFile(std::string& out, std::string_view name)
{
    std::lock_guard lock(m_mutex);
    const std::string path = resolveLocked(name);
    if (path.empty()) return false;
    return PlatformIO::getDataFromPath(out, path);
}

bool FileCacheManager::writeFile(const std::string& contents, std::string_view name)
{
    const std::string bare(lastComponent(name));
    if (bare.empty()) return false;
    std::unique_lock lock(m_mutex);
    // Write beside the target and rename, so a failed write never leaves a cut file behind.
    const std::string path = m_cachePath + bare;
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out || std::rename(temp.c_str(), path.c_str()) != 0) {
            std::remove(temp.c_str());
            lock.unlock();
            removeFile(bare);
            return false;
        }
    }
    auto& entry = m_index[bare];
    if (entry.location == Cached && entry.size > 0) m_totalSize -= entry.size;
    entry.location = Cached;
    entry.size = static_cast<int64_t>(contents.size());
    m_totalSize += entry.size;
    return true;
}

bool FileCacheManager::removeFileLocked(const std::string& name)
{
    const auto it = m_index.find(name);
    if (it == m_index.end() || it->second.location != Cached) return false;
    const bool deleted = std::remove((m_cachePath + name).c_str()) == 0;
    if (it->second.size > 0) m_totalSize -= it->second.size;
    m_index.erase(it);
    return deleted;
}

bool FileCacheManager::removeFile(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    return removeFileLocked(std::string(name));
}

void FileCacheManager::addFile(std::string_view name, Location location)
{
    std::lock_guard lock(m_mutex);
    addFileLocked(std::string(name), location);
}

bool FileCacheManager::exemptFromPurge(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    it->second.purgeable = false;
    return true;
}

void FileCacheManager::clearCache()
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_index.begin(); it != m_index.end();) {
        if (it->second.location == Cached) {
            std::remove((m_cachePath + it->first).c_str());
            it = m_index.erase(it);
        } else {
            ++it;
        }
    }
    m_totalSize = 0;
}

int64_t FileCacheManager::totalSize()
{
    std::lock_guard lock(m_mutex);
    return m_totalSize;
}

}  // namespace Vrn
