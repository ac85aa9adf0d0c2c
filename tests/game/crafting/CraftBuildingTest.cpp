#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CraftBuildingNotes.h"
#include "CraftStage.h"
#include "DialogNotes.h"
#include "Entity.pb.h"
#include "deco/TooltipDetails.h"
#include "save/SaveChain.h"

using namespace Vrn;

namespace {

class CraftBuildingTest : public CraftingTest::CraftStage {
protected:
    void SetUp() override
    {
        CraftStage::SetUp();
        notes.follow<QueueChangedNote>("queueChanged");
        notes.follow<RecipeQueuedNote>("queued", [](const RecipeQueuedNote& n) { return n.offer->getRecipeInfo()->id(); });
        notes.follow<SlotAddedNote>("slotAdded");
        notes.follow<ShowBuildingModalNote>("screen");
    }

    // Recipe ids of a list of offers, in order.
    static std::vector<std::string> ids(const CraftBuilding::OfferList& offers)
    {
        std::vector<std::string> out;
        for (const auto& offer : offers) out.push_back(offer->getRecipeInfo()->id());
        return out;
    }

    void queue(const std::string& id) { workshop->tryQueueRecipe(offer(id), nullptr); }

    // Two potions queued; the head's fast finish (1 premium) waits for premium while the head
    // finishes by itself (and is collected by a tap when asked), then is paid.
    void lateFastFinish(bool collectedMeanwhile)
    {
        queue("potion");
        queue("potion");
        shortOfPremium();
        workshop->fastFinishRecipe();
        workshop->passTime(10.0);
        ASSERT_EQ(workshop->readyList().size(), 1u);
        if (collectedMeanwhile) workshop->onSelected(true);
        completePending(1);
        EXPECT_EQ(workshop->craftQueue().size(), 1u);
        EXPECT_EQ(workshop->headTimeLeft(), 10.0);
        EXPECT_TRUE(workshop->readyList().empty());
    }
};

using Ids = std::vector<std::string>;

TEST_F(CraftBuildingTest, TwoRecipesCraftOverSteppedTimeAndEachTapHandsOutOne)
{
    queue("potion");
    queue("tome");
    EXPECT_EQ(ids(workshop->craftQueue()), (Ids{"potion", "tome"}));
    EXPECT_EQ(wallet("regular"), 995);
    EXPECT_EQ(wallet("premium"), 95);
    EXPECT_EQ(notes.names, (Ids{"queueChanged", "queued:potion", "queueChanged", "queued:tome"}));
    EXPECT_EQ(workshop->headTimeLeft(), 10.0);  // the second recipe leaves the head's time alone
    EXPECT_TRUE(workshop->isSequenceRunning("working"));

    workshop->passTime(4.0);
    workshop->passTime(6.0);  // exactly the head's time: it finishes in this step
    EXPECT_EQ(ids(workshop->readyList()), (Ids{"potion"}));
    EXPECT_EQ(workshop->headTimeLeft(), 20.0);
    workshop->passTime(25.0);
    EXPECT_TRUE(workshop->craftQueue().empty());
    EXPECT_EQ(workshop->headTimeLeft(), 0.0);
    EXPECT_FALSE(workshop->isSequenceRunning("working"));
    EXPECT_EQ(ids(workshop->readyList()), (Ids{"potion", "tome"}));

    workshop->onSelected(true);
    EXPECT_EQ(held("potionItem"), 1);
    EXPECT_EQ(held("tomeItem"), 0);
    EXPECT_EQ(ids(workshop->readyList()), (Ids{"tome"}));
    workshop->onSelected(true);
    EXPECT_EQ(held("tomeItem"), 1);
    EXPECT_EQ(notes.count("screen"), 0);
    workshop->onSelected(true);  // nothing waits: the building's screen
    EXPECT_EQ(notes.count("screen"), 1);
    const std::vector<std::string> events = eventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "craftItemStart"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "craftItemFinish"), 2);
}

TEST_F(CraftBuildingTest, AFullQueueRefusesAThirdRecipeWithoutCharging)
{
    queue("potion");
    queue("potion");
    ASSERT_EQ(workshop->queueRoomState(), CraftQueueRoom::NeedsSlot);
    notes.names.clear();
    EXPECT_EQ(failure([&] { queue("tome"); }), "no failure");
    EXPECT_EQ(ids(workshop->craftQueue()), (Ids{"potion", "potion"}));
    EXPECT_EQ(wallet("regular"), 990);
    EXPECT_EQ(wallet("premium"), 100);
    EXPECT_TRUE(notes.names.empty());
}

TEST_F(CraftBuildingTest, SeveralHeadsFinishInOneStepEachTakingItsFullTime)
{
    workshop->addSlot(nullptr);
    queue("potion");
    queue("tome");
    queue("ore");  // short of gems: the not-enough-resources flow, nothing queued
    EXPECT_EQ(workshop->craftQueue().size(), 2u);
    player->addLootDefault("gem", 2);
    queue("ore");
    workshop->passTime(35.0);
    EXPECT_EQ(ids(workshop->readyList()), (Ids{"potion", "tome"}));
    EXPECT_EQ(ids(workshop->craftQueue()), (Ids{"ore"}));
    EXPECT_EQ(workshop->headTimeLeft(), 25.0);
    EXPECT_EQ(workshop->countReady("potion"), 1);
    EXPECT_EQ(workshop->countQueued("ore"), 1);
    EXPECT_EQ(workshop->countQueued("potion"), 0);
    EXPECT_EQ(held("gem"), 0);
}

TEST_F(CraftBuildingTest, RoomFollowsOwnedAndBoughtSlotsAndTheScriptedExtra)
{
    EXPECT_EQ(workshop->queueCapacity(), 2);
    EXPECT_EQ(workshop->queueRoomState(), CraftQueueRoom::HasRoom);
    queue("potion");
    EXPECT_EQ(workshop->queueRoomState(), CraftQueueRoom::HasRoom);
    queue("potion");
    EXPECT_EQ(workshop->queueRoomState(), CraftQueueRoom::NeedsSlot);

    workshop->addSlot(nullptr);
    workshop->addSlot(nullptr);
    EXPECT_EQ(wallet("regular"), 1000 - 10 - 100 - 200);
    EXPECT_EQ(notes.count("slotAdded"), 2);
    EXPECT_FALSE(workshop->canAddSlot());
    EXPECT_EQ(failure([&] { workshop->addSlot(nullptr); }), "UI error; can't add slot");
    queue("potion");
    queue("potion");
    EXPECT_EQ(workshop->queueRoomState(), CraftQueueRoom::NeedsFastFinish);

    // The extension's script adds places; a script that fails adds none.
    workshop->getCrafterExt()->queueCapacityFunc = "extraPlaces";
    env.numbers["extraPlaces"] = 2.7;
    EXPECT_EQ(workshop->queueCapacity(), 6);
    workshop->getCrafterExt()->queueCapacityFunc = "undefinedName";
    EXPECT_EQ(workshop->queueCapacity(), 4);
    workshop->getCrafterExt()->queueCapacityFunc.clear();
}

TEST_F(CraftBuildingTest, TheClockAndTapsAreTheBuildingsOwnWhileItIsNotBuilt)
{
    queue("potion");
    queue("potion");
    workshop->passTime(10.0);
    workshop->startConstruction();
    ASSERT_FALSE(workshop->isBuilt());
    workshop->passTime(20.0);
    EXPECT_EQ(workshop->headTimeLeft(), 10.0);
    notes.follow<ShowBuildingInfoPopupNote>("info");
    workshop->onSelected(true);  // the building's own tap (this campus has no district)
    EXPECT_EQ(notes.count("info"), 1);
    EXPECT_EQ(workshop->readyList().size(), 1u);
    EXPECT_EQ(held("potionItem"), 0);
}

TEST_F(CraftBuildingTest, FastFinishCollectsTheHeadAheadOfEarlierReadyOffers)
{
    queue("potion");
    queue("tome");
    workshop->passTime(10.0);
    ASSERT_EQ(ids(workshop->readyList()), (Ids{"potion"}));
    workshop->fastFinishRecipe();  // 20 s left: 2 premium
    EXPECT_EQ(wallet("premium"), 100 - 5 - 2);
    EXPECT_EQ(held("tomeItem"), 1);
    EXPECT_EQ(ids(workshop->readyList()), (Ids{"potion"}));
    EXPECT_TRUE(workshop->craftQueue().empty());

    // A finish of all collects the queue and leaves what was ready.
    queue("potion");
    queue("tome");
    EXPECT_EQ(workshop->totalTimeLeft(), 30.0);
    EXPECT_EQ(workshop->fastFinishAllCost(), 3);
    workshop->fastFinishAllRecipes();
    EXPECT_EQ(wallet("premium"), 93 - 5 - 3);
    EXPECT_EQ(held("potionItem"), 1);
    EXPECT_EQ(held("tomeItem"), 2);
    EXPECT_EQ(ids(workshop->readyList()), (Ids{"potion"}));
    EXPECT_TRUE(workshop->craftQueue().empty());
    EXPECT_EQ(workshop->headTimeLeft(), 0.0);
    EXPECT_FALSE(workshop->isSequenceRunning("working"));
}

// A fast finish paid only after a purchase of premium, while its head went on crafting: the head
// that finished by itself is handed out (never the next head), or the payment comes back when
// the player collected it meanwhile.
TEST_F(CraftBuildingTest, ALateFastFinishPaymentCollectsTheHeadThatFinishedMeanwhile)
{
    lateFastFinish(false);
    EXPECT_EQ(held("potionItem"), 1);
    EXPECT_EQ(wallet("premium"), 0);
}

TEST_F(CraftBuildingTest, ALateFastFinishPaymentForAnAlreadyCollectedHeadIsReturned)
{
    lateFastFinish(true);
    EXPECT_EQ(held("potionItem"), 1);  // the tap's
    EXPECT_EQ(wallet("premium"), 1);
}

// A craft payment that waits for a purchase of premium while the queue fills up is given back.
TEST_F(CraftBuildingTest, ACraftPaymentCompletingOnAFullQueueIsReturned)
{
    shortOfPremium();
    queue("tome");  // 5 premium, waiting
    queue("potion");
    queue("potion");
    completePending(5);
    EXPECT_EQ(ids(workshop->craftQueue()), (Ids{"potion", "potion"}));
    EXPECT_EQ(wallet("premium"), 5);
}

TEST_F(CraftBuildingTest, AHeadKeepsItsSpentTimeWhenItsRecipeLevelRises)
{
    queue("potion");
    workshop->passTime(3.0);
    offer("potion")->upgrade();  // 10 s -> 6 s, 3 s spent
    campus->onRecipeLevelChanged(*offer("potion"));
    EXPECT_EQ(workshop->headTimeLeft(), 3.0);
    workshop->passTime(3.0);
    EXPECT_EQ(workshop->readyList().size(), 1u);
    workshop->onSelected(true);
    EXPECT_EQ(held("potionItem"), 2);  // the new level awards two
}

TEST_F(CraftBuildingTest, SavedMidWorkItReloadsWithTheSameQueueTimesAndSlots)
{
    workshop->addSlot(nullptr);
    queue("potion");
    queue("tome");
    queue("potion");
    workshop->passTime(14.0);
    KestrinMessages::Entity saved;
    workshop->saveValues(&saved);

    auto* loaded = put<CraftBuilding>("workshop", 12.0f, 2.0f);
    loaded->loadValues(saved);
    EXPECT_EQ(ids(loaded->craftQueue()), (Ids{"tome", "potion"}));
    EXPECT_EQ(ids(loaded->readyList()), (Ids{"potion"}));
    EXPECT_EQ(loaded->headTimeLeft(), 16.0);
    EXPECT_EQ(loaded->numSlots(), 3);
    EXPECT_TRUE(loaded->isSequenceRunning("working"));
    EXPECT_FALSE(loaded->canSell());

    // A slot count below the base (raised since) loads as the base.
    SaveChain::buildingKind(saved, KestrinMessages::craft_building).set_slot_count(1);
    loaded->loadValues(saved);
    EXPECT_EQ(loaded->numSlots(), 2);
}

TEST_F(CraftBuildingTest, TooltipShowsProgressOrTheReadyOrIdleImage)
{
    const auto tooltip = [&](bool flag) {
        TooltipDetails details;
        details.imageName = "untouched";
        workshop->tooltipInfo(details, flag);
        return std::to_string(details.kind) + " " + details.imageName + " " + std::to_string(int(details.height));
    };
    EXPECT_EQ(tooltip(false), "1 idle.png 4");
    queue("potion");
    EXPECT_EQ(tooltip(false), "4 untouched 4");
    EXPECT_EQ(tooltip(true), "0 untouched 0");
    workshop->passTime(10.0);
    EXPECT_EQ(tooltip(false), "1 ready.png 4");
}

TEST_F(CraftBuildingTest, DemandWeighsCraftPricesAboveResearchPrices)
{
    // The ore recipe's available level takes 2 gems per craft; its next research takes 2 more.
    EXPECT_EQ(workshop->rewardForAction("gem"), 2 * 2147483647LL + 2);
    offer("ore")->upgrade();
    EXPECT_EQ(workshop->rewardForAction("gem"), 2 * 2147483647LL);
    EXPECT_EQ(workshop->rewardForAction("potionItem"), 0);
}

}  // namespace
