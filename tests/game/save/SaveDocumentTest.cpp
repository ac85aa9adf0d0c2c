#include <gtest/gtest.h>

#include "core/EngineServices.h"
#include "core/SaveManager.h"
#include "Player.pb.h"
#include "protobuf/TorvikSchema.h"
#include "save/ActorRecord.h"
#include "save/BossPosseRecord.h"
#include "save/BossTierRecord.h"
#include "save/BuildingRecord.h"
#include "save/CampusRecord.h"
#include "save/CharacterRecord.h"
#include "save/GarrisonDefenderRecord.h"
#include "save/GoonSquatterRecord.h"
#include "save/PlaceableRecord.h"
#include "save/RentBuildingRecord.h"
#include "save/RentRecord.h"
#include "save/SaveChain.h"
#include "SaveTestSupport.h"
#include "Torvik.pb.h"

using namespace Vrn;
using namespace Vrn::TestSupport;
namespace KM = KestrinMessages;

namespace {

// Whole documents through the engine's save manager: encode (MD5, zlib, Base64) and decode.
class SaveDocumentTest : public SaveSchemaTest {
protected:
    void SetUp() override
    {
        engineServices().writeCurrentPlayer = [this](KM::Player& player) {
            player.set_xp(12);
            *player.MutableExtension(KM::zo_player) = document;
            return true;
        };
    }
    void TearDown() override { engineServices().writeCurrentPlayer = nullptr; }

    KM::ZOPlayer document;
};

TEST_F(SaveDocumentTest, ABuildingAndAnActorChainGoThroughTheSaveManagerAndBack)
{
    auto& campus = *document.add_campuses();
    KM::Entity rent;
    rent.set_id("apartment");
    rent.MutableExtension(KM::tiled_entity)->mutable_position()->set_x(4);
    PlaceableRecord{"", true, false}.write(rent);
    BuildingRecord{BuildingRecord::Built, 0, false, std::nullopt}.write(rent);
    RentBuildingRecord{RentRecord{9.9, 100, 12.5f, 0, std::nullopt}, LatcherRecord{"slime", 0}}.write(rent);
    KM::Entity boss;
    boss.set_id("boss");
    ActorRecord{"skin", false, false, false, ActorRecord::Health{10, 100, 0}}.write(boss, false);
    CharacterRecord{{"skin"}, false, int64_t(3), std::nullopt, std::nullopt}.write(boss);
    BossTierRecord{1, 2, 0, 15, 0, std::nullopt, std::string()}.write(boss);
    CampusRecord record;
    record.placeables = {rent};
    record.actors = {boss};
    record.write(campus);

    SaveManager manager;
    ASSERT_TRUE(manager.encodeSave());
    SaveManager other;
    ASSERT_TRUE(other.loadSerialized(manager.getSaveText(), false));
    EXPECT_EQ(other.getSaveHash(), manager.getSaveHash());
    const auto& player = std::as_const(other).getPlayerMessage();
    ASSERT_TRUE(player.HasExtension(KM::zo_player));
    const auto& loaded = player.GetExtension(KM::zo_player).campuses(0);

    const auto& building = loaded.placeables(0);
    EXPECT_EQ(building.id(), "apartment");
    PlaceableRecord placeable;
    placeable.read(building);
    EXPECT_TRUE(placeable.movable);
    EXPECT_EQ(BuildingRecord::read(building, {10, std::nullopt, {}}).state, BuildingRecord::Built);
    const auto rentLoad = RentBuildingRecord::read(building, {60, 100, false}, {});
    EXPECT_EQ(rentLoad.rent.intervalRemaining, 9);
    EXPECT_EQ(rentLoad.rent.dropRoll, 12.5f);
    EXPECT_EQ(rentLoad.latcher->latcherId, "slime");

    const auto& actor = loaded.actors(0);
    EXPECT_EQ(CharacterRecord::read(actor).level, 3);
    EXPECT_EQ(BossTierRecord::read(actor, "boss", 3, false).tierState, 2);
    EXPECT_FLOAT_EQ(*ActorRecord::read(actor).healthDeficitFraction, 0.1f);
    EXPECT_EQ(player.SerializeAsString(), std::as_const(manager).getPlayerMessage().SerializeAsString());
}

TEST_F(SaveDocumentTest, AnUninitialisedDocumentIsNeitherWrittenNorRead)
{
    auto& relics = *document.add_campuses()->mutable_relic_manager();
    relics.add_spawners();  // spawner id missing
    SaveManager manager;
    EXPECT_THROW(manager.encodeSave(), std::runtime_error);

    KM::Player player;
    *player.MutableExtension(KM::zo_player) = document;
    const std::string text = saveTextOf(player.SerializePartialAsString());
    EXPECT_EQ(SaveManager::validateSaveText(text), "Failed to parse protobuf from string.");
}

TEST_F(SaveDocumentTest, DocumentsBeyondTheLimitsAreRefused)
{
    // Nesting: a posse guard holds an actor whose posse holds a guard, and so on.
    KM::Entity root;
    KM::Entity* entity = &root;
    for (int i = 0; i < 20; ++i) {
        auto* member = SaveChain::actorKind(*entity, KM::boss_character).mutable_posse()->add_members();
        member->set_posse_id("p");
        entity = member->mutable_guard();
    }
    KM::Player deep;
    *deep.MutableExtension(KM::zo_player)->add_campuses()->add_actors() = root;
    EXPECT_EQ(SaveManager::validateSaveText(saveTextOf(deep.SerializeAsString())), "Failed to parse protobuf from string.");

    KM::Player shallow;
    KM::Entity* level = shallow.MutableExtension(KM::zo_player)->add_campuses()->add_actors();
    for (int i = 0; i < 5; ++i) {
        auto* member = SaveChain::actorKind(*level, KM::boss_character).mutable_posse()->add_members();
        member->set_posse_id("p");
        level = member->mutable_guard();
    }
    EXPECT_EQ(SaveManager::validateSaveText(saveTextOf(shallow.SerializeAsString())), std::nullopt);

    KM::Player big;
    big.add_clicked_modals(std::string((64u << 20) + 1, 'x'));
    EXPECT_TRUE(SaveManager::validateSaveText(saveTextOf(big.SerializeAsString())).has_value());
}

}  // namespace
