// Heroes of the roster: rarity and the power sets it unlocks, power states, health recovery and the
// save record, and the power and rarity upgrades.

#include "CharacterLevelProgress.h"
#include "CharacterLevelSets.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "Entity.pb.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressionCombatantLevelProgress.h"
#include "RosterFixture.h"
#include "Torvik.pb.h"
#include "XPExchangeClassFactory.h"
#include "combat/CombatStats.h"
#include "XPExchangeRateFactory.h"
#include "save/SaveChain.h"

using namespace Vrn;

namespace {

// Ladder (common: jab, guard, ult1; rare: blast, ult2). jab has three tiers costing 1, 1, 1 gem.
const std::map<std::string, std::string> kSections = {
    {"CharacterSkin", R"([{"skinId": "heroSkin", "characterId": "hero", "modelId": "m", "actionPortrait": ""}])"},
    {"ProgressionCombatant",
     R"([{"id": "hero", "characterId": "hero", "defaultSkinId": "heroSkin", "levelSetId": "L",
          "rankLevelSetId": "R", "rarityIds": ["common", "rare"], "regen": 60, "xpClassId": "any"}])"},
    {"CombatantRarity", R"([{"id": "common", "powerSetIds": ["jab", "guard", "ult1"]},
                            {"id": "rare", "powerSetIds": ["blast", "ult2"], "price": "rarePrice"}])"},
    {"CombatantPowerSet", R"([{"id": "jab", "action": "jabA"}, {"id": "guard", "passive": "guardP"},
                              {"id": "ult1", "ultimate": "nova"}, {"id": "blast", "action": "blastA"},
                              {"id": "ult2", "ultimate": "storm"}])"},
    {"CombatantPower", R"([{"setId": "jab", "tier": 1}, {"setId": "jab", "tier": 2, "priceId": "gem"},
                           {"setId": "jab", "tier": 3, "priceId": "gem"}, {"setId": "guard", "tier": 1},
                           {"setId": "ult1", "tier": 1}, {"setId": "blast", "tier": 1},
                           {"setId": "ult2", "tier": 1}])"},
    {"ProgressionCombatantLevel", R"([{"levelSetId": "L", "level": 1}, {"levelSetId": "L", "level": 2,
                                      "xpRequired": 200}, {"levelSetId": "L", "level": 3, "xpRequired": 300},
                                     {"levelSetId": "L", "level": 4, "xpRequired": 400}])"},
    {"CharacterLevel", R"([{"levelSetId": "R", "level": 1}, {"levelSetId": "R", "level": 2},
                          {"levelSetId": "R", "level": 3, "levelupCost": "rarePrice"}])"},
    {"XPExchangeRate", R"([{"lootId": "xpPotion", "baseXp": 250}])"},
    {"XPExchangeClass", R"([{"classId": "any", "canUseAllItems": true}])"},
    {"LootItem", R"([{"lootId": "gem"}, {"lootId": "shard"}, {"lootId": "xpPotion"}, {"lootId": "vial"}])"},
    {"BattlePotion", R"([{"id": "quarter", "lootId": "vial", "priceId": "gem", "healPercentage": 0.25}])"},
    {"Price", R"([{"priceId": "gem", "lootId": ["gem"], "lootAmount": [1]},
                 {"priceId": "rarePrice", "lootId": ["shard", "gem"], "lootAmount": [5, 200]}])"},
};

class ProgressionCombatantTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        load(kSections);
        reloadProgressionTables();
        auto& centre = Notif::NC<Notif::Generic>::instance();
        centre.subscribe<CombatantRarityChanged>(LifetimeCallback<void(const CombatantRarityChanged&)>(
            [this](Lifetime&, const CombatantRarityChanged&) { ++rarityNotes; }, lifetime));
        centre.subscribe<CombatantRecoveredNote>(LifetimeCallback<void(const CombatantRecoveredNote&)>(
            [this](Lifetime&, const CombatantRecoveredNote&) { ++recoveredNotes; }, lifetime));
        centre.subscribe<CombatantPowerUpNote>(LifetimeCallback<void(const CombatantPowerUpNote&)>(
            [this](Lifetime&, const CombatantPowerUpNote& note) { powerUps.push_back(note.powerSetId); }, lifetime));
    }

    static std::shared_ptr<ProgressionCombatant> hero()
    {
        return std::make_shared<ProgressionCombatant>(ProgressionCombatantInfoFactory::instance().getShared("hero"));
    }

    static std::map<std::string, int32_t> tiers(const ProgressionCombatant& c)
    {
        std::map<std::string, int32_t> out;
        for (const auto& [setId, power] : c.powers()) out[setId] = power->tier;
        return out;
    }

    int rarityNotes = 0;
    int recoveredNotes = 0;
    std::vector<std::string> powerUps;
};

TEST_F(ProgressionCombatantTest, RarityUnlocksPowerSetsAndTheLastUltimate)
{
    auto h = hero();
    EXPECT_EQ(rarityNotes, 1) << "none to the first rarity";
    EXPECT_EQ(tiers(*h), (std::map<std::string, int32_t>{{"guard", 1}, {"jab", 1}, {"ult1", 1}}));
    EXPECT_EQ(h->getUltimateAbilityId(), "nova");
    EXPECT_EQ(h->getRank(), 1);
    EXPECT_EQ(h->getLevelProgress().level(), 1);

    h->forcePowerUp("jab");
    h->setRarity(1);
    EXPECT_EQ(rarityNotes, 1) << "the same rarity posts nothing";
    h->setRarity(2);
    EXPECT_EQ(rarityNotes, 2);
    EXPECT_EQ(tiers(*h),
              (std::map<std::string, int32_t>{{"blast", 1}, {"guard", 1}, {"jab", 2}, {"ult1", 1}, {"ult2", 1}}));
    EXPECT_EQ(h->getUltimateAbilityId(), "storm");
    EXPECT_EQ(h->countUltimatePowers(), 2);
    h->setRarity(1);
    EXPECT_EQ(h->powers().size(), 5u) << "sets are never removed";

    for (int bad : {0, 3})
        EXPECT_EQ(failure([&] { h->setRarity(bad); }),
                  "Calling ProgressionCombatant::setRarity on hero with invalid rarityTier, " + std::to_string(bad));
}

TEST_F(ProgressionCombatantTest, PowerStatesAndAbilities)
{
    auto h = hero();
    const PowerState locked = h->getPowerState("blast");
    EXPECT_EQ(locked.status, 0);
    EXPECT_EQ(locked.current, nullptr);
    ASSERT_NE(locked.next, nullptr);
    EXPECT_EQ(locked.next->tier, 1);
    EXPECT_EQ(h->getPowerState("jab").status, 2);
    const PowerState top = h->getPowerState("guard");
    EXPECT_EQ(top.status, 3);
    EXPECT_EQ(top.next, nullptr);

    std::vector<std::string> ids;
    for (const auto& ability : h->getAbilities()) ids.push_back(ability.m_actionId);
    EXPECT_EQ(ids, (std::vector<std::string>{"guardP", "jabA", "nova"}));
    EXPECT_EQ(h->getPowerStates().size(), 5u);
}

TEST_F(ProgressionCombatantTest, HealthRecoversOnePointPerRegen)
{
    auto h = hero();
    struct Case {
        int32_t health;
        int32_t missing;
    };
    for (const Case c : {Case{130, 0}, Case{-5, 100}, Case{60, 40}}) {
        h->setHealthPercent(c.health);
        EXPECT_EQ(h->missingHealth(), c.missing) << c.health;
    }
    EXPECT_FLOAT_EQ(h->getHealthFraction(), 0.6f);
    EXPECT_EQ(h->getSecondsToFullHealth(), 2400);

    h->setHealthPercent(97);
    h->passTime(130);
    EXPECT_EQ(h->missingHealth(), 1);
    EXPECT_DOUBLE_EQ(h->recoveryTimer(), 10);
    h->passTime(50);
    EXPECT_EQ(h->missingHealth(), 1) << "a timer equal to regen recovers nothing yet";
    EXPECT_EQ(recoveredNotes, 0);
    h->passTime(0.5);
    EXPECT_EQ(h->missingHealth(), 0);
    EXPECT_DOUBLE_EQ(h->recoveryTimer(), 0);
    EXPECT_EQ(recoveredNotes, 1);
    h->passTime(500);
    EXPECT_EQ(recoveredNotes, 1) << "full health gathers no time";
    EXPECT_DOUBLE_EQ(h->recoveryTimer(), 0);
}

TEST_F(ProgressionCombatantTest, PotionHealsItsShareOfFullHealth)
{
    auto h = hero();
    const BattlePotion& potion = *BattlePotionFactory::instance().getConfig("quarter");
    h->setHealthPercent(60);
    h->healCharacter(potion);
    EXPECT_EQ(h->missingHealth(), 40) << "nothing without a potion in the inventory";

    player->addInventory("Loot", "vial", 2, false, 0.0f);
    h->healCharacter(potion);
    EXPECT_EQ(h->missingHealth(), 15);
    EXPECT_EQ(recoveredNotes, 0);
    ASSERT_FALSE(env.events.empty());
    EXPECT_EQ(env.events.back().name, "healCharacter");
    EXPECT_EQ(env.events.back().quantity, 0);
    EXPECT_EQ(env.events.back().taxonomy.getString("phylum"), "quarter");
    EXPECT_EQ(env.events.back().taxonomy.getString("order"), "85");
    h->healCharacter(potion);
    EXPECT_EQ(h->missingHealth(), 0);
    EXPECT_EQ(recoveredNotes, 1);
    EXPECT_EQ(player->inventoryCount("Loot", "vial"), 0);
}

TEST_F(ProgressionCombatantTest, SaveAndLoadRoundTrip)
{
    auto h = hero();
    h->setRarity(2);
    h->forcePowerUp("jab");
    h->getRankProgress().setLevel(3);
    ASSERT_TRUE(h->addXP(250));
    h->setUltimateAbilityId("nova");
    h->setHeroManagementViewed(true);

    KestrinMessages::Entity full;
    h->saveValues(&full);
    const auto& record = SaveChain::actorKind(const_cast<const KestrinMessages::Entity&>(full),
                                              KestrinMessages::progression_combatant);
    EXPECT_FALSE(record.has_health_deficit_percent()) << "full health writes neither 6 nor 7";
    EXPECT_FALSE(record.has_recovery_seconds());
    EXPECT_EQ(record.power_tiers_size(), 5);
    EXPECT_EQ(record.power_tiers(0).key(), "blast") << "key order";

    h->setHealthPercent(70);
    h->passTime(20);
    KestrinMessages::Entity hurt;
    h->saveValues(&hurt);

    auto back = hero();
    back->loadValues(hurt);
    EXPECT_EQ(back->getRarityTier(), 2);
    EXPECT_EQ(back->getLevelProgress().level(), 2);
    EXPECT_EQ(back->getLevelProgress().xp(), 50);
    EXPECT_EQ(back->getRank(), 3);
    EXPECT_EQ(tiers(*back), tiers(*h));
    EXPECT_EQ(back->missingHealth(), 30);
    EXPECT_DOUBLE_EQ(back->recoveryTimer(), 20);
    EXPECT_TRUE(back->heroManagementViewed());
    EXPECT_EQ(back->getUltimateAbilityId(), "nova") << "the saved ultimate wins over the rarity's";

    // A lower saved rank is ignored; an out-of-range tier is fatal.
    auto higher = hero();
    higher->getRankProgress().setLevel(3);
    auto lower = hero();
    KestrinMessages::Entity rankOne;
    lower->saveValues(&rankOne);
    higher->loadValues(rankOne);
    EXPECT_EQ(higher->getRank(), 3);

    auto* bad = SaveChain::actorKind(rankOne, KestrinMessages::progression_combatant).add_power_tiers();
    bad->set_key("jab");
    bad->set_value(4);
    EXPECT_EQ(failure([&] { hero()->loadValues(rankOne); }),
              "Combatant 'hero' with power = 'jab' has an out of bounds level = 4");
}

TEST_F(ProgressionCombatantTest, PowerUpsPaidThroughThePurchaseFlow)
{
    auto h = hero();
    EXPECT_EQ(failure([&] { h->tryPowerUp("guard", nullptr); }),
              "ProgressionCombatant::tryPowerUp on combatant 'hero' and power set 'guard' which isn't unlocked.");
    EXPECT_EQ(failure([&] { h->forcePowerUp("blast"); }),
              "ProgressionCombatant::forcePowerUp but this powerSet does not exist. blast");

    EXPECT_EQ(h->countAvailablePowerUps(), 0u);
    bool declined = true;
    h->tryPowerUp("jab", [&](bool ok) { declined = !ok; });
    EXPECT_TRUE(declined);
    EXPECT_EQ(tiers(*h)["jab"], 1) << "an unpaid purchase changes nothing";
    EXPECT_TRUE(powerUps.empty());
    player->addInventory("Loot", "gem", 1, false, 0.0f);
    EXPECT_EQ(h->countAffordableUpgrades(h->getPowerState("jab")), 2u) << "each tier tested alone";
    EXPECT_EQ(h->countAvailablePowerUps(), 2u);

    std::vector<bool> results;
    h->tryPowerUp("jab", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(tiers(*h)["jab"], 2);
    EXPECT_EQ(powerUps, std::vector<std::string>{"jab"});
    EXPECT_EQ(player->inventoryCount("Loot", "gem"), 0);
    EXPECT_EQ(failure([&] { h->forcePowerUp("guard"); }),
              "ProgressionCombatant::forcePowerUp when no next level exists. guard: 1");
}

TEST_F(ProgressionCombatantTest, RarityUpTracksThePriceAndPostsTwice)
{
    auto h = hero();
    EXPECT_FALSE(h->canRarityUp());
    player->addInventory("Loot", "shard", 5, false, 0.0f);
    player->addInventory("Loot", "gem", 200, false, 0.0f);
    EXPECT_TRUE(h->canRarityUp());
    rarityNotes = 0;
    const size_t before = env.events.size();
    bool result = false;
    h->tryRarityUp([&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    EXPECT_EQ(h->getRarityTier(), 2);
    EXPECT_EQ(rarityNotes, 2) << "setRarity's note, then the rarity-up's";
    const ModelTest::BasicEnvironment<RosterTest::RosterTestGame>::Event* tracked = nullptr;
    for (size_t i = before; i < env.events.size(); ++i)
        if (env.events[i].name == "levelUpCharacter") tracked = &env.events[i];
    ASSERT_NE(tracked, nullptr);
    EXPECT_EQ(tracked->object, "hero");
    EXPECT_EQ(tracked->quantity, 2);
    EXPECT_EQ(tracked->taxonomy.getString("kingdom"), "characters");
    EXPECT_EQ(tracked->taxonomy.getString("order"), "shard:gem");
    EXPECT_EQ(tracked->taxonomy.getString("family"), "5:200");
    EXPECT_EQ(tracked->taxonomy.getString("genus"), "5:200") << "holdings before paying";

    EXPECT_FALSE(h->canRarityUp()) << "at the last rarity";
    result = true;
    h->tryRarityUp([&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
}

TEST_F(ProgressionCombatantTest, RankUpsFreeThenPaid)
{
    auto h = hero();
    int rankNotes = 0;
    Notif::NC<Notif::Generic>::instance().subscribe<CombatantRankUpNote>(
        LifetimeCallback<void(const CombatantRankUpNote&)>([&](Lifetime&, const CombatantRankUpNote&) { ++rankNotes; },
                                                           lifetime));
    EXPECT_EQ(h->countAvailableRankUps(), 1u) << "rank 2 is free, rank 3 unaffordable";

    std::vector<bool> results;
    h->tryRankup([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(h->getRank(), 2);
    EXPECT_EQ(rankNotes, 1);
    ASSERT_FALSE(env.events.empty());
    EXPECT_EQ(env.events.back().name, "levelUpCharacter");
    EXPECT_EQ(env.events.back().quantity, 2);
    EXPECT_EQ(env.events.back().taxonomy.getString("order"), "") << "a free rank tracks no price";

    player->addInventory("Loot", "shard", 3, false, 0.0f);
    EXPECT_EQ(h->countAvailableRankUps(), 0u);
    player->addInventory("Loot", "shard", 2, false, 0.0f);
    player->addInventory("Loot", "gem", 200, false, 0.0f);
    EXPECT_EQ(h->countAvailableRankUps(), 1u);
    h->tryRankup([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(h->getRank(), 3);
    EXPECT_EQ(player->inventoryCount("Loot", "shard"), 0);
    EXPECT_EQ(env.events.back().taxonomy.getString("family"), "5:200");

    h->tryRankup([&](bool ok) { results.push_back(ok); });
    EXPECT_FALSE(h->doRankUp());
    EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(rankNotes, 2);
}

TEST_F(ProgressionCombatantTest, StrengthAndDamageTypeFromCombatStats)
{
    auto h = hero();
    EXPECT_EQ(h->getStrength(), 0) << "no combat stats record";
    EXPECT_EQ(h->getDamageType(), "");

    const char* curves[] = {"healthCurve", "speedCurve", "energyCurve", "attackDamageCurve"};
    std::string stats = R"({"hero": {"id": "hero", "damageType": "fire",
                            "fallbackMult": {"rank": [1, 2], "rarity": [1, 1.5]})";
    for (const char* curve : curves) stats += std::string(", \"") + curve + "\": \"lin\"";
    stats += "}}";
    TestSupport::setSections({{"CombatStatCurve", R"({"lin": {"expression": "10 * %1%"}})"}, {"CombatStats", stats}});
    Combat::StatCurveFactory::instance().reload();
    Combat::StatsFactory::instance().reload();
    EXPECT_EQ(h->getDamageType(), "fire");
    EXPECT_EQ(h->getStrength(), 10);
    h->addXP(250);
    h->doRankUp();
    h->setRarity(2);
    EXPECT_EQ(h->getStrength(), 60) << "rarity 1.5 x (rank 2 x curve 20)";
}

TEST_F(ProgressionCombatantTest, ReachableLevelFromHeldExperienceItems)
{
    auto h = hero();
    EXPECT_EQ(h->getReachableLevel(), 1);
    player->addInventory("Loot", "xpPotion", 2, false, 0.0f);
    EXPECT_EQ(h->getReachableLevel(), 2) << "500 clears 200 and leaves exactly 300, which does not count";
    player->addInventory("Loot", "xpPotion", 1, false, 0.0f);
    EXPECT_EQ(h->getReachableLevel(), 3);
}

}  // namespace
