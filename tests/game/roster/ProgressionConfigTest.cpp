// Hero progression tables: power sets and their ability key, power tiers and their table, rarities
// and hero records.

#include <gtest/gtest.h>


#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionTables.h"
#include "support/FailureText.h"

namespace {

using namespace Vrn;
using TestSupport::failure;

class ProgressionConfigTest : public TestSupport::ProgressionTables {
protected:
    static std::string loadPowers(const std::string& json)
    {
        section("CombatantPower", json);
        return failure([] { CombatantPowerTable::instance().loadPowers(); });
    }
};

TEST_F(ProgressionConfigTest, PowerSetTakesTheFirstAbilityKeyHoldingAString)
{
    struct Case {
        const char* record;
        const char* failure;
        Combat::AbilityType type;
        const char* abilityId;
    };
    const Case cases[] = {
        {R"({"id": "s", "passive": "guard"})", "no failure", Combat::AbilityType::Passive, "guard"},
        {R"({"id": "s", "passive": "guard", "action": "hit"})", "no failure", Combat::AbilityType::Action, "hit"},
        {R"({"id": "s", "action": 4, "ultimate": "nova"})", "no failure", Combat::AbilityType::Ultimate, "nova"},
        {R"({"id": "s", "passive": ""})", "CombatantPowerSetInfo: 's' has an empty ('action', 'passive', or 'ultimate')",
         Combat::AbilityType::Unknown, ""},
        {R"({"id": "s", "action": 4})",
         "CombatantPowerSetInfo: 's' is missing a key for ('action', 'passive', or 'ultimate')",
         Combat::AbilityType::Unknown, ""},
    };
    for (const Case& c : cases) {
        section("CombatantPowerSet", std::string(R"({"s": )") + c.record + "}");
        auto& sets = CombatantPowerSetFactory::instance();
        sets.reload();
        const std::string error = failure([&] { sets.getConfig("s"); });
        EXPECT_NE(error.find(c.failure), std::string::npos) << c.record << ": " << error;
        if (error != "no failure") continue;
        EXPECT_EQ(sets.getConfig("s")->abilityType, c.type) << c.record;
        EXPECT_EQ(sets.getConfig("s")->abilityId, c.abilityId) << c.record;
    }
}

TEST_F(ProgressionConfigTest, PowerSetsMustRunFromTierOneWithoutGaps)
{
    EXPECT_EQ(loadPowers(R"([{"setId": "shield", "tier": 1}, {"setId": "shield", "tier": 2}, 7,
                             {"setId": "spark", "tier": 1}, {"setId": "shield", "tier": 3}])"),
              "no failure")
        << "sets may interleave; other elements are skipped";
    EXPECT_EQ(CombatantPowerTable::instance().tierCount("shield"), 3u);
    EXPECT_EQ(CombatantPowerTable::instance().tierCount("spark"), 1u);

    struct Case {
        const char* tiers;
        const char* failure;
    };
    const Case cases[] = {
        {R"([{"setId": "shield", "tier": 1}, {"setId": "shield", "tier": 3}])",
         "CombatantPower set 'shield' must start at tier 1 and have no gaps."},
        {R"([{"setId": "shield", "tier": 2}, {"setId": "shield", "tier": 1}])",
         "CombatantPower set 'shield' must start at tier 1 and have no gaps."},
        {R"([{"setId": "shield", "tier": 1}, {"setId": "shield", "tier": 1}])",
         "CombatantPower set 'shield' must start at tier 1 and have no gaps."},
        {R"([{"setId": "shield"}])", "CombatantPower from set 'shield' expected tier>=1, received = 0"},
        {R"([{"tier": 1}])", "Encountered CombatantPower object with an empty setId."},
    };
    for (const Case& c : cases) {
        const std::string error = loadPowers(c.tiers);
        EXPECT_NE(error.find(c.failure), std::string::npos) << c.tiers << ": " << error;
    }
}

TEST_F(ProgressionConfigTest, TierLookupsStopAtTheEndsOfTheSet)
{
    ASSERT_EQ(loadPowers(R"([{"setId": "shield", "tier": 1, "powerCrit": 0, "powerAttack": 2.5, "powerHealth": -1},
                             {"setId": "shield", "tier": 2, "priceId": "p2"},
                             {"setId": "shield", "tier": 3, "levelText": "custom"}])"),
              "no failure");
    auto& table = CombatantPowerTable::instance();
    CombatantPower* first = table.nextTier("shield", nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tier, 1);
    EXPECT_EQ(table.nextTier("shield", first), table.getTier("shield", 2));
    EXPECT_EQ(table.nextTier("shield", table.getTier("shield", 3)), nullptr);
    EXPECT_EQ(table.getTier("shield", 0), nullptr);
    EXPECT_EQ(table.getTier("shield", 4), nullptr);
    EXPECT_EQ(first->statBoosts, (std::map<int32_t, float>{{3, 2.5f}})) << "boosts of 0 or below are not kept";
    EXPECT_EQ(table.getTier("shield", 2)->key, "shield2");
    EXPECT_EQ(table.getTier("shield", 2)->levelText.get(), "shield2");
    EXPECT_EQ(table.getTier("shield", 3)->levelText.get(), "custom");
    EXPECT_FALSE(first->isLocked()) << "no predicate: buyable";
    EXPECT_NE(failure([&] { table.tierCount("none"); }).find("m_setToTiers"), std::string::npos);
    EXPECT_NE(failure([&] { table.getTier("none", 1); }).find("m_setToTiers"), std::string::npos);
}

TEST_F(ProgressionConfigTest, UpgradeDescriptionFormatsTheTokensAsPercentages)
{
    section("CombatantPowerSet", R"({"shield": {"id": "shield", "passive": "guard", "upgradeDescription": "SHIELD_UP"}})");
    CombatantPowerSetFactory::instance().reload();
    ASSERT_EQ(loadPowers(R"([{"setId": "shield", "tier": 1, "upgradeTokens": [1.2, 1.5]},
                             {"setId": "shield", "tier": 2, "upgradeTokens": [1.2, "x", 1.5]}])"),
              "no failure");
    auto& table = CombatantPowerTable::instance();
    EXPECT_EQ(table.getTier("shield", 1)->upgradeDescription(), "");
    EXPECT_EQ(table.getTier("shield", 2)->upgradeDescription(), "+20 armour, +50 block");
}

TEST_F(ProgressionConfigTest, RarityAndHeroRecordDefaults)
{
    section("CombatantRarity", R"({"common": {"id": "common", "powerSetIds": ["a", 3, "b"]}})");
    CombatantRarityFactory::instance().reload();
    const CombatantRarityInfo* rarity = CombatantRarityFactory::instance().getConfig("common");
    EXPECT_EQ(rarity->badge, "badge_rare_1.png");
    EXPECT_EQ(rarity->powerSetIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(rarity->duplicateLootDispenser.empty());

    section("ProgressionCombatant", R"({"hero": {"id": "hero", "characterId": "hero", "combatPortrait": "",
        "showPowerTabPredicate": "", "ignoresModel": false, "rarityIds": ["common", "rare", "epic"]}})");
    ProgressionCombatantInfoFactory::instance().reload();
    ProgressionCombatantInfo* hero = ProgressionCombatantInfoFactory::instance().getConfig("hero");
    EXPECT_EQ(hero->regen, 60);
    EXPECT_EQ(hero->combatPortrait(), "portrait_varnok_intergalactic_skin_lrg.png");
    EXPECT_TRUE(hero->ignoresModel());
    EXPECT_FALSE(hero->showComingSoonPredicate.evaluate());
    EXPECT_FALSE(hero->showPowerTabPredicate.evaluate()) << "an explicitly empty predicate is false";
    EXPECT_TRUE(hero->showLevelTabPredicate.evaluate());
    EXPECT_EQ(hero->gachaTitleCardModel, "p_QuorlinsSorrelwyn_skin");

    EXPECT_EQ(hero->tierForRarity(ProgressionCombatantInfo::RarityRef("rare")), 2);
    EXPECT_EQ(hero->tierForRarity(ProgressionCombatantInfo::RarityRef("legend")), 4);
    EXPECT_EQ(failure([&] { hero->tierForRarity(ProgressionCombatantInfo::RarityRef()); }),
              "ProgressionCombatantInfo::tierForRarity called with undefinded/null rarity.");
    EXPECT_EQ(hero->rarityForTier(3).id(), "epic");
    EXPECT_NE(failure([&] { hero->rarityForTier(0); }).find("m_rarities"), std::string::npos);
    EXPECT_NE(failure([&] { hero->rarityForTier(4); }).find("m_rarities"), std::string::npos);
    EXPECT_EQ(failure([&] { hero->xpClass.get(); }).find("Accessing LazyObject<"), 0u);
}

TEST_F(ProgressionConfigTest, CharacterIdFollowsTheHeroNamingTheDefaultSkin)
{
    section("ProgressionCombatant", R"([{"id": "kara", "characterId": "kara", "defaultSkinId": "kara_skin"},
                                        {"id": "kara_alt", "characterId": "kara_alt", "defaultSkinId": "kara_skin"},
                                        {"id": "kara_alt2", "characterId": "kara", "defaultSkinId": "kara_skin"}])");
    ProgressionCombatantInfoFactory::instance().reload();
    auto& heroes = ProgressionCombatantInfoFactory::instance();
    EXPECT_EQ(heroes.combatantForSkin("kara_skin"), "kara") << "the last hero naming the skin wins";
    EXPECT_EQ(heroes.getConfig("kara_alt")->characterId(), "kara");
}

}  // namespace
