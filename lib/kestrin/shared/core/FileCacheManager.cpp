#include "core/FileCacheManager.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/Asio.h"
#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/PlatformIO.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"
#include "core/RunInfo.h"
#include "core/ServerClock.h"
#include "core/UserDefaults.h"

namespace Vrn {
namespace {

constexpr int64_t kDay = 86400;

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

int64_t fileSize(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

// Writes the whole buffer, retrying short writes.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A hidden name beside the target: directory listings skip it, so a leftover is never indexed.
std::string tempPathFor(const std::string& dir, const std::string& name)
{
    static std::atomic<unsigned> counter{0};
    return dir + "." + name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Removes the temporary files (of tempPathFor) that runs which have since died left in dir: one
// killed between writing and renaming. Those of a live process, another run on the same folders,
// are kept.
void removeLeftoverTemporaries(const std::string& dir)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto tmp = name.rfind(".tmp");
        if (name.empty() || name[0] != '.' || tmp == std::string::npos) continue;
        const std::string owner = name.substr(tmp + 4);
        const auto dash = owner.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == owner.size() ||
            owner.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const long pid = std::strtol(owner.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

// Flushes a folder's entries (renames, new files) to disk.
void syncFolder(const std::string& dir)
{
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Writes to a temporary file, flushes it to disk and renames it over the target, so the
// target is either the old or the new file, never a cut one; the folder is flushed too unless
// the caller does it later. Returns 0, or the errno of the step that failed.
int replaceFileAtomically(const std::string& dir, const std::string& name, const std::string& contents,
                          bool syncDirectory)
{
    const std::string temp = tempPathFor(dir, name);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    if (!writeAll(fd, contents.data(), contents.size())) error = errno;
    if (::fsync(fd) != 0 && !error) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(temp.c_str(), (dir + name).c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable.
    if (syncDirectory) syncFolder(dir);
    return 0;
}

FileCacheManager::AssetFileNames& assetFileNames()
{
    static FileCacheManager::AssetFileNames names;
    return names;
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
        hooks.fileCacheSize = [] { return getInstance().totalSize(); };
        return m;
    }();
    return *instance;
}

FileCacheManager::FileCacheManager(const std::string& bundlePath, const std::string& cachePath, Clock clock,
                                   RunNumber runNumber)
    : m_knownExtensions{".png", ".json", ".jpeg", ".jpg", ".wav", ".plist", ".lta", ".compressed", ".pvr.sgz"},
      m_bundlePath(withSlash(bundlePath)),
      m_cachePath(withSlash(cachePath)),
      m_clock(std::move(clock)),
      m_runNumber(std::move(runNumber))
{
    VRN_LOG_INFO("bundle path: %s\n", m_bundlePath.c_str());
    VRN_LOG_INFO("cache path: %s\n", m_cachePath.c_str());
    {
        std::lock_guard lock(m_mutex);
        listInto(m_bundlePath, [this](const std::string& n) { addFileLocked(n, Bundle); });
        listInto(m_cachePath, [this](const std::string& n) { addFileLocked(n, Cached); });
    }
    removeLeftoverTemporaries(m_cachePath);
    loadUsageStats();
}

FileCacheManager::~FileCacheManager()
{
    waitForPurge();
    if (m_worker.joinable()) m_worker.join();
}

void FileCacheManager::setAssetFileNames(AssetFileNames names)
{
    assetFileNames() = std::move(names);
}

bool FileCacheManager::isBareName(std::string_view name)
{
    if (name.empty()) return false;
    if (name.find('/') != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    return name != ".";
}

int64_t FileCacheManager::now() const
{
    return m_clock ? m_clock() : ServerClock::now();
}

int32_t FileCacheManager::runNumber() const
{
    return m_runNumber ? m_runNumber() : static_cast<int32_t>(RunInfo::getRunNumber());
}

void FileCacheManager::markUsedLocked(const std::string& name, Entry& entry)
{
    entry.lastUsedTime = now();
    entry.lastUsedRun = runNumber();
    if (m_sizesKnown && entry.location == Cached && entry.size <= 0) {
        entry.size = fileSize(m_cachePath + name);
        if (entry.size > 0) m_totalSize += entry.size;
    }
    if (auto it = m_pendingPurge.find(name); it != m_pendingPurge.end()) m_pendingPurge.erase(it);
}

void FileCacheManager::addFileLocked(const std::string& name, Location location)
{
    auto it = m_index.find(name);
    if (it == m_index.end()) {
        bool inserted = false;
        std::tie(it, inserted) = m_index.emplace(name, Entry{});
        VRN_ASSERT(inserted, "Couldn't add entry to map");
    }
    it->second.location = location;
    markUsedLocked(name, it->second);
}

std::string FileCacheManager::resolveLocked(std::string_view name)
{
    name = lastComponent(name);
    if (!isBareName(name)) return {};
    const auto it = m_index.find(name);
    if (it == m_index.end()) return {};
    if (it->second.location == Bundle) return m_bundlePath + it->first;
    markUsedLocked(it->first, it->second);
    return m_cachePath + it->first;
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
    if (!isBareName(name)) {
        const std::string copy(name);
        VRN_LOG_WARN("Refusing to write the file name %s", copy.c_str());
        return false;
    }
    const std::string bare(name);
    std::lock_guard lock(m_mutex);
    if (!noteWrite(bare, replaceFileAtomically(m_cachePath, bare, contents, m_batchDepth == 0))) return false;
    if (m_batchDepth > 0) m_folderSyncPending = true;
    auto& entry = m_index[bare];
    if (entry.location == Cached && entry.size > 0) m_totalSize -= entry.size;
    entry.location = Cached;
    entry.size = static_cast<int64_t>(contents.size());
    m_totalSize += entry.size;
    markUsedLocked(bare, entry);
    return true;
}

FileCacheManager::WriteBatch::WriteBatch(FileCacheManager& cache) : m_cache(cache)
{
    std::lock_guard lock(m_cache.m_mutex);
    ++m_cache.m_batchDepth;
}

FileCacheManager::WriteBatch::~WriteBatch()
{
    std::lock_guard lock(m_cache.m_mutex);
    if (--m_cache.m_batchDepth > 0 || !m_cache.m_folderSyncPending) return;
    m_cache.m_folderSyncPending = false;
    syncFolder(m_cache.m_cachePath);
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
    if (!isBareName(name)) return false;
    std::lock_guard lock(m_mutex);
    return removeFileLocked(std::string(name));
}

void FileCacheManager::addFile(std::string_view name, Location location)
{
    if (!isBareName(name)) {
        const std::string copy(name);
        VRN_LOG_WARN("Refusing to index the file name %s", copy.c_str());
        return;
    }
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

void FileCacheManager::computeSizes()
{
    std::lock_guard lock(m_mutex);
    for (auto& [name, entry] : m_index) {
        if (entry.location != Cached || entry.size > 0) continue;
        entry.size = fileSize(m_cachePath + name);
        if (entry.size > 0) m_totalSize += entry.size;
    }
    m_sizesKnown = true;
}

std::set<std::string> FileCacheManager::getJsonDependencies(std::string_view name)
{
    std::string text;
    if (!readFile(text, name) || text.empty()) return {};
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    if (text[first] == '[') return JsonArray(text).collectStrings(m_knownExtensions);
    return JsonMap(text).collectStrings(m_knownExtensions);
}

void FileCacheManager::expireAndPurge()
{
    const int64_t t = now();
    expireAssets(t);
    purgeUnusedFiles(t);
}

bool FileCacheManager::removeExpiredFile(const std::string& name, int64_t expirationDate, bool shouldReplace,
                                         bool revertToBundle)
{
    const auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    Entry& entry = it->second;
    if (entry.location == Cached) {
        const std::string path = m_cachePath + name;
        if (PlatformIO::getModificationTime(path) <= expirationDate || !shouldReplace) {
            if (std::remove(path.c_str()) == 0 && entry.size > 0) m_totalSize -= entry.size;
        } else {
            return false;
        }
    } else if (!shouldReplace) {
        return false;
    }
    if (revertToBundle) entry.location = Bundle;
    else m_index.erase(it);
    return true;
}

void FileCacheManager::expireAssets(int64_t now)
{
    std::lock_guard lock(m_mutex);
    const JsonMap section = ConfigurationSet::getInstance().getMap("ExpiredAsset", true);
    for (const std::string& assetId : section.getKeys()) {
        if (section.getType(assetId) != JsonValueType::Object) continue;
        const JsonMap asset = section.getMap(assetId);
        const int64_t expirationDate = asset.getNumberOr("expirationDate", now);
        if (now < expirationDate) continue;
        const bool isExact = asset.getBoolOr("isExact", false);
        if (assetId.empty()) continue;
        std::vector<std::string> names;
        if (const auto& lookup = assetFileNames()) names = lookup(assetId, isExact);
        else names.push_back(assetId);
        const bool shouldReplace = asset.getBoolOr("shouldReplace", false);
        const bool revertToBundle = asset.getBoolOr("revertToBundle", false);
        bool changed = false;
        for (const std::string& name : names)
            changed = removeExpiredFile(name, expirationDate, shouldReplace, revertToBundle) || changed;
        if (shouldReplace && changed) m_replacedAssets.insert(assetId);
    }
}

void FileCacheManager::purgeUnusedFiles(int64_t now)
{
    const JsonMap& config = AppConfig::get();
    const int64_t intervalDays = config.getNumberOr("cachePurgeInterval", 7);
    const int64_t minDays = config.getNumberOr("cachePurgeMinDays", 14);
    const int32_t minRuns = config.getIntOr("cachePurgeMinRuns", 30);
    const int32_t last = UserDefaults::getInt(kLastPurgeKey, 0);
    if (now - last < intervalDays * kDay) return;

    std::lock_guard lock(m_mutex);
    const int32_t run = runNumber();
    for (const auto& [name, entry] : m_index) {
        if (entry.location == Bundle || !entry.purgeable) continue;
        if (now - entry.lastUsedTime > minDays * kDay && run - entry.lastUsedRun > minRuns)
            m_pendingPurge.insert(name);
    }
    if (m_pendingPurge.empty()) return;
    {
        std::lock_guard workerLock(m_workerMutex);
        if (m_workerRunning) return;  // the running worker takes the new names too
        m_workerRunning = true;
    }
    if (m_worker.joinable()) m_worker.join();  // the last worker has finished its work
    m_worker = std::thread([this, now] { purgeWorker(now); });
}

void FileCacheManager::purgeWorker(int64_t now)
{
    {
        std::unique_lock lock(m_mutex);
        while (!m_pendingPurge.empty()) {
            const std::string name = *m_pendingPurge.begin();
            if (auto it = m_index.find(name); it != m_index.end()) {
                if (std::remove((m_cachePath + name).c_str()) == 0 && it->second.size > 0)
                    m_totalSize -= it->second.size;
                m_index.erase(it);
            }
            m_pendingPurge.erase(m_pendingPurge.begin());
            if (m_pendingPurge.empty()) break;
            // Let lookups in between deletions.
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
        Asio::postToMainThread([now] { UserDefaults::setInt(kLastPurgeKey, static_cast<int>(now)); });
    }
    std::lock_guard workerLock(m_workerMutex);
    m_workerRunning = false;
    m_workerDone.notify_all();
}

void FileCacheManager::waitForPurge()
{
    std::unique_lock workerLock(m_workerMutex);
    m_workerDone.wait(workerLock, [this] { return !m_workerRunning; });
}

void FileCacheManager::takeReplacedAssets(std::set<std::string>& out)
{
    std::lock_guard lock(m_mutex);
    out.insert(m_replacedAssets.begin(), m_replacedAssets.end());
    m_replacedAssets.clear();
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
    m_pendingPurge.clear();
    m_totalSize = 0;
}

bool FileCacheManager::noteWrite(const std::string& name, int error)
{
    if (!error) {
        m_writeFailureReported = false;
        return true;
    }
    // A folder that cannot be written (read-only, full) fails every save the same way: said once,
    // and again only after a write has succeeded in between.
    if (!m_writeFailureReported) {
        m_writeFailureReported = true;
        VRN_LOG_ERROR("Unable to write %s%s: %s", m_cachePath.c_str(), name.c_str(), std::strerror(error));
    }
    return false;
}

void FileCacheManager::saveUsageStats()
{
    std::lock_guard lock(m_mutex);
    std::string text;
    for (const auto& [name, entry] : m_index)
        text += name + "\n" + std::to_string(entry.lastUsedTime) + " " + std::to_string(entry.lastUsedRun) + " " +
                std::to_string(entry.size) + "\n";
    // Written beside the usage file and renamed over it, so a crash never leaves a cut file.
    if (noteWrite(kUsageFileName, replaceFileAtomically(m_cachePath, kUsageFileName, text, true)))
        addFileLocked(kUsageFileName, Cached);
}

void FileCacheManager::loadUsageStats()
{
    std::unique_lock lock(m_mutex);
    std::ifstream in(m_cachePath + kUsageFileName);
    if (!in) return;
    std::string name;
    std::string numbers;
    while (std::getline(in, name)) {
        std::getline(in, numbers);
        std::istringstream fields(numbers);
        int64_t time = 0;
        int32_t run = 0;
        if (!(fields >> time >> run)) {
            in.close();
            lock.unlock();
            saveUsageStats();
            return;
        }
        int64_t size = 0;
        if (!(fields >> size)) size = 0;
        const auto it = m_index.find(name);
        if (it == m_index.end() || it->second.location != Cached) continue;
        it->second.lastUsedTime = time;
        it->second.lastUsedRun = run;
        if (it->second.size > 0) m_totalSize -= it->second.size;
        it->second.size = size;
        if (size > 0) m_totalSize += size;
    }
}

bool FileCacheManager::isTruncatedJpeg(const std::string& path)
{
    if (path.find(".jpg") == std::string::npos && path.find(".jpeg") == std::string::npos) return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto size = static_cast<int64_t>(in.tellg());
    if (size < 2) return true;
    in.seekg(size - 2);
    unsigned char tail[2] = {0, 0};
    in.read(reinterpret_cast<char*>(tail), 2);
    if (!in) return true;
    return !(tail[0] == 0xFF && tail[1] == 0xD9);
}

int64_t FileCacheManager::totalSize()
{
    std::lock_guard lock(m_mutex);
    return m_totalSize;
}

bool FileCacheManager::sizesKnown()
{
    std::lock_guard lock(m_mutex);
    return m_sizesKnown;
}

void FileCacheManager::setSizesKnown(bool known)
{
    std::lock_guard lock(m_mutex);
    m_sizesKnown = known;
}

bool FileCacheManager::getEntry(std::string_view name, Entry& out)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    out = it->second;
    return true;
}

}  // namespace Vrn
