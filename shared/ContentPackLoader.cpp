#include "ContentPackLoader.h"

#include "ZOPlayerServices.h"
#include "ZOUtils.h"
#include "common/CLog.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Tracking.h"
#include "core/DeviceConfig.h"
#include "core/Download/Download.h"
#include "core/EngineServices.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "core/GameInterface.h"
#include "core/ImageManager.h"

namespace Vrn {

namespace {

constexpr int32_t kPriority = 4;

const std::string& configHost()
{
    static const std::string host = GameInterface::getInstance().getConfigHostUrl();
    return host;
}

// The first element of a reply's "response" array, or an empty object.
JsonMap firstResponse(const WebRequestHandler* request, bool& hasResponse)
{
    const JsonArray response = JsonMap(request->response).getArray("response");
    hasResponse = !response.isEmpty();
    return response.getMap(0);
}

}  // namespace

ContentPackLoader::ContentPackLoader() : m_serverApi(std::make_unique<ServerApi>()) {}

ContentPackLoader::~ContentPackLoader()
{
    Download::cancelForOwner(this);
}

void ContentPackLoader::start()
{
    Download::cancelForOwner(this);
    m_contentPackList.clear();
    m_serverApi->cancelAll();
    sendAlone("getContentPackRevisions", &ContentPackLoader::onRevisionsResponse);
}

void ContentPackLoader::sendAlone(const char* call, void (ContentPackLoader::*completion)(WebRequestHandler*))
{
    JsonArray entry;
    entry.pushBack(std::string(call));
    m_serverApi->addCall(entry);
    const ActionWithParam<ContentPackLoader, WebRequestHandler*, void> action(this, completion);
    m_serverApi->send(&action, 0);
}

void ContentPackLoader::onRevisionsResponse(WebRequestHandler* request)
{
    m_contentPackList.clear();
    m_revisionFiles.clear();
    if (!request->success) {
        VRN_LOG_ERROR("Content pack revisions RPC failed!");
        sendAlone("getContentPackListV2", &ContentPackLoader::onContentPackListResponse);
        return;
    }
    bool hasResponse = false;
    const JsonMap reply = firstResponse(request, hasResponse);
    if (!hasResponse || !reply.getBoolOr("success", false)) {
        const std::string error = reply.getStringOr("error", "Not Given");
        VRN_LOG_ERROR("Content pack revisions RPC failed with error - %s", error.c_str());
        sendAlone("getContentPackListV2", &ContentPackLoader::onContentPackListResponse);
        return;
    }
    const JsonArray revisions = reply.getArray("content_pack_revisions");
    for (std::size_t i = 0; i < revisions.getSize(); ++i) {
        if (revisions.getType(i) != JsonValueType::Object) continue;
        const JsonMap revision = revisions.getMap(i);
        if (revision.getType("filename") == JsonValueType::Null) continue;
        m_revisionFiles.push_back(revision.getStringOr("filename", ""));
    }
    loadNextRevisionFile();
}

void ContentPackLoader::loadNextRevisionFile()
{
    const std::string& host = configHost();
    while (!m_revisionFiles.empty()) {
        const std::string name = m_revisionFiles.front();
        m_revisionFiles.pop_front();
        // A name from the server must name a file of the cache and nothing else.
        if (!FileCacheManager::isBareName(name)) {
            VRN_LOG_ERROR("Skipping content pack revision file with invalid name '%s'", name.c_str());
            continue;
        }
        if (fileCache().isCached(name)) {
            readRevisionFile(name);
            return;
        }
        Download::enqueueUrl(host + name, name,
                             Download::Callback(&ContentPackLoader::onRevisionFileDownloaded, *this), kPriority);
        return;
    }
}

void ContentPackLoader::readRevisionFile(const std::string& name)
{
    std::string text;
    fileCache().readFile(text, name);
    const JsonArray packs(text);
    if (packs.isEmpty()) loadNextRevisionFile();
    else addContentPacks(packs);
}

void ContentPackLoader::onRevisionFileDownloaded(const Download::Result& result)
{
    if (result.error == Download::kNoError && result.fileName) {
        readRevisionFile(*result.fileName);
    } else if (!m_revisionFiles.empty()) {
        loadNextRevisionFile();
    } else {
        sendAlone("getContentPackListV2", &ContentPackLoader::onContentPackListResponse);
    }
}

void ContentPackLoader::onContentPackListResponse(WebRequestHandler* request)
{
    if (!ZOPlayerServices::local()) {
        VRN_CLOG("Ignore response from rpc=getContentPackListV2. Player has been invalidated.");
        return;
    }
    m_contentPackList.clear();
    bool hasResponse = false;
    const JsonMap reply = request->success ? firstResponse(request, hasResponse) : JsonMap();
    if (!hasResponse || !reply.getBoolOr("success", false)) {
        VRN_LOG_ERROR("Content pack RPC failed!");
        return;
    }
    addContentPacks(reply.getArray("content_packs"));
}

void ContentPackLoader::addContentPacks(const JsonArray& packs)
{
    for (std::size_t i = 0; i < packs.getSize(); ++i) {
        const JsonMap object = packs.getMap(i);
        const JsonArray files = object.getArray("files");
        if (files.isEmpty()) continue;
        ContentPack pack;
        for (std::size_t f = 0; f < files.getSize(); ++f) {
            const std::string name = files.getType(f) == JsonValueType::String ? files.getString(f) : std::string();
            if (!FileCacheManager::isBareName(name)) {
                VRN_LOG_ERROR("Skipping content pack file with invalid name '%s'", name.c_str());
                continue;
            }
            pack.files.insert(name);
        }
        pack.useLowRes = object.getBoolOr("useLowRes", false);
        pack.predicate = object.getStringOr("predicate", "");
        pack.districtId = object.getStringOr("district_id", "");
        pack.eventId = object.getStringOr("event_id", "");
        if (!pack.files.empty() && isContentPackWanted(pack)) m_contentPackList.push_back(std::move(pack));
    }
    downloadNextContentPack();
}

bool ContentPackLoader::isContentPackWanted(const ContentPack& pack) const
{
    if (!pack.predicate.empty()) return ZOUtils::evaluateLuaPredicate(pack.predicate, false);
    if (pack.districtId.empty()) return true;
    const ZOPlayerServices* player = ZOPlayerServices::local();
    if (!player) return false;
    for (const std::string& id : player->currentDistrictIds()) {
        if (id == pack.districtId) return true;
    }
    return false;
}

bool ContentPackLoader::isPlistFile(const std::string& name)
{
    return name.size() >= 6 && name.rfind(".plist") != std::string::npos;
}

void ContentPackLoader::downloadNextContentPack()
{
    FileCacheManager& cache = fileCache();
    const DeviceConfig& device = DeviceConfig::getInstance();
    while (!m_contentPackList.empty()) {
        ContentPack& pack = m_contentPackList.front();
        int32_t mode = AssetDescriptor::Full;
        if (device.lowResAssetsEverywhere()) mode = AssetDescriptor::Reduced;
        else if (device.useLowResPlayspace) mode = pack.useLowRes ? AssetDescriptor::Reduced : AssetDescriptor::Full;

        std::set<std::string> inFlight;
        for (const std::string& name : pack.files) {
            const int32_t fileMode = isPlistFile(name) ? int32_t(AssetDescriptor::Exact) : mode;
            AssetDescriptor asset(ImageManager::stripCompressedSuffix(name), fileMode, AssetDescriptor::Localized);
            const std::vector<std::string> candidates = asset.getFilenames();
            if (!candidates.empty() && cache.isCached(candidates.front())) {
                cache.getFullPath(candidates.front());  // marks the entry as used
                continue;
            }
            inFlight.insert(asset.assetId());
            Download::enqueue(std::move(asset), Download::Callback(&ContentPackLoader::onContentPackFileDownloaded, *this),
                              kPriority);
        }
        if (!inFlight.empty()) {
            pack.files = std::move(inFlight);
            return;
        }
        m_contentPackList.pop_front();
    }
    finishContentPacks();
}

void ContentPackLoader::onContentPackFileDownloaded(const Download::Result& result)
{
    if (m_contentPackList.empty()) {
        JsonMap metadata;
        metadata.setString("class", result.fileName ? *result.fileName : std::string());
        if (Tracking::EventTracker* tracker = Tracking::tracker())
            tracker->trackEvent("contentPackIncomplete", "", 0, metadata, JsonMap(), JsonMap(), JsonMap());
        return;
    }
    ContentPack& pack = VRN_CHECKED_AT(m_contentPackList, 0);
    if (pack.files.empty()) return;
    const std::string key = result.descriptor ? result.descriptor->assetId() : std::string();
    if (pack.files.erase(key) > 0 && !pack.files.empty()) return;
    m_contentPackList.pop_front();
    downloadNextContentPack();
}

void ContentPackLoader::finishContentPacks()
{
    FileCacheManager& cache = fileCache();
    cache.expireAndPurge();
    std::set<std::string> expired;
    cache.takeReplacedAssets(expired);
    if (engineServices().requestAssets) engineServices().requestAssets(expired, kPriority);
}

}  // namespace Vrn
