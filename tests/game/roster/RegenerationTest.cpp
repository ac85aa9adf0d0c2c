#include "BattlePredicatedRegenInfo.h"
#include "RosterFixture.h"

using namespace Vrn;

namespace {

// Note types that regeneration rules name.
struct RegenPingNote {};
struct OtherRegenNote {};

class RegenerationTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        load({{"CharacterSkin", R"([{"skinId": "s", "characterId": "hero", "modelId": "m"},
                                    {"skinId": "t", "characterId": "lost", "modelId": "m"}])"},
              {"Character", R"([{"characterId": "hero", "class": "SupportCharacter", "battleStatsId": "tough"},
                                {"characterId": "lost", "class": "SupportCharacter", "battleStatsId": "gone"}])"},
              {"BattleStats", R"([{"id": "tough", "health": 200, "healSecsPerPercent": 30,
                                   "predicatedRegenId": ["c"]}])"},
              {"BattlePredicatedRegen",
               R"([{"id": "b", "isGlobal": true, "predicate": "regenB", "healSecsPerPercent": 5,
                    "message": ["RegenPingNote"]},
                   {"id": "a", "isGlobal": true, "predicate": "regenA", "healSecsPerPercent": 1,
                    "message": ["RegenPingNote", "OtherRegenNote"]},
                   {"id": "c", "predicate": "regenC", "healSecsPerPercent": 9, "message": ["OtherRegenNote"]}])"}});
        flags(false, false, false);
    }

    void flags(bool a, bool b, bool c)
    {
        env.bools["regenA"] = a;
        env.bools["regenB"] = b;
        env.bools["regenC"] = c;
    }

    static std::vector<std::string> ids(const Combatant::RuleList& rules)
    {
        std::vector<std::string> out;
        for (const auto& rule : rules) out.push_back(rule->id);
        return out;
    }

    static Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }
};

TEST_F(RegenerationTest, OwnRulesComeBeforeTheGlobalOnesAndTheFirstThatHoldsSetsTheRate)
{
    auto hero = combatant("hero");
    hero->refreshRegenRules();
    EXPECT_EQ(ids(hero->regenRules()), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_FALSE(hero->regenOverride()) << "no rule holds: the stats' rate applies";
    hero->setHealthDeficit(10);
    hero->passTime(15.5);  // 30 s per percent of 200: 15 s per point
    EXPECT_EQ(hero->healthDeficit(), 9);

    flags(false, true, false);
    hero->refreshBattleModifiers();
    EXPECT_EQ(hero->regenOverride(), 5.0f);
    hero->passTime(2.6);  // 5 s per percent: 2.5 s per point
    EXPECT_EQ(hero->healthDeficit(), 8);

    flags(true, true, true);
    hero->refreshRegenRules();
    EXPECT_EQ(hero->regenOverride(), 9.0f);
}

TEST_F(RegenerationTest, ListedNotesChooseAgainAmongTheRulesThatListThem)
{
    auto hero = combatant("hero");
    flags(false, true, false);
    hero->refreshRegenRules();
    EXPECT_EQ(hero->regenOverride(), 5.0f);

    flags(true, true, true);
    nc().post(RegenPingNote{});
    EXPECT_EQ(hero->regenOverride(), 1.0f) << "a and b list the note, c does not";

    flags(false, false, false);
    nc().post(RegenPingNote{});
    EXPECT_EQ(hero->regenOverride(), 1.0f) << "a rate stays until another rule holds";

    flags(false, true, true);
    nc().post(OtherRegenNote{});
    EXPECT_EQ(hero->regenOverride(), 9.0f);

    hero.reset();
    nc().post(RegenPingNote{});  // the hook ended with the combatant
}

TEST_F(RegenerationTest, AFailingPredicateCountsAsFalse)
{
    TestSupport::setSection("BattlePredicatedRegen", R"([{"id": "broken", "isGlobal": true, "predicate": "noSuchName",
                                                        "healSecsPerPercent": 2},
                                                       {"id": "fine", "isGlobal": true, "predicate": "regenA",
                                                        "healSecsPerPercent": 4}])");
    BattlePredicatedRegenFactory::instance().reload();
    flags(true, false, false);
    auto lost = combatant("lost");
    lost->refreshRegenRules();
    EXPECT_EQ(lost->regenOverride(), 4.0f);
    EXPECT_TRUE(log.contains("Failed to evaluate predicate. [predicate=noSuchName]"));
}

TEST_F(RegenerationTest, ACombatantWithoutStatsStillWatchesTheGlobalRules)
{
    auto lost = combatant("lost");
    lost->refreshRegenRules();
    EXPECT_EQ(ids(lost->regenRules()), (std::vector<std::string>{"a", "b"}));
    flags(true, false, false);
    nc().post(RegenPingNote{});
    EXPECT_EQ(lost->regenOverride(), 1.0f);
    lost->setHealthDeficit(5);
    lost->passTime(100);
    EXPECT_EQ(lost->healthDeficit(), 5) << "without stats it does not heal";
}

}  // namespace
