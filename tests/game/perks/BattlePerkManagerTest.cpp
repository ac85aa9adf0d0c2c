// The battle perk manager: levels and states, the level-up purchase and what it spends, the level
// reached by itself when the last material arrives, saving, and the buffs and costs it answers.

#include "../roster/RosterFixture.h"
#include "BattleBuff.h"
#include "BattlePerk.h"
#include "BattlePerkLevel.h"
#include "BattlePerkManager.h"
#include "CharacterLevelSets.h"
#include "CombatantCollection.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfoFactory.h"
#include "PriceUtils.h"
#include "ProgressionCombatantLevel.h"
#include "Torvik.pb.h"
#include "common/Asio.h"
#include "common/Lua/LuaScriptManager.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

// The hero carries the perks "power" (material "mat", levels needing 1, 5, 10), "premium"
// (premium-only, its level 2 costs 50 premium), "coined" (level 2 costs 10 regular), "locked"
// "bare" (no buff) and "gated" (unlocked by a script flag, watched on GateOpened notes).
const std::map<std::string, std::string> kSections = {
    {"CharacterSkin", R"([{"skinId": "heroSkin", "characterId": "hero", "modelId": "m"}])"},
    {"ProgressionCombatant",
     R"([{"id": "hero", "characterId": "hero", "defaultSkinId": "heroSkin", "levelSetId": "L",
          "rankLevelSetId": "R", "rarityIds": ["common"], "battleStatsId": "heroStats",
          "battlePerkId": ["power", "premium", "coined", "locked", "bare", "gated"]}])"},
    {"CombatantRarity", R"([{"id": "common", "powerSetIds": []}])"},
    {"ProgressionCombatantLevel", R"([{"levelSetId": "L", "level": 1}])"},
    {"CharacterLevel", R"([{"levelSetId": "R", "level": 1}])"},
    {"BattleStats", R"([{"id": "heroStats", "attackVal": 100, "health": 500}])"},
    {"BattleBuff", R"([{"id": "atk", "statAffected": "attackVal", "additiveModifier": 0, "multiplicativeModifier": 1},
                       {"id": "rich", "statAffected": "attackVal", "additiveModifier": 7, "multiplicativeModifier": 2}])"},
    {"BattlePerk", R"([{"id": "power", "buffId": "atk", "levelSet": "P", "materialIdRequired": "mat"},
                       {"id": "premium", "buffId": "atk", "levelSet": "Q", "materialIdRequired": "gold",
                        "isPremiumOnly": true},
                       {"id": "coined", "buffId": "atk", "levelSet": "C", "materialIdRequired": "ore",
                        "allowMaterialOverflow": true},
                       {"id": "locked", "buffId": "rich", "levelSet": "P", "unlockPredicate": "false"},
                       {"id": "bare", "levelSet": "P"},
                       {"id": "gated", "levelSet": "P", "unlockPredicate": "perkGate == true",
                        "predicateEvalMessage": ["GateOpened"]}])"},
    {"BattlePerkLevel",
     R"([{"levelSetId": "P", "level": 1, "materialCountRequired": 1},
         {"levelSetId": "P", "level": 2, "materialCountRequired": 5, "additiveModifier": 5, "buyoutPremium": 100},
         {"levelSetId": "P", "level": 3, "materialCountRequired": 10, "multiplicativeModifier": 1.25,
          "buyoutPremium": 100},
         {"levelSetId": "Q", "level": 1}, {"levelSetId": "Q", "level": 2, "levelUpPrice": "fifty"},
         {"levelSetId": "C", "level": 1}, {"levelSetId": "C", "level": 2, "materialCountRequired": 2,
          "levelUpPrice": "ten", "multiplicativeModifier": 1.1},
         {"levelSetId": "C", "level": 3, "comingSoon": true, "lockTitle": "Soon"}])"},
    {"LootItem", R"([{"lootId": "mat"}, {"lootId": "gold"}, {"lootId": "ore"}])"},
    {"Price", R"([{"priceId": "fifty", "currencyName": ["premium"], "currencyAmount": [50]},
                 {"priceId": "ten", "currencyName": ["regular"], "currencyAmount": [10]}])"},
};

struct GateOpenedNote {};

class BattlePerkManagerTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        load(kSections);
        reloadProgressionTables();
        player->combatantCollection().addCombatant("hero", false);
        auto& centre = Notif::NC<Notif::Generic>::instance();
        centre.subscribe<PerkLevelUp>(LifetimeCallback<void(const PerkLevelUp&)>(
            [this](Lifetime&, const PerkLevelUp& note) { levelUps.push_back(note.perk->id); }, lifetime));
        centre.subscribe<PerkReadyToLevelUp>(LifetimeCallback<void(const PerkReadyToLevelUp&)>(
            [this](Lifetime&, const PerkReadyToLevelUp& note) { ready.push_back(note.perk->id); }, lifetime));
        Asio::resetMainThreadQueue();
    }
    void TearDown() override
    {
        Asio::resetMainThreadQueue();
        RosterFixture::TearDown();
    }

    BattlePerkManager& perks() { return player->battlePerkManager(); }
    static const BattlePerk& perk(const std::string& id) { return *BattlePerkFactory::instance().getConfig(id); }
    int32_t level(const std::string& id) { return perks().getCurrentLevel(perk(id))->level; }
    void give(const std::string& lootId, int64_t count) { player->addInventory("Loot", lootId, count, false, 0.0f); }
    int upgradeEvents() const
    {
        int count = 0;
        for (const auto& event : env.events) count += event.name == "upgradePerk";
        return count;
    }

    static int reports(const std::string& format) { return Vrn::TestSupport::contentErrors(format); }

    std::vector<std::string> levelUps;
    std::vector<std::string> ready;
};

TEST_F(BattlePerkManagerTest, StatesFollowTheNextLevelAndTheMaterial)
{
    EXPECT_EQ(level("power"), 1) << "never levelled";
    EXPECT_EQ(perks().getPerkState(perk("locked")).state, BattlePerkState::Locked);
    EXPECT_EQ(perks().getPerkState(perk("power")).state, BattlePerkState::NeedsMaterials);
    give("mat", 5);
    EXPECT_EQ(perks().getPerkState(perk("power")).state, BattlePerkState::ReadyToLevel);
    EXPECT_TRUE(perks().isReadyToLevel(perk("power")));
    EXPECT_EQ(perks().numPerksReadyToLevel(*player->combatantCollection().getCombatant("hero")), 1);

    KestrinMessages::BattlePerkManager saved;
    auto* pair = saved.add_perk_levels();
    pair->set_key("power");
    pair->set_value(3);
    perks().load(saved);
    const BattlePerkStatus top = perks().getPerkState(perk("power"));
    EXPECT_EQ(top.state, BattlePerkState::MaxLevel);
    const MaterialProgress progress = perks().getMaterialProgress(perk("power"));
    EXPECT_TRUE(progress.atMaxLevel);
    EXPECT_EQ(progress.required, progress.owned);

    saved.Clear();
    pair = saved.add_perk_levels();
    pair->set_key("coined");
    pair->set_value(2);
    perks().load(saved);
    const BattlePerkStatus soon = perks().getPerkState(perk("coined"));
    EXPECT_EQ(soon.state, BattlePerkState::ComingSoon);
    EXPECT_TRUE(soon.lockTitle.has_value());
    EXPECT_EQ(level("power"), 1) << "a load replaces every level";
}

TEST_F(BattlePerkManagerTest, SaveWritesLevelledPerksAndLoadSkipsUnknownLevels)
{
    KestrinMessages::BattlePerkManager empty;
    perks().save(empty);
    EXPECT_EQ(empty.perk_levels_size(), 0) << "never-levelled perks are not saved";

    KestrinMessages::BattlePerkManager saved;
    for (const auto& [key, value] : std::vector<std::pair<std::string, int32_t>>{{"power", 2}, {"power", 3}, {"coined", 9}}) {
        auto* pair = saved.add_perk_levels();
        pair->set_key(key);
        pair->set_value(value);
    }
    perks().load(saved);
    EXPECT_EQ(level("power"), 3) << "the later pair wins";
    EXPECT_EQ(level("coined"), 1) << "a level its set lacks is ignored";

    KestrinMessages::BattlePerkManager written;
    perks().save(written);
    ASSERT_EQ(written.perk_levels_size(), 1);
    EXPECT_EQ(written.perk_levels(0).key(), "power");
    EXPECT_EQ(written.perk_levels(0).value(), 3);
}

TEST_F(BattlePerkManagerTest, LevelUpPaysMaterialAndHandlesTheOverflow)
{
    ProgressionCombatant& hero = *player->combatantCollection().getCombatant("hero");
    hero.refreshBattleModifiers();
    // Attack 100: "power" at level 1 is neutral, the locked perk's buff adds 7 and doubles.
    EXPECT_EQ(hero.rollAttackDamage(false, false, "", false), 214);
    give("mat", 12);
    perks().tryLevelUp(perk("power"));
    EXPECT_EQ(level("power"), 2);
    EXPECT_EQ(hero.rollAttackDamage(false, false, "", false), 224) << "the hero takes the new level's +5";
    EXPECT_EQ(player->inventoryCount("Loot", "mat"), 0) << "overflow is discarded";
    EXPECT_EQ(levelUps, (std::vector<std::string>{"power"}));
    EXPECT_EQ(upgradeEvents(), 1) << "sent once although two calls track it";

    give("ore", 9);
    player->addCurrencies(makeWalletPrice(10, 0));
    perks().tryLevelUp(perk("coined"));
    EXPECT_EQ(level("coined"), 2);
    EXPECT_EQ(player->inventoryCount("Loot", "ore"), 7) << "overflow kept";

    // Not affordable: nothing changes.
    perks().tryLevelUp(perk("power"));
    EXPECT_EQ(level("power"), 2);

    give("mat", 10);
    perks().tryLevelUp(perk("power"));
    EXPECT_EQ(level("power"), 3);
    const char* const topReport = "Trying to level perk without a next level configured %s.";
    const int before = reports(topReport);
    perks().tryLevelUp(perk("power"));
    EXPECT_EQ(level("power"), 3);
    EXPECT_EQ(reports(topReport), before + 1) << "at the top only a report";
    EXPECT_EQ(levelUps.size(), 3u);
}

TEST_F(BattlePerkManagerTest, ArrivingMaterialLevelsAFreeLevelOnALaterFrame)
{
    give("mat", 5);
    EXPECT_EQ(level("power"), 1) << "not during the delivery";
    Asio::drainMainThreadQueue();
    EXPECT_EQ(level("power"), 2);
    EXPECT_EQ(levelUps, (std::vector<std::string>{"power"}));

    give("ore", 2);
    Asio::drainMainThreadQueue();
    EXPECT_EQ(level("coined"), 1) << "a currency price waits for the player";
    EXPECT_EQ(ready, (std::vector<std::string>{"coined"}));

    give("gold", 5);
    Asio::drainMainThreadQueue();
    EXPECT_EQ(level("premium"), 1) << "premium-only perks never level by material";
    EXPECT_EQ(ready.size(), 1u);
}

TEST_F(BattlePerkManagerTest, BuffsFollowTheLevelsModifiers)
{
    ProgressionCombatant& hero = *player->combatantCollection().getCombatant("hero");
    using Value = std::pair<PerkModifierKind, float>;
    EXPECT_EQ(perks().getPerkBuffValue(perk("power"), false), Value(PerkModifierKind::Additive, 0.0f));
    EXPECT_EQ(perks().getPerkBuffValue(perk("power"), true), Value(PerkModifierKind::Additive, 5.0f));
    EXPECT_FLOAT_EQ(perks().getStatWithPerk(hero, perk("power"), true), 105.0f);

    KestrinMessages::BattlePerkManager saved;
    auto* pair = saved.add_perk_levels();
    pair->set_key("power");
    pair->set_value(3);
    perks().load(saved);
    EXPECT_EQ(perks().getPerkBuffValue(perk("power"), false), Value(PerkModifierKind::Multiplicative, 1.25f));
    EXPECT_FLOAT_EQ(perks().getStatWithPerk(hero, perk("power"), false), 125.0f);
    const auto top = perks().getPerkBuff(perk("power"), true);
    EXPECT_FLOAT_EQ(top->getMultiplicativeModifier(), 1.0f) << "the next level at the top keeps the record's";

    EXPECT_EQ(perks().getPerkBuffValue(perk("locked"), false), Value(PerkModifierKind::Additive, 0.0f));
    const auto buffs = perks().getPerkBuffs(hero.battlePerks());
    ASSERT_EQ(buffs.size(), 4u) << "the perks without a buff give none";
    EXPECT_FLOAT_EQ(buffs[3]->getAdditiveModifier(), 7.0f) << "a locked perk's buff carries the record's values";
    EXPECT_FLOAT_EQ(buffs[0]->getMultiplicativeModifier(), 1.25f);

    struct Case {
        PerkModifierKind kind;
        float value;
        const char* text;
    };
    for (const Case& c : {Case{PerkModifierKind::Multiplicative, 1.25f, "25.0%"},
                          Case{PerkModifierKind::Multiplicative, 0.9f, "-10.0%"},
                          Case{PerkModifierKind::Additive, 5.0f, "5.0"}})
        EXPECT_EQ(BattlePerkManager::formatModifier(c.kind, c.value), c.text);
    EXPECT_EQ(BattlePerkManager::formatModifier(PerkModifierKind::Multiplicative,
                                                BattlePerkManager::modifierDelta(PerkModifierKind::Multiplicative, 1.25f, 1.1f)),
              "15.0%");
}

TEST_F(BattlePerkManagerTest, CostsOfTheNextLevel)
{
    // Level 2 of "power": 5 material at a buyout of 100 (unit price 20).
    struct Case {
        int64_t owned;
        int64_t premium;
    };
    int64_t held = 0;
    for (const Case c : {Case{0, 100}, Case{4, 20}, Case{5, 0}}) {
        if (c.owned > held) give("mat", c.owned - held);
        held = c.owned;
        EXPECT_EQ(perks().getBuyoutPremiumCost(perk("power"), true), c.premium) << c.owned;
    }
    EXPECT_EQ(perks().getRemainingMaterialNeed(perk("power"), "mat"), 15);
    EXPECT_EQ(perks().getRemainingMaterialNeed(perk("power"), "genericPerkLoot"), 15);
    EXPECT_EQ(perks().getRemainingMaterialNeed(perk("power"), "ore"), 0);

    player->addCurrencies(makeWalletPrice(0, 1000));
    EXPECT_EQ(perks().getMissingCurrencies(perk("premium")), (std::map<std::string, int64_t>{{"premium", 50}}))
        << "a premium-only perk's premium always counts as missing";
    EXPECT_FALSE(perks().canAffordLevelUp(perk("premium")));
    EXPECT_GT(perks().getBuyoutPremiumCost(perk("premium"), true), 0);
    EXPECT_EQ(perks().getMissingCurrencies(perk("coined")), (std::map<std::string, int64_t>{{"regular", 10}}));
}

}  // namespace

TEST_F(BattlePerkManagerTest, AWatchedPerkIsAnnouncedOnceWhenItUnlocks)
{
    auto& scripts = LuaScriptManager::getInstance();
    ASSERT_TRUE(scripts.executeString("perkGate = false"));
    std::vector<std::pair<Combatant*, std::string>> shown;
    auto& centre = Notif::NC<Notif::Generic>::instance();
    centre.subscribe<ShowPerkInfoModalNote>(LifetimeCallback<void(const ShowPerkInfoModalNote&)>(
        [&](Lifetime&, const ShowPerkInfoModalNote& note) {
            shown.emplace_back(note.combatant, note.perk->id);
        },
        lifetime));

    KestrinMessages::BattlePerkManager saved;
    auto* pair = saved.add_perk_levels();
    pair->set_key("gated");
    pair->set_value(2);
    perks().load(saved);
    perks().refreshUnlockWatch();
    EXPECT_EQ(perks().getPerkState(perk("gated")).state, BattlePerkState::Locked);

    centre.post(GateOpenedNote{});
    EXPECT_TRUE(shown.empty()) << "still locked";
    ASSERT_TRUE(scripts.executeString("perkGate = true"));
    centre.post(GateOpenedNote{});
    centre.post(GateOpenedNote{});
    ASSERT_EQ(shown.size(), 1u) << "announced once";
    EXPECT_EQ(shown[0].first, player->combatantCollection().getOwnedCombatant("hero"));
    EXPECT_EQ(shown[0].second, "gated");
    ASSERT_TRUE(scripts.executeString("perkGate = nil"));
}
