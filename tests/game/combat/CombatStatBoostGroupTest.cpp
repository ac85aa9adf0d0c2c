#include <gtest/gtest.h>

#include <map>

#include "CombatFixture.h"
#include "combat/CombatStatBoostGroup.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

// Stands for the campus: the highest built level per lineage, and how often it was asked.
class CombatStatBoostGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StatBoostGroupFactory::setLineageLevelSource([this](const std::string& lineage) {
            ++asked;
            const auto it = levels.find(lineage);
            return it == levels.end() ? int64_t(0) : it->second;
        });
    }
    void TearDown() override
    {
        StatBoostGroupFactory::setLineageLevelSource(nullptr);
        Vrn::ConfigurationSet::getInstance().clear();
        StatBoostGroupFactory::instance().reload();
    }

    static void boosts(const std::string& json)
    {
        section("CombatStatBoostGroupCollection", json);
        StatBoostGroupFactory::instance().reload();
    }
    static float boost(const StatBoostGroup& group, const std::string& key, StatType type)
    {
        const auto& stats = group.boostsFor(key);
        const auto it = stats.find(type);
        return it == stats.end() ? 0.0f : it->second;
    }

    std::map<std::string, int64_t> levels;
    int asked = 0;
};

const char* const kGym = R"({"id": "gym", "boost": [{"fire": {"attack": 0.5}}, {"fire": {"attack": 0.6}},
                                                     {"fire": {"attack": 0.7, "health": 0.3}}]})";

}  // namespace

TEST_F(CombatStatBoostGroupTest, OnlyTheHighestBuiltLevelsEntryCounts)
{
    boosts(std::string("{\"gym\": ") + kGym + "}");
    const struct {
        int64_t level;
        float attack, health;
    } cases[] = {{0, 0.0f, 0.0f}, {1, 0.5f, 0.0f}, {3, 0.7f, 0.3f}, {5, 0.7f, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        levels["gym"] = c.level;
        const StatBoostGroup& active = StatBoostGroupFactory::instance().activeBoosts(true);
        EXPECT_FLOAT_EQ(boost(active, "fire", StatType::Attack), c.attack);
        EXPECT_FLOAT_EQ(boost(active, "fire", StatType::Health), c.health);
    }
    EXPECT_TRUE(StatBoostGroupFactory::instance().activeBoosts().boostsFor("water").empty());
}

TEST_F(CombatStatBoostGroupTest, RecordsMultiplyWhereTheyMeetAndTheCacheHolds)
{
    boosts(std::string(R"({"gym": )") + kGym + R"(, "lab": {"id": "lab", "boost": [{"fire": {"attack": 0.2,
           "speed": 0.4, "Speed": "x", "energy": "0.2"}, "water": {"evasion": 0.1}, "junk": 3}]}})");
    levels = {{"gym", 1}, {"lab", 1}};
    auto& factory = StatBoostGroupFactory::instance();
    const StatBoostGroup first = factory.activeBoosts();
    EXPECT_FLOAT_EQ(boost(first, "fire", StatType::Attack), 0.1f);  // 0.5 × 0.2
    EXPECT_FLOAT_EQ(boost(first, "fire", StatType::Speed), 0.4f);
    EXPECT_EQ(first.boostsFor("fire").count(StatType::Energy), 0u);  // a string value is skipped
    EXPECT_FLOAT_EQ(boost(first, "water", StatType::Evasion), 0.1f);
    EXPECT_EQ(first.groups().count("junk"), 0u);

    // Cached: a level change shows only after clearing or forcing.
    const int before = asked;
    levels["gym"] = 3;
    EXPECT_EQ(factory.activeBoosts(), first);
    EXPECT_EQ(asked, before);
    factory.clearActiveBoosts();
    EXPECT_FLOAT_EQ(boost(factory.activeBoosts(), "fire", StatType::Attack), 0.7f * 0.2f);
}

TEST_F(CombatStatBoostGroupTest, BadRecordsFailWhenFirstRequestedAndKeepTheCache)
{
    boosts(std::string(R"({"gym": )") + kGym + "}");
    levels["gym"] = 1;
    auto& factory = StatBoostGroupFactory::instance();
    const StatBoostGroup held = factory.activeBoosts();

    const struct {
        const char* record;
        const char* message;
    } cases[] = {
        {R"({"id": "bad", "boost": [{"fire": {"attack": 0}}]})",
         "Boost for stat type = attack has an invalid value = 0.000000"},
        {R"({"id": "bad", "boost": [{"fire": {"attack": -0.5}}]})",
         "Boost for stat type = attack has an invalid value = -0.500000"},
        {R"({"id": "bad", "boost": [{"fire": {"power": 0.5}}]})", "keyToStatType failed for key = 'power'"},
        {R"({"id": "bad", "boost": []})", "StatBoostGroup 'bad' is missing boosts"},
        {R"({"id": "bad", "boost": [1, "x"]})", "StatBoostGroup 'bad' is missing boosts"},
        {R"({"id": "bad"})", "StatBoostGroup 'bad' is missing boosts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        section("CombatStatBoostGroupCollection", std::string(R"({"gym": )") + kGym + R"(, "bad": )" + c.record + "}");
        factory.ConfigObjectFactory::reload();  // the section changes, the cache stays
        EXPECT_EQ(failure([&] { factory.activeBoosts(true); }), c.message);
        EXPECT_EQ(factory.activeBoosts(), held);
    }
    // An object without usable groups is a level without boosts.
    section("CombatStatBoostGroupCollection", R"({"empty": {"id": "empty", "boost": [{}]}})");
    factory.reload();
    levels["empty"] = 1;
    EXPECT_TRUE(factory.activeBoosts().groups().empty());
}

TEST_F(CombatStatBoostGroupTest, EmptySectionNeedsNoCampus)
{
    boosts("{}");
    StatBoostGroupFactory::setLineageLevelSource(nullptr);
    EXPECT_TRUE(StatBoostGroupFactory::instance().activeBoosts(true).groups().empty());
    boosts(std::string(R"({"gym": )") + kGym + "}");
    EXPECT_NE(failure([] { StatBoostGroupFactory::instance().activeBoosts(); }), "");
}

TEST_F(CombatStatBoostGroupTest, BuildingOfARecordsLineageDropsTheCacheAndAnnouncesIt)
{
    struct Listener : Vrn::Lifetime {
        int notes = 0;
    } listener;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::PowerDisplayNote>(
        Vrn::LifetimeCallback<void(const Vrn::PowerDisplayNote&)>(
            [](Listener& self, const Vrn::PowerDisplayNote&) { ++self.notes; }, listener));

    boosts(std::string(R"({"gym": )") + kGym + "}");
    levels["gym"] = 1;
    auto& factory = StatBoostGroupFactory::instance();
    factory.activeBoosts();
    levels["gym"] = 2;

    factory.buildingChanged("library");
    EXPECT_EQ(listener.notes, 0);
    EXPECT_FLOAT_EQ(boost(factory.activeBoosts(), "fire", StatType::Attack), 0.5f);

    factory.buildingChanged("gym");
    EXPECT_EQ(listener.notes, 1);
    EXPECT_FLOAT_EQ(boost(factory.activeBoosts(), "fire", StatType::Attack), 0.6f);
}
