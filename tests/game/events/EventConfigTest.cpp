#include <memory>

#include "EventsFixture.h"
#include "ZOUtils.h"
#include "core/EngineController.h"
#include "model/TimedPromo/TimedPromoFactory.h"

using namespace Vrn;

namespace EventsTest {
namespace {

class EventConfigTest : public EventsFixture {
protected:
    ZOEvent read(const std::string& json)
    {
        ZOEvent event;
        event.initFromJson(JsonMap(json));
        return event;
    }
};

TEST_F(EventConfigTest, RecordDefaultsAndTypes)
{
    const ZOEvent event = read(R"({"eventId": "e1", "episodeList": ["a", 3, "b"], "bankCap": [10, "x", 20],
        "eventDefaultShopTab": "2", "orderBoardJson": 7, "addToInventory": ["skip",
        {"id": "crate", "type": "Loot", "quantity": 2, "predicate": "true"}]})");
    EXPECT_EQ(event.m_episodeList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(event.m_bankCap, (std::vector<int64_t>{10, 20}));
    EXPECT_EQ(event.m_eventDefaultShopTab, -1);
    EXPECT_EQ(event.m_orderBoardJson, "tvk_OB_quest_info_modal_event.json");
    ASSERT_EQ(event.m_addToInventory.size(), 1u);
    EXPECT_EQ(event.m_addToInventory[0].quantity, 2);
    EXPECT_TRUE(event.hasEpisode("b"));
    EXPECT_FALSE(event.hasEpisode("c"));
    EXPECT_EQ(read(R"({"orderBoardJson": ""})").m_orderBoardJson, "");
    EXPECT_EQ(read("{}").m_orderBoardJson, "tvk_OB_quest_info_modal_event.json");

    // HUD buttons pair layouts with predicates by index, or take none.
    const ZOEvent unpaired = read(R"({"hudButtonJson": ["a.json", "b.json"]})");
    ASSERT_EQ(unpaired.m_hudButtons.size(), 2u);
    EXPECT_EQ(unpaired.m_hudButtons[1].predicate, "");
    const ZOEvent paired = read(R"({"hudButtonJson": ["a.json", "b.json"], "showHudButtonPredicate": ["p", "q"]})");
    EXPECT_EQ(paired.m_hudButtons[1].layout, "b.json");
    EXPECT_EQ(paired.m_hudButtons[1].predicate, "q");
}

TEST_F(EventConfigTest, TheThreeChecksFailTheRecord)
{
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"eventId": "e", "eventXpId": "xp"})",
                  "Event 'e' must either have both EventXP and LevelSet, or neither of them."},
             Case{R"({"eventId": "e", "eventLevelSetId": "ls"})",
                  "Event 'e' must either have both EventXP and LevelSet, or neither of them."},
             Case{R"({"addToInventory": [{"id": "crate"}]})", "After event inventory item must have an Id and a type"},
             Case{R"({"hudButtonJson": ["a", "b"], "showHudButtonPredicate": ["p"]})",
                  "Invalid Event Config: A predicate must be included for each hud button!"},
             Case{R"({"eventId": "e", "eventXpId": "xp", "eventLevelSetId": "ls"})", "no failure"},
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(failure([&] { read(c.json); }), c.message);
    }
    const int before = reports("ZOEvent:stayActive is not supported.");
    read(R"({"stayActive": true})");
    EXPECT_EQ(reports("ZOEvent:stayActive is not supported.") - before, 1);
}

TEST_F(EventConfigTest, ChooseByPredicate)
{
    struct Case {
        std::vector<int64_t> choices;
        std::vector<std::string> predicates;
        int64_t expected;
    };
    for (const Case& c : {
             Case{{10, 20, 30}, {"false", "true"}, 20},
             Case{{10, 20, 30}, {"false", "false"}, 30},
             Case{{10, 20, 30}, {"", "1 == 1"}, 20},
             Case{{}, {"true"}, 0},
             Case{{10}, {"false", "true"}, 10},
             Case{{10, 20}, {"this is not lua"}, 20},
         }) {
        EXPECT_EQ(chooseByPredicate(c.choices, c.predicates, 0, false), c.expected);
    }
    EXPECT_EQ(chooseByPredicate({10, 20}, {}, 0, true), 10);
    EXPECT_EQ(chooseByPredicate({}, {}, 7, true), 7);

    const ZOEvent bank = read(R"({"bankCap": [10, 20, 30], "bankInterval": [60, 120], "bankPredicate": ["false", "true"]})");
    EXPECT_EQ(bank.getBankCap(), 20);
    EXPECT_EQ(bank.getBankInterval(), 120);
}

TEST_F(EventConfigTest, LatestEventFollowsThePromotionsSchedule)
{
    const int64_t now = EngineController::getInstance().getCurrentTime();
    auto promo = [&](const char* id, int64_t start, int64_t end) {
        return std::string("\"") + id + "\": {\"className\": \"Absolute\", \"startTimeUTC\": " +
               std::to_string(now + start) + ", \"endTimeUTC\": " + std::to_string(now + end) + "}";
    };
    auto load = [&](const std::string& promos, const std::string& events) {
        section("TimedPromo", "{" + promos + "}");
        section("ZOEvent", events);
        TimedPromo::Factory::getInstance().reload();
        ZOEventFactory::instance().reload();
        return ZOEventFactory::instance().latestEventId();
    };
    const std::string promos = promo("run1", -100, 100) + "," + promo("run2", -50, 50) + "," +
                               promo("old", -500, -400) + "," + promo("older", -900, -800) + "," +
                               promo("later", 100, 200);
    // Two running: the smaller id wins.
    EXPECT_EQ(load(promos, R"([{"eventId": "b", "timedPromoId": "run1"}, {"eventId": "a", "timedPromoId": "run2"},
                               {"eventId": "c", "timedPromoId": "old"}])"),
              "a");
    // None running: the one that ended last; a future one never counts.
    EXPECT_EQ(load(promos, R"([{"eventId": "x", "timedPromoId": "older"}, {"eventId": "y", "timedPromoId": "old"},
                               {"eventId": "z", "timedPromoId": "later"}, {"eventId": "w", "timedPromoId": "none"}])"),
              "y");
    EXPECT_EQ(load(promos, R"([{"eventId": "z", "timedPromoId": "later"}])"), "");
}

TEST_F(EventConfigTest, EpisodeActionsAndCondition)
{
    ZOEventEpisode episode;
    const int before = reports("Invalid format in startingActions column for EventEpisode '%s'");
    episode.initFromJson(JsonMap(R"j({"episodeId": "ep", "startActions": [["note", "go"], "bare", ["one"],
        [{"x": 1}, {"y": 2}], [5, "five"]], "totalFunction": "score()"})j"));
    EXPECT_EQ(reports("Invalid format in startingActions column for EventEpisode '%s'") - before, 1);
    EXPECT_EQ(episode.startActions(), (ActionPerformer::ActionList{{"note", "go"}, {"", ""}, {"", "five"}}));
    EXPECT_TRUE(episode.endActions().empty());
    EXPECT_EQ(episode.requiredCount(), 0);
    EXPECT_EQ(episode.totalFunction(), "score()");
}

TEST_F(EventConfigTest, EventLevels)
{
    auto reload = [&](const std::string& rows) {
        section("ZOEventLevel", rows);
        return failure([] { ZOEventLevelFactory::instance().reload(); });
    };
    EXPECT_EQ(reload(R"([{"levelSetId": "s", "level": 3, "xpAtLevel": 100}, {"levelSetId": "s", "level": 1},
                         {"levelSetId": "s", "level": 2, "xpAtLevel": 100, "eventCurrencyPerPremium": 2.5}, {"level": 1}])"),
              "no failure");
    const ZOEventLevelFactory& levels = ZOEventLevelFactory::instance();
    EXPECT_EQ(levels.getLevelCount("s"), 3u);
    EXPECT_EQ(levels.getLevel("s", 2)->m_eventCurrencyPerPremium, 2.5f);
    EXPECT_EQ(levels.getLevel("s", 1)->m_eventCurrencyPerPremium, 1.0f);
    EXPECT_EQ(levels.getLevel("s", 3)->m_level, 3);
    EXPECT_EQ(levels.getLevel("s", 0), nullptr);
    EXPECT_EQ(levels.getLevel("s", 4), nullptr);
    EXPECT_EQ(failure([&] { levels.getLevel("t", 1); }), "Trying to access unknown Event Level set 't.'");

    EXPECT_EQ(reload(R"([{"levelSetId": "s", "level": 2}, {"levelSetId": "s", "level": 3}])"),
              "EventLevels for set 's' must start at level 1 not '2', and have no gaps!\nLevels: 2, 3, \n");
    EXPECT_EQ(reload(R"([{"levelSetId": "s", "level": 1}, {"levelSetId": "s", "level": 2},
                         {"levelSetId": "s", "level": 2}])"),
              "EventLevels for set 's' must start at level 1 not '2', and have no gaps!\nLevels: 1, 2, 2, \n");
    EXPECT_EQ(reload(R"([{"levelSetId": "s", "level": 1, "xpAtLevel": 0}, {"levelSetId": "s", "level": 2, "xpAtLevel": 100},
                         {"levelSetId": "s", "level": 3, "xpAtLevel": 50}])"),
              "Level 3 in EventLevel set 's' requires less XP than the previous level!");
    EXPECT_EQ(reload(R"([{"levelSetId": "s", "level": 1, "xpAtLevel": -5}])"),
              "Level 1 in EventLevel set 's' requires less XP than the previous level!");
}

}  // namespace
}  // namespace EventsTest
