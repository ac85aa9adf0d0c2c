// The reward, loot and inventory actions on a local player: what each grants with doobers or
// without, what the pair lists read (and their fatal counts), removal never below zero, the
// inventory types, stamina, configured rewards, hero upgrades, and the screens and services they
// reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampusActionsFixture.h"
#include "Character.h"
#include "CharacterLevel.h"
#include "DialogNotes.h"
#include "DooberManager.h"
#include "GoogleCodeRedemption.h"
#include "RewardBoxManager.h"
#include "Stamina.h"
#include "ZOCurrencies.h"

using namespace Vrn;

namespace {

class RewardActionsTest : public ScriptTest::CampusActionsFixture {
protected:
    void SetUp() override
    {
        CampusActionsFixture::SetUp();
        load({{"CurrencyThreshold", R"([{"amount": 1}])"},
              {"ShardThreshold", R"([{"amount": 1000, "valuePerShard": 1}])"},
              {"LootItem", R"([{"lootId": "G"}, {"lootId": "H"}])"},
              {"Reward", R"([{"rewardId": "gift", "currencyName": ["regular"], "currencyAmount": [7]}])"},
              {"Placeable", R"({"cache": {"id": "cache", "class": "LootCache", "footprint": [2, 2], "capacity": 1000,
                                               "lootCapacityModels": [{"percentageCap": 100, "model": "c"}]}})"},
              {"Buildings", "{}"},
              {"TileMapping", R"([{"modelId": "road_tile"}])"},
              {"CharacterSkin", R"([{"skinId": "as", "characterId": "a", "modelId": "m", "defaultSkinLevel": 1}])"},
              {"Character", R"([{"characterId": "a", "class": "Character", "defaultSkinId": "as",
                                 "levelSetId": "five"}])"},
              {"CharacterLevel", R"([{"levelSetId": "five", "level": 1}, {"levelSetId": "five", "level": 2},
                                     {"levelSetId": "five", "level": 3}, {"levelSetId": "five", "level": 4},
                                     {"levelSetId": "five", "level": 5}])"}});
        reloadPlaceables();
        reloadProgressionTables();
        ZOCurrencies::instance().init();
    }

    int64_t loot(const std::string& id) const { return player->inventoryCount(kInventoryTypeLoot, id); }
    int64_t regular() const { return player->walletAmount("regular"); }
    size_t queuedDoobers() const { return player->dooberManager()->queuedDoobers(DooberSpaceType::Campus).size(); }
};

TEST_F(RewardActionsTest, CurrencyIsGrantedWithDoobers)
{
    place("cache");
    const int64_t before = regular();
    run("awardCurrency", "regular:100");
    EXPECT_EQ(regular(), before + 100);
    EXPECT_GT(queuedDoobers(), 0u);

    for (const char* ignored : {"regular:1:2", "regular", ""}) run("awardCurrency", ignored);
    EXPECT_EQ(regular(), before + 100) << "another piece count";
    EXPECT_EQ(failure([] { run("awardCurrency", "regular:lots"); }), "Invalid conversion from 'lots'");
}

TEST_F(RewardActionsTest, LootPairsAccumulateOrDoNothing)
{
    place("cache");
    run("awardLoot", "G:2:G:3");
    EXPECT_EQ(loot("G"), 5);
    const size_t doobers = queuedDoobers();
    EXPECT_GT(doobers, 0u);
    for (const char* ignored : {"G", "", "G:1:H"}) run("awardLoot", ignored);
    EXPECT_EQ(loot("G"), 5);
    EXPECT_EQ(loot("H"), 0);

    run("awardLootNoDoobers", "H:4:G:1");
    EXPECT_EQ(loot("H"), 4);
    EXPECT_EQ(loot("G"), 6);
    EXPECT_EQ(queuedDoobers(), doobers) << "granted without doobers";

    run("awardLoot", "G:");
    EXPECT_EQ(loot("G"), 6) << "an empty count is 0";
    EXPECT_EQ(failure([] { run("awardLoot", "G:many"); }), "Invalid conversion from 'many'");
    EXPECT_EQ(failure([] { run("awardLootNoDoobers", "G:1:H:x"); }), "Invalid conversion from 'x'");
}

TEST_F(RewardActionsTest, RemovingLootNeverGoesBelowZero)
{
    player->addLootDefault("G", 4);
    player->addLootDefault("H", 3);
    run("removeLoot", "G:10:H:1");
    EXPECT_EQ(loot("G"), 0);
    EXPECT_EQ(loot("H"), 2);
    run("removeLoot", "G:1");
    run("removeLoot", "H");
    EXPECT_EQ(loot("H"), 2) << "an odd piece count";
    EXPECT_EQ(failure([] { run("removeLoot", "H:x"); }), "Invalid conversion from 'x'");
    run("removeAllOfLoot", "H");
    run("removeAllOfLoot", "");
    EXPECT_EQ(loot("H"), 0);
}

TEST_F(RewardActionsTest, AddingToTheInventory)
{
    struct Case {
        const char* argument;
        int64_t loot;
    };
    const Case cases[] = {
        {"Loot:G", 1},   {"Loot:G:3", 4},     {"Loot:G:0", 4},  {"Loot:G:-2", 4},  {"Loot:G:1:9", 5},
        {"Reward:G", 5}, {"Nowhere:G", 5},    {"Loot:", 5},     {"Loot", 5},
    };
    for (const Case& c : cases) {
        run("addToInventory", c.argument);
        EXPECT_EQ(loot("G"), c.loot) << c.argument;
    }
    EXPECT_EQ(failure([] { run("addToInventory", "Loot:G:x"); }), "Invalid conversion from 'x'");
}

TEST_F(RewardActionsTest, StaminaTakesOnlyOneOrZero)
{
    const char* kFormat = "Failed to set stamina enabled; expects '1' or '0'. [arg=%s]";
    std::vector<bool> changes;
    notes.follow<Stamina::EnabledChangedNote>("stamina", [&](const auto& note) { changes.push_back(note.enabled); });
    run("setStaminaEnabled", "1");
    EXPECT_TRUE(Stamina::isEnabled());
    run("setStaminaEnabled", "0");
    EXPECT_FALSE(Stamina::isEnabled());
    for (const char* bad : {"2", "yes", "", "1 "})
        EXPECT_EQ(errorsDuring(kFormat, [&] { run("setStaminaEnabled", bad); }), 1) << bad;
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(RewardActionsTest, ConfiguredRewards)
{
    place("cache");
    const int64_t before = regular();
    run("grantReward", R"({"reward": "gift"})");
    EXPECT_EQ(regular(), before + 7);
    EXPECT_GT(queuedDoobers(), 0u);
    run("grantReward", R"({"reward": "gift", "source": [3, 4]})");
    EXPECT_EQ(regular(), before + 14);
    EXPECT_EQ(errorsDuring("Failed to get reward. [id=%s]", [] { run("grantReward", R"({"reward": "none"})"); }), 1);
    EXPECT_EQ(errorsDuring("Failed to get reward. [id=%s]", [] { run("grantReward", "not json"); }), 1);
    EXPECT_EQ(regular(), before + 14);

    run("giveRewardWithoutDoobers", "gift");
    EXPECT_EQ(regular(), before + 21);
}

TEST_F(RewardActionsTest, UpgradesRaiseTheHeroToTheTargetOrItsMaximum)
{
    campus->addCharacter("a");
    const auto hero = campus->findCharacterById("a");
    ASSERT_NE(hero, nullptr);
    hero->restoreLevel(3);
    const auto level = [&] { return hero->levelInfo()->level(); };
    takeObjectives();

    run("awardUpgrade", "a:2");
    EXPECT_EQ(level(), 3);
    run("awardUpgrade", "a");
    EXPECT_EQ(level(), 4) << "one step";
    run("awardUpgrade", "a:9");
    EXPECT_EQ(level(), 5);
    run("awardUpgrade", "a");
    EXPECT_EQ(level(), 5);
    EXPECT_EQ(takeObjectives(), (std::vector<std::string>{"upgradeCharacter:a", "upgradeCharacter:a"}));
    run("awardUpgrade", "ghost:x");
    run("awardUpgrade", "");
    hero->restoreLevel(1);
    EXPECT_EQ(failure([] { run("awardUpgrade", "a:x"); }), "Invalid conversion from 'x'");
}

TEST_F(RewardActionsTest, ScreensAndServices)
{
    int vouchers = 0;
    notes.follow<ShowVoucherPurchaseNote>("voucher", [&](const auto&) { ++vouchers; });
    run("showVoucherModal", "");
    EXPECT_EQ(vouchers, 1);

    GoogleCodeRedemption::instance().reset();
    RewardBoxManager::local().reset();
    run("redeemGooglePlayCode", "entry");
    run("startRewardBoxSession", "session");
    run("showRewardBox", "session");
    EXPECT_EQ(GoogleCodeRedemption::instance().requests(), std::vector<std::string>{"entry"});
    EXPECT_EQ(RewardBoxManager::local().activatedSessions(), std::vector<std::string>{"session"});

    EXPECT_EQ(failure([] { run("showLootCache", ""); }), "Failed to get LootCache.");
    EXPECT_NO_THROW(run("selectInventoryItem", "G")) << "no HUD";
}

}  // namespace
