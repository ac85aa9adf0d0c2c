#include <memory>

#include "BuildingsFixture.h"
#include "Character.h"
#include "DialogNotes.h"
#include "Entity.pb.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "RewardInfoFactory.h"
#include "Rent.h"
#include "RentBuilding.h"
#include "RentBuildingNotes.h"
#include "RentManager.h"
#include "ZOCurrencies.h"
#include "ZOPlaceableManager.h"
#include "deco/TooltipDetails.h"

using namespace Vrn;

namespace {

// A cafe that takes 10 s to build and pays 10 regular every 100 s (fast finish 10 premium), a
// kiosk that builds at once and pays on finishing, a stall whose rent ends after 150 s, a mine
// that drops ore for one collection, and a shed and an inn without rent records of their own.
class RentBuildingTest : public BuildingsTest::BuildingsFixture {
protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        section("CurrencyThreshold", R"([{"amount": 100}])");
        section("ShardThreshold", R"([{"amount": 10}])");
        ZOCurrencies::instance().init();
        placeables(R"({
            "cafe": {"id": "cafe", "class": "RentBuilding", "name": "CAFE", "footprint": [1, 1], "constructionTime": 10,
                     "upgrade": "cafe2"},
            "cafe2": {"id": "cafe2", "class": "RentBuilding", "footprint": [1, 1], "constructionTime": 20,
                      "baseId": "cafe", "isUpgrade": true},
            "kiosk": {"id": "kiosk", "class": "RentBuilding", "footprint": [1, 1], "collectUponFinish": true,
                      "latchedTooltipHeightOffset": 3},
            "stall": {"id": "stall", "class": "RentBuilding", "footprint": [1, 1]},
            "shed": {"id": "shed", "class": "RentBuilding", "footprint": [1, 1]},
            "inn": {"id": "inn", "class": "RentBuilding", "footprint": [1, 1]},
            "mine": {"id": "mine", "class": "RentBuilding", "footprint": [1, 1]}})");
        section("LootItem", R"([{"lootId": "ore"}, {"lootId": "gem"}])");
        section("Reward", R"([{"rewardId": "ores", "lootId": ["ore"], "lootAmount": [3]}])");
        section("LootDrop", R"([{"dropId": "oreDrop", "rewardId": "ores", "probability": 100}])");
        LootFactory::instance().reload();
        RewardInfoFactory::instance().reload();
        LootDropFactory::instance().reload();
        section("BuildingRent", R"([
            {"buildingID": "cafe", "interval": 100, "amount": [10], "currencyType": ["regular"], "fastFinishCost": 10},
            {"buildingID": "cafe2", "interval": 80, "amount": [25], "currencyType": ["regular"]},
            {"buildingID": "kiosk", "interval": 50, "amount": [5], "currencyType": ["regular"], "customTooltip": true},
            {"buildingID": "stall", "interval": 100, "xp": 1, "expirationTime": 150},
            {"buildingID": "mine", "className": "QuantityLimitRent", "interval": 10, "queuedCollections": 4,
             "maxDrop": 1, "dropIds": ["oreDrop"], "payoutToken": "MINE_PAYS"}])");
        RentManager::instance().reload();
        notes.follow<BuildingRentReadyNote>("ready");
        notes.follow<ShowRentFastFinishNote>("fastFinishScreen");
        notes.follow<CollectStateChangedNote>("collectState");
        notes.follow<ConfirmPurchaseNote>("confirm", [this](const ConfirmPurchaseNote& note) {
            confirmation = note;
            return note.title + "|" + note.description + "|" + note.currencyType + "|" + std::to_string(note.cost) +
                   "|" + note.buttonText + "|" + std::to_string(int(note.seconds));
        });
    }

    std::unique_ptr<RentBuilding> make(const std::string& id)
    {
        std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObjectForId(id));
        auto* building = dynamic_cast<RentBuilding*>(placeable.get());
        if (!building) ADD_FAILURE() << id << " is no rent building";
        placeable.release();
        std::unique_ptr<RentBuilding> rent(building);
        if (rent) rent->setTimeAccumulator(0.0);
        return rent;
    }

    int64_t regular() const { return player->getWallet().getAmount("regular"); }

    ConfirmPurchaseNote confirmation;
};

TEST_F(RentBuildingTest, RentAdvancesInWholeGatheredSeconds)
{
    auto cafe = make("cafe");
    cafe->setTimeAccumulator(0.3);
    std::vector<double> remaining;
    for (int frame = 0; frame < 5; ++frame) {
        cafe->passTime(0.4);
        remaining.push_back(cafe->getRentTimeRemaining());
    }
    EXPECT_NEAR(remaining[0], 100.0, 1e-9);
    EXPECT_NEAR(remaining[1], 98.9, 1e-9);
    EXPECT_NEAR(remaining[2], 98.9, 1e-9);
    EXPECT_NEAR(remaining[3], 98.9, 1e-9);
    EXPECT_NEAR(remaining[4], 97.7, 1e-9);
}

TEST_F(RentBuildingTest, RentStandsStillWhileNotBuilt)
{
    auto cafe = make("cafe");
    cafe->startConstruction();
    cafe->passTime(6.0);
    EXPECT_EQ(cafe->getRentTimeRemaining(), 100.0);
    EXPECT_EQ(cafe->timeAccumulator(), 0.0);
    cafe->passTime(6.0);  // ready to finish: still waiting for the tap
    ASSERT_EQ(cafe->state(), Building::ReadyToFinish);
    cafe->passTime(6.0);
    EXPECT_EQ(cafe->getRentTimeRemaining(), 100.0);
    cafe->finishBuilding();
    cafe->passTime(30.0);
    EXPECT_EQ(cafe->getRentTimeRemaining(), 70.0);
}

TEST_F(RentBuildingTest, ReadyRentIsAnnouncedOnceAndCollectedByThePlayersTap)
{
    auto cafe = make("cafe");
    cafe->passTime(100.0);
    cafe->passTime(20.0);
    EXPECT_TRUE(cafe->isRentReady());
    EXPECT_TRUE(cafe->hasCustomAction());
    EXPECT_EQ(notes.count("ready"), 1);

    cafe->onSelected(false);
    EXPECT_EQ(regular(), 0);
    EXPECT_TRUE(cafe->isRentReady());

    cafe->onSelected(true);
    EXPECT_EQ(regular(), 10);
    EXPECT_FALSE(cafe->isRentReady());
    EXPECT_FALSE(cafe->readyNotified());
    EXPECT_EQ(notes.count("collectState"), 1);
    EXPECT_EQ(notes.count("fastFinishScreen"), 0);
    EXPECT_EQ(objectives().count("collectRent:cafe"), 1);

    cafe->passTime(100.0);
    EXPECT_EQ(notes.count("ready"), 2);
}

TEST_F(RentBuildingTest, TapOnRunningRentAsksForTheFastFinishScreen)
{
    auto cafe = make("cafe");
    cafe->passTime(40.0);
    cafe->onSelected(true);
    EXPECT_EQ(notes.count("fastFinishScreen"), 1);
    EXPECT_EQ(regular(), 0);
}

// A cafe with a visitor inside, busy with nothing.
class VisitedCafe : public RentBuilding {
public:
    void admitVisitor() { m_doorOccupants[&m_visitor] = SlotOccupancy{-1, {}}; }

private:
    Character m_visitor{"visitor", sg::Vec2()};
};

TEST_F(RentBuildingTest, TapOnRunningRentWithSomeoneInsideGoesToTheBuilding)
{
    VisitedCafe cafe;
    cafe.initFromJson(JsonMap(R"({"id": "cafe"})"));
    cafe.admitVisitor();
    cafe.passTime(40.0);
    cafe.onSelected(true);
    EXPECT_EQ(notes.count("fastFinishScreen"), 0);
    EXPECT_EQ(objectives().count("placeableSelected:cafe"), 1);
}

TEST_F(RentBuildingTest, ExpiredRentFallsThroughToTheBuilding)
{
    auto stall = make("stall");
    stall->finishBuilding();
    stall->passTime(100.0);
    stall->onSelected(true);  // collects the period earned before the end
    EXPECT_EQ(notes.count("ready"), 1);
    stall->passTime(60.0);
    EXPECT_TRUE(stall->isRentExpired());
    EXPECT_FALSE(stall->isRentReady());
    stall->passTime(100.0);
    stall->onSelected(true);
    EXPECT_EQ(notes.count("ready"), 1);
    EXPECT_EQ(notes.count("fastFinishScreen"), 0);
    EXPECT_FALSE(stall->canCollect()) << "the plain building's rule allows no collecting";
}

TEST_F(RentBuildingTest, FinishingPaysAtOnceOnlyWhenConfigured)
{
    auto kiosk = make("kiosk");
    kiosk->startConstruction();
    kiosk->passTime(1.0);
    kiosk->finishBuilding();
    EXPECT_EQ(regular(), 5);
    EXPECT_EQ(kiosk->getRentTimeRemaining(), 50.0);

    auto cafe = make("cafe");
    cafe->startConstruction();
    cafe->passTime(10.0);
    cafe->finishBuilding();
    EXPECT_EQ(regular(), 5);
    EXPECT_EQ(cafe->getRentTimeRemaining(), 100.0);
}

TEST_F(RentBuildingTest, UpgradeStopsTheRentThenRunsTheNextLevelsRent)
{
    auto cafe = make("cafe");
    cafe->passTime(50.0);
    cafe->startUpgrade();
    cafe->passTime(19.0);
    EXPECT_EQ(cafe->getRentTimeRemaining(), 50.0) << "no rent while upgrading";
    cafe->passTime(1.0);
    cafe->finishBuilding();
    EXPECT_EQ(cafe->getId(), "cafe2");
    EXPECT_EQ(cafe->rent().buildingId(), "cafe2");
    EXPECT_EQ(cafe->rent().building(), cafe.get());
    EXPECT_EQ(cafe->getRentTimeRemaining(), 80.0);
    cafe->passTime(80.0);
    cafe->onSelected(true);
    EXPECT_EQ(regular(), 25);
}

TEST_F(RentBuildingTest, FastFinishIsOfferedPricedAndPaid)
{
    auto cafe = make("cafe");
    cafe->passTime(60.0);
    EXPECT_EQ(cafe->getRentFastFinishCost(), 4);
    bool confirmed = false;
    cafe->offerRentFastFinish([&confirmed] { confirmed = true; }, nullptr);
    ASSERT_EQ(notes.count("confirm"), 1);
    EXPECT_EQ(notes.names.back(), "confirm:GAME_FF_MODAL_TITLE|GAME_FF_RENT_BUILDING|premium|4|GAME_FF_MODAL_FINISH_YES|40");
    confirmation.onConfirm();
    EXPECT_TRUE(confirmed);

    // Without premium the purchase fails: nothing is tracked, counted or collected.
    env.events.clear();
    cafe->doRentCollectFastFinish(false);
    EXPECT_EQ(regular(), 0);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"notEnoughCurrency"});
    EXPECT_EQ(objectives().count("fastFinishRentCollect:cafe"), 0);
    EXPECT_EQ(cafe->getRentTimeRemaining(), 40.0);

    earn({{"premium", 6}});
    cafe->doRentCollectFastFinish(false);
    EXPECT_EQ(player->getWallet().getAmount("premium"), 2);
    EXPECT_EQ(regular(), 10);
    EXPECT_EQ(cafe->getRentTimeRemaining(), 100.0);
    EXPECT_EQ(objectives().count("fastFinishRentCollect:cafe"), 1);
    const auto names = eventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "rentFastFinish"), names.end());
}

TEST_F(RentBuildingTest, TooltipShowsReadyRentByItsKind)
{
    auto cafe = make("cafe");
    auto kiosk = make("kiosk");
    TooltipDetails running;
    cafe->tooltipInfo(running, false);
    EXPECT_EQ(running.kind, 0);

    cafe->passTime(100.0);
    kiosk->passTime(50.0);
    TooltipDetails ready;
    cafe->tooltipInfo(ready, false);
    EXPECT_EQ(ready.kind, 1);
    EXPECT_EQ(ready.imageName, ZOCurrencies::instance().getTooltip("regular"));
    EXPECT_FLOAT_EQ(ready.scale, 0.75f);
    TooltipDetails custom;
    kiosk->tooltipInfo(custom, false);
    EXPECT_EQ(custom.kind, 4);
    EXPECT_EQ(custom.imageName, GameLogicParameters::instance().tooltipBg);
    TooltipDetails flagged;
    kiosk->tooltipInfo(flagged, true);
    EXPECT_EQ(flagged.kind, 0);
}

TEST_F(RentBuildingTest, RentStateSurvivesSaveAndLoad)
{
    auto cafe = make("cafe");
    cafe->passTime(130.0);  // ready, 0 left
    KestrinMessages::Entity saved;
    cafe->saveValues(&saved);

    auto loaded = make("cafe");
    loaded->loadValues(saved);
    EXPECT_EQ(loaded->getRentTimeRemaining(), 0.0);
    EXPECT_TRUE(loaded->isRentReady());
    EXPECT_FLOAT_EQ(loaded->rent().roll(), cafe->rent().roll());
    loaded->onSelected(true);
    EXPECT_EQ(regular(), 10);

    // A record without the rent extension leaves the rent as it stands.
    auto fresh = make("cafe");
    fresh->loadValues(KestrinMessages::Entity());
    EXPECT_EQ(fresh->getRentTimeRemaining(), 100.0);
}

TEST_F(RentBuildingTest, BuildingWithoutRecordGetsARentThatNeverPays)
{
    auto shed = make("shed");
    shed->passTime(1000.0);
    EXPECT_FALSE(shed->paysSomething());
    EXPECT_FALSE(shed->isRentReady());
    EXPECT_FALSE(shed->needsAttention());
    shed->onSelected(true);
    EXPECT_EQ(notes.count("fastFinishScreen"), 0);
}

TEST_F(RentBuildingTest, QueriesAnswerFromTheRent)
{
    auto mine = make("mine");
    mine->passTime(25.0);
    EXPECT_EQ(mine->getQueuedCount(), 2);
    EXPECT_EQ(mine->getQueueCapacity(), 4);
    EXPECT_FLOAT_EQ(mine->getRentProgress(), 0.5f);
    EXPECT_EQ(mine->getRentInterval(), 10.0);
    EXPECT_TRUE(mine->canDropLoot("ore"));
    EXPECT_FALSE(mine->canDropLoot("gem"));
    EXPECT_EQ(mine->getPayoutToken(), "MINE_PAYS");
    EXPECT_EQ(mine->getExpiryLabel(), "RENTBUILDING_EXPIRY_LABEL_COUNT");
    EXPECT_FALSE(mine->hasExpiryClock());
    EXPECT_TRUE(mine->needsAttention());

    mine->onSelected(true);  // the one collection allowed pays both waiting payouts
    EXPECT_EQ(player->numMaterials("ore"), 6);
    EXPECT_TRUE(mine->isRentExpired());
    EXPECT_EQ(mine->getQueueCapacity(), 0) << "an ended rent holds what waits";
    EXPECT_FALSE(mine->needsAttention());
}

TEST_F(RentBuildingTest, RentOfAnotherBuildingIsReportedAndKept)
{
    section("BuildingRent", R"({"inn": {"buildingID": "cafe", "interval": 5, "xp": 1}})");
    RentManager::instance().reload();
    auto inn = make("inn");
    EXPECT_TRUE(log.contains("Try to bind wrong Rent building (inn) to Rent(cafe)."));
    EXPECT_EQ(inn->rent().building(), inn.get());
    EXPECT_TRUE(inn->paysSomething());
}

}  // namespace
