#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "FakeDefaults.h"
#include "LocalDataReader.h"
#include "Player.pb.h"
#include "TestGame.h"
#include "common/Asio.h"
#include "common/Base64.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/GameLoading.h"
#include "core/RunInfo.h"
#include "core/SaveManager.h"
#include "core/ServerApi.h"
#include "support/GLContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;
using namespace Vrn::TestSupport;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

// Answers each POST with the handler's reply text, signed with the test salts.
class LoopbackServer {
public:
    using Handler = std::function<std::string(const JsonArray& calls)>;

    LoopbackServer() : m_acceptor(m_io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0))
    {
        m_thread = std::thread([this] { run(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        boost::system::error_code ec;
        tcp::socket poke(m_io);
        poke.connect(m_acceptor.local_endpoint(), ec);
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) + "/"; }
    void setHandler(Handler handler)
    {
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }

private:
    static std::string urlDecode(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    }
    void run()
    {
        while (!m_stop) {
            tcp::socket socket(m_io);
            boost::system::error_code ec;
            m_acceptor.accept(socket, ec);
            if (ec || m_stop) continue;
            boost::beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(socket, buffer, request, ec);
            if (ec) continue;
            const std::string& body = request.body();
            const auto start = body.find("request=") + 8;
            const auto end = body.find("&chksum=");
            const JsonMap envelope(urlDecode(body.substr(start, end - start)));
            std::string reply;
            {
                std::lock_guard lock(m_mutex);
                reply = m_handler ? m_handler(envelope.getArray("data")) : R"({"response": []})";
            }
            http::response<http::string_body> response(http::status::ok, request.version());
            response.set("x-qf-digest", StringUtils::md5Hex("prefix" + reply + "suffix"));
            response.body() = reply;
            response.prepare_payload();
            http::write(socket, response, ec);
            socket.shutdown(tcp::socket::shutdown_both, ec);
        }
    }

    boost::asio::io_context m_io;
    tcp::acceptor m_acceptor;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    Handler m_handler;
};

LoopbackServer& server()
{
    static LoopbackServer s;
    return s;
}

class LoadingGame : public TestGame {
public:
    std::vector<bool> upgrades;
    std::string getApiBaseUrl() override { return server().url(); }
    void forceUpgrade(bool required) override { upgrades.push_back(required); }
};

struct GameLoadingTest : ::testing::Test {
    GLContext gl;
    // The process cache registers its hooks once; before the defaults keep the registry.
    FileCacheManager& processCache = FileCacheManager::getInstance();
    FakeDefaults defaults;
    LogCapture log;
    TempDir dir;
    EngineServices saved = engineServices();
    std::shared_ptr<LoadingGame> game = std::make_shared<LoadingGame>();
    GameLoading& loading = GameLoading::getInstance();
    std::mutex mutex;
    std::vector<JsonArray> requests;  // the calls of every request, in order
    std::vector<std::pair<std::string, std::string>> errors;

    void SetUp() override
    {
        TestSupport::localDataRoot() = dir.path();
        dir.write("EngineLocalData.json", "{}");
        dir.write("GameLocalData.json", "{}");
        Hooks::registry().readFile = TestSupport::readLocalData;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& t, const std::string& m) { errors.emplace_back(t, m); });
        FileCacheManager::getInstance().clearCache();
        EngineController::getInstance().resetForTesting();
        EngineController::getInstance().resetLoadState();
    }
    void TearDown() override
    {
        server().setHandler(nullptr);
        loading.cancel();
        engineServices() = saved;
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        ConfigurationSet::getInstance().clear();
        Asio::resetMainThreadQueue();
        JsonCache::registry().clear();
        FileCacheManager::getInstance().clearCache();
    }

    // Answers the init request with the given results, and configFilesV2 with a document per name
    // (its text from documents, else "{}").
    void serve(std::function<std::string(const JsonArray& calls)> init,
               std::map<std::string, std::string> documents = {})
    {
        server().setHandler([this, init, documents](const JsonArray& calls) {
            {
                std::lock_guard lock(mutex);
                requests.push_back(calls);
            }
            const std::string name = calls.getArray(0).getStringOr(0, std::string());
            if (name == "configFilesV2") {
                const JsonArray names = calls.getArray(0).getArray(1);
                JsonMap result;
                for (std::size_t i = 0; i < names.getSize(); ++i) {
                    JsonMap document;
                    const auto text = documents.find(names.getString(i));
                    document.setString("json", text == documents.end() ? "{}" : text->second);
                    result.replaceOrAdd(names.getString(i), document);
                }
                return R"({"response": [)" + result.toJsonString() + "]}";
            }
            if (name == "clearDeviceFlags") return std::string(R"({"response": [{}]})");
            return init(calls);
        });
    }
    std::size_t requestCount()
    {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    // Runs the main-thread queue until the condition holds (or five seconds pass).
    bool pumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Asio::drainMainThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static std::string initReply(const std::string& config, const std::string& gameState = R"({"local_save_ok": true})",
                                 const std::string& login = "{}")
    {
        return R"({"response": [)" + login + "," + config + "," + gameState + ", {}]}";
    }
};

TEST_F(GameLoadingTest, InitRequestCarriesTheFourCalls)
{
    serve([](const JsonArray&) { return initReply(R"({"cks": []})"); });
    loading.sendInitRequest();
    ASSERT_TRUE(pumpUntil([&] { return requestCount() >= 1 && loading.api().pendingRequestCount() == 0; }));
    std::lock_guard lock(mutex);
    const JsonArray& calls = requests[0];
    ASSERT_EQ(calls.getSize(), 4u);
    EXPECT_EQ(calls.getArray(1).getString(0), "config");
    EXPECT_EQ(calls.getArray(2).toJsonString(), R"(["getGameStatePB",""])");
    EXPECT_EQ(calls.getArray(3).getString(0), "getTransactionSummary");
}

TEST_F(GameLoadingTest, ForceUpgradeStopsBeforeTheManifest)
{
    serve([](const JsonArray&) {
        return initReply(R"({"cks": [{"f": "Upgrade.json", "m": "x"}]})", R"({"local_save_ok": true})",
                         R"({"forceUpgrade": true})");
    });
    loading.sendInitRequest();
    ASSERT_TRUE(pumpUntil([&] { return !game->upgrades.empty(); }));
    EXPECT_EQ(game->upgrades, std::vector<bool>{true});
    // The loading is the process's: an earlier test's manifest may still be there, never this one.
    for (const JsonMap& config : loading.startupConfigs()) EXPECT_NE(config.getString("f"), "Upgrade.json");
    EXPECT_EQ(requestCount(), 1u);
}

TEST_F(GameLoadingTest, MissingDocumentsComeTenAtATimeInOrder)
{
    std::string manifest = R"({"cks": [)";
    for (int i = 0; i < 23; ++i) manifest += (i ? "," : "") + std::string(R"({"f": "Doc)") + char('A' + i) + R"(.json", "m": "m", "t": [1]})";
    manifest += "]}";
    serve([&](const JsonArray&) { return initReply(manifest); });
    loading.sendInitRequest();
    ASSERT_TRUE(pumpUntil([&] { return requestCount() >= 4 && loading.api().pendingRequestCount() == 0; }));
    std::lock_guard lock(mutex);
    ASSERT_GE(requests.size(), 4u);
    const std::vector<std::size_t> sizes = {10, 10, 3};
    std::string previous;
    for (std::size_t r = 0; r < 3; ++r) {
        const JsonArray call = requests[r + 1].getArray(0);
        EXPECT_EQ(call.getString(0), "configFilesV2");
        const std::vector<std::string> names = call.getArray(1).getStrings();
        EXPECT_EQ(names.size(), sizes[r]);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_LT(previous, names.front());
        previous = names.back();
    }
    EXPECT_TRUE(loading.pendingConfigs().empty());
    std::string text;
    EXPECT_TRUE(FileCacheManager::getInstance().readFile(text, "DocW.json"));
}

TEST_F(GameLoadingTest, FileNamesMustBeBare)
{
    // A manifest naming a path, or nothing, is refused before anything is fetched.
    for (const char* name : {"../escape.json", "dir/Doc.json", ""}) {
        SCOPED_TRACE(name);
        errors.clear();
        Error::clearReentrancy();
        {
            std::lock_guard lock(mutex);
            requests.clear();
        }
        const std::string manifest = std::string(R"({"useCDN": true, "cks": [{"f": ")") + name + R"(", "m": "m"}]})";
        serve([&](const JsonArray&) { return initReply(manifest); });
        loading.sendInitRequest();
        ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
        EXPECT_EQ(errors[0].first, "ENGINE_LOAD_ERROR_TITLE");
        EXPECT_EQ(requestCount(), 1u);
    }

    // A document reply member naming a path writes nothing.
    errors.clear();
    Error::clearReentrancy();
    server().setHandler([](const JsonArray& calls) -> std::string {
        if (calls.getArray(0).getStringOr(0, "") == "configFilesV2")
            return R"({"response": [{"../evil.json": {"json": "{}"}}]})";
        return initReply(R"({"cks": [{"f": "Good.json", "m": "m"}]})");
    });
    loading.sendInitRequest();
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0].first, "ENGINE_LOAD_ERROR_TITLE");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(FileCacheManager::getInstance().cachePath()) / ".." / "evil.json"));
}

TEST_F(GameLoadingTest, DeviceFlagsClearTheCacheOnceAndAreAcknowledged)
{
    FileCacheManager::getInstance().writeFile("old", "Old.json");
    serve([](const JsonArray&) {
        return initReply(R"({"cks": []})", R"({"local_save_ok": true})",
                         R"({"device_flags": ["clearCacheFiles", "clearCacheConfigs"]})");
    });
    loading.sendInitRequest();
    ASSERT_TRUE(pumpUntil([&] { return requestCount() >= 2 && loading.api().pendingRequestCount() == 0; }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(requests[1].toJsonString(), R"([["clearDeviceFlags"]])");
    EXPECT_EQ(defaults.get("clearCacheConfigs"), "");
    EXPECT_TRUE(FileCacheManager::getInstance().getFullPath("Old.json").empty());
}

// A document cached by an earlier run is fetched again when the manifest names other contents,
// and kept when they match.
TEST_F(GameLoadingTest, ACachedDocumentIsFetchedAgainWhenItsChecksumChanged)
{
    const std::string oldText = R"({"Doc": {"v": "old"}})";
    const std::string newText = R"({"Doc": {"v": "new"}})";
    const std::string keptText = R"({"Kept": {"v": "same"}})";
    FileCacheManager::getInstance().writeFile(oldText, "Doc.json");
    FileCacheManager::getInstance().writeFile(keptText, "Kept.json");
    const std::string manifest = R"({"cks": [{"f": "Doc.json", "m": ")" + StringUtils::md5Hex(newText) +
                                 R"(", "t": [1]}, {"f": "Kept.json", "m": ")" + StringUtils::md5Hex(keptText) +
                                 R"(", "t": [1]}]})";
    serve([&](const JsonArray&) { return initReply(manifest); }, {{"Doc.json", newText}});
    loading.sendInitRequest();
    ASSERT_TRUE(pumpUntil([&] {
        return requestCount() >= 2 && loading.api().pendingRequestCount() == 0 && loading.pendingConfigs().empty();
    }));
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].toJsonString(), R"([["configFilesV2",["Doc.json"]]])");
    }
    std::string text;
    ASSERT_TRUE(FileCacheManager::getInstance().readFile(text, "Doc.json"));
    EXPECT_EQ(text, newText);
    ASSERT_TRUE(pumpUntil([&] { return !ConfigurationSet::getInstance().getMap("Doc", true).getKeys().empty(); }));
    EXPECT_EQ(ConfigurationSet::getInstance().getMap("Doc").getString("v"), "new");
    EXPECT_EQ(ConfigurationSet::getInstance().getMap("Kept").getString("v"), "same");
    EXPECT_FALSE(log.contains("failed validation"));
    for (const auto& [title, message] : errors) EXPECT_NE(title, "ENGINE_CONFIG_ERROR_TITLE") << message;
}

// A binary-only document's bytes are not what the manifest's checksum covers: a cached copy is
// kept while the manifest names the checksum it was fetched under, and fetched again (new
// content built, say) when the manifest names another.
TEST_F(GameLoadingTest, ACachedBinaryDocumentIsFetchedAgainWhenItsChecksumChanged)
{
    const std::string emptyDocument("\x05\0\0\0\0", 5);
    const std::string oneMap("\x0d\0\0\0\x03" "a\0\x05\0\0\0\0\0", 13);
    std::string checksum, bytes;
    server().setHandler([&](const JsonArray& calls) -> std::string {
        {
            std::lock_guard lock(mutex);
            requests.push_back(calls);
        }
        if (calls.getArray(0).getStringOr(0, "") == "configFilesV2")
            return R"({"response": [{"Model": {"bson": {"Model": ")" + base64Encode(bytes) + R"("}}}]})";
        return initReply(R"({"bson_types": ["Model"], "cks": [{"f": "Model", "m": ")" + checksum +
                         R"(", "t": [1], "b": [1, 0, [0]]}]})");
    });
    const struct {
        const char* checksum;
        std::string bytes;
        bool fetched;
    } runs[] = {{"first", emptyDocument, true}, {"first", oneMap, false}, {"second", oneMap, true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.checksum);
        Error::clearReentrancy();  // the test game stops each load after the configuration
        {
            std::lock_guard lock(mutex);
            requests.clear();
            checksum = run.checksum;
            bytes = run.bytes;
        }
        loading.sendInitRequest();
        ASSERT_TRUE(pumpUntil([&] {
            return requestCount() >= (run.fetched ? 2u : 1u) && loading.api().pendingRequestCount() == 0;
        }));
        std::string cached;
        ASSERT_TRUE(FileCacheManager::getInstance().readFile(cached, "Model-Model.bson"));
        std::lock_guard lock(mutex);
        EXPECT_EQ(requests.size(), run.fetched ? 2u : 1u);
        EXPECT_EQ(cached, run.fetched ? run.bytes : emptyDocument);
    }
}

TEST_F(GameLoadingTest, ServerSaveReplacesTheLocalOne)
{
    KestrinMessages::Player player;
    player.set_xp(999);
    const std::string text = base64Encode(StringUtils::compress(player.SerializeAsString(), 9));
    serve([&](const JsonArray&) {
        return initReply(R"({"cks": []})", R"({"local_save_ok": false, "saved_game_pbuf": ")" + text + R"("})");
    });
    loading.sendInitRequest();
    ASSERT_TRUE(pumpUntil([&] { return requestCount() >= 1 && loading.api().pendingRequestCount() == 0; }));
    EXPECT_TRUE(loading.gameStateReply().getBoolOr("local_save_ok", false));
    EXPECT_EQ(SaveManager::getInstance().getPlayerMessage().xp(), 999);
    EXPECT_EQ(SaveManager::getInstance().getSaveHash(), StringUtils::md5Hex(player.SerializeAsString()));
}

}  // namespace
