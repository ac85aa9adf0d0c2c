#include "core/Download/DownloadQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <set>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/Localization/LocalDataManager.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "renderer/TextureCache.h"

namespace Vrn::Download::detail {
namespace {

constexpr uint64_t kDefaultStepLimit = 25;
constexpr int32_t kFallbackPriority = 6;
constexpr uint64_t kMaxRetries = 5;
constexpr int64_t kRetryDelayNs = 500'000'000;

std::atomic<uint64_t> g_stepLimit{kDefaultStepLimit};

int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isRetried(int32_t error, uint16_t status)
{
    switch (error) {
        case kInvalidFileSize:
        case kEmptyFile:
        case kNoHttpResponse:
        case kNetworkError: return true;
        case kHttpStatusError: return status != 403 && status != 404;
        default: return false;
    }
}

// Texture loading waits while callbacks run, also when one throws.
struct TextureLoadingPause {
    TextureLoadingPause() { sg::TextureCache::pauseLoading(); }
    ~TextureLoadingPause() { sg::TextureCache::resumeLoading(); }
};

}  // namespace

Queue::Queue(std::unique_ptr<DownloadPlatform> platform)
    : m_platform(platform ? std::move(platform) : DownloadPlatform::makeHttp()), m_clock(&steadyNow)
{
}

Queue::~Queue() = default;

void Queue::removeStepLimit()
{
    g_stepLimit = std::numeric_limits<uint64_t>::max();
}

void Queue::restoreStepLimit()
{
    g_stepLimit = kDefaultStepLimit;
}

uint64_t Queue::stepLimit()
{
    return g_stepLimit;
}

std::size_t Queue::waitingCount() const
{
    std::size_t count = 0;
    for (const auto& [priority, bucket] : m_buckets) count += bucket.size();
    return count;
}

void Queue::step()
{
    m_platform->poll();  // the platform's completions arrive here, on the main thread
    processStagingQueue(processRetries());
    processAssetQueue();
    startDownloads();
    doCallbacks();
}

uint64_t Queue::processRetries()
{
    const uint64_t budget = g_stepLimit;
    uint64_t count = 0;
    if (budget == 0) return count;
    const int64_t now = m_clock();
    for (auto it = m_retries.begin(); it != m_retries.end() && count < budget;) {
        if (it->due <= now) {
            m_startList.emplace_back(std::move(it->url), std::move(it->fileName));
            it = m_retries.erase(it);
            ++count;
        } else {
            ++it;
        }
    }
    return count;
}

void Queue::processStagingQueue(uint64_t count)
{
    while (count < g_stepLimit && !m_staging.empty()) {
        Staged staged = std::move(m_staging.back());
        m_staging.pop_back();
        enqueueAsset(std::make_unique<AssetQueue>(std::move(staged.asset)), staged.requestId,
                     std::move(staged.callback), staged.priority);
        ++count;
    }
}

void Queue::processAssetQueue()
{
    for (auto& [priority, bucket] : m_buckets) {
        while (!bucket.empty()) {
            if (m_inFlight.size() >= std::size_t(std::max(priority, 0))) return;
            AssetQueue& entry = *bucket.front();
            entry.ensureVariants();
            const std::string url = entry.currentUrl();
            if (const auto running = m_inFlight.find(url); running != m_inFlight.end())
                VRN_FAIL("duplicate enqueue! \n %s vs %s", toString(entry).c_str(),
                         toString(*running->second).c_str());
            m_startList.emplace_back(url, entry.currentFileName());
            m_inFlight.emplace(url, std::move(bucket.front()));
            bucket.pop_front();
        }
    }
}

void Queue::startDownloads()
{
    if (m_startList.empty()) return;
    const std::string cachePath = fileCache().cachePath();
    auto starts = std::move(m_startList);
    m_startList.clear();
    for (const auto& [url, fileName] : starts) {
        if (!isBareFileName(fileName)) {
            // Never write outside the cache directory, whatever a server names.
            VRN_LOG_ERROR("Refused download file name \"%s\"", fileName.c_str());
            downloadComplete({url, kFailedToRenameFile, 0, "Invalid file name", ""});
            continue;
        }
        m_platform->startDownload(url, cachePath + fileName, *this);
    }
}

int64_t Queue::registerCallback(int64_t entryId, int64_t requestId, Callback callback)
{
    for (const Registration& r : m_registry)
        if (r.entryId == entryId && r.callback.owner() == callback.owner()) return r.requestId;
    if (!callback.isValid()) return requestId;
    m_registry.push_back({requestId, entryId, std::move(callback)});
    return requestId;
}

int64_t Queue::enqueueAsset(std::unique_ptr<AssetQueue> entry, int64_t requestId, Callback callback, int32_t priority)
{
    entry->ensureVariants();
    if (fileCache().isCached(entry->currentFileName())) {
        const int64_t id = entry->id();
        const std::string url = entry->currentUrl();
        m_completions.push_back({std::move(entry), {url, kNoError, 200, {}, {}}});
        return registerCallback(id, requestId, std::move(callback));
    }
    const std::string& key = entry->m_asset.unscaledName();
    for (auto& [bucketPriority, bucket] : m_buckets) {
        for (auto it = bucket.begin(); it != bucket.end(); ++it) {
            if ((*it)->m_asset.unscaledName() != key) continue;
            const int64_t id = (*it)->id();
            if (bucketPriority < priority) {
                std::unique_ptr<AssetQueue> waiting = std::move(*it);
                bucket.erase(it);
                m_buckets[priority].push_front(std::move(waiting));
            }
            return registerCallback(id, requestId, std::move(callback));
        }
    }
    for (const auto& [url, running] : m_inFlight)
        if (running->m_asset.unscaledName() == key) return registerCallback(running->id(), requestId, std::move(callback));
    const int64_t id = entry->id();
    m_buckets[priority].push_front(std::move(entry));
    return registerCallback(id, requestId, std::move(callback));
}

void Queue::downloadComplete(const DownloadPlatformResult& result)
{
    try {
        completeDownload(result);
    } catch (const std::exception& e) {
        Vrn::Error::showError("ENGINE_DOWNLOAD_QUEUE_ERROR", std::string("Exception: ") + e.what() + " | " +
                                                            resultText(result.error, result.httpStatus, result.detail));
    } catch (...) {
        Vrn::Error::showError("ENGINE_DOWNLOAD_QUEUE_ERROR", resultText(result.error, result.httpStatus, result.detail));
    }
}

void Queue::completeDownload(const DownloadPlatformResult& result)
{
    const auto it = m_inFlight.find(result.url);
    if (it == m_inFlight.end()) VRN_FAIL("Duplicate download: %s", result.url.c_str());
    AssetQueue& entry = *it->second;
    if (result.error != kNoError && isRetried(result.error, result.httpStatus) && entry.m_retryCount < kMaxRetries) {
        ++entry.m_retryCount;
        m_retries.push_back({m_clock() + kRetryDelayNs, entry.currentUrl(), entry.currentFileName()});
        return;
    }
    std::unique_ptr<AssetQueue> done = std::move(it->second);
    m_inFlight.erase(it);
    if (result.error != kNoError && !done->isLastVariant()) {
        done->nextVariant();
        m_buckets[kFallbackPriority].push_front(std::move(done));
        return;
    }
    if (result.error == kNoError) fileCache().addCachedFile(done->currentFileName());
    AssetQueue& finished = *done;
    m_completions.push_back({std::move(done), result});
    if (result.error != kNoError) failedDownloadTracking(finished, result);
}

void Queue::failedDownloadTracking(const AssetQueue& entry, const DownloadPlatformResult& result)
{
    static std::set<std::string> reported;
    if (!reported.insert(entry.m_asset.assetId()).second) return;
    const std::string& fileName = entry.currentFileName();
    VRN_CLOG_CONTEXT(fileName.c_str(), entry.currentUrl().c_str(), "Error %d downloading %s (%s) from %s", int(result.httpStatus), fileName.c_str(),
             entry.m_asset.assetId().c_str(), entry.currentUrl().c_str());
    if (entry.m_variants.size() > 1 && entry.m_asset.isLocalized()) {
        const auto& chain = LocalDataManager::getInstance().localeChain();
        const std::string locale = chain.empty() ? std::string() : chain.front();
        if (!locale.empty() && locale != LocalDataManager::kDefaultLocale &&
            fileName.find("(" + locale + ")") == std::string::npos)
            VRN_CLOG_CONTEXT(fileName.c_str(), locale.c_str(), "Missing localization for %s in locale %s", fileName.c_str(), locale.c_str());
    }
}

void Queue::doCallbacks()
{
    TextureLoadingPause pause;
    std::vector<Completion> completions = std::move(m_completions);
    m_completions.clear();
    for (const Completion& completion : completions) {
        const AssetQueue& entry = *completion.entry;
        for (;;) {
            const auto it = std::find_if(m_registry.begin(), m_registry.end(),
                                         [&](const Registration& r) { return r.entryId == entry.id(); });
            if (it == m_registry.end()) break;
            Registration registration = std::move(*it);
            m_registry.erase(it);
            Result result;
            result.requestId = registration.requestId;
            result.descriptor = &entry.m_asset;
            result.fileName = &entry.currentFileName();
            result.url = completion.result.url;
            result.error = completion.result.error;
            result.httpStatus = completion.result.httpStatus;
            result.message = completion.result.message;
            result.detail = completion.result.detail;
            registration.callback.callIfAlive(result);
        }
    }
    if (!completions.empty() && m_afterCallbacks) m_afterCallbacks();
}

int64_t Queue::enqueue(AssetDescriptor asset, Callback callback, int32_t priority)
{
    const int64_t id = nextRequestId();
    if (asset.localization() != AssetDescriptor::NotLocalized) asset.setLocalization(AssetDescriptor::LocalizedWhenNamed);
    if (!isBareFileName(asset.preferredName())) {
        VRN_LOG_ERROR("Refused download of \"%s\": not a bare file name", asset.assetId().c_str());
        return id;
    }
    m_staging.push_back({id, std::move(asset), std::move(callback), priority});
    return id;
}

int64_t Queue::enqueueUrl(const std::string& url, const std::string& fileName, Callback callback, int32_t priority)
{
    const int64_t id = nextRequestId();
    if (url.empty() || fileName.empty()) return id;
    if (!isBareFileName(fileName)) {
        VRN_LOG_ERROR("Refused download file name \"%s\"", fileName.c_str());
        return id;
    }
    return enqueueAsset(std::make_unique<AssetQueue>(url, fileName), id, std::move(callback), priority);
}

void Queue::cancelForOwner(const void* owner)
{
    for (Staged& staged : m_staging)
        if (staged.callback.owner() == owner) staged.callback.clear();
    std::erase_if(m_registry, [owner](const Registration& r) { return r.callback.owner() == owner; });
}

void Queue::reset()
{
    m_staging.clear();
    m_registry.clear();
    m_completions.clear();
}

Queue& getQueue()
{
    // Never destroyed: owners that live until exit (the game object and its loaders) cancel
    // their downloads from their destructors after static destruction has begun.
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace Vrn::Download::detail
