#include "PurchaseStage.h"

#include "Decoration.h"

using namespace Vrn;

namespace CampusTest {
namespace {

class DecorationTest : public PurchaseStage {
protected:
    // A decoration of the id made by the placeable manager, on the campus, built.
    Building* placedDecoration(const std::string& id, float x = 1.0f)
    {
        Building* building = fresh(id, x, 1.0f);
        building->setCampus(&campus());
        campus().addPlaceable(building);
        placed(building);
        resetLog();
        building->startConstruction();
        return building;
    }
};

TEST_F(DecorationTest, TheManagerMakesDecorationsThatMayBePlacedRepeatedly)
{
    struct Case {
        const char* id;
        bool multiPlace;
    };
    const Case cases[] = {{"bench", true}, {"statue", false}, {"oddDeco", true}};
    for (const Case& c : cases) {
        Building* made = fresh(c.id);
        EXPECT_NE(dynamic_cast<Decoration*>(made), nullptr) << c.id;
        EXPECT_EQ(made->getCanMultiPlace(), c.multiPlace) << c.id;
    }
    EXPECT_EQ(dynamic_cast<Decoration*>(fresh("hut")), nullptr);
}

TEST_F(DecorationTest, StartingConstructionBuildsAtOnceAndReportsTheBaseIdAndKingdom)
{
    struct Case {
        const char* id;
        const char* object;
        const char* kingdom;
    };
    // The third is a decoration by its "className" whose "class" is "Building".
    const Case cases[] = {{"bench", "bench", "decos"}, {"statue", "statueLine", "decos"},
                          {"oddDeco", "oddDeco", "buildings"}};
    float x = 0.0f;
    for (const Case& c : cases) {
        Building* deco = placedDecoration(c.id, x += 2.0f);
        EXPECT_EQ(deco->state(), Building::Built) << c.id;
        EXPECT_EQ(deco->timer().getTotal(), 0.0) << c.id;
        EXPECT_EQ(deco->timer().getRemaining(), 0.0) << c.id;
        EXPECT_EQ(fullLog(), (std::vector<std::string>{"updated", "changed", "opened",
                                                       std::string("objective:decorationBuilt:") + c.id,
                                                       "analytics:buildDeco"}))
            << c.id;
        ASSERT_FALSE(env.events.empty());
        EXPECT_EQ(env.events.back().object, c.object) << c.id;
        EXPECT_EQ(env.events.back().taxonomy.getString("kingdom"), c.kingdom) << c.id;
    }
}

TEST_F(DecorationTest, WithoutACampusItFailsAfterItsNotesAndObjective)
{
    Building* bench = fresh("bench");
    EXPECT_EQ(failure([&] { bench->startConstruction(); }), "Can't get player; no campus.");
    EXPECT_EQ(bench->state(), Building::Built);
    EXPECT_EQ(fullLog(), (std::vector<std::string>{"updated", "changed", "opened", "objective:decorationBuilt:bench"}));
}

}  // namespace
}  // namespace CampusTest
