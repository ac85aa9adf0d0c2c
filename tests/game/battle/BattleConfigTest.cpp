#include "BattleArena.h"
#include "BattleConfig.h"
#include "BattleFilter.h"
#include "BattleFixture.h"
#include "Price.h"

using namespace Vrn;

namespace {

const char* kArenas = R"([{"id": "arena", "envId": "env", "heroSlots": ["h1", "h2"], "villianIntroSlots": ["vi"]}])";
const char* kPrices = R"([{"priceId": "pow", "currencyName": ["premium"], "currencyAmount": [3]}])";

class BattleConfigTest : public BattleTest::BattleFixture {
protected:
    const BattleConfig* battle(const std::string& records)
    {
        load({{"BattleArena", kArenas}, {"Price", kPrices}, {"BattleConfig", records}});
        return BattleConfigFactory::instance().getConfig("b");
    }
};

TEST_F(BattleConfigTest, DefinitionTakesItsDefaultsAndSharesItsArena)
{
    const BattleConfig* b = battle(R"([{"id": "b", "battleArena": "arena"}])");
    EXPECT_EQ(b->battleArena.get(), BattleArenaFactory::instance().getConfig("arena"));
    EXPECT_EQ(b->battleArena->heroSlots, (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(b->battleArena->villianIntroSlots, std::vector<std::string>{"vi"});
    EXPECT_FLOAT_EQ(b->dooberLocation.x, 23);
    EXPECT_FLOAT_EQ(b->dooberLocation.y, 7);
    EXPECT_EQ(b->battleGlobals, "default");
    EXPECT_EQ(b->resultsJsonFile, "tvk_combat_result_v9.json");
    EXPECT_EQ(b->winTitleToken, "COMBAT_RESULT_WIN_TITLE");
    EXPECT_EQ(b->loseDescriptionToken, "COMBAT_RESULT_LOSE_DESCRIPTION");
    EXPECT_EQ(b->poweredAttackPrice, nullptr);
    EXPECT_EQ(b->poweredAttackIcon, "tvk_power_attack_icon.png");
    EXPECT_EQ(b->minPoweredAmount, 1);
    EXPECT_EQ(b->firstStrikePolicy, 1);
    EXPECT_EQ(b->costMethod, 0);
    EXPECT_EQ(b->lootCost, 1);
    EXPECT_TRUE(b->chooserScriptedViews.empty());
}

TEST_F(BattleConfigTest, RewardOrderDefaultsWhenMissingOrEmpty)
{
    const std::vector<std::string> fallback{"genericPerkLoot", "xp", "currency"};
    for (const char* order : {"", R"(, "rewardOrder": [])", R"(, "rewardOrder": 5)"})
        EXPECT_EQ(battle(std::string(R"([{"id": "b", "battleArena": "arena")") + order + "}]")->rewardOrder, fallback)
            << order;
    EXPECT_EQ(battle(R"([{"id": "b", "battleArena": "arena", "rewardOrder": ["xp"]}])")->rewardOrder,
              std::vector<std::string>{"xp"});
}

TEST_F(BattleConfigTest, ChooserScriptedViewsGroupArrayMembersOfObjects)
{
    const BattleConfig* single = battle(R"([{"id": "b", "battleArena": "arena",
        "chooserScriptedViews": {"top": [{"scriptedViewId": "a", "predicate": "p"}, 4], "skip": 1}}])");
    ASSERT_EQ(single->chooserScriptedViews.size(), 1u);
    EXPECT_EQ(single->chooserScriptedViews[0].name, "top");
    ASSERT_EQ(single->chooserScriptedViews[0].views.size(), 1u);
    EXPECT_EQ(single->chooserScriptedViews[0].views[0].scriptedViewId, "a");
    EXPECT_EQ(single->chooserScriptedViews[0].views[0].predicate, "p");

    const BattleConfig* several = battle(R"([{"id": "b", "battleArena": "arena",
        "chooserScriptedViews": [{"zed": [{"scriptedViewId": "z"}], "alpha": [{}]}, 3, {"mid": []}]}])");
    ASSERT_EQ(several->chooserScriptedViews.size(), 3u);
    EXPECT_EQ(several->chooserScriptedViews[0].name, "alpha");
    EXPECT_EQ(several->chooserScriptedViews[0].views[0].scriptedViewId, "");
    EXPECT_EQ(several->chooserScriptedViews[1].name, "zed");
    EXPECT_EQ(several->chooserScriptedViews[2].name, "mid");
    EXPECT_TRUE(several->chooserScriptedViews[2].views.empty());

    for (const char* empty : {"[]", "{}"})
        EXPECT_TRUE(battle(std::string(R"([{"id": "b", "battleArena": "arena", "chooserScriptedViews": )") + empty +
                           "}]")
                        ->chooserScriptedViews.empty());
}

TEST_F(BattleConfigTest, PoweredAttacksBoughtInCombatNeedAPrice)
{
    EXPECT_EQ(failure([&] { battle(R"([{"id": "b", "battleArena": "arena", "canBuyInCombat": true}])"); }),
              "BattleConfig 'b' has canBuyInCombat=true but has no powered attack price.");
    EXPECT_EQ(failure([&] {
                  battle(R"([{"id": "b", "battleArena": "arena", "canBuyInCombat": true, "poweredAttackPrice": ""}])");
              }),
              "BattleConfig 'b' has canBuyInCombat=true but has no powered attack price.");
    const BattleConfig* priced =
        battle(R"([{"id": "b", "battleArena": "arena", "canBuyInCombat": true, "poweredAttackPrice": "pow"}])");
    ASSERT_NE(priced->poweredAttackPrice, nullptr);
    EXPECT_EQ(priced->poweredAttackPrice->getPriceId(), "pow");
}

TEST_F(BattleConfigTest, UnknownArenaOrPriceIsFatalWhenTheDefinitionIsFirstBuilt)
{
    EXPECT_EQ(failure([&] { battle(R"([{"id": "b", "battleArena": "elsewhere"}])"); }),
              "Config empty for id elsewhere in BattleArena");
    EXPECT_EQ(failure([&] { battle(R"([{"id": "b"}])"); }), "Someone asked 'BattleArena' for an empty id");
    EXPECT_EQ(failure([&] { battle(R"([{"id": "b", "battleArena": "arena", "poweredAttackPrice": "gone"}])"); }),
              "Config empty for id gone in Price");
}

TEST_F(BattleConfigTest, RewardedLootAndCurrencyComeFromRewardsAndEligibleDrops)
{
    load({{"LootItem", R"([{"lootId": "gem"}, {"lootId": "ore"}, {"lootId": "coin"}])"},
          {"Reward", R"([{"rewardId": "win", "lootId": ["coin"], "lootAmount": [1]},
                         {"rewardId": "fromLose", "lootId": ["gem"], "lootAmount": [2],
                          "currencyName": ["premium"], "currencyAmount": [5]},
                         {"rewardId": "fromDead", "lootId": ["ore"], "lootAmount": [1]}])"},
          {"LootDrop", R"([{"dropId": "live", "rewardId": "fromLose", "probability": 50},
                           {"dropId": "dead", "rewardId": "fromDead", "probability": 0}])"},
          {"BattleArena", kArenas},
          {"BattleConfig", R"([{"id": "b", "battleArena": "arena", "winRewardId": "win", "winDropIds": ["dead"],
                                "loseDropIds": ["live"]},
                               {"id": "bare", "battleArena": "arena"}])"}});
    const BattleConfig* b = BattleConfigFactory::instance().getConfig("b");
    EXPECT_TRUE(b->canRewardLoot("coin"));
    EXPECT_TRUE(b->canRewardLoot("gem"));
    EXPECT_FALSE(b->canRewardLoot("ore"));
    EXPECT_TRUE(b->canRewardCurrency("premium"));
    EXPECT_FALSE(b->canRewardCurrency("regular"));
    const BattleConfig* bare = BattleConfigFactory::instance().getConfig("bare");
    EXPECT_FALSE(bare->canRewardLoot("coin"));
    EXPECT_FALSE(bare->canRewardCurrency("premium"));
}

TEST_F(BattleConfigTest, FiltersDefaultToNoLevelLastInOrderAndNeverHidden)
{
    load({{"BattleFilter", R"([{"id": "bare"},
                               {"id": "set", "requiredCharacter": "hero", "requiredLevel": 3, "displayOrder": 2,
                                "unlockable": false, "canInstaBuy": true, "instaBuyPremAmt": 40,
                                "hidePredicate": "true", "hideInPerksVC": ""}])"}});
    auto& filters = BattleFilterFactory::instance();
    const BattleFilter* bare = filters.getConfig("bare");
    const BattleFilter* set = filters.getConfig("set");
    EXPECT_EQ(bare->requiredLevel, -1);
    EXPECT_TRUE(bare->unlockable);
    EXPECT_LT(set->displayOrder, bare->displayOrder);
    EXPECT_FALSE(bare->isHidden());
    EXPECT_FALSE(bare->isHiddenInPerks());
    EXPECT_EQ(set->requiredCharacter, "hero");
    EXPECT_EQ(set->requiredLevel, 3);
    EXPECT_FALSE(set->unlockable);
    EXPECT_TRUE(set->canInstaBuy);
    EXPECT_EQ(set->instaBuyPremAmt, 40);
    EXPECT_TRUE(set->isHidden());
    EXPECT_FALSE(set->isHiddenInPerks());
}

}  // namespace
