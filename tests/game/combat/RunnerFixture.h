#pragma once
// Battles for tests: a small arena of formations, heroes and enemies built from configuration
// sections, a roster hero, and an arena stand-in that answers each of the runner's cues.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CombatFixture.h"
#include "combat/CombatAction.h"
#include "combat/CombatArena.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatFormation.h"
#include "combat/CombatNpc.h"
#include "combat/CombatProc.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatRunner.h"
#include "combat/CombatSkin.h"
#include "combat/CombatStatBoostGroup.h"
#include "combat/CombatStats.h"
#include "combat/CombatStatusEffect.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"

namespace CombatTest {

// A hero of the roster fighting with one action.
class PartyHero : public Vrn::Combat::RosterHero {
public:
    explicit PartyHero(std::string id, std::string action = "punch", std::string ultimate = {})
        : m_id(std::move(id)), m_action(std::move(action)), m_ultimate(std::move(ultimate))
    {
    }
    const std::string& getId() const override { return m_id; }
    std::string getModelId() const override { return m_id + "Model"; }
    std::string getPortrait() const override { return m_id + ".png"; }
    std::string getSelectedUltimate() const override { return {}; }
    int64_t getLevel() const override { return 1; }
    int64_t getRank() const override { return 1; }
    int64_t getRarityTier() const override { return 1; }
    std::set<Vrn::Combat::AbilityParam> getAbilities() const override
    {
        std::set<Vrn::Combat::AbilityParam> abilities{Vrn::Combat::AbilityParam(Vrn::Combat::AbilityType::Action, m_action)};
        if (!m_ultimate.empty()) abilities.emplace(Vrn::Combat::AbilityType::Ultimate, m_ultimate);
        return abilities;
    }

private:
    std::string m_id;
    std::string m_action;
    std::string m_ultimate;
};

class RunnerFixture : public ::testing::Test {
protected:
    // A combatant record: stats at level 1 of constant curves, a skin, and an NPC record.
    void combatant(const std::string& id, int64_t speed, int64_t health, int64_t attack, const char* action = "punch",
                   int64_t energy = 10)
    {
        for (int64_t value : {speed, health, attack, energy}) m_curves.insert(value);
        m_stats[id] = "{\"id\": \"" + id + "\", \"healthCurve\": \"v" + std::to_string(health) + "\", \"speedCurve\": \"v" +
                      std::to_string(speed) + "\", \"energyCurve\": \"v" + std::to_string(energy) + "\", \"attackDamageCurve\": \"v" +
                      std::to_string(attack) + "\", \"fallbackMult\": {\"rank\": [1], \"rarity\": [1]}, \"evasion\": 0, \"accuracy\": 1, \"critAccuracy\": 0}";
        m_npcs[id] = std::string("{\"id\": \"") + id + "\", \"actions\": [\"" + action + "\"]}";
    }

    // Loads the records with the arena text (formations and NPCs) given.
    void load(const std::string& arenaBody)
    {
        m_curves.insert(10);
        std::string curves, stats, skins, npcs;
        for (int64_t value : m_curves)
            curves += (curves.empty() ? "" : ",") + std::string("\"v") + std::to_string(value) +
                      "\": {\"expression\": \"" + std::to_string(value) + "\"}";
        for (const auto& [id, text] : m_stats) {
            stats += (stats.empty() ? "" : ",") + ("\"" + id + "\": " + text);
            skins += (skins.empty() ? "" : ",") + ("\"" + id + "\": {\"id\": \"" + id + "\", \"model\": \"m\"}");
        }
        for (const auto& [id, text] : m_npcs) npcs += (npcs.empty() ? "" : ",") + ("\"" + id + "\": " + text);
        section("CombatStatCurve", "{" + curves + "}");
        section("CombatStats", "{" + stats + "}");
        section("CombatSkin", "{" + skins + "}");
        section("CombatNpc", "{" + npcs + "}");
        section("CombatAction", R"({
            "punch": {"id": "punch", "effects": ["hit"], "regularSequence": "s", "regularCamera": "c"},
            "zap": {"id": "zap", "effects": ["hit", "burn"], "regularSequence": "s", "regularCamera": "c"},
            "lull": {"id": "lull", "effects": ["doze"], "regularSequence": "s", "regularCamera": "c"},
            "ward": {"id": "ward", "passive": true, "effects": ["calm"]},
            "prick": {"id": "prick", "effects": ["sting", "hit"], "regularSequence": "s", "regularCamera": "c"},
            "mend": {"id": "mend", "effects": ["mend"], "regularSequence": "s", "regularCamera": "c"},
            "blast": {"id": "blast", "ultimate": true, "effects": ["hit"], "regularSequence": "s", "regularCamera": "c"}})");
        section("CombatProc", R"({
            "hit": {"id": "hit", "chance": 1, "impact": "damage", "multiplier": 1},
            "burn": {"id": "burn", "chance": 1, "impact": "statusEffect", "statusEffect": "burn", "multiplier": 1,
                     "duration": 2, "value": "5"},
            "calm": {"id": "calm", "chance": 1, "impact": "statusEffect", "statusEffect": "calm", "multiplier": 1,
                     "duration": 5, "target": "{%1%}"},
            "sting": {"id": "sting", "chance": 1, "impact": "statusEffect", "statusEffect": "echo", "multiplier": 1,
                      "duration": 3, "value": "0"},
            "mend": {"id": "mend", "chance": 1, "impact": "heal", "multiplier": 1, "value": "20.5", "target": "{%1%}"},
            "enthral": {"id": "enthral", "chance": 1, "impact": "statusEffect", "statusEffect": "charm",
                        "multiplier": 1, "duration": 2},
            "doze": {"id": "doze", "chance": 1, "impact": "statusEffect", "statusEffect": "sleep", "multiplier": 1,
                     "duration": 1}})");
        section("CombatStatusEffect", R"({
            "burn": {"id": "burn", "type": "dot", "tick": "ended", "trigger": "began", "removal": ["countdown"]},
            "sleep": {"id": "sleep", "type": "sleep", "tick": "ended", "removal": ["countdown"]},
            "calm": {"id": "calm", "type": "modResistSleep"},
            "charm": {"id": "charm", "type": "charm", "tick": "ended", "removal": ["countdown"]},
            "echo": {"id": "echo", "type": "dot", "trigger": "receiveDamage"}})");
        std::string formations;
        for (const char* id : {"p1", "p2", "p3", "e1", "e2", "e3"})
            formations += (formations.empty() ? "" : ",") + ("\"" + std::string(id) + "\": {\"id\": \"" + id +
                                                             "\", \"activeLoc\": \"loc_" + id + "\"}");
        section("CombatFormation", "{" + formations + "}");
        // A party of one unless the arena says otherwise.
        const std::string limits = arenaBody.find("\"limits\"") == std::string::npos ? "\"limits\": [1, 1], " : "";
        section("CombatArena", "{\"arena\": {\"id\": \"arena\", " + limits + arenaBody + "}}");
        section("CombatEffectiveness", "[]");
        reloadTables();
    }

    // One position a side: the party's "p1" against the goon on "e1".
    void loadDuel() { load(R"("team0Formation": [["p1"]], "team1Formation": [["e1"]], "npcs": [{"id": "goon", "formation": "e1"}])"); }

    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        reloadTables();
        Vrn::Combat::Runner::setObjectiveReporter(nullptr);
    }

    static void reloadTables()
    {
        using namespace Vrn::Combat;
        StatCurveFactory::instance().reload();
        StatsFactory::instance().reload();
        SkinInfoFactory::instance().reload();
        NpcInfoFactory::instance().reload();
        ActionInfoFactory::instance().reload();
        ProcInfoFactory::instance().reload();
        StatusEffectInfoFactory::instance().reload();
        FormationInfoFactory::instance().reload();
        ArenaInfoFactory::instance().reload();
    }

    static const Vrn::Combat::ArenaInfo* arena() { return Vrn::Combat::ArenaInfoFactory::instance().getConfig("arena"); }
    static const Vrn::Combat::FormationInfo* position(const std::string& id)
    {
        return Vrn::Combat::FormationInfoFactory::instance().getConfig(id);
    }

    // A simulated runner set up with the party on the positions named.
    std::unique_ptr<Vrn::Combat::Runner> runner(const std::vector<std::pair<const PartyHero*, const char*>>& party,
                                                uint64_t seed = 1, bool simulated = true)
    {
        auto made = std::make_unique<Vrn::Combat::Runner>(arena(), seed);
        made->setSimulated(simulated);
        Vrn::Combat::Runner::Party members;
        for (const auto& [hero, at] : party) members.emplace_back(hero, position(at));
        made->setUpTeams(members, m_boosts);
        return made;
    }

    std::set<int64_t> m_curves;
    std::map<std::string, std::string> m_stats;
    std::map<std::string, std::string> m_npcs;
    Vrn::Combat::StatBoostGroup m_boosts;
};

// Stands in for the arena and the HUD: records every note of the runner and answers each cue
// with its awaited note once the current delivery is over.
class AnsweringArena : public Vrn::Lifetime {
public:
    AnsweringArena();
    ~AnsweringArena();

    // Posts the answers queued so far, and those they lead to, until none is left or the
    // condition holds.
    void pump(const std::function<bool()>& until = {});

    std::vector<std::string> events;
    std::vector<std::string> hud;

private:
    template <class Note>
    void hear(std::vector<std::string>& into, std::string name, std::function<void()> answer = {});

    std::deque<std::function<void()>> m_answers;
};

}  // namespace CombatTest
