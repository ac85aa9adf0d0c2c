#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/SaveManager.h"
#include "GoalProgress.pb.h"
#include "Player.pb.h"
#include "protobuf/TorvikSchema.h"
#include "SaveTestSupport.h"
#include "Torvik.pb.h"

using namespace Vrn;
using namespace Vrn::TestSupport;
namespace KM = KestrinMessages;

namespace {

using PlayerSchemaTest = SaveSchemaTest;

// Every message of the schema with every field set (repeated ones twice, sub-messages with their
// required fields): it parses and is written again byte for byte.
TEST_F(PlayerSchemaTest, EveryMessageRoundTripsWithEveryFieldSet)
{
    const std::pair<const google::protobuf::MessageLite*, Wire> cases[] = {
        {&KM::MaterialDropper::default_instance(), Wire().f(1, 1.25f)},
        {&KM::TimedProgress::default_instance(), Wire().d(1, 1.5).d(2, 2.5)},
        {&KM::PrizeLadder::default_instance(), Wire().s(1, "s1").s(1, "s1")},
        {&KM::StringIntPair::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::StringDoublePair::default_instance(), Wire().s(1, "s1").d(2, 2.5)},
        {&KM::IOBox::default_instance(), Wire().m(1, Wire()).m(1, Wire()).v(2, 1).v(3, 3).v(4, 4).s(5, "s5").v(6, 1)},
        {&KM::PlayspaceIOBox::default_instance(), Wire().v(1, 1).m(2, Wire())},
        {&KM::GiftBoxFactory::default_instance(), Wire().v(1, 1).s(2, "s2")},
        {&KM::Bunks::default_instance(), Wire().s(1, "s1").s(1, "s1")},
        {&KM::ZOPlaceable::default_instance(), Wire().s(1, "s1").s(2, "s2").s(3, "s3").v(4, 1).v(5, 1)},
        {&KM::ConstructionSite::default_instance(), Wire().m(1, Wire()).m(2, Wire()).m(2, Wire())},
        {&KM::Building::default_instance(),
         Wire().v(1, 1).v(2, 2).m(3, Wire()).v(4, 1).v(5, 5).v(6, 1).s(7, "s7").s(8, "s8")},
        {&KM::LootCache::default_instance(), Wire()},
        {&KM::Rent::default_instance(), Wire().v(1, 1).m(2, Wire()).v(3, 3).v(4, 4).v(5, 5)},
        {&KM::RentBuilding::default_instance(), Wire().m(1, Wire()).m(2, Wire())},
        {&KM::RewardBox::default_instance(), Wire().v(1, 1).m(2, Wire()).s(3, "s3").s(4, "s4").s(4, "s4").d(5, 5.5)},
        {&KM::RewardBoxManager::default_instance(), Wire().s(1, "s1").s(1, "s1")},
        {&KM::CraftBuilding::default_instance(), Wire()
                                                     .d(1, 1.5)
                                                     .s(2, "s2")
                                                     .s(2, "s2")
                                                     .v(3, 3)
                                                     .s(4, "s4")
                                                     .s(4, "s4")
                                                     .s(5, "s5")
                                                     .s(5, "s5")
                                                     .s(6, "s6")
                                                     .s(6, "s6")
                                                     .m(7, Wire().s(1, "s1").d(2, 2.5))
                                                     .m(7, Wire().s(1, "s1").d(2, 2.5))},
        {&KM::GoonCrafter::default_instance(), Wire().s(1, "s1").s(1, "s1")},
        {&KM::ResearchBuilding::default_instance(), Wire()
                                                        .s(1, "s1")
                                                        .s(1, "s1")
                                                        .s(2, "s2")
                                                        .s(2, "s2")
                                                        .m(3, Wire().s(1, "s1").d(2, 2.5))
                                                        .m(3, Wire().s(1, "s1").d(2, 2.5))},
        {&KM::LootDispenserSaver::default_instance(),
         Wire().m(1, Wire()).m(1, Wire()).f(2, 2.25f).f(2, 2.25f).m(3, Wire()).m(3, Wire())},
        {&KM::CSISlot::default_instance(), Wire().v(1, 1).v(2, 2).s(3, "s3").s(4, "s4").m(5, Wire())},
        {&KM::CSIManager::default_instance(),
         Wire().m(1, Wire()).m(1, Wire()).m(2, Wire()).m(2, Wire()).m(3, Wire()).m(4, Wire()).m(4, Wire())},
        {&KM::CSIBuilding::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::Chest::default_instance(), Wire().s(1, "s1").v(2, 2).d(3, 3.5).m(4, Wire()).m(5, Wire())},
        {&KM::ChestSlot::default_instance(), Wire().v(1, 1).m(2, Wire()).v(3, 3)},
        {&KM::ChestLab::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::Orderboard::default_instance(), Wire().v(1, 1).m(2, Wire()).m(3, Wire()).m(3, Wire())},
        {&KM::Debris::default_instance(), Wire().v(1, 1).v(2, 2).s(3, "s3")},
        {&KM::PinataTree::default_instance(), Wire().v(1, 1)},
        {&KM::EventTimerBuilding::default_instance(),
         Wire().s(1, "s1").v(2, 1).s(3, "s3").s(3, "s3").s(4, "s4").s(5, "s5").v(6, 6)},
        {&KM::Treasure::default_instance(),
         Wire().v(1, 1).v(2, 2).v(3, 3).d(4, 4.5).v(5, 5).s(6, "s6").m(7, Wire()).m(7, Wire()).d(8, 8.5)},
        {&KM::TreasureBuilding::default_instance(), Wire().m(1, Wire())},
        {&KM::StreakItem::default_instance(),
         Wire().v(1, 1).v(2, 2).d(3, 3.5).d(4, 4.5).s(6, "s6").m(7, Wire()).m(7, Wire()).v(8, 1)},
        {&KM::ActionStreakItem::default_instance(), Wire().v(1, 1).m(2, Wire()).v(3, 3)},
        {&KM::StreakBuilding::default_instance(), Wire().m(1, Wire())},
        {&KM::Zapper::default_instance(), Wire().d(1, 1.5).v(2, 1)},
        {&KM::PlayLogRecord::default_instance(), Wire().s(1, "s1").s(2, "s2")},
        {&KM::PlayLog::default_instance(), Wire().m(1, Wire()).m(1, Wire()).d(17, 17.5)},
        {&KM::Campus::default_instance(), Wire()
                                              .s(1, "s1")
                                              .s(1, "s1")
                                              .m(4, Wire().s(1, "e"))
                                              .m(4, Wire().s(1, "e"))
                                              .m(5, Wire().s(1, "e"))
                                              .m(5, Wire().s(1, "e"))
                                              .m(6, Wire().s(1, "e"))
                                              .m(6, Wire().s(1, "e"))
                                              .s(7, "s7")
                                              .s(7, "s7")
                                              .m(8, Wire().s(1, "e"))
                                              .m(8, Wire().s(1, "e"))
                                              .s(9, "s9")
                                              .s(9, "s9")
                                              .m(10, Wire().s(1, "e"))
                                              .m(10, Wire().s(1, "e"))
                                              .m(11, Wire().s(1, "e"))
                                              .m(11, Wire().s(1, "e"))
                                              .m(12, Wire().s(1, "e"))
                                              .m(12, Wire().s(1, "e"))
                                              .m(13, Wire())
                                              .m(13, Wire())
                                              .m(14, Wire())
                                              .m(14, Wire())
                                              .m(15, Wire().s(1, "e"))
                                              .m(15, Wire().s(1, "e"))
                                              .s(16, "s16")
                                              .m(17, Wire())
                                              .m(18, Wire())
                                              .s(19, "s19")
                                              .m(20, Wire())
                                              .s(21, "s21")
                                              .m(22, Wire().s(1, "e"))
                                              .m(22, Wire().s(1, "e"))
                                              .m(23, Wire())
                                              .s(24, "s24")
                                              .s(24, "s24")},
        {&KM::SquatterSpawner::default_instance(), Wire()
                                                       .v(1, 1)
                                                       .s(2, "s2")
                                                       .s(2, "s2")
                                                       .s(3, "s3")
                                                       .s(3, "s3")
                                                       .m(4, Wire())
                                                       .m(4, Wire())
                                                       .m(5, Wire())
                                                       .m(5, Wire())
                                                       .m(6, Wire())
                                                       .m(6, Wire())},
        {&KM::IntervalOccurrenceInfo::default_instance(), Wire().s(1, std::string("\x05\xac\x02", 3))},
        {&KM::Str_IntervalOccurrence::default_instance(), Wire().s(1, "s1").m(2, Wire())},
        {&KM::Doober::default_instance(), Wire().v(1, 1).s(2, "s2").s(3, "s3").v(4, 4).m(5, Wire()).v(6, 6)},
        {&KM::Reward::default_instance(),
         Wire().s(1, "s1").s(2, "s2").v(3, 3).s(4, "s4").m(5, Wire()).m(5, Wire()).m(6, Wire()).v(7, 7)},
        {&KM::InventoryRecord::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3)},
        {&KM::ZOActor::default_instance(), Wire().s(1, "s1").v(2, 1).v(4, 1).v(5, 1).f(6, 6.25f).d(7, 7.5)},
        {&KM::Character::default_instance(), Wire()
                                                 .v(1, 1)
                                                 .s(2, "s2")
                                                 .s(3, "s3")
                                                 .s(3, "s3")
                                                 .v(4, 1)
                                                 .s(5, "s5")
                                                 .m(6, Wire())
                                                 .m(7, Wire())
                                                 .m(7, Wire())
                                                 .v(8, 1)
                                                 .m(9, Wire())
                                                 .v(10, 10)
                                                 .v(11, 11)
                                                 .m(12, Wire())
                                                 .f(13, 13.25f)
                                                 .f(14, 14.25f)
                                                 .v(15, 15)
                                                 .s(16, "s16")
                                                 .s(17, "s17")
                                                 .s(17, "s17")},
        {&KM::CharacterAction::default_instance(),
         Wire().s(1, "s1").f(2, 2.25f).v(3, 1).s(4, "s4").m(5, Wire()).s(6, "s6").s(6, "s6")},
        {&KM::CharacterProfile::default_instance(), Wire().s(1, "s1")},
        {&KM::MovingDeco::default_instance(), Wire().v(1, 1)},
        {&KM::Squatter::default_instance(), Wire().v(1, 1).v(2, 2).m(3, Wire()).v(4, 1)},
        {&KM::BossCharacter::default_instance(),
         Wire().v(1, 1).v(2, 2).f(3, 3.25f).f(4, 4.25f).v(5, 5).m(6, Wire()).s(7, "s7")},
        {&KM::GoonSquatter::default_instance(), Wire().f(1, 1.25f).m(2, Wire()).m(2, Wire())},
        {&KM::AttackPair::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::GarrisonDefender::default_instance(),
         Wire().m(1, Wire().s(1, "s1").v(2, 2)).m(1, Wire().s(1, "s1").v(2, 2))},
        {&KM::BossGoonSquatter::default_instance(),
         Wire().m(1, Wire().s(1, "s1")).m(1, Wire().s(1, "s1")).m(2, Wire())},
        {&KM::BossPosse::default_instance(), Wire().m(1, Wire().s(1, "s1")).m(1, Wire().s(1, "s1"))},
        {&KM::BossPosseMember::default_instance(), Wire().s(1, "s1").v(2, 2).m(3, Wire().s(1, "e")).m(4, Wire())},
        {&KM::PosseProgress::default_instance(), Wire().s(1, "s1").s(2, "s2").f(3, 3.25f).m(4, Wire().s(1, "e"))},
        {&KM::ZOLatcher::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::ZOLatcherSpawner::default_instance(), Wire().s(1, "s1").m(2, Wire()).m(2, Wire()).s(3, "s3").s(3, "s3")},
        {&KM::ZOLatcherSpawnerTimer::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3)},
        {&KM::Latcher::default_instance(), Wire().s(1, "s1").f(2, 2.25f).m(3, Wire())},
        {&KM::ZOReward::default_instance(),
         Wire().s(1, "s1").m(2, Wire()).m(2, Wire()).m(3, Wire()).m(3, Wire()).v(4, 1)},
        {&KM::RewardInfo::default_instance(), Wire().v(1, 1).m(2, Wire()).v(3, 3)},
        {&KM::CrateReward::default_instance(), Wire().m(1, Wire()).v(2, 1).m(3, Wire()).s(4, "s4")},
        {&KM::CrateTracking::default_instance(), Wire().s(1, "s1").s(2, "s2").s(3, "s3").s(4, "s4")},
        {&KM::ZOGoalProgress::default_instance(), Wire().v(1, 1).v(2, 1)},
        {&KM::QuestBuilding::default_instance(), Wire().s(1, "s1")},
        {&KM::RentBuildingComplex::default_instance(), Wire().m(1, Wire()).m(1, Wire()).m(2, Wire())},
        {&KM::ManagedRentBuilding::default_instance(), Wire().m(1, Wire().s(1, "e")).v(2, 1)},
        {&KM::RelicManager::default_instance(), Wire().m(1, Wire().s(1, "s1")).m(1, Wire().s(1, "s1"))},
        {&KM::RelicSpawner::default_instance(), Wire()
                                                    .s(1, "s1")
                                                    .m(2, Wire().s(1, "s1").v(2, 2).v(3, 3).m(4, Wire()))
                                                    .m(2, Wire().s(1, "s1").v(2, 2).v(3, 3).m(4, Wire()))
                                                    .m(3, Wire().s(1, "s1").v(2, 2))
                                                    .m(3, Wire().s(1, "s1").v(2, 2))
                                                    .v(4, 4)},
        {&KM::Relic::default_instance(), Wire()
                                             .s(1, "s1")
                                             .v(2, 2)
                                             .v(3, 3)
                                             .m(4, Wire())
                                             .m(5, Wire().s(1, "s1").s(2, "s2").v(3, 3).m(4, Wire().s(1, "e")))
                                             .m(6, Wire())
                                             .m(6, Wire())
                                             .v(7, 7)},
        {&KM::RelicGuard::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3).m(4, Wire().s(1, "e")).v(5, 5)},
        {&KM::RelicGuardType::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::LootGenerator::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::LootDropPoolCollection::default_instance(), Wire().s(1, "s1").m(2, Wire()).m(2, Wire())},
        {&KM::Str_LootDispenserSaver::default_instance(), Wire().s(1, "s1").m(2, Wire())},
        {&KM::RecentInvite::default_instance(), Wire().v(1, 1).s(2, "s2").s(2, "s2")},
        {&KM::IOBoxSummary::default_instance(), Wire().s(1, "s1").v(2, 2).v(3, 3).v(4, 4).v(5, 5).v(6, 6)},
        {&KM::ProceduralMissions::default_instance(), Wire()
                                                          .m(1, Wire())
                                                          .m(1, Wire())
                                                          .s(2, "s2")
                                                          .s(2, "s2")
                                                          .v(3, 3)
                                                          .v(4, 4)
                                                          .v(5, 5)
                                                          .m(6, Wire())
                                                          .m(6, Wire())
                                                          .m(7, Wire().s(1, "s1").v(2, 2))
                                                          .m(7, Wire().s(1, "s1").v(2, 2))
                                                          .m(8, Wire())
                                                          .m(8, Wire())
                                                          .v(9, 9)
                                                          .m(10, Wire())
                                                          .m(10, Wire())
                                                          .m(11, Wire())
                                                          .m(11, Wire())
                                                          .m(12, Wire())
                                                          .m(12, Wire())
                                                          .s(13, "s13")},
        {&KM::ProceduralSlot::default_instance(), Wire()
                                                      .f(1, 1.25f)
                                                      .s(2, "s2")
                                                      .m(3, Wire())
                                                      .m(3, Wire())
                                                      .v(4, 1)
                                                      .s(5, "s5")
                                                      .s(6, "s6")
                                                      .v(7, 7)
                                                      .v(8, 8)
                                                      .s(9, "s9")
                                                      .s(10, "s10")
                                                      .s(11, "s11")
                                                      .v(12, 12)
                                                      .v(13, 13)
                                                      .v(14, 14)
                                                      .v(15, 15)
                                                      .v(16, 16)
                                                      .m(17, Wire().s(3, "s3"))
                                                      .f(18, 18.25f)
                                                      .v(19, 19)
                                                      .f(20, 20.25f)
                                                      .v(21, 21)
                                                      .f(22, 22.25f)
                                                      .v(23, 23)
                                                      .v(24, 24)
                                                      .s(25, "s25")
                                                      .v(26, 26)
                                                      .f(27, 27.25f)
                                                      .v(28, 28)
                                                      .s(29, "s29")
                                                      .v(30, 30)
                                                      .f(31, 31.25f)
                                                      .v(32, 32)},
        {&KM::ProceduralMissionAggregator::default_instance(), Wire().s(1, "s1").s(1, "s1").m(2, Wire()).m(2, Wire())},
        {&KM::ProceduralMission::default_instance(),
         Wire().s(1, "s1").s(1, "s1").s(2, "s2").s(2, "s2").s(3, "s3").s(4, "s4").s(5, "s5")},
        {&KM::LeaderboardManager::default_instance(), Wire()
                                                          .s(1, "s1")
                                                          .s(1, "s1")
                                                          .s(2, "s2")
                                                          .s(2, "s2")
                                                          .m(4, Wire())
                                                          .m(4, Wire())
                                                          .s(5, "s5")
                                                          .s(5, "s5")
                                                          .s(6, "s6")
                                                          .s(6, "s6")},
        {&KM::RecipeManager::default_instance(),
         Wire().m(1, Wire()).m(1, Wire()).s(2, "s2").s(2, "s2").s(3, "s3").s(3, "s3")},
        {&KM::GoonManager::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::LuckPair::default_instance(), Wire().s(1, "s1").f(2, 2.25f)},
        {&KM::LuckTracker::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::EventCurrencyBank::default_instance(), Wire().s(1, "s1").v(2, 2).v(3, 3)},
        {&KM::BadgeItemInfo::default_instance(), Wire().s(1, "s1").v(2, 2).v(3, 3).f(4, 4.25f)},
        {&KM::BadgeItemTracker::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::VoteCount::default_instance(), Wire().s(1, "s1").v(2, 2).s(3, "s3").s(3, "s3").s(4, "s4").s(4, "s4")},
        {&KM::GameSummary::default_instance(), Wire().v(1, 1).v(2, 2).v(3, 3).v(4, 4).v(5, 5).v(6, 6)},
        {&KM::Moment::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3).v(4, 1).v(5, 5).v(6, 6)},
        {&KM::CharacterCollection::default_instance(), Wire().s(1, "s1").s(2, "s2").s(2, "s2").m(3, Wire())},
        {&KM::Event::default_instance(), Wire().s(1, "s1").v(2, 2).s(3, "s3").s(3, "s3")},
        {&KM::ZOSocialManager::default_instance(), Wire().v(1, 1).s(2, "s2").s(2, "s2").v(3, 3).v(4, 4).v(5, 5)},
        {&KM::NeighborActionsManager::default_instance(), Wire().m(1, Wire()).m(1, Wire()).v(2, 2).v(2, 3)},
        {&KM::NeighborActionDetails::default_instance(), Wire().s(1, "s1").v(2, 2).v(3, 3).s(4, "s4").s(4, "s4")},
        {&KM::Str_GreetingRecord::default_instance(), Wire().s(1, "s1").m(2, Wire())},
        {&KM::GreetingRecord::default_instance(), Wire().s(1, "s1").s(1, "s1").v(2, 2)},
        {&KM::UnvisitedFriends::default_instance(), Wire().s(1, "s1").s(1, "s1").s(2, "s2").s(2, "s2").v(3, 3).v(3, 4)},
        {&KM::ViralCharacterEventCoordinator::default_instance(),
         Wire().m(1, Wire()).m(1, Wire()).s(2, "s2").s(2, "s2")},
        {&KM::ViralCharacterEventProgress::default_instance(), Wire().s(1, "s1").s(2, "s2").s(2, "s2")},
        {&KM::TutorialProgress::default_instance(), Wire().v(1, 1).s(2, "s2").s(3, "s3").s(3, "s3")},
        {&KM::PushAuthorizer::default_instance(),
         Wire().v(1, 1).v(2, 2).v(3, 1).v(4, 1).v(5, 1).v(6, 1).v(7, 7).v(8, 8)},
        {&KM::ChargeManager::default_instance(), Wire().v(1, 1).m(2, Wire())},
        {&KM::CharacterModalManager::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::Str_Zapper::default_instance(), Wire().s(1, "s1").m(2, Wire())},
        {&KM::NotificationSettings::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::NotificationCategory::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::RetentionStreakState::default_instance(), Wire().s(1, "s1").d(2, 2.5).v(3, 3).d(4, 4.5).d(5, 5.5)},
        {&KM::RetentionStreakStateV2::default_instance(),
         Wire().s(1, "s1").v(2, 2).v(3, 3).v(4, 4).v(5, 5).s(6, "s6").s(6, "s6")},
        {&KM::RetentionManager::default_instance(),
         Wire().m(1, Wire()).m(1, Wire()).m(2, Wire()).m(2, Wire()).s(3, "s3").s(3, "s3")},
        {&KM::HangoutsManager::default_instance(), Wire()
                                                       .m(1, Wire())
                                                       .m(1, Wire())
                                                       .m(2, Wire())
                                                       .m(2, Wire())
                                                       .s(3, "s3")
                                                       .s(3, "s3")
                                                       .m(4, Wire())
                                                       .m(4, Wire())
                                                       .s(5, "s5")
                                                       .m(6, Wire())},
        {&KM::Relationship::default_instance(),
         Wire().s(1, "s1").s(1, "s1").d(2, 2.5).v(3, 3).v(4, 4).v(5, 5).m(6, Wire()).m(6, Wire())},
        {&KM::CompletedHangout::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::ActiveHangout::default_instance(), Wire().s(1, "s1").s(1, "s1").s(2, "s2").v(3, 1)},
        {&KM::HangoutsTooltipLoot::LootDropper::default_instance(), Wire().s(1, "s1").m(2, Wire())},
        {&KM::HangoutsTooltipLoot::default_instance(), Wire().s(1, "s1").m(2, Wire()).m(2, Wire())},
        {&KM::ZOGoalProgressManager::default_instance(),
         Wire().m(1, Wire()).m(1, Wire()).m(2, Wire()).m(2, Wire()).s(3, "s3").s(4, "s4").s(5, "s5").v(6, 6)},
        {&KM::QueuedGoalProgress::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3).v(4, 4)},
        {&KM::DailyObjectiveManager::default_instance(), Wire().v(1, 1).v(1, 2)},
        {&KM::BattlePerkManager::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::ZOShopNotificationsHandler::default_instance(), Wire().v(1, 1).v(1, 2).s(2, "s2").s(2, "s2")},
        {&KM::RateGameState::default_instance(), Wire().s(1, "s1").s(1, "s1").m(2, Wire()).m(2, Wire())},
        {&KM::SamsungPromoState::default_instance(), Wire().v(1, 1).v(2, 1)},
        {&KM::MaterialMisses::default_instance(), Wire().s(1, "s1").v(2, 2).v(3, 3)},
        {&KM::SocialGiftReceived::default_instance(), Wire().s(1, "s1").v(2, 2).v(3, 1).s(4, "s4")},
        {&KM::SocialGiftSent::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3).m(4, Wire())},
        {&KM::ZOEventManager::default_instance(), Wire()
                                                      .s(1, "s1")
                                                      .s(2, "s2")
                                                      .s(2, "s2")
                                                      .s(3, "s3")
                                                      .s(3, "s3")
                                                      .m(4, Wire())
                                                      .m(4, Wire())
                                                      .s(5, "s5")
                                                      .s(5, "s5")
                                                      .v(6, 6)
                                                      .s(7, "s7")
                                                      .s(8, "s8")
                                                      .s(8, "s8")
                                                      .m(9, Wire())},
        {&KM::ZOEventPrizeProgress::default_instance(), Wire().s(1, "s1").s(1, "s1").v(2, 1)},
        {&KM::ZOEventLevelProgress::default_instance(), Wire().v(1, 1).d(2, 2.5).v(3, 3)},
        {&KM::EventLevelProgress::default_instance(), Wire().v(1, 1).d(2, 2.5).v(3, 3).v(3, 4)},
        {&KM::PrizeInfo::default_instance(), Wire().s(1, "s1").s(2, "s2").s(3, "s3")},
        {&KM::AlignmentMeterManager::default_instance(),
         Wire().s(1, "s1").v(2, 2).s(3, "s3").s(3, "s3").s(4, "s4").s(4, "s4").s(5, "s5")},
        {&KM::CachedBattleResults::default_instance(), Wire()
                                                           .v(1, 1)
                                                           .m(2, Wire())
                                                           .m(2, Wire())
                                                           .f(3, 3.25f)
                                                           .f(4, 4.25f)
                                                           .v(5, 5)
                                                           .v(6, 6)
                                                           .v(7, 7)
                                                           .s(8, "s8")
                                                           .s(9, "s9")
                                                           .m(10, Wire())
                                                           .m(11, Wire())
                                                           .m(11, Wire())
                                                           .m(12, Wire())
                                                           .m(12, Wire())
                                                           .v(13, 1)},
        {&KM::BattleChoice::default_instance(),
         Wire().s(1, "s1").s(2, "s2").s(3, "s3").s(4, "s4").s(5, "s5").s(5, "s5").v(6, 6).f(7, 7.25f)},
        {&KM::BattleTrackingInfo::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3).m(4, Wire()).m(4, Wire())},
        {&KM::BattleCustomsEntry::default_instance(), Wire().s(1, "s1").s(2, "s2").v(3, 3)},
        {&KM::CachedCombatLaunchParams::default_instance(),
         Wire().m(1, Wire()).m(1, Wire()).s(2, "s2").v(3, 3).m(4, Wire()).m(4, Wire())},
        {&KM::CombatStartingHealthDeficits::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::CombatantCollection::default_instance(),
         Wire().m(1, Wire().s(1, "e")).m(1, Wire().s(1, "e")).m(2, Wire()).m(2, Wire())},
        {&KM::ProgressionCombatant::default_instance(),
         Wire().v(1, 1).v(2, 2).v(3, 3).m(4, Wire()).m(4, Wire()).v(5, 5).v(6, 6).d(7, 7.5).v(8, 1).s(9, "s9")},
        {&KM::EnergyPool::default_instance(), Wire().v(1, 1).f(2, 2.25f)},
        {&KM::CampaignProgressManager::default_instance(), Wire()
                                                               .m(1, Wire())
                                                               .m(1, Wire())
                                                               .m(2, Wire())
                                                               .m(2, Wire())
                                                               .s(3, "s3")
                                                               .m(4, Wire())
                                                               .m(4, Wire())
                                                               .m(5, Wire())
                                                               .m(5, Wire())
                                                               .s(6, "s6")
                                                               .s(6, "s6")
                                                               .m(7, Wire())
                                                               .m(7, Wire())},
        {&KM::CampaignNodeProgress::default_instance(), Wire().s(1, "s1").v(2, 2).v(3, 3)},
        {&KM::Str_DailyLimitTimer::default_instance(), Wire().s(1, "s1").m(2, Wire())},
        {&KM::GachaManager::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::GachaBox::default_instance(), Wire().s(1, "s1").m(2, Wire()).m(2, Wire())},
        {&KM::GachaPurchaseButton::default_instance(), Wire().s(1, "s1")},
        {&KM::GachaPurchaseButtonDailyFree::default_instance(), Wire().m(1, Wire())},
        {&KM::GachaPurchaseButtonDailyFreeTimer::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::GachaPurchaseButtonDailyFreeTimerConstraint::default_instance(), Wire().s(1, "s1")},
        {&KM::GachaPurchaseButtonDailyFreeTimerConstraintCooldown::default_instance(), Wire().v(1, 1)},
        {&KM::GachaPurchaseButtonDailyFreeTimerConstraintDailyLimit::default_instance(), Wire().v(1, 1).v(2, 2)},
        {&KM::StaminaManager::default_instance(), Wire().v(1, 1).v(2, 2).v(3, 3)},
        {&KM::MigrationManager::default_instance(), Wire().m(1, Wire()).m(1, Wire())},
        {&KM::MigrationHistoryRecord::default_instance(), Wire().s(1, "s1").v(2, 2)},
        {&KM::ZOPlayer::default_instance(), Wire()
                                                .m(1, Wire())
                                                .m(1, Wire())
                                                .s(2, "s2")
                                                .s(2, "s2")
                                                .s(3, "s3")
                                                .s(3, "s3")
                                                .m(4, Wire())
                                                .m(4, Wire())
                                                .m(5, Wire())
                                                .m(5, Wire())
                                                .s(6, "s6")
                                                .s(6, "s6")
                                                .m(7, Wire())
                                                .m(7, Wire())
                                                .m(8, Wire())
                                                .m(8, Wire())
                                                .m(9, Wire())
                                                .m(9, Wire())
                                                .m(10, Wire())
                                                .m(10, Wire())
                                                .m(11, Wire())
                                                .m(11, Wire())
                                                .m(12, Wire())
                                                .m(12, Wire())
                                                .s(13, "s13")
                                                .s(13, "s13")
                                                .m(14, Wire())
                                                .m(14, Wire())
                                                .m(16, Wire())
                                                .m(17, Wire())
                                                .v(19, 19)
                                                .v(20, 20)
                                                .v(21, 21)
                                                .v(22, 22)
                                                .v(23, 1)
                                                .m(24, Wire())
                                                .d(25, 25.5)
                                                .d(26, 26.5)
                                                .s(28, "s28")
                                                .m(30, Wire())
                                                .v(31, 31)
                                                .m(34, Wire())
                                                .v(35, 35)
                                                .v(36, 1)
                                                .v(37, 37)
                                                .m(38, Wire())
                                                .v(39, 39)
                                                .v(40, 40)
                                                .m(41, Wire())
                                                .m(42, Wire())
                                                .m(43, Wire())
                                                .v(44, 1)
                                                .v(45, 1)
                                                .v(46, 1)
                                                .v(47, 1)
                                                .v(48, 1)
                                                .s(49, "s49")
                                                .v(50, 1)
                                                .m(51, Wire())
                                                .m(51, Wire())
                                                .m(52, Wire())
                                                .v(54, 1)
                                                .v(55, 55)
                                                .v(55, 56)
                                                .m(56, Wire())
                                                .m(57, Wire())
                                                .m(57, Wire())
                                                .m(58, Wire())
                                                .m(58, Wire())
                                                .s(59, "s59")
                                                .s(59, "s59")
                                                .s(60, "s60")
                                                .s(61, "s61")
                                                .m(62, Wire())
                                                .v(63, 1)
                                                .m(64, Wire())
                                                .m(64, Wire())
                                                .m(65, Wire())
                                                .s(66, "s66")
                                                .s(66, "s66")
                                                .m(67, Wire())
                                                .m(68, Wire())
                                                .m(69, Wire())
                                                .m(69, Wire())
                                                .m(70, Wire())
                                                .m(70, Wire())
                                                .m(71, Wire())
                                                .m(71, Wire())
                                                .m(72, Wire())
                                                .m(72, Wire())
                                                .s(73, "s73")
                                                .s(73, "s73")
                                                .m(74, Wire().s(1, "s1").v(2, 2).v(3, 3))
                                                .m(74, Wire().s(1, "s1").v(2, 2).v(3, 3))
                                                .m(75, Wire())
                                                .s(76, "s76")
                                                .s(76, "s76")
                                                .m(77, Wire())
                                                .m(77, Wire())
                                                .m(78, Wire())
                                                .v(79, 79)
                                                .v(79, 80)
                                                .s(80, "s80")
                                                .s(80, "s80")
                                                .s(81, "s81")
                                                .s(81, "s81")
                                                .m(82, Wire())
                                                .m(83, Wire())
                                                .v(84, 84)
                                                .m(85, Wire())
                                                .m(85, Wire())
                                                .v(86, 86)
                                                .m(87, Wire())
                                                .v(88, 1)
                                                .m(89, Wire())
                                                .s(90, "s90")
                                                .s(90, "s90")
                                                .m(91, Wire())
                                                .v(93, 1)
                                                .m(94, Wire())
                                                .v(95, 95)
                                                .v(96, 96)
                                                .m(97, Wire())
                                                .v(98, 98)
                                                .v(99, 99)
                                                .v(100, 1)
                                                .m(101, Wire())
                                                .m(101, Wire())
                                                .v(102, 1)
                                                .m(103, Wire())
                                                .v(104, 104)
                                                .m(105, Wire())
                                                .m(105, Wire())
                                                .v(106, 106)
                                                .m(107, Wire())
                                                .m(107, Wire())
                                                .v(108, 108)
                                                .m(109, Wire())
                                                .m(110, Wire())
                                                .m(111, Wire())
                                                .m(111, Wire())
                                                .m(112, Wire())
                                                .v(113, 1)
                                                .v(113, 1)
                                                .m(114, Wire())
                                                .v(115, 115)
                                                .m(116, Wire())
                                                .m(117, Wire())
                                                .m(118, Wire())
                                                .m(119, Wire())
                                                .m(120, Wire())
                                                .m(121, Wire())
                                                .m(122, Wire())
                                                .m(123, Wire())
                                                .v(124, 124)
                                                .m(125, Wire())
                                                .m(126, Wire())
                                                .m(127, Wire())
                                                .m(128, Wire().v(1, 1).f(2, 2.25f))
                                                .m(129, Wire())
                                                .m(129, Wire())
                                                .m(130, Wire())
                                                .m(131, Wire())
                                                .m(132, Wire())
                                                .v(133, 1)
                                                .s(134, "s134")
                                                .s(134, "s134")
                                                .m(135, Wire())
                                                .m(136, Wire())
                                                .m(137, Wire())
                                                .m(138, Wire())
                                                .m(138, Wire())
                                                .m(139, Wire())},
    };
    EXPECT_EQ(std::size(cases), 163u);
    for (const auto& [type, wire] : cases) {
        const auto parsed = parseAs(*type, wire.bytes());
        ASSERT_TRUE(parsed) << type->GetTypeName();
        EXPECT_EQ(hexOf(parsed->SerializeAsString()), hexOf(wire.bytes())) << type->GetTypeName();
    }
}

TEST_F(PlayerSchemaTest, PlayerDefaultsAndUnwrittenFields)
{
    KM::ZOPlayer player;
    EXPECT_EQ(player.last_calendar_day(), -1);
    EXPECT_TRUE(player.bool_44());
    EXPECT_TRUE(player.needs_all_config());
    EXPECT_EQ(player.ByteSizeLong(), 0u);
    KM::ProceduralSlot slot;
    for (const auto value : {slot.int64_12(), slot.int64_13(), slot.int64_14(), slot.int64_26(), slot.int64_30()})
        EXPECT_EQ(value, -1);
    EXPECT_EQ(KM::Moment().int64_5(), 1);
    EXPECT_EQ(KM::HangoutsTooltipLoot::LootDropper::default_instance().GetTypeName(),
              "KestrinMessages.HangoutsTooltipLoot.LootDropper");
}

TEST_F(PlayerSchemaTest, PackedRepeatedScalarsAreReadAndWrittenUnpacked)
{
    const struct {
        const char* input;
        const char* written;
    } cases[] = {
        {"ba 03 02 01 02", "b8 03 01 b8 03 02"},  // 55, int64
        {"fa 04 02 05 06", "f8 04 05 f8 04 06"},  // 79, int64
        {"8a 07 02 01 00", "88 07 01 88 07 00"},  // 113, bool
        {"90 01 05 78 05", ""},                   // 18 and 15 are not declared
    };
    for (const auto& c : cases) {
        KM::ZOPlayer player;
        ASSERT_TRUE(player.ParseFromString(bytesOf(c.input))) << c.input;
        EXPECT_EQ(hexOf(player.SerializeAsString()), c.written) << c.input;
    }
}

TEST_F(PlayerSchemaTest, EnumerationValuesOutsideTheirRangeAreDroppedAndRefused)
{
    KM::CachedBattleResults battle;
    ASSERT_TRUE(battle.ParseFromString(bytesOf("08 01 68 07")));
    EXPECT_FALSE(battle.has_battle_type());
    EXPECT_EQ(hexOf(battle.SerializeAsString()), "08 01");
    ASSERT_TRUE(battle.ParseFromString(bytesOf("68 03")));
    EXPECT_EQ(battle.battle_type(), KM::CachedBattleResults::BATTLE_TYPE_3);

    KM::ZOEventPrizeProgress prize;
    ASSERT_TRUE(prize.ParseFromString(bytesOf("10 05")));
    EXPECT_FALSE(prize.has_prize_state());
    EXPECT_THROW(prize.set_prize_state(static_cast<KM::ZOEventPrizeProgress::PrizeState>(5)),
                 google::protobuf::FatalException);
    EXPECT_FALSE(prize.has_prize_state());
}

TEST_F(PlayerSchemaTest, ExtensionsReachTheirMessages)
{
    KM::Entity hero;
    auto& combatant = *hero.MutableExtension(KM::tiled_entity)
                           ->MutableExtension(KM::zo_actor)
                           ->MutableExtension(KM::progression_combatant);
    combatant.set_rarity_tier(2);
    combatant.set_level(3);
    combatant.set_rank(1);
    KM::GoalProgressManager goals;
    goals.MutableExtension(KM::zo_goal_progress_manager)->set_last_started_goal_id("g");
    KM::GachaPurchaseButton button;
    button.MutableExtension(KM::gacha_purchase_button_daily_free)
        ->mutable_timer()
        ->add_constraints()
        ->set_constraint_id("c");
    KM::GachaPurchaseButtonDailyFreeTimerConstraint constraint;
    constraint.MutableExtension(KM::gacha_purchase_button_daily_free_timer_constraint_cooldown)->set_int64_1(4);
    constraint.MutableExtension(KM::gacha_purchase_button_daily_free_timer_constraint_daily_limit)->set_uses(2);

    KM::Entity heroBack;
    ASSERT_TRUE(heroBack.ParseFromString(hero.SerializeAsString()));
    EXPECT_EQ(heroBack.GetExtension(KM::tiled_entity)
                  .GetExtension(KM::zo_actor)
                  .GetExtension(KM::progression_combatant)
                  .level(),
              3);
    KM::GoalProgressManager goalsBack;
    ASSERT_TRUE(goalsBack.ParseFromString(goals.SerializeAsString()));
    EXPECT_EQ(goalsBack.GetExtension(KM::zo_goal_progress_manager).last_started_goal_id(), "g");
    KM::GachaPurchaseButton buttonBack;
    ASSERT_TRUE(buttonBack.ParseFromString(button.SerializeAsString()));
    EXPECT_EQ(buttonBack.GetExtension(KM::gacha_purchase_button_daily_free).timer().constraints(0).constraint_id(),
              "c");
    KM::GachaPurchaseButtonDailyFreeTimerConstraint constraintBack;
    ASSERT_TRUE(constraintBack.ParseFromString(constraint.SerializeAsString()));
    EXPECT_EQ(constraintBack.GetExtension(KM::gacha_purchase_button_daily_free_timer_constraint_cooldown).int64_1(), 4);
    EXPECT_EQ(constraintBack.GetExtension(KM::gacha_purchase_button_daily_free_timer_constraint_daily_limit).uses(), 2);
    EXPECT_EQ(TorvikSchema::extensionRowCount(), 32u);
}

TEST_F(PlayerSchemaTest, MissingRequiredPlayerFieldsFailTheWholeDocument)
{
    const auto withPlayer = [](const std::function<void(KM::ZOPlayer&)>& fill) {
        KM::Player player;
        player.set_xp(5);
        fill(*player.MutableExtension(KM::zo_player));
        return player.SerializePartialAsString();
    };
    const std::string documents[] = {
        withPlayer([](KM::ZOPlayer& p) { p.add_io_box_summaries()->set_string_1("a"); }),
        withPlayer([](KM::ZOPlayer& p) { p.mutable_energy_pool()->set_int64_1(1); }),
        withPlayer([](KM::ZOPlayer& p) {
            auto& hero = *p.mutable_combatant_collection()->add_combatants();
            hero.MutableExtension(KM::tiled_entity)
                ->MutableExtension(KM::zo_actor)
                ->MutableExtension(KM::progression_combatant)
                ->set_level(1);
        }),
        withPlayer(
            [](KM::ZOPlayer& p) { p.mutable_procedural_missions()->add_regular_slots()->mutable_generated_mission(); }),
    };
    for (const auto& bytes : documents)
        EXPECT_EQ(SaveManager::validateSaveText(saveTextOf(bytes)), "Failed to parse protobuf from string.");
}

}  // namespace
