#include <gtest/gtest.h>

#include <algorithm>

#include "RunnerFixture.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNotifications.h"
#include "support/LogCapture.h"

using namespace Vrn::Combat;
using CombatTest::failure;

namespace {

class RunnerBattleTest : public CombatTest::RunnerFixture {
protected:
    void SetUp() override
    {
        Runner::setObjectiveReporter([this](const std::string& event, const std::string& parameter, int64_t amount) {
            m_objectives.push_back(event + " " + parameter + " " + std::to_string(amount));
        });
    }

    // A simulated battle, run as the simulation does: the turns are taken until it ends.
    static void simulate(Runner& battle)
    {
        battle.start();
        while (battle.state() == State::AttackPhaseBegan) battle.beginNextTurn();
    }

    CombatTest::PartyHero m_ace{"ace"};
    std::vector<std::string> m_objectives;
};

TEST_F(RunnerBattleTest, AOneBlowVictoryPostsTheArenaNotesInOrder)
{
    combatant("ace", 1, 100, 200);
    combatant("goon", 1, 50, 10);
    loadDuel();
    CombatTest::AnsweringArena presentation;
    const auto battle = runner({{&m_ace, "p1"}}, 3, false);
    battle->start();
    presentation.pump();
    EXPECT_EQ(presentation.events,
              (std::vector<std::string>{"ArenaIntro", "PlayerIntro", "ShowTurnOrder", "TurnOrderUpdated", "EnemyIntro",
                                        "ShowDialog", "TurnOrderUpdated", "TacticalView", "Attack", "TacticalView",
                                        "Flinch", "CombatantsDefeated", "CombatantsIdleUpdated", "ShowDialog",
                                        "ArenaOutro 1", "Exit 1"}));
    EXPECT_EQ(presentation.hud, (std::vector<std::string>{"ActiveAttackerChanged", "MeterChanged", "MeterChanged",
                                                          "ProcSuccess", "CombatantsDefeated"}));
    EXPECT_EQ(battle->state(), State::Victory);
    EXPECT_EQ(battle->enemyDamageTaken().at("goon"), 50);
    EXPECT_EQ(battle->playerTeamDamageTaken(), 0);
    EXPECT_EQ(m_objectives, (std::vector<std::string>{"combatBegin arena 1", "combatActionPerformed punch 1",
                                                      "combatantDamaged goon 50", "combatantDefeated goon 1",
                                                      "combatAttackEnded Team::Team0 1", "combatWon arena 1",
                                                      "combatEnd arena 1"}));
}

TEST_F(RunnerBattleTest, ASimulationPlaysTheLiveBattleSilently)
{
    combatant("ace", 2, 300, 30, "zap");
    combatant("goon", 3, 200, 25);
    combatant("brute", 1, 250, 40);
    load(R"("maxTurns": 40, "team0Formation": [["p1"]], "team1Formation": [["e1", "e2"]],
            "npcs": [{"id": "goon", "formation": "e1"}, {"id": "brute", "formation": "e2"}])");
    CombatTest::PartyHero zapper("ace", "zap");
    CombatTest::AnsweringArena presentation;
    const auto live = runner({{&zapper, "p1"}}, 11, false);
    live->start();
    presentation.pump();
    const std::vector<std::string> liveEvents = presentation.events;
    const std::vector<std::string> objectives = m_objectives;
    ASSERT_TRUE(live->state() == State::Victory || live->state() == State::Defeated ||
                live->state() == State::FailedTurns);

    presentation.events.clear();
    presentation.hud.clear();
    m_objectives.clear();
    const auto simulated = runner({{&zapper, "p1"}}, 11, true);
    simulate(*simulated);
    EXPECT_EQ(simulated->state(), live->state());
    EXPECT_EQ(simulated->turnCount(), live->turnCount());
    EXPECT_EQ(simulated->enemyDamageTaken(), live->enemyDamageTaken());
    for (const auto& [uid, slot] : live->slots())
        EXPECT_EQ(simulated->combatantAt(uid).getHealth(), slot.combatant->getHealth()) << uid;
    for (const std::string& event : presentation.events) EXPECT_TRUE(event == "TacticalView" || event == "CombatantsIdleUpdated") << event;
    EXPECT_EQ(std::count(presentation.events.begin(), presentation.events.end(), "CombatantsIdleUpdated"),
              simulated->turnCount());
    EXPECT_TRUE(presentation.hud.empty() || presentation.hud == std::vector<std::string>{"SyncTurns"});
    EXPECT_TRUE(m_objectives.empty());
    EXPECT_GT(std::count(liveEvents.begin(), liveEvents.end(), "Attack"), 1);
    EXPECT_TRUE(std::find(objectives.begin(), objectives.end(), "combatStatusEffectLanded burn 1") != objectives.end());
}

TEST_F(RunnerBattleTest, RunningOutOfTurnsEndsInFailedTurns)
{
    combatant("ace", 1, 1000, 1);
    combatant("goon", 1, 1000, 1);
    load(R"("maxTurns": 3, "team0Formation": [["p1"]], "team1Formation": [["e1"]],
            "npcs": [{"id": "goon", "formation": "e1"}])");
    CombatTest::AnsweringArena presentation;
    const auto battle = runner({{&m_ace, "p1"}}, 5, false);
    battle->start();
    presentation.pump();
    EXPECT_EQ(battle->state(), State::FailedTurns);
    EXPECT_EQ(battle->turnCount(), 3);
    std::vector<std::string> turns;
    for (const std::string& note : presentation.hud)
        if (note == "SyncTurns" || note == "OutOfTurns") turns.push_back(note);
    EXPECT_EQ(turns, (std::vector<std::string>{"SyncTurns", "OutOfTurns"}));
    EXPECT_EQ(presentation.events.back(), "Exit 3");
}

TEST_F(RunnerBattleTest, ASleepingCombatantSleepsThroughItsTurnUnlessItResists)
{
    combatant("ace", 1, 100, 1, "lull");
    combatant("goon", 1, 100, 1);
    const CombatTest::PartyHero lulling("ace", "lull");
    // Two turns of the ace lulling the goon: the attacks and sleeps shown, and the goon's effects.
    auto lulledTurns = [&](bool warded) {
        // A passive wards the goon against sleep for the whole battle.
        if (warded) m_npcs["goon"] = R"({"id": "goon", "actions": ["punch"], "passives": ["ward"]})";
        loadDuel();
        CombatTest::AnsweringArena presentation;
        const auto battle = runner({{&lulling, "p1"}}, 8, false);
        battle->start();
        presentation.pump([&] { return battle->turnCount() == 2; });
        std::vector<std::string> turns;
        for (const std::string& event : presentation.events)
            if (event == "Attack" || event == "Sleep") turns.push_back(event);
        std::map<StatusEffectType, size_t> effects;
        for (const auto& [type, list] : battle->combatantAt(1).getStatusEffects()) effects[type] = list.size();
        return std::pair{turns, effects};
    };

    // The ace's next turn has begun and lulled the goon again; the first sleep counted down at
    // the end of the slept turn and ended.
    const auto [slept, sleeping] = lulledTurns(false);
    EXPECT_EQ(slept, (std::vector<std::string>{"Attack", "Sleep", "Attack"}));
    EXPECT_EQ(sleeping.at(StatusEffectType::Sleep), 1u);

    m_objectives.clear();
    const auto [resisted, warded] = lulledTurns(true);
    EXPECT_EQ(resisted, (std::vector<std::string>{"Attack", "Attack", "Attack"}));
    EXPECT_EQ(warded.count(StatusEffectType::Sleep) ? warded.at(StatusEffectType::Sleep) : 0u, 0u);
    EXPECT_EQ(warded.at(StatusEffectType::ModResistSleep), 1u);
    EXPECT_EQ(std::count(m_objectives.begin(), m_objectives.end(), "combatStatusEffectLanded sleep 1"), 0);
}

TEST_F(RunnerBattleTest, AnswersInTheWrongStateFail)
{
    combatant("ace", 1, 100, 10);
    combatant("goon", 1, 100, 10);
    loadDuel();
    auto battle = runner({{&m_ace, "p1"}}, 1, false);
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    EXPECT_EQ(failure([&] { nc.post(CombatAnimation::PlayerIntroEnded{}); }),
              "Invalid state transition from = State::Loading, to = State::EnemyIntro");
    battle->start();
    nc.post(CombatAnimation::ArenaIntroEnded{});
    // A second intro answer is no longer heard.
    nc.post(CombatAnimation::ArenaIntroEnded{});
    EXPECT_EQ(battle->state(), State::PlayerIntro);
    nc.post(CombatAnimation::PlayerIntroEnded{});
    nc.post(CombatAnimation::EnemyIntroEnded{});
    EXPECT_EQ(failure([&] { nc.post(CombatAnimation::EnemyIntroEnded{}); }),
              "Invalid state transition from = State::EnemyIntroDialog, to = State::EnemyIntroDialog");
    EXPECT_EQ(failure([&] { nc.post(CombatAnimation::ArenaOutroEnded{}); }),
              "Unhandled state = State::EnemyIntroDialog");

    // Once the runner is gone its answers reach nothing.
    battle.reset();
    EXPECT_EQ(failure([&] {
                  nc.post(CombatUI::DialogEnded{});
                  nc.post(CombatAnimation::AttackEnded{});
                  nc.post(CombatUI::UltimateActivated{0});
              }),
              "");
}

TEST_F(RunnerBattleTest, ScriptedHoldsWaitForTheResumeAndASimulationIgnoresThem)
{
    combatant("ace", 1, 1000, 1);
    combatant("goon", 1, 1000, 1);
    load(R"("maxTurns": 2, "team0Formation": [["p1"]], "team1Formation": [["e1"]],
            "npcs": [{"id": "goon", "formation": "e1"}])");
    CombatTest::AnsweringArena presentation;
    const auto battle = runner({{&m_ace, "p1"}}, 5, false);
    const auto attacks = [&] { return std::count(presentation.events.begin(), presentation.events.end(), "Attack"); };
    const auto holds = [&](const std::string& event) {
        return std::count(m_objectives.begin(), m_objectives.end(), event + "  1");
    };

    battle->setNextAttackState(NextAttackState::QueueTurnBegan);
    battle->start();
    presentation.pump();
    EXPECT_EQ(battle->state(), State::AttackBegan);
    EXPECT_EQ(battle->nextAttackState(), NextAttackState::HoldTurnBegan);
    EXPECT_EQ(holds("combatTurnBeganHolding"), 1);
    EXPECT_EQ(attacks(), 0);
    EXPECT_EQ(failure([&] { battle->setNextAttackState(NextAttackState::HoldTurnEnded); }),
              "Invalid next attack state transition: NextAttackState::HoldTurnBegan .. NextAttackState::HoldTurnEnded");

    battle->setNextAttackState(NextAttackState::Auto);
    battle->setNextAttackState(NextAttackState::QueueTurnEnded);
    presentation.pump();
    EXPECT_EQ(attacks(), 1);
    EXPECT_EQ(battle->state(), State::AttackPhaseBegan);
    EXPECT_EQ(battle->nextAttackState(), NextAttackState::HoldTurnEnded);
    EXPECT_EQ(holds("combatTurnEndedHolding"), 1);

    battle->setNextAttackState(NextAttackState::Auto);
    presentation.pump();
    EXPECT_EQ(attacks(), 2);
    EXPECT_EQ(battle->state(), State::FailedTurns);

    const auto simulated = runner({{&m_ace, "p1"}}, 5, true);
    simulated->setNextAttackState(NextAttackState::QueueTurnBegan);
    EXPECT_EQ(simulated->nextAttackState(), NextAttackState::Auto);
    simulate(*simulated);
    EXPECT_EQ(simulated->state(), State::FailedTurns);
}

TEST_F(RunnerBattleTest, ANuxArenaNamesTheNextAttackerAfterEachAttack)
{
    combatant("ace", 1, 1000, 1);
    combatant("goon", 1, 1000, 1);
    load(R"("type": "nux", "maxTurns": 2, "team0Formation": [["p1"]], "team1Formation": [["e1"]],
            "npcs": [{"id": "goon", "formation": "e1"}])");
    CombatTest::AnsweringArena presentation;
    const auto battle = runner({{&m_ace, "p1"}}, 5, false);
    battle->start();
    presentation.pump();
    std::vector<std::string> named;
    for (const std::string& objective : m_objectives)
        if (objective.rfind("combatNext", 0) == 0) named.push_back(objective);
    EXPECT_EQ(named, (std::vector<std::string>{"combatNextAttackingTeam Team::Team1 1", "combatNextAttacker goon 1",
                                               "combatNextAttackingTeam Team::Team0 1", "combatNextAttacker ace 1"}));
}

TEST_F(RunnerBattleTest, ScriptMetersSetFractionsRoundedUpAndReportTheChange)
{
    combatant("ace", 1, 100, 1);
    combatant("goon", 1, 100, 1);
    loadDuel();
    CombatTest::AnsweringArena presentation;
    const auto battle = runner({{&m_ace, "p1"}}, 5, false);
    Ant& ace = battle->combatantAt(0);
    Ant& goon = battle->combatantAt(1);

    battle->fillEnergyById("ace");
    EXPECT_EQ(ace.getEnergy(), 10);
    battle->setEnergyFraction(ace, 0.31f);
    EXPECT_EQ(ace.getEnergy(), 4);
    // The same energy again changes nothing and reports nothing.
    battle->setEnergyFraction(ace, 0.35f);
    EXPECT_EQ(presentation.hud.size(), 2u);

    battle->setHealthFractionById("goon", 0.255f);
    EXPECT_EQ(goon.getHealth(), 26);
    battle->setHealthFraction(goon, 2.0f);
    EXPECT_EQ(goon.getHealth(), 100);
    // Health is reported even when it stays.
    battle->setHealthFraction(goon, 1.0f);
    EXPECT_EQ(presentation.hud, std::vector<std::string>(5, "MeterChanged"));

    Vrn::TestSupport::LogCapture log;
    battle->setHealthFractionById("nobody", 0.0f);
    battle->fillEnergyById("nobody");
    EXPECT_TRUE(log.contains("No combatant found with id = 'nobody'"));
    EXPECT_EQ(presentation.hud.size(), 5u);
}

}  // namespace
