// Player levels from configuration rows: thresholds, fractional levels, rewards and limits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "model/Level.h"
#include "model/ModelObject.h"
#include "model/PlayerLevelManager.h"
#include "model/Wallet.h"
#include "support/LogCapture.h"

using Vrn::JsonArray;
using Vrn::JsonMap;
using Vrn::PlayerLevelManager;

namespace {

#define EXPECT_FATAL(stmt, text) \
    EXPECT_THAT([&] { stmt; }, ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(text)))

constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        Vrn::ConfigurationSet::getInstance().clear();
    }

    static PlayerLevelManager& build(const std::string& levels, const std::string& limits = "[]") {
        auto& m = PlayerLevelManager::getInstance();
        m.buildLevels(JsonArray(levels), JsonArray(limits));
        return m;
    }

    Vrn::TestSupport::LogCapture _log;
};

const char* kThreeLevels = R"([{"level":1,"xp":0},{"level":2,"xp":100},{"level":3,"xp":300}])";

}  // namespace

TEST_F(LevelTest, LevelsFromXp) {
    auto& m = build(kThreeLevels);
    EXPECT_EQ(m.maxLevel(), 3);
    EXPECT_EQ(m.wholeLevelForXp(0), 1);
    EXPECT_EQ(m.wholeLevelForXp(299), 2);
    EXPECT_EQ(m.wholeLevelForXp(5000), 3);
    EXPECT_DOUBLE_EQ(m.levelForXp(200), 2.5);
    EXPECT_DOUBLE_EQ(m.levelForXp(50), 1.5);
    EXPECT_DOUBLE_EQ(m.levelForXp(300), 3.0);
    EXPECT_DOUBLE_EQ(m.levelForXp(999), 3.0);
    EXPECT_EQ(m.xpForLevel(2.5), 200);
    EXPECT_EQ(m.xpForLevel(3), 300);
    EXPECT_EQ(m.xpToNextLevel(2), 200);
    EXPECT_EQ(m.xpToNextLevel(3), 0);
    EXPECT_FATAL(m.xpForLevel(3.5), "level 3.500000 > maxlevel 3");
}

TEST_F(LevelTest, XpBelowFirstThresholdIsFatal) {
    auto& m = build(R"([{"level":1,"xp":10},{"level":2,"xp":100}])");
    EXPECT_EQ(m.wholeLevelForXp(5), 0);
    EXPECT_FATAL(m.levelForXp(5), "Invalid key/index 'currentLevel-1' with value '-1' for container '_levelData'");
}

TEST_F(LevelTest, LimitsHoldFromTheirLevelOn) {
    std::string levels = "[";
    for (int i = 1; i <= 8; ++i) levels += (i > 1 ? "," : "") + std::string("{\"level\":") + std::to_string(i) + ",\"xp\":" + std::to_string(i * 10) + "}";
    levels += "]";
    auto& m = build(levels, R"([{"levelMin":6,"class":"desk","limit":8},{"levelMin":3,"class":"desk","limit":5},
                                {"levelMin":2,"furnitureId":"sofa","limit":1},{"levelMin":0,"class":"desk","limit":99}])");
    const int64_t expected[] = {kNoLimit, kNoLimit, 5, 5, 5, 8, 8, 8};
    for (int level = 1; level <= 8; ++level) EXPECT_EQ(m.getLimit(level, "desk"), expected[level - 1]) << level;
    EXPECT_EQ(m.getLimit(0, "desk"), 8);
    EXPECT_EQ(m.getLimit(9, "desk"), 8);
    EXPECT_EQ(m.levelRecord(1).furnitureLimits().count("sofa"), 0u);
    EXPECT_EQ(m.levelRecord(5).furnitureLimits().at("sofa"), 1);
    EXPECT_EQ(m.levelRecord(42).level(), 8);  // no such level: the last
}

TEST_F(LevelTest, NonPositiveLimitIsLoggedAndReturned) {
    auto& m = build(kThreeLevels, R"([{"levelMin":1,"class":"bench","limit":0}])");
    EXPECT_EQ(m.getLimit(2, "bench"), 0);
    EXPECT_TRUE(_log.contains("Limit should be > 0 for class bench, level 2"));
}

TEST_F(LevelTest, LevelZeroRowIsSkipped) {
    auto& m = build(R"([{"level":0,"xp":0,"rewardId":"r0"},{"level":1,"xp":0,"rewardId":"r1"},{"level":2,"xp":50}])");
    ASSERT_EQ(m.levels().size(), 2u);
    EXPECT_EQ(m.levelRecord(1).xp(), 0);
    EXPECT_EQ(m.maxLevel(), 2);
    // Reward ids follow the rows as configured, the skipped row included.
    EXPECT_EQ(m.levelRewardId(1), "r0");
    EXPECT_EQ(m.levelRewardId(2), "r1");
    EXPECT_EQ(m.levelRewardId(7), "");
}

TEST_F(LevelTest, ReadsRowFields) {
    auto& m = build(R"([{"level":1,"xp":0,"rewardAmount":[10,5],"rewardCurrency":["regular","premium"],
                         "featuredModalID":"lvl1","badgeNames":["a",3,"b"],"labels":["x"],"fbShareText":"t"},
                        {"level":2,"xp":9,"rewardAmount":[],"premiumCurrencyReward":25}])");
    const auto& one = m.levelRecord(1);
    EXPECT_EQ(one.getReward().getAmount("regular"), 10);
    EXPECT_EQ(one.getReward().getAmount("premium"), 5);
    EXPECT_EQ(one.featuredModalID(), "lvl1");
    EXPECT_EQ(one.badgeNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(one.fbShareText(), "t");
    EXPECT_EQ(one.fbGiftId(), "");
    EXPECT_EQ(m.levelRecord(2).getReward().getAmount("premium"), 25);
    EXPECT_EQ(m.levelRecord(2).getReward().getAmount("regular"), 0);
}

TEST_F(LevelTest, ConfigurationFaultsAreFatal) {
    EXPECT_FATAL(build(R"([{"level":1,"rewardAmount":[10,5],"rewardCurrency":["regular"]}])"),
                 "Player level contains inequal counts of prices and currency types.");
    EXPECT_FATAL(build(R"([{"level":1,"rewardAmount":[-1],"rewardCurrency":["regular"]}])"),
                 "Player level with negative bonus.");
    EXPECT_FATAL(build(R"([{"level":1,"rewardAmount":[1],"rewardCurrency":["gems"]}])"),
                 "Tried to set invalid currency type gems!");
    EXPECT_FATAL(build(kThreeLevels, R"([{"levelMin":1,"limit":3}])"),
                 "LevelLimit config row should have either furnitureId or class set");
}

TEST_F(LevelTest, ConfigReadyReadsTheSections) {
    auto& config = Vrn::ConfigurationSet::getInstance();
    config.addJson(JsonMap(std::string(R"({"Level":)") + kThreeLevels +
                           R"(,"LevelLimits":[{"levelMin":2,"class":"desk","limit":4}]})"));
    auto& m = PlayerLevelManager::getInstance();
    m.configReady();
    EXPECT_EQ(m.maxLevel(), 3);
    EXPECT_EQ(m.getLimit(3, "desk"), 4);
    // The limits section is taken; the level section stays.
    EXPECT_FATAL(config.getArray("LevelLimits"), "was already dropped");
    EXPECT_EQ(config.getArray("Level").getSize(), 3u);

    config.clear();
    EXPECT_FATAL(m.configReady(), "Array not found for key Level");
}

TEST(ModelObject, BaseDoesNothing) {
    Vrn::ModelObject object;
    JsonMap config(std::string(R"({"a":1})"));
    object.initFromJson(config);
    object.applyJson(config);
    EXPECT_TRUE(object.toJson().getKeys().empty());
    std::ostringstream out;
    object.describe(out);
    EXPECT_EQ(out.str(), "");
}
