#include "LootFixture.h"

#include <lua.hpp>

#include "LootDropper.h"
#include "Torvik.pb.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Random.h"

using namespace Vrn;
namespace KM = KestrinMessages;

namespace {

class LootDropperTest : public TestSupport::LootFixture {
protected:
    void SetUp() override
    {
        LootFixture::SetUp();
        tables({{"LootItem", R"([{"lootId": "gem"}, {"lootId": "ore"}])"},
                {"Reward", R"([{"rewardId": "gems", "lootId": ["gem"], "lootAmount": [1]},
                               {"rewardId": "ores", "lootId": ["ore"], "lootAmount": [2]},
                               {"rewardId": "xpOnly", "xp": 5}])"},
                {"ValueMapping", R"([{"id": "luck", "points": [0, 100], "values": [1, 2]},
                                     {"id": "flat", "points": [0], "values": [1]},
                                     {"id": "boost", "points": [0], "values": [3]}])"},
                {"LootDrop", R"json([
                    {"dropId": "sure", "rewardId": "gems", "probabilityFunc": "luck"},
                    {"dropId": "p30", "rewardId": "gems", "probability": 30},
                    {"dropId": "p50", "rewardId": "ores", "probability": 50},
                    {"dropId": "p37.5", "rewardId": "gems", "probability": 37.5},
                    {"dropId": "p37.4", "rewardId": "ores", "probability": 37.4},
                    {"dropId": "zero", "rewardId": "gems", "probability": 0},
                    {"dropId": "negative", "rewardId": "gems", "probability": -5},
                    {"dropId": "pity", "rewardId": "gems", "probability": 30, "probabilityFunc": "luck"},
                    {"dropId": "wild", "rewardId": "gems", "probability": 30, "probabilityFunc": "luck",
                     "clampProbability": false},
                    {"dropId": "boosted", "rewardId": "gems", "probability": 50, "probabilityFunc": "boost"},
                    {"dropId": "w20", "rewardId": "gems", "probability": 20, "probabilityFunc": "flat"},
                    {"dropId": "w25", "rewardId": "gems", "probability": 25, "probabilityFunc": "flat"},
                    {"dropId": "w30", "rewardId": "ores", "probability": 30, "probabilityFunc": "flat"},
                    {"dropId": "w50", "rewardId": "ores", "probability": 50, "probabilityFunc": "flat"},
                    {"dropId": "w75", "rewardId": "ores", "probability": 75, "probabilityFunc": "flat"},
                    {"dropId": "needed", "rewardId": "ores", "onlyIfNeeded": true},
                    {"dropId": "neededXp", "rewardId": "xpOnly", "onlyIfNeeded": true},
                    {"dropId": "neededNothing", "onlyIfNeeded": true},
                    {"dropId": "flagged", "rewardId": "gems", "predicate": "lootTestFlag == true"},
                    {"dropId": "broken", "rewardId": "gems", "predicate": "noSuchFunction()"},
                    {"dropId": "empty", "probability": 40}])json"}});
    }

    static LootDropper dropperAt(float roll)
    {
        KM::MaterialDropper saved;
        saved.set_roll(roll);
        return LootDropper(saved);
    }

    // The loot of what the dropper gives for the list in one threshold decision.
    static std::map<std::string, int64_t> rolled(LootDropper& dropper, const std::vector<std::string>& ids)
    {
        Reward reward;
        dropper.rollDrops(ids, reward);
        return reward.flatten(false)->loot;
    }

    static const LootDrop& drop(const std::string& id) { return *LootDropFactory::instance().getConfig(id); }
    float luckOf(const std::string& id) { return player.luck.luckFor(drop(id)); }
};

using Loot = std::map<std::string, int64_t>;

TEST_F(LootDropperTest, DropRecordsReadTheirKeysOverTheirDefaults)
{
    const LootDrop& plain = drop("empty");
    EXPECT_FLOAT_EQ(plain.getProbability(), 40.0f);
    EXPECT_FALSE(plain.onlyIfNeeded());
    EXPECT_TRUE(plain.clampProbability());
    EXPECT_TRUE(plain.rewardId().empty());
    EXPECT_FLOAT_EQ(drop("sure").getProbability(), 100.0f);
    EXPECT_FALSE(drop("wild").clampProbability());
    EXPECT_EQ(drop("pity").probabilityFunc(), "luck");
    EXPECT_EQ(drop("p50").getReward()->loot.at("ore"), 2);
    EXPECT_EQ(drop("p30").dropId(), "p30");
    EXPECT_TRUE(drop("p30").hasLootMatching("gem"));
    EXPECT_FALSE(drop("p30").hasLootMatching("ore"));
}

TEST_F(LootDropperTest, DropsFiledByIdKeepTheirLuckUnderThatId)
{
    tables({{"LootDrop", R"({"byKey": {"rewardId": "gems", "probability": 30, "probabilityFunc": "luck"}})"}});
    LootDropper dropper = dropperAt(90);
    rolled(dropper, {"byKey"});
    EXPECT_EQ(player.luck.entries(), (std::map<std::string, float>{{"byKey", 30}}));
}

TEST_F(LootDropperTest, OneRollJudgesTheWholeList)
{
    struct Case {
        float roll;
        std::vector<std::string> ids;
        Loot loot;
    };
    for (const Case& c : {Case{20, {"p30", "p50"}, {{"gem", 1}, {"ore", 2}}}, Case{40, {"p30", "p50"}, {{"ore", 2}}},
                          Case{60, {"p30", "p50"}, {}}, Case{37.5f, {"p37.5", "p37.4"}, {{"gem", 1}}},
                          Case{99.99f, {"sure"}, {{"gem", 1}}}, Case{0, {"zero", "negative"}, {}},
                          Case{10, {"empty", "p30", "p30"}, {{"gem", 2}}}, Case{10, {}, {}}}) {
        SCOPED_TRACE(c.roll);
        LootDropper dropper = dropperAt(c.roll);
        EXPECT_EQ(rolled(dropper, c.ids), c.loot);
    }
    EXPECT_TRUE(player.luck.entries().empty());  // no drop with a curve below 100 was judged
}

TEST_F(LootDropperTest, LuckGrowsOnMissesAndIsSpentOnAHit)
{
    // Probability 30 on a curve from 1 at luck 0 to 2 at luck 100, judged at a roll of 50.
    LootDropper dropper = dropperAt(50);
    struct Step {
        float effective;
        bool hit;
        float luckAfter;
    };
    for (const Step& s : {Step{30, false, 30}, Step{39, false, 60}, Step{48, false, 90}, Step{57, true, 0},
                          Step{30, false, 30}}) {
        SCOPED_TRACE(s.effective);
        EXPECT_NEAR(drop("pity").effectiveProbability(), s.effective, 1e-4);
        EXPECT_EQ(rolled(dropper, {"pity"}).size(), s.hit ? 1u : 0u);
        EXPECT_NEAR(luckOf("pity"), s.luckAfter, 1e-4);
    }

    // Another dropper rolling the same drop shares its total.
    LootDropper other = dropperAt(99);
    rolled(other, {"pity"});
    EXPECT_NEAR(luckOf("pity"), 60, 1e-4);
}

TEST_F(LootDropperTest, UnclampedLuckGoesBelowZeroAndCurvesMayPassAHundred)
{
    player.luck.addLuck(drop("wild"), 30);
    LootDropper dropper = dropperAt(10);
    EXPECT_EQ(rolled(dropper, {"wild"}).size(), 1u);
    EXPECT_FLOAT_EQ(luckOf("wild"), -70);
    EXPECT_FLOAT_EQ(drop("wild").effectiveProbability(), 30);  // below the first point: the first value

    EXPECT_FLOAT_EQ(drop("boosted").effectiveProbability(), 150);
    EXPECT_FLOAT_EQ(drop("sure").effectiveProbability(), 100);
    EXPECT_EQ(player.luck.entries().count("sure"), 0u);  // at 100 luck is never read

    // Spending luck that was never created leaves no entry.
    player.luck.spendLuck(drop("p30"), true);
    EXPECT_EQ(player.luck.entries().count("p30"), 0u);
}

TEST_F(LootDropperTest, WeightedChoiceSharesTheMisses)
{
    LootDropper at25 = dropperAt(25);
    const LootDrop* chosen = at25.pickDrop({"w25", "w75"});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->dropId(), "w75");  // target 25 is not below 25
    EXPECT_FLOAT_EQ(luckOf("w25"), 25);
    EXPECT_FLOAT_EQ(luckOf("w75"), 0);

    // Drops after the chosen one get their shares too; the shares add up to 100 minus the chosen one's.
    player.luck = LuckTracker();
    LootDropper at10 = dropperAt(10);
    Reward reward;
    at10.dropOne({"w20", "w30", "w50"}, reward);
    EXPECT_EQ(reward.flatten(false)->loot, (Loot{{"gem", 1}}));
    EXPECT_FLOAT_EQ(luckOf("w20"), 0);
    EXPECT_FLOAT_EQ(luckOf("w30"), 30);
    EXPECT_FLOAT_EQ(luckOf("w50"), 50);

    LootDropper any = dropperAt(50);
    EXPECT_EQ(any.pickDrop({}), nullptr);
    EXPECT_EQ(any.pickDrop({"zero", "negative"}), nullptr);
    Reward nothing;
    any.dropOne({"zero"}, nothing);
    EXPECT_TRUE(nothing.isEmpty());
}

TEST_F(LootDropperTest, EligibilityChecksPredicateThenNeed)
{
    lua_State* L = LuaScriptManager::getInstance().m_luaState;
    ASSERT_EQ(luaL_dostring(L, "lootTestFlag = false"), 0);
    EXPECT_FALSE(drop("flagged").isEligible());
    ASSERT_EQ(luaL_dostring(L, "lootTestFlag = true"), 0);
    EXPECT_TRUE(drop("flagged").isEligible());
    EXPECT_FALSE(drop("broken").isEligible());

    EXPECT_FALSE(drop("needed").isEligible());
    player.needed.insert("ore");
    EXPECT_TRUE(drop("needed").isEligible());
    EXPECT_FALSE(drop("neededXp").isEligible());
    EXPECT_FALSE(drop("neededNothing").isEligible());
    EXPECT_FALSE(drop("zero").isEligible());
    EXPECT_FALSE(drop("negative").isEligible());

    ZOPlayerServices::setLocal(nullptr);
    EXPECT_EQ(failure([&] { drop("needed").isEligible(); }), "no local player");
}

TEST_F(LootDropperTest, RollsAreDrawnSavedAndTakenFromStreams)
{
    setRandomSource([] { return 0x60000000u; });  // 0.375 of the range
    LootDropper drawn;
    EXPECT_FLOAT_EQ(drawn.roll(), 37.5f);
    setRandomSource([] { return 0u; });
    drawn.reroll();
    EXPECT_FLOAT_EQ(drawn.roll(), 0.0f);
    setRandomSource([] { return 0xFFFFFFFFu; });
    drawn.reroll();
    EXPECT_LT(drawn.roll(), 100.0f + 1e-3f);
    setRandomSource(nullptr);

    KM::MaterialDropper saved;
    dropperAt(12.25f).save(saved);
    EXPECT_FLOAT_EQ(LootDropper(saved).roll(), 12.25f);
    LootDropper kept = dropperAt(80);
    kept.load(KM::MaterialDropper());
    EXPECT_FLOAT_EQ(kept.roll(), 80);

    player.streams.add("combatDrop", 42, 0);
    RandomGenerator expected(42, 0);
    LootDropper streamed;
    streamed.rerollFromStream(player, "combatDrop");
    EXPECT_FLOAT_EQ(streamed.roll(), float(expected.next(0, 100)));
    streamed.rerollFromStream(player, "combatDrop");
    EXPECT_FLOAT_EQ(streamed.roll(), float(expected.next(0, 100)));
}

TEST_F(LootDropperTest, LuckStoreKeepsNegativeAndUnknownEntriesThroughASave)
{
    player.luck.addLuck(drop("wild"), -70);
    player.luck.addLuck(drop("pity"), 45);
    KM::LuckTracker saved;
    player.luck.save(saved);
    ASSERT_EQ(saved.luck_pairs_size(), 2);
    EXPECT_EQ(saved.luck_pairs(0).drop_id(), "pity");

    auto* gone = saved.add_luck_pairs();
    gone->set_drop_id("retired");
    gone->set_luck(5);
    LuckTracker loaded;
    loaded.load(saved);
    EXPECT_EQ(loaded.entries(), (std::map<std::string, float>{{"pity", 45}, {"retired", 5}, {"wild", -70}}));
}

}  // namespace
