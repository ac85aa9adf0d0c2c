#include "2d/Node.h"
#include "ModelFixtures.h"
#include "model/FeaturedButtonManager.h"
#include "support/LogCapture.h"

namespace {

using ModelTest::Environment;

int& liveButtons()
{
    static int count = 0;
    return count;
}

class TestButton : public sg::Node {
public:
    explicit TestButton(const std::string& id) { setName(id); ++liveButtons(); }
    ~TestButton() override { --liveButtons(); }
};

struct ShopOpenedNote {};
struct UnrelatedNote {};

class FeaturedButtonTest : public ::testing::Test {
protected:
    FeaturedButtonTest()
    {
        manager().setButtonFactory([this](const Vrn::JsonMap& entry) -> sg::Node* {
            ++built;
            return new TestButton(entry.getString("buttonId"));
        });
        notes.follow<Vrn::FeaturedButtonsUpdatedNote>("updated");
    }
    ~FeaturedButtonTest() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        manager().configReady();
        manager().clearFeaturedButtons();
        manager().setButtonFactory({});
    }

    static Vrn::FeaturedButtonManager& manager() { return Vrn::FeaturedButtonManager::getInstance(); }

    static void configure(const std::string& json)
    {
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::JsonMap document;
        document.replaceOrAdd("FeaturedButton", Vrn::JsonMap(json));
        Vrn::ConfigurationSet::getInstance().addJson(document);
        manager().configReady();
    }

    static std::vector<std::string> ids()
    {
        std::vector<std::string> list;
        for (const auto& button : manager().getFeaturedButtons()) list.push_back(button->getName());
        return list;
    }

    Environment env;
    ModelTest::NoteLog notes;
    int built = 0;
};

TEST_F(FeaturedButtonTest, ListHoldsButtonsWhoseFiltersHoldInIdentifierOrder)
{
    env.bools["off"] = false;
    configure(R"({"z": {"buttonId": "alpha", "image": "z.png"},
                  "b": {"buttonId": "beta", "filter": "off"},
                  "c": {"buttonId": "gamma", "filter": 7},
                  "d": {"buttonId": "alpha", "image": "d.png"},
                  "skip": "not an entry"})");
    // Two entries share "alpha": the one whose key sorts last stays.
    EXPECT_EQ(ids(), (std::vector<std::string>{"alpha", "gamma"}));
    EXPECT_EQ(liveButtons(), 2);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(ids().size(), 2u);
    EXPECT_EQ(built, 3);  // kept, not rebuilt

    std::set<std::string> wanted;
    manager().addWantedFiles(wanted);
    EXPECT_EQ(wanted, (std::set<std::string>{"", "d.png", "z.png"}));
}

TEST_F(FeaturedButtonTest, EmptyFilterNeverShowsAndIsReportedAtEveryRebuild)
{
    configure(R"({"broken": {"buttonId": "broken", "filter": ""}})");
    Vrn::TestSupport::LogCapture log;
    EXPECT_TRUE(ids().empty());
    EXPECT_TRUE(log.contains("Invalid predicate:  for button broken"));
    log.clear();
    EXPECT_TRUE(ids().empty());  // an empty list is rebuilt each time
    EXPECT_TRUE(log.contains("Invalid predicate:  for button broken"));
}

TEST_F(FeaturedButtonTest, NamedNotesUpdateTheirEntriesAndAnnounceOneChange)
{
    env.bools["sale"] = false;
    configure(R"({"always": {"buttonId": "always"},
                  "sale": {"buttonId": "sale", "filter": "sale", "message": ["SHOPOPENED"]},
                  "sale2": {"buttonId": "sale2", "filter": "sale", "message": ["SHOPOPENED"]}})");
    EXPECT_EQ(ids(), (std::vector<std::string>{"always"}));

    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    nc.post(ShopOpenedNote{});  // nothing changes
    EXPECT_EQ(notes.count("updated"), 0);

    env.bools["sale"] = true;
    nc.post(UnrelatedNote{});
    EXPECT_EQ(notes.count("updated"), 0);
    nc.post(ShopOpenedNote{});
    EXPECT_EQ(notes.count("updated"), 1);
    EXPECT_EQ(ids(), (std::vector<std::string>{"always", "sale", "sale2"}));

    env.bools["sale"] = false;
    nc.post(ShopOpenedNote{});
    EXPECT_EQ(notes.count("updated"), 2);
    EXPECT_EQ(ids(), (std::vector<std::string>{"always"}));
    EXPECT_EQ(liveButtons(), 1);
}

TEST_F(FeaturedButtonTest, NewConfigurationWaitsForTheNextRebuild)
{
    env.bools["sale"] = true;
    configure(R"({"sale": {"buttonId": "sale", "filter": "sale", "message": ["ShopOpened"]}})");
    EXPECT_EQ(ids(), (std::vector<std::string>{"sale"}));

    configure(R"({"other": {"buttonId": "other"}})");
    env.bools["sale"] = false;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(ShopOpenedNote{});
    EXPECT_EQ(notes.count("updated"), 0);
    EXPECT_EQ(ids(), (std::vector<std::string>{"sale"}));
    manager().clearFeaturedButtons();
    EXPECT_EQ(ids(), (std::vector<std::string>{"other"}));
}

}  // namespace
