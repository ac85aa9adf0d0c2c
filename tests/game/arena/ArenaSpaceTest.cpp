// The arena space: set-up behind the loading screen, the battle answered to its exit and its
// results, the per-tick update (delayed callbacks, pause, camera, the coordinated animation),
// the results screen by arena type, and tearing the arena down in the middle of an animation.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "support/DialogueRecords.h"
#include "PveResultsVC.h"
#include "combat/CombatAnimationLoader.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatCoordinatedAnimation.h"
#include "combat/CombatDeferredNotification.h"
#include "combat/CombatDialogVC.h"
#include "combat/CombatLoadingVC.h"
#include "support/FailureText.h"
#include "support/FailureText.h"

using namespace Vrn;
using namespace Vrn::Combat;
using arenatest::centre;

namespace {

// Records the names of the notes it hears.
struct Witness : Lifetime {
    template <class Note>
    void hear(const std::string& name)
    {
        centre().subscribe<Note>(
            LifetimeCallback<void()>([name](Witness& self) { self.heard.push_back(name); }, *this));
    }
    ~Witness() { centre().unsubscribe(this); }
    std::vector<std::string> heard;
};

std::unique_ptr<CoordinatedAnimation> animationEndingWith(const std::string& name, float seconds,
                                                         std::function<void()> completion = {})
{
    return std::make_unique<CoordinatedAnimation>(
        name, std::move(completion),
        std::make_unique<DeferredNotification<CombatAnimation::ArenaIntroEnded, DeferredType::Generic>>(), seconds,
        std::vector<const Ant*>{});
}

class ArenaSpaceTest : public arenatest::ArenaFixture {};

TEST_F(ArenaSpaceTest, SetUpLoadsBehindTheLoadingScreenAndStartsTheRunner)
{
    loadScripted();
    Witness witness;
    witness.hear<Event::JsonsReady>("JsonsReady");
    witness.hear<Event::Start>("Start");
    witness.hear<Event::ArenaIntro>("ArenaIntro");
    makeArena().initCombat("arena", {}, 99, true, boosts);

    // Loading: the screen is up, the start action ran, the runner waits and only the cap moves.
    const std::weak_ptr<LoadingVC> loading = arena->loadingScreen();
    ASSERT_FALSE(loading.expired());
    EXPECT_EQ(manager().getViewControllerOfType<LoadingVC>(), loading.lock().get());
    EXPECT_EQ(game.actions, (std::vector<std::string>{"go(a\x1f" "b)"}));
    ASSERT_NE(arena->runner(), nullptr);
    EXPECT_TRUE(arena->runner()->isLoading());
    EXPECT_TRUE(arena->isScripted());
    arena->passTime(0.5);
    EXPECT_EQ(loading.lock()->maxProgress(), 0.0f) << "nothing downloaded yet";
    EXPECT_TRUE(witness.heard.empty());

    ASSERT_TRUE(downloadUntil([&] { return !arena->isLoading(); }));
    EXPECT_EQ(witness.heard, (std::vector<std::string>{"JsonsReady", "Start", "ArenaIntro"}));
    EXPECT_TRUE(loading.expired()) << "the start closed the screen";
    EXPECT_TRUE(area->isInitialized());
    EXPECT_FALSE(arena->runner()->isLoading());
    // Later ticks have no screen to feed.
    arena->passTime(0.5);
}

TEST_F(ArenaSpaceTest, SetUpFailures)
{
    // A battle of its own team needs placements.
    loadStandard();
    makeArena();
    EXPECT_NE(Vrn::TestSupport::failure([&] { arena->initCombat("arena", {}, 1, true, boosts); })
                  .find("Missing combatants from player team."),
              std::string::npos);
    EXPECT_NE(manager().getViewControllerOfType<LoadingVC>(), nullptr) << "the screen came first";
    records.TearDown();

    // A second set-up leaves the first battle as it was.
    loadScripted();
    startScripted();
    Runner* first = arena->runner();
    const State state = first->state();
    EXPECT_NE(Vrn::TestSupport::failure([&] { arena->initCombat("arena", {}, 1, true, boosts); })
                  .find("Combat runner should not already exist."),
              std::string::npos);
    EXPECT_EQ(arena->runner(), first);
    EXPECT_EQ(first->state(), state);
}

TEST_F(ArenaSpaceTest, TheExitRecordsTheBattlesResults)
{
    loadScripted();
    startScripted();
    silenceRunner();
    now += 7;
    centre().post(Event::Exit{Outcome::Victory});
    const ArenaSpace::Results results = arena->getResults();
    EXPECT_TRUE(results.isValid());
    EXPECT_EQ(results.arenaId, "arena");
    EXPECT_EQ(results.outcome, Outcome::Victory);
    EXPECT_EQ(results.durationSeconds, 7.0f);
    ASSERT_EQ(results.healthPercentById.count("hero"), 1u);
    // A scripted arena keeps no damage.
    EXPECT_TRUE(results.damageTakenById.empty());
    EXPECT_EQ(results.totalDamageTaken, 0);
}

TEST_F(ArenaSpaceTest, HealthIsRecordedInWholePercentTruncated)
{
    loadScripted();
    startScripted();
    Runner& runner = *arena->runner();
    Ant& hero = *runner.findCombatant(runner.slots().begin()->first);
    ASSERT_EQ(hero.getId(), "hero");
    ArenaSpace::Results results;
    for (const auto& [fraction, percent] : {std::pair{0.379f, 37}, std::pair{1.0f, 100}}) {
        runner.setHealthFraction(hero, fraction);
        results.apply(runner, Outcome::Defeated, 3.0f, false);
        EXPECT_EQ(results.healthPercentById.at("hero"), percent) << fraction;
    }
}

TEST_F(ArenaSpaceTest, DelayedCallbacksRunOnALaterTickAndOrphansAreDropped)
{
    loadScripted();
    startScripted();
    std::vector<std::string> ran;
    arena->addDelayedCallback([&] { ran.push_back("zero"); }, 0.0f);
    arena->addDelayedCallback(
        [&] {
            ran.push_back("outer");
            arena->addDelayedCallback([&] { ran.push_back("inner"); }, 0.0f);
        },
        0.1f);
    auto owner = std::make_unique<Witness>();
    arena->addDelayedCallback(LifetimeCallback<void()>([&ran](Witness&) { ran.push_back("orphan"); }, *owner), 0.1f);
    owner.reset();
    EXPECT_TRUE(ran.empty()) << "nothing runs as it is added";

    // Paused, nothing moves.
    arena->runner()->setPlaybackSpeed(0);
    arena->passTime(1.0);
    EXPECT_TRUE(ran.empty());
    arena->runner()->setPlaybackSpeed(100);

    arena->passTime(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "outer"}));
    EXPECT_EQ(arena->delayedCallbacks().size(), 1u) << "the ones that ran and the orphan are gone";
    arena->passTime(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "outer", "inner"}));
}

TEST_F(ArenaSpaceTest, TheTickNeedsTheCombatCamera)
{
    loadScripted();
    startScripted();
    cameraPresent = false;
    EXPECT_NE(Vrn::TestSupport::failure([&] { arena->passTime(0.1); }).find("Missing combat camera."), std::string::npos);
}

TEST_F(ArenaSpaceTest, OneAnimationAtATimeAndTheNextMayLoadAsTheLastEnds)
{
    loadScripted();
    startScripted();
    silenceRunner();
    Witness witness;
    witness.hear<CombatAnimation::ArenaIntroEnded>("ArenaIntroEnded");
    bool loadedNext = false;
    arena->loadCoordinatedAnimation(animationEndingWith("intro", 1.0f, [&] {
        arena->loadCoordinatedAnimation(std::make_unique<CoordinatedAnimation>(
            "next", nullptr, std::make_unique<DeferredNotification<GenericCoordinatedAnimationComplete, DeferredType::Generic>>(),
            5.0f, std::vector<const Ant*>{}));
        loadedNext = true;
    }));
    // The refused one ends as it goes, with a note nobody here awaits.
    EXPECT_NE(Vrn::TestSupport::failure([&] {
                  arena->loadCoordinatedAnimation(std::make_unique<CoordinatedAnimation>(
                      "other", nullptr,
                      std::make_unique<DeferredNotification<GenericCoordinatedAnimationComplete, DeferredType::Generic>>(),
                      1.0f, std::vector<const Ant*>{}));
              })
                  .find("Unable to load [other] while [intro] is still active."),
              std::string::npos);

    arena->passTime(0.5);
    EXPECT_TRUE(witness.heard.empty());
    arena->passTime(0.5);
    EXPECT_TRUE(loadedNext);
    ASSERT_NE(arena->activeAnimation(), nullptr);
    EXPECT_EQ(arena->activeAnimation()->getName(), "next");
    EXPECT_EQ(witness.heard, (std::vector<std::string>{"ArenaIntroEnded"}));
}

TEST_F(ArenaSpaceTest, DestroyingTheArenaMidAnimationReachesNoHandlerOfItOrItsRunner)
{
    loadScripted();
    startScripted();
    Witness witness;
    witness.hear<CombatAnimation::ArenaIntroEnded>("ArenaIntroEnded");
    witness.hear<Event::PlayerIntro>("PlayerIntro");
    witness.hear<CombatUI::DialogEnded>("DialogEnded");
    // The arena's opening animation is still playing.
    ASSERT_NE(arena->activeAnimation(), nullptr);
    ASSERT_EQ(arena->activeAnimation()->getName(), "arena_intro");
    // The runner would answer the ended note with its next cue, the arena's dialogue handler
    // would answer a dialogue request.
    director->getScheduler()->setTimeScale(1.0f);
    area.reset();
    arena.reset();
    EXPECT_EQ(witness.heard, (std::vector<std::string>{"ArenaIntroEnded"}));
    const std::string none;
    centre().post(Event::ShowDialog{none});
    EXPECT_EQ(witness.heard, (std::vector<std::string>{"ArenaIntroEnded"}));
}

TEST_F(ArenaSpaceTest, DestroyingTheArenaRestoresTheTimeScaleOfItsStart)
{
    loadScripted();
    director->getScheduler()->setTimeScale(1.0f);
    startScripted();
    arena->runner()->setPlaybackSpeed(400);
    EXPECT_EQ(director->getScheduler()->getTimeScale(), 4.0f);
    area.reset();
    arena.reset();
    EXPECT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(ArenaSpaceTest, TheDialogueRequestQueuesTheCombatDialogueOnlyWhenDialoguesAreShown)
{
    loadScripted();
    startScripted();
    Witness witness;
    witness.hear<CombatUI::DialogEnded>("DialogEnded");
    // The runner is not in a dialogue state: only the arena's handler is heard here.
    centre().unsubscribe(arena->runner());
    const std::string id = "talk", none;
    TestSupport::setDialogues(R"({"talk": {"dialogID": "talk", "nextDialogID": "end", "leftText": "Hi."}})");
    centre().post(Event::ShowDialog{none});
    EXPECT_EQ(witness.heard, (std::vector<std::string>{"DialogEnded"})) << "no id: answered at once";
    centre().post(Event::ShowDialog{id});
    EXPECT_NE(manager().getViewControllerOfType<Combat::UI::DialogVC>(), nullptr);
    manager().reset();
    TestSupport::setDialogues({});
}

TEST_F(ArenaSpaceTest, ResultsAreShownByTheArenaType)
{
    struct Case {
        const char* type;
        bool answer;
        bool screen;
    };
    for (const Case c : {Case{"standard", true, true}, Case{"boss", false, false}, Case{"nux", true, false}}) {
        loadStandard(c.type);
        ArenaSpace::Results results;
        results.arenaId = "arena";
        results.outcome = Outcome::Victory;
        results.healthPercentById["hero"] = 50;
        EXPECT_EQ(results.show(), c.answer) << c.type;
        EXPECT_EQ(manager().getViewControllerOfType<Pve::ResultsVC>() != nullptr, c.screen) << c.type;
        manager().reset();
        manager().setViewLayer(scene);
        records.TearDown();
    }
    // Each missing part makes them invalid.
    ArenaSpace::Results valid;
    valid.arenaId = "arena";
    valid.outcome = Outcome::Victory;
    valid.healthPercentById["hero"] = 50;
    ArenaSpace::Results noId = valid, noHealth = valid, noOutcome = valid;
    noId.arenaId.clear();
    noHealth.healthPercentById.clear();
    noOutcome.outcome = Outcome::None;
    for (const ArenaSpace::Results* invalid : {&noId, &noHealth, &noOutcome}) {
        EXPECT_FALSE(invalid->isValid());
        EXPECT_NE(Vrn::TestSupport::failure([&] { invalid->show(); }).find("Results are invalid, cannot show."), std::string::npos);
    }
}

}  // namespace
