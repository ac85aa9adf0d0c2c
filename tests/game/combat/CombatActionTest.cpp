#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "combat/CombatAction.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        section("CombatAction", R"json({
            "a": {"id": "a", "priority": 5, "regularSequence": "seqA", "regularCamera": "camA", "effects": ["p1", 2, "p2"]},
            "b": {"id": "b", "priority": 5, "regularSequence": "seqB", "regularCamera": "camB", "critSequence": "ignored"},
            "z": {"id": "z", "priority": 9, "ultimate": true, "regularSequence": "s", "regularCamera": "c"},
            "p": {"id": "p", "priority": 1, "passive": true, "ultimate": true},
            "mapped": {"id": "mapped", "regularSequence": "seq", "regularCamera": "cam",
                       "regularSequenceMapping": {"boss": "bossSeq", "": "ownDefault", "nux": 3},
                       "critSequenceMapping": {"boss": "bossCrit"}, "critSequence": "critDefault",
                       "critCameraAnimMapping": {"": "critCam"}, "critCamera": "unused"},
            "slow": {"id": "slow", "cooldown": 2, "regularSequence": "s", "regularCamera": "c"},
            "late": {"id": "late", "initialCooldown": 1, "regularSequence": "s", "regularCamera": "c"},
            "zero": {"id": "zero", "prerequisite": "0", "regularSequence": "s", "regularCamera": "c"},
            "nil": {"id": "nil", "prerequisite": "nil", "regularSequence": "s", "regularCamera": "c"},
            "broken": {"id": "broken", "prerequisite": "error('x')", "regularSequence": "s", "regularCamera": "c"},
            "odd": {"id": "odd", "prerequisite": "math.fmod(%1%, 2) == 1", "regularSequence": "s", "regularCamera": "c"},
            "noSequence": {"id": "noSequence", "regularCamera": "c"},
            "noCamera": {"id": "noCamera", "regularSequence": "s", "regularSequenceMapping": {"": "x"}}})json");
        ActionInfoFactory::instance().reload();
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        ActionInfoFactory::instance().reload();
    }
    static const ActionInfo* info(const std::string& id) { return ActionInfoFactory::instance().getConfig(id); }
    using Mapping = std::map<std::string, std::string>;
};

}  // namespace

TEST_F(CombatActionTest, TypesMappingsAndChecks)
{
    EXPECT_EQ(info("p")->m_type, AbilityType::Passive);  // passive wins over ultimate
    EXPECT_EQ(info("z")->m_type, AbilityType::Ultimate);
    EXPECT_EQ(info("a")->m_type, AbilityType::Action);
    EXPECT_EQ(info("a")->m_effects, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(info("a")->m_prerequisiteDefault);
    EXPECT_EQ(info("p")->m_regularSequenceMapping, (Mapping{{"", ""}}));

    // Crit mappings copy the regular ones; "critSequence" alone has no effect.
    EXPECT_EQ(info("b")->m_critSequenceMapping, (Mapping{{"", "seqB"}}));
    EXPECT_EQ(info("b")->m_critCameraAnimMapping, (Mapping{{"", "camB"}}));

    const ActionInfo* mapped = info("mapped");
    EXPECT_EQ(mapped->m_regularSequenceMapping, (Mapping{{"", "ownDefault"}, {"boss", "bossSeq"}, {"nux", ""}}));
    EXPECT_EQ(mapped->m_regularCameraAnimMapping, (Mapping{{"", "cam"}}));
    EXPECT_EQ(mapped->m_critSequenceMapping, (Mapping{{"", "critDefault"}, {"boss", "bossCrit"}}));
    EXPECT_EQ(mapped->m_critCameraAnimMapping, (Mapping{{"", "critCam"}}));

    EXPECT_EQ(failure([] { info("noSequence"); }),
              "Action 'noSequence' is not a passive and must have non-empty 'regularSequence'");
    EXPECT_EQ(failure([] { info("noCamera"); }),
              "Action 'noCamera' is not a passive and must have a non-empty 'regularCamera'");
}

TEST_F(CombatActionTest, CooldownsAndPrerequisites)
{
    ActionState slow("slow");
    EXPECT_TRUE(slow.canUse(1));
    slow.startCooldown();
    EXPECT_FALSE(slow.canUse(1));
    slow.tickCooldown();
    EXPECT_FALSE(slow.canUse(1));
    slow.tickCooldown();
    EXPECT_TRUE(slow.canUse(1));
    slow.tickCooldown();
    EXPECT_EQ(slow.cooldownRemaining(), 0);

    ActionState late("late", 2);
    EXPECT_EQ(late.levelIndex(), 2);
    EXPECT_FALSE(late.canUse(1));
    late.tickCooldown();
    EXPECT_TRUE(late.canUse(1));
    late.startCooldown();
    EXPECT_TRUE(late.canUse(1));

    EXPECT_TRUE(ActionState("zero").canUse(1));
    EXPECT_FALSE(ActionState("nil").canUse(1));
    EXPECT_TRUE(ActionState("broken").canUse(1));
    EXPECT_TRUE(ActionState("odd").canUse(3));
    EXPECT_FALSE(ActionState("odd").canUse(4));
}

TEST_F(CombatActionTest, UltimatesFirstThenPriorityThenId)
{
    std::vector<ActionState> actions{ActionState("b"), ActionState("z"), ActionState("a"), ActionState("p")};
    std::sort(actions.begin(), actions.end());
    std::vector<std::string> ids;
    for (const ActionState& action : actions) ids.push_back(action.info()->m_id);
    EXPECT_EQ(ids, (std::vector<std::string>{"z", "p", "a", "b"}));
}
