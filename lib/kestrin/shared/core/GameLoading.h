#pragma once
// The engine's init exchange with the game server: one batched init request (login, config, the
// game state with the local save's hash, the transaction summary), device flags and forced
// upgrades, the choice between the local and the server's save, the configuration documents the
// device lacks (from the configuration host or the game server, ten names a request), their
// parse into the configuration set, then the engine's game load and the secondary documents.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "core/StepTimer.h"

namespace Vrn {

class ServerApi;
class WebRequestHandler;
namespace Download {
struct Result;
}

class GameLoading : public Lifetime {
public:
    static constexpr std::size_t kMaxNamesPerRequest = 10;
    enum Request : uint64_t { InitRequest = 1, ConfigFilesRequest = 2, SecondaryConfigFilesRequest = 3 };

    // The engine controller's game loading.
    static GameLoading& getInstance();
    // Makes the engine's connect step send the init request.
    void install();

    GameLoading();
    ~GameLoading();
    GameLoading(const GameLoading&) = delete;
    GameLoading& operator=(const GameLoading&) = delete;

    void sendInitRequest();
    // Cancels every pending request (their callbacks never run).
    void cancel();

    // Reply handler of the init request and of the document requests.
    void onInitResponse(WebRequestHandler* handler);

    ServerApi& api() { return *m_api; }
    const std::set<std::string>& pendingConfigs() const { return m_pendingConfigs; }
    const std::set<std::string>& pendingSecondaryConfigs() const { return m_pendingSecondaryConfigs; }
    const std::vector<JsonMap>& startupConfigs() const { return m_startupConfigs; }
    const std::vector<JsonMap>& secondaryConfigs() const { return m_secondaryConfigs; }
    const JsonMap& gameStateReply() const { return m_gameStateReply; }

private:
    using Completion = void (GameLoading::*)(const Download::Result&);

    void clearDeviceFlags();
    void processInitReply(const JsonArray& response);
    void startConfigDownload();
    bool collectMissingConfigs(const std::vector<JsonMap>& descriptors, std::set<std::string>& pending,
                               int32_t priority, Completion completion);
    void downloadFromConfigHost(const std::set<std::string>& pending, int32_t priority, Completion completion);
    void requestConfigFiles(std::set<std::string>& pending, Request kind);
    void onConfigFilesReply(const JsonArray& response, std::set<std::string>& pending);
    void noteDownloaded(const Download::Result& result, std::set<std::string>& pending);
    // Records that the cached copy of a document is the one the manifest names now.
    void noteFetched(const std::string& document);
    void saveFetchedChecksums();
    void onConfigDownloaded(const Download::Result& result);
    void onSecondaryConfigDownloaded(const Download::Result& result);
    void finishConfigDownload();
    bool parseConfigs();
    void startSecondaryConfigDownload();
    void send(uint64_t kind);

    StepTimer m_sendInitRequestTimer{"sendInitRequest"};
    StepTimer m_downloadConfigTimer{"downloadConfig"};
    StepTimer m_parseConfigTimer{"parseConfig"};
    std::unique_ptr<ServerApi> m_api;
    JsonMap m_configReply;
    JsonMap m_gameStateReply;
    JsonMap m_loginReply;
    JsonMap m_checksums;
    JsonMap m_fetchedChecksums;  // per document, the manifest checksum its cached copy came with
    JsonMap m_transactionSummaryReply;
    std::set<std::string> m_pendingConfigs;
    std::set<std::string> m_pendingSecondaryConfigs;
    uint64_t m_outstandingDownloads = 0;
    std::vector<JsonMap> m_startupConfigs;
    std::vector<JsonMap> m_secondaryConfigs;
};

}  // namespace Vrn
