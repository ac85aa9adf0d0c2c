#include <gtest/gtest.h>

#include <sstream>

#include "CombatFixture.h"
#include "combat/CombatAbilityParam.h"
#include "combat/CombatTypes.h"

using namespace Vrn::Combat;
using CombatTest::failure;

namespace {

template <class T>
std::string printed(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

TEST(CombatTypes, KeysParseToTheirOwnParsersNumbers)
{
    EXPECT_EQ(keyToStatType("critMultiplier"), StatType::CritMultiplier);
    EXPECT_EQ(keyToStatusEffectType("modResistDot"), StatusEffectType::ModResistDoT);
    EXPECT_EQ(keyToStatusEffectType("hot"), StatusEffectType::HoT);
    EXPECT_EQ(keyToStatusEffectType("dot"), StatusEffectType::DoT);
    // Shared keys give each parser its own number.
    EXPECT_EQ(keyToRemovalSource("receiveDamage"), RemovalSource::ReceiveDamage);
    EXPECT_EQ(static_cast<int>(keyToRemovalSource("dealDamage")), 2);
    EXPECT_EQ(static_cast<int>(keyToTurnPhase("receiveDamage")), 2);
    EXPECT_EQ(static_cast<int>(keyToTurnPhase("dealDamage")), 3);
    EXPECT_EQ(keyToOutcome("failedTurns"), Outcome::FailedTurns);
    EXPECT_EQ(keyToHitDependency("crit"), HitDependency::Crit);
    EXPECT_EQ(keyToImpactType("statusEffect"), ImpactType::StatusEffect);
    EXPECT_EQ(keyToArenaType("nux"), ArenaType::Nux);
}

TEST(CombatTypes, UnknownKeysFailNamingTheParserAndTheKey)
{
    const struct {
        std::function<void()> parse;
        const char* message;
    } cases[] = {
        {[] { keyToStatType("Health"); }, "keyToStatType failed for key = 'Health'"},
        {[] { keyToStatusEffectType("modResistDoT"); }, "keyToStatusEffectType failed for key = 'modResistDoT'"},
        {[] { keyToStatusEffectType("any"); }, "keyToStatusEffectType failed for key = 'any'"},
        {[] { keyToOutcome("none"); }, "keyToOutcome failed for key = 'none'"},
        {[] { keyToHitDependency(""); }, "keyToHitDependency failed for key = ''"},
        {[] { keyToImpactType(""); }, "keyToImpactType failed for key = ''"},
        {[] { keyToRemovalSource(""); }, "keyToRemovalSource failed for key = ''"},
        {[] { keyToTurnPhase(""); }, "keyToTurnPhase failed for key = ''"},
        {[] { keyToArenaType(""); }, "keyToArenaType failed for key = ''"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure(c.parse), c.message);
}

TEST(CombatTypes, PrintedNamesAndUnhandledValues)
{
    EXPECT_EQ(printed(StatType::Health), "StatType::Health");
    EXPECT_EQ(printed(StatusEffectType::ModResistDoT), "StatusEffectType::ModResistDoT");
    EXPECT_EQ(printed(State::FailedTurns), "State::FailedTurns");
    EXPECT_EQ(printed(PlaybackSpeed::Bonkers), "PlaybackSpeed::Bonkers");
    EXPECT_EQ(static_cast<int>(PlaybackSpeed::Bonkers), 400);
    EXPECT_EQ(printed(Team::Team1), "Team::Team1");

    EXPECT_EQ(failure([] { printed(static_cast<PlaybackSpeed>(300)); }), "Unhandled PlaybackSpeed [300]");
    EXPECT_EQ(failure([] { printed(static_cast<Team>(2)); }), "Unhandled Team [2]");
    EXPECT_EQ(failure([] { printed(static_cast<State>(26)); }), "Unhandled State = 26");
    EXPECT_EQ(failure([] { printed(static_cast<NextAttackState>(-1)); }), "Unhandled NextAttackState = -1");
    EXPECT_EQ(failure([] { printed(static_cast<StatType>(8)); }), "Unhandled StatType [8]");
}

TEST(CombatTypes, OtherTeamSwapsSides)
{
    EXPECT_EQ(otherTeam(Team::Team0), Team::Team1);
    EXPECT_EQ(otherTeam(Team::Team1), Team::Team0);
}

TEST(CombatAbilityParam, LevelIsStoredZeroBasedAndPrinted)
{
    const AbilityParam leveled(AbilityType::Passive, "regen", 3);
    EXPECT_EQ(leveled.m_levelIndex, 2);
    EXPECT_EQ(printed(leveled), "{type=AbilityType::Passive,id=regen,level=2}");
    EXPECT_EQ(printed(AbilityParam(AbilityType::Action, "punch", 1)), "{type=AbilityType::Action,id=punch,level=0}");
    EXPECT_EQ(printed(AbilityParam(AbilityType::Passive, "regen")), "{type=AbilityType::Passive,id=regen}");
    EXPECT_EQ(failure([] { AbilityParam(AbilityType::Action, "x", 0); }),
              "Expected level to be supplied as a 1-indexed value. Received = 0");
    EXPECT_EQ(failure([] { AbilityParam(AbilityType::Action, "x", -3); }),
              "Expected level to be supplied as a 1-indexed value. Received = -3");
    EXPECT_EQ(failure([] { printed(static_cast<AbilityType>(4)); }), "Unhandled AbilityType [4]");
}

TEST(CombatAbilityParam, SetsOrderByActionIdAlone)
{
    const std::set<AbilityParam> abilities{{AbilityType::Action, "punch2"},
                                           {AbilityType::Ultimate, "punch", 4},
                                           {AbilityType::Action, "Punch"},
                                           {AbilityType::Passive, "punch", 1}};
    ASSERT_EQ(abilities.size(), 3u);
    auto it = abilities.begin();
    EXPECT_EQ(it->m_actionId, "Punch");
    EXPECT_EQ((++it)->m_actionId, "punch");
    EXPECT_EQ(it->m_abilityType, AbilityType::Ultimate);  // the first inserted stays
    EXPECT_EQ((++it)->m_actionId, "punch2");
}

TEST(CombatAbilityParam, APowerGivesTheActionItsSetNamesAtItsTier)
{
    const struct {
        const char* powerSet;
        AbilityType type;
        const char* actionId;
    } cases[] = {
        {R"({"id": "s", "action": "punch"})", AbilityType::Action, "punch"},
        {R"({"id": "s", "passive": "regen"})", AbilityType::Passive, "regen"},
        {R"({"id": "s", "ultimate": "nova", "action": ""})", AbilityType::Ultimate, "nova"},
        {R"({"id": "s"})", AbilityType::Unknown, ""},
    };
    for (const auto& c : cases) {
        const AbilityParam ability = AbilityParam::fromPower(Vrn::JsonMap(c.powerSet), 3);
        EXPECT_EQ(ability.m_abilityType, c.type) << c.powerSet;
        EXPECT_EQ(ability.m_actionId, c.actionId);
        EXPECT_EQ(ability.m_levelIndex, 2);
    }
}
