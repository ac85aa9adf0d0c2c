#pragma once
// A test game aimed at a running stand-in server (its URL and test salts), a fake keychain, a
// fixed device record, and a pump for the main-thread queue.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "common/Asio.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "core/AliasStore.h"
#include "core/ServerApi.h"
#include "support/MainThreadPump.h"
#include "support/StandinServer.h"
#include "TestGame.h"

namespace Vrn::TestSupport {

class StandinGame : public TestGame {
public:
    explicit StandinGame(std::string baseUrl) : m_baseUrl(std::move(baseUrl)) {}

    std::string getApiBaseUrl() override { return m_baseUrl; }
    std::string getRequestSaltPrefix() override { return StandinServer::kSaltPrefix; }
    std::string getRequestSaltSuffix() override { return StandinServer::kSaltSuffix; }
    std::string getAliasSaltPrefix() override { return StandinServer::kAliasSaltPrefix; }
    std::string getAliasSaltSuffix() override { return StandinServer::kAliasSaltSuffix; }
    void onSaveConflict() override { ++saveConflicts; }
    void onPlayerIdAssigned() override { ++playerIdsAssigned; }

    int saveConflicts = 0;
    int playerIdsAssigned = 0;

private:
    std::string m_baseUrl;
};

// The keychain of the alias store, in memory.
inline std::map<std::string, std::string>& fakeKeychain()
{
    static std::map<std::string, std::string> entries;
    return entries;
}

// Call with the test's FakeDefaults alive (it restores the foundation hooks).
inline void installServerTestServices()
{
    fakeKeychain().clear();
    // Empty localisation files, so the error path can localise its titles.
    Hooks::registry().readFile = [](std::string& out, std::string_view name) {
        if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
        out = "{}";
        return true;
    };
    JsonCache::registry().clear();
    LocalDataManager::getInstance().reload();
    auto& api = ServerApi::services();
    api = ServerApi::Services();
    api.deviceInfo = [] {
        JsonMap info;
        info.setString("device_id", "device-0001");
        info.setString("device_model", "test");
        info.setString("os_type", "linux");
        return info;
    };
    auto& store = Identity::AliasStore::services();
    store.getKeychainString = [](const std::string& key) {
        auto it = fakeKeychain().find(key);
        return it == fakeKeychain().end() ? std::string() : it->second;
    };
    store.setKeychainString = [](const std::string& key, const std::string& value) { fakeKeychain()[key] = value; };
}

inline void removeServerTestServices()
{
    ServerApi::services() = ServerApi::Services();
    Identity::AliasStore::services() = Identity::AliasStore::Services();
    Identity::AliasStore::getInstance().resetForTesting();
    Asio::resetMainThreadQueue();
    JsonCache::registry().clear();
}

}  // namespace Vrn::TestSupport
