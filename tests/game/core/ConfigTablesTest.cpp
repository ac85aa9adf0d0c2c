#include <gtest/gtest.h>

#include <stdexcept>

#include "AttributionPurchaseEvents.h"
#include "BattleGroupInfoFactory.h"
#include "ProgressionGateInfoFactory.h"
#include "ValueMappingFactory.h"
#include "XPExchangeClassFactory.h"
#include "XPExchangeRateFactory.h"
#include "core/ConfigurationSet.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class ConfigTablesTest : public ::testing::Test {
protected:
    void SetUp() override { set.clear(); }
    void TearDown() override { set.clear(); }

    void section(const char* name, const char* json)
    {
        const JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, JsonArray(json).node());
    }

    static std::string failure(const std::function<void()>& f) { return TestSupport::failure(f); }

    TestSupport::LogCapture log;
    ConfigurationSet& set = ConfigurationSet::getInstance();
};

ValueMapping mapping(const char* json)
{
    ValueMapping m;
    m.initFromJson(JsonMap(json));
    return m;
}

TEST_F(ConfigTablesTest, ValueMappingIsPiecewiseLinearAndClamped)
{
    struct Case {
        const char* record;
        float x;
        float expected;
    };
    const char* const threePoints = R"({"points": [0, 10, 20], "values": [5, 15, 35]})";
    const char* const repeatedPoint = R"({"points": [0, 10, 10, 20], "values": [0, 1, 2, 3]})";
    for (const Case& c : {Case{threePoints, -3, 5}, Case{threePoints, 0, 5}, Case{threePoints, 5, 10},
                          Case{threePoints, 10, 15}, Case{threePoints, 15, 25}, Case{threePoints, 20, 35},
                          Case{threePoints, 99, 35}, Case{R"({"points": [4], "values": [7]})", -100, 7},
                          Case{R"({"points": [4], "values": [7]})", 100, 7}, Case{repeatedPoint, 10, 1},
                          Case{repeatedPoint, 10.5f, 2.05f}, Case{repeatedPoint, 20, 3}}) {
        SCOPED_TRACE(std::string(c.record) + " at " + std::to_string(c.x));
        EXPECT_NEAR(mapping(c.record).evaluate(c.x), c.expected, 1e-5);
    }
}

TEST_F(ConfigTablesTest, ValueMappingPointsFromDurationsOnlyWithoutNumbers)
{
    ValueMapping durations = mapping(R"({"pointsStr": ["1h", "1d"], "values": [1, 2]})");
    ASSERT_EQ(durations.function().size(), 2u);
    EXPECT_FLOAT_EQ(durations.function()[0].first, 3600.0f);
    EXPECT_FLOAT_EQ(durations.function()[1].first, 86400.0f);

    ValueMapping numbers = mapping(R"({"points": [5, "x", 6], "pointsStr": ["1h"], "values": [1, 2]})");
    EXPECT_FLOAT_EQ(numbers.function()[0].first, 5.0f);
    EXPECT_FLOAT_EQ(numbers.function()[1].first, 6.0f);
}

TEST_F(ConfigTablesTest, ValueMappingFailures)
{
    EXPECT_EQ(failure([] { mapping(R"({"points": [1, 2, 3], "values": [1, 2]})"); }),
              "ValueMapping must have an equal number of points and values");
    EXPECT_EQ(failure([] { mapping("{}").evaluate(1); }),
              "Invalid key/index '0' with value '0' for container 'm_function'");
}

TEST_F(ConfigTablesTest, ValueMappingTableReadsByIdAndReloads)
{
    auto& table = ValueMappingFactory::instance();
    section("ValueMapping", R"([{"id": "FastFinish", "points": [0, 100], "values": [0, 10]}])");
    table.reload();
    EXPECT_FLOAT_EQ(table.getConfig("FastFinish")->evaluate(50), 5.0f);
    EXPECT_EQ(failure([&] { table.getConfig("Luck"); }), "Config empty for id Luck in ValueMapping");

    section("ValueMapping", R"({"FastFinish": {"points": [0, 100], "values": [0, 20]}})");
    table.reload();
    EXPECT_FLOAT_EQ(table.getConfig("FastFinish")->evaluate(50), 10.0f);
}

TEST_F(ConfigTablesTest, RecordsKeepTheirDefaultsForMissingKeys)
{
    section("XPExchangeRate", R"([{"lootId": "gem"}, {"lootId": "ore", "baseXp": 25, "className": "Other"}])");
    section("XPExchangeClass", R"([{"classId": "bruiser"},
        {"classId": "mage", "itemList": ["b", "a", "b"], "bonusAmount": 0.5, "canUseAllItems": false}])");
    section("ProgressionGateInfo", R"([{"id": "gate1"}, {"id": "gate2", "goalId": "g", "price": "p1",
        "currentMaxCharacterLevel": 10, "nextMaxCharacterLevel": 20, "unlockItems": ["hero1", ["img.png", "TOKEN"], 4]}])");
    section("BattleGroup", R"([{"groupId": "boss"}])");
    auto& rates = XPExchangeRateFactory::instance();
    auto& classes = XPExchangeClassFactory::instance();
    auto& gates = ProgressionGateInfoFactory::instance();
    auto& groups = BattleGroupInfoFactory::instance();
    rates.reload();
    classes.reload();
    gates.reload();
    groups.reload();

    EXPECT_EQ(rates.getConfig("gem")->baseXp(), 1);
    EXPECT_EQ(rates.getConfig("ore")->baseXp(), 25);
    EXPECT_EQ(typeid(*rates.getConfig("ore")), typeid(XPExchangeRate)) << "a class name selects nothing";
    EXPECT_EQ(rates.getIds(), (std::set<std::string>{"gem", "ore"}));

    const XPExchangeRateClass* bruiser = classes.getConfig("bruiser");
    EXPECT_TRUE(bruiser->canUseAllItems());
    EXPECT_FLOAT_EQ(bruiser->bonusAmount(), 0.0f);
    EXPECT_TRUE(bruiser->itemList().empty());
    const XPExchangeRateClass* mage = classes.getConfig("mage");
    EXPECT_FALSE(mage->canUseAllItems());
    EXPECT_FLOAT_EQ(mage->bonusAmount(), 0.5f);
    EXPECT_EQ(mage->itemList(), (std::set<std::string>{"a", "b"}));

    ProgressionGateInfo* gate1 = gates.getConfig("gate1");
    EXPECT_EQ(gate1->currentMaxCharacterLevel(), -1);
    EXPECT_EQ(gate1->nextMaxCharacterLevel(), -1);
    EXPECT_TRUE(gate1->unlockItems().empty());
    ProgressionGateInfo* gate2 = gates.getConfig("gate2");
    EXPECT_EQ(gate2->currentMaxCharacterLevel(), 10);
    EXPECT_EQ(gate2->nextMaxCharacterLevel(), 20);
    EXPECT_EQ(gate2->goal(), nullptr) << "no goal table knows g";
    EXPECT_EQ(gate2->priceId(), "p1");
    ASSERT_EQ(gate2->unlockItems().size(), 2u);
    EXPECT_EQ(std::get<ProgressionGateInfo::UnlockObject>(gate2->unlockItems()[0]).objectId, "hero1");
    EXPECT_EQ(std::get<ProgressionGateInfo::UnlockPicture>(gate2->unlockItems()[1]).imageFileName, "img.png");

    EXPECT_EQ(groups.getConfig("boss")->groupId(), "boss");
}

TEST_F(ConfigTablesTest, TableFailuresNameTheirSection)
{
    auto& rates = XPExchangeRateFactory::instance();
    section("XPExchangeRate", R"([{"lootId": "gem", "baseXp": 2}, {"lootId": "gem", "baseXp": 3}])");
    rates.reload();
    EXPECT_EQ(rates.getIds().size(), 1u);
    EXPECT_EQ(rates.getConfig("gem")->baseXp(), 3);
    EXPECT_TRUE(log.contains("Length does not match; Duplicate IDs in XPExchangeRate?"));

    auto& gates = ProgressionGateInfoFactory::instance();
    section("ProgressionGateInfo", R"({"bad": {"id": "bad", "unlockItems": [["only.png"]]}})");
    gates.reload();
    EXPECT_EQ(failure([&] { gates.getConfig("bad"); }),
              "ProgressionGateInfo {bad} unlockItems must be object Id, or array of size [{imageFileName}, "
              "{description token}].");
    EXPECT_EQ(failure([&] { gates.getConfig(""); }), "Someone asked 'ProgressionGateInfo' for an empty id");

    set.clear();
    auto& classes = XPExchangeClassFactory::instance();
    classes.reload();
    EXPECT_EQ(failure([&] { classes.getConfig("any"); }), "All configs empty for XPExchangeClass");
}

TEST_F(ConfigTablesTest, AttributionEventsMapObjectMembersAndKeepEarlierOnes)
{
    auto& events = AttributionPurchaseEvents::instance();
    section("AdjustIAPEvents", R"({"generalRevenue": {"eventId": "rev1"}, "tutorial": {"eventId": "tut1"},
        "plain": "ignored", "noId": {}})");
    events.load();
    EXPECT_EQ(events.eventIdFor("generalRevenue"), "rev1");
    EXPECT_EQ(events.eventIdFor("plain"), "");
    EXPECT_EQ(events.events().count("plain"), 0u);
    EXPECT_EQ(events.eventIdFor("noId"), "");
    EXPECT_EQ(events.eventIdFor("unknown"), "");

    set.clear();
    section("AdjustIAPEvents", R"({"generalRevenue": {"eventId": "rev2"}})");
    events.load();
    EXPECT_EQ(events.eventIdFor("generalRevenue"), "rev2");
    EXPECT_EQ(events.eventIdFor("tutorial"), "tut1");

    set.clear();
    EXPECT_NO_THROW(events.load()) << "the section is optional";
}

TEST_F(ConfigTablesTest, StringMemberWithCStringDefault)
{
    const JsonMap object(R"({"name": "kestrel", "count": 5})");
    EXPECT_EQ(object.getStringOr("name", "none"), "kestrel");
    EXPECT_EQ(object.getStringOr("count", "none"), "none");
    EXPECT_EQ(object.getStringOr("missing", "none"), "none");
}

}  // namespace
