#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingNotes.h"
#include "BuildingSequenceInfo.h"
#include "BuildingsFixture.h"
#include "Character.h"
#include "Facade.h"
#include "GameLogicParameters.h"
#include "ZOPlaceableManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "view/CharAnimSequenceFactory.h"

using namespace Vrn;

namespace {

// A tower with doors, an elevator and two facades (one behind the "summerOn" script flag), its
// idle, non-persistent and tap sequences; a lift sequence record of the character kind.
class BuildingSequencesTest : public BuildingsTest::BuildingsFixture {
protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        const std::string bytes = TestSupport::bsonFromJson(R"({
          "3DModelConfig": {"tower": {"name": "tower", "locators": {
            "elevator": {"name": "elevator", "position": [-1, 0, -1], "direction": [0, 1]},
            "elevatorQueue": {"name": "elevatorQueue", "position": [-2, 0, -1], "direction": [0, 1]}}}},
          "CharAnimSequence": {"walkabout": {"sequenceId": "walkabout", "type": "Character",
                                             "data": {"startNode": "a", "nodes": [{"type": "Stop", "nodeId": "a"}]}},
                               "smoke": {"sequenceId": "smoke", "type": "Building", "data": {"startNode": "puff",
                                 "exitAnim": "fade", "nodes": [{"type": "Animation", "nodeId": "puff", "animName": "puffing",
                                   "minLoops": 3, "maxLoops": 3, "edges": [{"destinationId": "done"}]},
                                   {"type": "Stop", "nodeId": "done"}]}}}})");
        BinaryConfiguration& configuration = BinaryConfiguration::getInstance();
        configuration.clear();
        configuration.addData(base64Encode(bytes));
        Model3DConfigFactory::instance().reload();
        CharAnimSequenceFactory::instance().reload();
        placeables(R"({
            "tower": {"id": "tower", "class": "Building", "modelName": "tower", "footprint": [2, 2],
                      "entryDoorOpenAnim": "doorOpen", "entryDoorCloseAnim": "doorClose",
                      "idleSequences": ["flag", "fountain"], "idleSequencesPredicates": ["", "fountainOn"],
                      "idleNonPersistentSequences": ["birds"], "tapSequence": "wave",
                      "facades": [{"id": "summer", "filter": "summerOn", "idleSequences": ["sunshade"]},
                                  {"id": "winter", "tapSequence": "snowball"}]}})");
        GameLogicParameters::instance().elevatorUpAnim = "liftUp";
        GameLogicParameters::instance().elevatorDownAnim = "liftDown";
        script("summerOn = true; fountainOn = false");
        notes.follow<PlayBuildingAnimNote>("play", [](const PlayBuildingAnimNote& n) { return n.animatorName; });
        notes.follow<StopBuildingAnimNote>("stop", [](const StopBuildingAnimNote& n) { return n.animatorName; });
        notes.follow<PauseBuildingAnimNote>("pause", [](const PauseBuildingAnimNote& n) { return n.animationName; });
        notes.follow<UpdateDoorGlowVisibilityNote>(
            "glow", [](const UpdateDoorGlowVisibilityNote& n) { return n.visible ? "on" : "off"; });
        std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObjectForId("tower"));
        tower.reset(dynamic_cast<Building*>(placeable.get()));
        ASSERT_TRUE(tower);
        placeable.release();
    }

    void TearDown() override
    {
        tower.reset();
        CharAnimSequenceFactory::instance().reload();
        script("summerOn = nil; fountainOn = nil");
        BuildingsFixture::TearDown();
    }

    static void script(const char* text) { ASSERT_EQ(luaL_dostring(LuaScriptManager::getInstance().m_luaState, text), 0); }

    std::vector<std::string> running() const
    {
        std::vector<std::string> names;
        for (const char* name : {"flag", "fountain", "birds", "wave", "sunshade", "snowball", "hum"})
            if (tower->isSequenceRunning(name)) names.push_back(name);
        return names;
    }

    std::unique_ptr<Building> tower;
};

TEST_F(BuildingSequencesTest, UsesDecideWhenASequenceStops)
{
    tower->playSequence("hum", false);
    tower->playSequence("hum", false);
    tower->releaseSequence("hum", false);
    EXPECT_FALSE(tower->isSequenceRunning("hum")) << "playing a running sequence adds no use";
    EXPECT_EQ(notes.names, (std::vector<std::string>{"stop:hum"}));

    tower->acquireSequence("hum", false, "");
    tower->acquireSequence("hum", false, "");
    tower->releaseSequence("hum", true);
    EXPECT_TRUE(tower->isSequenceRunning("hum")) << "an acquired sequence needs a release per use";
    tower->releaseSequence("hum", true);
    EXPECT_FALSE(tower->isSequenceRunning("hum"));

    tower->acquireSequences({"hum"});
    tower->acquireSequences({"hum"});
    tower->releaseSequences({"hum"});
    EXPECT_TRUE(tower->isSequenceRunning("hum")) << "the second action still holds it";
    tower->releaseSequences({"hum", "never"});
    EXPECT_FALSE(tower->isSequenceRunning("hum"));

    tower->releaseSequenceIfRunning("nothing", true);
    tower->stopSequenceNow("nothing", true);
    tower->advanceSequence("nothing", "");
    EXPECT_EQ(notes.count("stop:nothing"), 0) << "names that do not run are ignored";
}

TEST_F(BuildingSequencesTest, ASequenceOfTheCharacterKindIsReportedAndNotRun)
{
    tower->playSequence("walkabout", false);
    EXPECT_FALSE(tower->isSequenceRunning("walkabout"));
    EXPECT_TRUE(log.contains("Building 'tower' trying to use animation sequence 'walkabout' which isn't a building sequence"));
}

TEST_F(BuildingSequencesTest, AReleasedSequenceWithAnEndingFinishesBeforeItStops)
{
    tower->playSequence("smoke", false);
    ASSERT_TRUE(tower->isSequenceRunning("smoke"));
    const BuildingSequenceInfo* smoke = tower->runningSequence("smoke");
    ASSERT_TRUE(smoke->runner);
    tower->onSequenceFinished("smoke", "");
    EXPECT_EQ(smoke->state, BuildingSequenceInfo::Running);
    EXPECT_EQ(tower->getProperty("smoke"), "puffing");
    EXPECT_EQ(tower->getMaxCount("smoke"), 3) << "the animation node's loops";

    tower->releaseSequence("smoke", false);
    ASSERT_TRUE(tower->isSequenceRunning("smoke"));
    EXPECT_EQ(smoke->state, BuildingSequenceInfo::Finishing);
    EXPECT_EQ(tower->getMaxCount("smoke"), 1);
    EXPECT_EQ(notes.count("stop:smoke"), 0);

    tower->handleAction("smoke");
    EXPECT_FALSE(tower->isSequenceRunning("smoke"));
    EXPECT_EQ(notes.count("stop:smoke"), 1);
}

TEST_F(BuildingSequencesTest, IdleSequencesFollowPredicatesOccupantsAndFacades)
{
    tower->playIdleSequences();
    EXPECT_EQ(running(), (std::vector<std::string>{"flag", "birds"})) << "fountainOn is false";

    tower->setFacade(tower->availableFacades().front());
    EXPECT_EQ(running(), (std::vector<std::string>{"birds", "sunshade"}))
        << "the summer facade's idle list replaces the tower's; its non-persistent list is empty";
    EXPECT_EQ(tower->tapSequenceInEffect(), "wave");

    tower->setFacade(tower->availableFacades().back());
    EXPECT_EQ(running(), (std::vector<std::string>{"flag", "birds"}));
    EXPECT_EQ(tower->tapSequenceInEffect(), "snowball");
}

TEST_F(BuildingSequencesTest, TheTapSequenceEndsIntoTheIdleSequences)
{
    tower->playSequence("wave", false);
    tower->handleAction("wave");
    EXPECT_EQ(running(), (std::vector<std::string>{"flag", "birds"}));
    EXPECT_EQ(notes.count("stop:wave"), 1);
}

TEST_F(BuildingSequencesTest, NamedAnimationsAndPropertiesForTheAnimators)
{
    tower->playBuildingAnimation("sparkle");
    tower->playSequence("hum", false);
    EXPECT_EQ(tower->getProperty("someone"), "someone") << "an unknown key answers itself";
    EXPECT_EQ(tower->getMaxCount("hum"), 1);
    EXPECT_EQ(tower->getMaxCount("sparkle"), 2147483647);

    notes.names.clear();
    tower->replayAnimations();
    EXPECT_EQ(notes.names, (std::vector<std::string>{"play:sparkle"})) << "a sequence not yet shown is not replayed";
    tower->onSequenceFinished("hum", "");
    EXPECT_EQ(tower->runningSequence("hum")->state, BuildingSequenceInfo::Running);
    notes.names.clear();
    tower->replayAnimations();
    EXPECT_EQ(notes.names, (std::vector<std::string>{"play:sparkle", "play:hum"}));

    tower->handleAction("sparkle");
    EXPECT_EQ(notes.names.back(), "stop:sparkle");
}

TEST_F(BuildingSequencesTest, TheEntryDoorStaysOpenWhileAnyoneUsesIt)
{
    Character visitor("visitor", sg::Vec2());
    tower->openEntryDoor(&visitor);
    EXPECT_EQ(tower->entryDoorState(), 0);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"stop:doorClose", "play:doorOpen"}));
    tower->handleAction("doorOpen");
    EXPECT_EQ(tower->entryDoorState(), 1);
    EXPECT_EQ(notes.names.back(), "pause:doorOpen");

    tower->addDoorOccupants({&visitor}, false);
    tower->closeEntryDoor(&visitor);
    EXPECT_EQ(tower->entryDoorState(), 1) << "a door occupant keeps it open";

    tower->removeCharacter(visitor);
    notes.names.clear();
    tower->closeEntryDoor(&visitor);
    EXPECT_EQ(tower->entryDoorState(), 2);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"stop:doorOpen", "play:doorClose"}));
    tower->handleAction("doorClose");
    EXPECT_EQ(tower->entryDoorState(), 3);
    EXPECT_EQ(notes.names.back(), "glow:off");

    tower->closeExitDoor(&visitor);
    tower->openExitDoor(&visitor);
    EXPECT_EQ(tower->exitDoorState(), 3) << "no exit door animations: nothing happens";
}

TEST_F(BuildingSequencesTest, TheElevatorFetchesTheBottomQueueAndRises)
{
    ASSERT_TRUE(tower->hasElevator());
    ASSERT_EQ(tower->elevatorState(), 1);
    Character first("first", sg::Vec2());
    Character second("second", sg::Vec2());
    std::vector<Character*> boarded;
    tower->setElevatorHandlers([&](Character* c) { boarded.push_back(c); }, [](Character*) {});
    tower->queueAtElevatorBottom(&first);
    tower->queueAtElevatorBottom(&second);
    tower->queueAtElevatorBottom(&first);

    tower->serviceElevator();
    EXPECT_EQ(tower->elevatorState(), 2);
    EXPECT_EQ(notes.names.back(), "play:liftDown");
    tower->handleAction("liftDown");
    EXPECT_EQ(boarded, (std::vector<Character*>{&first}));
    EXPECT_EQ(tower->elevatorState(), 4);
    EXPECT_EQ(notes.names.back(), "play:liftUp");

    tower->setElevatorRider(&first);
    tower->setElevatorRider(&second);
    EXPECT_EQ(tower->elevatorRider(), &first) << "one rider at a time";
    tower->leaveElevatorBottom(&first);
    tower->handleAction("liftUp");
    EXPECT_EQ(tower->elevatorState(), 1);
    EXPECT_EQ(notes.names.back(), "stop:liftUp") << "a rider keeps the elevator up";
    tower->clearElevatorRider();
    tower->serviceElevator();
    EXPECT_EQ(tower->elevatorState(), 2) << "the second character is still waiting below";
}

TEST_F(BuildingSequencesTest, AnElevatorCommandWithoutElevatorIsReported)
{
    placeables(R"({"hut": {"id": "hut", "class": "Building", "footprint": [1, 1]}})");
    std::unique_ptr<ZOPlaceable> hut(ZOPlaceableManager::instance().newObjectForId("hut"));
    auto* building = dynamic_cast<Building*>(hut.get());
    ASSERT_TRUE(building);
    building->lowerElevator();
    building->raiseElevator();
    EXPECT_EQ(building->elevatorState(), 0);
    EXPECT_TRUE(log.contains("Trying to lower elevator on building 'hut' which has no elevator"));
    EXPECT_TRUE(log.contains("Trying to raise elevator on building 'hut' which has no elevator"));
}

TEST_F(BuildingSequencesTest, FacadesCycleThroughTheAvailableOnesAndNone)
{
    const auto facades = tower->availableFacades();
    ASSERT_EQ(facades.size(), 2u);
    std::vector<std::string> worn;
    for (int i = 0; i < 3; ++i) {
        tower->switchToNextFacade();
        worn.push_back(tower->facade() ? tower->facade()->id : "none");
    }
    EXPECT_EQ(worn, (std::vector<std::string>{"summer", "winter", "none"}));

    // The worn facade's filter no longer passes: one facade is left, and after it comes none.
    tower->setFacade(facades.front());
    script("summerOn = false");
    tower->switchToNextFacade();
    EXPECT_EQ(tower->facade(), nullptr);
}

}  // namespace
