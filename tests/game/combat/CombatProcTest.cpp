#include <gtest/gtest.h>

#include "AntFixture.h"
#include "CombatFixture.h"
#include "combat/CombatProc.h"
#include "common/CLog.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatProcTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        ProcInfoFactory::instance().reload();
    }

    static void procs(const std::string& json)
    {
        section("CombatProc", json);
        ProcInfoFactory::instance().reload();
    }
    static const ProcInfo* proc(const std::string& id) { return ProcInfoFactory::instance().getConfig(id); }
    static int logged(const std::string& message)
    {
        for (const auto& [entry, count] : Vrn::CLog::registry())
            if (entry.message == message) return count;
        return 0;
    }
};

}  // namespace

TEST_F(CombatProcTest, ReadsKeysWithDefaultsAndClamps)
{
    procs(R"json({
        "hit": {"id": "hit", "chance": 1.7, "impact": "damage", "multiplier": 1.5, "target": "combat.all(%1%)",
                "hitDependencies": ["hit", "crit", "hit", 3], "children": ["a", 4, "b"],
                "hitChanceModifiers": [0.5, "x", 0.75, 1.0], "animTrigger": "swing"},
        "low": {"id": "low", "chance": -0.5, "impact": "heal"},
        "none": {"id": "none", "impact": "dispel", "chance": "0.5"},
        "burn": {"id": "burn", "impact": "statusEffect", "statusEffect": "burning", "duration": -1, "multiplier": 2}})json");
    const ProcInfo* hit = proc("hit");
    EXPECT_FLOAT_EQ(hit->m_chance, 1.0f);
    EXPECT_EQ(hit->m_hitDependencies, (std::set<HitDependency>{HitDependency::Hit, HitDependency::Crit}));
    EXPECT_EQ(hit->m_children, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(hit->m_hitChanceModifiers, (std::vector<float>{0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(hit->hasDefaultTarget());
    EXPECT_EQ(hit->m_animTrigger, "swing");
    EXPECT_FLOAT_EQ(proc("low")->m_chance, 0.0f);
    EXPECT_TRUE(proc("low")->hasDefaultTarget());
    EXPECT_FLOAT_EQ(proc("low")->m_multiplier, 0.0f);  // a heal needs no multiplier
    EXPECT_FLOAT_EQ(proc("none")->m_chance, 0.0f);     // a string counts as absent
    EXPECT_EQ(proc("burn")->m_duration, -1);
    EXPECT_EQ(proc("burn")->m_impact, ImpactType::StatusEffect);
}

TEST_F(CombatProcTest, ChecksFailWithTheirMessages)
{
    procs(R"({
        "noImpact": {"id": "noImpact"},
        "badImpact": {"id": "badImpact", "impact": "Damage"},
        "badDependency": {"id": "badDependency", "impact": "heal", "hitDependencies": ["hit", "block"]},
        "noEffect": {"id": "noEffect", "impact": "statusEffect"},
        "noMultiplier": {"id": "noMultiplier", "impact": "damage"},
        "zeroMultiplier": {"id": "zeroMultiplier", "impact": "damage", "multiplier": 0},
        "healDuration": {"id": "healDuration", "impact": "heal", "duration": 2},
        "damageDuration": {"id": "damageDuration", "impact": "damage", "multiplier": 1, "duration": 1}})");
    const struct {
        const char* id;
        const char* message;
    } cases[] = {
        {"noImpact", "keyToImpactType failed for key = ''"},
        {"badImpact", "keyToImpactType failed for key = 'Damage'"},
        {"badDependency", "keyToHitDependency failed for key = 'block'"},
        {"noEffect", "Proc 'noEffect' status effect impact types cannot have an empty status effect id."},
        {"noMultiplier", "Proc 'noMultiplier' impact types expects multiplier > 0, received = 0.000000"},
        {"zeroMultiplier", "Proc 'zeroMultiplier' impact types expects multiplier > 0, received = 0.000000"},
        {"healDuration", "Proc 'healDuration' non-status effect impacts expect a 0 duration, received = 2"},
        {"damageDuration", "Proc 'damageDuration' non-status effect impacts expect a 0 duration, received = 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure([&] { proc(c.id); }), c.message);
        EXPECT_EQ(failure([&] { proc(c.id); }), c.message);  // a failed record is not cached
    }
}

TEST_F(CombatProcTest, ValueWarningsAreRecordedAndTheRecordKept)
{
    procs(R"({"punch": {"id": "punch", "impact": "damage", "multiplier": 1, "value": "nonsense("},
              "poison": {"id": "poison", "impact": "statusEffect", "statusEffect": "dot", "value": "%1% + %2%"}})");
    const std::string ignored = "Proc 'punch' impact type = 'ImpactType::Damage' has a 'value' expression which is intentionally ignored.";
    const std::string illegal = "Proc 'poison', impact type = 'ImpactType::StatusEffect' is illegally using '%1%' in its 'value' expression.";
    const int ignoredBefore = logged(ignored);
    const int illegalBefore = logged(illegal);
    EXPECT_EQ(proc("punch")->m_value.m_text, "nonsense(");
    EXPECT_EQ(proc("poison")->m_statusEffectId, "dot");
    EXPECT_EQ(logged(ignored), ignoredBefore + 1);
    EXPECT_EQ(logged(illegal), illegalBefore + 1);
}

TEST_F(CombatProcTest, ModifiersAndHitDependencies)
{
    const std::vector<float> list{0.5f, 0.75f, 1.0f};
    const struct {
        std::optional<int32_t> level;
        float factor;
    } cases[] = {{std::nullopt, 1.0f}, {0, 0.5f}, {2, 1.0f}, {9, 1.0f}, {-1, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ProcInfo::modifierFor(c.level, list), c.factor);
    EXPECT_FLOAT_EQ(ProcInfo::modifierFor(3, {}), 1.0f);

    ProcInfo child;
    child.m_hitDependencies = {HitDependency::Hit, HitDependency::Crit};
    EXPECT_TRUE(child.hitDependenciesMet({HitDependency::Hit, HitDependency::Crit}));
    EXPECT_TRUE(child.hitDependenciesMet({HitDependency::Miss, HitDependency::Hit, HitDependency::Crit}));
    EXPECT_FALSE(child.hitDependenciesMet({HitDependency::Hit}));
    EXPECT_FALSE(child.hitDependenciesMet({}));
    EXPECT_TRUE(ProcInfo().hitDependenciesMet({}));
}

TEST_F(CombatProcTest, TreesAllowRepeatsAndRefuseAncestors)
{
    procs(R"({"A": {"id": "A", "impact": "heal", "children": ["B", "C"]},
              "B": {"id": "B", "impact": "heal", "children": ["C"]},
              "C": {"id": "C", "impact": "heal"},
              "X": {"id": "X", "impact": "heal", "children": ["Y"]},
              "Y": {"id": "Y", "impact": "heal", "children": ["X"]},
              "S": {"id": "S", "impact": "heal", "children": ["S"]},
              "M": {"id": "M", "impact": "heal", "children": ["missing"]}})");
    const ProcTree tree = buildProcTree("A");
    ASSERT_EQ(tree.m_children.size(), 2u);
    EXPECT_EQ(tree.m_children[0].m_proc->m_id, "B");
    ASSERT_EQ(tree.m_children[0].m_children.size(), 1u);
    EXPECT_EQ(tree.m_children[0].m_children[0].m_proc->m_id, "C");
    EXPECT_EQ(tree.m_children[1].m_proc->m_id, "C");

    EXPECT_EQ(failure([] { buildProcTree("X"); }),
              "Infinite recursion detected with ProcInfo = 'Y' and its children = [X], existing state ids = [X,Y]");
    // The failed build's leftovers are reported at the end of the next build.
    EXPECT_EQ(failure([] { buildProcTree("C"); }), "ProcInfo global state is invalid [X,Y]");
}

namespace {

class CombatProcValueTest : public CombatTest::AntFixture {
protected:
    void TearDown() override
    {
        AntFixture::TearDown();
        ProcInfoFactory::instance().reload();
    }
};

}  // namespace

TEST_F(CombatProcValueTest, ValueExpressionsFillUidsAndFailCleanly)
{
    const Ant a1 = numbered(1), a2 = numbered(2), a4 = numbered(4), a7 = numbered(7);
    section("CombatProc", R"({"heal": {"id": "heal", "impact": "heal", "value": "%2% * 10 + %1%"},
              "target": {"id": "target", "impact": "heal", "value": "%2% * 10"},
              "const": {"id": "const", "impact": "heal", "value": "10"},
              "half": {"id": "half", "impact": "heal", "value": "2.5"},
              "empty": {"id": "empty", "impact": "heal"},
              "two": {"id": "two", "impact": "heal", "value": "1, 2"},
              "text": {"id": "text", "impact": "heal", "value": "'3'"},
              "third": {"id": "third", "impact": "heal", "value": "%3%"},
              "broken": {"id": "broken", "impact": "heal", "value": "%1"}})");
    ProcInfoFactory::instance().reload();
    const auto proc = [](const std::string& id) { return ProcInfoFactory::instance().getConfig(id); };
    EXPECT_FLOAT_EQ(proc("heal")->getValue(a4, a7), 74.0f);
    EXPECT_FLOAT_EQ(proc("target")->getValueForTarget(a7), 70.0f);
    EXPECT_FLOAT_EQ(proc("const")->getValue(a4, a7), 10.0f);  // surplus values are ignored
    EXPECT_FLOAT_EQ(proc("const")->getValueForTarget(a7), 10.0f);
    EXPECT_FLOAT_EQ(proc("half")->getValue(a1, a2), 2.5f);
    EXPECT_FLOAT_EQ(proc("empty")->getValue(a1, a2), 0.0f);
    for (const char* id : {"two", "text", "third", "broken"}) {
        SCOPED_TRACE(id);
        const std::string text = proc(id)->m_value.m_text;
        EXPECT_EQ(failure([&] { proc(id)->getValue(a1, a2); }),
                  "Proc '" + std::string(id) + "' (attacker/target) failed lua: '" + text + "'");
        EXPECT_EQ(failure([&] { proc(id)->getValueForTarget(a2); }),
                  "Proc '" + std::string(id) + "' (target) failed lua: '" + text + "'");
    }
    // The bearer alone: the attacker placeholder is empty, so a text using it fails.
    EXPECT_EQ(failure([&] { proc("heal")->getValueForTarget(a7); }), "Proc 'heal' (target) failed lua: '%2% * 10 + %1%'");
}
