#include <string>
#include <vector>

#include "CraftingFixture.h"
#include "DooberSpawnInfo.h"
#include "RecipeOffer.h"
#include "Torvik.pb.h"
#include "ZOPlayerNotes.h"
#include "common/Notif/NC.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

// Two material recipes: "ore" with two levels (the second unlocked at player level 3), "tonic"
// with one level unlocked at level 2 that yields stamina.
class RecipeOfferTest : public CraftingTest::CraftingFixture {
protected:
    void SetUp() override
    {
        CraftingFixture::SetUp();
        loadRecipes("[" + level("oreLevels", "ore") + ", " + level("oreLevels", "ore", 3) + ", " +
                        level("tonicLevels", "staminaMat", 2) + "]",
                    R"([{"id": "ore", "type": "Material", "regRecipeLevelSet": "oreLevels"},
                        {"id": "tonic", "type": "Material", "regRecipeLevelSet": "tonicLevels"}])",
                    R"([{"id": "cat", "recipe": ["tonic", "ore", "tonic"]}])");
    }

    static void playerLoaded() { Notif::NC<Notif::Generic>::instance().post(PlayerLoaded{}); }

    static KestrinMessages::RecipeManager saved(const std::vector<std::pair<std::string, int64_t>>& levels)
    {
        KestrinMessages::RecipeManager message;
        for (const auto& [id, value] : levels) {
            auto* entry = message.add_recipe_levels();
            entry->set_key(id);
            entry->set_value(value);
        }
        return message;
    }

    RecipeOfferManager manager;
};

TEST_F(RecipeOfferTest, FreshOffersGetTheirFirstUnlockedLevelOnPlayerLoaded)
{
    manager.loadValues({});
    ASSERT_EQ(manager.getAllOffers().size(), 2u);
    EXPECT_EQ(manager.getCraftState("ore"), RecipeOfferState::NoLevel);

    playerLoaded();
    EXPECT_EQ(manager.getOffer("ore")->getCurrentLevel(), 1u);
    EXPECT_EQ(manager.getOffer("tonic")->getCurrentLevel(), 0u);  // its first level unlocks at 2
    EXPECT_EQ(manager.getCraftState("ore"), RecipeOfferState::Available);
    EXPECT_EQ(manager.getResearchState("ore"), RecipeOfferState::Locked);

    player.level = 3;
    playerLoaded();
    EXPECT_EQ(manager.getOffer("ore")->getCurrentLevel(), 1u);  // a level once owned is left alone
    EXPECT_EQ(manager.getOffer("tonic")->getCurrentLevel(), 1u);

    const auto offers = manager.getOffersForCategories({"cat"});
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[1]->getRecipeInfo()->id(), "ore");
    EXPECT_EQ(&manager.getOfferForOutput("staminaMat"), manager.getOffer("tonic").get());
    EXPECT_EQ(TestSupport::failure([&] { manager.getOfferForOutput("gold"); }), "No recipes output gold");
    EXPECT_EQ(TestSupport::failure([&] { manager.getOffer("gone"); }),
              "Invalid key/index 'offerId' with value 'gone' for container 'm_recipeOfferMap'");
}

TEST_F(RecipeOfferTest, ResearchRunsToTheLastLevelAndChecksItsOrder)
{
    player.level = 3;
    manager.loadValues(saved({{"ore", 1}}));
    RecipeOffer& ore = *manager.getOffer("ore");
    EXPECT_EQ(manager.getResearchState(ore), RecipeOfferState::Available);

    manager.startResearch(ore);
    EXPECT_EQ(manager.getResearchState(ore), RecipeOfferState::ResearchInProgress);
    EXPECT_EQ(TestSupport::failure([&] { manager.startResearch(ore); }), "Research ore is already in progress");
    ore.upgrade();
    manager.completeResearch(ore);
    EXPECT_EQ(manager.researchCompleted(), (std::vector<std::string>{"ore2"}));
    EXPECT_TRUE(ore.isMaxLevel());
    EXPECT_EQ(ore.getNextRecipe(RecipeLevelMode::BySpecialPredicate), nullptr);

    manager.startResearch(ore);
    EXPECT_EQ(manager.getResearchState(ore), RecipeOfferState::MaxLevel);  // also while in progress
    EXPECT_EQ(TestSupport::failure([&] { manager.completeResearch(ore); }),
              "Completing research (ore2) that has already been collected?");
    EXPECT_EQ(TestSupport::failure([&] { manager.completeResearch(*manager.getOffer("tonic")); }),
              "Completing research (tonic) that is not in progress");
    EXPECT_EQ(TestSupport::failure([&] { ore.upgrade(); }), "Cant upgrade recipe that is already at max level");
}

TEST_F(RecipeOfferTest, MaterialCollectAddsLootOrIsRefusedForLackOfStorage)
{
    manager.loadValues(saved({{"ore", 2}, {"tonic", 0}}));
    auto& ore = static_cast<MaterialRecipeOffer&>(*manager.getOffer("ore"));
    auto& tonic = static_cast<MaterialRecipeOffer&>(*manager.getOffer("tonic"));
    EXPECT_EQ(TestSupport::failure([&] { tonic.collect(nullptr, false); }),
              "Trying to collect a recipe that has no valid current level");

    player.roomForLoot = false;
    EXPECT_FALSE(ore.collect(nullptr, false));
    EXPECT_EQ(player.lootCount("ore"), 0);
    EXPECT_TRUE(ore.collect(nullptr, true));
    EXPECT_EQ(player.lootCount("ore"), 1);

    tonic.setCurrentLevel(1);
    struct Case {
        const MaterialRecipeOffer* offer;
        FloaterType kind;
    };
    for (const Case& c : {Case{&ore, FloaterType::Inventory}, Case{&tonic, FloaterType::Stamina}}) {
        const DooberSpawnInfo doober = c.offer->craftedDoober(nullptr);
        EXPECT_EQ(doober.floaterType, c.kind) << doober.itemId;
        EXPECT_EQ(doober.amount, 1);
    }
}

TEST_F(RecipeOfferTest, SaveAndLoadKeepLevelsAndListsAndMendBadLevels)
{
    KestrinMessages::RecipeManager in = saved({{"tonic", 9}, {"retired", 3}, {"ore", 2}});
    in.add_researching_recipe_ids("ore");
    in.add_collected_research_keys("ore2");
    in.add_collected_research_keys("tonic1");
    TestSupport::LogCapture log;
    manager.loadValues(in);
    EXPECT_EQ(manager.getOffer("tonic")->getCurrentLevel(), 1u);  // lowered to its one level
    EXPECT_TRUE(log.contains("Saved level 9 of recipe tonic is above its 1 levels; lowered to 1"));

    KestrinMessages::RecipeManager out;
    manager.saveValues(out);
    ASSERT_EQ(out.recipe_levels_size(), 2);
    EXPECT_EQ(out.recipe_levels(0).key(), "ore");
    EXPECT_EQ(out.recipe_levels(0).value(), 2);
    EXPECT_EQ(out.recipe_levels(1).key(), "tonic");
    EXPECT_EQ(out.researching_recipe_ids_size(), 1);
    EXPECT_EQ(out.collected_research_keys(1), "tonic1");

    RecipeOfferManager reloaded;
    reloaded.loadValues(out);
    KestrinMessages::RecipeManager again;
    reloaded.saveValues(again);
    EXPECT_EQ(again.SerializeAsString(), out.SerializeAsString());
}

TEST_F(RecipeOfferTest, RecipeOfAnotherTypeStopsTheLoad)
{
    loadRecipes("[" + level("set", "x") + "]", R"([{"id": "odd", "type": "Trinket", "regRecipeLevelSet": "set"}])");
    EXPECT_EQ(TestSupport::failure([&] { manager.loadValues({}); }), "Invalid type for RecipeOffer");
}

}  // namespace
