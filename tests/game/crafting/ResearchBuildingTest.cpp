#include <memory>
#include <string>
#include <vector>

#include "CraftStage.h"
#include "DialogNotes.h"
#include "Entity.pb.h"
#include "ResearchBuildingNotes.h"
#include "deco/TooltipDetails.h"
#include "save/SaveChain.h"

using namespace Vrn;

namespace {

class ResearchBuildingTest : public CraftingTest::CraftStage {
protected:
    void SetUp() override
    {
        CraftStage::SetUp();
        const auto recipe = [](const RecipeOffer* offer) { return offer->getRecipeInfo()->id(); };
        notes.follow<ResearchStartedNote>("started", [=](const ResearchStartedNote& n) { return recipe(n.offer); });
        notes.follow<ResearchCompletedNote>("completed", [=](const ResearchCompletedNote& n) { return recipe(n.offer); });
        notes.follow<ResearchCollectedNote>("collected", [=](const ResearchCollectedNote& n) { return recipe(n.offer); });
        notes.follow<ShowResearchBuildingModalNote>("screen");
    }

    void start(const std::string& id) { lab->startResearch(offer(id), nullptr); }

    static std::vector<std::string> ids(const std::vector<std::shared_ptr<RecipeOffer>>& offers)
    {
        std::vector<std::string> out;
        for (const auto& offer : offers) out.push_back(offer->getRecipeInfo()->id());
        return out;
    }
};

using Ids = std::vector<std::string>;

TEST_F(ResearchBuildingTest, ACollectedResearchRaisesTheRecipesLevel)
{
    workshop->tryQueueRecipe(offer("potion"), nullptr);
    workshop->passTime(4.0);
    start("potion");
    EXPECT_EQ(wallet("regular"), 1000 - 5 - 50);
    EXPECT_EQ(lab->getRemainingTime(offer("potion")), 600.0);
    EXPECT_EQ(player->recipeOfferManager().getResearchState("potion"), RecipeOfferState::ResearchInProgress);

    // Time stands still while the laboratory is not built.
    lab->startConstruction();
    lab->passTime(30.0);
    lab->finishBuilding();
    lab->passTime(599.0);
    EXPECT_EQ(lab->getRemainingTime(offer("potion")), 1.0);
    EXPECT_FALSE(lab->hasCollectible());
    lab->passTime(1.0);
    EXPECT_EQ(ids(lab->collectibleResearch()), (Ids{"potion"}));
    EXPECT_EQ(offer("potion")->getCurrentLevel(), 1u);

    lab->onSelected(true);
    EXPECT_EQ(offer("potion")->getCurrentLevel(), 2u);
    EXPECT_FALSE(lab->hasCollectible());
    EXPECT_EQ(player->recipeOfferManager().researchCompleted(), (Ids{"potion2"}));
    EXPECT_EQ(notes.names, (Ids{"started:potion", "completed:potion", "collected:potion"}));
    // The workshop's head keeps its 4 spent seconds under the new level's 6.
    EXPECT_EQ(workshop->headTimeLeft(), 2.0);
    EXPECT_EQ(failure([&] { lab->collectResearch(offer("potion")); }),
              "Recipe = 'potion' has either already been collected or is currently not in the collectible list.");
}

TEST_F(ResearchBuildingTest, ResultsEndingTogetherWaitInOrderAndEachTapCollectsOne)
{
    start("tome");
    start("potion");
    EXPECT_EQ(failure([&] { start("potion"); }), "Can't start research for id = 'potion', mode = 'ResearchInProgress'");
    notes.names.clear();
    lab->passTime(600.0);
    EXPECT_EQ(ids(lab->collectibleResearch()), (Ids{"potion", "tome"}));
    EXPECT_EQ(notes.names, (Ids{"completed:potion", "completed:tome"}));
    EXPECT_EQ(failure([&] { start("potion"); }),
              "Can't start research on id = 'potion' because it's waiting to be collected.");

    lab->onSelected(true);
    EXPECT_EQ(ids(lab->collectibleResearch()), (Ids{"tome"}));
    lab->onSelected(true);
    EXPECT_FALSE(lab->hasCollectible());
    EXPECT_EQ(notes.count("screen"), 0);
    lab->onSelected(true);
    EXPECT_EQ(notes.count("screen"), 1);
}

TEST_F(ResearchBuildingTest, FastFinishPaysPremiumOnlyWhenItCostsAny)
{
    section("ValueMapping", R"([{"id": "FastFinish", "points": [0, 100, 1100], "values": [0, 0, 100]}])");
    ValueMappingFactory::instance().reload();
    start("tome");    // 100 s: free
    start("potion");  // 600 s: 50 premium
    lab->fastFinishResearch(offer("tome"));
    lab->fastFinishResearch(offer("potion"));
    EXPECT_EQ(wallet("premium"), 50);
    EXPECT_EQ(offer("tome")->getCurrentLevel(), 2u);
    EXPECT_EQ(offer("potion")->getCurrentLevel(), 2u);
    EXPECT_TRUE(lab->inProgressResearch().empty());
    EXPECT_FALSE(lab->hasCollectible());
    EXPECT_EQ(lab->fastFinishedResearch(), (std::set<std::string>{"potion", "tome"}));

    // Nothing running: does nothing; at the last level it is a fault.
    EXPECT_EQ(failure([&] { lab->fastFinishResearch(offer("ore")); }), "no failure");
    EXPECT_EQ(failure([&] { lab->fastFinishResearch(offer("potion")); }), "'potion' is not currently in progress.");
}

TEST_F(ResearchBuildingTest, AFastFinishPaidAfterTheResearchEndedIsReturned)
{
    start("tome");
    shortOfPremium();
    lab->fastFinishResearch(offer("tome"));  // 100 s: 10 premium, waiting
    lab->passTime(100.0);
    completePending(10);
    EXPECT_EQ(wallet("premium"), 10);
    EXPECT_EQ(ids(lab->collectibleResearch()), (Ids{"tome"}));
    EXPECT_EQ(offer("tome")->getCurrentLevel(), 1u);
}

TEST_F(ResearchBuildingTest, SavedMidWorkItReloadsWithTheSameResearch)
{
    start("potion");
    start("tome");
    lab->passTime(100.0);
    player->addLootDefault("gem", 2);
    start("ore");
    lab->passTime(10.0);
    lab->fastFinishResearch(offer("ore"));
    KestrinMessages::Entity saved;
    lab->saveValues(&saved);
    // A recipe saved twice keeps its first time.
    auto* duplicate = SaveChain::buildingKind(saved, KestrinMessages::research_building).add_in_progress_research();
    duplicate->set_key("potion");
    duplicate->set_value(1.0);

    auto* loaded = put<ResearchBuilding>("lab", 12.0f, 12.0f);
    loaded->loadValues(saved);
    EXPECT_EQ(ids(loaded->collectibleResearch()), (Ids{"tome"}));
    ASSERT_EQ(loaded->inProgressResearch().size(), 1u);
    EXPECT_EQ(loaded->getRemainingTime(offer("potion")), 490.0);
    EXPECT_EQ(loaded->fastFinishedResearch(), (std::set<std::string>{"ore"}));
    EXPECT_TRUE(loaded->isSequenceRunning("working"));
}

TEST_F(ResearchBuildingTest, TheSpecialSetRescalesRunningResearchOncePerCampus)
{
    start("potion");  // 600 s regular
    lab->passTime(200.0);
    env.bools["premiumOn"] = true;  // the special set researches in 300 s
    lab->onSelected(true);
    EXPECT_EQ(lab->getRemainingTime(offer("potion")), 100.0);
    lab->onSelected(true);
    EXPECT_EQ(lab->getRemainingTime(offer("potion")), 100.0);
    EXPECT_TRUE(campus->playLog().hasRecord("PremRecipe", "potion"));
}

TEST_F(ResearchBuildingTest, TooltipShowsProgressOrTheReadyOrIdleImage)
{
    const auto tooltip = [&] {
        TooltipDetails details;
        lab->tooltipInfo(details, false);
        return std::to_string(details.kind) + " " + details.imageName;
    };
    EXPECT_EQ(tooltip(), "1 idle.png");
    start("tome");
    EXPECT_EQ(tooltip(), "4 ");
    EXPECT_DOUBLE_EQ(lab->getRemainingFraction(), 1.0);
    lab->passTime(100.0);
    EXPECT_EQ(tooltip(), "1 ready.png");
}

}  // namespace
