// Enemy, investigation and hero hints on a configured campus: squatters on and off the campus,
// bad squatter ids, squatter groups and latchers without any, bosses by tier state, boss
// squatters by hidden flag and lifetime, investigations without an offering building, and the
// hero-management hint per tier.
#include <string>
#include <vector>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "HintCampusStage.h"
#include "common/CLog.h"

namespace {

using namespace Vrn;

class HintEnemiesTest : public hintstest::HintCampusStage {
protected:
    HintList lookup(const HintType& type, const std::string& id) { return hints().getHintsForLoot(type, id, false); }
};

TEST_F(HintEnemiesTest, ASquatterIsSelectedWhenOneStandsOnTheCampusElseTheDialogue)
{
    HintList list = lookup(HintType::Squatter, "rat");
    EXPECT_EQ(targets(list), std::vector<std::string>{"showTimedHUDDialogue:noSquattersAvailable@30"});
    EXPECT_EQ(list[0]->m_imageName, "rat_fight.png") << "the combat portrait";
    EXPECT_EQ(list[0]->m_text, "Rat");

    const sg::Vec2 spot{3.0f, 3.0f};
    campus->spawnSquatter("rat", true, &spot);
    EXPECT_EQ(targets(lookup(HintType::Squatter, "rat")), std::vector<std::string>{"selectSquatter:rat@14"});
}

TEST_F(HintEnemiesTest, IdsThatNameNoSquatterAreReportedAndGiveNoHint)
{
    for (const char* id : {"hero", "nobody", ""}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(lookup(HintType::Squatter, id).empty());
        EXPECT_TRUE(log.contains("Bad SquatterInfo for squatter id '" + std::string(id) + "'"));
    }
}

TEST_F(HintEnemiesTest, WithoutMembersOnTheCampusGroupsLatchersAndInvestigationsShowTheirDialogues)
{
    place("csi", 4.0f, 4.0f);
    const struct {
        HintType type;
        const char* target;
    } cases[] = {
        {HintType::SquatterGroup, "showTimedHUDDialogue:noSquattersAvailable@30"},
        {HintType::Latcher, "showTimedHUDDialogue:noLatchersAvailable@31"},
        {HintType::Investigation, "showTimedHUDDialogue:noInvestigationAvailable@39"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.name());
        const HintList list = lookup(c.type, "any");
        EXPECT_EQ(targets(list), std::vector<std::string>{c.target});
        EXPECT_TRUE(list[0]->m_imageName.empty() && list[0]->m_text.empty());
    }
    EXPECT_EQ(hints().investigationBuildings(*campus).size(), 1u);
}

TEST_F(HintEnemiesTest, ABossIsSelectedOnlyInItsReadyTierState)
{
    EXPECT_TRUE(lookup(HintType::Boss, "boss").empty()) << "not on the campus: no dialogue either";
    campus->addCharacter("boss");
    const auto boss = std::dynamic_pointer_cast<BossCharacter>(campus->findEntityById("boss"));
    ASSERT_NE(boss, nullptr);

    HintList list = lookup(HintType::Boss, "boss");
    EXPECT_EQ(targets(list), std::vector<std::string>{"showTimedHUDDialogue:noBossAvailable@28"});
    EXPECT_EQ(list[0]->m_imageName, "boss.png");
    EXPECT_EQ(list[0]->m_text, "Defeat Boss");

    boss->setTierState(BossCharacter::kTierReady);
    EXPECT_EQ(targets(lookup(HintType::Boss, "boss")), std::vector<std::string>{"selectBoss:boss@3"});
    EXPECT_TRUE(lookup(HintType::Boss, "timedBoss").empty()) << "not a boss character";
}

TEST_F(HintEnemiesTest, ABossSquatterIsAvailableByItsHiddenFlagAndLifetime)
{
    campus->addCharacter("timedBoss");
    campus->addCharacter("stayingBoss");
    const auto timed = std::dynamic_pointer_cast<BossGoonSquatter>(campus->findEntityById("timedBoss"));
    const auto staying = std::dynamic_pointer_cast<BossGoonSquatter>(campus->findEntityById("stayingBoss"));
    ASSERT_TRUE(timed && staying);
    EXPECT_TRUE(timed->hasLifetime());
    EXPECT_EQ(timed->remainingLifetime(), 60.0) << "its whole lifetime at first";
    EXPECT_FALSE(staying->hasLifetime());

    const struct {
        BossGoonSquatter* boss;
        bool hidden;
        double secondsLeft;
        bool available;
    } cases[] = {
        {timed.get(), true, 10.0, true},   {timed.get(), true, 0.0, false},  {timed.get(), false, 0.0, true},
        {staying.get(), true, 10.0, false}, {staying.get(), false, 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss->getId() + (c.hidden ? " hidden, " : " shown, ") + std::to_string(c.secondsLeft));
        if (c.hidden) c.boss->hide();
        else c.boss->unhide();
        c.boss->setRemainingLifetime(c.secondsLeft);
        const HintList list = lookup(HintType::BossGoonSquatter, c.boss->getId());
        EXPECT_EQ(targets(list), std::vector<std::string>{c.available
                                                              ? "selectBossGoonSquatter:" + c.boss->getId() + "@3"
                                                              : std::string("showTimedHUDDialogue:noBossAvailable@28")});
        EXPECT_EQ(list[0]->m_text, "Defeat Goon");
    }
}

TEST_F(HintEnemiesTest, HeroHintsRepeatPerTierAndFollowTheShowPredicate)
{
    EXPECT_EQ(targets(lookup(HintType::ProgressionCombatant, "ace")),
              std::vector<std::string>{"showHeroManagment:ace@1"});
    EXPECT_TRUE(lookup(HintType::ProgressionCombatant, "rookie").empty());
    EXPECT_TRUE(lookup(HintType::ProgressionCombatant, "nobody").empty());

    EXPECT_TRUE(hints().hintsForProgressionCombatantLevels("ace", 2, 1).empty());
    EXPECT_EQ(hints().hintsForProgressionCombatantLevels("ace", 1, 3).size(), 3u);
    EXPECT_EQ(HintManager::progressionLootKey("ace", ':', 2), "ace:2");
}

}  // namespace
