// Behaviour asset downloads against a loopback HTTP server: files served, missing (404),
// unavailable (503) and slow; models created asynchronously; completion exactly once.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ActionDownloadRequest.h"
#include "LoopbackContent.h"
#include "common/Asio.h"
#include "common/Base64.h"
#include "common/CLog.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "deco/Animation3DFactory.h"
#include "support/BsonFromJson.h"
#include "support/ConfigSections.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "view/Model3DConfigFactory.h"
#include "view/TexAnimFactory.h"

using namespace Vrn;

namespace {

TestSupport::LocalHttpServer& http()
{
    return ActorsTest::loopbackContent();
}

class ActionDownloadRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root.path() / "cache");
        // Empty localisation files: asset names look up the player's locales.
        savedReadFile = Hooks::registry().readFile;
        Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        const std::string bytes = TestSupport::bsonFromJson(R"({
            "Animation3D": {"walk": {"name": "walk", "fileName": "walk.anim"},
                            "stroll": {"name": "stroll", "fileName": "walk.anim"},
                            "wave": {"name": "wave", "fileName": "wave.anim"}},
            "3DModelConfig": {"hero": {"name": "hero", "jsonData": [{"mesh": "hero_gone.obj"}]}}})");
        BinaryConfiguration& binary = BinaryConfiguration::getInstance();
        binary.clear();
        binary.addData(base64Encode(bytes));
        Animation3DFactory::instance().reload();
        Model3DConfigFactory::instance().reload();
        TestSupport::setSection("TexAnimMesh", R"([
            {"id": "flow", "animJsonFile": "flow.json", "animTexFile": "flow.png.compressed"},
            {"id": "sheetless", "animJsonFile": "", "animTexFile": "lonely.png"}])");
        TexAnimFactory::instance().reload();
    }
    void TearDown() override
    {
        Download::reset();
        Asio::resetMainThreadQueue();
        BinaryConfiguration::getInstance().clear();
        Animation3DFactory::instance().reload();
        Model3DConfigFactory::instance().reload();
        ConfigurationSet::getInstance().clear();
        TexAnimFactory::instance().reload();
        Hooks::registry().readFile = savedReadFile;
        JsonCache::registry().clear();
    }

    static void serve(const std::string& path, const std::string& body, int status = 200, int delayMs = 0)
    {
        http().set(path, {status, body, "\"" + StringUtils::md5Hex(body) + "\"", delayMs});
    }
    // Runs the main-thread queue and the download queue until the condition holds.
    static bool pumpUntil(const std::function<bool()>& condition, int ms = 5000)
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
    static void pumpFor(int ms) { pumpUntil([] { return false; }, ms); }

    static std::shared_ptr<ActionDownloadRequest> request(std::set<std::string> models, std::set<std::string> animations,
                                                          std::set<std::string> texAnims, std::set<std::string> others)
    {
        return std::make_shared<ActionDownloadRequest>(std::move(models), std::move(animations), std::move(texAnims),
                                                       std::move(others));
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir root;
    FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    ScopedFileCache scope{cache};
    int completions = 0;
    decltype(Hooks::registry().readFile) savedReadFile;
};

TEST_F(ActionDownloadRequestTest, NamesResolveToFilesEachAskedOnce)
{
    const int missingBefore = TestSupport::contentErrors("Missing TexAnimMesh %s ");
    const int unknownBefore = TestSupport::contentErrors("Missing Animation3D %s ");
    const auto r = request({"hero"}, {"walk", "stroll", "wave", "nowhere"}, {"flow", "sheetless", "nowhere"}, {"extra.json"});
    EXPECT_EQ(r->pendingAnimationFiles(), (std::set<std::string>{"walk.anim", "wave.anim"}))
        << "two animations sharing a file download it once";
    EXPECT_EQ(TestSupport::contentErrors("Missing Animation3D %s ") - unknownBefore, 1);
    std::set<std::string> texFiles;
    for (const auto& [file, info] : r->pendingTexAnimFiles()) texFiles.insert(file);
    EXPECT_EQ(texFiles, (std::set<std::string>{"flow.json", "flow.png"}))
        << "the sheet without its compressed suffix; an empty json file adds nothing";
    EXPECT_EQ(TestSupport::contentErrors("Missing TexAnimMesh %s ") - missingBefore, 1);
    EXPECT_EQ(r->pendingModels(), std::set<std::string>{"hero"});
    EXPECT_EQ(r->pendingOtherFiles(), std::set<std::string>{"extra.json"});
    EXPECT_FALSE(r->isDone());
}

TEST_F(ActionDownloadRequestTest, NothingToFetchCompletesInsideStart)
{
    const auto r = request({}, {}, {}, {});
    r->setOnComplete([this] { ++completions; });
    r->start();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(r->isDone());
}

TEST_F(ActionDownloadRequestTest, CompletesOnceWhenFilesArriveAndFailedModelsAndOtherFilesCount)
{
    serve("wave.anim", "wave-bytes");
    serve("flow.json", "{}");
    serve("flow.png", "png-bytes");
    serve("hero_gone.obj", "", 404);
    serve("extra_gone.json", "", 404);
    const auto r = request({"hero"}, {"wave"}, {"flow"}, {"extra_gone.json"});
    r->setOnComplete([this] { ++completions; });
    r->start();
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(pumpUntil([&] { return completions > 0; }));
    pumpFor(50);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(http().hits("wave.anim"), 1);
}

// A failed animation or texture-animation file is asked for again, and after the last attempt it
// counts as arrived with a report, so the owner hears of completion.
TEST_F(ActionDownloadRequestTest, FailingAnimationFilesAreRetriedThenCountedAsArrived)
{
    struct Case {
        const char* file;
        int status;
        bool texAnim;
        const char* report;
    };
    const Case cases[] = {
        {"missing.anim", 404, false, "Failed to download Animation file '%s' : %s"},
        {"busy.anim", 503, false, "Failed to download Animation file '%s' : %s"},
        {"missing_flow.json", 404, true, "Failed to download TexAnim file '%s' : %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TearDown();
        SetUp();
        const std::string bytes = TestSupport::bsonFromJson(std::string(R"({"Animation3D": {"bad": {"name": "bad", "fileName": ")") +
                                                              c.file + "\"}}}");
        BinaryConfiguration::getInstance().clear();
        BinaryConfiguration::getInstance().addData(base64Encode(bytes));
        Animation3DFactory::instance().reload();
        TestSupport::setSection("TexAnimMesh", std::string(R"([{"id": "bad", "animJsonFile": ")") + c.file + "\"}]");
        TexAnimFactory::instance().reload();
        serve(c.file, "", c.status);
        const int before = TestSupport::contentErrors(c.report);
        int done = 0;
        const auto r = c.texAnim ? request({}, {}, {"bad"}, {}) : request({}, {"bad"}, {}, {});
        r->setOnComplete([&] { ++done; });
        r->start();
        ASSERT_TRUE(pumpUntil([&] { return done > 0; }, 15000));
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(TestSupport::contentErrors(c.report) - before, ActionDownloadRequest::kMaxFileAttempts);
        EXPECT_GE(http().hits(c.file), ActionDownloadRequest::kMaxFileAttempts);
    }
}

TEST_F(ActionDownloadRequestTest, AFileThatFailsOnceArrivesOnTheNextAttempt)
{
    serve("wave.anim", "", 404);
    const auto r = request({}, {"wave"}, {}, {});
    r->setOnComplete([this] { ++completions; });
    r->start();
    const char* report = "Failed to download Animation file '%s' : %s";
    const int before = TestSupport::contentErrors(report);
    ASSERT_TRUE(pumpUntil([&] { return TestSupport::contentErrors(report) > before; }));
    EXPECT_EQ(completions, 0) << "a failure alone does not complete the request";
    EXPECT_FALSE(r->isDone());
    serve("wave.anim", "wave-bytes");
    ASSERT_TRUE(pumpUntil([&] { return completions > 0; }));
    EXPECT_EQ(TestSupport::contentErrors(report) - before, 1);
    EXPECT_TRUE(cache.isCached("wave.anim")) << "the retry fetched the file";
}

TEST_F(ActionDownloadRequestTest, ARequestDroppedMidDownloadCallsNothing)
{
    serve("wave.anim", "wave-bytes", 200, 300);
    serve("hero_gone.obj", "", 404, 300);
    auto r = request({"hero"}, {"wave"}, {}, {});
    r->setOnComplete([this] { ++completions; });
    r->start();
    pumpFor(20);
    r.reset();
    pumpFor(600);
    EXPECT_EQ(completions, 0);
}

}  // namespace
