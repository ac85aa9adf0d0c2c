#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "combat/CombatEvents.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNotifications.h"
#include "support/LogCapture.h"

using namespace Vrn::Combat;
using CombatTest::section;

namespace {

// Every meter change and attack the HUD and the arena hear, as text.
struct Watcher : Vrn::Lifetime {
    std::vector<std::string> meters;
    std::vector<std::string> attacks;
    std::vector<int64_t> ultimates;

    Watcher()
    {
        auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
        nc.subscribe<UI::MeterChanged>(Vrn::LifetimeCallback<void(const UI::MeterChanged&)>(
            [](Watcher& self, const UI::MeterChanged& n) {
                std::ostringstream out;
                out << n.combatant->getId() << " " << n.type << " " << n.oldValue << ".." << n.newValue << "/"
                    << n.maxValue << " excess " << n.excess << (n.critical ? " crit" : "");
                self.meters.push_back(out.str());
            },
            *this));
        nc.subscribe<Event::Attack>(Vrn::LifetimeCallback<void(const Event::Attack&)>(
            [](Watcher& self, const Event::Attack& n) {
                self.attacks.push_back(n.attacker->getId() + " " + n.action->m_id);
            },
            *this));
        nc.subscribe<UI::UltimateActivated>(Vrn::LifetimeCallback<void(const UI::UltimateActivated&)>(
            [](Watcher& self, const UI::UltimateActivated& n) { self.ultimates.push_back(n.uid); }, *this));
    }
    ~Watcher() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
};

class RunnerImpactTest : public CombatTest::RunnerFixture {
protected:
    void SetUp() override
    {
        Runner::setObjectiveReporter([this](const std::string& event, const std::string& parameter, int64_t amount) {
            m_objectives.push_back(event + " " + parameter + " " + std::to_string(amount));
        });
    }
    void TearDown() override
    {
        section("CombatGlobals", R"({"winChanceThreshold": [0.2, 0.5, 0.8]})");
        Globals::instance().load();
        RunnerFixture::TearDown();
        EffectivenessTable::instance().reload();
    }
    static void globals(const std::string& body)
    {
        section("CombatGlobals", "{\"winChanceThreshold\": [0.2, 0.5, 0.8], " + body + "}");
        Globals::instance().load();
    }

    // A live duel of the ace against the goon, its notes heard by the watcher.
    std::unique_ptr<Runner> liveDuel(const CombatTest::PartyHero& ace)
    {
        loadDuel();
        return runner({{&ace, "p1"}}, 2, false);
    }

    std::vector<std::string> m_objectives;
};

TEST_F(RunnerImpactTest, DamageBeyondTheRemainingHealthIsExcessAndTheDefeatedLoseTheirTurns)
{
    combatant("ace", 1, 100, 50);
    combatant("goon", 1, 30, 10);
    combatant("brute", 1, 200, 10);
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1", "e2"]],
            "npcs": [{"id": "goon", "formation": "e1"}, {"id": "brute", "formation": "e2"}])");
    CombatTest::PartyHero ace("ace");
    CombatTest::AnsweringArena presentation;
    Watcher watcher;
    const auto battle = runner({{&ace, "p1"}}, 2, false);
    battle->start();
    presentation.pump([&] { return battle->turnCount() == 1; });
    ASSERT_FALSE(watcher.meters.empty());
    EXPECT_EQ(watcher.meters.front(), "ace MeterChangeType::Energy 0..0/10 excess 0");
    EXPECT_EQ(watcher.meters.at(1), "goon MeterChangeType::Damage 30..0/30 excess 20");
    for (const auto& round : battle->queuedRounds())
        for (const Turn& turn : round) EXPECT_NE(turn.combatant->getId(), "goon");
    EXPECT_EQ(std::count(presentation.hud.begin(), presentation.hud.end(), "CombatantDefeated"), 0);
    EXPECT_EQ(battle->combatantAt(1).getDamageTaken(), 30);
    EXPECT_EQ(battle->combatantAt(0).getDamageDealt(), 30);
}

TEST_F(RunnerImpactTest, EnergyFromDamageIsCappedPerGain)
{
    globals(R"("energyPerDamageDealtMult": 1, "energyPerDamageReceivedMult": 1, "maxEnergyGain": 0.25)");
    combatant("ace", 1, 100, 20);
    combatant("goon", 1, 100, 1);
    CombatTest::PartyHero ace("ace", "punch", "blast");
    CombatTest::AnsweringArena presentation;
    Watcher watcher;
    const auto battle = liveDuel(ace);
    battle->start();
    presentation.pump([&] { return watcher.attacks.size() == 2; });
    // Ace dealt 20 and took 1; the goon took 20 and dealt 1; each gain is at most 10 × 0.25.
    EXPECT_EQ(watcher.attacks, (std::vector<std::string>{"ace punch", "goon punch"}));
    EXPECT_EQ(battle->combatantAt(0).getEnergy(), 3);
    EXPECT_EQ(battle->combatantAt(1).getEnergy(), 3);
    // The feedback after the ace's attack reported its energy against the snapshot of its turn.
    EXPECT_TRUE(std::find(watcher.meters.begin(), watcher.meters.end(),
                          "ace MeterChangeType::Energy 0..2/10 excess 0") != watcher.meters.end());
}

TEST_F(RunnerImpactTest, AnUltimatePressQueuesOnePriorityTurnWhichIsTakenNext)
{
    combatant("ace", 1, 100, 20);
    combatant("goon", 1, 100, 1);
    CombatTest::PartyHero ace("ace", "punch", "blast");
    CombatTest::AnsweringArena presentation;
    Watcher watcher;
    const auto battle = liveDuel(ace);
    {
        Vrn::TestSupport::LogCapture log;
        battle->fillEnergyById("nobody");
        EXPECT_TRUE(log.contains("No combatant found with id = 'nobody'"));
    }
    battle->fillEnergyById("ace");
    EXPECT_EQ(watcher.meters, std::vector<std::string>{"ace MeterChangeType::Energy 0..10/10 excess 0"});
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    nc.post(CombatUI::UltimateActivated{0});
    nc.post(CombatUI::UltimateActivated{0});
    ASSERT_EQ(battle->priorityTurns().size(), 1u);
    EXPECT_TRUE(battle->priorityTurns().front().ultimate);
    EXPECT_EQ(watcher.ultimates, std::vector<int64_t>{0});
    EXPECT_EQ(std::count(m_objectives.begin(), m_objectives.end(), "combatUltimateActivated ace 1"), 1);

    battle->start();
    presentation.pump([&] { return !watcher.attacks.empty(); });
    EXPECT_EQ(watcher.attacks.front(), "ace blast");
    EXPECT_EQ(battle->combatantAt(0).getEnergy(), 0);
    EXPECT_TRUE(battle->priorityTurns().empty());
}

TEST_F(RunnerImpactTest, SwitchingAutomaticUltimatesOnFiresTheReadyOnes)
{
    combatant("ace", 1, 100, 20);
    combatant("goon", 1, 100, 1);
    CombatTest::PartyHero ace("ace", "punch", "blast");
    Watcher watcher;
    const auto battle = liveDuel(ace);
    battle->setAutoUltimates(true);
    EXPECT_TRUE(watcher.ultimates.empty());
    battle->setAutoUltimates(false);
    battle->fillEnergyById("ace");
    battle->setAutoUltimates(true);
    EXPECT_EQ(watcher.ultimates, std::vector<int64_t>{0});
    EXPECT_EQ(battle->priorityTurns().size(), 1u);
    EXPECT_TRUE(Globals::instance().autoUltimates());
    Globals::instance().setAutoUltimates(false);
}

TEST_F(RunnerImpactTest, DamageOverTimeStrikesAtItsPhaseAndTicksAtItsOwn)
{
    combatant("ace", 1, 100, 1, "zap");
    combatant("goon", 1, 100, 1);
    CombatTest::PartyHero ace("ace", "zap");
    CombatTest::AnsweringArena presentation;
    Watcher watcher;
    const auto battle = liveDuel(ace);
    battle->start();
    presentation.pump([&] { return watcher.attacks.size() == 2; });
    // The burn strikes the goon for 5 when its turn is taken, before its attack.
    const auto strike = std::find(watcher.meters.begin(), watcher.meters.end(),
                                  "goon MeterChangeType::Damage 99..94/100 excess 0");
    EXPECT_NE(strike, watcher.meters.end());
    EXPECT_EQ(battle->combatantAt(1).getHealth(), 94);
    EXPECT_TRUE(std::find(m_objectives.begin(), m_objectives.end(), "combatStatusEffectLanded burn 1") !=
                m_objectives.end());
}

TEST_F(RunnerImpactTest, AnEffectStrikingWhenItsBearerIsHurtStrikesOncePerHurt)
{
    combatant("ace", 1, 100, 10, "prick");
    combatant("goon", 1, 100, 1);
    CombatTest::PartyHero pricking("ace", "prick");
    loadDuel();
    const auto battle = runner({{&pricking, "p1"}}, 2, true);
    battle->start();
    battle->beginNextTurn();
    EXPECT_EQ(battle->combatantAt(1).getHealth(), 90);
}

TEST_F(RunnerImpactTest, PassivesResolveBeforeTheFirstTurn)
{
    combatant("ace", 1, 100, 10);
    combatant("goon", 1, 100, 10);
    m_npcs["goon"] = R"({"id": "goon", "actions": ["punch"], "passives": ["thorns"]})";
    loadDuel();
    section("CombatAction", R"({
        "punch": {"id": "punch", "effects": ["hit"], "regularSequence": "s", "regularCamera": "c"},
        "thorns": {"id": "thorns", "passive": true, "effects": ["hit"]}})");
    ActionInfoFactory::instance().reload();
    CombatTest::PartyHero ace("ace");
    const auto battle = runner({{&ace, "p1"}}, 2, true);
    battle->start();
    EXPECT_EQ(battle->state(), State::AttackPhaseBegan);
    EXPECT_EQ(battle->combatantAt(0).getHealth(), 90);
    EXPECT_EQ(battle->combatantAt(1).getDamageDealt(), 10);
}

TEST_F(RunnerImpactTest, HealsRoundHalfAwayFromZeroAndReportTheOverhealAsExcess)
{
    combatant("ace", 1, 100, 1, "mend");
    combatant("goon", 1, 100, 1);
    CombatTest::PartyHero ace("ace", "mend");
    CombatTest::AnsweringArena presentation;
    const auto battle = liveDuel(ace);
    battle->setHealthFraction(battle->combatantAt(0), 0.75f);
    Watcher watcher;
    battle->start();
    std::vector<std::string> heals;
    presentation.pump([&] {
        heals.clear();
        for (const std::string& meter : watcher.meters)
            if (meter.find("Heal") != std::string::npos) heals.push_back(meter);
        return heals.size() == 2;
    });
    // 75 + 21, the goon's two blows, then 94 + 6 of 21.
    EXPECT_EQ(heals, (std::vector<std::string>{"ace MeterChangeType::Heal 75..96/100 excess 0",
                                               "ace MeterChangeType::Heal 94..100/100 excess 15"}));
    std::vector<std::string> healed;
    for (const std::string& objective : m_objectives)
        if (objective.rfind("combatantHealed", 0) == 0) healed.push_back(objective);
    EXPECT_EQ(healed, (std::vector<std::string>{"combatantHealed ace 21", "combatantHealed ace 6"}));
    EXPECT_EQ(battle->combatantAt(0).getHealingDone(), 27);
}

TEST_F(RunnerImpactTest, AnUltimateTurnGivesItsAttackerOnlyTheKillBonus)
{
    globals(R"("energyPerDamageDealtMult": 1, "energyPerDamageReceivedMult": 1, "maxEnergyGain": 1, "energyPerKill": 3)");
    combatant("ace", 1, 100, 20);
    combatant("goon", 1, 20, 1);
    combatant("brute", 1, 100, 1);
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1", "e2"]],
            "npcs": [{"id": "goon", "formation": "e1"}, {"id": "brute", "formation": "e2"}])");
    CombatTest::PartyHero ace("ace", "punch", "blast");
    CombatTest::AnsweringArena presentation;
    Watcher watcher;
    const auto battle = runner({{&ace, "p1"}}, 2, false);
    battle->fillEnergyById("ace");
    battle->activateUltimate(battle->combatantAt(0));
    battle->start();
    presentation.pump([&] { return !watcher.attacks.empty(); });
    ASSERT_EQ(watcher.attacks.front(), "ace blast");
    EXPECT_TRUE(battle->combatantAt(1).isDefeated());
    EXPECT_EQ(battle->combatantAt(0).getEnergy(), 3);
}

TEST_F(RunnerImpactTest, AFallenPartyLosesTheBattle)
{
    combatant("ace", 1, 10, 1);
    combatant("goon", 1, 100, 50);
    CombatTest::PartyHero ace("ace");
    CombatTest::AnsweringArena presentation;
    const auto battle = liveDuel(ace);
    battle->start();
    presentation.pump();
    EXPECT_EQ(battle->state(), State::Defeated);
    EXPECT_EQ(presentation.events.back(), "Exit 2");
    EXPECT_EQ(battle->playerTeamDamageTaken(), 10);
    const std::vector<std::string> ending(m_objectives.end() - 2, m_objectives.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"combatLost arena 1", "combatEnd arena 1"}));
}

TEST_F(RunnerImpactTest, AnUltimateInterruptsASleepingFriendsTurnWhichResumesFirst)
{
    combatant("ace", 1, 1000, 1);
    combatant("scout", 1, 1000, 1);
    combatant("goon", 1, 1000, 1, "lull");
    load(R"("team0Formation": [["p1", "p2"]], "team1Formation": [["e1"]], "npcs": [{"id": "goon", "formation": "e1"}])");
    CombatTest::PartyHero ace("ace");
    CombatTest::PartyHero scout("scout", "punch", "blast");
    auto presentation = std::make_unique<CombatTest::AnsweringArena>();
    Watcher watcher;
    int hidden = 0;
    struct Picker : Vrn::Lifetime {
    } picker;
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    nc.subscribe<UI::HideAttackPicker>(Vrn::LifetimeCallback<void(const UI::HideAttackPicker&)>(
        [&hidden](Picker&, const UI::HideAttackPicker&) { ++hidden; }, picker));
    const auto battle = runner({{&ace, "p1"}, {&scout, "p2"}}, 3, false);
    battle->start();
    const auto asleep = [&] {
        return std::count(presentation->events.begin(), presentation->events.end(), "Sleep") > 0;
    };
    presentation->pump([&] { return asleep() || battle->turnCount() > 8; });
    ASSERT_TRUE(asleep());
    ASSERT_EQ(battle->state(), State::AttackSelect);
    ASSERT_EQ(battle->activeTurn().combatant->getId(), "ace");

    battle->fillEnergyById("scout");
    nc.post(CombatUI::UltimateActivated{1});
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(battle->priorityTurns().empty());
    EXPECT_EQ(battle->activeTurn().combatant->getId(), "scout");
    EXPECT_TRUE(battle->activeTurn().ultimate);
    const Turn& resumed = battle->queuedRounds().front().front();
    EXPECT_EQ(resumed.combatant->getId(), "ace");
    EXPECT_TRUE(resumed.resumed);
    // The sleep's answer is never given: the turn it belonged to was put back.
    presentation.reset();
    nc.unsubscribe(&picker);
}

TEST_F(RunnerImpactTest, EffectivenessEntersTheDamageTwice)
{
    combatant("ace", 1, 100, 10);
    combatant("goon", 1, 100, 1);
    m_stats["ace"].insert(1, "\"damageType\": \"water\", ");
    m_stats["goon"].insert(1, "\"damageType\": \"fire\", ");
    loadDuel();
    section("CombatEffectiveness", R"({"w": {"id": "w", "src": "water", "dst": "fire", "mult": 1.5}})");
    EffectivenessTable::instance().reload();
    CombatTest::PartyHero ace("ace");
    CombatTest::AnsweringArena presentation;
    Watcher watcher;
    const auto battle = runner({{&ace, "p1"}}, 2, false);
    battle->start();
    presentation.pump([&] { return battle->turnCount() == 1; });
    // 10 × 1.5 = 15 at the base, then 15 × 1.5 = 22.5, truncated.
    EXPECT_EQ(battle->combatantAt(1).getDamageTaken(), 22);
    EXPECT_TRUE(std::find(watcher.meters.begin(), watcher.meters.end(),
                          "goon MeterChangeType::Damage 100..78/100 excess 0") != watcher.meters.end());
}

}  // namespace
