// The space: adding, moving and removing placeables with their hooks, listeners and notes;
// loading; time; actors; inventory, selection and look-ups.

#include <memory>
#include <sstream>

#include "DecoFixtures.h"
#include "common/JsonMap.h"
#include "deco/Actor.h"
#include "deco/FloorPlan.h"
#include "deco/PlaceableListener.h"
#include "model/GoalProgressManager.h"
#include "support/LogCapture.h"

using DecoTest::NoteCounter;
using DecoTest::Piece;

namespace {

// Writes what it is told into a shared log.
class RecordingListener : public Vrn::PlaceableListener {
public:
    explicit RecordingListener(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void onPlaceableAdded(Vrn::Placeable* p) override { log.push_back(name + ".added:" + p->getId()); }
    void onPlaceableMoved(Vrn::Placeable* p, const sg::Vec2& old, float angle) override
    {
        log.push_back(name + ".moved:" + p->getId() + "@" + std::to_string(int(old.x)) + "," +
                      std::to_string(int(old.y)) + "/" + std::to_string(int(angle)));
    }
    void onPlaceableRemoved(Vrn::Placeable* p) override { log.push_back(name + ".removed:" + p->getId()); }

    std::vector<std::string>& log;
    std::string name;
};

// Writes the space's notes into the same log (the placeable is still alive when they come).
class RecordingSubscriber : public Vrn::Lifetime {
public:
    explicit RecordingSubscriber(std::vector<std::string>& log) : log(log)
    {
        auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
        nc.subscribe<Vrn::PlaceableAddedNote>(Vrn::LifetimeCallback<void(const Vrn::PlaceableAddedNote&)>(
            [](RecordingSubscriber& self, const Vrn::PlaceableAddedNote& n) {
                self.log.push_back("AddedNote:" + n.placeable->getId());
            },
            *this));
        nc.subscribe<Vrn::PlaceableMovedNote>(Vrn::LifetimeCallback<void(const Vrn::PlaceableMovedNote&)>(
            [](RecordingSubscriber& self, const Vrn::PlaceableMovedNote& n) {
                self.log.push_back("MovedNote:" + n.placeable->getId());
            },
            *this));
        nc.subscribe<Vrn::PlaceableRemovedNote>(Vrn::LifetimeCallback<void(const Vrn::PlaceableRemovedNote&)>(
            [](RecordingSubscriber& self, const Vrn::PlaceableRemovedNote& n) {
                self.log.push_back("RemovedNote:" + n.placeable->getId());
            },
            *this));
    }
    ~RecordingSubscriber() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }

    std::vector<std::string>& log;
};

// A space that takes back what it cannot place, as the game's campus does.
class KeepingSpace : public Vrn::Space {
public:
    using Vrn::Space::Space;
    void handleUnplaceable(const PlaceableList& list) override { unplaceable = list; }
    PlaceableList unplaceable;
};

// Counts the goal re-checks.
class CountingGoals : public Vrn::GoalProgressManager {
public:
    using Vrn::GoalProgressManager::GoalProgressManager;
    void reevaluateGoals(bool force) override { checks.push_back(force); }
    std::vector<bool> checks;
};

class SpaceTest : public ::testing::Test {
protected:
    SpaceTest()
    {
        env.game.makeGoals = [](Vrn::Player* player) { return new CountingGoals(player); };
        player = std::make_shared<DecoTest::LevelPlayer>();
        space = std::make_unique<KeepingSpace>(player.get());
        space->getFloorPlan()->extendBounds({-4.0f, -4.0f}, {8.0f, 8.0f}, 0);
    }

    // A new piece at a placement, owned by the caller until added.
    Piece* make(const std::string& id, sg::Vec2 at, sg::Size size = {1.0f, 1.0f}, float angle = 0.0f)
    {
        auto* piece = new Piece(id, &log);
        piece->setPlacement(at, size, angle);
        return piece;
    }
    // No square names the placeable.
    bool noSquareNames(const Vrn::Placeable* placeable) const
    {
        for (const auto& [key, square] : space->getFloorPlan()->getSquares())
            if (square.occupant == placeable) return false;
        return true;
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture capture;
    std::vector<std::string> log;
    std::shared_ptr<DecoTest::LevelPlayer> player;
    std::unique_ptr<KeepingSpace> space;
};

// --- Order of hooks, listeners and notes ---------------------------------------------------

TEST_F(SpaceTest, AddMoveAndRemoveInOrder)
{
    RecordingListener first(log, "first"), second(log, "second");
    RecordingSubscriber notes(log);
    space->addPlaceableListener(&first);
    space->addPlaceableListener(&second);

    Piece* piece = make("hut", {1.0f, 1.0f}, {2.0f, 1.0f});
    space->addPlaceable(piece);
    EXPECT_EQ(log, (std::vector<std::string>{"onAddingToSpace:hut", "onAddedToSpace:hut", "first.added:hut",
                                             "second.added:hut", "AddedNote:hut"}));
    EXPECT_EQ(space->getPlaceablesWithId("hut").size(), 1u);
    EXPECT_EQ(space->getPlaceablesWithClass("Piece").size(), 1u);

    log.clear();
    piece->setPlacement({3.0f, 3.0f}, {2.0f, 1.0f}, 90.0f);
    EXPECT_TRUE(space->movePlaceable(piece, {1.0f, 1.0f}, {2.0f, 1.0f}, 0.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"onMovingInSpace:hut", "onMovedInSpace:hut", "first.moved:hut@1,1/0",
                                             "second.moved:hut@1,1/0", "MovedNote:hut"}));
    EXPECT_EQ(space->getFloorPlan()->getOccupant(1, 1), nullptr);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(3, 4), piece);

    log.clear();
    space->removePlaceable(piece);
    EXPECT_EQ(log, (std::vector<std::string>{"onRemovingFromSpace:hut", "onRemovedFromSpace:hut", "first.removed:hut",
                                             "second.removed:hut", "RemovedNote:hut", "deleted:hut"}));
    EXPECT_TRUE(space->getPlaceables().empty());
    EXPECT_TRUE(space->getPlaceablesWithId("hut").empty());
    EXPECT_TRUE(noSquareNames(piece));

    space->removePlaceableListener(&first);
    log.clear();
    space->addPlaceable(make("shed", {0.0f, 0.0f}));
    EXPECT_EQ(log[2], "second.added:shed");
}

TEST_F(SpaceTest, AddingToATakenSquareIsFatal)
{
    space->addPlaceable(make("hut", {0.0f, 0.0f}, {2.0f, 2.0f}));
    std::unique_ptr<Piece> blocked(make("shed", {1.0f, 1.0f}));
    log.clear();
    EXPECT_FATAL(space->addPlaceable(blocked.get()), "Adding placeable to invalid position: shed");
    EXPECT_EQ(log.front(), "onAddingToSpace:shed");
    EXPECT_EQ(space->getPlaceables().size(), 1u);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(1, 1)->getId(), "hut");
}

// --- Faults: fractional negative positions and moves onto taken squares --------------------

TEST_F(SpaceTest, AFractionalNegativePlacementLeavesNoSquareBehind)
{
    Piece* piece = make("bench", {-2.5f, -1.5f}, {2.0f, 1.0f});
    space->addPlaceable(piece);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(-3, -2), piece);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(-2, -2), piece);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(-1, -2), nullptr);

    piece->setPlacement({-0.5f, -3.5f}, {2.0f, 1.0f}, 90.0f);
    ASSERT_TRUE(space->movePlaceable(piece, {-2.5f, -1.5f}, {2.0f, 1.0f}, 0.0f));
    EXPECT_EQ(space->getFloorPlan()->getOccupant(-3, -2), nullptr);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(-1, -3), piece);

    // A live move that the plan was never told about.
    piece->setPosition({5.0f, 5.0f});
    space->removePlaceable(piece);
    EXPECT_TRUE(noSquareNames(piece));
}

TEST_F(SpaceTest, AMoveOntoTakenSquaresKeepsTheOldPlacement)
{
    RecordingListener listener(log, "listener");
    space->addPlaceableListener(&listener);
    NoteCounter<Vrn::PlaceableMovedNote> moved;
    Piece* hut = make("hut", {0.0f, 0.0f}, {2.0f, 2.0f});
    Piece* shed = make("shed", {4.0f, 4.0f});
    space->addPlaceable(hut);
    space->addPlaceable(shed);

    log.clear();
    shed->setPlacement({1.0f, 1.0f}, {1.0f, 1.0f}, 90.0f);
    EXPECT_FALSE(space->movePlaceable(shed, {4.0f, 4.0f}, {1.0f, 1.0f}, 0.0f));
    EXPECT_FLOAT_EQ(shed->getPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(shed->getAngle(), 0.0f);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(4, 4), shed);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(1, 1), hut);
    EXPECT_EQ(moved.count, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"onMovingInSpace:shed", "onMovedInSpace:shed"}));
    EXPECT_TRUE(capture.contains("Moving placeable shed to an invalid position"));
}

// --- Loading -------------------------------------------------------------------------------

TEST_F(SpaceTest, AddPlaceablesPlacesTheCheckedOnesFirst)
{
    NoteCounter<Vrn::PlaceablesMoved> changed;
    NoteCounter<Vrn::PlaceableAddedNote> added;
    space->addPlaceables({});
    EXPECT_EQ(changed.count, 1);
    EXPECT_TRUE(log.empty());

    Piece* squatter = make("squatter", {0.0f, 0.0f});
    squatter->setTempIgnoreTileCheck(true);
    Piece* owner = make("owner", {0.0f, 0.0f});
    Piece* late = make("late", {0.0f, 0.0f});
    log.clear();
    space->addPlaceables({squatter, owner, late});
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(added.count, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"onAddingToSpace:owner", "onAddedToSpace:owner", "onAddingToSpace:late",
                                             "onAddingToSpace:squatter", "onAddedToSpace:squatter"}));
    EXPECT_EQ(space->unplaceable, (Vrn::Space::PlaceableList{late}));
    EXPECT_EQ(space->getFloorPlan()->getOccupant(0, 0), owner);  // the squatter takes only free squares
    EXPECT_EQ(space->getPlaceables().size(), 2u);
    delete late;
}

TEST_F(SpaceTest, TheEngineSpaceCannotTakeUnplaceables)
{
    Vrn::Space engineSpace(player.get());
    engineSpace.getFloorPlan()->extendBounds({0.0f, 0.0f}, {2.0f, 2.0f}, 3);  // locked at level 0
    std::unique_ptr<Piece> piece(make("hut", {0.0f, 0.0f}));
    EXPECT_FATAL(engineSpace.addPlaceables({piece.get()}),
                 "You need to implement this in order to handle buildings that can't be placed");
    EXPECT_TRUE(engineSpace.getPlaceables().empty());
}

// --- Time ----------------------------------------------------------------------------------

TEST_F(SpaceTest, PassTimeUpdatesAtMostOncePerSecond)
{
    Piece* piece = make("hut", {0.0f, 0.0f});
    space->addPlaceable(piece);
    space->passTime(0.4);
    space->passTime(0.4);
    EXPECT_TRUE(piece->passed.empty());
    space->passTime(0.4);
    ASSERT_EQ(piece->passed.size(), 1u);
    EXPECT_NEAR(piece->passed[0], 1.2, 1e-9);
    space->passTime(0.9);
    EXPECT_EQ(piece->passed.size(), 1u);  // the accumulated time started again at 0
}

// --- Actors --------------------------------------------------------------------------------

TEST_F(SpaceTest, ActorsComeAndGoWithNotes)
{
    NoteCounter<Vrn::Space::ActorAdded> added;
    NoteCounter<Vrn::Space::ActorRemoved> removed;
    auto actor = std::make_shared<Vrn::Actor>("hero", sg::Vec2(2.0f, 3.0f));
    EXPECT_EQ(actor->getImageName(), "invisible.png");
    EXPECT_FLOAT_EQ(actor->getFootprint().width, 0.0f);
    EXPECT_FLOAT_EQ(actor->getPosition().y, 3.0f);

    space->addActor(actor);
    space->addActor(actor);
    ASSERT_EQ(added.count, 2);
    EXPECT_EQ(added.notes[0].space, space.get());
    EXPECT_EQ(added.notes[0].actor, actor.get());
    space->removeActor(actor);
    EXPECT_TRUE(space->getActors().empty());
    space->removeActor(actor);
    EXPECT_EQ(removed.count, 2);

    EXPECT_FATAL(space->addActor(nullptr), "Invalid actor pointer");
    EXPECT_FATAL(space->removeActor(nullptr), "Invalid actor pointer");
}

// --- Inventory, selection, look-ups and JSON -----------------------------------------------

TEST_F(SpaceTest, StoringAddsOneEarnedBuildingAndRemovesAndRechecksGoals)
{
    Piece* piece = make("statue", {0.0f, 0.0f});
    space->addPlaceable(piece);
    EXPECT_TRUE(space->storePlaceable(piece));
    const auto& record = player->getInventory().at("Building").at("statue");
    EXPECT_EQ(record.earnedCount, 1);
    EXPECT_EQ(record.boughtCount, 0);

    EXPECT_TRUE(space->removeStoredPlaceable(piece));
    EXPECT_TRUE(space->getPlaceables().empty());
    auto* goals = static_cast<CountingGoals*>(player->getGoalProgressManager());
    EXPECT_EQ(goals->checks.size(), 1u);

    NoteCounter<Vrn::ConfirmSell> sells;
    Piece* other = make("fence", {1.0f, 0.0f});
    space->addPlaceable(other);
    space->confirmSell(other);
    ASSERT_EQ(sells.count, 1);
    EXPECT_EQ(sells.notes[0].player, player.get());
    EXPECT_EQ(sells.notes[0].placeable, other);
}

TEST_F(SpaceTest, SelectAndTapTheFirstByIdAndClass)
{
    NoteCounter<Vrn::PlaceableSelectedNote> selected;
    Piece* first = make("tree", {0.0f, 0.0f});
    Piece* second = make("tree", {1.0f, 0.0f});
    space->addPlaceable(first);
    space->addPlaceable(second);
    EXPECT_EQ(space->getPlaceablesWithId("tree").size(), 2u);
    EXPECT_EQ(space->getFirstPlaceableWithId("tree"), first);

    EXPECT_TRUE(space->selectFirstPlaceableWithId("tree"));
    EXPECT_TRUE(space->tapFirstPlaceableWithId("tree"));
    EXPECT_TRUE(space->selectFirstPlaceableWithClass("Piece"));
    EXPECT_TRUE(space->tapFirstPlaceableWithClass("Piece"));
    ASSERT_EQ(selected.count, 4);
    for (const auto& note : selected.notes) EXPECT_EQ(note.placeable, first);

    EXPECT_FALSE(space->selectFirstPlaceableWithId("rock"));
    EXPECT_FALSE(space->tapFirstPlaceableWithClass("Rock"));
    EXPECT_TRUE(space->getPlaceablesWithId("rock").empty());
    EXPECT_EQ(space->getFirstPlaceableWithId("rock"), nullptr);
    EXPECT_EQ(space->getFirstPlaceableWithClass("Piece"), first);
    EXPECT_TRUE(space->hasPlaceableWithId("tree"));
    EXPECT_TRUE(space->hasPlaceableWithClass("Piece"));
    EXPECT_FALSE(space->hasPlaceableWithId("rock"));
    EXPECT_FALSE(space->hasPlaceableWithClass("Rock"));

    const std::string oldId = second->getId();
    second->setId("oak");
    space->updatePlaceableId(oldId, second);
    EXPECT_EQ(space->getPlaceablesWithId("tree").size(), 1u);
    EXPECT_EQ(space->getFirstPlaceableWithId("oak"), second);
}

TEST_F(SpaceTest, JsonMapSizeRemoteAndPlacementTest)
{
    Vrn::Space plain(player.get());
    plain.readJson(Vrn::JsonMap(R"({"floorPlan":{}})"));
    EXPECT_TRUE(plain.getFloorPlan()->getSquares().empty());
    plain.readJson(Vrn::JsonMap(R"({"floorPlan":{"min_x":2,"min_y":3,"x":10,"y":12}})"));
    EXPECT_FLOAT_EQ(plain.getMapSize().x, 10.0f);
    EXPECT_FLOAT_EQ(plain.getMapSize().y, 12.0f);
    const Vrn::JsonMap json = plain.toJson();
    EXPECT_EQ(json.getMap("floorPlan").getIntOr("min_y", 0), 3);
    EXPECT_EQ(json.getKeys(), std::vector<std::string>{"floorPlan"});

    EXPECT_FALSE(plain.isRemote());
    player->setRemote(true);
    EXPECT_TRUE(plain.isRemote());

    Piece geometry("geometry");
    geometry.setPlacement({2.0f, 3.0f}, {2.0f, 1.0f}, 90.0f);
    EXPECT_TRUE(plain.canPlaceAt(geometry, &geometry));
    geometry.setPosition({10.0f, 3.0f});
    EXPECT_FALSE(plain.canPlaceAt(geometry, &geometry));
}

TEST_F(SpaceTest, DestroyingTheSpaceTellsAndDeletesItsPlaceables)
{
    auto doomed = std::make_unique<Vrn::Space>(player.get());
    doomed->getFloorPlan()->extendBounds({0.0f, 0.0f}, {4.0f, 4.0f}, 0);
    doomed->addPlaceable(make("a", {0.0f, 0.0f}));
    doomed->addPlaceable(make("b", {1.0f, 0.0f}));
    std::ostringstream out;
    doomed->describe(out);
    EXPECT_EQ(out.str().rfind("Placeables: \n", 0), 0u);
    log.clear();
    doomed->refreshPlaceables();
    EXPECT_EQ(log, (std::vector<std::string>{"refresh:a", "refresh:b"}));
    log.clear();
    doomed.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"onRemovedFromSpace:a", "deleted:a", "onRemovedFromSpace:b", "deleted:b"}));
}

}  // namespace
