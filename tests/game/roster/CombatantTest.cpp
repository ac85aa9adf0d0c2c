#include <limits>

#include "BattleBuff.h"
#include "BattlePerk.h"
#include "BattlePotion.h"
#include "BattleStatsInfo.h"
#include "Entity.pb.h"
#include "RosterFixture.h"
#include "Torvik.pb.h"
#include "common/Random.h"
#include "save/SaveChain.h"

using namespace Vrn;

namespace {

const char* kSkins = R"([{"skinId": "heroSkin", "characterId": "hero", "modelId": "m"},
                         {"skinId": "npcSkin", "characterId": "npc", "modelId": "m"},
                         {"skinId": "otherSkin", "characterId": "other", "modelId": "m"}])";
const char* kStats = R"([{"id": "tough", "health": 200, "attackVal": 100, "critModifier": 0.5, "attackModifier": 0.25,
                          "healSecsPerPercent": 30, "battleClass": "brawn"},
                         {"id": "hundred", "health": 100},
                         {"id": "zero", "health": 0.5},
                         {"id": "classy", "health": 100, "classBuff": ["upVsBrain", "downVsBrawn", "neutral"]}])";
const char* kBuffs = R"([{"id": "hp10", "statAffected": "health", "additiveModifier": 10},
                         {"id": "hp15x", "statAffected": "health", "multiplicativeModifier": 1.5},
                         {"id": "brainOnly", "statAffected": "health", "classesAppliedTo": ["brain"],
                          "additiveModifier": 50},
                         {"id": "party", "statAffected": "health", "additiveModifier": 1000, "applyToParty": true},
                         {"id": "prio", "statAffected": "attackPriority", "additiveModifier": 0.9},
                         {"id": "upVsBrain", "statAffected": "attackVal", "classesAppliedTo": ["brain"],
                          "additiveModifier": 5},
                         {"id": "downVsBrawn", "statAffected": "attackVal", "classesAppliedTo": ["brawn"],
                          "multiplicativeModifier": 0.5},
                         {"id": "neutral", "statAffected": "attackVal", "classesAppliedTo": ["brain"]}])";

class CombatantTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        characters(R"([{"characterId": "hero", "class": "SupportCharacter", "battleStatsId": "tough",
                        "attackPriority": 5, "battlePerkId": ["perk"]},
                       {"characterId": "npc", "class": "SupportCharacter", "isNPC": true, "battleStatsId": "tough"},
                       {"characterId": "other", "class": "SupportCharacter"}])");
    }

    void characters(const std::string& records)
    {
        load({{"CharacterSkin", kSkins},
              {"Character", records},
              {"BattleStats", kStats},
              {"BattleBuff", kBuffs},
              {"BattlePerk", R"([{"id": "perk"}, {"id": "unrelated"}])"},
              {"BattlePredicatedRegen", "[]"},
              {"LootItem", R"([{"lootId": "vial"}])"},
              {"Price", R"([{"priceId": "free"}])"},
              {"BattlePotion", R"([{"id": "half", "lootId": "vial", "priceId": "free", "healPercentage": 0.5}])"}});
    }

    // A combatant of the record "other" with the stats named.
    std::shared_ptr<Combatant> withStats(const std::string& statsId)
    {
        auto fighter = combatant("other");
        fighter->setBattleStatsOverride(BattleStatsFactory::instance().getShared(statsId));
        return fighter;
    }

    static std::shared_ptr<BattleBuff> buff(const std::string& id)
    {
        return std::make_shared<BattleBuff>(BattleBuffFactory::instance().getShared(id));
    }
};

TEST_F(CombatantTest, BattleStatsComeFromTheRecordOrTheOverride)
{
    EXPECT_EQ(combatant("hero")->battleStats(), BattleStatsFactory::instance().getConfig("tough"));
    auto other = combatant("other");
    EXPECT_EQ(other->battleStats(), nullptr) << "\"defaultBS\" is not configured here";
    for (const auto& call : std::vector<std::function<void()>>{[&] { other->getBattleStats(); },
                                                               [&] { other->maxHealth(""); },
                                                               [&] { other->healthDeficitFraction(); },
                                                               [&] { other->getBattleClass(); }})
        EXPECT_EQ(failure(call), "Calling Combatant::getBattleStats() with an empty m_battleStatsId.");
    other->setBattleStatsOverride(BattleStatsFactory::instance().getShared("hundred"));
    EXPECT_EQ(other->maxHealth(""), 100);

    const BattleChoice choice = combatant("hero")->battleInfo();
    EXPECT_EQ(choice.combatantId, "hero");
    EXPECT_EQ(choice.skinId, "heroSkin");
    EXPECT_EQ(choice.battleStatsId, "tough");
    EXPECT_EQ(choice.attackPriority, 5);
    EXPECT_FLOAT_EQ(choice.healthFraction, 1.0f);
}

TEST_F(CombatantTest, BuffsApplyInListOrderForTheirClasses)
{
    auto a = withStats("hundred");
    a->addBattleBuff(buff("hp10"));
    a->addBattleBuff(buff("hp15x"));
    EXPECT_EQ(a->maxHealth(""), 165);
    auto b = withStats("hundred");
    b->addBattleBuff(buff("hp15x"));
    b->addBattleBuff(buff("hp10"));
    EXPECT_EQ(b->maxHealth(""), 160);

    auto c = withStats("hundred");
    c->addBattleBuff(buff("brainOnly"));
    EXPECT_EQ(c->maxHealth("brain"), 150);
    EXPECT_EQ(c->maxHealth(""), 150);
    EXPECT_EQ(c->maxHealth("brawn"), 100);

    const Combatant::BuffList party{buff("party"), buff("hp10")};
    EXPECT_FLOAT_EQ(applyBattleBuffs("health", party, true, "", 100), 1110);
    EXPECT_FLOAT_EQ(applyBattleBuffs("health", party, false, "", 100), 110);
    EXPECT_FLOAT_EQ(applyBattleBuffs("attackVal", party, true, "", 100), 100);

    auto hero = combatant("hero");
    hero->addBattleBuff(buff("prio"));
    EXPECT_EQ(hero->attackPriority(""), 5) << "the integer form truncates after each step";
}

TEST_F(CombatantTest, AttackDamageScalesByVariationCriticalAndPoweredAttacks)
{
    auto hero = combatant("hero");
    struct Case {
        bool critical;
        bool powered;
        int64_t damage;
    };
    for (const Case& c : {Case{false, false, 100}, Case{false, true, 200}, Case{true, false, 150}, Case{true, true, 300}})
        EXPECT_EQ(hero->rollAttackDamage(c.critical, false, "", c.powered), c.damage) << c.critical << c.powered;

    setRandomSource([] { return 0u; });
    EXPECT_EQ(hero->rollAttackDamageRandomised(false, "", false), 75) << "the lowest draw is 1 - attackModifier";
    setRandomSource([] { return 1u << 31; });
    EXPECT_EQ(hero->rollAttackDamageRandomised(false, "", false), 100);
    setRandomSource([] { return 0xC0000000u; });
    EXPECT_EQ(hero->rollAttackDamageRandomised(true, "", true), 338) << "1.125 x 100 x 1.5 x 2 = 337.5";
    setRandomSource({});
}

TEST_F(CombatantTest, PassiveHealingHealsAPointPerPeriodAndPostsOnceAtFullHealth)
{
    auto hero = combatant("hero");  // 200 health at 30 s per percent: 15 s per point
    float fraction = 0;
    int64_t seconds = 0;
    hero->passTime(100);
    EXPECT_EQ(hero->healTimer(), 0) << "no heal time gathers at full health";

    hero->setHealthDeficit(3);
    hero->healingStatus(fraction, seconds);
    EXPECT_EQ(seconds, std::numeric_limits<int64_t>::max()) << "no rate is known before the first step";
    hero->passTime(40);
    EXPECT_EQ(hero->healthDeficit(), 1);
    EXPECT_DOUBLE_EQ(hero->healTimer(), 10);
    hero->healingStatus(fraction, seconds);
    EXPECT_FLOAT_EQ(fraction, 0.995f);
    EXPECT_EQ(seconds, 4) << "30 x 0.5 (from the float fraction, just below) - 10, truncated";
    hero->passTime(5);
    EXPECT_EQ(hero->healthDeficit(), 1) << "a timer exactly at the period heals nothing yet";
    EXPECT_TRUE(healed.empty());
    hero->passTime(0.001);
    EXPECT_EQ(hero->healthDeficit(), 0);
    EXPECT_EQ(hero->healTimer(), 0);
    ASSERT_EQ(healed.size(), 1u);
    EXPECT_EQ(healed[0], hero.get());
    hero->passTime(100);
    EXPECT_EQ(healed.size(), 1u);
    EXPECT_EQ(hero->currentHealth(), 200);
}

TEST_F(CombatantTest, HealthQueriesFollowTheDeficit)
{
    auto hero = combatant("hero");
    hero->setHealthDeficitFraction(0.25f);
    EXPECT_EQ(hero->healthDeficit(), 50);
    EXPECT_FLOAT_EQ(hero->healthDeficitFraction(), 0.25f);
    EXPECT_EQ(hero->currentHealth(), 150);
    EXPECT_TRUE(hero->isAlive());
    EXPECT_TRUE(hero->hasHealthDeficit());
    hero->setHealthDeficit(250);
    EXPECT_EQ(hero->currentHealth(), 0);
    EXPECT_FALSE(hero->isAlive());
    hero->setHealthDeficit(-5);
    EXPECT_EQ(hero->currentHealth(), 200);
    EXPECT_FALSE(hero->hasHealthDeficit());
    hero->setHealthDeficitFraction(0.0125f);
    EXPECT_EQ(hero->healthDeficit(), 3) << "2.5 rounds away from zero";

    auto none = withStats("zero");  // a maximum that truncates to 0
    none->setHealthDeficitFraction(0.5f);
    EXPECT_EQ(none->healthDeficit(), 0);
    none->setHealthDeficit(1);
    EXPECT_FLOAT_EQ(none->healthDeficitFraction(), 0.0f);
    float fraction = 0;
    int64_t seconds = -1;
    none->healingStatus(fraction, seconds);
    EXPECT_FLOAT_EQ(fraction, 1.0f);
    none->passTime(10);
    EXPECT_EQ(none->healthDeficit(), 1);
}

TEST_F(CombatantTest, SavedDeficitIsAFractionAppliedAtOnceForNpcsAndAfterTheRefreshForHeroes)
{
    auto hero = combatant("hero");
    hero->setHealthDeficit(50);
    hero->passTime(3);
    KestrinMessages::Entity saved;
    hero->saveValues(&saved);
    const auto& actor = SaveChain::actor(std::as_const(saved));
    EXPECT_FLOAT_EQ(actor.health_deficit_fraction(), 0.25f);
    EXPECT_DOUBLE_EQ(actor.regen_elapsed(), 3);

    auto loaded = combatant("hero");
    loaded->loadValues(saved);
    EXPECT_EQ(loaded->healthDeficit(), 0) << "a hero waits for its perk buffs";
    EXPECT_DOUBLE_EQ(loaded->healTimer(), 3);
    loaded->refreshBattleModifiers();
    EXPECT_EQ(loaded->healthDeficit(), 50);
    loaded->setHealthDeficit(7);
    loaded->refreshBattleModifiers();
    EXPECT_EQ(loaded->healthDeficit(), 7) << "the saved value applies once";

    auto npc = combatant("npc");
    npc->loadValues(saved);
    EXPECT_EQ(npc->healthDeficit(), 50);
    auto smaller = combatant("npc");
    smaller->setBattleStatsOverride(BattleStatsFactory::instance().getShared("hundred"));
    smaller->loadValues(saved);
    EXPECT_EQ(smaller->healthDeficit(), 25) << "the fraction applies to the maximum of the moment";

    KestrinMessages::Entity full;
    SaveChain::actor(full).set_skin_id("heroSkin");
    SaveChain::actor(full).set_health_deficit_fraction(0);
    auto untouched = combatant("hero");
    untouched->loadValues(full);
    untouched->setHealthDeficit(9);
    untouched->refreshBattleModifiers();
    EXPECT_EQ(untouched->healthDeficit(), 9) << "a fraction of 0 leaves the deficit";

    KestrinMessages::Entity bare;
    combatant("other")->saveValues(&bare);
    EXPECT_FALSE(SaveChain::actor(std::as_const(bare)).has_health_deficit_fraction());
    EXPECT_FALSE(SaveChain::actor(std::as_const(bare)).has_regen_elapsed());
}

TEST_F(CombatantTest, PotionHealsAShareOfMaximumHealthWhenOneIsHeld)
{
    const BattlePotion& potion = *BattlePotionFactory::instance().getConfig("half");
    auto hero = combatant("hero");
    auto npc = combatant("npc");
    player->addInventory("Loot", "vial", 2, false, 0.0f);

    hero->setHealthDeficit(150);
    hero->healCharacter(potion, npc.get());
    EXPECT_EQ(hero->healthDeficit(), 50);
    EXPECT_EQ(player->inventoryCount("Loot", "vial"), 1);
    EXPECT_TRUE(healed.empty());
    ASSERT_FALSE(env.events.empty());
    EXPECT_EQ(env.events.back().name, "healCharacter");
    EXPECT_EQ(env.events.back().object, "hero");
    EXPECT_EQ(env.events.back().quantity, 0) << "the heal share, truncated";
    const JsonMap& taxonomy = env.events.back().taxonomy;
    EXPECT_EQ(taxonomy.getString("kingdom"), "npc");
    EXPECT_EQ(taxonomy.getString("phylum"), "half");
    EXPECT_EQ(taxonomy.getString("class"), "50") << "the health before drinking";
    EXPECT_EQ(taxonomy.getString("order"), "200") << "the base health";

    hero->setHealthDeficit(60);
    hero->healCharacter(potion, nullptr);
    EXPECT_EQ(hero->healthDeficit(), 0);
    EXPECT_EQ(healed.size(), 1u);

    const std::size_t events = env.events.size();
    hero->setHealthDeficit(60);
    hero->healCharacter(potion, nullptr);
    EXPECT_EQ(hero->healthDeficit(), 60) << "nothing without a potion in the inventory";
    EXPECT_EQ(env.events.size(), events);
}

TEST_F(CombatantTest, RebuildKeepsClassBuffsAndJudgesClassMatchups)
{
    auto plain = combatant("hero");
    plain->rebuildBattleBuffs();
    EXPECT_EQ(plain->classMatchup("attackVal", "brain"), 1);
    EXPECT_FALSE(plain->hasClassAdvantage("attackVal", "brain"));

    auto classy = withStats("classy");
    EXPECT_TRUE(classy->rebuildBattleBuffs().empty());
    ASSERT_EQ(classy->battleBuffs().size(), 3u);
    classy->addBattleBuff(buff("hp10"));
    EXPECT_EQ(classy->classMatchup("attackVal", "brain"), 2);
    EXPECT_TRUE(classy->hasClassAdvantage("attackVal", "brain"));
    EXPECT_EQ(classy->classMatchup("attackVal", "brawn"), 0);
    EXPECT_FALSE(classy->hasClassAdvantage("attackVal", "brawn"));
    EXPECT_EQ(classy->classMatchup("attackVal", "other"), 1);
    EXPECT_EQ(classy->classMatchup("health", "brain"), 1);

    auto lost = combatant("other");
    lost->addBattleBuff(buff("hp10"));
    EXPECT_TRUE(lost->rebuildBattleBuffs().empty());
    EXPECT_EQ(lost->battleBuffs().size(), 1u) << "without battle stats the list stays as it was";
}

TEST_F(CombatantTest, LevelUpOfOneOfItsPerksRebuildsTheBuffs)
{
    auto hero = combatant("hero");
    hero->refreshPerkBuffs();
    hero->addBattleBuff(buff("hp10"));
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.post(PerkLevelUp{BattlePerkFactory::instance().getConfig("unrelated")});
    EXPECT_EQ(hero->battleBuffs().size(), 1u);
    nc.post(PerkLevelUp{BattlePerkFactory::instance().getConfig("perk")});
    EXPECT_TRUE(hero->battleBuffs().empty());
    EXPECT_TRUE(hero->hasBattlePerk(BattlePerkFactory::instance().getConfig("perk")));
    EXPECT_FALSE(hero->hasBattlePerk(nullptr));
    ASSERT_EQ(hero->battlePerks().size(), 1u);
}

TEST_F(CombatantTest, FloatsPrintAsADefaultStreamDoes)
{
    EXPECT_EQ(floatToString(150.0f), "150");
    EXPECT_EQ(floatToString(0.5f), "0.5");
    EXPECT_EQ(floatToString(1234567.0f), "1.23457e+06");
}

}  // namespace
