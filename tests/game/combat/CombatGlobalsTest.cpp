#include <gtest/gtest.h>

#include <cmath>

#include "CombatFixture.h"
#include "combat/CombatGlobals.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatGlobalsTest : public ::testing::Test {
protected:
    void TearDown() override { Vrn::ConfigurationSet::getInstance().clear(); }
    static Globals& load(const std::string& json)
    {
        section("CombatGlobals", json);
        Globals::instance().load();
        return Globals::instance();
    }
};

}  // namespace

TEST_F(CombatGlobalsTest, DefaultsAndClamps)
{
    Globals& g = load(R"({"winChanceThreshold": [0.9, 0.3, 0.6]})");
    EXPECT_FLOAT_EQ(g.evasionConstant(), 0.02f);
    EXPECT_FLOAT_EQ(g.accuracyConstant(), 0.02f);
    EXPECT_FLOAT_EQ(g.critAccuracyConstant(), 0.04f);
    EXPECT_EQ(g.energyPerKill(), 0);
    EXPECT_FLOAT_EQ(g.lowHealthThreshold(), 0.25f);
    EXPECT_EQ(g.numSimulations(), 100);
    EXPECT_FLOAT_EQ(g.healthReduction(), 0.0f);
    EXPECT_TRUE(g.extraTurnOnEnemyUltimate());
    EXPECT_EQ(g.baseNpcHp(), 50);
    EXPECT_EQ(g.baseNpcAttack(), 15);
    EXPECT_FLOAT_EQ(g.totalPowerMult(), 1.0f);
    EXPECT_FLOAT_EQ(g.maxEnergyGain(), 1.0f);
    EXPECT_EQ(g.winChanceThreshold(), (std::array<float, 3>{0.3f, 0.6f, 0.9f}));

    load(R"({"winChanceThreshold": [0, 0, 0], "healthReduction": 1.5, "extraTurnOnEnemyUltimate": 0,
                 "baseNpcHp": "7", "energyPerKill": 3.7})");
    EXPECT_FLOAT_EQ(g.healthReduction(), 1.0f);
    EXPECT_TRUE(g.extraTurnOnEnemyUltimate());
    EXPECT_EQ(g.baseNpcHp(), 50);
    EXPECT_EQ(g.energyPerKill(), 3);
    EXPECT_FLOAT_EQ(load(R"({"winChanceThreshold": [0, 0, 0], "healthReduction": -0.2})").healthReduction(), 0.0f);
}

TEST_F(CombatGlobalsTest, WinChanceClasses)
{
    const Globals& g = load(R"({"winChanceThreshold": [0.9, 0.3, 0.6]})");
    const struct {
        float ratio;
        WinChance chance;
    } cases[] = {{0.0f, 0}, {0.29f, 0}, {0.3f, 1}, {0.6f, 2}, {0.9f, 3}, {1.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(g.getWinChance(c.ratio), c.chance) << c.ratio;
    EXPECT_EQ(failure([&] { g.getWinChance(std::nanf("")); }),
              "Could not determine win chance with ratio = nan and thresholds = [0.3,0.6,0.9]");
}

TEST_F(CombatGlobalsTest, ChecksFail)
{
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\"numSimulations\": 5}", "CombatGlobals: Expected 3 winChanceThreshold values. Received = 0."},
        {R"({"winChanceThreshold": [1, 2, 3, 4]})", "CombatGlobals: Expected 3 winChanceThreshold values. Received = 4."},
        {R"({"winChanceThreshold": [1, 2, 3], "baseNpcHp": 0})", "Globals.baseNpcHp expected to be >0. Received = 0"},
        {R"({"winChanceThreshold": [1, 2, 3], "baseNpcAttack": -4})", "Globals.baseNpcAttack expected to be >0. Received = -4"},
        {R"({"winChanceThreshold": [1, 2, 3], "totalPowerMult": 0})", "Globals.totalPowerMult expected to be >0. Received = 0.000000"},
    };
    for (const auto& c : cases) {
        section("CombatGlobals", c.json);
        EXPECT_EQ(failure([] { Globals::instance().load(); }), c.message);
    }
}

TEST_F(CombatGlobalsTest, RememberedChoicesResetByEveryLoad)
{
    Globals& g = load(R"({"winChanceThreshold": [0.3, 0.6, 0.9]})");
    g.setPlaybackSpeed(200);
    g.setAutoUltimates(true);
    EXPECT_EQ(g.playbackSpeed(), 200);
    load(R"({"winChanceThreshold": [0.3, 0.6, 0.9]})");
    EXPECT_EQ(g.playbackSpeed(), 100);
    EXPECT_FALSE(g.autoUltimates());
}
