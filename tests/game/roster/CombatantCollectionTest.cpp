// The player's roster: owning and looking up heroes, recruit prices and pending recruitments,
// saving and loading (with unpaid recruitments and heroes gone from configuration), and the
// conversion of duplicate heroes in rewards into loot.

#include "Character.h"
#include "CharacterLevelProgress.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "CombatantCollection.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "LootDispenserFactory.h"
#include "LootDropPoolCollectionFactory.h"
#include "LootDropPoolFactory.h"
#include "Entity.pb.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "RosterFixture.h"
#include "Torvik.pb.h"
#include "XPExchangeClassFactory.h"
#include "XPExchangeRateFactory.h"
#include "combat/CombatRosterHero.h"
#include "common/CLog.h"

using namespace Vrn;

namespace {

// Two heroes on one ladder: common (recruited with 2 crystals) then rare. Duplicates of a common
// hero give 3 gems, of a rare one 1 shard; "lone" has a rarity without price or dispenser.
const std::map<std::string, std::string> kSections = {
    {"CharacterSkin", R"([{"skinId": "heroSkin", "characterId": "hero", "modelId": "m", "defaultSkinLevel": 0},
                          {"skinId": "allySkin", "characterId": "ally", "modelId": "m"},
                          {"skinId": "loneSkin", "characterId": "lone", "modelId": "m"}])"},
    {"Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "heroSkin"}])"},
    {"ProgressionCombatant",
     R"([{"id": "hero", "characterId": "hero", "defaultSkinId": "heroSkin", "levelSetId": "L",
          "rankLevelSetId": "R", "rarityIds": ["common", "rare"]},
         {"id": "ally", "characterId": "ally", "defaultSkinId": "allySkin", "levelSetId": "L",
          "rankLevelSetId": "R", "rarityIds": ["common", "rare"]},
         {"id": "lone", "characterId": "lone", "defaultSkinId": "loneSkin", "levelSetId": "L",
          "rankLevelSetId": "R", "rarityIds": ["plain"]}])"},
    {"CombatantRarity", R"([{"id": "common", "powerSetIds": ["jab"], "price": "recruit",
                             "duplicateLootDispenser": "dupCommon"},
                            {"id": "rare", "powerSetIds": [], "duplicateLootDispenser": "dupRare"},
                            {"id": "plain", "powerSetIds": []}])"},
    {"CombatantPowerSet", R"([{"id": "jab", "action": "jabA"}])"},
    {"CombatantPower", R"([{"setId": "jab", "tier": 1}])"},
    {"ProgressionCombatantLevel", R"([{"levelSetId": "L", "level": 1}, {"levelSetId": "L", "level": 2}])"},
    {"CharacterLevel", R"([{"levelSetId": "R", "level": 1}, {"levelSetId": "R", "level": 2}])"},
    {"LootItem", R"([{"lootId": "crystal", "heroCrystal": true}, {"lootId": "gem"}, {"lootId": "shard"}])"},
    {"Price", R"([{"priceId": "recruit", "lootId": ["crystal"], "lootAmount": [2]}])"},
    {"Reward", R"([{"rewardId": "gems", "lootId": ["gem"], "lootAmount": [3]},
                   {"rewardId": "shards", "lootId": ["shard"], "lootAmount": [1]},
                   {"rewardId": "crystals", "lootId": ["crystal"], "lootAmount": [2]}])"},
    {"LootDrop", R"([{"dropId": "gemDrop", "rewardId": "gems", "probability": 100},
                     {"dropId": "shardDrop", "rewardId": "shards", "probability": 100}])"},
    {"LootDropPool", R"([{"objectId": "gemPool", "lootIds": ["gemDrop"]},
                         {"objectId": "shardPool", "lootIds": ["shardDrop"]}])"},
    {"LootDropPoolCollection", R"([{"id": "gemCol", "poolIds": ["gemPool"]},
                                   {"id": "shardCol", "poolIds": ["shardPool"]}])"},
    {"LootDispenser", R"([{"id": "dupCommon", "collections": ["gemCol"]},
                          {"id": "dupRare", "collections": ["shardCol"]}])"},
};

class CombatantCollectionTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        load(kSections);
        reloadProgressionTables();
        Notif::NC<Notif::Generic>::instance().subscribe<UnlockableProgressionCombatants>(
            LifetimeCallback<void(const UnlockableProgressionCombatants&)>(
                [this](Lifetime&, const UnlockableProgressionCombatants& note) { dueNotes.push_back(note.combatantIds); },
                lifetime));
    }

    CombatantCollection& roster() { return player->combatantCollection(); }

    static RewardInfo rewardOf(const std::map<RewardCombatantKey, int32_t>& combatants)
    {
        RewardInfo reward;
        reward.m_combatants = combatants;
        return reward;
    }

    std::vector<std::vector<std::string>> dueNotes;
};

TEST_F(CombatantCollectionTest, LookupsMakeOneUnownedCombatantUntilTheHeroIsOwned)
{
    roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
    EXPECT_TRUE(roster().getCombatants().empty());
    ASSERT_NE(roster().getRecruitPrice("hero"), nullptr) << "a hero with a first-rarity price";
    EXPECT_EQ(roster().getRecruitPrice("hero")->amountOf("crystal"), 2);
    EXPECT_EQ(roster().getRecruitPrice("lone"), nullptr);
    EXPECT_GE(contentErrors("No price for combatant '%s' with rarity '%s'"), 1);

    ProgressionCombatant* unowned = roster().getCombatant("hero");
    EXPECT_EQ(roster().getCombatant("hero"), unowned);
    EXPECT_FALSE(roster().ownsCombatant("hero"));
    EXPECT_EQ(roster().getOwnedCombatant("hero"), nullptr);

    ProgressionCombatant* owned = roster().addCombatant("hero", false);
    EXPECT_NE(owned, unowned);
    EXPECT_EQ(roster().getCombatant("hero"), owned);
    EXPECT_EQ(roster().getRecruitPrice("hero"), nullptr);
    EXPECT_EQ(roster().addCombatant("hero", false), owned) << "adding again creates nothing";
    EXPECT_EQ(roster().getCombatantForSkin("heroSkin"), owned);
    EXPECT_EQ(roster().getCombatantForSkin("noSuchSkin"), nullptr);

    EXPECT_EQ(roster().unlockCombatant("ally", 2, false)->getRarityTier(), 2);
    EXPECT_EQ(roster().rarityTierOf("ally"), 2);
    EXPECT_EQ(failure([&] { roster().getCombatant("nobody"); }), "Config empty for id nobody in ProgressionCombatant");
}

TEST_F(CombatantCollectionTest, CrystalGrantsMakeAffordableRecruitmentsDueOnce)
{
    roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
    roster().onRewardGranted(*player, {"crystal"});
    EXPECT_TRUE(dueNotes.empty()) << "not affordable yet";

    player->addInventory("Loot", "crystal", 2, false, 0.0f);
    roster().onRewardGranted(*player, {"crystal", "gem"});
    ASSERT_EQ(dueNotes.size(), 1u);
    EXPECT_EQ(dueNotes[0], (std::vector<std::string>{"ally", "hero"})) << "each alone affordable, both due";
    EXPECT_EQ(roster().pendingRecruitments().size(), 2u);
    roster().onRewardGranted(*player, {"crystal"});
    EXPECT_EQ(dueNotes.size(), 1u) << "a pending hero is not due again";

    roster().unlockCombatant("hero", 1, false);
    EXPECT_EQ(roster().pendingRecruitments().count("hero"), 0u) << "owning ends the pending entry";
}

TEST_F(CombatantCollectionTest, SaveAndLoadKeepHeroesAndPendingRecruitments)
{
    roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
    roster().unlockCombatant("hero", 2, false)->getRankProgress().setLevel(2);
    player->addInventory("Loot", "crystal", 2, false, 0.0f);
    roster().onRewardGranted(*player, {"crystal"});

    KestrinMessages::CombatantCollection saved;
    roster().saveValues(saved);
    ASSERT_EQ(saved.combatants_size(), 1);
    EXPECT_EQ(saved.combatants(0).id(), "hero");
    ASSERT_EQ(saved.pending_recruitments_size(), 1);
    EXPECT_EQ(saved.pending_recruitments(0).key(), "ally");

    CombatantCollection back;
    back.loadValues(saved);
    ASSERT_TRUE(back.ownsCombatant("hero"));
    EXPECT_EQ(back.getOwnedCombatant("hero")->getRarityTier(), 2);
    EXPECT_EQ(back.getOwnedCombatant("hero")->getRank(), 2);
    ASSERT_EQ(back.pendingRecruitments().count("ally"), 1u);
    EXPECT_EQ(back.pendingRecruitments().at("ally").toJsonString(), roster().pendingRecruitments().at("ally").toJsonString());
    KestrinMessages::CombatantCollection again;
    back.saveValues(again);
    EXPECT_EQ(again.SerializeAsString(), saved.SerializeAsString());
}

TEST_F(CombatantCollectionTest, HeroMissingFromConfigurationIsKeptAndTheRestLoads)
{
    KestrinMessages::CombatantCollection saved;
    roster().loadValues(saved);
    roster().addCombatant("hero", false);
    roster().saveValues(saved);
    KestrinMessages::Entity& ghost = *saved.add_combatants();
    ghost.set_id("ghost");
    std::swap(*saved.mutable_combatants(0), *saved.mutable_combatants(1));

    const int before = contentErrors("Saved combatant '%s' has no config; kept unloaded.");
    CombatantCollection back;
    back.loadValues(saved);
    EXPECT_TRUE(back.ownsCombatant("hero"));
    EXPECT_FALSE(back.ownsCombatant("ghost"));
    EXPECT_EQ(contentErrors("Saved combatant '%s' has no config; kept unloaded."), before + 1);

    KestrinMessages::CombatantCollection written;
    back.saveValues(written);
    ASSERT_EQ(written.combatants_size(), 2) << "the missing hero's entity is written back";
    EXPECT_EQ(written.combatants(0).id(), "ghost");
    EXPECT_EQ(written.combatants(1).id(), "hero");
}

TEST_F(CombatantCollectionTest, UnaffordablePendingRecruitmentsStayPendingUntilTheyCanBePaid)
{
    KestrinMessages::CombatantCollection saved;
    KestrinMessages::Str_Str& pending = *saved.add_pending_recruitments();
    pending.set_key("hero");
    pending.set_value(R"({"priceId":"recruit","lootId":["crystal"],"lootAmount":[2]})");
    roster().loadValues(saved);

    const int before = contentErrors("Could not afford pending combatant(s) = %s");
    EXPECT_EQ(failure([&] { roster().onPlayerLoaded(); }), "no failure");
    EXPECT_EQ(contentErrors("Could not afford pending combatant(s) = %s"), before + 1);
    EXPECT_FALSE(roster().ownsCombatant("hero"));
    EXPECT_EQ(roster().pendingRecruitments().count("hero"), 1u);

    // The next grant pays it once the player can.
    player->addInventory("Loot", "crystal", 2, false, 0.0f);
    roster().onRewardGranted(*player, {});
    EXPECT_TRUE(roster().ownsCombatant("hero"));
    EXPECT_TRUE(roster().pendingRecruitments().empty());
    EXPECT_EQ(player->inventoryCount("Loot", "crystal"), 0);

    // An affordable one is paid at load.
    KestrinMessages::CombatantCollection other;
    KestrinMessages::Str_Str& allyPending = *other.add_pending_recruitments();
    allyPending.set_key("ally");
    allyPending.set_value(R"({"priceId":"recruit","lootId":["crystal"],"lootAmount":[2]})");
    player->addInventory("Loot", "crystal", 2, false, 0.0f);
    roster().loadValues(other);
    roster().onPlayerLoaded();
    EXPECT_TRUE(roster().ownsCombatant("ally"));
    EXPECT_EQ(player->inventoryCount("Loot", "crystal"), 0);
}

TEST_F(CombatantCollectionTest, StrongestHeroesAndPassingTime)
{
    roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
    EXPECT_TRUE(roster().getStrongestCombatants(3).empty());
    roster().addCombatant("hero", false)->setHealthPercent(90);
    roster().addCombatant("ally", false);
    roster().getCombatant("lone")->setHealthPercent(50);
    struct Case {
        int32_t count;
        std::size_t size;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{-1, 2}})
        EXPECT_EQ(roster().getStrongestCombatants(c.count).size(), c.size) << c.count;

    roster().passTime(60.5f);
    EXPECT_EQ(roster().getOwnedCombatant("hero")->missingHealth(), 9);
    EXPECT_EQ(roster().getCombatant("lone")->missingHealth(), 50) << "heroes not owned do not heal";
}

TEST_F(CombatantCollectionTest, DuplicateHeroesBecomeTheirRaritysLoot)
{
    struct Case {
        const char* name;
        int32_t ownedTier;  // 0: not owned
        std::map<RewardCombatantKey, int32_t> reward;
        std::map<RewardCombatantKey, int32_t> kept;
        int64_t gems;
        int64_t shards;
    };
    const Case cases[] = {
        {"three copies of a new hero", 0, {{{"hero", 1}, 3}}, {{{"hero", 1}, 1}}, 6, 0},
        {"a lower tier than owned", 2, {{{"hero", 1}, 1}}, {}, 3, 0},
        {"the same tier as owned", 2, {{{"hero", 2}, 2}}, {}, 0, 2},
        {"a higher tier than owned", 1, {{{"hero", 2}, 1}}, {{{"hero", 2}, 1}}, 3, 0},
        {"recruit then raise", 0, {{{"hero", 1}, 1}, {{"hero", 2}, 1}}, {{{"hero", 2}, 1}}, 3, 0},
    };
    for (const Case& c : cases) {
        CombatantCollection fresh;
        if (c.ownedTier > 0) fresh.unlockCombatant("hero", c.ownedTier, false);
        RewardInfo reward = rewardOf(c.reward);
        fresh.convertDuplicateCombatants(reward);
        EXPECT_EQ(reward.m_combatants, c.kept) << c.name;
        EXPECT_EQ(reward.loot["gem"], c.gems) << c.name;
        EXPECT_EQ(reward.loot["shard"], c.shards) << c.name;
        EXPECT_FALSE(fresh.ownsCombatant("hero") && c.ownedTier == 0) << "the roster is not changed";
    }

    RewardInfo plain;
    plain.loot["gem"] = 1;
    roster().convertDuplicateCombatants(plain);
    EXPECT_EQ(plain.loot, (std::map<std::string, int64_t>{{"gem", 1}})) << "a reward without heroes is untouched";

    roster().addCombatant("lone", false);
    RewardInfo noDispenser = rewardOf({{{"lone", 1}, 1}});
    roster().convertDuplicateCombatants(noDispenser);
    EXPECT_TRUE(noDispenser.m_combatants.empty()) << "no dispenser: the surplus is dropped";
    EXPECT_TRUE(noDispenser.loot.empty());
}

TEST_F(CombatantCollectionTest, GrantingAnOwnedHeroGivesItsDispensersLoot)
{
    roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
    RewardInfo twice = rewardOf({{{"hero", 1}, 1}});
    player->grantRewardInfo(twice, false);
    ASSERT_TRUE(roster().ownsCombatant("hero"));
    EXPECT_EQ(player->inventoryCount("Loot", "gem"), 0);

    player->grantRewardInfo(twice, false);
    EXPECT_EQ(player->inventoryCount("Loot", "gem"), 3);
    EXPECT_EQ(roster().getOwnedCombatant("hero")->getRarityTier(), 1);
}

}  // namespace

namespace {

TEST_F(CombatantCollectionTest, TheCombatRulesSeeTheHeroThatLookupsAnswer)
{
    roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
    Combat::RosterHero& unowned = roster().rosterHero("hero");
    EXPECT_EQ(unowned.getId(), "hero");
    EXPECT_EQ(unowned.getRarityTier(), 1);
    EXPECT_EQ(&roster().rosterHero("hero"), &unowned);

    roster().unlockCombatant("hero", 2, false)->getRankProgress().setLevel(2);
    Combat::RosterHero& owned = roster().rosterHero("hero");
    EXPECT_EQ(owned.getRarityTier(), 2);
    EXPECT_EQ(owned.getRank(), 2);
    EXPECT_EQ(owned.getLevel(), 1);
    EXPECT_EQ(unowned.getRarityTier(), 1) << "the earlier view stays valid";
}

}  // namespace

namespace {

TEST_F(CombatantCollectionTest, OldCampusRanksRaiseTheHeroOfTheDefaultSkin)
{
    roster().loadValues(KestrinMessages::CombatantCollection::default_instance());
    auto character = std::make_shared<Character>(CharacterInfoFactory::instance().getShared("hero"));
    character->ownedSkins().add(*CharacterSkinFactory::instance().getConfig("heroSkin"));

    roster().migrateCharacterRank(*character, 0);
    ASSERT_TRUE(roster().ownsCombatant("hero")) << "owning the default skin owns the hero";
    EXPECT_EQ(roster().getOwnedCombatant("hero")->getRank(), 1);
    roster().migrateCharacterRank(*character, 2);
    EXPECT_EQ(roster().getOwnedCombatant("hero")->getRank(), 2);
    roster().migrateCharacterRank(*character, 1);
    EXPECT_EQ(roster().getOwnedCombatant("hero")->getRank(), 2) << "a rank is never lowered";
    // A rank above the set's top is reported and kept at the top.
    const char* tooHigh = "Character '%s' has an old rank = %lld which exceeds the max rank = %d for combatant '%s'";
    const int before = contentErrors(tooHigh);
    roster().migrateCharacterRank(*character, 5);
    EXPECT_EQ(contentErrors(tooHigh), before + 1);
    EXPECT_EQ(roster().getOwnedCombatant("hero")->getRank(), 2);
}

}  // namespace
