#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/JsonMap.h"
#include "core/ActionPerformer.h"
#include "core/GameInterface.h"
#include "TestGame.h"
#include "support/LogCapture.h"

namespace AP = Vrn::ActionPerformer;

namespace {

// A game whose action hook handles the names it is given.
class ActionGame : public Vrn::TestSupport::TestGame {
public:
    bool performAction(const std::string& name, const std::string&) override { return handled.count(name) > 0; }
    std::set<std::string> handled;
};

struct TestModal : Vrn::ViewController {
    explicit TestModal(std::string i) : id(std::move(i)) {}
    std::string id;
};

// The current player as the engine's actions see it.
class RecordingPlayer : public Vrn::ActionPlayer {
public:
    void earnCurrency(const std::string& type, int64_t amount) override { earned.emplace_back(type, amount); }
    void markOfferWallViewed(const std::string& network) override { offerWalls.push_back(network); }
    void onObjectiveEvent(const std::string& event, const std::string& param, int64_t count) override
    {
        events.emplace_back(event, param, count);
    }
    std::vector<std::pair<std::string, int64_t>> earned;
    std::vector<std::string> offerWalls;
    std::vector<std::tuple<std::string, std::string, int64_t>> events;
};

class ActionPerformerTest : public ::testing::Test {
protected:
    ActionPerformerTest()
    {
        AP::testing::clearActions();
        AP::services() = {};
        AP::services().currentPlayer = [this]() -> Vrn::ActionPlayer* { return havePlayer ? &player : nullptr; };
        AP::services().showWebView = [this](const std::string& url) { webViews.push_back(url); };
        AP::services().openUrl = [this](const std::string& url) { browser.push_back(url); };
    }
    ~ActionPerformerTest() override
    {
        AP::testing::clearActions();
        AP::services() = {};
    }

    ActionGame game;
    RecordingPlayer player;
    bool havePlayer = true;
    std::vector<std::string> webViews, browser;
    Vrn::TestSupport::LogCapture log;
};

TEST_F(ActionPerformerTest, ListsRunEveryPairAndReportWhetherAllWereHandled)
{
    std::vector<std::string> ran;
    AP::addActions({{"known", [&](const std::string& a) { ran.push_back(a); }}});
    EXPECT_TRUE(AP::performActions({}));
    EXPECT_FALSE(AP::performActions({{"unknown", "x"}, {"known", "y"}}));
    EXPECT_EQ(ran, std::vector<std::string>{"y"});
    EXPECT_TRUE(AP::performActions({{"known", "z"}}));
    EXPECT_TRUE(log.lines().empty());  // an unhandled name is no error
}

TEST_F(ActionPerformerTest, EarlierRegistrationsWinAndTheEngineBuiltInsReplace)
{
    std::vector<std::string> ran;
    AP::addActions({{"jump", [&](const std::string&) { ran.push_back("playspace jump"); }},
                    {"addCoins", [&](const std::string&) { ran.push_back("game addCoins"); }}});
    AP::addActions({{"jump", [&](const std::string&) { ran.push_back("game jump"); }}});
    AP::performAction("jump", "");
    AP::performAction("addCoins", "5");
    AP::registerEngineActions();
    AP::performAction("addCoins", "5");
    EXPECT_EQ(ran, (std::vector<std::string>{"playspace jump", "game addCoins"}));
    EXPECT_EQ(player.earned, (std::vector<std::pair<std::string, int64_t>>{{"regular", 5}}));
    EXPECT_EQ(AP::actions().size(), 15u);  // fourteen built-ins and "jump"
}

TEST_F(ActionPerformerTest, TheGameInterfaceHookHidesTheRegistry)
{
    int registryRuns = 0;
    AP::addActions({{"open", [&](const std::string&) { ++registryRuns; }}});
    game.handled = {"open"};
    EXPECT_TRUE(AP::performAction("open", ""));
    EXPECT_EQ(registryRuns, 0);
}

TEST_F(ActionPerformerTest, CurrencyGrantsReadAStrictWholeNumber)
{
    AP::registerEngineActions();
    EXPECT_TRUE(AP::performAction("addCoins", "100"));
    EXPECT_TRUE(AP::performAction("addPremium", "+7"));
    EXPECT_EQ(player.earned, (std::vector<std::pair<std::string, int64_t>>{{"regular", 100}, {"premium", 7}}));

    player.earned.clear();
    EXPECT_TRUE(AP::performAction("addCoins", "0"));
    EXPECT_TRUE(AP::performAction("addCoins", "-5"));
    EXPECT_TRUE(player.earned.empty());
    EXPECT_TRUE(log.contains("Invalid currency amount to add (regular): 0"));
    EXPECT_TRUE(log.contains("Invalid currency amount to add (regular): -5"));

    for (const char* bad : {"abc", "100 ", " 100", "1e3", ""})
        EXPECT_THROW(AP::performAction("addCoins", bad), boost::bad_lexical_cast) << bad;
    EXPECT_TRUE(player.earned.empty());

    havePlayer = false;
    EXPECT_THROW(AP::performAction("addCoins", "10"), std::runtime_error);
}

TEST_F(ActionPerformerTest, UrlActionsReportTheLinkReference)
{
    AP::registerEngineActions();
    const std::string described = R"({"r":"promo7","url_template":"https://example.org/{cid}","cid":"1"})";
    AP::performAction("showURL", described);
    AP::performAction("redirectToURL", "https://example.org/help");
    EXPECT_EQ(webViews, std::vector<std::string>{described});
    EXPECT_EQ(browser, std::vector<std::string>{"https://example.org/help"});
    ASSERT_EQ(player.events.size(), 2u);
    EXPECT_EQ(player.events[0], std::make_tuple(std::string("linkClicked"), std::string("promo7"), int64_t(1)));
    EXPECT_EQ(std::get<1>(player.events[1]), "https://example.org/help");

    havePlayer = false;
    EXPECT_THROW(AP::performAction("showURL", "https://x"), std::runtime_error);
}

TEST_F(ActionPerformerTest, ScriptUrlsAndTheirFailure)
{
    AP::registerEngineActions();
    AP::performAction("showURLLua", "'https://example.org/' .. 'news'");
    AP::performAction("redirectToURLLua", "this is not lua (");
    EXPECT_EQ(webViews, std::vector<std::string>{"https://example.org/news"});
    EXPECT_EQ(browser, std::vector<std::string>{""});
    ASSERT_EQ(player.events.size(), 1u);  // none for the failed script
    EXPECT_EQ(std::get<1>(player.events[0]), "https://example.org/news");
}

TEST_F(ActionPerformerTest, ReviewFeaturedModalAndOfferWall)
{
    AP::registerEngineActions();
    int reviews = 0;
    AP::services().canRequestReview = [] { return true; };
    AP::services().requestReview = [&] { ++reviews; };
    AP::performAction("showInAppReviewOrRedirectToURL", "https://store");
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(browser.empty());
    AP::services().canRequestReview = [] { return false; };
    AP::performAction("showInAppReviewOrRedirectToURL", "https://store");
    EXPECT_EQ(browser, std::vector<std::string>{"https://store"});

    std::vector<std::string> pushed, queued;
    AP::services().featuredModalForId = [](const std::string& id, bool& popup) -> std::shared_ptr<Vrn::ViewController> {
        if (id == "none") return nullptr;
        popup = id == "pop";
        return std::make_shared<TestModal>(id);
    };
    AP::services().pushViewController = [&](std::shared_ptr<Vrn::ViewController> v) { pushed.push_back(static_cast<TestModal&>(*v).id); };
    AP::services().queueViewController = [&](std::shared_ptr<Vrn::ViewController> v) { queued.push_back(static_cast<TestModal&>(*v).id); };
    AP::performAction("showFeaturedModal", "pop");
    AP::performAction("showFeaturedModal", "later");
    EXPECT_EQ(pushed, std::vector<std::string>{"pop"});
    EXPECT_EQ(queued, std::vector<std::string>{"later"});
    try {
        AP::performAction("showFeaturedModal", "none");
        FAIL() << "expected the assertion";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to showFeaturedModal none");
    }

    std::vector<bool> offers;
    AP::services().showTapJoyOffers = [&](bool flag) { offers.push_back(flag); };
    AP::performAction("showTapJoyOffers", "3");
    AP::performAction("showTapJoyAd", "");
    EXPECT_THROW(AP::performAction("showTapJoyOffers", "x"), boost::bad_lexical_cast);
    EXPECT_EQ(offers, std::vector<bool>{true});
    EXPECT_EQ(player.offerWalls, (std::vector<std::string>{"tapjoy", "tapjoy", "tapjoy"}));  // stamped before the failure
}

TEST_F(ActionPerformerTest, ParsingActionLists)
{
    const Vrn::JsonArray list(R"([["onlyName"], "bare", {"a":1}, ["first", "second", "third"], [5, "arg"]])");
    const AP::ActionList pairs = AP::parseActionList(list);
    EXPECT_EQ(pairs, (AP::ActionList{{"onlyName", ""}, {"first", "second"}, {"", "arg"}}));
    EXPECT_TRUE(log.contains("Asked for unexpected type at JsonArray index 0"));

    const AP::ActionList fromTexts = AP::parseActionStrings({R"(["addCoins", "100"])", "not json", R"(["x"])"});
    EXPECT_EQ(fromTexts, (AP::ActionList{{"addCoins", "100"}, {"", ""}, {"x", ""}}));
    EXPECT_FALSE(AP::performActions({fromTexts[1]}));
}

}  // namespace

namespace {

TEST(ActionPerformerWithoutGame, PerformingNeedsTheGameInterface)
{
    Vrn::TestSupport::LogCapture log;
    EXPECT_THROW(AP::performAction("anything", ""), std::runtime_error);
}

}  // namespace
