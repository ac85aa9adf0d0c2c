#include "LootFixture.h"

using namespace Vrn;

namespace {

class RewardInfoTest : public TestSupport::LootFixture {
protected:
    void SetUp() override
    {
        LootFixture::SetUp();
        tables({{"LootItem", R"([{"lootId": "gem"}, {"lootId": "ore"},
                                 {"lootId": "gemPack", "isStackOf": "gem", "stackQuantity": 10}])"}});
    }
};

RewardInfo reward(const std::string& json)
{
    RewardInfo info;
    info.initFromJson(JsonMap(json));
    return info;
}

TEST_F(RewardInfoTest, RecordWithOnlyItsIdIsEmptyAndItsModalPredicateHolds)
{
    const RewardInfo info = reward(R"({"rewardId": "r"})");
    EXPECT_EQ(info.m_rewardId, "r");
    EXPECT_TRUE(info.currencies.isZero());
    EXPECT_EQ(info.m_xp + info.m_eventXp + info.m_energy + info.m_USCentsWorth, 0);
    EXPECT_TRUE(info.loot.empty());
    EXPECT_TRUE(info.m_characters.empty());
    EXPECT_TRUE(info.buildings.empty());
    EXPECT_TRUE(info.m_combatants.empty());
    EXPECT_FALSE(info.m_isBought);
    EXPECT_TRUE(info.m_showFeaturedModalPredicate.evaluate());
    EXPECT_FALSE(RewardInfo().m_showFeaturedModalPredicate.evaluate());
}

TEST_F(RewardInfoTest, ReadsListsWithTheirRepeatRules)
{
    const RewardInfo info = reward(R"({"rewardId": "r", "rewardName": "Plain", "xp": 12, "eventXp": 3, "energy": -4,
        "currencyName": ["regular", "gold", "regular"], "currencyAmount": [5, 2, 7],
        "lootId": ["gem", "gem", "ore"], "lootAmount": [1, 2, 4],
        "heroCrystals": {"gem": 5, "hero": 1, "skip": "x"},
        "buildingId": ["b", "b"], "buildingAmount": [1, 2],
        "characters": ["c1", 3, "c2"], "characterSkins": ["s1"],
        "combatants": [["h"], ["k", 2, 1], "not an array", ["k", 2, 2], ["m", 3, 1]],
        "isBought": true, "USCentsWorth": 499, "worthFrom": "premium", "featuredModalId": "fm",
        "showFeaturedModalPredicate": 5})");
    EXPECT_EQ(info.m_rewardName, "Plain");
    EXPECT_EQ(info.m_xp, 12);
    EXPECT_EQ(info.m_eventXp, 3);
    EXPECT_EQ(info.m_energy, -4);
    EXPECT_EQ(info.currencies.getAmount("regular"), 12);
    EXPECT_EQ(info.currencies.getAmount("gold"), 2);
    EXPECT_EQ(info.loot, (std::map<std::string, int64_t>{{"gem", 7}, {"hero", 1}, {"ore", 4}}));
    EXPECT_EQ(info.m_heroCrystalLootIds, (std::set<std::string>{"gem", "hero"}));
    EXPECT_EQ(info.buildings, (std::map<std::string, int32_t>{{"b", 1}}));
    EXPECT_EQ(info.m_characters, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(info.m_combatants, (std::map<RewardCombatantKey, int32_t>{{{"h", 1}, 0}, {{"k", 2}, 3}, {{"m", 3}, 1}}));
    EXPECT_TRUE(info.m_isBought);
    EXPECT_EQ(info.m_USCentsWorth, 499);
    EXPECT_EQ(info.m_worthFrom, "premium");
    EXPECT_EQ(info.m_featuredModalId, "fm");
    EXPECT_TRUE(info.m_showFeaturedModalPredicate.evaluate());  // not a string: the default

    // A localisation token wins over the plain name; an empty one does not.
    EXPECT_EQ(reward(R"({"rewardName": "Plain", "local:rewardName": "REWARD_TOKEN"})").m_rewardName,
              LocalDataManager::getInstance().localize("REWARD_TOKEN"));
    EXPECT_EQ(reward(R"({"rewardName": "Plain", "local:rewardName": ""})").m_rewardName, "Plain");
}

TEST_F(RewardInfoTest, BadRecordsStopTheReadingNamingTheRecord)
{
    struct Case {
        const char* record;
        const char* message;
    };
    for (const Case& c :
         {Case{R"({"rewardId": "r", "xp": -1})", "Reward 'r' has negative XP"},
          Case{R"({"rewardId": "r", "eventXp": -1})", "Reward 'r' has negative event XP"},
          Case{R"({"rewardId": "r", "currencyName": ["gold"]})", "Reward 'r' has mismatching currency types and amounts"},
          Case{R"({"rewardId": "r", "currencyName": ["coins"], "currencyAmount": [1]})",
               "Tried to set invalid currency type coins!"},
          Case{R"({"rewardId": "r", "lootId": ["a", "b"], "lootAmount": [1, "2"]})",
               "Reward 'r' has mismatching loot ids and amounts"},
          Case{R"({"rewardId": "r", "buildingId": [], "buildingAmount": [1]})",
               "Reward 'r' has mismatching building ids and amounts"}}) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(failure([&] { reward(c.record); }), c.message);
    }
}

TEST_F(RewardInfoTest, MergingJoinsIdsAndKeepsFirstPlaces)
{
    RewardInfo a = reward(R"({"rewardId": "a", "rewardName": "A", "xp": 1, "currencyName": ["gold"],
        "currencyAmount": [2], "lootId": ["gem"], "lootAmount": [1], "characters": ["x", "y"],
        "buildingId": ["b"], "buildingAmount": [1], "combatants": [["h", 1, 1]], "featuredModalId": "fa"})");
    const RewardInfo b = reward(R"({"rewardId": "b", "rewardName": "B", "xp": 2, "eventXp": 5, "currencyName": ["gold"],
        "currencyAmount": [3], "lootId": ["gem", "ore"], "lootAmount": [2, 1], "heroCrystals": {"ore": 1},
        "characters": ["y", "z"], "buildingId": ["b"], "buildingAmount": [4], "combatants": [["h", 1, 1]],
        "isBought": true, "featuredModalId": "fb"})");
    a.add(b);
    EXPECT_EQ(a.m_rewardId, "a:b");
    EXPECT_EQ(a.m_rewardName, "A");
    EXPECT_EQ(a.m_featuredModalId, "fa");
    EXPECT_FALSE(a.m_isBought);
    EXPECT_EQ(a.m_xp, 3);
    EXPECT_EQ(a.m_eventXp, 5);
    EXPECT_EQ(a.currencies.getAmount("gold"), 5);
    EXPECT_EQ(a.loot, (std::map<std::string, int64_t>{{"gem", 3}, {"ore", 2}}));
    EXPECT_EQ(a.m_heroCrystalLootIds, (std::set<std::string>{"ore"}));
    EXPECT_EQ(a.m_characters, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(a.buildings.at("b"), 5);
    EXPECT_EQ(a.m_combatants.at({"h", 1}), 2);

    RewardInfo empty;
    empty.add(reward(R"({"rewardId": "a"})"));
    EXPECT_EQ(empty.m_rewardId, "a");
    RewardInfo named = reward(R"({"rewardId": "a"})");
    named.add(RewardInfo());
    EXPECT_EQ(named.m_rewardId, "a:");
}

TEST_F(RewardInfoTest, LootMatchingTakesTheFirstPositiveEntry)
{
    struct Case {
        const char* record;
        const char* text;
        int64_t count;
    };
    for (const Case& c : {Case{R"({"lootId": ["gem", "gemPack"], "lootAmount": [0, 3]})", "gem", 3},
                          Case{R"({"lootId": ["gem", "gemPack"], "lootAmount": [2, 3]})", "gem", 2},
                          Case{R"({"lootId": ["gem", "gemPack"], "lootAmount": [2, 3]})", "gemPack", 3},
                          Case{R"({"lootId": ["gem", "gemPack"], "lootAmount": [-1, 0]})", "gem", 0},
                          Case{R"({"lootId": ["ore"], "lootAmount": [4]})", "gem", 0}}) {
        SCOPED_TRACE(std::string(c.record) + " " + c.text);
        const RewardInfo info = reward(c.record);
        EXPECT_EQ(info.countLootMatching(c.text), c.count);
        EXPECT_EQ(info.hasRewardOfType(RewardType::Loot, c.text), c.count > 0);
    }
    EXPECT_EQ(failure([] { reward(R"({"lootId": ["wood"], "lootAmount": [1]})").countLootMatching("gem"); }),
              "Config empty for id wood in LootItem");
}

TEST_F(RewardInfoTest, RewardTypeQueries)
{
    const RewardInfo info = reward(R"({"rewardId": "r", "currencyName": ["gold", "silver"], "currencyAmount": [2, 0],
        "characters": ["c"], "characterSkins": ["s"], "buildingId": ["b", "z"], "buildingAmount": [1, 0],
        "combatants": [["h"], ["k", 3, 1]]})");
    struct Case {
        RewardType type;
        const char* id;
        bool has;
    };
    for (const Case& c : {Case{RewardType::Currency, "gold", true}, Case{RewardType::Currency, "silver", false},
                          Case{RewardType::Currency, "coins", false}, Case{RewardType::Character, "c", true},
                          Case{RewardType::Character, "s", false}, Case{RewardType::CharacterSkin, "s", true},
                          Case{RewardType::Building, "b", true}, Case{RewardType::Building, "z", false},
                          Case{RewardType::Combatant, "h:", true}, Case{RewardType::Combatant, "h:1", true},
                          Case{RewardType::Combatant, "k:3", true}, Case{RewardType::Combatant, "k:2", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(info.hasRewardOfType(c.type, c.id), c.has);
    }
    EXPECT_EQ(failure([&] { info.hasRewardOfType(RewardType::Combatant, "h"); }),
              "Invalid key/index '1' with value '1' for container 'components'");
    EXPECT_EQ(failure([&] { info.hasRewardOfType(RewardType::Combatant, "h:x"); }), "Invalid conversion from 'x'");
    EXPECT_EQ(failure([&] { info.hasRewardOfType(RewardType(9), "h"); }), "Unhandled RewardType = '9' for id = 'h'");
}

}  // namespace
