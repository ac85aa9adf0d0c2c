// Hero level sets and level progress: loading and its checks, lookups, unlock conditions, the cap
// on experience, level-ups and their note.

#include <gtest/gtest.h>

#include <lua.hpp>

#include "ProgressionCombatantLevelProgress.h"
#include "ProgressionTables.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "support/FailureText.h"

namespace {

using namespace Vrn;
using TestSupport::failure;

class Hero : public LevelProgressOwner {
public:
    std::string progressOwnerId() const override { return "kara"; }
    std::string getDamageType() const override { return damageType; }
    std::string damageType = "fire";
};

// The level-up notes posted while it lives.
struct LevelUps : Lifetime {
    LevelUps()
    {
        Notif::NC<Notif::Generic>::instance().subscribe<CombatantLevelUpNote>(LifetimeCallback<void(const CombatantLevelUpNote&)>(
            [](LevelUps& self, const CombatantLevelUpNote& note) { self.owners.push_back(note.combatant); }, *this));
    }
    ~LevelUps() { Notif::NC<Notif::Generic>::instance().unsubscribe(this); }
    std::vector<LevelProgressOwner*> owners;
};

class LevelProgressTest : public TestSupport::ProgressionTables {
protected:
    static std::string load(const std::string& json)
    {
        section("ProgressionCombatantLevel", json);
        return failure([] { ProgressionCombatantLevel::loadLevelSets(); });
    }
    static void gate(const char* script) { ASSERT_EQ(luaL_dostring(LuaScriptManager::getInstance().m_luaState, script), 0); }

    Hero hero;
    LevelUps levelUps;
    std::vector<LevelProgressOwner*>& notes = levelUps.owners;
};

// Levels 1-5 costing 100 each; level 4 locked for fire until the gate opens.
constexpr const char* kFiveLevels = R"([
    {"levelSetId": "h", "level": 1}, {"levelSetId": "h", "level": 2, "xpRequired": 100},
    {"levelSetId": "h", "level": 3, "xpRequired": 100},
    {"levelSetId": "h", "level": 4, "xpRequired": 100,
     "unlockConditions": {"fire": {"predicate": "levelGate", "reason": "LOCKED"}, "ice": 3}},
    {"levelSetId": "h", "level": 5, "xpRequired": 100}])";

TEST_F(LevelProgressTest, SetsMustRunFromLevelOneWithoutGaps)
{
    EXPECT_EQ(load(R"([{"levelSetId": "a", "level": 1}, {"levelSetId": "b", "level": 1}, "x",
                       {"levelSetId": "a", "level": 2, "xpRequired": "many"}])"),
              "no failure");
    EXPECT_EQ(ProgressionCombatantLevel::levelCount("a"), 2u);
    EXPECT_EQ(ProgressionCombatantLevel::getLevel("a", 2)->xpRequired(), 500) << "a text costs the default";
    EXPECT_EQ(ProgressionCombatantLevel::getLevel("a", 3), nullptr);
    EXPECT_EQ(failure([] { ProgressionCombatantLevel::getLevel("a", 0); }),
              "Trying to get non-existent level '0' in ProgressionCombatantLevel set 'a'");
    EXPECT_EQ(failure([] { ProgressionCombatantLevel::levelCount("z"); }),
              "Trying to access unknown ProgressionCombatantLevel set 'z'");

    for (const char* bad : {R"([{"levelSetId": "a", "level": 1}, {"levelSetId": "a", "level": 2}, {"levelSetId": "a", "level": 2}])",
                            R"([{"levelSetId": "a", "level": 2}, {"levelSetId": "a", "level": 1}])",
                            R"([{"levelSetId": "a", "level": 0}])"})
        EXPECT_EQ(load(bad), "ProgressionCombatantLevel set 'a' must start at level 1 and have no gaps.") << bad;
    EXPECT_EQ(load(R"([{"level": 1}])"), "Encountered ProgressionCombatantLevel object with an empty setId.");
}

TEST_F(LevelProgressTest, UnlockConditionsByDamageType)
{
    ASSERT_EQ(load(kFiveLevels), "no failure");
    gate("levelGate = false");
    const ProgressionCombatantLevel* four = ProgressionCombatantLevel::getLevel("h", 4);
    EXPECT_FALSE(four->isUnlockedFor("fire"));
    EXPECT_TRUE(four->isUnlockedFor("water")) << "no entry for the type: unlocked";
    EXPECT_TRUE(four->isUnlockedFor("ice")) << "a member that is not an object is skipped";
    gate("levelGate = true");
    EXPECT_TRUE(four->isUnlockedFor("fire"));

    ASSERT_EQ(load(R"([{"levelSetId": "e", "level": 1, "unlockConditions": {"fire": {}, "ice": {"predicate": ""}}}])"),
              "no failure");
    EXPECT_FALSE(ProgressionCombatantLevel::getLevel("e", 1)->isUnlockedFor("fire")) << "no predicate locks";
    EXPECT_FALSE(ProgressionCombatantLevel::getLevel("e", 1)->isUnlockedFor("ice")) << "an empty predicate locks";
}

TEST_F(LevelProgressTest, CapStopsOneShortOfTheFirstLockedLevel)
{
    ASSERT_EQ(load(kFiveLevels), "no failure");
    gate("levelGate = false");
    ProgressionCombatantLevelProgress atOne(hero, "h", 1, 10);
    EXPECT_EQ(atOne.maxXpAddable(), 90 + 100 + 100 - 1);
    EXPECT_EQ(atOne.highestUnlockedLevel(), 3);

    ProgressionCombatantLevelProgress atThree(hero, "h", 3, 40);
    EXPECT_EQ(atThree.maxXpAddable(), 59) << "next level locked, 40 of its 100 gathered";
    EXPECT_EQ(atThree.highestUnlockedLevel(), 3);

    hero.damageType = "water";
    EXPECT_EQ(atOne.maxXpAddable(), 90 + 300) << "unlocked to the end of the set";
    EXPECT_EQ(atOne.highestUnlockedLevel(), 5);
}

TEST_F(LevelProgressTest, GrantsLevelUpWithOneNote)
{
    ASSERT_EQ(load(kFiveLevels), "no failure");
    gate("levelGate = true");
    ProgressionCombatantLevelProgress progress(hero, "h", 1, 10);
    EXPECT_FALSE(progress.addXp(50));
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(progress.xp(), 60);

    const auto preview = progress.previewAddXp(250);
    EXPECT_EQ(preview.first->level(), 4);
    EXPECT_EQ(preview.second, 10);
    EXPECT_EQ(progress.level(), 1) << "a preview changes nothing";

    EXPECT_TRUE(progress.addXp(250)) << "crosses levels 2, 3 and 4";
    EXPECT_EQ(progress.level(), 4);
    EXPECT_EQ(progress.xp(), 10);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], &hero);

    EXPECT_TRUE(progress.addXp(progress.xpToNextLevel())) << "exactly the requirement";
    EXPECT_EQ(progress.level(), 5);
    EXPECT_EQ(progress.xp(), 0);
}

TEST_F(LevelProgressTest, BadGrantsAndTheTopLevel)
{
    ASSERT_EQ(load(kFiveLevels), "no failure");
    gate("levelGate = false");
    ProgressionCombatantLevelProgress progress(hero, "h", 3, 40);
    EXPECT_EQ(failure([&] { progress.addXp(60); }), "Adding 60 xp to kara, but max xp addable is 59.");
    EXPECT_EQ(failure([&] { progress.addXp(0); }), "Adding non positive xp to kara.");
    EXPECT_EQ(failure([&] { progress.addXp(-5); }), "Adding non positive xp to kara.");
    EXPECT_EQ(progress.level(), 3);
    EXPECT_EQ(progress.xp(), 40);
    EXPECT_DOUBLE_EQ(progress.progressFraction(), 0.4);

    ProgressionCombatantLevelProgress top(hero, "h", 5, 0);
    EXPECT_TRUE(top.isMaxLevel());
    EXPECT_EQ(top.maxLevel(), 5u);
    EXPECT_EQ(top.maxXpAddable(), 0);
    EXPECT_EQ(failure([&] { top.addXp(1); }), "Adding 1 xp to kara, but max xp addable is 0.");
    EXPECT_EQ(failure([&] { top.addXp(0); }), "Adding non positive xp to kara.");
    EXPECT_EQ(failure([&] { top.xpToNextLevel(); }),
              "ProgressionCombatantLevelProgress::totalXpToLevel() called but at maxLevel.");
}

TEST_F(LevelProgressTest, SavedLevelAboveTheSetIsKeptAtTheTop)
{
    ASSERT_EQ(load(kFiveLevels), "no failure");
    ProgressionCombatantLevelProgress progress(hero, "h", 9, 70);
    EXPECT_EQ(progress.level(), 5);
    EXPECT_EQ(progress.xp(), 0);
    EXPECT_TRUE(progress.isMaxLevel());
}

}  // namespace
