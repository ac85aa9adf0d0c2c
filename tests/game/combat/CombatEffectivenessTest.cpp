#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/CombatEffectiveness.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatEffectivenessTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        EffectivenessTable::instance().reload();
    }
    static void load(const std::string& json)
    {
        section("CombatEffectiveness", json);
        EffectivenessTable::instance().reload();
    }
};

}  // namespace

TEST_F(CombatEffectivenessTest, LookupIsDirectional)
{
    load(R"({"fireIce": {"id": "fireIce", "src": "fire", "dst": "ice", "mult": 2.0}, "note": "x"})");
    const auto& table = EffectivenessTable::instance();
    EXPECT_FLOAT_EQ(table.multiplier("fire", "ice"), 2.0f);
    EXPECT_FLOAT_EQ(table.multiplier("ice", "fire"), 1.0f);
    EXPECT_FLOAT_EQ(table.multiplier("", "ice"), 1.0f);
    EXPECT_FLOAT_EQ(table.multiplier("fire", ""), 1.0f);

    load(R"([{"id": "a", "src": "water", "dst": "fire", "mult": 1.5}])");
    EXPECT_FLOAT_EQ(table.multiplier("water", "fire"), 1.5f);
    EXPECT_FLOAT_EQ(table.multiplier("fire", "ice"), 1.0f);
}

TEST_F(CombatEffectivenessTest, BadRowsFailAndKeepThePreviousTable)
{
    load(R"({"fireIce": {"id": "fireIce", "src": "fire", "dst": "ice", "mult": 2.0}})");
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"a": {"id": "a", "src": "fire", "dst": "ice", "mult": 3}, "b": {"id": "b", "src": "fire", "dst": "ice", "mult": 4}})",
         "CombatEffectiveness: Failed to add id = 'b' since an existing value for [src='fire', dst='ice', mult=3.000000] already exists."},
        {R"({"a": {"id": "a", "dst": "ice", "mult": 3}})", "CombatEffectiveness: 'a' is missing key = 'src'"},
        {R"({"a": {"id": "a", "src": "fire", "mult": 3}})", "CombatEffectiveness: 'a' is missing key = 'dst'"},
        {R"({"a": {"id": "a", "src": "fire", "dst": "ice"}})", "CombatEffectiveness: 'a' expects 'mult' > 0, received = 0.000000"},
        {R"({"a": {"id": "a", "src": "fire", "dst": "ice", "mult": -1}})", "CombatEffectiveness: 'a' expects 'mult' > 0, received = -1.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        section("CombatEffectiveness", c.json);
        EXPECT_EQ(failure([] { EffectivenessTable::instance().reload(); }), c.message);
        EXPECT_FLOAT_EQ(EffectivenessTable::instance().multiplier("fire", "ice"), 2.0f);
    }
}
