#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <google/protobuf/extension_set.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "GoalProgress.pb.h"
#include "Player.pb.h"
#include "protobuf/TorvikSchema.h"
#include "SaveTestSupport.h"
#include "Torvik.pb.h"

using namespace Vrn;
using namespace Vrn::TestSupport;
namespace KM = KestrinMessages;

namespace {

using SchemaWireTest = SaveSchemaTest;

TEST_F(SchemaWireTest, TypeNamesAreThePackageAndTheMessageName)
{
    const std::pair<const google::protobuf::MessageLite*, const char*> cases[] = {
        {&KM::ZOPlaceable::default_instance(), "KestrinMessages.ZOPlaceable"},
        {&KM::RentBuilding::default_instance(), "KestrinMessages.RentBuilding"},
        {&KM::StringIntPair::default_instance(), "KestrinMessages.StringIntPair"},
        {&KM::IntervalOccurrenceInfo::default_instance(), "KestrinMessages.IntervalOccurrenceInfo"},
        {&KM::Str_LootDispenserSaver::default_instance(), "KestrinMessages.Str_LootDispenserSaver"},
        {&KM::ZOPlayer::default_instance(), "KestrinMessages.ZOPlayer"},
    };
    for (const auto& [message, name] : cases) EXPECT_EQ(message->GetTypeName(), name);
}

TEST_F(SchemaWireTest, NonZeroDefaultsComeBackOnClear)
{
    KM::Character character;
    EXPECT_TRUE(character.bool_4());
    EXPECT_EQ(character.level(), 1);
    character.set_bool_4(false);
    character.set_level(7);
    character.Clear();
    EXPECT_TRUE(character.bool_4());
    EXPECT_EQ(character.level(), 1);
    EXPECT_FALSE(character.has_level());
}

TEST_F(SchemaWireTest, EveryExtensionIsRegisteredInTableOrder)
{
    TorvikSchema::initialize();  // a second call returns at once
    const std::pair<const char*, int> table[] = {
        {"ZOPlaceable", 300}, {"Building", 400},    {"Building", 401},     {"Building", 402},     {"Building", 403},
        {"Building", 404},    {"Building", 405},    {"Building", 406},     {"Building", 407},     {"Building", 408},
        {"Building", 409},    {"Building", 410},    {"Building", 411},     {"StreakItem", 500},   {"TiledEntity", 200},
        {"TiledEntity", 201}, {"TiledEntity", 202}, {"Player", 100},       {"ZOActor", 500},      {"ZOActor", 501},
        {"ZOActor", 502},     {"ZOActor", 503},     {"ZOActor", 504},      {"ZOActor", 505},      {"ZOActor", 506},
        {"ZOActor", 507},     {"ZOActor", 508},     {"GoalProgressManager", 100}, {"GoalProgress", 200},
        {"GachaPurchaseButton", 100}, {"GachaPurchaseButtonDailyFreeTimerConstraint", 100},
        {"GachaPurchaseButtonDailyFreeTimerConstraint", 101},
    };
    ASSERT_EQ(TorvikSchema::extensionRowCount(), std::size(table));
    const auto* rows = TorvikSchema::extensionRows();
    for (std::size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(rows[i].extendee->GetTypeName(), std::string("KestrinMessages.") + table[i].first) << i;
        EXPECT_EQ(rows[i].number, table[i].second) << i;
    }
    EXPECT_EQ(rows[17].message->GetTypeName(), "KestrinMessages.ZOPlayer");
    for (std::size_t i = 0; i < TorvikSchema::extensionRowCount(); ++i) {
        const auto& row = rows[i];
        // An empty record under the extension's number survives a parse and a write.
        std::string bytes;
        google::protobuf::io::StringOutputStream stream(&bytes);
        {
            google::protobuf::io::CodedOutputStream out(&stream);
            out.WriteTag(static_cast<uint32_t>(row.number << 3 | 2));
            out.WriteVarint32(0);
        }
        // An empty record of a message with required fields fails the parse: the extension was read.
        const auto parsed = parseAs(*row.extendee, bytes);
        ASSERT_EQ(parsed != nullptr, row.message->IsInitialized()) << row.message->GetTypeName();
        if (parsed) EXPECT_EQ(hexOf(parsed->SerializeAsString()), hexOf(bytes)) << row.message->GetTypeName();
    }
}

TEST_F(SchemaWireTest, ASecondRegistrationOfOneNumberIsFatal)
{
    EXPECT_EQ(fatalMessage([] {
                  google::protobuf::internal::ExtensionSet::RegisterMessageExtension(
                      &KM::ZOPlaceable::default_instance(), 300,
                      google::protobuf::internal::WireFormatLite::TYPE_MESSAGE, false, false,
                      &KM::Building::default_instance(), nullptr);
              }),
              "Multiple extension registrations for type \"KestrinMessages.ZOPlaceable\", field number 300.");
}

// Hand-written documents: what parses, and what a parsed message writes again.
struct WireCase {
    const char* what;
    const google::protobuf::MessageLite* type;
    const char* input;
    bool parses;
    const char* written;  // expected bytes after parse and write
};

TEST_F(SchemaWireTest, HandWrittenDocumentsFollowTheWireRules)
{
    const WireCase cases[] = {
        {"pair with key a and value 0", &KM::StringIntPair::default_instance(), "0a 01 61 10 00", true, "0a 01 61 10 00"},
        {"negative int64 as ten bytes", &KM::StringIntPair::default_instance(), "0a 01 61 10 ff ff ff ff ff ff ff ff ff 01",
         true, "0a 01 61 10 ff ff ff ff ff ff ff ff ff 01"},
        {"double pair 1.5", &KM::StringDoublePair::default_instance(), "0a 01 61 11 00 00 00 00 00 00 f8 3f", true,
         "0a 01 61 11 00 00 00 00 00 00 f8 3f"},
        {"pair without value", &KM::StringIntPair::default_instance(), "0a 01 61", false, ""},
        {"pair without key", &KM::StringDoublePair::default_instance(), "11 00 00 00 00 00 00 f8 3f", false, ""},
        {"craft building without slot count", &KM::CraftBuilding::default_instance(), "09 00 00 00 00 00 00 00 00", false, ""},
        {"posse member without posse id", &KM::BossPosse::default_instance(), "0a 02 10 01", false, ""},
        {"older posse form without posse id", &KM::BossGoonSquatter::default_instance(), "0a 00", false, ""},
        {"relic guard type without points", &KM::RelicManager::default_instance(), "0a 07 0a 01 73 1a 02 0a 00", false, ""},
        {"packed interval log", &KM::IntervalOccurrenceInfo::default_instance(), "0a 06 05 ac 02 c0 9a 0c", true,
         "0a 06 05 ac 02 c0 9a 0c"},
        {"unpacked interval log is written packed", &KM::IntervalOccurrenceInfo::default_instance(),
         "08 05 08 ac 02 08 c0 9a 0c", true, "0a 06 05 ac 02 c0 9a 0c"},
        {"packed backup rolls are written unpacked", &KM::LootDispenserSaver::default_instance(),
         "12 08 00 00 80 3f 00 00 00 40", true, "15 00 00 80 3f 15 00 00 00 40"},
        {"negative int32 as ten bytes", &KM::Building::default_instance(), "08 ff ff ff ff ff ff ff ff ff 01", true,
         "08 ff ff ff ff ff ff ff ff ff 01"},
        {"undeclared number 3 of ZOActor", &KM::ZOActor::default_instance(), "0a 01 73 18 01 20 01", true, "0a 01 73 20 01"},
        {"undeclared numbers 2 and 3 of Campus", &KM::Campus::default_instance(), "12 01 78 18 05 82 01 01 64", true,
         "82 01 01 64"},
        {"known number with another wire type", &KM::Building::default_instance(), "0a 01 00 20 01", true, "20 01"},
        {"unregistered Building extension 412", &KM::Building::default_instance(), "08 02 e2 19 00", true, "08 02"},
        {"unregistered TiledEntity extension 250", &KM::TiledEntity::default_instance(), "d2 0f 00", true, ""},
        {"enumeration value outside its enumeration", &KM::GoalProgress::default_instance(), "b8 01 09", true, ""},
        {"repeated singular scalar keeps the last", &KM::Building::default_instance(), "08 01 08 02", true, "08 02"},
        {"repeated singular message merges", &KM::RentBuilding::default_instance(), "0a 02 08 05 0a 02 18 07", true,
         "0a 04 08 05 18 07"},
        {"two actor kinds are both kept", &KM::ZOActor::default_instance(), "a2 1f 00 aa 1f 00", true, "a2 1f 00 aa 1f 00"},
        {"group is skipped as a whole", &KM::Building::default_instance(), "4b 08 01 4c 08 03", true, "08 03"},
        {"truncated length", &KM::Building::default_instance(), "42 05 61", false, ""},
        {"tag zero", &KM::Building::default_instance(), "00 01", false, ""},
        {"wire type 7", &KM::Building::default_instance(), "0f", false, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseAs(*c.type, bytesOf(c.input));
        EXPECT_EQ(parsed != nullptr, c.parses) << c.what;
        if (parsed && c.parses) EXPECT_EQ(hexOf(parsed->SerializeAsString()), c.written) << c.what;
    }
}

// Every field set, in number order: such a record parses and is written again byte for byte.
TEST_F(SchemaWireTest, FullyFilledRecordsRoundTrip)
{
    const Wire pair = Wire().s(1, "k").v(2, 3);
    const Wire roll = Wire().f(1, 42.5f);
    const Wire price = Wire().m(1, pair).m(2, pair);
    const Wire point = Wire().f(1, 1).f(2, 2);
    const Wire entity = Wire().s(1, "e");
    const Wire dispenser = Wire().m(1, Wire().s(1, "c").f(2, 3)).f(2, 4).m(3, pair);
    const Wire reward = Wire().s(1, "r").m(2, Wire().v(1, 5).m(2, price).v(3, 6)).m(3, pair).v(4, 1);
    const Wire crate = Wire().m(1, reward).v(2, 1).m(3, Wire().s(1, "a").s(2, "b").s(3, "c").s(4, "d")).s(4, "m");
    const Wire generator = Wire().m(1, Wire().s(1, "c").m(2, pair));
    const Wire slot = Wire().v(1, 1).v(2, 2).s(3, "i").s(4, "s").m(5, dispenser);
    const Wire latcher = Wire().s(1, "l").v(2, 1);
    const Wire spawner = Wire().s(1, "sp").m(2, Wire().s(1, "b").s(2, "r").v(3, 9)).s(3, "l");
    const Wire posse = Wire().m(1, Wire().s(1, "p").v(2, 1).m(3, entity).m(4, Wire().d(1, 2).d(2, 1)));
    const Wire relicGuard = Wire().s(1, "g").s(2, "t").v(3, 1).m(4, entity).v(5, 7);
    const Wire relic = Wire().s(1, "r").v(2, 1).v(3, 1).m(4, roll).m(5, relicGuard).m(6, roll).v(7, 2);
    const std::pair<const google::protobuf::MessageLite*, Wire> cases[] = {
        {&KM::MaterialDropper::default_instance(), roll},
        {&KM::TimedProgress::default_instance(), Wire().d(1, 10).d(2, 5)},
        {&KM::PrizeLadder::default_instance(), Wire().s(1, "a").s(1, "b")},
        {&KM::IOBox::default_instance(), Wire().m(1, pair).v(2, 1).v(3, 3).v(4, 4).s(5, "t").v(6, 1)},
        {&KM::PlayspaceIOBox::default_instance(), Wire().v(1, 1).m(2, Wire().v(2, 1))},
        {&KM::GiftBoxFactory::default_instance(), Wire().v(1, 1).s(2, "t")},
        {&KM::Bunks::default_instance(), Wire().s(1, "a").s(1, "b")},
        {&KM::ZOPlaceable::default_instance(), Wire().s(1, "a").s(2, "b").s(3, "c").v(4, 1).v(5, 1)},
        {&KM::ConstructionSite::default_instance(), Wire().m(1, point).m(2, point)},
        {&KM::Building::default_instance(),
         Wire().v(1, 3).v(2, 11).m(3, Wire().m(1, point)).v(4, 1).v(5, 5).v(6, 1).s(7, "t").s(8, "f")},
        {&KM::Rent::default_instance(), Wire().v(1, 1).m(2, roll).v(3, 3).v(4, 4).v(5, 5)},
        {&KM::RentBuilding::default_instance(), Wire().m(1, Wire().v(1, 1)).m(2, latcher)},
        {&KM::RewardBox::default_instance(), Wire().v(1, 1).m(2, reward).s(3, "s").s(4, "a").s(4, "b").d(5, 2.5)},
        {&KM::RewardBoxManager::default_instance(), Wire().s(1, "a")},
        {&KM::CraftBuilding::default_instance(),
         Wire().d(1, 1).s(2, "q").v(3, 2).s(4, "f").s(5, "x").s(6, "y").m(7, Wire().s(1, "k").d(2, 1))},
        {&KM::GoonCrafter::default_instance(), Wire().s(1, "a")},
        {&KM::ResearchBuilding::default_instance(), Wire().s(1, "a").s(2, "b").m(3, Wire().s(1, "k").d(2, 1))},
        {&KM::LootDispenserSaver::default_instance(), dispenser},
        {&KM::CSISlot::default_instance(), slot},
        {&KM::CSIManager::default_instance(),
         Wire().m(1, slot).m(2, Wire().s(1, "c").s(2, "i")).m(3, roll).m(4, Wire().s(1, "set").m(2, pair))},
        {&KM::CSIBuilding::default_instance(), Wire().m(1, slot)},
        {&KM::Chest::default_instance(), Wire().s(1, "c").v(2, 1).d(3, 2).m(4, roll).m(5, generator)},
        {&KM::ChestLab::default_instance(), Wire().m(1, Wire().v(1, 1).m(2, Wire().s(1, "c")).v(3, 2))},
        {&KM::Orderboard::default_instance(), Wire().v(1, 1).m(2, crate).m(3, crate)},
        {&KM::Debris::default_instance(), Wire().v(1, 1).v(2, 2).s(3, "h")},
        {&KM::PinataTree::default_instance(), Wire().v(1, 1)},
        {&KM::EventTimerBuilding::default_instance(), Wire().s(1, "a").v(2, 1).s(3, "b").s(4, "c").s(5, "d").v(6, 6)},
        {&KM::TreasureBuilding::default_instance(),
         Wire().m(1, Wire().v(1, 1).v(2, 2).v(3, 3).d(4, 4).v(5, 5).s(6, "t").m(7, pair).d(8, 8))},
        {&KM::StreakBuilding::default_instance(),
         Wire().m(1, Wire().v(1, 1).v(2, 2).d(3, 3).d(4, 4).s(6, "t").m(7, pair).v(8, 1).m(500, Wire().v(1, 1).m(2, roll).v(3, 3)))},
        {&KM::Zapper::default_instance(), Wire().d(1, 1).v(2, 1)},
        {&KM::PlayLog::default_instance(), Wire().m(1, Wire().s(1, "k").s(2, "v")).d(17, 3)},
        {&KM::Campus::default_instance(),
         Wire().s(1, "d").m(4, entity).m(5, entity).m(6, entity).s(7, "a").m(8, entity).s(9, "b").m(10, entity)
             .m(11, entity).m(12, entity).m(13, pair).m(14, pair).m(15, entity).s(16, "x").m(17, Wire().v(1, 1))
             .m(18, Wire().v(1, 1).s(2, "t").s(3, "u").m(4, pair).m(5, pair).m(6, Wire().s(1, "Squatter").m(2, pair)))
             .s(19, "y").m(20, Wire().d(17, 1)).s(21, "default").m(22, entity)
             .m(23, Wire().m(1, Wire().s(1, "sp").m(2, relic).m(3, Wire().s(1, "t").v(2, 4)).v(4, 1))).s(24, "z")},
        {&KM::Str_IntervalOccurrence::default_instance(), Wire().s(1, "k").m(2, Wire().s(1, std::string(1, '\x05')))},
        {&KM::Doober::default_instance(), Wire().v(1, 1).s(2, "a").s(3, "b").v(4, 4).m(5, price).v(6, 6)},
        {&KM::Reward::default_instance(),
         Wire().s(1, "a").s(2, "b").v(3, 3).s(4, "c").m(5, Wire().s(1, "x").s(2, "y").v(3, 3)).m(6, price).v(7, 7)},
        {&KM::ZOActor::default_instance(),
         Wire().s(1, "s").v(2, 1).v(4, 1).v(5, 1).f(6, 0.5f).d(7, 2)
             .m(500, Wire().v(1, 1).s(2, "a").s(3, "b").v(4, 0).s(5, "c").m(6, roll).m(7, Wire().s(1, "k").s(2, "v"))
                         .v(8, 1).m(9, Wire().s(1, "p")).v(10, 10).v(11, 3)
                         .m(12, Wire().s(1, "a").f(2, 1).v(3, 1).s(4, "s").m(5, roll).s(6, "h"))
                         .f(13, 1).f(14, 2).v(15, 15).s(16, "x").s(17, "y"))
             .m(501, Wire().v(1, 1).v(2, 2).m(3, roll).v(4, 1)).m(502, Wire().v(1, 1))
             .m(503, Wire().v(1, 1).v(2, 2).f(3, -1).f(4, 5).v(5, 1).m(6, posse).s(7, "m"))
             .m(504, Wire().f(1, 3).m(2, Wire().s(1, "a").v(2, 2))).m(505, Wire().m(1, Wire().s(1, "p").s(2, "g").f(3, 1).m(4, entity)).m(2, posse))
             .m(506, Wire().m(1, pair)).m(507, relicGuard)},
        {&KM::ZOLatcherSpawner::default_instance(), spawner},
        {&KM::Latcher::default_instance(), Wire().s(1, "a").f(2, 1).m(3, roll)},
        {&KM::CrateReward::default_instance(), crate},
        {&KM::ZOGoalProgress::default_instance(), Wire().v(1, 5).v(2, 1)},
        {&KM::Building::default_instance(),
         Wire().v(1, 2).m(400, Wire()).m(404, Wire().s(1, "st")).m(409, Wire().m(1, Wire().m(1, entity).v(2, 1)).m(2, spawner))},
        {&KM::Str_LootDispenserSaver::default_instance(), Wire().s(1, "node").m(2, dispenser)},
        {&KM::ZOPlayer::default_instance(),
         Wire().m(1, Wire().s(1, "d")).m(112, Wire().s(1, "s")).m(116, Wire().m(1, slot))},
    };
    for (const auto& [type, wire] : cases) {
        const auto parsed = parseAs(*type, wire.bytes());
        ASSERT_TRUE(parsed) << type->GetTypeName();
        EXPECT_EQ(hexOf(parsed->SerializeAsString()), hexOf(wire.bytes())) << type->GetTypeName();
    }
}

TEST_F(SchemaWireTest, FieldsAreWrittenInNumberOrderThenExtensions)
{
    KM::ZOPlaceable placeable;
    placeable.MutableExtension(KM::building);
    placeable.set_placed_by_event_district(false);
    placeable.set_movable(true);
    placeable.set_remove_episode_id("");
    EXPECT_EQ(hexOf(placeable.SerializeAsString()), "1a 00 20 01 28 00 e2 12 00");
}

TEST_F(SchemaWireTest, AbsentLevelsReadAsDefaultInstancesAllTheWayDown)
{
    KM::Entity entity;
    entity.set_id("house");
    const KM::Entity& read = entity;
    const auto& placeable = read.GetExtension(KM::tiled_entity).GetExtension(KM::zo_placeable);
    EXPECT_FALSE(placeable.has_movable());
    const auto& rent = placeable.GetExtension(KM::building).GetExtension(KM::rent_building);
    EXPECT_FALSE(rent.has_rent());
    EXPECT_FALSE(rent.rent().drop_roll().has_roll());
    EXPECT_FALSE(read.GetExtension(KM::tiled_entity).HasExtension(KM::zo_placeable));
}

TEST_F(SchemaWireTest, EmptyBytesParseIntoAnEmptyRoot)
{
    KM::Player player;
    ASSERT_TRUE(player.ParseFromString(""));
    EXPECT_TRUE(player.IsInitialized());
    EXPECT_FALSE(player.HasExtension(KM::zo_player));
    EXPECT_EQ(player.ByteSizeLong(), 0u);
}

TEST_F(SchemaWireTest, AMessageMergedIntoItselfIsRefused)
{
    KM::Building building;
    building.set_build_state(2);
    EXPECT_EQ(fatalMessage([&] { building.MergeFrom(building); }), "CHECK failed: (&from) != (this): ");
    EXPECT_EQ(building.build_state(), 2);
}

TEST_F(SchemaWireTest, AMissingRequiredFieldDeepInTheChainFailsTheDocument)
{
    KM::Player player;
    auto& campus = *player.MutableExtension(KM::zo_player)->add_campuses();
    auto& entity = *campus.add_placeables();
    auto& craft = *entity.MutableExtension(KM::tiled_entity)
                       ->MutableExtension(KM::zo_placeable)
                       ->MutableExtension(KM::building)
                       ->MutableExtension(KM::craft_building);
    craft.set_craft_time_remaining(3);
    EXPECT_FALSE(player.IsInitialized());
    const std::string bytes = player.SerializePartialAsString();
    KM::Player parsed;
    EXPECT_FALSE(parsed.ParseFromString(bytes));
    craft.set_slot_count(2);
    EXPECT_TRUE(parsed.ParseFromString(player.SerializeAsString()));
}

}  // namespace
