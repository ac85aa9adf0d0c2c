#include <memory>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "BuildingsFixture.h"
#include "CenterOnBuildingNote.h"
#include "DialogNotes.h"
#include "Entity.pb.h"
#include "GameLogicParameters.h"
#include "PlaceableInfoFactory.h"
#include "ProgressionGateInfo.h"
#include "Facade.h"
#include "ValueMappingFactory.h"
#include "ZOPlaceableManager.h"
#include "model/GoalProgressManager.h"
#include "save/SaveChain.h"

using namespace Vrn;

namespace {

// A hut of three levels (10 s, 20 s, then an instant third level behind a gate), a shed of one
// level that builds at once, a decoration and a gated level without a goal.
class BuildingTest : public BuildingsTest::BuildingsFixture {
protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        section("ValueMapping", R"([{"id": "FastFinish", "points": [0, 60], "values": [0, 6]}])");
        ValueMappingFactory::instance().reload();
        prices(R"([{"priceId": "p100", "currencyName": ["regular"], "currencyAmount": [100]},
                   {"priceId": "p300", "currencyName": ["regular"], "currencyAmount": [300]},
                   {"priceId": "gatePrice", "currencyName": ["regular"], "currencyAmount": [50]}])");
        gates(R"([{"id": "hutGate", "goalId": "hutGoal", "price": "gatePrice"}, {"id": "noGoal"}])");
        placeables(R"({
            "hut1": {"id": "hut1", "class": "Building", "name": "HUT", "footprint": [2, 2], "constructionTime": 10,
                     "priceId": "p100", "upgrade": "hut2"},
            "hut2": {"id": "hut2", "class": "Building", "name": "HUT_2", "footprint": [3, 3], "constructionTime": 20,
                     "priceId": "p300", "upgrade": "hut3", "baseId": "hut", "isUpgrade": true},
            "hut3": {"id": "hut3", "class": "Building", "footprint": [3, 3], "constructionTime": 0,
                     "progressionGateInfo": "hutGate", "baseId": "hut", "isUpgrade": true, "showUpgradeModal": false},
            "shed": {"id": "shed", "class": "Building", "footprint": [1, 1], "priceId": "p100",
                     "inActionShaders": {"glass": "lit"},
                     "facades": [{"id": "summer", "filter": "summerOn"}, {"id": "winter"}]},
            "ruin": {"id": "ruin", "class": "Building", "footprint": [1, 1], "upgrade": "nowhere"},
            "statue": {"id": "statue", "class": "Decoration", "footprint": [1, 1], "upgrade": "statue2"},
            "statue2": {"id": "statue2", "class": "Decoration", "footprint": [1, 1], "progressionGateInfo": "noGoal"}})");
        goals.add(R"({"goal-id": "hutGoal"})");
        notes.follow<BuildingStartedNote>("started");
        notes.follow<BuildingOpenedNote>("opened", [](const BuildingOpenedNote& n) { return n.smoke ? "smoke" : "plain"; });
        notes.follow<BuildingUpgradeFinishedNote>("upgraded");
        notes.follow<StopAllBuildingAnimNote>("stopAll");
        notes.follow<StopBuildingAnimNote>("stop", [](const StopBuildingAnimNote& n) { return n.animatorName; });
        notes.follow<ShowUpgradeCelebratoryModalNote>("celebrate");
        notes.follow<CenterOnBuildingNote>("centre", [](const CenterOnBuildingNote& n) { return n.reason; });
        notes.follow<UseActionShadersNote>("useShaders");
        notes.follow<ResetActionShadersNote>("resetShaders");
    }

    std::unique_ptr<Building> make(const std::string& id)
    {
        std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObjectForId(id));
        auto* building = dynamic_cast<Building*>(placeable.get());
        if (!building) ADD_FAILURE() << id << " is no building";
        placeable.release();
        return std::unique_ptr<Building>(building);
    }

    ModelTest::JsonGoalFactory goals;
};

TEST_F(BuildingTest, ConstructionWaitsForTheTapThenOpens)
{
    auto hut = make("hut1");
    EXPECT_EQ(hut->state(), Building::Built) << "a new building stands built";
    hut->startConstruction();
    EXPECT_EQ(hut->state(), Building::UnderConstruction);
    EXPECT_FLOAT_EQ(hut->remainingTime(), 10.0f);
    EXPECT_TRUE(hut->isSequenceRunning(Building::kConstructionSequence));

    hut->passTime(4.0);
    EXPECT_EQ(hut->state(), Building::UnderConstruction);
    hut->passTime(7.0);
    EXPECT_EQ(hut->state(), Building::ReadyToFinish);
    hut->passTime(5.0);
    EXPECT_EQ(hut->state(), Building::ReadyToFinish) << "the player still has to tap it";
    EXPECT_EQ(objectives().count("buildingReady:hut1"), 1);

    hut->finishBuilding();
    EXPECT_EQ(hut->state(), Building::Built);
    EXPECT_FALSE(hut->isSequenceRunning(Building::kConstructionSequence));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"started", "stop:constructionSequence", "opened:smoke"}))
        << "the scaffolding goes, then a lineage of several levels with showSmokeAnim (its default) smokes";
    EXPECT_EQ(objectives().count("startConstruction:hut1"), 1);
    EXPECT_EQ(objectives().count("buildingOpened:hut1"), 1);
    EXPECT_EQ(eventNames().front(), "buildBuildingStart");
}

TEST_F(BuildingTest, OnlyATapOnABuiltBuildingReportsTapBuilding)
{
    auto hut = make("hut1");
    hut->onSelected(true);
    EXPECT_EQ(objectives().count("placeableSelected:hut1"), 1);
    EXPECT_EQ(objectives().count("tapBuilding:hut1"), 1);
    hut->startConstruction();
    hut->onSelected(true);
    EXPECT_EQ(objectives().count("placeableSelected:hut1"), 2);
    EXPECT_EQ(objectives().count("tapBuilding:hut1"), 1) << "under construction";
}

TEST_F(BuildingTest, InstantLevelIsReadyOnTheNextTickAndSingleLevelsOpenWithoutSmoke)
{
    auto shed = make("shed");
    shed->startConstruction();
    EXPECT_EQ(shed->state(), Building::UnderConstruction);
    shed->passTime(0.1);
    EXPECT_EQ(shed->state(), Building::ReadyToFinish);
    shed->passTime(0.1);
    EXPECT_EQ(objectives().count("buildingReady:shed"), 1);
    shed->finishBuilding();
    EXPECT_EQ(notes.count("opened:plain"), 1) << "a lineage of one level opens without smoke";
}

TEST_F(BuildingTest, UpgradeRunsThroughTheLineage)
{
    auto hut = make("hut1");
    ZOPlaceable* next = hut->upgradeInfo();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getId(), "hut2");
    EXPECT_EQ(hut->upgradeInfo(), next) << "one shared prototype per id";
    hut->startUpgrade();
    EXPECT_EQ(hut->state(), Building::Upgrading);
    EXPECT_TRUE(hut->isUpgrading());
    EXPECT_FLOAT_EQ(hut->remainingTime(), 20.0f) << "the next level's time";
    EXPECT_FLOAT_EQ(hut->getFootprint().width, 3.0f) << "the next level's footprint";
    EXPECT_EQ(hut->lineageCurrencyTotal(), 400) << "an upgrade counts the level it builds";

    hut->passTime(20.0);
    EXPECT_EQ(hut->state(), Building::ReadyToFinish);
    hut->finishBuilding();
    EXPECT_EQ(hut->getId(), "hut2");
    EXPECT_EQ(hut->getBuildingInfo()->m_baseId, "hut");
    EXPECT_FALSE(hut->isUpgrading());
    EXPECT_EQ(notes.names, (std::vector<std::string>{"started", "centre:centerBuildingOnUpgrade", "stopAll",
                                                     "celebrate", "upgraded"}));
    EXPECT_EQ(objectives().count("upgradeBuilding:hut"), 1) << "the new base id";
    EXPECT_EQ(objectives().count("buildingOpened:hut2"), 1) << "the new id";
    EXPECT_EQ(hut->lineageCurrencyTotal(), 400);

    // hut3 takes no time: the upgrade finishes at once and the camera still centres.
    notes.names.clear();
    hut->startUpgrade();
    EXPECT_EQ(hut->getId(), "hut3");
    EXPECT_EQ(hut->state(), Building::Built);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"stopAll", "upgraded", "centre:centerBuildingOnUpgrade"}))
        << "hut3 shows no celebration";
    EXPECT_EQ(hut->upgradeInfo(), nullptr);
    EXPECT_EQ(failure([&] { hut->startUpgrade(); }), "No upgrade in startUpgrade");

    auto ruin = make("ruin");
    EXPECT_EQ(failure([&] { ruin->startUpgrade(); }), "Config empty for id nowhere in Placeable");
    EXPECT_EQ(ruin->state(), Building::Built) << "a level without a record leaves the building as it was";
    EXPECT_FALSE(ruin->isUpgrading());
}

TEST_F(BuildingTest, GateOfTheNextLevelDecidesTheUpgrade)
{
    auto hut = make("hut2");
    EXPECT_TRUE(hut->isProgressionGated());
    EXPECT_FALSE(hut->hasProgressionGate());
    EXPECT_EQ(hut->getProgressionGateInfo(), ProgressionGateInfoFactory::instance().getConfig("hutGate"))
        << "only the next level is gated: its gate, not a failure on the current record";
    EXPECT_EQ(hut->getUpgradeGoal()->getId(), "hutGoal");

    earn({{"regular", 50}});
    EXPECT_FALSE(hut->canUpgradeNow()) << "the goal is not complete";
    hut->refreshIdleSequencesAndGoal();
    ASSERT_NE(hut->upgradeGoalProgress(), nullptr) << "a built gated building starts its upgrade goal";

    auto first = make("hut1");
    EXPECT_FALSE(first->isProgressionGated());
    EXPECT_EQ(failure([&] { first->getProgressionGateInfo(); }),
              "Building::getProgressionGateInfo for building {hut1} but not a progression gated building.");
    EXPECT_EQ(failure([&] { first->getUpgradeGoal(); }),
              "Building::getUpgradeGoal called for {hut1} but not a progression gated building.");
    EXPECT_FALSE(first->canUpgradeNow()) << "the player cannot pay 300";
    earn({{"regular", 300}});
    EXPECT_TRUE(first->canUpgradeNow());

    auto statue = make("statue");
    EXPECT_EQ(failure([&] { statue->getUpgradeGoal(); }),
              "Building::getUpgradeGoal while {statue} is has no goal configured.");
    EXPECT_EQ(statue->trackingCategory(), "decos");
    EXPECT_EQ(first->trackingCategory(), "buildings");
}

TEST_F(BuildingTest, SavedStatesComeBack)
{
    struct Case {
        const char* id;
        bool upgrade;
        double remaining;
        int32_t savedState;
        int64_t savedSeconds;
        float loadedTotal;
    };
    const Case cases[] = {
        {"hut2", false, 12.4, Building::UnderConstruction, 13, 20.0f},
        {"hut1", true, 12.4, Building::Upgrading, 13, 20.0f},
        {"hut1", false, 0.0, Building::ReadyToFinish, 0, 0.0f},
        {"hut2", false, 0.0, Building::Built, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedState);
        auto building = make(c.id);
        if (c.savedState != Building::Built) {
            if (c.upgrade) {
                building->startUpgrade();
            } else {
                building->startConstruction();
            }
            const double total = building->timer().getTotal();
            building->passTime(total - c.remaining);
            ASSERT_EQ(building->state(), c.savedState);
        }
        KestrinMessages::Entity saved;
        building->saveValues(&saved);
        const auto& record = SaveChain::building(std::as_const(saved));
        EXPECT_EQ(record.build_state(), c.savedState);
        EXPECT_EQ(record.timer_remaining(), c.savedSeconds);
        EXPECT_EQ(record.upgrade_in_progress(), c.upgrade);

        auto loaded = make(c.id);
        loaded->loadValues(saved);
        EXPECT_EQ(loaded->state(), c.savedState);
        EXPECT_EQ(loaded->isUpgrading(), c.upgrade);
        if (building->isUnderConstruction()) {
            EXPECT_FLOAT_EQ(loaded->remainingTime(), float(c.savedSeconds));
            EXPECT_FLOAT_EQ(float(loaded->timer().getTotal()), c.loadedTotal);
        }
        EXPECT_EQ(loaded->isSequenceRunning(Building::kConstructionSequence), c.savedState != Building::Built);
        loaded->passTime(1.0);
        if (c.savedState == Building::ReadyToFinish) {
            EXPECT_EQ(loaded->state(), Building::ReadyToFinish);
        }
        if (c.upgrade) {
            EXPECT_FLOAT_EQ(loaded->getFootprint().width, 3.0f) << "the upgrade's footprint";
        }
    }
}

TEST_F(BuildingTest, SavedFacadeComesBackOnlyWhileItsFilterPasses)
{
    struct Case {
        const char* saved;
        bool summerOn;
        const char* worn;
    };
    const Case cases[] = {{"winter", false, "winter"}, {"summer", true, "summer"}, {"summer", false, ""}, {"gone", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        env.bools["summerOn"] = c.summerOn;
        KestrinMessages::Entity saved;
        saved.set_id("shed");
        SaveChain::building(saved).set_build_state(Building::Built);
        SaveChain::building(saved).set_facade_id(c.saved);
        auto shed = make("shed");
        shed->loadValues(saved);
        EXPECT_EQ(shed->facade() ? shed->facade()->id : "", c.worn);
        const std::shared_ptr<Placeable> copy = shed->cloneShared();
        EXPECT_EQ(dynamic_cast<Building&>(*copy).facade(), shed->facade()) << "a shared clone wears the same facade";

        KestrinMessages::Entity again;
        shed->saveValues(&again);
        EXPECT_EQ(SaveChain::building(std::as_const(again)).has_facade_id(), *c.worn != '\0');
    }
}

TEST_F(BuildingTest, FastFinishOffersThenBuysTheRemainingTime)
{
    struct Offers : Lifetime {
        std::vector<ConfirmPurchaseNote> list;
    } listener;
    Notif::NC<Notif::Generic>::instance().subscribe<ConfirmPurchaseNote>(
        LifetimeCallback<void(const ConfirmPurchaseNote&)>(
            [](Offers& self, const ConfirmPurchaseNote& note) { self.list.push_back(note); }, listener));
    std::vector<ConfirmPurchaseNote>& offers = listener.list;

    auto hut = make("hut1");
    hut->requestFastFinish();
    EXPECT_TRUE(offers.empty()) << "nothing to finish while built";

    hut->startUpgrade();
    hut->passTime(10.0);
    hut->requestFastFinish();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].title, "GAME_FF_MODAL_TITLE");
    EXPECT_EQ(offers[0].description, "GAME_FF_BUILDING_CONSTRUCTION") << "tokens read as themselves here";
    EXPECT_EQ(offers[0].buttonText, "GAME_FF_MODAL_FINISH_YES");
    EXPECT_EQ(offers[0].currencyType, "premium");
    EXPECT_EQ(offers[0].cost, 1) << "ceil of the mapping at 10 s";
    EXPECT_FLOAT_EQ(offers[0].seconds, 10.0f);

    // Without premium the purchase goes to the shortfall flow and the countdown keeps running.
    offers[0].onConfirm();
    EXPECT_EQ(hut->state(), Building::Upgrading);
    earn({{"premium", 5}});
    offers[0].onConfirm();
    EXPECT_EQ(hut->state(), Building::ReadyToFinish);
    EXPECT_EQ(player->getWallet().getAmount("premium"), 4);
    EXPECT_EQ(objectives().count("buildingReady:hut1"), 1);
    EXPECT_EQ(eventNames().back(), "upgradeBuildingInstantFinish") << "tracked by the completion";
    hut->passTime(30.0);
    EXPECT_EQ(objectives().count("buildingReady:hut1"), 1);
    hut->finishBuilding();
    EXPECT_EQ(hut->getId(), "hut2");
    Notif::NC<Notif::Generic>::instance().unsubscribe(&listener);
}

TEST_F(BuildingTest, SaleValueAndLineageSums)
{
    GameLogicParameters::resetForTesting();
    section("GameLogicParameters", R"({"sellValueModifier": 0.5})");
    GameLogicParameters::instance().load();
    auto hut = make("hut2");
    EXPECT_EQ(hut->saleValue(), 200) << "(100 + 300) x 0.5";
    EXPECT_EQ(hut->lineageRewardCount("regular"), 400);
    EXPECT_EQ(hut->lineageCurrencyTotal(), 400);
    EXPECT_EQ(make("hut1")->nextLevelPriceAmount("regular"), 300);
    EXPECT_EQ(make("hut3")->nextLevelPriceAmount("regular"), 0) << "no next level";
}

TEST_F(BuildingTest, ActionShadersOnlyForConfiguredMeshes)
{
    auto shed = make("shed");
    shed->updateActionShaders(0);
    shed->updateActionShaders(1);
    auto hut = make("hut1");
    hut->updateActionShaders(0);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"useShaders", "resetShaders"}));
}

}  // namespace
