#pragma once
// Where a named file lives: shipped in the application bundle or downloaded/written into the
// cache directory. The cached copy wins over the bundle's. Every use of a cached file is
// recorded (time and run) and kept across runs in a usage file; expired assets are deleted at
// start and files unused for long are deleted on a worker thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

    // Seconds on the engine's server-adjusted clock, and the current run number.
    using Clock = std::function<int64_t()>;
    using RunNumber = std::function<int32_t()>;
    // The file names of an asset id (sizes and languages); exact ids name one file.
    using AssetFileNames = std::function<std::vector<std::string>(const std::string& assetId, bool isExact)>;

    static constexpr const char* kUsageFileName = "FileCacheManager-FileUsage.txt";
    static constexpr const char* kLastPurgeKey = "lastCachePurgeTime";

    // The process-wide cache over the platform's bundle and cache directories. Registers itself
    // as the foundation's file lookup.
    static FileCacheManager& getInstance();

    // A cache over the given directories (no trailing separator needed). Without a clock or run
    // source the engine's own serve.
    FileCacheManager(const std::string& bundlePath, const std::string& cachePath, Clock clock = {},
                     RunNumber runNumber = {});
    // Waits for a running purge worker.
    ~FileCacheManager();
    FileCacheManager(const FileCacheManager&) = delete;
    FileCacheManager& operator=(const FileCacheManager&) = delete;

    // Whether a name from outside (a server reply, a manifest) may name a cached file: not
    // empty, no "/", "\", ".." or NUL.
    static bool isBareName(std::string_view name);

    // Cache path + name for a cached file (marked used), bundle path + name for a shipped one,
    // "" when unknown. A path is reduced to its last component.
    std::string getFullPath(std::string_view name);
    // Whether the name, taken whole, is known (bundle or cache); nothing is marked.
    bool isCached(std::string_view name);
    bool readFile(std::string& out, std::string_view name);
    // Replaces the cached file: written beside it, flushed and renamed over it, so a failed
    // write leaves the previous copy. False for a name that is not bare or a failed write; the
    // first failed write is logged as an error, the next ones only after a write succeeded.
    bool writeFile(const std::string& contents, std::string_view name);
    // While one lives, writes still flush each file before its rename, but the cache folder
    // (which makes the renames durable) is flushed once, when the last batch ends.
    class WriteBatch {
    public:
        explicit WriteBatch(FileCacheManager& cache);
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        FileCacheManager& m_cache;
    };
    // Deletes a cached file and drops its entry; false for unknown names and bundle files.
    bool removeFile(std::string_view name);
    void addFile(std::string_view name, Location location);
    void addCachedFile(std::string_view name) { addFile(name, Cached); }
    bool exemptFromPurge(std::string_view name);
    void computeSizes();
    void addKnownExtension(const std::string& extension) { m_knownExtensions.push_back(extension); }
    const std::vector<std::string>& knownExtensions() const { return m_knownExtensions; }
    // The file names a JSON document of the cache refers to (strings holding a known extension).
    std::set<std::string> getJsonDependencies(std::string_view name);

    void expireAndPurge();
    // Applies the "ExpiredAsset" configuration section.
    void expireAssets(int64_t now);
    // Chooses long-unused cached files and deletes them on a worker thread.
    void purgeUnusedFiles(int64_t now);
    void takeReplacedAssets(std::set<std::string>& out);
    // Deletes every cached file; bundle entries stay.
    void clearCache();
    // Rewrites the usage file; a failure is logged (see writeFile) and the run goes on.
    void saveUsageStats();
    // True for a ".jpg"/".jpeg" path whose file does not end with the end-of-image marker
    // (also when it cannot be read or is shorter than two bytes).
    static bool isTruncatedJpeg(const std::string& path);

    int64_t totalSize();
    bool sizesKnown();
    void setSizesKnown(bool known);
    // A copy of the entry; false when unknown.
    bool getEntry(std::string_view name, Entry& out);
    const std::string& bundlePath() const { return m_bundlePath; }
    const std::string& cachePath() const { return m_cachePath; }

    // Blocks until no purge worker runs (tests, shutdown).
    void waitForPurge();
    // The file names of an asset for expiry; by default the id alone.
    static void setAssetFileNames(AssetFileNames names);

private:
    int64_t now() const;
    int32_t runNumber() const;
    void markUsedLocked(const std::string& name, Entry& entry);
    void addFileLocked(const std::string& name, Location location);
    std::string resolveLocked(std::string_view name);
    bool removeFileLocked(const std::string& name);
    void loadUsageStats();
    bool removeExpiredFile(const std::string& name, int64_t expirationDate, bool shouldReplace, bool revertToBundle);
    void purgeWorker(int64_t now);
    // Whether the write into the cache folder succeeded (error 0); reports a failure once.
    bool noteWrite(const std::string& name, int error);

    std::vector<std::string> m_knownExtensions;
    std::string m_bundlePath;  // with a trailing "/"
    std::string m_cachePath;   // with a trailing "/"
    std::map<std::string, Entry, std::less<>> m_index;
    std::set<std::string> m_replacedAssets;
    std::set<std::string, std::less<>> m_pendingPurge;
    bool m_sizesKnown = false;
    bool m_writeFailureReported = false;
    int m_batchDepth = 0;            // open write batches
    bool m_folderSyncPending = false;  // a rename within a batch waits for the folder's flush
    int64_t m_totalSize = 0;

    Clock m_clock;
    RunNumber m_runNumber;
    std::recursive_mutex m_mutex;
    std::mutex m_workerMutex;
    std::condition_variable m_workerDone;
    bool m_workerRunning = false;
    std::thread m_worker;  // joined before the next one starts and on destruction
};

}  // namespace Vrn
