#include "BattleFixture.h"

using namespace Vrn;

namespace {

class BattleStatsTest : public BattleTest::BattleFixture {};

TEST_F(BattleStatsTest, StatsTakeTheirDefaultsAndSkipNonStringListEntries)
{
    load({{"BattleStats", R"([{"id": "bare"},
                              {"id": "full", "health": 200, "attackVal": 12.5, "healSecsPerPercent": 30,
                               "poweredAttackModifier": 3, "priority": 4, "battleClass": "brawn",
                               "classBuff": [7, "b1", "b2"], "predicatedRegenId": ["r2", "r1"]}])"}});
    const BattleStatsInfo* bare = BattleStatsFactory::instance().getConfig("bare");
    EXPECT_FLOAT_EQ(bare->poweredAttackModifier, 2.0f);
    EXPECT_FLOAT_EQ(bare->healSecsPerPercent, 60.0f);
    EXPECT_FLOAT_EQ(bare->health, 0.0f);
    EXPECT_TRUE(bare->classBuff.empty());

    const BattleStatsInfo* full = BattleStatsFactory::instance().getConfig("full");
    EXPECT_EQ(full->id, "full");
    EXPECT_FLOAT_EQ(full->health, 200.0f);
    EXPECT_FLOAT_EQ(full->attackVal, 12.5f);
    EXPECT_FLOAT_EQ(full->healSecsPerPercent, 30.0f);
    EXPECT_FLOAT_EQ(full->poweredAttackModifier, 3.0f);
    EXPECT_EQ(full->priority, 4);
    EXPECT_EQ(full->battleClass, "brawn");
    EXPECT_EQ(full->classBuff, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(full->predicatedRegenId, (std::vector<std::string>{"r2", "r1"}));
}

TEST_F(BattleStatsTest, AttacksFallBackToTheirPlainSequencesAndOlderCameraKey)
{
    load({{"BattleAttack", R"({"plain": {"failedAttackSequence": "miss", "successAttackSequence": "hit"},
                              "old": {"cameraLocId": "cam", "specialAttackCameraAnim": "special"},
                              "both": {"cameraLocId": "cam", "regularAttackCameraAnim": "reg",
                                       "powRegularAttackSequence": "pow", "powSpecialAttackCameraAnim": "ps"}})"}});
    auto& attacks = BattleAttackFactory::instance();
    const BattleAttack* plain = attacks.getConfig("plain");
    EXPECT_EQ(plain->powRegularAttackSequence, "miss");
    EXPECT_EQ(plain->powSpecialAttackSequence, "hit");
    EXPECT_EQ(plain->regularAttackCameraAnim, "");

    const BattleAttack* old = attacks.getConfig("old");
    EXPECT_EQ(old->regularAttackCameraAnim, "cam");
    EXPECT_EQ(old->powRegularAttackCameraAnim, "cam");
    EXPECT_EQ(old->powSpecialAttackCameraAnim, "special");

    const BattleAttack* both = attacks.getConfig("both");
    EXPECT_EQ(both->regularAttackCameraAnim, "reg");
    EXPECT_EQ(both->powRegularAttackCameraAnim, "reg");
    EXPECT_EQ(both->powRegularAttackSequence, "pow");
    EXPECT_EQ(both->powSpecialAttackCameraAnim, "ps");
}

TEST_F(BattleStatsTest, SkinsReadTheirAttacksAndImage)
{
    load({{"BattleSkin", R"({"s": {"modelId": "m", "attackId": ["a1", 3, "a2"], "combatIdle": "idle",
                                   "combat_image": "img.png", "health": 5}})"}});
    const BattleSkin* skin = BattleSkinFactory::instance().getConfig("s");
    EXPECT_EQ(skin->attackId, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(skin->combatIdle, "idle");
    EXPECT_EQ(skin->combatImage, "img.png");
    EXPECT_FLOAT_EQ(skin->health, 5.0f);
    EXPECT_EQ(failure([] { BattleSkinFactory::instance().getConfig("none"); }),
              "Config empty for id none in BattleSkin");
}

TEST_F(BattleStatsTest, CostCurveIsLinearFromTheOriginRoundedUpAndFlatBeyond)
{
    load({{"BattleGlobals", R"([{"id": "two", "attackPower": [100, 200], "cost": [10, 30]},
                                {"id": "one", "attackPower": [100], "cost": [7]},
                                {"id": "none"},
                                {"id": "skips", "attackPower": [1, "x", 2], "cost": [5, 6]},
                                {"id": "bad", "attackPower": [1, 2], "cost": [5]}])"}});
    auto& globals = BattleGlobalsFactory::instance();
    struct Case {
        const char* id;
        int32_t power;
        int64_t cost;
    };
    for (const Case& c : {Case{"two", 50, 5}, Case{"two", 99, 10}, Case{"two", 100, 10}, Case{"two", 150, 20},
                          Case{"two", 250, 30}, Case{"one", 1, 1}, Case{"one", 0, 0}, Case{"one", 1000, 7},
                          Case{"none", 0, 0}, Case{"none", 500, 0}, Case{"skips", 2, 6}})
        EXPECT_EQ(globals.getConfig(c.id)->costForAttackPower(c.power), c.cost) << c.id << " at " << c.power;

    const BattleGlobalInfo* none = globals.getConfig("none");
    EXPECT_FLOAT_EQ(none->lowThreshold, 0.5f);
    EXPECT_FLOAT_EQ(none->highThreshold, 0.98f);
    EXPECT_EQ(none->chanceSimulations, 1000);
    EXPECT_EQ(globals.getConfig("skips")->costCurve.size(), 2u);
    EXPECT_EQ(failure([&] { globals.getConfig("bad"); }),
              "attackPower and costs should be the same lenghts in BattleGlobalsConfig for id bad");
}

TEST_F(BattleStatsTest, GlobalRegenerationRulesFollowIdOrderAndEachReload)
{
    load({{"BattlePredicatedRegen", R"([{"id": "b", "isGlobal": true, "healSecsPerPercent": 5, "predicate": "x",
                                         "message": ["NoteB"]},
                                        {"id": "a", "isGlobal": true},
                                        {"id": "c"}])"}});
    auto& rules = BattlePredicatedRegenFactory::instance();
    const auto& global = rules.global();
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0]->id, "a");
    EXPECT_EQ(global[1]->id, "b");
    EXPECT_FLOAT_EQ(global[1]->healSecsPerPercent, 5.0f);
    EXPECT_EQ(global[1]->predicate.expression, "x");
    EXPECT_FALSE(rules.getConfig("a")->predicate.evaluate());
    EXPECT_EQ(global[1]->message, std::vector<std::string>{"NoteB"});

    load({{"BattlePredicatedRegen", R"([{"id": "c", "isGlobal": true}])"}});
    ASSERT_EQ(rules.global().size(), 1u);
    EXPECT_EQ(rules.global()[0]->id, "c");
}

}  // namespace
