// A hero of the default content from its grant to a reload: experience, rank, rarity, powers and
// a perk, saved and loaded back; a second copy of it turned into loot; and saves that the roster
// must load although a recruitment cannot be paid or a hero left the configuration.

#include "BattlePerk.h"
#include "BattlePerkManager.h"
#include "CharacterLevelSets.h"
#include "CombatantCollection.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "LootDispenserFactory.h"
#include "LootDropPoolCollectionFactory.h"
#include "LootDropPoolFactory.h"
#include "Entity.pb.h"
#include "Player.pb.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressionCombatantLevelProgress.h"
#include "RewardInfo.h"
#include "RosterFixture.h"
#include "ShippedSections.h"
#include "Torvik.pb.h"
#include "XPExchangeClassFactory.h"
#include "XPExchangeRateFactory.h"
#include "common/Asio.h"
#include "model/PlayerLevelManager.h"

using namespace Vrn;

namespace {

class HeroJourneyTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"),
                                                      JsonArray("[]"));
        ASSERT_EQ(RosterTest::setShippedSections(
                      {"ProgressionCombatant", "ProgressionCombatantLevel", "CombatantRarity", "CombatantPowerSet",
                       "CombatantPower", "CharacterLevel", "XPExchangeRate", "XPExchangeClass", "BattlePerk",
                       "BattlePerkLevel", "BattleBuff", "BattleStats", "Price", "LootItem", "CharacterSkin", "Character",
                       "Reward", "LootDrop", "LootDropPool", "LootDropPoolCollection", "LootDispenser"}),
                  "");
        BattleTest::reloadBattleTables();
        reloadProgressionTables();
        roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
        Asio::resetMainThreadQueue();
    }
    void TearDown() override
    {
        Asio::resetMainThreadQueue();
        RosterFixture::TearDown();
    }

    CombatantCollection& roster() { return player->combatantCollection(); }
    void give(const std::string& lootId, int64_t count) { player->addInventory("Loot", lootId, count, false, 0.0f); }

    // The game player's document with one campus and the given roster.
    static KestrinMessages::Player document(const KestrinMessages::CombatantCollection& heroes)
    {
        KestrinMessages::Player saved;
        saved.set_level(1);
        auto& extension = *saved.MutableExtension(KestrinMessages::zo_player);
        auto& campus = *extension.add_campuses();
        campus.add_unlocked_district_ids("downtown");
        campus.set_map_id("default");
        extension.mutable_combatant_collection()->CopyFrom(heroes);
        return saved;
    }

    // Loads the document as the local player, then runs its after-load step.
    std::shared_ptr<ZOPlayer> loadPlayer(const KestrinMessages::Player& saved)
    {
        auto loaded = std::make_shared<ZOPlayer>();
        Player::setCurrentPlayer(loaded);
        loaded->loadValues(saved);
        loaded->onLoaded();
        return loaded;
    }
};

TEST_F(HeroJourneyTest, AHeroClimbsEveryLadderAndReloadsUnchanged)
{
    RewardInfo grant;
    grant.m_combatants[{"hero", 1}] = 1;
    player->grantRewardInfo(grant, false);
    ProgressionCombatant* hero = roster().getOwnedCombatant("hero");
    ASSERT_NE(hero, nullptr);

    // Two levels in one grant.
    int64_t xp = hero->getLevelProgress().xpToNextLevel();
    while (hero->getLevelProgress().previewAddXp(xp).first->level() < 3) ++xp;
    EXPECT_TRUE(hero->addXP(xp));
    EXPECT_EQ(hero->getLevelProgress().level(), 3);

    bool paid = false;
    hero->tryRankup([&](bool ok) { paid = ok; });
    EXPECT_TRUE(paid);
    EXPECT_EQ(hero->getRank(), 2);

    hero->tryRarityUp([&](bool ok) { paid = ok; });
    EXPECT_EQ(hero->getRarityTier(), 2);
    EXPECT_EQ(hero->getUltimateAbilityId(), "hero_rally") << "the new rarity's ultimate set";

    paid = false;
    hero->tryPowerUp("hero_strike_set", [&](bool ok) { paid = ok; });
    EXPECT_TRUE(paid);
    EXPECT_EQ(hero->getPowerState("hero_strike_set").current->tier, 2);

    // The perk: level 2 by material on a later frame, level 3 bought.
    BattlePerkManager& perks = player->battlePerkManager();
    const BattlePerk& perk = *BattlePerkFactory::instance().getConfig("perk_hero_attack");
    give("perk_shard", 3);
    Asio::drainMainThreadQueue();
    EXPECT_EQ(perks.getCurrentLevel(perk)->level, 2);
    give("perk_shard", 6);
    perks.tryLevelUp(perk);
    EXPECT_EQ(perks.getCurrentLevel(perk)->level, 3);
    EXPECT_FLOAT_EQ(perks.getStatWithPerk(*hero, perk, false),
                    1.25f * static_cast<float>(hero->getBattleStats().attackVal));

    // Saved and loaded into a new player: the same records come back.
    KestrinMessages::CombatantCollection heroes;
    roster().saveValues(heroes);
    KestrinMessages::Player saved = document(heroes);
    perks.save(*saved.MutableExtension(KestrinMessages::zo_player)->mutable_battle_perks());
    auto loaded = loadPlayer(saved);
    KestrinMessages::Player again;
    loaded->saveValues(&again);
    const auto& back = again.GetExtension(KestrinMessages::zo_player);
    EXPECT_EQ(back.combatant_collection().SerializeAsString(), heroes.SerializeAsString());
    EXPECT_EQ(back.battle_perks().SerializeAsString(), saved.GetExtension(KestrinMessages::zo_player).battle_perks().SerializeAsString());
    ProgressionCombatant* reloaded = loaded->combatantCollection().getOwnedCombatant("hero");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getLevelProgress().level(), 3);
    EXPECT_EQ(reloaded->getRank(), 2);
    EXPECT_EQ(reloaded->getRarityTier(), 2);
    EXPECT_EQ(loaded->battlePerkManager().getCurrentLevel(perk)->level, 3);
}

TEST_F(HeroJourneyTest, AnOwnedHeroGrantedAgainBecomesItsDispensersLoot)
{
    RewardInfo grant;
    grant.m_combatants[{"hero", 1}] = 1;
    player->grantRewardInfo(grant, false);
    const int64_t before = player->inventoryCount("Loot", "perk_shard");
    player->grantRewardInfo(grant, false);
    EXPECT_EQ(player->inventoryCount("Loot", "perk_shard"), before + 2);
    EXPECT_EQ(roster().getCombatants().size(), 1u);
}

TEST_F(HeroJourneyTest, SavesWithAnUnpaidRecruitmentOrAVanishedHeroLoad)
{
    KestrinMessages::CombatantCollection heroes;
    KestrinMessages::Str_Str& pending = *heroes.add_pending_recruitments();
    pending.set_key("hero");
    pending.set_value(R"({"priceId":"dear","currencyName":["premium"],"currencyAmount":[100000]})");
    auto unpaid = loadPlayer(document(heroes));
    EXPECT_FALSE(unpaid->combatantCollection().ownsCombatant("hero"));
    EXPECT_EQ(unpaid->combatantCollection().pendingRecruitments().count("hero"), 1u) << "kept for a later payment";

    heroes.Clear();
    heroes.add_combatants()->set_id("retired_hero");
    roster().addCombatant("hero", false)->saveValues(heroes.add_combatants());
    auto vanished = loadPlayer(document(heroes));
    EXPECT_TRUE(vanished->combatantCollection().ownsCombatant("hero"));
    KestrinMessages::Player again;
    vanished->saveValues(&again);
    const auto& kept = again.GetExtension(KestrinMessages::zo_player).combatant_collection();
    ASSERT_EQ(kept.combatants_size(), 2);
    EXPECT_EQ(kept.combatants(1).id(), "retired_hero") << "written back for a later configuration";
}

}  // namespace
