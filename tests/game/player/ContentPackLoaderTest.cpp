// The content-pack loader against the stand-in server (its two calls) and a loopback HTTP server
// (revision files and pack files).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "ContentPackLoader.h"
#include "RewardInfo.h"
#include "StubPlayerServices.h"
#include "ZOPlayerServices.h"
#include "common/Asio.h"
#include "common/CLog.h"
#include "common/StringUtils.h"
#include "common/Tracking.h"
#include "core/Download/Download.h"
#include "core/Download/DownloadQueue.h"
#include "core/EngineServices.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "model/ModelFixtures.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

TestSupport::LocalHttpServer& files()
{
    static TestSupport::LocalHttpServer server;
    return server;
}

class PackGame : public ModelTest::TestGame {
public:
    explicit PackGame(std::string apiUrl) : m_apiUrl(std::move(apiUrl)) {}
    std::string getApiBaseUrl() override { return m_apiUrl; }
    std::string getConfigHostUrl() override { return files().baseUrl() + "revisions/"; }
    std::string getRequestSaltPrefix() override { return TestSupport::StandinServer::kSaltPrefix; }
    std::string getRequestSaltSuffix() override { return TestSupport::StandinServer::kSaltSuffix; }

private:
    std::string m_apiUrl;
};

class DistrictPlayer : public playertest::StubPlayerServices {
public:
    std::vector<std::string> currentDistrictIds() const override { return districts; }

    std::vector<std::string> districts;
};

struct EventRecorder : Tracking::EventTracker {
    std::string trackEvent(const std::string& name, const std::string& object, int quantity, const JsonMap& taxonomy,
                           const JsonMap&, const JsonMap&, const JsonMap&) override
    {
        events.push_back(name + " " + taxonomy.getString("class"));
        return {};
    }
    void sendNow() override {}
    std::vector<std::string> events;
};

class ContentPackLoaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<TestSupport::StandinServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        server->control(R"({"reset": true})");
        std::filesystem::create_directories(root.path() / "cache");
        ServerApi::services() = ServerApi::Services();
        ServerApi::services().deviceInfo = [] {
            JsonMap info;
            info.setString("device_id", "device-0001");
            return info;
        };
        savedContentUrl = Download::getContentUrlSource();
        Download::setContentUrlSource([] { return files().baseUrl(); });
        savedRequestAssets = engineServices().requestAssets;
        engineServices().requestAssets = [this](const std::set<std::string>& names, int priority) {
            requested.push_back(names);
        };
        // Empty localisation files: asset names look up the player's locales.
        savedReadFile = Hooks::registry().readFile;
        Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        player.districts = {"north"};
        ZOPlayerServices::setLocal(&player);
        Tracking::setTracker(&tracker);
    }
    void TearDown() override
    {
        loader.reset();
        Tracking::setTracker(nullptr);
        ZOPlayerServices::setLocal(nullptr);
        engineServices().requestAssets = savedRequestAssets;
        Download::reset();
        Download::setContentUrlSource(savedContentUrl);
        ServerApi::services() = ServerApi::Services();
        Asio::resetMainThreadQueue();
        Hooks::registry().readFile = savedReadFile;
        JsonCache::registry().clear();
    }

    // The stand-in answers the next API requests with these results, in order.
    void answer(const std::string& results) { server->control(R"({"nextReplies": [)" + results + "]}"); }
    void serve(const std::string& path, const std::string& body, int status = 200)
    {
        files().set(path, {status, body, "\"" + StringUtils::md5Hex(body) + "\"", 0});
    }
    // The preferred file name the loader asks for.
    static std::string preferred(const std::string& name, int mode)
    {
        return AssetDescriptor(name, ContentPackLoader::isPlistFile(name) ? 2 : mode, 0).getFilenames().front();
    }

    // Runs the main-thread queue and the download queue until the condition holds.
    bool pumpUntil(const std::function<bool()>& condition, int ms = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Asio::drainMainThreadQueue();
            Download::detail::getQueue().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void pumpFor(int ms) { pumpUntil([] { return false; }, ms); }

    std::vector<std::string> calls()
    {
        std::vector<std::string> names;
        const JsonArray list = JsonMap(server->state()).getArray("calls");
        for (std::size_t i = 0; i < list.getSize(); ++i) {
            const JsonValueType type = list.getType(i);
            names.push_back(type == JsonValueType::String ? list.getString(i) : list.getArray(i).getString(0));
        }
        return names;
    }
    bool finished() const { return !requested.empty(); }

    static inline std::unique_ptr<TestSupport::StandinServer> server;
    TestSupport::LogCapture log;
    PackGame game{server->baseUrl()};
    TestSupport::TempDir root;
    FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    ScopedFileCache scope{cache};
    DistrictPlayer player;
    EventRecorder tracker;
    std::function<std::string()> savedContentUrl;
    decltype(Hooks::registry().readFile) savedReadFile;
    std::function<void(const std::set<std::string>&, int)> savedRequestAssets;
    std::vector<std::set<std::string>> requested;
    std::unique_ptr<ContentPackLoader> loader = std::make_unique<ContentPackLoader>();
};

TEST_F(ContentPackLoaderTest, CachedRevisionFileAloneDefinesThePacksWhichAreFilteredAndFetchedInOrder)
{
    // A pack file the cache already holds costs nothing; the rest are fetched pack by pack.
    ASSERT_TRUE(cache.writeFile("[]", "rev-b.json"));
    ASSERT_TRUE(cache.writeFile(R"([
        {"files": ["a.plist", "b.plist"]},
        {"files": []},
        {"files": ["no.plist"], "predicate": "1 > 2", "district_id": "north"},
        {"files": ["pred.plist"], "predicate": "2 > 1", "district_id": "south"},
        {"files": ["south.plist"], "district_id": "south"},
        {"files": ["north.plist", "cached.plist"], "district_id": "north"}])",
                                "rev-a.json"));
    ASSERT_TRUE(cache.writeFile("x", preferred("cached.plist", 0)));
    for (const char* name : {"a.plist", "b.plist", "pred.plist", "north.plist"}) serve(preferred(name, 0), name);
    answer(R"({"results": [{"success": true, "content_pack_revisions": [{"filename": "rev-a.json"},
                                                                         {"filename": "rev-b.json"}]}]})");
    loader->start();
    const bool listed = pumpUntil([&] { return !loader->contentPackList().empty(); });
    ASSERT_TRUE(listed);
    EXPECT_EQ(loader->contentPackList().size(), 3u);  // empty files, false predicate and the other district go
    EXPECT_EQ(loader->contentPackList().front().files, (std::set<std::string>{"a.plist", "b.plist"}));
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_TRUE(loader->contentPackList().empty());
    for (const char* name : {"a.plist", "b.plist", "pred.plist", "north.plist"})
        EXPECT_TRUE(cache.isCached(preferred(name, 0))) << name;
    EXPECT_EQ(files().hits(preferred("cached.plist", 0)), 0);
    EXPECT_EQ(files().hits("revisions/rev-a.json"), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"getContentPackRevisions"}));
}

TEST_F(ContentPackLoaderTest, FailedRevisionDownloadsFallBackToTheNextNameThenToTheList)
{
    serve("revisions/second.json", R"([{"files": ["two.plist"]}])");
    serve(preferred("two.plist", 0), "2");
    answer(R"({"results": [{"success": true, "content_pack_revisions": [{"filename": "first.json"},
                                                                         {"filename": "second.json"}]}]})");
    loader->start();
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_TRUE(cache.isCached(preferred("two.plist", 0)));
    EXPECT_TRUE(cache.isCached("second.json"));

    // The only revision file is missing: the server's list is asked.
    requested.clear();
    serve(preferred("three.plist", 0), "3");
    answer(R"({"results": [{"success": true, "content_pack_revisions": [{"filename": "missing.json"}]}]},
              {"results": [{"success": true, "content_packs": [{"files": ["three.plist"]}]}]})");
    loader->start();
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_TRUE(cache.isCached(preferred("three.plist", 0)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"getContentPackRevisions", "getContentPackRevisions",
                                                 "getContentPackListV2"}));
}

TEST_F(ContentPackLoaderTest, RevisionCallFailuresAskForTheListWithTheirLogLines)
{
    struct Case {
        const char* replies;
        const char* line;
    };
    for (const Case& c :
         {Case{R"({"results": [{"success": false, "error": "nope"}]})", "Content pack revisions RPC failed with error - nope"},
          Case{R"({"results": [{"success": false}]})", "Content pack revisions RPC failed with error - Not Given"},
          Case{R"({"status": 500})", "Content pack revisions RPC failed!"}}) {
        SCOPED_TRACE(c.line);
        server->control(R"({"reset": true})");
        log.clear();
        answer(std::string(c.replies) + R"(, {"results": [{"success": false}]})");
        loader->start();
        ASSERT_TRUE(pumpUntil([&] { return log.contains("Content pack RPC failed!"); }));
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(calls(), (std::vector<std::string>{"getContentPackRevisions", "getContentPackListV2"}));
    }
    EXPECT_FALSE(finished());
}

TEST_F(ContentPackLoaderTest, EmptyRevisionListEndsQuietlyAndAListWithoutAPlayerIsIgnored)
{
    answer(R"({"results": [{"success": true, "content_pack_revisions": []}]})");
    loader->start();
    pumpFor(300);
    EXPECT_EQ(calls(), (std::vector<std::string>{"getContentPackRevisions"}));
    EXPECT_FALSE(finished());

    ZOPlayerServices::setLocal(nullptr);
    answer(R"({"results": [{"success": false}]}, {"results": [{"success": true, "content_packs": [{"files": ["x.plist"]}]}]})");
    loader->start();
    ASSERT_TRUE(pumpUntil([&] { return calls().size() == 3; }));
    pumpFor(200);
    EXPECT_TRUE(loader->contentPackList().empty());
    EXPECT_TRUE(log.contains("Ignore response from rpc=getContentPackListV2. Player has been invalidated."));
}

TEST_F(ContentPackLoaderTest, ServerFileNamesThatAreNotBareAreSkippedAndTheRunGoesOn)
{
    serve("revisions/ok.json", R"([{"files": ["../evil.plist", "", 7, "good.plist"]}])");
    serve(preferred("good.plist", 0), "g");
    answer(R"({"results": [{"success": true, "content_pack_revisions": [{"filename": "../../etc/passwd"},
                                                                         {"filename": ""}, {"filename": "ok.json"}]}]})");
    loader->start();
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_TRUE(cache.isCached(preferred("good.plist", 0)));
    EXPECT_TRUE(log.contains("Skipping content pack revision file with invalid name '../../etc/passwd'"));
    EXPECT_TRUE(log.contains("Skipping content pack file with invalid name '../evil.plist'"));
}

TEST_F(ContentPackLoaderTest, RestartDropsTheRunningPackAndStrayCompletionsAreTracked)
{
    files().set(preferred("slow.plist", 0), {200, "s", "\"" + StringUtils::md5Hex("s") + "\"", 400});
    answer(R"({"results": [{"success": true, "content_pack_revisions": [{"filename": "slow.json"}]}]},
              {"results": [{"success": true, "content_pack_revisions": []}]})");
    ASSERT_TRUE(cache.writeFile(R"([{"files": ["slow.plist"]}])", "slow.json"));
    loader->start();
    ASSERT_TRUE(pumpUntil([&] { return !loader->contentPackList().empty(); }));
    loader->start();
    EXPECT_TRUE(loader->contentPackList().empty());
    pumpFor(700);
    EXPECT_FALSE(finished());
    EXPECT_TRUE(tracker.events.empty());  // the old completion never came

    Download::Result stray;
    const std::string name = "late.plist";
    stray.fileName = &name;
    loader->onContentPackFileDownloaded(stray);
    EXPECT_EQ(tracker.events, (std::vector<std::string>{"contentPackIncomplete late.plist"}));
}

TEST(ContentPackNamesTest, PropertyListsAreFoundAnywhereInTheName)
{
    for (const auto& [name, plist] : std::vector<std::pair<std::string, bool>>{
             {"a.plist", true}, {"sheet.plist.gz", true}, {".plist", true}, {"plist", false}, {"a.png", false}})
        EXPECT_EQ(ContentPackLoader::isPlistFile(name), plist) << name;
}

}  // namespace
