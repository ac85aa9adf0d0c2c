#include "PurchaseStage.h"

#include "Decoration.h"
#include "PrizeInfo.h"
#include "PrizeLadder.h"
#include "ConfirmBuildingSaleModal.h"
#include "HangoutsManager.h"
#include "ZOEventManager.h"
#include "2d/Node.h"
#include "view/ViewControllerManager.h"

using namespace Vrn;

namespace CampusTest {
namespace {

using Log = std::vector<std::string>;

class CampusPurchasesTest : public PurchaseStage {};

TEST_F(CampusPurchasesTest, BuyingADecorationPlacesItBuiltWithItsEventsInOrder)
{
    earn({{"regular", 25}});
    Building* bench = fresh("bench");
    campus().attemptBuy(bench);
    placed(bench);

    ASSERT_TRUE(onCampus(bench));
    EXPECT_EQ(bench->campus(), &campus());
    EXPECT_EQ(bench->state(), Building::Built);
    EXPECT_EQ(bench->timer().getTotal(), 0.0);
    EXPECT_EQ(bench->timer().getRemaining(), 0.0);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 15);
    EXPECT_EQ(fullLog(), (Log{"updated", "changed", "opened", "objective:decorationBuilt:bench", "analytics:buildDeco",
                              "objective:buyBuilding:bench", "shopItemPurchased", "bought:true"}));
    const auto& deco = env.events.back();
    EXPECT_EQ(deco.object, "bench");
    EXPECT_EQ(deco.taxonomy.getString("kingdom"), "decos");
}

TEST_F(CampusPurchasesTest, AFailedPaymentPlacesNothingAndSaysSo)
{
    Building* hut = fresh("hut");
    campus().attemptBuy(hut);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(onCampus(hut));
    answer(false);
    EXPECT_FALSE(onCampus(hut));
    EXPECT_EQ(hut->campus(), nullptr);
    EXPECT_EQ(notesLog(), Log{"bought:false"});
}

TEST_F(CampusPurchasesTest, NullAndNonBuildingsEndAtOnce)
{
    earn({{"regular", 25}});
    campus().attemptBuy(nullptr);
    campus().confirmSale(nullptr);
    PrizeLadder ladder;
    const PrizeInfo prize{"gold"};
    campus().attemptBuyPrizeLadderPrize(ladder, &prize, nullptr);
    EXPECT_FALSE(campus().hasPrizeCallback());
    EXPECT_TRUE(fullLog().empty());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 25);
}

TEST_F(CampusPurchasesTest, FromInventoryPlacementNeedsTheIdInTheInventory)
{
    earn({{"regular", 25}});
    Building* bench = fresh("bench");
    bench->setPendingPurchase(true);
    campus().attemptBuy(bench);
    EXPECT_FALSE(onCampus(bench));
    EXPECT_TRUE(fullLog().empty());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 25);

    // Held once: placed from the inventory, paid nothing, the inventory emptied.
    ASSERT_TRUE(campus().addToInventory(fresh("bench", 5.0f, 5.0f)));
    log.clear();
    campus().attemptBuy(bench);
    placed(bench);
    EXPECT_TRUE(onCampus(bench));
    EXPECT_EQ(player->numPlaceablesWithId("bench"), 0);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 25);
    EXPECT_EQ(fullLog().back(), "bought:true");
}

TEST_F(CampusPurchasesTest, APrizeIsClaimedOnlyBySuccessfulPurchase)
{
    PrizeLadder ladder;
    const PrizeInfo first{"first"};
    const PrizeInfo second{"second"};

    // A declined payment drops the claim; a later ordinary purchase claims nothing.
    campus().attemptBuyPrizeLadderPrize(ladder, &first, fresh("hut"));
    ASSERT_TRUE(answer);
    answer(false);
    EXPECT_FALSE(campus().hasPrizeCallback());
    earn({{"regular", 10}});
    Building* hut = fresh("hut", 4.0f, 4.0f);
    campus().attemptBuy(hut);
    placed(hut);
    EXPECT_TRUE(ladder.claimedPrizeIds().empty());

    // Two claims before a payment completes: the later replaces the earlier; an ordinary
    // purchase paid at once runs the pending claim between its shop and bought notes.
    ASSERT_EQ(player->getWallet().getAmount("regular"), 0);
    answer = nullptr;
    campus().attemptBuyPrizeLadderPrize(ladder, &first, fresh("bench"));
    campus().attemptBuyPrizeLadderPrize(ladder, &second, fresh("bench"));
    earn({{"regular", 10}});
    log.clear();
    Building* bench = fresh("bench", 6.0f, 5.0f);
    campus().attemptBuy(bench);
    placed(bench);
    EXPECT_EQ(ladder.claimedPrizeIds(), (std::set<std::string>{"second"}));
    EXPECT_FALSE(campus().hasPrizeCallback());
    const Log all = fullLog();
    const auto shop = std::find(all.begin(), all.end(), "shopItemPurchased");
    const auto claim = std::find(all.begin(), all.end(), "objective:eventPrizeClaimed:second");
    const auto bought = std::find(all.begin(), all.end(), "bought:true");
    EXPECT_TRUE(shop < claim && claim < bought) << ::testing::PrintToString(all);
}

TEST_F(CampusPurchasesTest, TheEventAndHangoutsFormsClaimOnTheirOwnLadders)
{
    PrizeLadder& eventLadder = player->eventManager().getPrizeLadder();
    PrizeLadder& hangoutsLadder = player->hangoutsManager("").prizeLadder();
    struct Case {
        const char* prizeId;
        void (Campus::*claim)(const PrizeInfo*, Placeable*);
        PrizeLadder* claimedOn;
        PrizeLadder* untouched;
    };
    float x = 0.0f;
    for (const Case& c : {Case{"eventPrize", &Campus::attemptBuyEventPrize, &eventLadder, &hangoutsLadder},
                          Case{"hangoutsPrize", &Campus::attemptBuyHangoutsPrize, &hangoutsLadder, &eventLadder}}) {
        c.untouched->claimedPrizeIds().clear();
        earn({{"regular", 10}});
        const PrizeInfo prize{c.prizeId};
        Building* bench = fresh("bench", x, 0.0f);
        x += 2.0f;
        (campus().*c.claim)(&prize, bench);
        placed(bench);
        EXPECT_EQ(c.claimedOn->claimedPrizeIds(), (std::set<std::string>{c.prizeId})) << c.prizeId;
        EXPECT_TRUE(c.untouched->claimedPrizeIds().empty()) << c.prizeId;
    }
}

TEST_F(CampusPurchasesTest, AnUpgradeIsPaidAtTheTargetsPriceThenStarted)
{
    earn({{"regular", 100}});
    Building* hut = fresh("hut");
    campus().attemptBuy(hut);
    placed(hut);
    hut->finishBuilding();
    resetLog();

    ASSERT_NE(hut->upgradeInfo(), nullptr);
    campus().attemptUpgrade(*hut);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 40);
    EXPECT_TRUE(hut->isUpgrading());
    const Log all = fullLog();
    EXPECT_NE(std::find(all.begin(), all.end(), "shopItemPurchased"), all.end());

    // Declined: nothing starts.
    Building* other = fresh("hut", 5.0f, 5.0f);
    other->setCampus(&campus());
    campus().addPlaceable(other);
    placed(other);
    other->finishBuilding();
    answer = nullptr;
    campus().attemptUpgrade(*other);
    ASSERT_TRUE(answer);
    answer(false);
    EXPECT_FALSE(other->isUpgrading());
}

class CampusSaleTest : public PurchaseStage {
protected:
    void TearDown() override
    {
        ViewControllerManager::getInstance().reset();
        PurchaseStage::TearDown();
    }
    static std::vector<ConfirmBuildingSaleModal*> saleModals()
    {
        return ViewControllerManager::getInstance().getViewControllersOfType<ConfirmBuildingSaleModal>();
    }
    Building* built(const std::string& id, float x = 1.0f)
    {
        Building* building = fresh(id, x, 1.0f);
        building->setCampus(&campus());
        campus().addPlaceable(building);
        placed(building);
        building->finishBuilding();
        return building;
    }
};

TEST_F(CampusSaleTest, ConfirmingSellsTheBuildingForItsSaleAmount)
{
    Building* hut = built("hut");
    campus().confirmSale(hut);
    ASSERT_EQ(saleModals().size(), 1u);
    ConfirmBuildingSaleModal* modal = saleModals().front();
    EXPECT_EQ(modal->building(), hut);
    const int64_t amount = modal->saleAmount();
    EXPECT_EQ(amount, hut->saleValue());
    EXPECT_GT(amount, 0);

    EXPECT_TRUE(modal->confirmSale());
    EXPECT_TRUE(campus().getPlaceables().empty());
    EXPECT_EQ(player->getWallet().getAmount("regular"), amount);
    EXPECT_EQ(player->numPlaceablesWithId("hut"), 0) << "a sale adds nothing to the inventory";
    EXPECT_TRUE(saleModals().empty());
}

TEST_F(CampusSaleTest, ABuildingGoneMeanwhileIsNotSoldAgain)
{
    Building* hut = built("hut");
    auto modal = std::make_shared<ConfirmBuildingSaleModal>(hut);
    campus().removePlaceable(hut);
    EXPECT_FALSE(modal->confirmSale());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 0);
}

TEST_F(CampusSaleTest, AVisitedCampusAndNonBuildingsShowNothing)
{
    Building* hut = built("hut");
    player->setRemote(true);
    campus().confirmSale(hut);
    player->setRemote(false);
    EXPECT_TRUE(saleModals().empty());
    EXPECT_EQ(ViewControllerManager::getInstance().pendingPushCount(), 0u);
}

}  // namespace
}  // namespace CampusTest
