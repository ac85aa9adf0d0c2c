#include "core/GameLoading.h"
#include "common/CheckedAt.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "common/Action.h"
#include "common/Base64.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "common/Tracking.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/GameInterface.h"
#include "core/SaveManager.h"
#include "core/ServerApi.h"
#include "core/UserDefaults.h"

namespace Vrn {
namespace {

constexpr const char* kClearCacheConfigsKey = "clearCacheConfigs";
// The manifest checksum each cached configuration document was fetched under.
constexpr const char* kFetchedChecksumsFile = "configChecksums.json";

// The document a file belongs to: a binary variant's name cut before its last "-".
std::string documentName(const std::string& fileName, bool binary)
{
    const auto dash = binary ? fileName.rfind('-') : std::string::npos;
    return dash == std::string::npos ? fileName : fileName.substr(0, dash);
}

std::string documentName(const JsonMap& descriptor)
{
    return documentName(descriptor.getString("f"), descriptor.getBoolOr("bson", false));
}

// A cached document kept from an earlier run with other contents. A JSON document's contents
// (unscrambled as the parse reads them) are checked against the manifest's checksum; a binary
// variant's bytes are not what the checksum covers, so it must have been fetched under the same
// checksum (a variant without that record is fetched again).
bool isStaleDocument(const JsonMap& descriptor, const JsonMap& checksums, const JsonMap& fetched)
{
    const std::string document = documentName(descriptor);
    const std::string& checksum = checksums.getString(document);
    if (checksum.empty()) return false;
    if (descriptor.getBoolOr("bson", false))
        return fetched.getType(document) != JsonValueType::String || fetched.getString(document) != checksum;
    const std::string& name = descriptor.getString("f");
    std::string bytes;
    if (!FileCacheManager::getInstance().readFile(bytes, name) || bytes.empty()) return true;
    if (uint8_t(bytes[0]) & 0x80) ConfigurationSet::unscramble(bytes, checksum);
    return StringUtils::md5Hex(bytes) != checksum;
}

JsonMap readFetchedChecksums()
{
    std::string text;
    if (!FileCacheManager::getInstance().readFile(text, kFetchedChecksumsFile)) return JsonMap();
    return JsonMap(text);  // a damaged record reads as empty: the variants are fetched again
}

void reportStep(StepTimer& timer)
{
    const int64_t seconds = timer.stop();
    if (Tracking::EventTracker* tracker = Tracking::tracker()) {
        JsonMap extra;
        extra.setString("step", timer.name());
        extra.setInt("seconds", static_cast<int32_t>(seconds));
        tracker->trackEvent("loadingStepComplete", timer.name(), -1, JsonMap(), JsonMap(), extra, JsonMap());
    }
}

void synchronizeDefaults()
{
    if (auto& sync = engineServices().synchronizeUserDefaults) sync();
}

// Names from a reply or a manifest name cache files: bare names only.
const std::string& requireBareName(const std::string& name)
{
    if (!FileCacheManager::isBareName(name)) VRN_FAIL("Refusing the configuration file name '%s'", name.c_str());
    return name;
}

int32_t sortKey(const JsonMap& entry)
{
    const std::vector<int32_t> types = entry.getIntList("t");
    if (types.empty()) return INT32_MAX;
    return *std::min_element(types.begin(), types.end());
}

GameInterface* game()
{
    return GameInterface::hasInstance() ? &GameInterface::getInstance() : nullptr;
}

bool hasStopModal()
{
    auto& has = ServerApi::services().hasStopModal;
    return has && has();
}

}  // namespace

GameLoading& GameLoading::getInstance()
{
    static GameLoading loading;
    return loading;
}

void GameLoading::install()
{
    engineServices().sendInitRequest = [] { getInstance().sendInitRequest(); };
}

GameLoading::GameLoading() : m_api(std::make_unique<ServerApi>()) {}

GameLoading::~GameLoading() = default;

void GameLoading::send(uint64_t kind)
{
    const ActionWithParam<GameLoading, WebRequestHandler*> callback(this, &GameLoading::onInitResponse);
    m_api->send(&callback, kind);
}

void GameLoading::sendInitRequest()
{
    m_sendInitRequestTimer.start();
    m_api->cancelAll();
    m_api->addCall(ServerApi::login());
    m_api->addCall(ServerApi::config());
    SaveManager& saves = SaveManager::getInstance();
    saves.loadLastSave();
    m_api->addCall(ServerApi::getGameStatePB(saves.getSaveHash()));
    m_api->addCall(ServerApi::getTransactionSummary());
    send(InitRequest);
}

void GameLoading::cancel()
{
    m_api->cancelAll();
}

void GameLoading::onInitResponse(WebRequestHandler* handler)
{
    if (!handler->success) {
        Error::showConnectError(handler->status, m_api->getBaseUrl(), "");
        return;
    }
    try {
        const JsonArray response = JsonMap(handler->response).getArray("response");
        if (response.isEmpty()) {
            Error::showConnectError(handler->status, "empty response recieved from server", "");
            return;
        }
        bool clearFiles = false, clearPreferences = false, clearConfigs = false, forceUpgrade = false;
        for (std::size_t i = 0; i < response.getSize(); ++i) {
            if (response.getType(i) != JsonValueType::Object) continue;
            const JsonMap result = response.getMap(i);
            if (result.getType("device_flags") == JsonValueType::Null) {
                forceUpgrade = forceUpgrade || result.getBoolOr("forceUpgrade", false);
                continue;
            }
            const JsonArray flags = result.getArray("device_flags");
            for (std::size_t f = 0; f < flags.getSize(); ++f) {
                const std::string flag = flags.getStringOr(f, std::string());
                if (flag == "clearCacheFiles") clearFiles = true;
                else if (flag == "clearCachePreferences") clearPreferences = true;
                else if (flag == kClearCacheConfigsKey) clearConfigs = true;
            }
        }
        if (clearFiles) {
            FileCacheManager::getInstance().clearCache();
            clearConfigs = false;  // the documents went with the other files
        }
        if (clearPreferences)
            if (auto& remove = engineServices().removeUserDefaults) remove();
        if (clearConfigs) UserDefaults::setBool(kClearCacheConfigsKey, true);
        if (clearPreferences || clearConfigs) synchronizeDefaults();
        if (clearFiles || clearPreferences || clearConfigs) clearDeviceFlags();

        if (forceUpgrade) {
            if (GameInterface* g = game()) g->forceUpgrade(true);
            return;
        }
        switch (handler->userData) {
        case InitRequest:
            EngineController::getInstance().getLoadingDispatcher().loadingUpdateProgressString(
                LocalDataManager::getInstance().localize("ENGINE_DOWNLOADING_CONFIG"));
            processInitReply(response);
            reportStep(m_sendInitRequestTimer);
            startConfigDownload();
            break;
        case ConfigFilesRequest:
            onConfigFilesReply(response, m_pendingConfigs);
            requestConfigFiles(m_pendingConfigs, ConfigFilesRequest);
            break;
        case SecondaryConfigFilesRequest:
            onConfigFilesReply(response, m_pendingSecondaryConfigs);
            requestConfigFiles(m_pendingSecondaryConfigs, SecondaryConfigFilesRequest);
            break;
        default:
            Error::showError("ENGINE_CONNECT_ERROR_TITLE", "ENGINE_CONNECT_ERROR");
        }
    } catch (const std::exception& e) {
        Error::showError("ENGINE_LOAD_ERROR_TITLE", e.what());
    }
}

void GameLoading::clearDeviceFlags()
{
    JsonArray call;
    call.pushBack(std::string("clearDeviceFlags"));
    m_api->addCall(call);
    m_api->send(nullptr, 0);
}

void GameLoading::processInitReply(const JsonArray& response)
{
    m_loginReply = response.getMapOr(0, JsonMap());
    m_configReply = response.getMapOr(1, JsonMap());
    m_gameStateReply = response.getMapOr(2, JsonMap());
    m_transactionSummaryReply = response.getMapOr(3, JsonMap());
    m_startupConfigs.clear();
    m_secondaryConfigs.clear();
    m_checksums = JsonMap();

    if (!m_gameStateReply.getBoolOr("local_save_ok", false)) {
        const bool loaded =
            SaveManager::getInstance().loadSerialized(m_gameStateReply.getString("saved_game_pbuf"), !hasStopModal());
        if (loaded) m_gameStateReply.setBool("local_save_ok", true);
    }

    const JsonArray manifest = m_configReply.getArray("cks");
    const JsonArray configTags = m_configReply.getArray("config_tags");
    const JsonArray bsonTypes = m_configReply.getArray("bson_types");
    std::vector<bool> supported;
    GameInterface* g = game();
    for (std::size_t i = 0; i < bsonTypes.getSize(); ++i) {
        if (bsonTypes.getType(i) != JsonValueType::String) continue;
        supported.push_back(g && g->isEngineObjectConfig(bsonTypes.getString(i)));
    }

    std::vector<std::pair<int32_t, JsonMap>> entries;
    for (std::size_t i = 0; i < manifest.getSize(); ++i) {
        if (manifest.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = manifest.getMap(i);
        entries.emplace_back(sortKey(entry), entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    for (auto& [key, entry] : entries) {
        std::string name = entry.getString("f");
        const std::string& md5 = entry.getString("m");
        if (const auto at = name.find("{m}"); at != std::string::npos) name.replace(at, 3, md5);
        requireBareName(name);
        m_checksums.setString(name, md5);
        const bool startup = g ? g->isStartupConfig(entry.getArray("t"), configTags) : true;
        std::vector<JsonMap>& target = startup ? m_startupConfigs : m_secondaryConfigs;

        JsonMap json = entry;
        json.setString("f", name);
        const JsonArray b = entry.getArray("b");
        if (b.isEmpty()) {
            target.push_back(json);
            continue;
        }
        const JsonArray indexes = b.getArrayOr(2, JsonArray());
        bool bsonOnly = b.getNumberOr(0, 0) != 0;
        if (!bsonOnly && b.getNumberOr(1, 0) != 0) {
            bool allSupported = true;
            for (std::size_t i = 0; i < indexes.getSize(); ++i) {
                const int64_t index = indexes.getNumberOr(i, -1);
                if (index < 0 || static_cast<std::size_t>(index) >= supported.size())
                    VRN_INVALID_KEY("supportedTypes", "i", std::to_string(index));
                allSupported = allSupported && supported[static_cast<std::size_t>(index)];
            }
            bsonOnly = allSupported;
        }
        if (!bsonOnly) target.push_back(json);
        for (std::size_t i = 0; i < indexes.getSize(); ++i) {
            const int64_t index = indexes.getNumberOr(i, -1);
            const std::string typeName =
                index >= 0 ? bsonTypes.getStringOr(static_cast<std::size_t>(index), std::string()) : std::string();
            JsonMap variant;
            variant.setString("f", requireBareName(name + "-" + typeName + ".bson"));
            variant.setBool("bson", true);
            variant.setBool("bson_only", bsonOnly);
            target.push_back(variant);
        }
    }
}

void GameLoading::startConfigDownload()
{
    m_downloadConfigTimer.start();
    if (collectMissingConfigs(m_startupConfigs, m_pendingConfigs, 6, &GameLoading::onConfigDownloaded))
        finishConfigDownload();
}

bool GameLoading::collectMissingConfigs(const std::vector<JsonMap>& descriptors, std::set<std::string>& pending,
                                        int32_t priority, Completion completion)
{
    const JsonMap adHoc = m_configReply.getMap("adHocConfigs");
    UserDefaults::setString("helpURL", adHoc.getMap("adhocs").getMap("Settings").getString("HowToURL"));
    pending.clear();
    const bool useCdn = m_configReply.getBoolOr("useCDN", false);
    const bool clearing = UserDefaults::getBool(kClearCacheConfigsKey, false);
    FileCacheManager& cache = FileCacheManager::getInstance();
    m_fetchedChecksums = readFetchedChecksums();
    for (const JsonMap& descriptor : descriptors) {
        const std::string& name = descriptor.getString("f");
        if (!clearing) {
            const JsonValueType type = adHoc.getType(name);
            if ((type == JsonValueType::Object && !adHoc.getMap(name).getKeys().empty()) ||
                (type == JsonValueType::Array && !adHoc.getArray(name).isEmpty()))
                continue;
        }
        if (!cache.getFullPath(name).empty()) {
            // A document kept from an earlier run whose contents the manifest no longer names
            // is dropped and fetched again.
            if (!clearing && !isStaleDocument(descriptor, m_checksums, m_fetchedChecksums)) continue;
            cache.removeFile(name);
        }
        pending.insert(useCdn ? name : documentName(descriptor));
    }
    if (clearing) {
        UserDefaults::setBool(kClearCacheConfigsKey, false);
        synchronizeDefaults();
    }
    if (pending.empty()) return true;
    if (useCdn) downloadFromConfigHost(pending, priority, completion);
    else requestConfigFiles(pending, &pending == &m_pendingConfigs ? ConfigFilesRequest : SecondaryConfigFilesRequest);
    return false;
}

void GameLoading::downloadFromConfigHost(const std::set<std::string>& pending, int32_t priority, Completion completion)
{
    std::string base = m_configReply.getMap("adHocConfigs").getMap("adhocs").getString("ConfigURL");
    if (base.empty())
        if (GameInterface* g = game()) base = g->getConfigHostUrl();
    m_outstandingDownloads = 0;
    const std::set<std::string> names = pending;  // a cached answer may change the set
    for (const std::string& name : names) {
        ++m_outstandingDownloads;
        Download::enqueueUrl(base + name, name,
                             Download::Callback([completion](GameLoading& self, const Download::Result& r) {
                                 (self.*completion)(r);
                             }, *this),
                             priority);
    }
}

void GameLoading::onConfigDownloaded(const Download::Result& result)
{
    noteDownloaded(result, m_pendingConfigs);
    if (m_outstandingDownloads != 0) return;
    if (!m_pendingConfigs.empty()) {
        Error::showError("ENGINE_DATA_ERROR_TITLE", "ENGINE_DATA_ERROR");
        return;
    }
    finishConfigDownload();
}

void GameLoading::onSecondaryConfigDownloaded(const Download::Result& result)
{
    noteDownloaded(result, m_pendingSecondaryConfigs);
}

void GameLoading::noteDownloaded(const Download::Result& result, std::set<std::string>& pending)
{
    if (result.error == 0 && result.fileName) {
        const std::string& name = *result.fileName;
        pending.erase(name);
        noteFetched(documentName(name, name.size() > 5 && name.compare(name.size() - 5, 5, ".bson") == 0));
    }
    if (m_outstandingDownloads > 0) --m_outstandingDownloads;
    if (m_outstandingDownloads == 0) saveFetchedChecksums();
}

void GameLoading::requestConfigFiles(std::set<std::string>& pending, Request kind)
{
    if (pending.empty()) {
        saveFetchedChecksums();
        // Secondary documents are only written; the parse and the game load run once.
        if (kind == ConfigFilesRequest) finishConfigDownload();
        return;
    }
    JsonArray names;
    for (std::size_t n = 0; n < kMaxNamesPerRequest && !pending.empty(); ++n) {
        names.pushBack(*pending.begin());
        pending.erase(pending.begin());
    }
    m_api->addCall(ServerApi::configFilesV2(names));
    send(kind);
}

void GameLoading::onConfigFilesReply(const JsonArray& response, std::set<std::string>& pending)
{
    const JsonMap result = response.getMapOr(0, JsonMap());
    FileCacheManager& cache = FileCacheManager::getInstance();
    // One flush of the cache folder for the reply's documents.
    const FileCacheManager::WriteBatch batch(cache);
    std::vector<std::string> keys = result.getKeys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& name : keys) {
        if (result.getType(name) != JsonValueType::Object) continue;
        requireBareName(name);
        pending.erase(name);
        const JsonMap document = result.getMap(name);
        const std::string& json = document.getString("json");
        if (!json.empty() && !cache.writeFile(json, name))
            VRN_FAIL("Writing JSON config failed; make sure you have free space");
        const JsonMap bson = document.getMap("bson");
        for (const std::string& type : bson.getKeys()) {
            if (bson.getType(type) != JsonValueType::String) continue;
            const std::string fileName = requireBareName(name + "-" + type + ".bson");
            const std::string& text = bson.getString(type);
            const std::string bytes = base64Decode(text);
            if ((text.size() % 4) != 0 || (bytes.empty() && !text.empty()) || !cache.writeFile(bytes, fileName))
                VRN_FAIL("Writing BSON config failed; make sure you have free space");
        }
        noteFetched(name);
    }
}

void GameLoading::noteFetched(const std::string& document)
{
    if (m_checksums.getType(document) == JsonValueType::String)
        m_fetchedChecksums.setString(document, m_checksums.getString(document));
}

void GameLoading::saveFetchedChecksums()
{
    // Written once the documents are in: a copy is never taken for newer than it is.
    if (!FileCacheManager::getInstance().writeFile(m_fetchedChecksums.toJsonString(), kFetchedChecksumsFile))
        VRN_LOG_WARN("The checksums of the fetched configuration were not recorded");
}

void GameLoading::finishConfigDownload()
{
    reportStep(m_downloadConfigTimer);
    m_parseConfigTimer.start();
    if (!parseConfigs()) {
        Error::showError("ENGINE_CONFIG_ERROR_TITLE", "ENGINE_CONFIG_ERROR");
        return;
    }
    reportStep(m_parseConfigTimer);
    EngineController& engine = EngineController::getInstance();
    engine.readServerTime();
    engine.configReady();
    const bool stop = hasStopModal();
    if (auto& show = ServerApi::services().showServerModals) show();
    if (stop) return;
    if (engine.checkForceUpgrade()) return;
    GameInterface* g = game();
    if (g && !g->isSaveVersionSupported(m_gameStateReply.getString("save_version"))) {
        g->forceUpgrade(true);
        return;
    }
    engine.onGameLoaded(SaveManager::getInstance().getPlayerMessage(), m_gameStateReply.getDoubleOr("time_slept", 0),
                        m_gameStateReply, m_transactionSummaryReply);
    startSecondaryConfigDownload();
}

bool GameLoading::parseConfigs()
{
    ConfigurationSet& configs = ConfigurationSet::getInstance();
    const JsonMap adHoc = m_configReply.getMap("adHocConfigs");
    JsonArray loaded;
    for (const JsonMap& descriptor : m_startupConfigs) {
        const std::string& name = descriptor.getString("f");
        loaded.pushBack(name);
        if (adHoc.getType(name) != JsonValueType::Null) continue;
        const std::string& checksum = m_checksums.getString(name);
        if (name.find(".bson") != std::string::npos) {
            BinaryConfiguration::getInstance().addFile(name);
            continue;
        }
        if (!configs.addConfigFile(name, checksum)) {
            configs.setConfigFileNames(JsonArray());
            FileCacheManager::getInstance().removeFile(name);
            VRN_LOG_ERROR("JSON config %s failed validation!", name.c_str());
            return false;
        }
    }
    std::vector<std::string> keys = adHoc.getKeys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        if (adHoc.getType(key) != JsonValueType::Object) continue;
        const JsonMap document = adHoc.getMap(key);
        const JsonMap bson = document.getMap("bson");
        // Without its binary members the object is an ordinary configuration document.
        JsonMap plain = document;
        plain.erase("bson");
        for (const std::string& type : bson.getKeys()) {
            if (bson.getType(type) != JsonValueType::String) continue;
            BinaryConfiguration::getInstance().addData(bson.getString(type));
            plain.erase(type);
        }
        if (!plain.getKeys().empty()) configs.addJson(plain);
    }
    configs.setConfigFileNames(loaded);
    return true;
}

void GameLoading::startSecondaryConfigDownload()
{
    collectMissingConfigs(m_secondaryConfigs, m_pendingSecondaryConfigs, 3, &GameLoading::onSecondaryConfigDownloaded);
}

}  // namespace Vrn
