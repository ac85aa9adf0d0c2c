#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "BsonBuilder.h"
#include "FakeDefaults.h"
#include "TestGame.h"
#include "base/Configuration.h"
#include "common/Asio.h"
#include "common/Base64.h"
#include "common/Error.h"
#include "common/JsonCache.h"
#include "common/Lifetime.h"
#include "common/Localization/LocalDataManager.h"
#include "core/AppConfig.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "core/Download/DownloadQueue.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "core/RunInfo.h"
#include "core/TimeNode.h"
#include "support/FileText.h"
#include "support/GLContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

namespace {

std::filesystem::path g_shipped;

bool readShipped(std::string& out, std::string_view name)
{
    return TestSupport::readFileInto(g_shipped / std::string(name), out);
}

// Answers the configuration's driver questions with a given extension list.
struct FakeDriver : sg::GraphicsDriverQuery {
    explicit FakeDriver(const char* extensions) : extensions(extensions) {}
    const char* getString(uint32_t name) const override { return name == 0x1F03 ? extensions : "fake"; }
    int32_t getInteger(uint32_t) const override { return 2048; }
    const char* extensions;
};

struct Owner : Lifetime {
    int answers = 0;
    int32_t lastError = -1;
    void done(const Download::Result& r)
    {
        ++answers;
        lastError = r.error;
    }
};

// The engine started with a test game; what it reaches in other layers is recorded.
class EngineWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shipped = shipped.path();
        shipped.write("EngineLocalData.json", R"({"ENGINE_CONNECTING": {"en_US": "Connecting"}})");
        shipped.write("GameLocalData.json", "{}");
        Hooks::registry().readFile = readShipped;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        std::filesystem::create_directories(root.path() / "cache");
        engine.resetForTesting();
        RunInfo::testing::reset();
        TimeNode::resetIntervalsForTesting();
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& t, const std::string& m) { errors.push_back(t + ": " + m); });
        engineServices().showAlert = [this](const std::string& title, const std::string&, std::function<void()>,
                                            int) { alerts.push_back(title); };
    }
    void TearDown() override
    {
        engine.resetForTesting();
        engineServices() = saved;
        Download::setContentUrlSource(savedContentUrl);
        Download::detail::Queue::restoreStepLimit();
        Download::detail::getQueue().setAfterCallbacks(nullptr);
        LocalDataManager::setConfigSource(nullptr);
        BinaryConfiguration::getInstance().clear();
        ConfigurationSet::getInstance().clear();
        AppConfig::set(JsonMap());
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        Asio::clearUnlimitedDrain();
        Asio::resetMainThreadQueue();
        RunInfo::testing::reset();
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
    }

    void startEngine()
    {
        engine.start(game);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    GLContext gl;
    FakeDefaults defaults;
    ManualClock clock{1'700'000'000};
    LogCapture log;
    TempDir shipped;
    TempDir root;
    FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    ScopedFileCache scope{cache};
    EngineServices saved = engineServices();
    std::function<std::string()> savedContentUrl = Download::getContentUrlSource();
    std::shared_ptr<TestGame> game = std::make_shared<TestGame>();
    std::vector<std::string> errors;
    std::vector<std::string> alerts;
    EngineController& engine = EngineController::getInstance();
};

}  // namespace

TEST_F(EngineWiringTest, TheTickStepsTheDownloadQueueAndChecksTheDeviceAfterCallbacks)
{
    Download::detail::Queue::restoreStepLimit();
    startEngine();
    EXPECT_EQ(Download::detail::Queue::stepLimit(), std::numeric_limits<uint64_t>::max())
        << "no per-step budget while the engine loads";

    engine.setPlayerLoaded(true);
    AppConfig::set(JsonMap(R"({"minRequiredBytes":5000})"));
    engineServices().freeDiskSpace = [] { return int64_t(1000); };
    engine.tick(0.1f);
    EXPECT_TRUE(alerts.empty()) << "no completion delivered, no device check";

    ASSERT_TRUE(cache.writeFile("x", "here.png"));
    Owner owner;
    Download::enqueueUrl("http://127.0.0.1:1/here.png", "here.png", Download::Callback(&Owner::done, owner), 5);
    engine.tick(0.1f);
    EXPECT_EQ(owner.answers, 1) << "the frame tick delivered the cached file";
    EXPECT_EQ(owner.lastError, 0);
    EXPECT_EQ(alerts, (std::vector<std::string>{"ENGINE_DEVICE_FULL_TITLE"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EngineWiringTest, DownloadEntriesSetByAnotherLayerAreKept)
{
    int steps = 0;
    int unlimited = 0;
    engineServices().stepDownloads = [&] { ++steps; };
    engineServices().removeDownloadStepLimit = [&] { ++unlimited; };
    Download::detail::Queue::restoreStepLimit();
    startEngine();
    engine.tick(0.1f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(unlimited, 1);
    EXPECT_EQ(Download::detail::Queue::stepLimit(), 25u);
}

TEST_F(EngineWiringTest, ContentUrlFromTheAppConfigElseTheStaticHost)
{
    startEngine();
    const auto source = Download::getContentUrlSource();
    ASSERT_TRUE(source);
    struct Case {
        const char* appConfig;
        const char* url;
    };
    const Case cases[] = {
        {"{}", "http://127.0.0.1:8081/"},
        {R"({"content-url":""})", "http://127.0.0.1:8081/"},
        {R"({"content-url":"https://content.example.invalid/assets/"})", "https://content.example.invalid/assets/"},
    };
    for (const Case& c : cases) {
        AppConfig::set(JsonMap(c.appConfig));
        EXPECT_EQ(source(), c.url) << c.appConfig;
    }
}

TEST_F(EngineWiringTest, DirectorSetUpHandsTheDriverExtensionsToTheImageManager)
{
    sg::Configuration* config = sg::Configuration::getInstance();
    config->probeGraphicsDriver(FakeDriver("GL_OES_rgb8 GL_EXT_texture_compression_s3tc"));
    engine.setupDirector();
    EXPECT_EQ(ImageManager::textureExtension(), ".dxt.dds.sgz");

    config->probeGraphicsDriver(FakeDriver("GL_OES_rgb8"));
    engine.setupDirector();
    EXPECT_EQ(ImageManager::textureExtension(), ".png");

    // A driver without an extension list changes nothing.
    setGraphicsExtensions("GL_IMG_texture_compression_pvrtc");
    config->probeGraphicsDriver(FakeDriver(nullptr));
    engine.setupDirector();
    EXPECT_EQ(ImageManager::textureExtension(), ".pvr.sgz");

    config->probeGraphicsDriver();
    setGraphicsExtensions("");
}

TEST_F(EngineWiringTest, LocalisationReadsTheConfigurationOfTheStartedEngine)
{
    startEngine();
    ConfigurationSet::getInstance().addJson(JsonMap(R"({"Localization":{"en_US":{},"fr_FR":{}}})"));
    EXPECT_THROW(LocalDataManager::getInstance().applyConfig(), std::runtime_error);
    EXPECT_TRUE(log.contains("No configs empty for LocalData"));

    const auto texts = [](const BsonBuilder& tokens) { return base64Encode(BsonBuilder().doc("LocalData", tokens).bytes()); };
    BinaryConfiguration::getInstance().addData(
        texts(BsonBuilder().doc("HELLO", BsonBuilder().str("en_US", "Hello").str("fr_FR", "Bonjour"))));
    defaults.set(LocalDataManager::kPreferredLocaleKey, "fr_FR");

    LocalDataManager& store = LocalDataManager::getInstance();
    store.applyConfig();
    EXPECT_EQ(store.localeChain(), (std::vector<std::string>{"fr_FR"}));
    EXPECT_EQ(store.localize("HELLO"), "Bonjour");

    // A second file adds tokens; a token both files hold keeps the first file's texts.
    BinaryConfiguration::getInstance().addData(texts(BsonBuilder()
                                                         .doc("HELLO", BsonBuilder().str("fr_FR", "Salut"))
                                                         .doc("BYE", BsonBuilder().str("fr_FR", "Au revoir"))
                                                         .i32("ODD", 3)));
    store.applyConfig();
    EXPECT_EQ(store.localize("HELLO"), "Bonjour");
    EXPECT_EQ(store.localize("BYE"), "Au revoir");
    EXPECT_TRUE(store.hasToken("ODD"));
    EXPECT_EQ(store.chooseLocale({"fr_FR", "fr_FR", "fr", "fr", "FR", ""}), "fr_FR") << "the section stays readable";
}

TEST_F(EngineWiringTest, TheErrorPathReachesTheEngine)
{
    int resets = 0;
    int attempts = 0;
    engineServices().resetEngine = [&] { ++resets; };
    engineServices().addServerAttempt = [&] { ++attempts; };
    auto& error = Error::services();
    ASSERT_TRUE(error.stopGameTime && error.restartEngine && error.addServerAttempt && error.showAlert);
    engine.setPlayerLoaded(true);
    error.stopGameTime();
    EXPECT_FALSE(engine.isGameLoaded());
    error.restartEngine();
    error.addServerAttempt();
    error.showAlert("T", "x", nullptr, 0);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(alerts, (std::vector<std::string>{"T"}));
}

TEST(ConfigurationSetPathTest, DottedPathsReadIntegersAndBooleans)
{
    LogCapture log;
    ConfigurationSet& set = ConfigurationSet::getInstance();
    set.clear();
    set.addJson(JsonMap(R"({"NotificationVariables":{"totalCap":7,"enabled":true},"Other":{"n":2}})"));
    EXPECT_EQ(set.getIntAtPath("NotificationVariables.totalCap"), 7);
    EXPECT_TRUE(set.getBoolAtPath("NotificationVariables.enabled"));
    EXPECT_EQ(set.getIntAtPath("Missing.totalCap"), 0);
    EXPECT_FALSE(set.getBoolAtPath("NotificationVariables.missing"));

    set.takeMap("Other");
    EXPECT_EQ(set.getIntAtPath("Other.n", -1), -1) << "a taken section reads as absent";
    set.clear();
}
