#include "FeaturedModal.pb.h"
#include "ModelFixtures.h"
#include "model/FeaturedModalManager.h"
#include "support/LogCapture.h"

namespace {

using ModelTest::Environment;

std::vector<std::string>& shown()
{
    static std::vector<std::string> log;
    return log;
}

class TestModal : public Vrn::FeaturedModalModel {
public:
    using FeaturedModalModel::FeaturedModalModel;

protected:
    void present() override { shown().push_back(_modalId); }
};

class TestFactory : public Vrn::FeaturedModalFactory {
public:
    std::shared_ptr<Vrn::FeaturedModalModel> createModal(const Vrn::JsonMap& config) override
    {
        return std::make_shared<TestModal>(config);
    }
};

struct SpringSaleNote {};

class FeaturedModalTest : public ::testing::Test {
protected:
    FeaturedModalTest() { shown().clear(); }
    ~FeaturedModalTest() override
    {
        manager().stopListening();
        Vrn::ConfigurationSet::getInstance().clear();
        manager().configReady();
    }

    static Vrn::FeaturedModalManager& manager() { return Vrn::FeaturedModalManager::getInstance(); }

    static void configure(const char* section, const std::string& json)
    {
        Vrn::JsonMap document;
        document.replaceOrAdd(section, Vrn::JsonMap(json));
        Vrn::ConfigurationSet::getInstance().addJson(document);
    }

    // Installs the factory and reads the modals of the given "FeaturedModalDict".
    void load(const std::string& dict)
    {
        manager().setModalFactory(new TestFactory);
        configure("FeaturedModalDict", dict);
        manager().configReady();
        manager().refresh();
    }

    static std::vector<std::string> ids(const std::vector<std::shared_ptr<Vrn::FeaturedModalModel>>& modals)
    {
        std::vector<std::string> list;
        for (const auto& modal : modals) list.push_back(modal->getModalId());
        return list;
    }

    Environment env;
};

TEST_F(FeaturedModalTest, PickFollowsOrderAndLetsAdsBeyondTheirLimitTakeOtherPlaces)
{
    load(R"({"a": {"modalId": "ad1", "isAd": true, "order": 1},
             "b": {"modalId": "ad2", "isAd": true, "order": 2},
             "c": {"modalId": "m1", "order": 3},
             "d": {"modalId": "m2", "order": 5},
             "e": {"modalId": "m3", "order": 6},
             "f": {"modalId": "hidden", "show": false, "order": -1},
             "g": {"modalId": "first"}})");
    // No "FeaturedModalManager" section: one ad and three others.
    EXPECT_EQ(ids(manager().getFeaturedModals()), (std::vector<std::string>{"first", "ad1", "ad2", "m1"}));

    configure("FeaturedModalManager", R"({"maxModals": 1, "maxDisplayAds": 2})");
    EXPECT_EQ(ids(manager().getFeaturedModals()), (std::vector<std::string>{"first", "ad1", "ad2"}));
}

TEST_F(FeaturedModalTest, FiltersThatFailAreReportedWhileFalseOnesAreSkippedQuietly)
{
    env.bools["open"] = false;
    load(R"({"a": {"modalId": "broken", "filter": "missingName"},
             "b": {"modalId": "closed", "filter": "open"},
             "c": {"modalId": "plain", "order": 2}})");
    Vrn::TestSupport::LogCapture log;
    EXPECT_EQ(ids(manager().getFeaturedModals()), (std::vector<std::string>{"plain"}));
    EXPECT_TRUE(log.contains("invalid predicate: missingName"));
    EXPECT_FALSE(log.contains("invalid predicate: open"));
    manager().showFeaturedModals();
    EXPECT_EQ(shown(), (std::vector<std::string>{"plain"}));
}

TEST_F(FeaturedModalTest, PostedMessageShowsEveryListingModalInOrderWhateverShowSays)
{
    load(R"({"a": {"modalId": "late", "order": 4, "message": ["SpringSale"]},
             "b": {"modalId": "early", "order": 1, "show": false, "message": ["SpringSale"]},
             "c": {"modalId": "other", "message": ["Autumn"]}})");
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(SpringSaleNote{});
    EXPECT_EQ(shown(), (std::vector<std::string>{"early", "late"}));

    manager().stopListening();
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(SpringSaleNote{});
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(FeaturedModalTest, PlayTimeShowsAModalAfterItsAmountUpToItsLimit)
{
    load(R"({"a": {"modalId": "timed", "requiredAmount": 10, "maxOccurrences": 2}})");
    manager().passTime(0.4);
    manager().passTime(0.4);
    EXPECT_EQ(manager().modals().at("timed")->getProgress().getCompletedCount(), -1);
    manager().passTime(0.4);  // one whole second, 0.2 carried
    EXPECT_EQ(manager().modals().at("timed")->getProgress().getCompletedCount(), 0);

    for (int i = 0; i < 11; ++i) manager().passTime(1.0);  // 12 seconds in all
    EXPECT_EQ(shown().size(), 1u);
    for (int i = 0; i < 11; ++i) manager().passTime(1.0);
    EXPECT_EQ(shown().size(), 2u);
    for (int i = 0; i < 30; ++i) manager().passTime(1.0);
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_FALSE(manager().modals().at("timed")->canShow());
}

TEST_F(FeaturedModalTest, ProgressSavesOnlyWhatItKeepsAndLoadsBackIntoConfiguredModals)
{
    load(R"({"a": {"modalId": "capped", "maxOccurrences": 3},
             "b": {"modalId": "timed", "requiredAmount": 10},
             "c": {"modalId": "plain"}})");
    manager().modals().at("capped")->show();
    for (int i = 0; i < 5; ++i) manager().passTime(1.0);  // -1 + 5

    KestrinMessages::FeaturedModalManager msg;
    manager().save(msg);
    ASSERT_EQ(msg.modals_size(), 2);
    const auto& capped = msg.modals(0).progress();
    EXPECT_EQ(capped.modal_id(), "capped");
    EXPECT_EQ(capped.occurrences(), 1);
    EXPECT_FALSE(capped.has_completed_count());
    const auto& timed = msg.modals(1).progress();
    EXPECT_EQ(timed.modal_id(), "timed");
    EXPECT_EQ(timed.completed_count(), 4);
    EXPECT_FALSE(timed.has_occurrences());

    msg.add_modals()->mutable_progress()->set_modal_id("gone");
    manager().configReady();  // fresh modals
    EXPECT_EQ(manager().modals().at("capped")->getProgress().getOccurrences(), 0);
    manager().load(msg);
    EXPECT_EQ(manager().modals().at("capped")->getProgress().getOccurrences(), 1);
    EXPECT_EQ(manager().modals().at("timed")->getProgress().getCompletedCount(), 4);
    EXPECT_FALSE(manager().modals().count("gone"));
}

TEST_F(FeaturedModalTest, FreshModalsForIdsAndPromotions)
{
    manager().setModalFactory(nullptr);
    EXPECT_FATAL(manager().modalForId("x"), "FeaturedModalManager::modalForId called without a _modalFactory set.");
    EXPECT_FATAL(manager().configReady(), "FeaturedModalManager::configReady called without a _modalFactory set.");

    load("{}");
    Vrn::TestSupport::LogCapture log;
    EXPECT_EQ(manager().modalForId("x"), nullptr);
    EXPECT_TRUE(log.lines().empty());

    load(R"({"a": {"modalId": "promo", "timedPromoId": "spring"}})");
    auto modal = manager().modalForId("promo");
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal, manager().modals().at("promo"));
    EXPECT_EQ(manager().modalForTimedPromo("spring")->getModalId(), "promo");
    EXPECT_EQ(manager().modalForTimedPromo("autumn"), nullptr);
    EXPECT_EQ(manager().modalForId("missing"), nullptr);
    EXPECT_TRUE(log.contains("Featured modal not found: missing"));
}

TEST_F(FeaturedModalTest, WantedAndNeededFiles)
{
    env.bools["force"] = true;
    load(R"({"shown": {"modalId": "shown", "image": "a.png", "jsonFile": "a.json"},
             "forced": {"modalId": "forced", "show": false, "forceNeeded": "force", "image": "b.png"},
             "hidden": {"modalId": "hidden", "show": false, "image": "c.png"}})");
    std::set<std::string> wanted;
    manager().addWantedFiles(wanted);
    EXPECT_EQ(wanted, (std::set<std::string>{"a.json", "a.png"}));

    std::set<std::string> needed;
    manager().addNeededFiles(needed);
    EXPECT_TRUE(needed.empty());  // no current player yet

    Vrn::Player::setCurrentPlayer(std::make_shared<ModelTest::TestPlayer>());
    manager().addNeededFiles(needed);
    EXPECT_EQ(needed, (std::set<std::string>{"a.json", "a.png", "b.png"}));
}

}  // namespace
