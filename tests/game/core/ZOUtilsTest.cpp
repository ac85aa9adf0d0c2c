#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "2d/Node.h"
#include "SpinnerViewController.h"
#include "ZOUtils.h"
#include "common/Notif/NC.h"
#include "common/scene_ptr.h"
#include "core/EngineNotes.h"
#include "core/EngineServices.h"
#include "core/ServerClock.h"
#include "view/ViewControllerManager.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

using TestSupport::failure;

TEST(ZOUtilsScriptTest, PredicatesGiveTheDefaultOnlyForEmptyText)
{
    TestSupport::LogCapture log;
    struct Case {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    for (const Case& c : {Case{"", true, true}, Case{"", false, false}, Case{"1 < 2", false, true},
                          Case{"2 < 1", true, false}, Case{"nil", true, false}, Case{"1 <", true, false},
                          Case{"undefinedFunction()", true, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZOUtils::evaluateLuaPredicate(c.text, c.defaultValue), c.expected);
    }
}

TEST(ZOUtilsScriptTest, AFailedPredicateLogsOneScriptError)
{
    TestSupport::LogCapture log;
    EXPECT_FALSE(ZOUtils::evaluateLuaPredicate("1 <", true));
    int errors = 0;
    for (const std::string& line : log.lines())
        if (line.find("LuaScriptManager::executeString error:") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST(ZOUtilsScriptTest, IntegersTruncateTowardZeroAndFallBackToTheDefault)
{
    TestSupport::LogCapture log;
    struct Case {
        const char* text;
        int64_t expected;
    };
    for (const Case& c : {Case{"2.9", 2}, Case{"-2.9", -2}, Case{"6 * 7", 42}, Case{"", 11}, Case{"2 +", 11},
                          Case{"1/0", 11}, Case{"4294967296 * 3", 12884901888}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZOUtils::evaluateLuaInteger(c.text, 11), c.expected);
    }
}

TEST(ZOUtilsTimeTest, TimeOfDayCountsFromTheLastComponent)
{
    struct Case {
        const char* text;
        int64_t expected;
    };
    for (const Case& c : {Case{"", 0}, Case{"45", 45}, Case{"1:30", 90}, Case{"2:00:00", 7200},
                          Case{"1:2:3:4", 7384}, Case{":5", 5}, Case{"1::", 3600}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZOUtils::parseTimeOfDay(c.text), c.expected);
    }
    TestSupport::LogCapture log;
    EXPECT_EQ(failure([] { ZOUtils::parseTimeOfDay("1:x"); }), "Invalid conversion from 'x'");
}

TEST(ZOUtilsTimeTest, StartOfTodayIsTheLastMidnightOfServerTime)
{
    ServerClock::clearServerTime();
    for (const auto& [now, expected] : {std::pair<int64_t, int64_t>{86399, 0}, {86400, 86400}, {200000, 172800}}) {
        ServerClock::setWallClock([now = now] { return now; });
        EXPECT_EQ(ZOUtils::startOfToday(), expected) << now;
    }
    ServerClock::setWallClock({});
}

// The engine's save entry replaced by one that records the requests and answers as told.
class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = engineServices().saveGame;
        savedSpinner = engineServices().showSpinner;
        engineServices().saveGame = [this](bool withLogout, std::function<void(bool)> completion) {
            if (!accept) return false;
            requests.push_back(std::move(completion));
            return true;
        };
    }
    void TearDown() override
    {
        engineServices().saveGame = saved;
        engineServices().showSpinner = savedSpinner;
    }

    // The server's verdict on request i, with its note first as the engine sends it.
    void reply(std::size_t i, bool success)
    {
        Notif::NC<Notif::Generic>::instance().post(SavedGame{success, false});
        requests.at(i)(success);
    }
    static void note(bool success) { Notif::NC<Notif::Generic>::instance().post(SavedGame{success, false}); }

    bool accept = true;
    std::vector<std::function<void(bool)>> requests;
    std::vector<std::string> calls;
    std::function<bool(bool, std::function<void(bool)>)> saved;
    std::function<std::function<void()>()> savedSpinner;
};

TEST_F(SaveGameTest, ARefusedSaveCallsBackFalseAtOnce)
{
    accept = false;
    std::vector<bool> results;
    ZOUtils::saveGame([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(ZOUtils::detail::pendingSaveCount(), 0u);
}

TEST_F(SaveGameTest, ASuccessfulReplyCallsBackTrueOnce)
{
    std::vector<bool> results;
    ZOUtils::saveGame([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    reply(0, true);
    note(true);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(ZOUtils::detail::pendingSaveCount(), 0u);
}

TEST_F(SaveGameTest, FailedSavesWaitForTheNextSuccessfulSaveTogether)
{
    std::vector<std::string> results;
    ZOUtils::saveGame([&](bool ok) { results.push_back(ok ? "a:true" : "a:false"); });
    ZOUtils::saveGame([&](bool ok) { results.push_back(ok ? "b:true" : "b:false"); });
    reply(0, false);
    reply(1, false);
    EXPECT_TRUE(results.empty()) << "an answered failure keeps the requests open";
    note(false);
    EXPECT_TRUE(results.empty());
    note(true);
    // Both complete on the one note, in whatever order the notification centre calls them.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<std::string>{"a:true", "b:true"}));
    note(true);
    EXPECT_EQ(results.size(), 2u) << "each completes once";
    EXPECT_EQ(ZOUtils::detail::pendingSaveCount(), 0u);
}

TEST_F(SaveGameTest, TheSpinnerScreenGoesBeforeTheCallback)
{
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    std::vector<std::string> events;
    const auto record = [&](bool ok) {
        events.push_back(manager.getViewControllerOfType<SpinnerViewController>() ? "spinning" : "still");
        events.push_back(ok ? "saved" : "refused");
    };
    ZOUtils::saveGame(true, record);
    EXPECT_NE(manager.getViewControllerOfType<SpinnerViewController>(), nullptr) << "shown while the save runs";
    reply(0, true);
    EXPECT_EQ(events, (std::vector<std::string>{"still", "saved"}));

    events.clear();
    accept = false;
    ZOUtils::saveGame(true, record);
    EXPECT_EQ(events, (std::vector<std::string>{"still", "refused"}));

    events.clear();
    ZOUtils::saveGame(false, record);
    EXPECT_EQ(events, (std::vector<std::string>{"still", "refused"}));
    EXPECT_EQ(manager.getViewControllerOfType<SpinnerViewController>(), nullptr);
}

TEST(ZOUtilsLayoutTest, CentredRowAndColumn)
{
    scene_ptr<sg::Node> container(sg::Node::make());
    container->setContentSize(sg::Size(400, 300));
    std::vector<scene_ptr<sg::Node>> owned;
    std::vector<sg::Node*> nodes;
    for (int i = 0; i < 3; ++i) {
        owned.emplace_back(sg::Node::make());
        owned.back()->setContentSize(sg::Size(100, 50));
        owned.back()->setAnchor(sg::Vec2(0.5f, 0.5f));
        nodes.push_back(owned.back().get());
    }
    ZOUtils::layoutCentered(container.get(), nodes, true, 10);
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 90);
    EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 200);
    EXPECT_FLOAT_EQ(nodes[2]->getPositionX(), 310);
    for (sg::Node* node : nodes) EXPECT_EQ(node->getParentNode(), container.get());

    for (sg::Node* node : nodes) node->detachFromParentWithCleanup(true);
    // Column: 170 high in 300, the top one starts 65 below the top edge.
    ZOUtils::layoutCentered(container.get(), nodes, false, 10);
    EXPECT_FLOAT_EQ(nodes[0]->getPositionY(), 210);
    EXPECT_FLOAT_EQ(nodes[1]->getPositionY(), 150);
    EXPECT_FLOAT_EQ(nodes[2]->getPositionY(), 90);
}

TEST(ZOUtilsLayoutTest, PulsingStopsAndRestoresTheNode)
{
    scene_ptr<sg::Node> node(sg::Node::make());
    ZOUtils::setPulsing(node.get(), true);
    EXPECT_EQ(node->countRunningActions(), 1);
    node->setUniformScale(1.03f);
    node->setColor(sg::Color3B(200, 200, 200));
    ZOUtils::setPulsing(node.get(), false);
    EXPECT_EQ(node->countRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->getUniformScale(), 1.0f);
    EXPECT_EQ(node->getColor().g, 255);
}

}  // namespace
