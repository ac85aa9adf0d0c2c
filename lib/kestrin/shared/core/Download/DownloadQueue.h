#pragma once
// The download queue: requests merged per asset, served by priority under concurrency caps,
// transient failures retried, variants tried in turn, finished files registered in the file
// cache and callbacks run during the frame tick.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Download/Download.h"
#include "core/Download/DownloadAssetQueue.h"
#include "core/Download/DownloadPlatform.h"

namespace Vrn::Download::detail {

class Queue : public DownloadDelegate {
public:
    using Clock = std::function<int64_t()>;  // monotonic nanoseconds

    // Transfers through the given platform (default: HTTP).
    explicit Queue(std::unique_ptr<DownloadPlatform> platform = nullptr);
    ~Queue() override;

    // One frame's work: due retries, staged requests, buckets, transfers, callbacks.
    void step();
    void downloadComplete(const DownloadPlatformResult& result) override;

    int64_t enqueue(AssetDescriptor asset, Callback callback, int32_t priority);
    int64_t enqueueUrl(const std::string& url, const std::string& fileName, Callback callback, int32_t priority);
    void cancelForOwner(const void* owner);
    void reset();

    // During start-up a step takes every waiting request; afterwards 25.
    static void removeStepLimit();
    static void restoreStepLimit();
    static uint64_t stepLimit();

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Run after a step's callbacks when at least one completion was delivered (the engine's
    // device-full warning).
    void setAfterCallbacks(std::function<void()> hook) { m_afterCallbacks = std::move(hook); }

    std::size_t inFlightCount() const { return m_inFlight.size(); }
    std::size_t waitingCount() const;
    DownloadPlatform& platform() { return *m_platform; }

private:
    struct Staged {
        int64_t requestId;
        AssetDescriptor asset;
        Callback callback;
        int32_t priority;
    };
    struct Registration {
        int64_t requestId;
        int64_t entryId;
        Callback callback;
    };
    struct Retry {
        int64_t due;
        std::string url;
        std::string fileName;
    };
    struct Completion {
        std::unique_ptr<AssetQueue> entry;
        DownloadPlatformResult result;
    };
    using Bucket = std::deque<std::unique_ptr<AssetQueue>>;

    uint64_t processRetries();
    void processStagingQueue(uint64_t count);
    void processAssetQueue();
    void startDownloads();
    void doCallbacks();
    int64_t enqueueAsset(std::unique_ptr<AssetQueue> entry, int64_t requestId, Callback callback, int32_t priority);
    int64_t registerCallback(int64_t entryId, int64_t requestId, Callback callback);
    void completeDownload(const DownloadPlatformResult& result);
    void failedDownloadTracking(const AssetQueue& entry, const DownloadPlatformResult& result);

    std::vector<Staged> m_staging;
    std::map<int32_t, Bucket, std::greater<>> m_buckets;
    std::vector<Registration> m_registry;
    std::map<std::string, std::unique_ptr<AssetQueue>> m_inFlight;
    std::vector<std::pair<std::string, std::string>> m_startList;
    std::vector<Retry> m_retries;
    std::vector<Completion> m_completions;
    std::string m_cachePath;
    std::unique_ptr<DownloadPlatform> m_platform;
    Clock m_clock;
    std::function<void()> m_afterCallbacks;
};

// The process-wide queue.
Queue& getQueue();

}  // namespace Vrn::Download::detail
