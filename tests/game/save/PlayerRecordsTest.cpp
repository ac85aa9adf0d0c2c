#include <gtest/gtest.h>

#include "common/StringUtils.h"
#include "core/SaveManager.h"
#include "Player.pb.h"
#include "protobuf/TorvikSchema.h"
#include "save/ConfigCheckReads.h"
#include "save/EventCurrencyBank.h"
#include "save/GameSummaryRecord.h"
#include "save/LuckRecord.h"
#include "save/MigrationRecord.h"
#include "save/VoteRecord.h"
#include "SaveTestSupport.h"
#include "Torvik.pb.h"

using namespace Vrn;
using namespace Vrn::TestSupport;
namespace KM = KestrinMessages;

namespace {

using PlayerRecordsTest = SaveSchemaTest;

TEST_F(PlayerRecordsTest, LuckPairsAreSortedAndLaterDuplicatesWin)
{
    KM::LuckTracker saved;
    ASSERT_TRUE(saved.ParseFromString(Wire()
                                          .m(1, Wire().s(1, "b").f(2, 1))
                                          .m(1, Wire().s(1, "a").f(2, 2))
                                          .m(1, Wire().s(1, "b").f(2, 3))
                                          .m(1, Wire().s(1, "c"))
                                          .m(1, Wire().f(2, 4))
                                          .bytes()));
    LuckRecord::Map luck{{"kept", 9}};
    LuckRecord::read(saved, luck);
    EXPECT_EQ(luck, (LuckRecord::Map{{"", 4}, {"a", 2}, {"b", 3}, {"c", 0}, {"kept", 9}}));

    KM::LuckTracker written;
    LuckRecord::write(luck, written);
    ASSERT_EQ(written.luck_pairs_size(), 5);
    EXPECT_EQ(written.luck_pairs(1).drop_id(), "a");
    EXPECT_TRUE(written.luck_pairs(3).has_luck());

    KM::ZOPlayer player;
    LuckRecord::write({}, *player.mutable_luck_tracker());
    EXPECT_TRUE(player.has_luck_tracker());
}

TEST_F(PlayerRecordsTest, VotesCollapseDuplicatesAndTruncateCounts)
{
    google::protobuf::RepeatedPtrField<KM::VoteCount> saved;
    const auto add = [&](const char* id, int64_t count, std::vector<const char*> votedFor) {
        auto& entry = *saved.Add();
        entry.set_voting_event_id(id);
        entry.set_vote_count(count);
        for (const auto* v : votedFor) entry.add_voted_for(v);
    };
    add("poll", 1, {"x"});
    add("big", (int64_t(1) << 32) + 5, {"b", "a", "b"});
    add("poll", 2, {"y"});
    const auto votes = VoteRecord::read(saved);
    EXPECT_EQ(votes.at("big").count, 5);
    EXPECT_EQ(votes.at("big").votedFor, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(votes.at("poll").count, 2);
    EXPECT_EQ(votes.at("poll").votedFor, (std::set<std::string>{"y"}));

    google::protobuf::RepeatedPtrField<KM::VoteCount> written;
    VoteRecord::write(votes, written);
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.Get(0).voting_event_id(), "big");
    EXPECT_EQ(written.Get(0).voted_for_size(), 2);
    EXPECT_EQ(written.Get(0).voted_for(0), "a");
}

TEST_F(PlayerRecordsTest, SummaryCountersAndMigrationHistory)
{
    const auto summary = GameSummaryRecord::read(KM::GameSummary());
    EXPECT_EQ(summary.storiesCompleted, 0);
    EXPECT_EQ(summary.storiesExpired, 0);
    KM::GameSummary saved;
    GameSummaryRecord{3, 1}.write(saved);
    EXPECT_EQ(GameSummaryRecord::read(saved).storiesCompleted, 3);

    KM::MigrationManager history;
    MigrationRecord::write({{"m1", 1}, {"m2", 102}}, history);
    std::vector<MigrationRecord> loaded{{"m0", 2}};
    MigrationRecord::read(history, loaded);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2].migrationId, "m2");
    EXPECT_EQ(loaded[2].result, 102);
}

TEST_F(PlayerRecordsTest, BankUpdatesInItsThreeCases)
{
    int64_t now = 10000;
    std::optional<EventCurrencyBank::ActiveEvent> active;
    EventCurrencyBank bank([&] { return now; }, [&] { return active; });

    // Another event's bank: a fresh start from the event's promotion.
    KM::EventCurrencyBank saved;
    saved.set_event_id("old");
    saved.set_banked_amount(7);
    bank.read(saved);
    active = EventCurrencyBank::ActiveEvent{"fest", 60, 10, 150};
    bank.update();
    EXPECT_EQ(bank.eventId(), "fest");
    EXPECT_EQ(bank.amount(), 2);
    EXPECT_EQ(bank.lastAccrualTime(), now - 30);

    // The same event: whole intervals accrue, capped.
    now += 100;  // 130 s since the last accrual
    bank.update();
    EXPECT_EQ(bank.amount(), 4);
    EXPECT_EQ(bank.lastAccrualTime(), now - 10);
    now += 10000;
    bank.update();
    EXPECT_EQ(bank.amount(), 10);
    EXPECT_EQ(bank.lastAccrualTime(), now);
    now += 30;  // at the cap: the time moves on
    bank.update();
    EXPECT_EQ(bank.lastAccrualTime(), now);

    // No event: the bank resets.
    active.reset();
    bank.update();
    EXPECT_EQ(bank.eventId(), "");
    EXPECT_EQ(bank.amount(), 0);
    EXPECT_EQ(bank.lastAccrualTime(), 0);

    // Frames count toward the update rate only while an event is active.
    active = EventCurrencyBank::ActiveEvent{"fest", 60, 100, 30};
    bank.addFrameTime(4, 5);
    EXPECT_EQ(bank.eventId(),
              "");  // 30 s since the promotion: below one interval, still empty
    KM::EventCurrencyBank noTime;
    noTime.set_event_id("fest");
    bank.read(noTime);
    bank.addFrameTime(1, 5);  // the update runs: the time counts from the epoch
    EXPECT_EQ(bank.amount(), 100);

    KM::EventCurrencyBank written;
    bank.write(written);
    EXPECT_TRUE(written.has_event_id() && written.has_banked_amount() && written.has_last_accrual_time());

    EventCurrencyBank withoutEvents([&] { return now; });
    withoutEvents.read(saved);
    withoutEvents.update();
    EXPECT_EQ(withoutEvents.amount(), 0);
}

// A whole Player document as the server keeps it: every field the game writes,
// a sample of dormant ones, through the save manager's decode, and the reads of
// the start-up configuration check.
TEST_F(PlayerRecordsTest, AFullDocumentDecodesAndAnswersTheConfigurationCheck)
{
    const Wire entity = Wire().s(1, "house");
    const Wire log = Wire().s(1, std::string("\x05\x06", 2));
    const Wire roll = Wire().f(1, 12.5f);
    const Wire zoPlayer =
        Wire()
            .m(1, Wire().s(1, "north").m(4, entity).s(21, "default"))
            .s(2, "dormant")
            .m(10, Wire().s(1, "goon").v(2, 2))
            .m(17, log)
            .v(19, 4)
            .v(20, 19000)
            .v(21, 8)
            .m(24, Wire().v(1, 1).v(2, 0))
            .d(25, 3600)
            .s(28, "{}")
            .m(30, Wire().v(1, 1).v(7, 2))
            .m(43, Wire().v(1, 0).s(3, "intro"))
            .v(44, 0)
            .s(49, "carried")
            .v(55, 1)
            .m(62, Wire().s(2, "offer"))
            .m(65, Wire().s(1, "1.2"))
            .m(67, Wire().s(1, "fest").s(5, "spring").s(5, "summer").v(6, 3).m(9, Wire().s(1, "p")))
            .m(74, Wire().s(1, "box").v(2, 1).v(3, 2))
            .m(91, Wire().v(3, 1).v(4, 0).v(5, 0xffffffffffffffffull).v(9, 0xffffffffffffffffull))
            .m(94, Wire().v(1, 2).m(2, roll))
            .v(95, 100)
            .v(96, 40)
            .m(97, log)
            .v(98, 5)
            .v(99, 7)
            .v(100, 1)
            .m(101, Wire().s(1, "poll").v(2, 1).s(3, "a"))
            .v(102, 1)
            .m(103, Wire().v(1, 5).d(2, 1.5))
            .v(104, 2)
            .v(106, 3)
            .m(107, Wire().s(1, "hero").s(2, "code"))
            .v(108, 4)
            .m(109, Wire().m(1, Wire().s(1, "perk").v(2, 1)))
            .m(110, roll)
            .m(111, Wire().s(1, "boss").m(2, Wire().s(1, "t1").v(2, 1)))
            .m(112, Wire().s(1, "session"))
            .m(114, roll)
            .v(115, 50)
            .m(116, Wire().m(1, Wire().s(4, "slot")))
            .m(117, Wire().v(1, 1).v(13, 1))
            .m(118, Wire().m(1, Wire().s(1, "drop").f(2, 3)))
            .m(121, Wire().s(1, "fest").v(2, 3).v(3, 100))
            .m(122, Wire().m(2, Wire().s(1, "streak").v(2, 10)).s(3, "done"))
            .m(123, Wire().s(2, "prize"))
            .m(125, Wire().m(1, Wire().s(1, "recipe").v(2, 2)))
            .m(126, Wire().m(1, Wire().s(1, "goon").s(2, "brawler")))
            .m(127, log)
            .m(128, Wire().v(1, 1).f(2, 2))
            .m(129, Wire().s(5, ""))
            .m(130,
               Wire().m(1, Wire().s(1, "hero").m(100, Wire().m(202, Wire().m(508, Wire().v(1, 1).v(2, 1).v(3, 1))))))
            .m(131, Wire().m(5, Wire().s(1, "n1").v(2, 0)).m(5, Wire().s(1, "n2").v(2, 2).v(3, 3)))
            .m(132, Wire().m(1, Wire().s(1, "box")))
            .v(133, 1)
            .s(134, "credit")
            .m(135, Wire().v(1, 1).v(2, 0).v(3, 5000))
            .m(136, Wire().m(1, Wire().s(1, "m").v(2, 1)))
            .m(137, Wire().s(2, "arena"))
            .m(138, Wire().s(1, "enemy").v(2, 40))
            .m(139, Wire().v(1, 1).v(1, 0));
    const std::string bytes = Wire().v(17, 12).m(100, zoPlayer).bytes();
    const std::string text = saveTextOf(bytes);

    SaveManager manager;
    ASSERT_TRUE(manager.loadSerialized(text, false));
    EXPECT_EQ(manager.getSaveHash(), StringUtils::md5Hex(bytes));
    const auto& root = std::as_const(manager).getPlayerMessage();
    EXPECT_EQ(root.SerializeAsString(), bytes);
    const auto& player = root.GetExtension(KM::zo_player);
    EXPECT_EQ(player.campuses(0).placeables(0).id(), "house");
    EXPECT_EQ(player.last_calendar_day(), 19000);

    EXPECT_TRUE(ConfigCheckReads::needsAllConfig(player));
    EXPECT_TRUE(ConfigCheckReads::hasCompletedCampaignNode(player));
    EXPECT_EQ(ConfigCheckReads::finishedEventIds(player), (std::vector<std::string>{"spring", "summer"}));

    KM::ZOPlayer fresh;
    EXPECT_FALSE(ConfigCheckReads::needsAllConfig(fresh));  // absent: not needed, despite the default
    fresh.set_needs_all_config(false);
    EXPECT_FALSE(ConfigCheckReads::needsAllConfig(fresh));
    fresh.mutable_campaign_progress()->add_node_progress()->set_times_completed(0);
    EXPECT_FALSE(ConfigCheckReads::hasCompletedCampaignNode(fresh));
    EXPECT_TRUE(ConfigCheckReads::finishedEventIds(fresh).empty());
}

}  // namespace
