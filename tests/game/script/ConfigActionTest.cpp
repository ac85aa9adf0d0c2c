// Configured actions read from JSON and performed through the registry, with and without the
// hint source; the campaign actions that open the campaign map.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CampaignManager.h"
#include "DialogNotes.h"
#include "HintOverrideManager.h"
#include "HookGame.h"
#include "ZOActions.h"
#include "common/JSONNode.h"
#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "core/ConfigAction.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"

using namespace Vrn;
using Vrn::TestSupport::failure;

namespace {

const std::string kSep(1, ZOActions::kUnitSeparator);

ConfigAction fromJson(const std::string& text)
{
    const JsonMap holder("{\"a\": " + text + "}");
    return ConfigAction(holder.node().childAt(0));
}

class ConfigActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ActionPerformer::testing::clearActions();
        savedHints = ActionPerformer::services().performFirstHint;
        ActionPerformer::addActions({{"run", [this](const std::string& argument) { ran.push_back(argument); }}});
    }
    void TearDown() override
    {
        ActionPerformer::services().performFirstHint = savedHints;
        ActionPerformer::testing::clearActions();
    }

    ScriptTest::HookGame game;
    std::vector<std::string> ran;
    std::function<std::optional<bool>(const std::string&, const std::string&)> savedHints;
};

TEST_F(ConfigActionTest, JsonForms)
{
    struct Case {
        const char* json;
        const char* name;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {R"("run")", "run", {}},
        {R"(["run"])", "run", {}},
        {R"(["run", "x"])", "run", {"x"}},
        {R"(["run", ""])", "run", {""}},
        {R"(["run", ["a", "b"]])", "run", {"a", "b"}},
        {R"([])", "", {}},
        {R"(["run", "x", "y"])", "", {}},
    };
    for (const Case& c : cases) {
        const ConfigAction action = fromJson(c.json);
        EXPECT_EQ(action.name(), c.name) << c.json;
        EXPECT_EQ(action.params(), c.params) << c.json;
        EXPECT_EQ(action.isValid(), *c.name != '\0') << c.json;
    }
}

TEST_F(ConfigActionTest, WrongJsonTypesAreFatalWithTheTypeCode)
{
    EXPECT_EQ(failure([] { fromJson("[5]"); }), "First element in array must be a string. Received = 2");
    EXPECT_EQ(failure([] { fromJson(R"([{"a": 1}, "x"])"); }), "First element in array must be a string. Received = 5");
    EXPECT_EQ(failure([] { fromJson(R"(["run", true])"); }), "Second element must be a string or array. Received = 3");
    EXPECT_EQ(failure([] { fromJson("7"); }), "Expected ARRAY or STRING. Received = 2");
    EXPECT_EQ(failure([] { fromJson("null"); }), "Expected ARRAY or STRING. Received = 0");
}

TEST_F(ConfigActionTest, ReadingFromARecordFallsBackOnMissingOrOtherTypes)
{
    const JsonMap record(R"({"s": "run", "a": ["run", "p"], "n": 3})");
    const ConfigAction fallback("fallback", "f");
    EXPECT_EQ(ConfigAction::read(record, "s", fallback).name(), "run");
    EXPECT_EQ(ConfigAction::read(record, "a", fallback).params(), std::vector<std::string>{"p"});
    EXPECT_EQ(ConfigAction::read(record, "n", fallback).name(), "fallback");
    EXPECT_EQ(ConfigAction::read(record, "missing", fallback).name(), "fallback");
}

TEST_F(ConfigActionTest, PerformingPacksTheParameters)
{
    EXPECT_TRUE(fromJson(R"(["run", ["a", "b"]])").performWithoutHints());
    EXPECT_TRUE(ConfigAction("run", std::vector<std::string>{}).performWithHints());
    EXPECT_EQ(ran, (std::vector<std::string>{"a" + kSep + "b", ""}));

    // The empty action and unregistered names are not handled.
    EXPECT_FALSE(fromJson(R"(["run", "x", "y"])").performWithoutHints());
    EXPECT_FALSE(ConfigAction().performWithHints());
    EXPECT_FALSE(ConfigAction("", "x").performWithHints());
    EXPECT_FALSE(ConfigAction("missing", "x").performWithoutHints());
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ConfigActionTest, HintsGoFirstOnlyWhenAllowedAndGiven)
{
    std::vector<std::string> asked;
    std::optional<bool> answer;
    ActionPerformer::services().performFirstHint = [&](const std::string& type, const std::string& id) {
        asked.push_back(type + "/" + id);
        return answer;
    };
    const ConfigAction action("run", std::vector<std::string>{"gem", "2"});

    // A hint found: its answer, and the registry is not used.
    answer = false;
    EXPECT_FALSE(action.performWithHints());
    EXPECT_TRUE(ran.empty());
    // None found: the registry runs the action.
    answer.reset();
    EXPECT_TRUE(action.performWithHints());
    EXPECT_EQ(ran, std::vector<std::string>{"gem" + kSep + "2"});
    // Without hints, or without parameters, the hint source is not asked.
    answer = true;
    EXPECT_TRUE(action.performWithoutHints());
    EXPECT_TRUE(ConfigAction("run", std::vector<std::string>{}).performWithHints());
    EXPECT_EQ(asked, (std::vector<std::string>{"run/gem", "run/gem"}));
    EXPECT_EQ(ran.size(), 3u);
}

// The game's hint source: a configured override for the type and id gives the hint that runs.
TEST_F(ConfigActionTest, TheGameAsksItsHintManager)
{
    TestSupport::setSection("HintOverrides",
                            R"([{"overrideId": "gem", "type": "hintMaterial", "action": "run", "actionParam": "hinted"}])");
    HintOverrideManager::instance().load();
    ZOActions::initialize();
    EXPECT_TRUE(ConfigAction("hintMaterial", std::vector<std::string>{"gem", "2"}).performWithHints());
    EXPECT_FALSE(ActionPerformer::services().performFirstHint("hintNothing", "x").has_value());
    TestSupport::setSection("HintOverrides", "[]");
    HintOverrideManager::instance().load();
    EXPECT_EQ(ran, std::vector<std::string>{"hinted"});
}

class CampaignActionsTest : public ::testing::Test, public Lifetime {
protected:
    void SetUp() override
    {
        ActionPerformer::testing::clearActions();
        ZOActions::mergeTable(ZOActions::campaignTable());
        Campaign::Info tour;
        tour.id = "tour";
        Campaign::MapInfo map;
        map.id = "north";
        map.nodeGroups = {{"g1"}, {"g2"}};
        tour.maps = {map};
        CampaignManager::instance().setCampaigns({tour});
        CampaignManager::instance().setNodes({{"n1", "arenaA"}});
        Notif::NC<Notif::Generic>::instance().subscribe<ShowPveMapNote>(
            LifetimeCallback<void(const ShowPveMapNote&)>(
                [](CampaignActionsTest& self, const ShowPveMapNote& note) { self.notes.push_back(note); }, *this));
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(this);
        CampaignManager::instance().setCampaigns({});
        CampaignManager::instance().setNodes({});
        ActionPerformer::testing::clearActions();
    }
    static void perform(const char* name, const std::string& argument)
    {
        ActionPerformer::performAction(name, argument);
    }

    ScriptTest::HookGame game;
    std::vector<ShowPveMapNote> notes;
};

TEST_F(CampaignActionsTest, EachKindPostsItsRecord)
{
    const CampaignManager& catalogue = CampaignManager::instance();
    perform("openPveCampaign", "tour");
    perform("openPveMap", "tour:north");
    perform("openPveGroup", "tour:north:g2");
    perform("openPveNode", "n1");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(std::get<0>(notes[0].target), &catalogue.getCampaign("tour"));
    EXPECT_EQ(std::get<1>(notes[1].target), &catalogue.getCampaign("tour").maps[0]);
    EXPECT_EQ(std::get<2>(notes[2].target)->id, "g2");
    EXPECT_EQ(std::get<3>(notes[3].target), &catalogue.getNode("n1"));

    // An unknown campaign is the shared empty record, posted like any other.
    perform("openPveCampaign", "nowhere");
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(std::get<0>(notes[4].target), &catalogue.getCampaign("other"));
    EXPECT_TRUE(std::get<0>(notes[4].target)->id.empty());
}

TEST_F(CampaignActionsTest, BadArgumentsAreFatalAndPostNothing)
{
    struct Case {
        const char* name;
        const char* argument;
        const char* message;
    };
    const Case cases[] = {
        {"openPveMap", "tour:north:g1", "openCampaignMap requires two arguements"},
        {"openPveMap", "tour", "openCampaignMap requires two arguements"},
        {"openPveMap", "tour:south", "Map 'south' not found in campaign 'tour'"},
        {"openPveMap", "nowhere:north", "Map 'north' not found in campaign ''"},
        {"openPveGroup", "tour:north", "openPveGroup requires three arguments. Received = 2"},
        {"openPveGroup", "tour:south:g1", "Map 'south' not found in campaign 'tour'"},
        {"openPveGroup", "tour:north:g3", "Node group 'g3' not found in Map 'north'"},
        {"openPveNode", "n2", "Node 'n2' unrecognized."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure([&] { perform(c.name, c.argument); }), c.message) << c.name << " " << c.argument;
    EXPECT_TRUE(notes.empty());
}

}  // namespace
