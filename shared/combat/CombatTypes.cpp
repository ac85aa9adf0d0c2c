#include "combat/CombatTypes.h"

#include <map>
#include <ostream>

#include "common/DLog.h"

namespace Vrn::Combat {

namespace {

// One enumeration's names by number; a number without a name fails with the given message.
template <class E, std::size_t N>
std::ostream& printName(std::ostream& out, E value, const char* const (&names)[N], const char* failure)
{
    const auto number = static_cast<int32_t>(value);
    if (number < 0 || static_cast<std::size_t>(number) >= N || names[number] == nullptr) VRN_FAIL(failure, number);
    return out << names[number];
}

template <class E>
E parseKey(const std::map<std::string, E>& keys, const char* parser, const std::string& key)
{
    const auto it = keys.find(key);
    if (it == keys.end()) VRN_FAIL("%s failed for key = '%s'", parser, key.c_str());
    return it->second;
}

const std::map<std::string, Outcome> kOutcomeKeys{
    {"victory", Outcome::Victory}, {"defeated", Outcome::Defeated}, {"failedTurns", Outcome::FailedTurns}};
const std::map<std::string, HitDependency> kHitDependencyKeys{{"resist", HitDependency::Resist},
                                                              {"miss", HitDependency::Miss},
                                                              {"hit", HitDependency::Hit},
                                                              {"crit", HitDependency::Crit}};
const std::map<std::string, ImpactType> kImpactKeys{{"damage", ImpactType::Damage},
                                                    {"heal", ImpactType::Heal},
                                                    {"dispel", ImpactType::Dispel},
                                                    {"statusEffect", ImpactType::StatusEffect}};
const std::map<std::string, RemovalSource> kRemovalKeys{{"dispel", RemovalSource::Dispel},
                                                        {"receiveDamage", RemovalSource::ReceiveDamage},
                                                        {"dealDamage", RemovalSource::DealDamage},
                                                        {"attemptAction", RemovalSource::AttemptAction},
                                                        {"countdown", RemovalSource::Countdown}};
const std::map<std::string, TurnPhase> kTurnPhaseKeys{{"began", TurnPhase::Began},
                                                      {"ended", TurnPhase::Ended},
                                                      {"receiveDamage", TurnPhase::ReceiveDamage},
                                                      {"dealDamage", TurnPhase::DealDamage}};
const std::map<std::string, StatusEffectType> kStatusEffectKeys{
    {"modHealth", StatusEffectType::ModHealth},
    {"modEnergy", StatusEffectType::ModEnergy},
    {"modAttack", StatusEffectType::ModAttack},
    {"modEvasion", StatusEffectType::ModEvasion},
    {"modAccuracy", StatusEffectType::ModAccuracy},
    {"modCritAccuracy", StatusEffectType::ModCritAccuracy},
    {"modCritMultiplier", StatusEffectType::ModCritMultiplier},
    {"hot", StatusEffectType::HoT},
    {"dot", StatusEffectType::DoT},
    {"sleep", StatusEffectType::Sleep},
    {"charm", StatusEffectType::Charm},
    {"modResistDot", StatusEffectType::ModResistDoT},
    {"modResistSleep", StatusEffectType::ModResistSleep},
    {"modResistCharm", StatusEffectType::ModResistCharm}};
const std::map<std::string, ArenaType> kArenaKeys{
    {"standard", ArenaType::Standard}, {"boss", ArenaType::Boss}, {"nux", ArenaType::Nux}};

const char* const kStatKeys[] = {"health",   "speed",   "energy",       "attack",
                                 "accuracy", "evasion", "critAccuracy", "critMultiplier"};
const std::map<std::string, StatType> kStatKeyMap{
    {kStatKeys[0], StatType::Health},   {kStatKeys[1], StatType::Speed},
    {kStatKeys[2], StatType::Energy},   {kStatKeys[3], StatType::Attack},
    {kStatKeys[4], StatType::Accuracy}, {kStatKeys[5], StatType::Evasion},
    {kStatKeys[6], StatType::CritAccuracy}, {kStatKeys[7], StatType::CritMultiplier}};

}  // namespace

std::ostream& operator<<(std::ostream& out, Team value)
{
    static const char* const names[] = {"Team::Team0", "Team::Team1"};
    return printName(out, value, names, "Unhandled Team [%d]");
}

std::ostream& operator<<(std::ostream& out, State value)
{
    static const char* const names[] = {
        "State::Loading",          "State::Intro",           "State::PlayerIntro",
        "State::EnemyIntro",       "State::EnemyIntroDialog", "State::Passives",
        "State::AttackPhaseBegan", "State::TurnBeginningFeedback", "State::AttackSelect",
        "State::AttackSkip",       "State::AttackBegan",     "State::AttackEnded",
        "State::TurnEndingFeedback", "State::AttackPhaseEnded", "State::VictoryOutcome",
        "State::VictoryDialog",    "State::VictoryOutro",    "State::DefeatedOutcome",
        "State::DefeatedDialog",   "State::DefeatedOutro",   "State::FailedTurnsOutcome",
        "State::FailedTurnsDialog", "State::FailedTurnsOutro", "State::Victory",
        "State::Defeated",         "State::FailedTurns"};
    return printName(out, value, names, "Unhandled State = %d");
}

std::ostream& operator<<(std::ostream& out, NextAttackState value)
{
    static const char* const names[] = {"NextAttackState::QueueTurnBegan", "NextAttackState::QueueTurnEnded",
                                        "NextAttackState::HoldTurnBegan", "NextAttackState::HoldTurnEnded",
                                        "NextAttackState::Auto"};
    return printName(out, value, names, "Unhandled NextAttackState = %d");
}

std::ostream& operator<<(std::ostream& out, IdleState value)
{
    static const char* const names[] = {"IdleState::Normal", "IdleState::LowHealth", "IdleState::Sleep",
                                        "IdleState::Charmed"};
    return printName(out, value, names, "Unhandled IdleState [%d]");
}

std::ostream& operator<<(std::ostream& out, PlaybackSpeed value)
{
    switch (value) {
    case PlaybackSpeed::Paused: return out << "PlaybackSpeed::Paused";
    case PlaybackSpeed::Normal: return out << "PlaybackSpeed::Normal";
    case PlaybackSpeed::Fast: return out << "PlaybackSpeed::Fast";
    case PlaybackSpeed::Bonkers: return out << "PlaybackSpeed::Bonkers";
    }
    VRN_FAIL("Unhandled PlaybackSpeed [%d]", static_cast<int32_t>(value));
    return out;
}

std::ostream& operator<<(std::ostream& out, HitDependency value)
{
    static const char* const names[] = {"HitDependency::Resist", "HitDependency::Miss", "HitDependency::Hit",
                                        "HitDependency::Crit"};
    return printName(out, value, names, "Unhandled HitDependency [%d]");
}

std::ostream& operator<<(std::ostream& out, ImpactType value)
{
    static const char* const names[] = {"ImpactType::Damage", "ImpactType::Heal", "ImpactType::Dispel",
                                        "ImpactType::StatusEffect"};
    return printName(out, value, names, "Unhandled ImpactType [%d]");
}

std::ostream& operator<<(std::ostream& out, StatusEffectType value)
{
    static const char* const names[] = {
        "StatusEffectType::ModHealth",      "StatusEffectType::ModEnergy",
        "StatusEffectType::ModAttack",      "StatusEffectType::ModEvasion",
        "StatusEffectType::ModAccuracy",    "StatusEffectType::ModCritAccuracy",
        "StatusEffectType::ModCritMultiplier", "StatusEffectType::HoT",
        "StatusEffectType::DoT",            "StatusEffectType::Sleep",
        "StatusEffectType::Charm",          "StatusEffectType::ModResistDoT",
        "StatusEffectType::ModResistSleep", "StatusEffectType::ModResistCharm",
        "StatusEffectType::Any"};
    return printName(out, value, names, "Unhandled StatusEffectType [%d]");
}

std::ostream& operator<<(std::ostream& out, MeterChangeType value)
{
    static const char* const names[] = {"MeterChangeType::Damage", "MeterChangeType::Heal",
                                        "MeterChangeType::Energy"};
    return printName(out, value, names, "Unhandled MeterChangeType [%d]");
}

std::ostream& operator<<(std::ostream& out, StatType value)
{
    static const char* const names[] = {"StatType::Health",       "StatType::Speed",  "StatType::Energy",
                                        "StatType::Attack",       "StatType::Accuracy", "StatType::Evasion",
                                        "StatType::CritAccuracy", "StatType::CritMultiplier"};
    return printName(out, value, names, "Unhandled StatType [%d]");
}

Outcome keyToOutcome(const std::string& key) { return parseKey(kOutcomeKeys, "keyToOutcome", key); }
HitDependency keyToHitDependency(const std::string& key)
{
    return parseKey(kHitDependencyKeys, "keyToHitDependency", key);
}
ImpactType keyToImpactType(const std::string& key) { return parseKey(kImpactKeys, "keyToImpactType", key); }
RemovalSource keyToRemovalSource(const std::string& key)
{
    return parseKey(kRemovalKeys, "keyToRemovalSource", key);
}
TurnPhase keyToTurnPhase(const std::string& key) { return parseKey(kTurnPhaseKeys, "keyToTurnPhase", key); }
StatusEffectType keyToStatusEffectType(const std::string& key)
{
    return parseKey(kStatusEffectKeys, "keyToStatusEffectType", key);
}
ArenaType keyToArenaType(const std::string& key) { return parseKey(kArenaKeys, "keyToArenaType", key); }
StatType keyToStatType(const std::string& key) { return parseKey(kStatKeyMap, "keyToStatType", key); }

const char* statKey(StatType type)
{
    const auto number = static_cast<int32_t>(type);
    return number >= 0 && number < 8 ? kStatKeys[number] : "";
}

Team otherTeam(const Team& team) { return team == Team::Team0 ? Team::Team1 : Team::Team0; }

}  // namespace Vrn::Combat
