#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CombatFixture.h"
#include "combat/CombatFormation.h"
#include "common/JsonMap.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatFormationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        section("CombatFormation", R"({
            "a": {"id": "a", "activeLoc": "loc_a", "occupiedGridModel": "occ", "healingGridModel": 3},
            "b": {"id": "b", "activeLoc": "loc_b", "introLoc": "intro_b", "gridLoc": "grid_b"},
            "c": {"id": "c", "activeLoc": "loc_c"},
            "noActive": {"id": "noActive", "introLoc": "x"},
            "emptyActive": {"id": "emptyActive", "activeLoc": ""},
            "noId": {"activeLoc": "loc"}})");
        FormationInfoFactory::instance().reload();
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        FormationInfoFactory::instance().reload();
    }

    static FormationLayout layout(const char* json, const std::set<std::string_view>& required = {})
    {
        return FormationLayout(Vrn::JsonArray(json), "arena", required);
    }

    // The rows as ids, "-" for an empty slot.
    static std::vector<std::vector<std::string>> ids(const FormationLayout& grid)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& row : grid.rows()) {
            auto& line = out.emplace_back();
            for (const FormationInfo* slot : row) line.push_back(slot->isEmpty() ? "-" : slot->m_id);
        }
        return out;
    }
};

TEST_F(CombatFormationTest, RecordsDefaultTheirIntroAndGridLocatorsToTheActiveOne)
{
    const FormationInfo& a = *FormationInfoFactory::instance().getConfig("a");
    EXPECT_EQ(a.m_introLoc, "loc_a");
    EXPECT_EQ(a.m_gridLoc, "loc_a");
    EXPECT_EQ(a.m_occupiedGridModel, "occ");
    EXPECT_EQ(a.m_healingGridModel, "");
    const FormationInfo& b = *FormationInfoFactory::instance().getConfig("b");
    EXPECT_EQ(b.m_introLoc, "intro_b");
    EXPECT_EQ(b.m_gridLoc, "grid_b");

    EXPECT_EQ(failure([] { FormationInfoFactory::instance().getConfig("noActive"); }),
              "FormationInfo 'noActive' is missing an 'activeLoc'");
    EXPECT_EQ(failure([] { FormationInfoFactory::instance().getConfig("emptyActive"); }),
              "FormationInfo 'emptyActive' is missing an 'activeLoc'");
    EXPECT_EQ(failure([] { FormationInfoFactory::instance().getConfig("noId"); }), "FormationInfo is missing an id.");
}

TEST_F(CombatFormationTest, RowsKeepTheirShapeWithEmptySlotsOnTheSharedEmptyRecord)
{
    // Entries of the array that are not rows are skipped.
    const FormationLayout grid = layout(R"([["a", {"note": 1}, "b"], 7, ["c"]])");
    EXPECT_EQ(ids(grid), (std::vector<std::vector<std::string>>{{"a", "-", "b"}, {"c"}}));
    EXPECT_EQ(grid.rows()[0][1], &FormationInfo::empty());
    std::vector<std::string> set;
    for (const FormationInfo* record : grid.formations()) set.push_back(record->m_id);
    EXPECT_EQ(set, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(grid.rows()[0][0], FormationInfoFactory::instance().getConfig("a"));

    // A row of one object slot is not empty; an empty string is an empty slot too.
    EXPECT_EQ(ids(layout(R"([[{}], ["", "a"]])")), (std::vector<std::vector<std::string>>{{"-"}, {"-", "a"}}));
    const FormationLayout none = layout("[]");
    EXPECT_TRUE(none.rows().empty());
    EXPECT_TRUE(none.formations().empty());
}

TEST_F(CombatFormationTest, MalformedArraysFailWhenTheLayoutIsMade)
{
    const struct {
        const char* json;
        std::set<std::string_view> required;
        const char* message;
    } cases[] = {
        {R"([["a", 2]])", {}, "Arena 'arena' has a malformed formation. Invalid type = 2"},
        {R"([["a", 2.5]])", {}, "Arena 'arena' has a malformed formation. Invalid type = 2"},
        {R"([["a", null]])", {}, "Arena 'arena' has a malformed formation. Invalid type = 0"},
        {R"([["a", true]])", {}, "Arena 'arena' has a malformed formation. Invalid type = 3"},
        {R"([["a", ["b"]]])", {}, "Arena 'arena' has a malformed formation. Invalid type = 4"},
        // The duplicate check spans the rows, and counts the empty string as an id.
        {R"([["a", "b"], ["c", "a"]])", {}, "Arena 'arena' is using a duplicate formation id = 'a'"},
        {R"([["", "a", ""]])", {}, "Arena 'arena' is using a duplicate formation id = ''"},
        {R"([["a"], []])", {}, "Arena 'arena' has an empty row found in sub formation"},
        {R"([["b"]])", {"c", "a", "b"}, "Arena 'arena' formation does not contain the following ids = [a,c]"},
        {"[]", {"x"}, "Arena 'arena' formation does not contain the following ids = [x]"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure([&] { layout(c.json, c.required); }), c.message) << c.json;
    EXPECT_EQ(failure([] { layout(R"([["a", {}, "b"]])", {"a", "b"}); }), "");
}

TEST_F(CombatFormationTest, IdsResolveOnTheFirstReadOnlyAndUnknownIdsFailThere)
{
    // Made before the table has the records: the check needs no record.
    FormationLayout grid = layout(R"([["late"], ["a"]])");
    FormationLayout unknown = layout(R"([["nobody"]])");
    const char* records = R"({"late": {"id": "late", "activeLoc": "l"}, "a": {"id": "a", "activeLoc": "x"}})";
    section("CombatFormation", records);
    FormationInfoFactory::instance().reload();

    const FormationInfo* late = grid.rows()[0][0];
    EXPECT_EQ(late->m_id, "late");
    EXPECT_EQ(grid.formations().size(), 2u);
    // Later reads return the records of the first, even after the table reloads.
    section("CombatFormation", records);
    FormationInfoFactory::instance().reload();
    EXPECT_EQ(grid.rows()[0][0], late);
    EXPECT_EQ(*grid.formations().begin(), grid.rows()[1][0]);

    EXPECT_EQ(failure([&] { unknown.rows(); }), "Config empty for id nobody in CombatFormation");
}

}  // namespace
