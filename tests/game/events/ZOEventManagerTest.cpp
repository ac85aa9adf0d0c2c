#include <memory>

#include "EventsFixture.h"
#include "common/Lua/LuaScriptManager.h"
#include "deco/DecoPlayAreaNotes.h"
#include "model/WalletPrice.h"

using namespace Vrn;

namespace EventsTest {
namespace {

class ZOEventManagerTest : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        section("ZOEvent", R"([
            {"eventId": "e1", "timedPromoId": "p1", "episodeList": ["A", "B", "C"], "currencyId": "tokens",
             "eventDistrictIds": ["d1"], "eventPrizeLadderId": "ladder"},
            {"eventId": "e2", "timedPromoId": "p2", "episodeList": ["X"]},
            {"eventId": "e3", "timedPromoId": "p3", "episodeList": ["L"], "eventXpId": "xp", "eventLevelSetId": "ls"}])");
        section("ZOEventEpisode", R"([
            {"episodeId": "A", "startActions": [["note", "A+"]], "endActions": [["note", "A-"]]},
            {"episodeId": "B", "timedPromoId": "pb", "startActions": [["note", "B+"]], "endActions": [["note", "B-"]]},
            {"episodeId": "C", "totalFunction": "gate", "requiredCount": 5, "startActions": [["note", "C+"]],
             "endActions": [["note", "C-"]]},
            {"episodeId": "X"}, {"episodeId": "L"}])");
        section("ZOEventLevel", R"([{"levelSetId": "ls", "level": 1, "eventCurrencyPerPremium": 3,
                                     "eventXpPerEventCurrency": 2}])");
        ZOEventFactory::instance().reload();
        ZOEventEpisodeFactory::instance().reload();
        ZOEventLevelFactory::instance().reload();
        setGate("nil");

        auto& nc = Notif::NC<Notif::Generic>::instance();
        nc.subscribe<StartEventNote>(LifetimeCallback<void(const StartEventNote&)>(
            [this](Lifetime&, const StartEventNote& note) { owner->calls.push_back("StartEventNote:" + note.eventId); },
            m_notes));
        nc.subscribe<EventEndedNote>(LifetimeCallback<void(const EventEndedNote&)>(
            [this](Lifetime&, const EventEndedNote& note) { owner->calls.push_back("EventEndedNote:" + note.eventId); },
            m_notes));
        owner = std::make_unique<Owner>();
    }

    void TearDown() override
    {
        m_notes.release();
        owner.reset();
        EventsFixture::TearDown();
    }

    // The script value episode C's gate reads.
    static void setGate(const std::string& value)
    {
        LuaScriptManager::getInstance().executeString("gate = " + value);
    }

    ZOEventManager& events() { return owner->events; }

    // The play area is up: the next step checks at once.
    void playAreaUp() { Notif::NC<Notif::Generic>::instance().post(PlayAreaInitialized{}); }

    void check() { events().passTime(ZOEventManager::kCheckInterval); }

    std::unique_ptr<Owner> owner;
    Lifetime m_notes;
};

TEST_F(ZOEventManagerTest, ChecksWaitForThePlayAreaAndTheTutorial)
{
    owner->promos.active = {"p2"};
    events().passTime(100.0);
    EXPECT_FALSE(events().hasActiveEvent());

    owner->tutorialDone = false;
    playAreaUp();
    events().passTime(1000.0);
    EXPECT_FALSE(events().hasActiveEvent());

    // The first step after the note checks at once, whatever its length.
    owner->tutorialDone = true;
    playAreaUp();
    events().passTime(0.01);
    EXPECT_EQ(events().getCurrentEventId(), "e2");
    EXPECT_TRUE(ZOEventManager::isEventRunning());

    // Later checks follow every six seconds of play.
    owner->promos.end("p2");
    events().passTime(5.9);
    EXPECT_TRUE(events().hasActiveEvent());
    events().passTime(0.1);
    EXPECT_FALSE(events().hasActiveEvent());
}

TEST_F(ZOEventManagerTest, OnlyTheFirstActivePromotionCountsAndNeverTwice)
{
    // Two active entries, the first already taken part in: nothing begins, on every check.
    KestrinMessages::ZOEventManager saved;
    saved.add_finished_event_ids("e1");
    events().load(saved);
    owner->promos.active = {"p1", "p2"};
    playAreaUp();
    for (int i = 0; i < 3; ++i) check();
    EXPECT_FALSE(events().hasActiveEvent());
    EXPECT_TRUE(events().didParticipate("e1"));
}

TEST_F(ZOEventManagerTest, EpisodesAdvanceInOrderAndTheLastIsNeverFinished)
{
    owner->promos.active = {"p1"};
    owner->purse.addConvertedPurchase(WalletPrice("event", 7), 1, 0);
    playAreaUp();
    check();
    EXPECT_EQ(events().getCurrentEpisodeId(), "A");
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"episode:A", "started:e1", "StartEventNote:e1"}));
    EXPECT_EQ(actions(), (std::vector<std::string>{"note(A+)"}));
    EXPECT_EQ(events().scoreBaseline(), owner->purse.bought().getAmount("event"));
    EXPECT_EQ(events().getPrizeLadder().id(), "ladder");
    EXPECT_TRUE(events().isEventDistrict("d1"));

    // B waits for its promotion.
    check();
    EXPECT_EQ(events().getCurrentEpisodeId(), "A");
    owner->promos.active.insert("pb");
    check();
    EXPECT_TRUE(events().hasCompletedEpisode("A"));
    EXPECT_TRUE(events().isInEpisode("B"));
    EXPECT_FALSE(events().hasUnlockedEpisode("C"));
    EXPECT_TRUE(events().hasUnlockedEpisode("B"));
    EXPECT_TRUE(events().hasUnlockedEpisode("not-an-episode"));

    // C needs its count: 4.9 is not 5, 5 is.
    setGate("4.9");
    check();
    EXPECT_TRUE(events().isInEpisode("B"));
    setGate("5");
    check();
    EXPECT_TRUE(events().isInEpisode("C"));
    EXPECT_EQ(actions(), (std::vector<std::string>{"note(A+)", "note(A-)", "note(B+)", "note(B-)", "note(C+)"}));

    // The score counts event currency gained since the start.
    owner->purse.earn(WalletPrice("event", 4));
    EXPECT_EQ(events().getEventScore(), 4);

    // The end: C's end actions never run; everything is cleared and remembered.
    owner->calls.clear();
    owner->promos.end("p1");
    check();
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"ended:e1", "EventEndedNote:e1"}));
    EXPECT_EQ(actions().back(), "note(C+)");
    EXPECT_FALSE(ZOEventManager::isEventRunning());
    EXPECT_EQ(events().getCurrentEventId(), "");
    EXPECT_EQ(events().getEventScore(), 0);
    EXPECT_TRUE(events().didParticipate("e1"));
    EXPECT_TRUE(events().completedEpisodeIds().empty());
    EXPECT_TRUE(events().unstartedEpisodeIds().empty());
    EXPECT_FALSE(events().hasUnlockedEpisode("A"));

    // The next event starts with only its own episodes.
    owner->promos.active.insert("p2");
    check();
    EXPECT_EQ(events().getCurrentEpisodeId(), "X");
    EXPECT_TRUE(events().unstartedEpisodeIds().empty());
}

TEST_F(ZOEventManagerTest, CountOrTruthGatesAnEpisode)
{
    struct Case {
        const char* gate;
        int required;
        bool starts;
    };
    section("ZOEventEpisode", R"([{"episodeId": "A"}, {"episodeId": "B", "totalFunction": "gate"},
                                  {"episodeId": "C", "totalFunction": "gate", "requiredCount": 5}])");
    ZOEventEpisodeFactory::instance().reload();
    for (const Case& c : {Case{"false", 0, false}, Case{"nil", 0, false}, Case{"0", 0, true}, Case{"true", 0, true},
                          Case{"5", 5, true}, Case{"4.99", 5, false}, Case{"'text'", 5, false}}) {
        SCOPED_TRACE(c.gate);
        setGate(c.gate);
        const ZOEventEpisode* episode = ZOEventEpisodeFactory::instance().getConfig(c.required ? "C" : "B");
        Owner fresh;
        fresh.promos.active = {"p1", "pb"};
        // Loaded mid-event with the gated episode next in the queue.
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id("e1");
        if (c.required) {
            saved.set_current_episode_id("B");
            saved.add_completed_episode_ids("A");
        } else {
            saved.set_current_episode_id("A");
        }
        fresh.events.load(saved);
        fresh.events.onPlayAreaInitialized();
        fresh.events.passTime(0.0);
        EXPECT_EQ(fresh.events.isInEpisode(episode->episodeId()), c.starts);
    }
}

TEST_F(ZOEventManagerTest, SaveAndLoadMidEvent)
{
    owner->promos.active = {"p1", "pb"};
    playAreaUp();
    check();
    check();
    ASSERT_TRUE(events().isInEpisode("B"));
    KestrinMessages::ZOEventManager saved;
    events().save(saved);
    EXPECT_EQ(saved.current_event_id(), "e1");
    EXPECT_EQ(saved.current_episode_id(), "B");
    EXPECT_EQ(saved.completed_episode_ids_size(), 1);
    EXPECT_TRUE(saved.has_event_currency_at_start());
    EXPECT_TRUE(saved.has_prize_ladder());

    ZOEventManager::setEventStatus(ZOEventManager::EventStatus::Unset);
    Owner reloaded;
    reloaded.events.load(saved);
    EXPECT_TRUE(ZOEventManager::isEventRunning());
    EXPECT_TRUE(reloaded.events.isInEpisode("B"));
    EXPECT_TRUE(reloaded.events.hasCompletedEpisode("A"));
    EXPECT_EQ(reloaded.events.unstartedEpisodeIds(), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(reloaded.calls.empty());  // loading posts nothing and runs nothing

    // Without a current episode, every episode not completed is queued.
    saved.clear_current_episode_id();
    Owner noEpisode;
    noEpisode.events.load(saved);
    EXPECT_EQ(noEpisode.events.getCurrentEpisodeId(), "");
    EXPECT_EQ(noEpisode.events.unstartedEpisodeIds(), (std::vector<std::string>{"B", "C"}));

    // A saved episode no longer in the event restarts the sequence and drops the claims.
    saved.set_current_episode_id("gone");
    saved.mutable_prize_ladder()->add_claimed_prize_ids("p");
    Owner restarted;
    restarted.events.load(saved);
    EXPECT_EQ(restarted.events.unstartedEpisodeIds(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(restarted.events.completedEpisodeIds().empty());
    EXPECT_TRUE(restarted.events.getPrizeLadder().claimedPrizeIds().empty());

    // Claims: field 9 first, the older field 8 only without it.
    KestrinMessages::ZOEventManager older;
    older.set_current_event_id("e1");
    older.add_claimed_prize_ids("old");
    Owner fromOld;
    fromOld.events.load(older);
    EXPECT_EQ(fromOld.events.getPrizeLadder().claimedPrizeIds().count("old"), 1u);
    older.mutable_prize_ladder()->add_claimed_prize_ids("new");
    Owner fromNew;
    fromNew.events.load(older);
    EXPECT_EQ(fromNew.events.getPrizeLadder().claimedPrizeIds(), (std::set<std::string>{"new"}));
}

TEST_F(ZOEventManagerTest, SavesNamingRemovedEventsOrEpisodesLoad)
{
    KestrinMessages::ZOEventManager saved;
    saved.set_current_event_id("removed");
    saved.add_finished_event_ids("e2");
    const int before = reports("Saved event '%s' is not configured; loading without a current event");
    events().load(saved);
    EXPECT_EQ(reports("Saved event '%s' is not configured; loading without a current event") - before, 1);
    EXPECT_FALSE(events().hasActiveEvent());
    EXPECT_FALSE(ZOEventManager::isEventRunning());
    EXPECT_TRUE(events().didParticipate("e2"));

    // An episode of the event that the configuration no longer holds is skipped.
    section("ZOEventEpisode", R"([{"episodeId": "A"}, {"episodeId": "C"}])");
    ZOEventEpisodeFactory::instance().reload();
    KestrinMessages::ZOEventManager inEvent;
    inEvent.set_current_event_id("e1");
    inEvent.set_current_episode_id("B");
    Owner other;
    other.events.load(inEvent);
    EXPECT_EQ(other.events.getCurrentEpisodeId(), "");
    EXPECT_EQ(other.events.unstartedEpisodeIds(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(ZOEventManagerTest, StatusAndRates)
{
    EXPECT_EQ(failure([] { ZOEventManager::isEventRunning(); }), "Trying to get the event status before it's been set!");
    EXPECT_EQ(events().getEventCurrencyPerPremium(), 1.0f);
    EXPECT_EQ(events().eventXpForCurrency(250.0f), 1.0f);

    KestrinMessages::ZOEventManager saved;
    saved.set_current_event_id("e3");
    events().load(saved);
    // No event level progress: neutral rates.
    EXPECT_EQ(events().getEventCurrencyPerPremium(), 1.0f);
    EXPECT_EQ(events().eventXpForCurrency(250.0f), 250.0f);
    owner->eventLevel = 1.7;
    EXPECT_EQ(events().getEventCurrencyPerPremium(), 3.0f);
    EXPECT_EQ(events().eventXpForCurrency(250.0f), 500.0f);
}

TEST_F(ZOEventManagerTest, LiveEvents)
{
    KestrinMessages::ZOEventManager saved;
    saved.add_finished_event_ids("e2");
    events().load(saved);
    EXPECT_TRUE(events().isEventLive("e1"));
    EXPECT_FALSE(events().isEventLive("e2"));  // taken part in
    EXPECT_FALSE(events().isEventLive("nope"));
    owner->promos.expired.insert("p1");
    EXPECT_FALSE(events().isEventLive("e1"));
}

}  // namespace
}  // namespace EventsTest
