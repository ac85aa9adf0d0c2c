#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "CombatFixture.h"
#include "combat/CombatArena.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "support/LogCapture.h"

using namespace Vrn::Combat;
using CombatTest::failure;

namespace {

const ArenaInfo kArena;

// Records the clock calls a runner makes.
struct FakeClock : PlaybackClock {
    std::vector<std::string> calls;
    void setTimeScale(float scale) override { calls.push_back("scale " + std::to_string(scale)); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
};

// Everything a runner posts that these tests look at, in order.
struct Recorder : Vrn::Lifetime {
    std::vector<std::string> notes;

    template <class Note>
    void on(std::string (*describe)(const Note&))
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
            [describe](Recorder& self, const Note& note) { self.notes.push_back(describe(note)); }, *this));
    }
    ~Recorder() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
};

constexpr State kAll[] = {
    State::Loading,          State::Intro,           State::PlayerIntro,        State::EnemyIntro,
    State::EnemyIntroDialog, State::Passives,        State::AttackPhaseBegan,   State::TurnBeginningFeedback,
    State::AttackSelect,     State::AttackSkip,      State::AttackBegan,        State::AttackEnded,
    State::TurnEndingFeedback, State::AttackPhaseEnded, State::VictoryOutcome,  State::VictoryDialog,
    State::VictoryOutro,     State::DefeatedOutcome, State::DefeatedDialog,     State::DefeatedOutro,
    State::FailedTurnsOutcome, State::FailedTurnsDialog, State::FailedTurnsOutro, State::Victory,
    State::Defeated,         State::FailedTurns,
};

TEST(RunnerStateTest, OnlyTheListedTransitionsAreValid)
{
    using S = State;
    const std::set<std::pair<S, S>> listed{
        {S::Loading, S::Intro},
        {S::Intro, S::PlayerIntro},
        {S::PlayerIntro, S::EnemyIntro},
        {S::EnemyIntro, S::EnemyIntroDialog},
        {S::EnemyIntroDialog, S::Passives},
        {S::Passives, S::AttackPhaseBegan},
        {S::TurnBeginningFeedback, S::AttackPhaseBegan},
        {S::AttackSelect, S::AttackPhaseBegan},
        {S::AttackPhaseEnded, S::AttackPhaseBegan},
        {S::AttackPhaseBegan, S::TurnBeginningFeedback},
        {S::TurnBeginningFeedback, S::AttackSelect},
        {S::TurnBeginningFeedback, S::AttackSkip},
        {S::AttackSelect, S::AttackBegan},
        {S::AttackSelect, S::AttackEnded},
        {S::AttackBegan, S::AttackEnded},
        {S::AttackEnded, S::TurnEndingFeedback},
        {S::TurnEndingFeedback, S::AttackPhaseEnded},
        {S::AttackPhaseEnded, S::VictoryOutcome},
        {S::VictoryOutcome, S::VictoryDialog},
        {S::VictoryDialog, S::VictoryOutro},
        {S::AttackPhaseEnded, S::DefeatedOutcome},
        {S::DefeatedOutcome, S::DefeatedDialog},
        {S::DefeatedDialog, S::DefeatedOutro},
        {S::AttackPhaseEnded, S::FailedTurnsOutcome},
        {S::FailedTurnsOutcome, S::FailedTurnsDialog},
        {S::FailedTurnsDialog, S::FailedTurnsOutro},
        {S::VictoryOutro, S::Victory},
        {S::DefeatedOutro, S::Defeated},
        {S::FailedTurnsOutro, S::FailedTurns},
    };
    for (State from : kAll)
        for (State to : kAll)
            EXPECT_EQ(Runner::isValidTransition(from, to), listed.count({from, to}) > 0)
                << toString(from) << " -> " << toString(to);
}

TEST(RunnerStateTest, AnInvalidChangeFailsAndKeepsTheState)
{
    Runner runner(&kArena, 1);
    EXPECT_EQ(failure([&] { runner.setState(State::Loading); }),
              "Invalid state transition from = State::Loading, to = State::Loading");
    for (State step : {State::Intro, State::PlayerIntro, State::EnemyIntro, State::EnemyIntroDialog})
        runner.setState(step);
    EXPECT_EQ(failure([&] { runner.setState(State::EnemyIntroDialog); }),
              "Invalid state transition from = State::EnemyIntroDialog, to = State::EnemyIntroDialog");
    EXPECT_EQ(runner.state(), State::EnemyIntroDialog);
}

TEST(RunnerStateTest, TheEngineIsTheStandardlySeededMersenneTwister)
{
    // The standard's check value: the 10000th output of a default-seeded mt19937_64.
    Runner standard(&kArena, 5489);
    standard.random().discard(9999);
    EXPECT_EQ(standard.random()(), 9981545732273789042ull);

    Runner runner(&kArena, 77);
    std::mt19937_64 reference(77);
    EXPECT_EQ(runner.randomIndex(1), 0u);  // draws nothing
    EXPECT_EQ(runner.uniformFloat(), static_cast<float>(reference()) * 0x1p-64f);
    // Three candidates take the lowest two bits of outputs until one is below 3.
    size_t expected = 3;
    while (expected >= 3) expected = reference() & 3u;
    EXPECT_EQ(runner.randomIndex(3), expected);
}

TEST(RunnerStateTest, PlaybackSpeedDrivesTheClockOnlyWhenItChanges)
{
    FakeClock clock;
    Runner::setPlaybackClock(&clock);
    Recorder recorder;
    recorder.on<Event::PlaybackSpeedChanged>(
        +[](const Event::PlaybackSpeedChanged& n) { return std::to_string(static_cast<int>(n.speed)); });

    Runner runner(&kArena, 1);
    runner.setPlaybackSpeed(100);
    EXPECT_TRUE(clock.calls.empty());
    runner.setPlaybackSpeed(0);
    runner.setPlaybackSpeed(0);
    EXPECT_EQ(Globals::instance().playbackSpeed(), 0);
    runner.setPlaybackSpeed(200);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"scale 0.000000", "pause", "scale 2.000000", "resume"}));
    EXPECT_EQ(recorder.notes, (std::vector<std::string>{"0", "200"}));

    Runner simulated(&kArena, 1);
    simulated.setSimulated(true);
    simulated.setPlaybackSpeed(400);
    EXPECT_EQ(recorder.notes.size(), 2u);
    EXPECT_EQ(clock.calls.size(), 4u);
    EXPECT_EQ(Globals::instance().playbackSpeed(), 200);

    runner.setAutoUltimates(true);
    EXPECT_TRUE(Globals::instance().autoUltimates());
    Globals::instance().setPlaybackSpeed(100);
    Globals::instance().setAutoUltimates(false);
    Runner::setPlaybackClock(nullptr);
}

using DamageNote = DeferredNotification<UI::MeterChanged, DeferredType::Damage>;
using ChangeNote = DeferredNotification<UI::StatusEffectChanged, DeferredType::Generic>;

std::unique_ptr<IDeferredNotification> damage(int64_t to, bool critical)
{
    return std::make_unique<DamageNote>(
        UI::MeterChanged(nullptr, MeterChangeType::Damage, 100, to, 100, 0, critical, Effectiveness::Normal));
}

std::unique_ptr<IDeferredNotification> effect(int64_t uid)
{
    return std::make_unique<ChangeNote>(UI::StatusEffectChanged{nullptr, nullptr, uid, true});
}

TEST(RunnerStateTest, FeedbackDispatchesAllButDefeatsInOrderAndTheDefeatStepCollectsThem)
{
    Recorder recorder;
    recorder.on<UI::MeterChanged>(+[](const UI::MeterChanged& n) { return "meter " + std::to_string(n.newValue); });
    recorder.on<UI::StatusEffectChanged>(
        +[](const UI::StatusEffectChanged& n) { return "effect " + std::to_string(n.effectUid); });

    const auto* first = reinterpret_cast<const Ant*>(0x10);
    const auto* second = reinterpret_cast<const Ant*>(0x20);
    Runner runner(&kArena, 1);
    runner.queueNotification(damage(60, false));
    runner.queueNotification(std::make_unique<DeferredDefeatedNotification>(first));
    runner.queueNotification(effect(12));
    runner.queueNotification(damage(0, true));
    runner.queueNotification(std::make_unique<DeferredDefeatedNotification>(second));
    EXPECT_TRUE(runner.hasCriticalDamagePending());

    Vrn::TestSupport::LogCapture log;
    runner.dispatchDeferredNotifications();
    EXPECT_EQ(recorder.notes, (std::vector<std::string>{"meter 60", "effect 12", "meter 0"}));
    EXPECT_EQ(runner.deferredNotifications().size(), 2u);
    EXPECT_FALSE(runner.hasCriticalDamagePending());
    const std::vector<Ant*> defeated = runner.takeDefeatedCombatants();
    ASSERT_EQ(defeated.size(), 2u);
    EXPECT_EQ(defeated[0], first);
    EXPECT_EQ(defeated[1], second);
    EXPECT_TRUE(runner.deferredNotifications().empty());
    EXPECT_TRUE(runner.takeDefeatedCombatants().empty());
    EXPECT_FALSE(log.contains("never dispatched"));
}

TEST(RunnerStateTest, ASimulatedOrDestroyedRunnerDropsItsNotesSilently)
{
    Recorder recorder;
    recorder.on<UI::MeterChanged>(+[](const UI::MeterChanged&) { return std::string("meter"); });
    Vrn::TestSupport::LogCapture log;
    {
        Runner simulated(&kArena, 1);
        simulated.setSimulated(true);
        simulated.queueNotification(damage(5, false));
        simulated.dispatchDeferredNotifications();
        EXPECT_TRUE(simulated.deferredNotifications().empty());
        Runner live(&kArena, 1);
        live.queueNotification(damage(5, true));
    }
    EXPECT_TRUE(recorder.notes.empty());
    EXPECT_FALSE(log.contains("never dispatched"));
}

TEST(RunnerStateTest, TheDefeatStepAcceptsOnlyDefeatNotes)
{
    Runner runner(&kArena, 1);
    runner.queueNotification(
        std::make_unique<DeferredNotification<UI::CombatantDefeated, DeferredType::Defeated>>(UI::CombatantDefeated{}));
    EXPECT_EQ(failure([&] { runner.takeDefeatedCombatants(); }), "Expected DeferredDefeatedNotification type.");
}

TEST(RunnerStateTest, QueriesWithoutABattleFail)
{
    Runner runner(&kArena, 1);
    EXPECT_EQ(failure([&] { runner.activeTurn(); }), "Active turn is missing.");
    EXPECT_EQ(runner.findCombatant(0), nullptr);
    EXPECT_EQ(failure([&] { runner.populateTurnOrder(true); }), "No combatants found.");
}

}  // namespace
