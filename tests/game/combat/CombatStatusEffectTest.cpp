#include <gtest/gtest.h>

#include <sstream>

#include "CombatFixture.h"
#include "combat/CombatProc.h"
#include "combat/CombatStatusEffect.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatStatusEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        section("CombatStatusEffect", R"({
            "burn": {"id": "burn", "type": "dot", "tick": "began", "trigger": "ended",
                     "removal": ["countdown", "dispel", "dispel", 5], "icon": "burn.png", "hidden": "yes"},
            "stuck": {"id": "stuck", "type": "sleep", "removal": ["countdown", "receiveDamage"], "hidden": true},
            "rage": {"id": "rage", "type": "modAttack", "tick": "ended"},
            "regen": {"id": "regen", "type": "hot"},
            "tough": {"id": "tough", "type": "modHealth"},
            "noType": {"id": "noType"},
            "badTick": {"id": "badTick", "type": "dot", "tick": "Began"},
            "badRemoval": {"id": "badRemoval", "type": "dot", "removal": ["dispell"]}})");
        StatusEffectInfoFactory::instance().reload();
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        StatusEffectInfoFactory::instance().reload();
    }

    static ProcInfo proc(const std::string& effect, int32_t duration, float multiplier = 1.0f)
    {
        ProcInfo p;
        p.m_impact = ImpactType::StatusEffect;
        p.m_statusEffectId = effect;
        p.m_duration = duration;
        p.m_multiplier = multiplier;
        return p;
    }
    static std::string printed(const StatusEffect& effect)
    {
        std::ostringstream out;
        out << effect;
        return out.str();
    }
};

}  // namespace

TEST_F(CombatStatusEffectTest, ReadsRecordsAndRefusesBadKeys)
{
    const StatusEffectInfo* burn = StatusEffectInfoFactory::instance().getConfig("burn");
    EXPECT_EQ(burn->m_type, StatusEffectType::DoT);
    EXPECT_EQ(burn->m_tick, TurnPhase::Began);
    EXPECT_EQ(burn->m_trigger, TurnPhase::Ended);
    EXPECT_EQ(burn->m_removal, (std::set<RemovalSource>{RemovalSource::Dispel, RemovalSource::Countdown}));
    EXPECT_EQ(burn->m_icon, "burn.png");
    EXPECT_FALSE(burn->m_hidden);
    const StatusEffectInfo* stuck = StatusEffectInfoFactory::instance().getConfig("stuck");
    EXPECT_TRUE(stuck->m_hidden);
    EXPECT_EQ(stuck->m_tick, kNoTurnPhase);
    EXPECT_EQ(stuck->m_trigger, kNoTurnPhase);

    EXPECT_EQ(failure([] { StatusEffectInfoFactory::instance().getConfig("noType"); }),
              "keyToStatusEffectType failed for key = ''");
    EXPECT_EQ(failure([] { StatusEffectInfoFactory::instance().getConfig("badTick"); }),
              "keyToTurnPhase failed for key = 'Began'");
    EXPECT_EQ(failure([] { StatusEffectInfoFactory::instance().getConfig("badRemoval"); }),
              "keyToRemovalSource failed for key = 'dispell'");
}

TEST_F(CombatStatusEffectTest, TimedPermanentAndExpiredEffects)
{
    const ProcInfo twoTurns = proc("burn", 2, 1.5f);
    StatusEffect burn(3, &twoTurns, 12, 1.0f);
    EXPECT_EQ(printed(burn), "{id='burn', uid=12, type=StatusEffectType::DoT, mult=1.5, left=2}");
    EXPECT_FALSE(burn.shouldRemove(RemovalSource::Countdown));
    EXPECT_TRUE(burn.shouldRemove(RemovalSource::Dispel));
    EXPECT_FALSE(burn.shouldRemove(RemovalSource::ReceiveDamage));
    burn.tick();
    burn.tick();
    EXPECT_TRUE(burn.isExpired());
    EXPECT_TRUE(burn.shouldRemove(RemovalSource::Countdown));
    burn.tick();
    EXPECT_EQ(burn.remaining(), 0);
    EXPECT_EQ(printed(burn), "{id='burn', uid=12, type=StatusEffectType::DoT, mult=1.5}");

    const ProcInfo forever = proc("burn", -1);
    StatusEffect permanent(3, &forever, 13, 1.0f);
    EXPECT_FALSE(permanent.isTimed());
    permanent.tick();
    EXPECT_EQ(permanent.remaining(), -1);
    EXPECT_FALSE(permanent.shouldRemove(RemovalSource::Countdown));
    EXPECT_EQ(printed(permanent), "{id='burn', uid=13, type=StatusEffectType::DoT, mult=1, left=-1}");

    const ProcInfo none = proc("burn", 0);
    EXPECT_TRUE(StatusEffect(3, &none, 14, 1.0f).shouldRemove(RemovalSource::Countdown));

    ProcInfo missing = proc("frozen", 1);
    EXPECT_EQ(failure([&] { StatusEffect(3, &missing, 15, 1.0f); }), "Config empty for id frozen in CombatStatusEffect");
}

TEST_F(CombatStatusEffectTest, BuffsAndDebuffs)
{
    const struct {
        const char* effect;
        float procMultiplier, strength;
        bool buff, debuff;
    } cases[] = {
        {"rage", 0.8f, 1.25f, true, false},  // multiplier 1.0
        {"rage", 0.8f, 1.2f, false, true},
        {"regen", 1.0f, 1.0f, true, false},
        {"burn", 2.0f, 1.0f, false, true},
        {"stuck", 1.0f, 1.0f, false, true},
        {"tough", 0.5f, 1.0f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " " + std::to_string(c.strength));
        const ProcInfo p = proc(c.effect, 1, c.procMultiplier);
        const StatusEffect effect(1, &p, 2, c.strength);
        EXPECT_EQ(effect.isOfKind(false), c.buff);
        EXPECT_EQ(effect.isOfKind(true), c.debuff);
    }
}
