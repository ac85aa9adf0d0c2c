// A building action on a small campus, stepped frame by frame: the hero walks by the building's
// front to its desk inside, waits there for the action's animation files (served by a loopback
// server, one failing first), plays the action sequence with its loops fitted to the action's
// time (animating its desk), plays its ending and walks back out; an action saved half-way comes
// back at its desk (or at the building's upgrade), or hidden inside when the desk is taken; and
// the building actions of a runner seen through the coordinator's real action states.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ActionDownloadRequest.h"
#include "ActorsFixture.h"
#include "BuildingNotes.h"
#include "BuildingSequenceInfo.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterSequenceRunner.h"
#include "LoopbackContent.h"
#include "SequenceCoordinator.h"
#include "Torvik.pb.h"
#include "WalkStage.h"
#include "common/Asio.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Lifetime.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "deco/AnimatorInterface.h"
#include "deco/ai/SimpleAnimationBehavior.h"
#include "save/SaveChain.h"
#include "support/TempDir.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/EdgeAnimAction.h"

namespace ActorsTest {
namespace {

using Vrn::Character;
using Vrn::SequenceCoordinator;

// "work" loops on itself until the action runs short, then "bow" (the time-out node) holds; the
// start animates the hero's desk, the ending plays "cheer" and lights the whole building.
const char* const kLabWork = R"({"sequenceId": "labwork", "data": {
    "startNode": "work", "timeoutNodeId": "bow", "exitAnim": "cheer",
    "startEdge": {"actions": [{"type": "PlayBuildingAnim", "id": "typing"}]},
    "loadEdge": {"destinationId": "work", "actions": [{"type": "AddBuildingSequence", "id": "hum"}]},
    "endEdge": {"actions": [{"type": "PlayBuildingAnim", "id": "glow"}]},
    "nodes": [
        {"type": "Animation", "nodeId": "work", "animName": "work", "minLoops": 1, "maxLoops": 100,
         "edges": [{"destinationId": "work", "weight": 100}, {"destinationId": "bow", "weight": 0}]},
        {"type": "Animation", "nodeId": "bow", "animName": "bow", "edges": [{"destinationId": "bow"}]}]}})";

// Two ways to end without an ending: none configured, or configured and skipped.
const char* const kLabQuiet = R"({"sequenceId": "labquiet", "data": {"startNode": "work", "nodes": [
    {"type": "Animation", "nodeId": "work", "animName": "work", "edges": [{"destinationId": "work"}]}]}})";
const char* const kLabSkip = R"({"sequenceId": "labskip", "data": {"startNode": "work", "skipEndingAction": true,
    "exitAnim": "cheer", "endEdge": {"actions": [{"type": "AddBuildingSequence", "id": "hum"}]}, "nodes": [
    {"type": "Animation", "nodeId": "work", "animName": "work", "edges": [{"destinationId": "work"}]}]}})";

// Seconds one play of each animation lasts (the sequence timing uses the same).
double playLength(const std::string& animation)
{
    return animation == "work" ? 2.0 : 1.0;
}

class BuildingActionTest : public ActorsFixture {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root.path() / "cache");
        // Asset names look up the player's locales: empty localisation files.
        savedReadFile = Vrn::Hooks::registry().readFile;
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();

        const std::string bytes = Vrn::TestSupport::bsonFromJson(std::string(R"({
            "Animation3D": {"work": {"name": "work", "fileName": "work.anim"},
                            "bow": {"name": "bow", "fileName": "bow.anim"},
                            "cheer": {"name": "cheer"}, "idle": {"name": "idle"}, "walk": {"name": "walk"}},
            "3DModelConfig": {"lab": {"name": "lab", "locators": {"actionSlots": [
                {"name": "desk", "joint": "j_desk", "position": [-2, 1, -2], "direction": [0, -1]}]}}},
            "CharAnimSequence": {"labwork": )") + kLabWork + R"(, "labquiet": )" + kLabQuiet +
                                          R"(, "labskip": )" + kLabSkip + "}}");
        Vrn::BinaryConfiguration& binary = Vrn::BinaryConfiguration::getInstance();
        binary.clear();
        binary.addData(Vrn::base64Encode(bytes));
        Vrn::Animation3DFactory::instance().reload();
        Vrn::Model3DConfigFactory::instance().reload();
        Vrn::CharAnimSequenceFactory::instance().reload();
        // What the sequence timing prepares once the files are present: durations, the way to
        // the time-out node.
        const auto sequence = Vrn::CharAnimSequenceFactory::instance().get("labwork");
        sequence->getNode("work").setAnimationDuration(2.0f);
        sequence->getNode("work").setTimeToTimeoutNode(3.0f);
        sequence->getNode("work").setNextNodeTowardTimeout("bow");
        sequence->getNode("bow").setAnimationDuration(1.0f);
        sequence->getNode("bow").setTimeToTimeoutNode(1.0f);

        placeables(R"({"lab": {"id": "lab", "class": "Building", "modelName": "lab", "footprint": [2, 2],
                               "upgrade": "lab2"},
                       "lab2": {"id": "lab2", "class": "Building", "modelName": "lab", "footprint": [2, 2]}})");
        section("CharacterAction", R"([{"actionId": "research", "validLeadType": ["All"], "actionType": "Building", "requiredBuilding": "lab",
                                        "leadAnimSequenceId": "labwork", "duration": 60, "validLeadSlots": ["desk"],
                                        "activeBuildingSequences": ["lights"]},
                                       {"actionId": "quiet", "validLeadType": ["All"], "actionType": "Building", "requiredBuilding": "lab",
                                        "leadAnimSequenceId": "labquiet", "duration": 60, "validLeadSlots": ["desk"]},
                                       {"actionId": "skip", "validLeadType": ["All"], "actionType": "Building", "requiredBuilding": "lab",
                                        "leadAnimSequenceId": "labskip", "duration": 60, "validLeadSlots": ["desk"]}])");
        Vrn::CharacterActionManager::instance().reload();
        serve("work.anim", "work-bytes");
        serve("bow.anim", "bow-bytes");
    }
    void TearDown() override
    {
        Vrn::Download::reset();
        Vrn::Asio::resetMainThreadQueue();
        Vrn::CharAnimSequenceFactory::instance().reload();
        ActorsFixture::TearDown();
        Vrn::CharacterActionManager::instance().reload();
        Vrn::Hooks::registry().readFile = savedReadFile;
        Vrn::JsonCache::registry().clear();
    }

    static void serve(const std::string& path, const std::string& body, int status = 200, int delayMs = 0)
    {
        loopbackContent().set(path, {status, body, "\"" + Vrn::StringUtils::md5Hex(body) + "\"", delayMs});
    }
    static void pumpDownloads()
    {
        Vrn::Asio::drainMainThreadQueue();
        Vrn::Download::detail::getQueue().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // A hero on the campus, idle; it must go before its campus.
    static std::shared_ptr<Character> hero(WalkCampus& on, const std::string& id, const sg::Vec2& at)
    {
        auto c = std::make_shared<Character>(id, at);
        c->setId(id);
        c->setSpace(&on);
        c->setDefaultBehavior(std::make_shared<Vrn::SimpleAnimationBehavior>(1, "idle", c.get(), "idle", 0));
        c->setIdleSequence(c->makeSimpleAnimationSequence("idle", false, 1));
        return c;
    }
    Vrn::Building& build(WalkCampus& on, const std::string& id, const sg::Vec2& at)
    {
        auto* made = static_cast<Vrn::Building*>(placeable(id).release());
        made->setPosition(at);
        on.addPlaceable(made);
        return *made;
    }

    // One frame of the hero as the game runs it: root motion reaches a walking behaviour; an
    // animation of the action ends once its loops have played (as its sprite's animator would end
    // it); then the hero steps (its action clock, the coordinator's next step, the way out).
    void tick(WalkCampus&, Character& c, double dt = 0.25)
    {
        pumpDownloads();
        const std::shared_ptr<Vrn::Behavior> current = c.getCurrentBehavior();
        if (auto* walker = dynamic_cast<Vrn::AnimatorInterface*>(current.get())) walker->moveBy(sg::Vec2(0.0f, 0.5f));
        if (auto* animation = dynamic_cast<Vrn::SimpleAnimationBehavior*>(current.get());
            animation && current->getType() != 1) {
            if (current != playing) {
                playing = current;
                played.emplace_back(animation->getAnimationName(), animation->getLoopCount());
                playedFor = 0.0;
            }
            playedFor += dt;
            if (playedFor >= animation->getLoopCount() * playLength(animation->getAnimationName()) - 1e-9)
                c.popBehavior();
        }
        c.passTime(dt);
    }
    // Frames until the condition holds; false after the limit.
    bool tickUntil(WalkCampus& on, Character& c, const std::function<bool()>& condition, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            tick(on, c);
        }
        return condition();
    }

    // The desk's place on the campus for a lab at (10, 6): the model's corner is at minus the
    // 2 x 2 footprint, the configured position is halved.
    static sg::Vec2 deskOf(const Vrn::Building& lab) { return lab.getPosition() + sg::Vec2(1.0f, 1.0f); }
    static bool near(const sg::Vec2& a, const sg::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3f; }

    static std::shared_ptr<Vrn::CharacterActionInfo> info(const std::string& id)
    {
        return Vrn::CharacterActionManager::instance().getShared(id);
    }

    Vrn::TestSupport::TempDir root;
    Vrn::FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    Vrn::ScopedFileCache scope{cache};
    decltype(Vrn::Hooks::registry().readFile) savedReadFile;
    // The action animations the hero played, with their loop counts.
    std::vector<std::pair<std::string, int>> played;
    std::shared_ptr<Vrn::Behavior> playing;
    double playedFor = 0.0;
};

// The loops that fit: plays of `duration` seconds before the rest of the way to the time-out
// node (time-to-time-out minus duration) must start.
int fittedLoops(double secondsLeft, double duration, double toTimeout)
{
    return std::max(1, int(std::floor((secondsLeft - (toTimeout - duration)) / duration)));
}

TEST_F(BuildingActionTest, TheHeroWalksWaitsForItsFilesPlaysFittedLoopsEndsAndComesBackFromASave)
{
    WalkCampus campus{16, 10};
    Vrn::Building& lab = build(campus, "lab", {10.0f, 6.0f});
    const std::shared_ptr<Character> hero_ = hero(campus, "kai", {2.5f, 2.5f});
    Character& kai = *hero_;
    SequenceCoordinator& coordinator = campus.sequenceCoordinator();
    const sg::Vec2 front = SequenceCoordinator::frontPoint(lab);

    // The work animation fails once, then comes late.
    serve("work.anim", "", 404);
    const char* failed = "Failed to download Animation file '%s' : %s";
    const int failedBefore = reports(failed);
    coordinator.startGroupAction({&kai}, &lab, info("research"));
    ASSERT_NE(coordinator.activeRecord(kai)->assets, nullptr);
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return reports(failed) > failedBefore; }));
    serve("work.anim", "work-bytes", 200, 300);

    // The walk goes by the building's front to the desk inside; seated (at the desk's height,
    // facing its way), the hero waits there, idle, for its files.
    EXPECT_EQ(lab.slotOfCharacter(kai).m_slotIndex, 0) << "the desk is claimed at the start";
    EXPECT_TRUE(lab.isSequenceRunning("lights")) << "kept running while the action runs";
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return near(kai.getPosition(), front); }));
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return near(kai.getPosition(), deskOf(lab)); }));
    for (int i = 0; i < 4; ++i) tick(campus, kai);
    EXPECT_FLOAT_EQ(kai.getElevation(), 0.5f);
    EXPECT_TRUE(near(kai.getFacing(), sg::Vec2(0.0f, -1.0f)));
    EXPECT_EQ(coordinator.getActionState(kai), SequenceCoordinator::Travelling) << "the files are not there yet";
    EXPECT_EQ(kai.getCurrentBehavior()->getType(), 1);
    // The late reply arrives (no game time passes meanwhile).
    const std::shared_ptr<Vrn::ActionDownloadRequest> assets = coordinator.activeRecord(kai)->assets;
    for (int i = 0; i < 2000 && !assets->isDone(); ++i) pumpDownloads();
    ASSERT_TRUE(assets->isDone());
    serve("work.anim", "work-bytes");

    ASSERT_TRUE(tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::Playing; }));
    EXPECT_TRUE(cache.isCached("work.anim")) << "fetched on the second attempt";
    EXPECT_EQ(reports(failed) - failedBefore, 1);
    EXPECT_EQ(loopbackContent().hits("bow.anim"), 1);
    EXPECT_EQ(lab.slotOfCharacter(kai).m_animation, "typing") << "the sequence animates the hero's desk";

    // The first work animation plays as many loops as fit in the action's remaining time.
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return !played.empty(); }));
    const double left = coordinator.currentAction(kai)->remainingTime();
    EXPECT_EQ(played.front().first, "work");
    EXPECT_EQ(played.front().second, fittedLoops(left + 0.25, 2.0, 3.0)) << left << " s left";
    EXPECT_LT(played.front().second, 100);

    // Saved half-way.
    tick(campus, kai);
    KestrinMessages::Entity saved;
    kai.saveValues(&saved);
    const auto& record = Vrn::SaveChain::actorKind(std::as_const(saved), KestrinMessages::character);
    ASSERT_TRUE(record.has_action());
    const KestrinMessages::CharacterAction savedAction = record.action();
    EXPECT_EQ(savedAction.action_id(), "research");
    EXPECT_TRUE(savedAction.is_lead());
    EXPECT_NEAR(savedAction.time_remaining(), coordinator.currentAction(kai)->remainingTime(), 1e-3);

    // The action runs short: the time-out node, then the ending lights the building, then the
    // hero is free and idle again.
    std::vector<std::string> lit;
    Vrn::Lifetime listening;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::PlayBuildingAnimNote>(
        Vrn::LifetimeCallback<void(const Vrn::PlayBuildingAnimNote&)>(
            [&lit](Vrn::Lifetime&, const Vrn::PlayBuildingAnimNote& note) {
                lit.push_back(note.animatorName + "@" + note.target);
            },
            listening));
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::Ending; }));
    EXPECT_EQ(played.back().first, "bow") << "the way to the time-out node before the end";
    EXPECT_EQ(lit, std::vector<std::string>{"glow@"}) << "the ending animates the whole building";
    EXPECT_FALSE(lab.isOccupant(kai)) << "the desk is free for the ending";
    EXPECT_FALSE(lab.isSequenceRunning("lights"));
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::None; }));
    EXPECT_EQ(played.back().first, "cheer");
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&listening);

    // Then it walks back out by the front, down to the ground, and is back on its idle sequence.
    ASSERT_TRUE(coordinator.isInBuilding(kai));
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return !coordinator.isInBuilding(kai); }));
    EXPECT_TRUE(near(kai.getPosition(), front));
    EXPECT_EQ(kai.getElevation(), 0.0f);
    EXPECT_EQ(kai.sequenceStack().size(), 1u);

    // Restored on a campus that still has the lab, and on one where it was upgraded meanwhile.
    for (const char* standing : {"lab", "lab2"}) {
        SCOPED_TRACE(standing);
        WalkCampus later{16, 10};
        Vrn::Building& building = build(later, standing, {10.0f, 6.0f});
        const std::shared_ptr<Character> restoredHero = hero(later, "kai", {1.5f, 1.5f});
        Character& back = *restoredHero;
        SequenceCoordinator& restored = later.sequenceCoordinator();
        restored.loadInProgressAction(back, savedAction);
        ASSERT_NE(restored.currentAction(back), nullptr);
        EXPECT_EQ(restored.currentAction(back)->building(), &building);
        EXPECT_NEAR(restored.currentAction(back)->remainingTime(), savedAction.time_remaining(), 1e-3);
        EXPECT_TRUE(restored.activeRecord(back)->isLoaded);
        EXPECT_EQ(info("research")->requiredBuilding(), "lab") << "the record stays as read";
        EXPECT_EQ(building.slotOfCharacter(back).m_slotIndex, 0);
        EXPECT_TRUE(near(back.getPosition(), deskOf(building))) << "straight back at its desk";
        EXPECT_FLOAT_EQ(back.getElevation(), 0.5f);
        EXPECT_TRUE(restored.isInBuilding(back));
        EXPECT_TRUE(building.isSequenceRunning("lights"));

        played.clear();
        ASSERT_TRUE(tickUntil(later, back, [&] { return !played.empty(); }));
        EXPECT_EQ(restored.getActionState(back), SequenceCoordinator::Playing);
        const Vrn::BuildingSequenceInfo* hum = building.runningSequence("hum");
        ASSERT_NE(hum, nullptr);
        EXPECT_TRUE(hum->endAnimation) << "entered through the load edge";
        EXPECT_EQ(played.front(),
                  std::make_pair(std::string("work"),
                                 fittedLoops(restored.currentAction(back)->remainingTime() + 0.25, 2.0, 3.0)));
    }
}

TEST_F(BuildingActionTest, ARestoreWithoutTheBuildingOrAnUpgradeOfItIsFatal)
{
    WalkCampus campus{16, 10};
    const std::shared_ptr<Character> kai = hero(campus, "kai", {1.5f, 1.5f});
    KestrinMessages::CharacterAction saved;
    saved.set_action_id("research");
    saved.set_time_remaining(20.0f);
    EXPECT_EQ(failure([&] { campus.sequenceCoordinator().loadInProgressAction(*kai, saved); }),
              "Trying to load in-progress action 'research' when no valid building exists.");
    EXPECT_EQ(info("research")->requiredBuilding(), "lab");
}

TEST_F(BuildingActionTest, ARestoreWithoutRoomAtItsBuildingComesBackHidden)
{
    WalkCampus campus{16, 10};
    Vrn::Building& lab = build(campus, "lab", {10.0f, 6.0f});
    const std::shared_ptr<Character> first = hero(campus, "ana", SequenceCoordinator::frontPoint(lab));
    const std::shared_ptr<Character> second = hero(campus, "kai", {1.5f, 1.5f});
    SequenceCoordinator& coordinator = campus.sequenceCoordinator();
    coordinator.startGroupAction({first.get()}, &lab, info("research"));
    EXPECT_EQ(failure([&] { coordinator.startGroupAction({second.get()}, &lab, info("research")); }),
              "Mismatch claiming 1 / 0 slots on building 'lab'")
        << "the only desk is taken";

    KestrinMessages::CharacterAction saved;
    saved.set_action_id("research");
    saved.set_time_remaining(20.0f);
    const char* noEnter = "Action '%s' is hidden but '%s' has no enter locator";
    const int before = reports(noEnter);
    Character& kai = *second;
    coordinator.loadInProgressAction(kai, saved);
    ASSERT_NE(coordinator.currentAction(kai), nullptr);
    EXPECT_EQ(coordinator.currentAction(kai)->actionType(), Vrn::CharacterActionType::Hidden);
    EXPECT_EQ(info("research")->actionType(), Vrn::CharacterActionType::Building) << "the record stays as read";
    EXPECT_EQ(coordinator.currentAction(kai)->building(), &lab);
    EXPECT_EQ(lab.slotOfCharacter(kai).m_slotIndex, -1) << "inside by the door, without a desk";
    EXPECT_EQ(reports(noEnter) - before, 1);
    const sg::Vec3 enter = lab.locatorPosition("enter");
    EXPECT_TRUE(near(kai.getPosition(), sg::Vec2(enter.x, enter.z)));

    ASSERT_TRUE(tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::Playing; }));
    EXPECT_FALSE(kai.isVisible()) << "a hidden stay";
    // The hero's own clock ends the stay.
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::None; }));
    EXPECT_TRUE(kai.isVisible());
    EXPECT_FALSE(lab.isOccupant(kai));
    EXPECT_EQ(lab.slotOfCharacter(*first).m_slotIndex, 0) << "the desk stays with its worker";
}

TEST_F(BuildingActionTest, AnActionClockStopsAtZero)
{
    Vrn::CharacterAction action(info("research"), nullptr);
    EXPECT_DOUBLE_EQ(action.remainingTime(), 60.0);
    action.passTime(59.5);
    EXPECT_FALSE(action.isTimeUp());
    action.passTime(2.0);
    EXPECT_EQ(action.remainingTime(), 0.0);
    EXPECT_TRUE(action.isTimeUp());
}

TEST_F(BuildingActionTest, EndedWithoutAnEndingTheHerosBuildingAnimatorStopsAndASkippedEndingPutsItBack)
{
    struct Case {
        const char* action;
        bool playing;
        bool backAtDesk;
    };
    for (const Case& c : {Case{"quiet", true, false}, Case{"skip", true, true}, Case{"research", false, false}}) {
        SCOPED_TRACE(c.action);
        WalkCampus campus{16, 10};
        Vrn::Building& lab = build(campus, "lab", {10.0f, 6.0f});
        const std::shared_ptr<Character> hero_ = hero(campus, "kai", SequenceCoordinator::frontPoint(lab));
        Character& kai = *hero_;
        SequenceCoordinator& coordinator = campus.sequenceCoordinator();
        coordinator.startGroupAction({&kai}, &lab, info(c.action));
        if (c.playing) {
            ASSERT_TRUE(
                tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::Playing; }));
            // Root motion carried the hero off its desk.
            kai.setPosition(deskOf(lab) + sg::Vec2(0.5f, 0.0f));
            kai.setElevation(0.0f);
        }

        std::vector<bool> stops;
        Vrn::Lifetime listening;
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::StopBuildingAnimNote>(
            Vrn::LifetimeCallback<void(const Vrn::StopBuildingAnimNote&)>(
                [&](Vrn::Lifetime&, const Vrn::StopBuildingAnimNote& note) {
                    if (note.building == &lab && note.animatorName == "kai") stops.push_back(note.immediate);
                },
                listening));
        coordinator.endAction(kai);
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&listening);

        EXPECT_EQ(stops, std::vector<bool>{true}) << "the animator named after the hero, reset";
        EXPECT_EQ(coordinator.getActionState(kai), SequenceCoordinator::None) << "no ending plays";
        if (c.backAtDesk) {
            EXPECT_TRUE(near(kai.getPosition(), deskOf(lab)));
            EXPECT_FLOAT_EQ(kai.getElevation(), 0.5f);
        }
    }
}

TEST_F(BuildingActionTest, BuildingAnimationsAndSequencesFollowTheActionStateOfTheCharacter)
{
    WalkCampus campus{16, 10};
    Vrn::Building& lab = build(campus, "lab", {10.0f, 6.0f});
    const std::shared_ptr<Character> hero_ = hero(campus, "kai", SequenceCoordinator::frontPoint(lab));
    Character& kai = *hero_;
    SequenceCoordinator& coordinator = campus.sequenceCoordinator();
    coordinator.startGroupAction({&kai}, &lab, info("research"));
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::Playing; }));
    const std::shared_ptr<Vrn::CharacterSequenceRunner> runner = coordinator.activeRecord(kai)->runner;

    using T = Vrn::EdgeAnimActionType;
    std::vector<std::string> posted;
    std::vector<std::string> stops;
    Vrn::Lifetime listening;
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    nc.subscribe<Vrn::PlayBuildingAnimNote>(Vrn::LifetimeCallback<void(const Vrn::PlayBuildingAnimNote&)>(
        [&](Vrn::Lifetime&, const Vrn::PlayBuildingAnimNote& note) {
            posted.push_back(note.animatorName + "@" + note.target);
        },
        listening));
    nc.subscribe<Vrn::StopBuildingAnimNote>(Vrn::LifetimeCallback<void(const Vrn::StopBuildingAnimNote&)>(
        [&](Vrn::Lifetime&, const Vrn::StopBuildingAnimNote& note) { stops.push_back(note.animatorName); },
        listening));

    // Playing: the character's slot animates on its joint, and stops again.
    runner->runEvent(Vrn::EdgeAnimAction(T::PlayBuildingAnim, "glow", ""));
    EXPECT_EQ(lab.slotOfCharacter(kai).m_animation, "glow");
    EXPECT_EQ(posted, std::vector<std::string>{"kai@j_desk"}) << "the slot's animator is named after the hero";
    runner->runEvent(Vrn::EdgeAnimAction(T::StopBuildingAnim, "", ""));
    EXPECT_EQ(lab.slotOfCharacter(kai).m_animation, "");
    EXPECT_EQ(stops, std::vector<std::string>{"kai"});

    // A building sequence taken outside the load edge shows no end animation; each taker is
    // one more user to release.
    runner->runEvent(Vrn::EdgeAnimAction(T::AddBuildingSequence, "buzz", ""));
    runner->runEvent(Vrn::EdgeAnimAction(T::AddBuildingSequence, "buzz", ""));
    ASSERT_NE(lab.runningSequence("buzz"), nullptr);
    EXPECT_FALSE(lab.runningSequence("buzz")->endAnimation);
    lab.releaseSequence("buzz", true);
    EXPECT_TRUE(lab.isSequenceRunning("buzz"));
    lab.releaseSequence("buzz", true);
    EXPECT_FALSE(lab.isSequenceRunning("buzz"));

    // Ending: the building has let the character go, and the same actions work on the whole
    // building.
    runner->runEvent(Vrn::EdgeAnimAction(T::RemoveShadow, "", ""));
    posted.clear();
    coordinator.endAction(kai);
    ASSERT_EQ(coordinator.getActionState(kai), SequenceCoordinator::Ending);
    EXPECT_FALSE(lab.isOccupant(kai));
    EXPECT_EQ(posted, std::vector<std::string>{"glow@"}) << "the end edge lit the building";
    stops.clear();
    runner->runEvent(Vrn::EdgeAnimAction(T::StopBuildingAnim, "", ""));
    EXPECT_EQ(stops, (std::vector<std::string>{"kai", "glow"}))
        << "the hero's animator and the building-wide animation its ending started";
    ASSERT_TRUE(tickUntil(campus, kai, [&] { return coordinator.getActionState(kai) == SequenceCoordinator::None; }));
    EXPECT_TRUE(kai.isShadowVisible()) << "shown again once the ending is over";
    nc.unsubscribe(&listening);
}

}  // namespace
}  // namespace ActorsTest
