#include "CampusTestStage.h"

#include "BossCharacter.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "support/ConfigSections.h"
#include "RelicManager.h"
#include "Squatter.h"
#include "Torvik.pb.h"
#include "VisitingCharacter.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOFloorPlan.h"
#include "ZOPlayer.h"
#include "model/ModelFixtures.h"
#include "support/LogCapture.h"

using namespace Vrn;
namespace KM = KestrinMessages;

namespace CampusTest {
namespace {

class CampusSaveTest : public CampusStage {
protected:
    // A campus whose floor plan holds the squares its districts would open.
    static std::unique_ptr<EventAreaCampus> withSquares()
    {
        auto campus = std::make_unique<EventAreaCampus>();
        campus->floorPlan().addSquares(0, 0, 20, 20, 0);
        return campus;
    }

    static KM::Campus saved(const Campus& campus)
    {
        KM::Campus message;
        campus.save(message);
        return message;
    }

    static KM::Entity placeable(const std::string& id, float x, float y)
    {
        KM::Entity record;
        record.set_id(id);
        KM::Point* position = record.MutableExtension(KM::tiled_entity)->mutable_position();
        position->set_x(x);
        position->set_y(y);
        return record;
    }

    // The record a hero on a campus writes.
    static KM::Entity heroRecord()
    {
        EventAreaCampus campus;
        campus.addCharacter("hero");
        return saved(campus).actors(0);
    }

    // The record a squatter standing at the point writes.
    static KM::Entity squatterRecord(float x, float y)
    {
        EventAreaCampus campus;
        const sg::Vec2 at{x, y};
        campus.spawnSquatter("rat", true, &at);
        return saved(campus).squatters(0);
    }

    static std::vector<std::string> ids(const google::protobuf::RepeatedPtrField<KM::Entity>& records)
    {
        std::vector<std::string> out;
        for (const auto& record : records) out.push_back(record.id());
        return out;
    }

    TestSupport::LogCapture log;
};

TEST_F(CampusSaveTest, ACampusSavedAndLoadedSavesTheSameAgain)
{
    KM::Campus document;
    document.set_string_16("campus-7");
    document.set_map_id("harbour");
    document.add_unlocked_district_ids("d1");
    *document.add_placeables() = placeable("bench", 2.0f, 2.0f);
    *document.add_placeables() = placeable("cafe", 5.0f, 5.0f);
    *document.add_actors() = heroRecord();
    *document.add_squatters() = squatterRecord(9.0f, 3.0f);
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"rock", 2}, {"tree", 1}, {"rock", 5}}) {
        KM::Str_Int32* count = document.add_cleared_debris_counts();
        count->set_key(key);
        count->set_value(value);
    }
    KM::PlayLogRecord* record = document.mutable_play_log()->add_records();
    record->set_key("charEarlyAccess");
    record->set_value("hero");

    auto first = withSquares();
    first->load(document);
    EXPECT_EQ(first->campusId(), "campus-7");
    EXPECT_EQ(first->playSpaceId(), "harbour");
    EXPECT_EQ(first->contentIds().playspaceIds, (std::set<std::string>{"default", "harbour"}));
    EXPECT_EQ(first->unlockedDistrictIds(), std::set<std::string>{"d1"});
    EXPECT_EQ(first->getPlaceables().size(), 2u);
    EXPECT_EQ(first->characterIds(), std::set<std::string>{"hero"});
    ASSERT_EQ(first->squatters().size(), 1u);
    EXPECT_EQ(first->squatters()[0]->getPosition(), sg::Vec2(9.0f, 3.0f));
    EXPECT_EQ(first->debrisClearedCount("rock"), 5) << "a later duplicate wins";
    EXPECT_TRUE(first->playLog().hasRecord("charEarlyAccess", "hero"));
    EXPECT_FALSE(log.contains("out of bounds"));

    const KM::Campus once = saved(*first);
    EXPECT_EQ(ids(once.placeables()), (std::vector<std::string>{"bench", "cafe"}));
    EXPECT_EQ(ids(once.actors()), std::vector<std::string>{"hero"});
    EXPECT_EQ(ids(once.squatters()), std::vector<std::string>{"rat"});
    ASSERT_EQ(once.cleared_debris_counts_size(), 2);
    EXPECT_EQ(once.cleared_debris_counts(0).key(), "rock");
    EXPECT_EQ(once.cleared_debris_counts(0).value(), 5);
    EXPECT_TRUE(once.has_squatter_spawner());
    EXPECT_FALSE(once.has_relic_manager()) << "only a relic manager with a spawner is written";

    auto second = withSquares();
    KM::Campus parsed;
    ASSERT_TRUE(parsed.ParseFromString(once.SerializeAsString()));
    second->load(parsed);
    EXPECT_EQ(saved(*second).SerializeAsString(), once.SerializeAsString());
}

TEST_F(CampusSaveTest, AnEmptyMessageGivesTheDefaultPlaySpaceAndFieldsSixteenAndTwentyOneAreAlwaysWritten)
{
    EventAreaCampus campus;
    campus.load(KM::Campus());
    EXPECT_EQ(campus.playSpaceId(), "default");
    EXPECT_TRUE(campus.getPlaceables().empty());
    EXPECT_FALSE(campus.floorPlan().isContiguous());
    const KM::Campus out = saved(campus);
    EXPECT_TRUE(out.has_string_16());
    EXPECT_TRUE(out.has_map_id());
    EXPECT_EQ(out.map_id(), "default");
    EXPECT_TRUE(out.has_floor_plan());
    EXPECT_TRUE(out.has_play_log());
}

TEST_F(CampusSaveTest, WithoutASavedPlaySpaceTheRunningEventsIsTaken)
{
    ModelTest::Environment environment;
    auto& set = ConfigurationSet::getInstance();
    set.setSection("ZOEvent", JsonArray(R"([{"eventId": "ev", "currencyId": "tokens", "playspaceId": "fair"}])").node());
    set.setSection("ZOEventCurrency", JsonArray(R"([{"id": "tokens"}])").node());
    ZOEventFactory::instance().reload();
    auto player = std::make_shared<ZOPlayer>();
    KM::ZOEventManager events;
    events.set_current_event_id("ev");
    player->eventManager().load(events);

    Campus campus(player.get());
    campus.load(KM::Campus());
    EXPECT_EQ(campus.playSpaceId(), "fair");
    EXPECT_EQ(campus.contentIds().playspaceIds, (std::set<std::string>{"default", "fair"}));
    Campus saved(player.get());
    KM::Campus document;
    document.set_map_id("default");
    saved.load(document);
    EXPECT_EQ(saved.playSpaceId(), "default") << "a saved play space wins";
    ZOEventManager::setEventStatus(ZOEventManager::EventStatus::Unset);
    set.clear();
    ZOEventFactory::instance().reload();
}

TEST_F(CampusSaveTest, PlaceablesThatCannotBeRestoredAreReportedAndTheRestComesBack)
{
    KM::Campus document;
    *document.add_placeables() = placeable("ghost", 1.0f, 1.0f);
    *document.add_placeables() = placeable("bench", 4.0f, 4.0f);
    *document.add_placeables() = placeable("bench", 4.0f, 4.0f);
    auto campus = withSquares();
    campus->load(document);
    EXPECT_TRUE(log.contains("Failed to construct placeable. [id=ghost]"));
    // Both benches on one square come back; the second is exempt from the tile check.
    const auto& placeables = campus->getPlaceables();
    ASSERT_EQ(placeables.size(), 2u);
    EXPECT_FALSE(placeables[0]->getTempIgnoreTileCheck());
    EXPECT_TRUE(placeables[1]->getTempIgnoreTileCheck());
    int reports = 0;
    for (const std::string& line : log.lines())
        if (line.find("Placeable out of bounds on load. Setting tempIngoreTileCheck on bench") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(saved(*campus).placeables_size(), 2);
}

TEST_F(CampusSaveTest, APlaceableInABadPositionIsReportedAndSavedAsItStands)
{
    auto campus = withSquares();
    ZOPlaceable* bench = put(*campus, "bench", 2.0f, 2.0f);
    put(*campus, "bench", 6.0f, 6.0f);
    // Moved without the floor plan being told: its new square is not its own.
    bench->setPosition({3.0f, 2.0f});
    KM::Campus out;
    EXPECT_EQ(failure([&] { campus->save(out); }), "no failure");
    EXPECT_TRUE(log.contains("Can't save building bench in bad position ( 3.000000, 2.000000 )."));
    EXPECT_EQ(out.placeables_size(), 2);
}

TEST_F(CampusSaveTest, WhatHasLeftIsNotWritten)
{
    auto campus = withSquares();
    campus->addCharacter("hero");
    auto* guest = dynamic_cast<VisitingCharacter*>(campus->addCharacter("guest"));
    ASSERT_NE(guest, nullptr);
    guest->markForDespawn();
    auto* boss = dynamic_cast<BossCharacter*>(campus->addCharacter("boss"));
    boss->leave();
    const sg::Vec2 at{1.0f, 1.0f};
    auto kept = campus->spawnSquatter("rat", true, &at);
    campus->spawnSquatter("rat", true, &at)->dismiss();
    campus->spawnSquatter("guard", true, &at)->setSaveFlags(true, false);
    campus->spawnSquatter("guard", true, &at)->setSaveFlags(true, true);

    const KM::Campus out = saved(*campus);
    EXPECT_EQ(ids(out.actors()), std::vector<std::string>{"hero"});
    EXPECT_EQ(out.bosses_size(), 0);
    EXPECT_EQ(ids(out.squatters()), (std::vector<std::string>{"rat", "guard"}));
}

TEST_F(CampusSaveTest, ACharacterTwiceStopsTheLoadAndARunningLeadActionIsRestarted)
{
    KM::Campus document;
    KM::Entity& hero = *document.add_actors();
    hero = heroRecord();
    KM::CharacterAction* action = hero.MutableExtension(KM::tiled_entity)
                                      ->MutableExtension(KM::zo_actor)
                                      ->MutableExtension(KM::character)
                                      ->mutable_action();
    action->set_action_id("study");
    action->set_is_lead(true);
    TestSupport::setSection("CharacterAction", R"([{"actionId": "study", "leadAnimSequenceId": "study_seq", "validLeadType": ["All"], "actionType": "Playspace"}])");
    CharacterActionManager::instance().reload();
    auto campus = withSquares();
    campus->load(document);
    const CharacterAction* restored = campus->sequenceCoordinator().currentAction(*campus->findCharacterById("hero"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->info().actionId(), "study");

    *document.add_actors() = heroRecord();
    auto twice = withSquares();
    EXPECT_EQ(failure([&] { twice->load(document); }), "Character hero already exists");
    document.mutable_actors(1)->set_id("");
    auto empty = withSquares();
    EXPECT_EQ(failure([&] { empty->load(document); }), "Loading empty character id");
}

}  // namespace
}  // namespace CampusTest
