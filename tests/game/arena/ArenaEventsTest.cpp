// The arena's answers to the runner's notes: which sequence and camera an attack uses in an
// arena, the single coordinated-animation slot, dialogues, intros, attacks, flinches, idle
// tints, defeats, the damages delay and the exit back to the campus.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "Camera/CombatCamera.h"
#include "combat/CombatAction.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatDialogVC.h"
#include "combat/CombatLaunchParams.h"
#include "combat/CombatCoordinatedAnimation.h"
#include "combat/CombatDeferredNotification.h"
#include "combat/CombatArena.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatEvents.h"
#include "support/FailureText.h"

using namespace Vrn;
using namespace Vrn::Combat;
using arenatest::centre;

namespace {

TEST(ArenaActionMappingTest, TheArenaTypeFirstThenTheDefaultEntryElseAFailureNamingTheKind)
{
    ArenaInfo arena;
    arena.m_id = "quad";
    arena.m_envType = "indoor";
    ActionInfo action;
    action.m_id = "punch";
    action.m_regularSequenceMapping = {{"indoor", "punch_in"}, {"", "punch_any"}};
    action.m_critSequenceMapping = {{"", "crit_any"}};
    action.m_regularCameraAnimMapping = {{"outdoor", "cam_out"}};

    struct Case {
        bool crit;
        bool camera;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {false, false, "punch_in"},
        {true, false, "crit_any"},
        {false, true, "Failed to find a regular_camera_animation mapping for Action = 'punch' in Arena = 'quad', "
                      "Type = 'indoor'"},
        {true, true, "Failed to find a crit_camera_animation mapping for Action = 'punch' in Arena = 'quad', "
                     "Type = 'indoor'"},
    };
    for (const Case& test : cases) {
        const Event::Attack note{nullptr, &action, test.crit, {}};
        // The mapped name, or the failure's message.
        std::string answer;
        const std::string failure = Vrn::TestSupport::failure([&] { answer = ArenaSpace::findActionMapping(arena, note, test.camera); });
        if (answer.empty()) answer = failure;
        EXPECT_NE(answer.find(test.expected), std::string::npos) << answer;
    }
    // Without the arena's type only the default entry can answer.
    arena.m_envType = "outdoor";
    const Event::Attack note{nullptr, &action, false, {}};
    EXPECT_EQ(ArenaSpace::findActionMapping(arena, note, false), "punch_any");
    EXPECT_EQ(ArenaSpace::findActionMapping(arena, note, true), "cam_out");
    EXPECT_EQ(ArenaSpace::attackAnimationName("crit_attack_", 1234567890123LL), "crit_attack_1234567890123");
}

// Counts the notes it hears by name, and keeps the last defeat answer's list.
struct Listener : Lifetime {
    template <class Note>
    void count(const std::string& name)
    {
        centre().subscribe<Note>(LifetimeCallback<void()>([name](Listener& self) { self.heard.push_back(name); }, *this));
    }
    ~Listener() { centre().unsubscribe(this); }
    size_t times(const std::string& name) const { return std::count(heard.begin(), heard.end(), name); }
    std::vector<std::string> heard;
};

// A started scripted battle whose runner no longer hears the arena: each note is posted by hand.
class ArenaEventsTest : public arenatest::ArenaFixture {
protected:
    void start(bool showDialogs = true)
    {
        loadScripted();
        makeArena().initCombat("arena", {}, 99, showDialogs, boosts);
        ASSERT_TRUE(downloadUntil([&] { return !arena->isLoading(); }));
        silenceRunner();
        ASSERT_EQ(arena->activeAnimation(), nullptr);
    }
    CombatCamera& combatCamera() { return static_cast<CombatCamera&>(*camera); }
};

TEST_F(ArenaEventsTest, TheSlotTakesOneAnimationAndNeedsOne)
{
    start();
    EXPECT_NE(Vrn::TestSupport::failure([&] { arena->loadCoordinatedAnimation(nullptr); }).find("No coordinated animation to load."),
              std::string::npos);
    centre().post(Event::CombatantsDefeated{});
    ASSERT_NE(arena->activeAnimation(), nullptr);
    EXPECT_NE(Vrn::TestSupport::failure([&] { centre().post(Event::CombatantsDefeated{}); })
                  .find("Another coordinated animation is already active."),
              std::string::npos);
}

TEST_F(ArenaEventsTest, DialoguesNotShownAreAnsweredAtOnceWithoutMovingTheCamera)
{
    struct Case {
        bool showDialogs;
        std::string dialogId;
    };
    for (const Case& test : {Case{false, "talk"}, Case{true, ""}}) {
        start(test.showDialogs);
        Listener listener;
        listener.count<CombatUI::DialogEnded>("DialogEnded");
        listener.count<Event::HideTooltips>("HideTooltips");
        centre().post(Event::ShowDialog{test.dialogId});
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"DialogEnded"})) << test.dialogId;
        EXPECT_EQ(manager().getViewControllerOfType<Combat::UI::DialogVC>(), nullptr);
        area.reset();
        arena.reset();
    }
}

TEST_F(ArenaEventsTest, TheTacticalViewTakesTheFixedPoseAndTheTacticalPerspectiveThenShowsTooltips)
{
    start();
    Listener listener;
    listener.count<Event::ShowTooltips>("ShowTooltips");
    combatCamera().setPosition3D(sg::Vec3(1.0f, 2.0f, 3.0f));
    centre().post(Event::TacticalView{});
    EXPECT_EQ(listener.times("ShowTooltips"), 1u);
    const sg::Vec3 at = combatCamera().getPosition3D();
    EXPECT_FLOAT_EQ(at.x, -949.0f);
    EXPECT_FLOAT_EQ(at.y, 517.0f);
    EXPECT_FLOAT_EQ(at.z, -426.0f);
    EXPECT_EQ(combatCamera().getFieldOfView(), 45.0f);
    EXPECT_EQ(combatCamera().getNearPlane(), 5.0f);
    EXPECT_EQ(combatCamera().getFarPlane(), 9000.0f);
}

TEST_F(ArenaEventsTest, TimedAnswersComeOnceAfterTheirDelay)
{
    // The damages delay waits its seconds; an empty flinch waits one second.
    start();
    Listener listener;
    listener.count<CombatUI::DamagesDelayComplete>("DamagesDelayComplete");
    listener.count<CombatAnimation::FlinchEnded>("FlinchEnded");
    centre().post(CombatUI::DamagesDelay{0.5f});
    centre().post(Event::Flinch{});
    EXPECT_TRUE(listener.heard.empty()) << "nothing at once";
    arena->passTime(0.4);
    EXPECT_TRUE(listener.heard.empty());
    arena->passTime(0.2);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"DamagesDelayComplete"}));
    arena->passTime(0.3);
    EXPECT_EQ(listener.times("FlinchEnded"), 0u);
    arena->passTime(0.15);
    arena->passTime(1.0);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"DamagesDelayComplete", "FlinchEnded"}));
}

TEST_F(ArenaEventsTest, AnArenaWithoutOutroAnswersTheOutroAtOnceWhateverTheOutcome)
{
    start();
    Listener listener;
    listener.count<CombatAnimation::ArenaOutroEnded>("ArenaOutroEnded");
    centre().post(Event::ArenaOutro{Outcome::Victory});
    centre().post(Event::ArenaOutro{Outcome::Defeated});
    EXPECT_EQ(listener.times("ArenaOutroEnded"), 2u);
    EXPECT_EQ(arena->activeAnimation(), nullptr);
}

TEST_F(ArenaEventsTest, DefeatWithNothingLeftToFadeIsAnsweredWithAnEmptyListWhenItsAnimationEnds)
{
    start();
    std::vector<std::vector<const Ant*>> answers;
    Listener listener;
    centre().subscribe<CombatAnimation::CombatantsDefeatedEnded>(
        LifetimeCallback<void(const CombatAnimation::CombatantsDefeatedEnded&)>(
            [&answers](Listener&, const CombatAnimation::CombatantsDefeatedEnded& note) {
                answers.push_back(note.combatants);
            },
            listener));
    centre().post(Event::CombatantsDefeated{});
    ASSERT_NE(arena->activeAnimation(), nullptr);
    EXPECT_EQ(arena->activeAnimation()->getName(), "defeated_combatants");
    EXPECT_TRUE(answers.empty());
    arena->passTime(0.016);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].empty());
    EXPECT_EQ(arena->activeAnimation(), nullptr);
}

TEST_F(ArenaEventsTest, TheExitFinishesTheBattleAtTheSchedulersNextUpdateNeverInsideItsDelivery)
{
    loadScripted();
    ArenaSpace* battle = launchAsPlayer();
    ASSERT_NE(battle, nullptr);
    ArenaSpace& launched = *battle;

    bool heldDuringExit = false;
    Listener listener;
    centre().subscribe<Event::Exit>(
        LifetimeCallback<void()>([&](Listener&) { heldDuringExit = player->hasArenaSpace(); }, listener));
    centre().post(Event::Exit{Outcome::Victory});
    EXPECT_TRUE(heldDuringExit);
    ASSERT_TRUE(player->hasArenaSpace()) << "the arena outlives the delivery of its exit";
    EXPECT_TRUE(launched.getResults().isValid());

    director->getScheduler()->tick(0.016f);
    EXPECT_FALSE(player->hasArenaSpace());
    EXPECT_FALSE(player->isInBattle());
    area.reset();
    game.area = nullptr;
}

}  // namespace
