// Timed promotions: absolute and event kinds, activation, renewal, expiry, saving.

#include "ModelFixtures.h"
#include "TimedPromo.pb.h"
#include "model/TimedPromo/TimedPromoFactory.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "support/LogCapture.h"

namespace {

using Vrn::TimedPromo::Manager;

class TimedPromoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::JsonMap document;
        document.setValue("TimedPromo", Vrn::JsonArray(R"([
            {"id": "abs", "className": "Absolute", "startTimeUTC": 100, "endTimeUTC": 200, "predicate": "open"},
            {"id": "keep", "class": "Absolute", "startTimeUTC": 100, "endTimeUTC": 200, "canFail": false},
            {"id": "off", "className": "Offset", "startTimeUTC": 120, "endTimeUTC": "5m", "offset": 0},
            {"id": "ev", "className": "Event", "eventName": "buy", "eventKey": "gem", "requiredCount": 3,
             "duration": "1m"},
            {"id": "odd", "className": "Strange"}])"));
        Vrn::ConfigurationSet::getInstance().addJson(document);
        Vrn::TimedPromo::Factory::getInstance().reload();
        env.now = 50;
        env.bools["open"] = true;
        notes.follow<Vrn::TimedPromo::Notification::Activated>("on", [](const auto& n) { return n.promoId; });
        notes.follow<Vrn::TimedPromo::Notification::Deactivated>("off", [](const auto& n) { return n.promoId; });
    }

    // A manager loaded from the message, with the unknown class left out of the configuration.
    std::unique_ptr<Manager> loaded(KestrinMessages::TimedPromoManager msg = {})
    {
        msg.add_expired_promos("odd");
        auto manager = std::make_unique<Manager>();
        manager->load(msg);
        return manager;
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    ModelTest::NoteLog notes;
};

TEST_F(TimedPromoTest, AbsolutePromotionsRunInTheirWindow)
{
    auto manager = loaded();
    env.now = 150;
    manager->passTime(1.5);
    EXPECT_FALSE(manager->isPromoActive("abs"));
    manager->passTime(0.6);
    EXPECT_TRUE(manager->isPromoActive("abs"));
    EXPECT_TRUE(manager->isPromoActive("off"));
    EXPECT_EQ(manager->getTimeRemaining("abs"), 50);
    EXPECT_EQ(manager->getTimeSinceStart("abs"), 50);
    EXPECT_EQ(manager->getTimeUntilStart("abs"), 0);
    EXPECT_EQ(manager->getTimeSinceStart("ev"), -1);
    EXPECT_EQ(notes.count("on:abs"), 1);
    manager->passTime(2);
    EXPECT_EQ(notes.count("on:abs"), 1);

    env.now = 200;
    manager->passTime(2);
    EXPECT_TRUE(manager->isPromoExpired("abs"));
    EXPECT_FALSE(manager->isPromoActive("abs"));
    EXPECT_EQ(manager->getTimeRemaining("abs"), 0);
    EXPECT_EQ(notes.count("off:abs"), 1);
    EXPECT_TRUE(manager->isPromoActive("keep"));
    env.now = 230;
    manager->passTime(2);
    EXPECT_EQ(manager->getTimeRemaining("keep"), -30);
    EXPECT_EQ(notes.count("off:keep"), 0);
    EXPECT_EQ(manager->getTimeRemaining("never"), -1);
}

TEST_F(TimedPromoTest, PredicatesHoldBackAndEndAbsolutePromotions)
{
    auto manager = loaded();
    env.now = 150;
    env.bools["open"] = false;
    manager->passTime(2);
    EXPECT_FALSE(manager->isPromoActive("abs"));
    EXPECT_TRUE(env.events.empty());

    env.bools["open"] = true;
    manager->passTime(2);
    EXPECT_TRUE(manager->isPromoActive("abs"));
    env.bools.erase("open");  // the script now fails
    manager->passTime(2);
    EXPECT_TRUE(manager->isPromoExpired("abs"));
    ASSERT_EQ(env.events.size(), 1u);
    EXPECT_EQ(env.events[0].name, "activeTimedPromoPredicateFailed");
    EXPECT_EQ(env.events[0].object, "abs");
    EXPECT_EQ(env.events[0].fields.at("evaluationFinishedSuccessfully"), "0");
    EXPECT_EQ(env.events[0].fields.at("predicateString"), "open");
}

TEST_F(TimedPromoTest, EventPromotionsCountRestartAndRunOut)
{
    auto manager = loaded();
    manager->onObjectiveEvent("buy", "gem", 1);
    manager->onObjectiveEvent("buy", "coin", 5);
    manager->onObjectiveEvent("buy", "gem", 1);
    EXPECT_FALSE(manager->isPromoActive("ev"));
    KestrinMessages::TimedPromoManager saved;
    manager->save(saved);
    ASSERT_EQ(saved.event_promo_progress_size(), 1);
    EXPECT_EQ(saved.event_promo_progress(0).value(), 2);

    manager->onObjectiveEvent("buy", "gem", 1);
    EXPECT_EQ(manager->getTimeRemaining("ev"), 60);
    manager->passTime(30);
    EXPECT_EQ(manager->getTimeRemaining("ev"), 30);
    manager->onObjectiveEvent("buy", "gem", 1);
    EXPECT_EQ(manager->getTimeRemaining("ev"), 60);
    EXPECT_EQ(notes.count("on:ev"), 2);

    manager->passTime(57);
    EXPECT_EQ(manager->getTimeRemaining("ev"), 3);
    manager->passTime(2);
    manager->passTime(2);
    EXPECT_TRUE(manager->isPromoExpired("ev"));
    ASSERT_FALSE(env.events.empty());
    EXPECT_EQ(env.events.back().name, "activeTimedPromoExpired");
    EXPECT_EQ(env.events.back().fields.at("timeRemainingOnPromo"), "1");
    EXPECT_EQ(env.events.back().fields.at("timePassed"), "2");
    EXPECT_EQ(manager->getTimeRemaining("ev"), 0);

    manager->forceStartPromo("ev");
    EXPECT_FALSE(manager->isPromoExpired("ev"));
    EXPECT_EQ(manager->getTimeRemaining("ev"), 60);
    EXPECT_FATAL(manager->forceStartPromo("abs"),
                 "TimedPromo::Manager::forceStartPromo only takes EventPromos. Calling with non-event Promo abs");
    EXPECT_FATAL(manager->forceStartPromo("odd"), "Unknown TimedPromo class: Strange");
}

TEST_F(TimedPromoTest, SaveAndLoadRestoreStateAndEndVanishedPromotions)
{
    KestrinMessages::TimedPromoManager msg;
    auto* active = msg.add_active_event_promos();
    active->set_key("ev");
    active->set_value(1500);
    msg.add_active_promos("abs");
    msg.add_active_promos("vanished");
    msg.add_expired_promos("old");
    auto manager = loaded(msg);
    EXPECT_EQ(manager->getTimeRemaining("ev"), 1);
    EXPECT_TRUE(manager->isPromoActive("abs"));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"off:vanished"}));

    manager->onObjectiveEvent("buy", "gem", 5);  // an active promotion at load listens no more
    EXPECT_EQ(manager->getTimeRemaining("ev"), 1);

    KestrinMessages::TimedPromoManager saved;
    manager->forceStartPromo("ev");
    manager->save(saved);
    ASSERT_EQ(saved.active_event_promos_size(), 1);
    EXPECT_EQ(saved.active_event_promos(0).value(), 60000);
    EXPECT_EQ(saved.active_promos_size(), 1);
    EXPECT_EQ(saved.expired_promos_size(), 3);  // odd, old, vanished
}

}  // namespace
