#include <limits>
#include <string>
#include <vector>

#include "CraftingFixture.h"
#include "CrafterExt.h"
#include "Price.h"
#include "RecipeCategory.h"
#include "RecipeInfo.h"
#include "SquatterGroup.h"
#include "common/JsonMap.h"
#include "support/FailureText.h"

using namespace Vrn;
using CraftingTest::CraftingFixture;

namespace {

using RecipeTablesTest = CraftingFixture;

TEST_F(RecipeTablesTest, CategoriesKeepStringRecipesAndMarkOnlyExactGoon)
{
    TestSupport::setSection("RecipeCategory", R"([
        {"id": "a", "recipe": ["r1", 7, "r2"], "categoryType": "Goon", "nameLocalToken": "CAT_NAME", "shopImg": "tab.png"},
        {"id": "b", "categoryType": "goon"},
        {"id": "c", "categoryType": "Goons", "nameLocalToken": ""}])");
    RecipeCategoryFactory& categories = RecipeCategoryFactory::instance();
    categories.reload();

    const RecipeCategory* a = categories.getConfig("a");
    EXPECT_EQ(a->recipe, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_TRUE(a->isGoonCategory());
    EXPECT_EQ(a->nameLocalToken, "Potions");
    EXPECT_EQ(a->shopImg, "tab.png");
    for (const char* id : {"b", "c"}) {
        const RecipeCategory* other = categories.getConfig(id);
        EXPECT_FALSE(other->isGoonCategory()) << id;
        EXPECT_TRUE(other->recipe.empty()) << id;
        EXPECT_EQ(other->nameLocalToken, "") << id;
    }
    EXPECT_EQ(TestSupport::failure([&] { categories.getConfig("missing"); }),
              "Config empty for id missing in RecipeCategory");
}

TEST_F(RecipeTablesTest, SquatterGroupsDefaultToNoCapAndKeepIdsOnce)
{
    TestSupport::setSection("SquatterGroup", R"([{"groupId": "g1", "squatterIds": ["s2", "s1", 3, "s2"]},
                                                  {"groupId": "g2", "spawnCap": 4}])");
    SquatterGroupFactory& groups = SquatterGroupFactory::instance();
    groups.reload();
    const SquatterGroup* first = groups.getConfig("g1");
    EXPECT_EQ(first->squatterIds, (std::set<std::string>{"s1", "s2"}));
    EXPECT_EQ(first->spawnCap, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(groups.getConfig("g2")->spawnCap, 4);
}

TEST_F(RecipeTablesTest, LevelSetsGroupByIdInSectionOrderWithResolvedPrices)
{
    loadRecipes("[" + level("A", "first") + ", " + level("B", "second") + R"(, 5, )" + level("A", "third") + "]",
                R"([{"id": "r", "type": "Material", "regRecipeLevelSet": "A"}])");
    const RecipeLevelTable& table = RecipeLevelTable::instance();
    ASSERT_EQ(table.levelSet("A").size(), 2u);
    EXPECT_EQ(table.levelSet("A")[0]->itemId, "first");
    EXPECT_EQ(table.levelSet("A")[1]->itemId, "third");
    ASSERT_EQ(table.levelSet("B").size(), 1u);

    const RecipeLevelInfo& first = *table.levelSet("A")[0];
    EXPECT_EQ(first.quantityAwarded, 1);
    EXPECT_EQ(first.craftTime, 0.0);
    EXPECT_EQ(first.craftPrice->getCurrencyAmount("regular"), 5);
    EXPECT_EQ(first.researchPrice->getCurrencyAmount("regular"), 50);

    // The recipe shares the table's records.
    const RecipeInfo* recipe = RecipeInfoFactory::instance().getConfig("r");
    EXPECT_EQ(recipe->numLevels(), 2u);
    EXPECT_EQ(recipe->recipeAtLevel(1, RecipeLevelMode::Regular).get(), table.levelSet("A")[1].get());

    TestSupport::setSection("RecipeLevel", R"([{"id": "A", "craftPrice": "nope", "researchPrice": "research"}])");
    EXPECT_EQ(TestSupport::failure([] { RecipeLevelTable::instance().load(); }), "Config empty for id nope in Price");
}

TEST_F(RecipeTablesTest, LevelLookupsAndSetMismatchesFail)
{
    loadRecipes("[" + level("reg", "a") + ", " + level("reg", "b") + ", " + level("alt", "x") + ", " +
                    level("alt2", "y") + ", " + level("alt2", "z") + "]",
                R"([{"id": "plain", "type": "Material", "regRecipeLevelSet": "reg"},
                    {"id": "special", "type": "Material", "regRecipeLevelSet": "reg", "specRecipeLevelSet": "alt2"},
                    {"id": "short", "type": "Material", "regRecipeLevelSet": "reg", "specRecipeLevelSet": "alt"},
                    {"id": "unknown", "type": "Material", "regRecipeLevelSet": "other"}])");
    RecipeInfoFactory& recipes = RecipeInfoFactory::instance();
    const RecipeInfo* plain = recipes.getConfig("plain");
    EXPECT_FALSE(plain->hasSpecialRecipes());
    EXPECT_EQ(plain->recipeAtLevel(1, RecipeLevelMode::BySpecialPredicate)->itemId, "b");
    EXPECT_EQ(TestSupport::failure([&] { plain->recipeAtLevel(0, RecipeLevelMode::Special); }),
              "Invalid key/index 'level' with value '0' for container 'm_specialRecipeSet'");
    EXPECT_EQ(TestSupport::failure([&] { plain->recipeAtLevel(2, RecipeLevelMode::Regular); }),
              "Invalid key/index 'level' with value '2' for container 'm_regularRecipeSet'");

    const RecipeInfo* special = recipes.getConfig("special");
    EXPECT_EQ(special->recipeAtLevel(1, RecipeLevelMode::Special)->itemId, "z");
    EXPECT_EQ(special->recipeAtLevel(1, RecipeLevelMode::BySpecialPredicate)->itemId, "b");

    EXPECT_EQ(TestSupport::failure([&] { recipes.getConfig("short"); }),
              "Most have same number or regular and special recipes for short");
    EXPECT_EQ(TestSupport::failure([&] { recipes.getConfig("unknown"); }),
              "Invalid key/index 'levelSetId' with value 'other' for container 'm_setIdToRecipeLevels'");
}

TEST_F(RecipeTablesTest, LevelLocksFollowTheFlooredPlayerLevel)
{
    RecipeLevelInfo level;
    level.levelUnlocked = 5;
    player.level = 4;  // a player at 4.9 floors to 4
    EXPECT_TRUE(level.isLocked());
    player.level = 5;
    EXPECT_FALSE(level.isLocked());
}

TEST_F(RecipeTablesTest, CrafterExtensionsReadDefaultsAndOwnRecords)
{
    TestSupport::setSection("CrafterExt", R"([{"id": "X", "infoJson": "", "expansionSlotPrice": ["P1", 3, "P2"],
                                              "spawnOffset": [1.5, -2], "baseSlots": 3},
                                             {"id": "bare"}])");
    CrafterExtFactory& factory = CrafterExtFactory::instance();
    factory.reload();

    const CrafterExt* bare = factory.getConfig("bare");
    EXPECT_EQ(bare->baseSlots, 1);
    EXPECT_TRUE(bare->sortRecipes);
    EXPECT_EQ(bare->infoJson, "tvk_CW_goon_craft_v2.json");
    EXPECT_EQ(bare->recipeJson, "tvk_CW_goon_craft_character_cell_v1.json");
    EXPECT_EQ(bare->queueJson, "tvk_CW_goon_craft_queue_cell_v1.json");
    EXPECT_EQ(bare->neededLootJson, "tvk_CW_goon_craft_material_cell_v1.json");
    EXPECT_EQ(bare->spawnOffset.x, 0.0f);
    EXPECT_EQ(bare->spawnOffset.y, 0.0f);

    const CrafterExt* x = factory.getConfig("X");
    EXPECT_EQ(x->infoJson, "");
    EXPECT_EQ(x->m_expansionSlotPrices, (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(x->spawnOffset.x, 1.5f);
    EXPECT_EQ(x->spawnOffset.y, -2.0f);

    // A building without "crafterExt" gets its own record under its id, once.
    const CrafterExt* own = factory.createForBuilding(JsonMap(R"({"id": "forge", "baseSlots": 2})"));
    EXPECT_EQ(own->baseSlots, 2);
    EXPECT_EQ(factory.getConfig("forge"), own);
    EXPECT_EQ(TestSupport::failure([&] { factory.createForBuilding(JsonMap(R"({"id": "X"})")); }),
              "Already created CrafterExt for id X");
    EXPECT_EQ(TestSupport::failure([&] { factory.createForBuilding(JsonMap(R"({"id": "b2", "spawnOffset": [1]})")); }),
              "Constructing a point with less than 2 elements. [node=spawnOffset]");
    TestSupport::setSection("CrafterExt", "[]");
    factory.reload();
    EXPECT_FALSE(factory.hasConfig("forge"));
}

}  // namespace
