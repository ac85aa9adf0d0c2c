// An actor's behaviour list: which behaviours begin, start, update and end as the list changes
// and as frames pass, and what the actor passes on to its behaviours.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BehaviorTestSupport.h"
#include "DecoFixtures.h"
#include "deco/Actor.h"
#include "deco/OverlayInfo.h"

namespace {

using DecoTest::CallLog;
using DecoTest::RecordingBehavior;
using Vrn::Actor;

// A behaviour without callbacks or overrides.
class PlainBehavior : public Vrn::Behavior {
public:
    using Vrn::Behavior::Behavior;
};

std::string namesOf(const Actor& actor)
{
    std::string names;
    for (const auto& behavior : actor.getBehaviors()) names += (names.empty() ? "" : ",") + behavior->getName();
    return names;
}

class ActorBehaviorTest : public testing::Test {
public:
    // One recording behaviour per name.
    std::shared_ptr<RecordingBehavior> b(const std::string& name)
    {
        auto& made = behaviors[name];
        if (!made) made = DecoTest::recording(log, name, &actor);
        return made;
    }
    // Default D, then the named behaviours pushed; the log starts empty.
    void setUpList(const std::vector<std::string>& pushed)
    {
        actor.setDefaultBehavior(b("D"));
        for (const std::string& name : pushed) actor.pushBehavior(b(name));
        log.clear();
    }

    CallLog log;
    Actor actor{"walker", sg::Vec2(2.0f, 3.0f)};
    std::map<std::string, std::shared_ptr<RecordingBehavior>> behaviors;
};

TEST_F(ActorBehaviorTest, ANewActorIsInvisibleWithoutFootprintOrBehaviours)
{
    EXPECT_EQ(actor.getImageName(), "invisible.png");
    EXPECT_EQ(actor.getKindName(), "walker");
    EXPECT_EQ(DecoTest::xy(actor.getPosition()), DecoTest::xy(sg::Vec2(2.0f, 3.0f)));
    EXPECT_EQ(actor.getFootprint().width, 0.0f);
    EXPECT_EQ(actor.getFootprint().height, 0.0f);
    EXPECT_EQ(actor.getCurrentBehavior(), nullptr);
    EXPECT_TRUE(actor.behaviorsEnabled());
    EXPECT_FLOAT_EQ(actor.getGameFactor(), 1.0f);

    // Without a default behaviour nothing can be queued.
    EXPECT_FALSE(actor.pushBehavior(b("A")));
    EXPECT_FALSE(actor.pushBehaviors({b("A"), b("B")}));
    EXPECT_FALSE(actor.popBehavior());
    actor.setDefaultBehavior(nullptr);
    actor.passTime(0.1);
    EXPECT_TRUE(actor.getBehaviors().empty());
    EXPECT_TRUE(log.empty());

    actor.setDefaultBehavior(b("D"));
    EXPECT_EQ(log, (CallLog{"D:begin", "D:start"}));
    EXPECT_EQ(b("D")->startedWith, &actor);
    EXPECT_FALSE(actor.pushBehavior(nullptr));
    EXPECT_EQ(namesOf(actor), "D");
}

TEST_F(ActorBehaviorTest, ListChangesEndBeginAndStartOnlyWhenTheFrontChanges)
{
    struct Case {
        const char* what;
        std::vector<std::string> pushed;
        std::function<bool(ActorBehaviorTest&)> change;
        bool result;
        CallLog calls;
        const char* list;
    };
    const Case cases[] = {
        {"push onto the default alone", {}, [](auto& t) { return t.actor.pushBehavior(t.b("A")); }, true,
         {"D:end", "A:begin", "A:start"}, "A,D"},
        {"push behind a current behaviour", {"A"}, [](auto& t) { return t.actor.pushBehavior(t.b("B")); }, true,
         {}, "A,B,D"},
        {"push several in order, nulls left out", {},
         [](auto& t) { return t.actor.pushBehaviors({t.b("A"), nullptr, t.b("B")}); }, true,
         {"D:end", "A:begin", "A:start"}, "A,B,D"},
        {"push none", {}, [](auto& t) { return t.actor.pushBehaviors({}); }, true, {}, "D"},
        {"pop", {"A", "B"}, [](auto& t) { return t.actor.popBehavior(); }, true, {"A:end", "B:begin", "B:start"},
         "B,D"},
        {"pop the default alone", {}, [](auto& t) { return t.actor.popBehavior(); }, false, {}, "D"},
        {"clear", {"A", "B"},
         [](auto& t) {
             t.actor.clearBehaviors();
             return true;
         },
         true, {"A:end", "B:begin", "B:start", "B:end", "D:begin", "D:start"}, "D"},
        {"replace the default under a current behaviour", {"A"},
         [](auto& t) {
             t.actor.setDefaultBehavior(t.b("E"));
             return true;
         },
         true, {}, "A,E"},
        {"replace the current default", {},
         [](auto& t) {
             t.actor.setDefaultBehavior(t.b("E"));
             return true;
         },
         true, {"D:end", "E:begin", "E:start"}, "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actor.clearBehaviors();
        setUpList(c.pushed);
        EXPECT_EQ(c.change(*this), c.result);
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(namesOf(actor), c.list);
    }
}

TEST_F(ActorBehaviorTest, ABehaviourThatStopsRunningLeavesInTheFrameItStops)
{
    setUpList({"A", "B"});
    actor.passTime(0.1);
    EXPECT_EQ(log, (CallLog{"A:update"}));

    for (int status : {int(Vrn::Behavior::Finished), int(Vrn::Behavior::Failed), 7}) {
        SCOPED_TRACE(status);
        actor.clearBehaviors();
        setUpList({"A", "B"});
        b("A")->status = status;
        actor.passTime(0.1);
        EXPECT_EQ(log, (CallLog{"A:update", "A:end", "B:begin", "B:start"}));
        EXPECT_EQ(namesOf(actor), "B,D");
        b("A")->status = Vrn::Behavior::Running;
    }

    // The default stays whatever it answers and is updated again.
    actor.clearBehaviors();
    setUpList({});
    b("D")->status = Vrn::Behavior::Finished;
    actor.passTime(0.1);
    actor.passTime(0.1);
    EXPECT_EQ(log, (CallLog{"D:update", "D:update"}));
    EXPECT_EQ(namesOf(actor), "D");
}

TEST_F(ActorBehaviorTest, ABehaviourWithoutCallbacksRunsUntilRemoved)
{
    auto plain = std::make_shared<PlainBehavior>(3, "plain", &actor);
    EXPECT_EQ(plain->start(&actor), Vrn::Behavior::Running);
    EXPECT_EQ(plain->update(0.1), Vrn::Behavior::Running);
    EXPECT_EQ(plain->getInfo(), nullptr);
    EXPECT_TRUE(plain->getPath().empty());
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_EQ(plain->getType(), 3);
    plain->setType(4);
    EXPECT_EQ(plain->getType(), 4);
    std::vector<Vrn::Behavior*> visited;
    plain->visit([&](Vrn::Behavior& behavior) { visited.push_back(&behavior); });
    EXPECT_EQ(visited, std::vector<Vrn::Behavior*>{plain.get()});

    setUpList({});
    actor.pushBehavior(plain);
    for (int i = 0; i < 3; ++i) actor.passTime(1.0);
    EXPECT_EQ(actor.getCurrentBehavior(), plain);
    int ended = 0;
    plain->setOnEnd([&] { ++ended; });
    actor.popBehavior();
    EXPECT_EQ(ended, 1);
}

TEST_F(ActorBehaviorTest, SwitchedOffBehavioursAreNotUpdated)
{
    setUpList({"A"});
    actor.setBehaviorsEnabled(false);
    actor.passTime(0.1);
    EXPECT_TRUE(log.empty());
    actor.setBehaviorsEnabled(true);
    actor.passTime(0.1);
    EXPECT_EQ(log, (CallLog{"A:update"}));
}

TEST_F(ActorBehaviorTest, ABehaviourThatLeftTheFrontDuringItsUpdateTakesNoOtherWithIt)
{
    setUpList({"A", "B"});
    b("A")->duringUpdate = [this] { actor.popBehavior(); };
    b("A")->status = Vrn::Behavior::Finished;
    actor.passTime(0.1);
    EXPECT_EQ(log, (CallLog{"A:update", "A:end", "B:begin", "B:start"}));
    EXPECT_EQ(namesOf(actor), "B,D");
}

TEST_F(ActorBehaviorTest, PlaceableNotesReachEveryBehaviourFrontToBack)
{
    setUpList({"A", "B"});
    actor.onPlaceableAdded(nullptr);
    actor.onPlaceableMoved(nullptr, sg::Vec2(1.0f, 1.0f), 90.0f);
    actor.onPlaceableRemoved(nullptr);
    EXPECT_EQ(log, (CallLog{"A:added", "B:added", "D:added", "A:moved", "B:moved", "D:moved", "A:removed",
                            "B:removed", "D:removed"}));
}

TEST_F(ActorBehaviorTest, SelectionRunsTheCallbackThenPostsTheNote)
{
    DecoTest::NoteCounter<Vrn::ActorSelectedNote> notes;
    std::vector<bool> flags;
    actor.onSelected(true);
    EXPECT_EQ(notes.count, 1);
    actor.setSelectionCallback([&](bool selected) {
        flags.push_back(selected);
        EXPECT_EQ(notes.count, 1) << "the callback runs before the note";
    });
    actor.onSelected(false);
    EXPECT_EQ(flags, std::vector<bool>{false});
    ASSERT_EQ(notes.count, 2);
    EXPECT_EQ(notes.notes[1].actor, &actor);
}

class InfoBehavior : public Vrn::Behavior {
public:
    using Vrn::Behavior::Behavior;
    std::shared_ptr<Vrn::OverlayInfo> getInfo() override { return info; }
    std::shared_ptr<Vrn::OverlayInfo> info = std::make_shared<Vrn::OverlayInfo>();
};

TEST_F(ActorBehaviorTest, CollectedInfoIsTheCurrentBehavioursRecord)
{
    std::list<std::shared_ptr<Vrn::OverlayInfo>> info;
    actor.collectInfo(info);
    EXPECT_TRUE(info.empty());

    auto offering = std::make_shared<InfoBehavior>(0, "offering", &actor);
    actor.setDefaultBehavior(offering);
    actor.pushBehavior(std::make_shared<PlainBehavior>(0, "plain", &actor));
    actor.collectInfo(info);
    EXPECT_TRUE(info.empty()) << "the current behaviour offers nothing";
    actor.popBehavior();
    actor.collectInfo(info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info.front(), offering->info);
}

}  // namespace
