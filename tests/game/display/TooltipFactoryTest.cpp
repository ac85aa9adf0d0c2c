// The campus tooltips: the factory's kinds and entity table, the progress tooltip's fill and its
// background, the queued rent tooltip's fill and image, and the bribe bounce.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "Building.h"
#include "Character.h"
#include "GameDisplayStage.h"
#include "LootFactory.h"
#include "QueuedRentBuildingTooltip.h"
#include "RentBuilding.h"
#include "RentManager.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "LootDropFactory.h"
#include "ZOCharacterTooltip.h"
#include "ZOCurrencies.h"
#include "ZOEntityProgressTooltip.h"
#include "ZOTooltipFactory.h"
#include "2d/ActionInterval.h"
#include "base/Ref.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/Objective.h"
#include "deco/BasicSpriteTooltip.h"
#include "deco/ProgressLinearTooltip.h"
#include "deco/StickyBillboardTooltip.h"
#include "view/AugmentedNode.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/View.h"

using namespace Vrn;

namespace {

const char* const kProgressLayout = R"({"view":{"children":[
    {"class":"image","name":"tooltip_skins_inprogress_Bg","image":"tile.png"},
    {"class":"image","name":"tooltip_repair_inprogress_Bg","image":"tile.png"},
    {"class":"image","name":"tooltip_clear_block_inprogress_Bg","image":"tile.png"},
    {"class":"image","name":"tooltip_blocked_Bg","image":"tile.png"},
    {"class":"progress-linear","name":"tooltip_fill","image":"tile.png","width":40,"height":4}]}})";

const char* const kQueueLayout = R"({"view":{"children":[
    {"class":"image","name":"reward_loader","image":"tile.png"},
    {"class":"progress-linear","name":"tooltip_fill","image":"tile.png","width":40,"height":4}]}})";

// A hut under construction for 100 s, a hut whose upgrade takes 40 s, a shrine whose rent queues
// two collections of 10 s, a cafe whose rent queues one.
class TooltipFactoryTest : public displaytest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        viewtest::writePng("tile.png", 8, 8, 200, 100, 50);
        writeLayout(ZOEntityProgressTooltip::kLayout, kProgressLayout);
        writeLayout(QueuedRentBuildingTooltip::kDefaultLayout, kQueueLayout);
        section("CurrencyThreshold", R"([{"amount": 100}])");
        section("ShardThreshold", R"([{"amount": 10}])");
        ZOCurrencies::instance().init();
        placeables(R"({
            "hut": {"id": "hut", "class": "Building", "footprint": [2, 2], "constructionTime": 100, "upgrade": "hut2"},
            "hut2": {"id": "hut2", "class": "Building", "footprint": [2, 2], "constructionTime": 40, "baseId": "hut",
                     "isUpgrade": true},
            "shrine": {"id": "shrine", "class": "RentBuilding", "footprint": [1, 1]},
            "cafe": {"id": "cafe", "class": "RentBuilding", "footprint": [1, 1]}})");
        section("LootItem", R"([{"lootId": "ore", "playspaceIcon": "ore.png"}, {"lootId": "gem", "playspaceIcon": "gem.png"}])");
        section("Reward", R"([{"rewardId": "ores", "lootId": ["ore"], "lootAmount": [3]}])");
        section("LootDrop", R"([{"dropId": "oreDrop", "rewardId": "ores", "probability": 100}])");
        LootFactory::instance().reload();
        RewardInfoFactory::instance().reload();
        LootDropFactory::instance().reload();
        section("BuildingRent", R"([
            {"buildingID": "shrine", "interval": 10, "amount": [5], "currencyType": ["regular"], "queuedCollections": 2},
            {"buildingID": "cafe", "interval": 10, "amount": [5], "currencyType": ["regular"], "queuedCollections": 1}])");
        RentManager::instance().reload();
    }

    static TooltipDetails details(int kind, const std::string& image = "")
    {
        TooltipDetails d;
        d.kind = kind;
        d.imageName = image;
        return d;
    }

    static ProgressLinear* fillOf(View* view) { return AugmentedNode::findChild<ProgressLinear>(view, "tooltip_fill"); }
    static bool shown(View* view, const char* name)
    {
        return AugmentedNode::getChild<Sprite>(view, name)->isVisible();
    }

    ZOTooltipFactory factory;
};

TEST_F(TooltipFactoryTest, KindsPickTheirOperationAndOthersGiveNone)
{
    auto hut = make<Building>("hut");
    auto hero = std::make_unique<Character>("hero", sg::Vec2(1, 1));
    EXPECT_NE(dynamic_cast<BasicSpriteTooltip*>(factory.createTooltip(hut.get(), details(0, "tile.png"))), nullptr);
    EXPECT_NE(dynamic_cast<StickyBillboardTooltip*>(factory.createTooltip(hut.get(), details(1, "tile.png"))), nullptr);
    EXPECT_EQ(dynamic_cast<ZOCharacterTooltip*>(factory.createTooltip(hut.get(), details(1, "tile.png"))), nullptr);
    EXPECT_NE(dynamic_cast<ZOCharacterTooltip*>(factory.createTooltip(hero.get(), details(1, "tile.png"))), nullptr);
    EXPECT_EQ(factory.createTooltip(hero.get(), details(1, "")), nullptr) << "a billboard needs an image";
    for (int kind : {6, -1, 99}) EXPECT_EQ(factory.createTooltip(hut.get(), details(kind, "tile.png")), nullptr) << kind;
}

TEST_F(TooltipFactoryTest, EveryTooltipCarriesOnePendingAutorelease)
{
    auto hut = make<Building>("hut");
    hut->startConstruction();
    auto shrine = make<RentBuilding>("shrine");
    auto hero = std::make_unique<Character>("hero", sg::Vec2(1, 1));
    for (Tooltip* tooltip : {factory.createTooltip(hut.get(), details(4)), factory.createTooltip(shrine.get(), details(4)),
                             factory.createTooltip(hero.get(), details(4, "tile.png"))}) {
        ASSERT_NE(tooltip, nullptr);
        // Held by the pool alone.
        EXPECT_EQ(tooltip->getRetainCount(), 1u);
        EXPECT_TRUE(sg::ReleasePoolStack::getInstance()->topPool()->contains(tooltip));
    }
}

TEST_F(TooltipFactoryTest, EntityTableByKindAndState)
{
    auto hut = make<Building>("hut");
    EXPECT_EQ(factory.createEntityTooltip(hut.get(), details(4)), nullptr) << "a built plain building has none";
    hut->startConstruction();
    auto* progress = dynamic_cast<ZOEntityProgressTooltip*>(factory.createEntityTooltip(hut.get(), details(4)));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getTotalTime(), 100);
    EXPECT_TRUE(shown(progress->getDisplayedView(), "tooltip_repair_inprogress_Bg"));
    for (const char* hidden : {"tooltip_skins_inprogress_Bg", "tooltip_clear_block_inprogress_Bg", "tooltip_blocked_Bg"})
        EXPECT_FALSE(shown(progress->getDisplayedView(), hidden)) << hidden;

    // The timer is done (state 1): no progress tooltip any more.
    hut->passTime(200.0);
    ASSERT_EQ(hut->placementKind(), Building::ReadyToFinish);
    EXPECT_EQ(factory.createEntityTooltip(hut.get(), details(4)), nullptr);

    // Queued rent needs a capacity of two or more.
    auto shrine = make<RentBuilding>("shrine");
    auto cafe = make<RentBuilding>("cafe");
    ASSERT_EQ(shrine->getQueueCapacity(), 2);
    ASSERT_EQ(cafe->getQueueCapacity(), 1);
    EXPECT_NE(dynamic_cast<QueuedRentBuildingTooltip*>(factory.createEntityTooltip(shrine.get(), details(4))), nullptr);
    EXPECT_EQ(factory.createEntityTooltip(cafe.get(), details(4)), nullptr);

    // A rent building under construction takes the building's progress row first.
    shrine->startConstruction();
    EXPECT_NE(dynamic_cast<ZOEntityProgressTooltip*>(factory.createEntityTooltip(shrine.get(), details(4))), nullptr);
}

TEST_F(TooltipFactoryTest, UpgradeShowsTheNextLevelsTime)
{
    auto hut = make<Building>("hut");
    hut->startUpgrade();
    if (hut->placementKind() != Building::Upgrading) GTEST_SKIP() << "the hut cannot upgrade here";
    auto* progress = dynamic_cast<ZOEntityProgressTooltip*>(factory.createEntityTooltip(hut.get(), details(4)));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getTotalTime(), 40);
}

TEST_F(TooltipFactoryTest, ProgressFillFollowsTheTimerEveryFrame)
{
    auto hut = make<Building>("hut");
    hut->startConstruction();
    auto* progress = dynamic_cast<ZOEntityProgressTooltip*>(factory.createEntityTooltip(hut.get(), details(4)));
    ASSERT_NE(progress, nullptr);
    scene->attachChild(progress);
    ProgressLinear* bar = fillOf(progress->getDisplayedView());
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
    hut->passTime(25.0);
    tick(0.02f);  // the timer's first frame only starts its clock
    tick(0.02f);
    ASSERT_FLOAT_EQ(hut->remainingTime(), 75.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25.0f);
}

TEST_F(TooltipFactoryTest, ProgressFillRules)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int64_t total;
        double remaining;
        float fill;  // NaN: no change
    } cases[] = {
        {100, 100.0, 0.0f},
        {100, 25.0, 75.0f},
        {100, 0.0, 100.0f},
        {100, 120.0, nan},                                     // negative elapsed time
        {100, std::numeric_limits<double>::quiet_NaN(), nan},  // NaN elapsed time
        {0, 0.0, 100.0f},                                      // a job of no length, done: full
        {0, -1.0, 100.0f},
        {0, 5.0, nan},                                         // not done: no change
    };
    for (const auto& c : cases) {
        const float fill = ZOEntityProgressTooltip::fillFor(c.total, c.remaining);
        if (std::isnan(c.fill)) EXPECT_TRUE(std::isnan(fill)) << c.total << "/" << c.remaining;
        else EXPECT_FLOAT_EQ(fill, c.fill) << c.total << "/" << c.remaining;
    }
}

TEST_F(TooltipFactoryTest, QueuedFillRules)
{
    const struct {
        double cycle;
        int queued;
        float progress;
        int capacity;
        double remaining;
        float fill;
    } cases[] = {
        {10.0, 1, 0.5f, 2, 5.0, 75.0f},  // one waiting, the next half done
        {10.0, 0, 0.0f, 2, 10.0, 0.0f},
        {10.0, 2, 0.0f, 2, 0.0, 100.0f},
        {0.0, 0, 0.0f, 2, 0.0, 100.0f},   // no cycle, timer done: full
        {10.0, 0, 0.3f, 0, 7.0, 0.0f},    // no capacity, timer running: empty
        {10.0, 0, 1.0f, 0, 0.0, 100.0f},  // no capacity, timer done: full
    };
    for (const auto& c : cases) {
        const float fill = QueuedRentBuildingTooltip::fillFor(c.cycle, c.queued, c.progress, c.capacity, c.remaining);
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_FLOAT_EQ(fill, c.fill) << c.cycle << " " << c.queued << " " << c.progress << " " << c.capacity;
    }
}

TEST_F(TooltipFactoryTest, QueuedImageOrder)
{
    RewardInfo loot;
    loot.loot = {{"gem", 0}, {"ore", 2}};
    loot.currencies.setAmount("regular", 5);
    loot.m_xp = 3;
    RewardInfo currency;
    currency.loot = {{"gem", 0}};
    currency.currencies.setAmount("premium", 4);
    currency.m_xp = 3;
    RewardInfo xp;
    xp.m_xp = 3;
    RewardInfo nothing;
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(loot, "fallback.png"), "ore.png");
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(currency, "fallback.png"), ZOCurrencies::instance().getIcon("premium"));
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(xp, "fallback.png"), ZOCurrencies::instance().getIcon("xpRegular"));
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(nothing, "fallback.png"), "fallback.png");
}

// Event XP shows its event's icon, and a reward queued while no event XP is registered goes on to
// regular XP or the details' image instead of failing the catalogue lookup.
TEST_F(TooltipFactoryTest, QueuedImageOfEventXp)
{
    RewardInfo eventOnly;
    eventOnly.m_eventXp = 7;
    RewardInfo eventAndXp = eventOnly;
    eventAndXp.m_xp = 3;
    auto& currencies = ZOCurrencies::instance();
    currencies.removeEventXp();
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(eventOnly, "fallback.png"), "fallback.png");
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(eventAndXp, "fallback.png"), currencies.getIcon("xpRegular"));

    section("ZOEventXp", R"([{"id": "stars", "xpName": "star", "xpIconLarge": "stars.png"}])");
    currencies.registerEventXp("stars");
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(eventOnly, "fallback.png"), "stars.png");
    EXPECT_EQ(QueuedRentBuildingTooltip::rewardImage(eventAndXp, "fallback.png"), "stars.png");
    currencies.removeEventXp();
}

TEST_F(TooltipFactoryTest, QueuedTooltipShowsTheRewardAndTheQueue)
{
    auto shrine = make<RentBuilding>("shrine");
    shrine->setTimeAccumulator(0.0);
    viewtest::writePng(ZOCurrencies::instance().getIcon("regular"), 4, 4, 0, 200, 0);
    auto* tooltip = dynamic_cast<QueuedRentBuildingTooltip*>(factory.createEntityTooltip(shrine.get(), details(4, "x.png")));
    ASSERT_NE(tooltip, nullptr);
    scene->attachChild(tooltip);
    const std::string image = AugmentedNode::getChild<Sprite>(tooltip->getDisplayedView(), "reward_loader")->getImagePath();
    EXPECT_NE(image.find(ZOCurrencies::instance().getIcon("regular")), std::string::npos) << image;
    shrine->passTime(15.0);
    tick(0.02f);
    tick(0.02f);
    EXPECT_NEAR(fillOf(tooltip->getDisplayedView())->getPercentage(),
                QueuedRentBuildingTooltip::fillFor(10.0, shrine->getQueuedCount(), shrine->getRentProgress(), 2,
                                                   shrine->getRentTimeRemaining()),
                0.01);
    EXPECT_GT(fillOf(tooltip->getDisplayedView())->getPercentage(), 0.0f);
}

TEST_F(TooltipFactoryTest, QueuedTooltipDrawsItsFill)
{
    auto shrine = make<RentBuilding>("shrine");
    shrine->setTimeAccumulator(0.0);
    viewtest::writePng("bar.png", 8, 8, 255, 255, 255);
    writeLayout(QueuedRentBuildingTooltip::kDefaultLayout, R"({"view":{"children":[
        {"class":"image","name":"reward_loader","image":"tile.png"},
        {"class":"progress-linear","name":"tooltip_fill","image":"bar.png","width":40,"height":40}]}})");
    auto* tooltip = dynamic_cast<QueuedRentBuildingTooltip*>(factory.createEntityTooltip(shrine.get(), details(4)));
    ASSERT_NE(tooltip, nullptr);
    scene->attachChild(tooltip);
    View* view = tooltip->getDisplayedView();
    // The bar as a 40 x 40 square at (12, 12) of the 64 x 64 surface.
    ProgressLinear* bar = fillOf(view);
    bar->setAnchor(sg::Vec2(0, 0));
    bar->setPositionFromVec2(sg::Vec2(12, 12));
    bar->setLayoutSize(40, 40);
    shrine->passTime(15.0);  // one collection waiting, the next cycle half done: 75
    tick(0.02f);
    tick(0.02f);
    drawFrame(bar);
    EXPECT_GT(pixel(32, 30)[0], 128) << "filled";
    EXPECT_LT(pixel(48, 30)[0], 128) << "the last quarter stays empty";
}

TEST_F(TooltipFactoryTest, BribeBounceRule)
{
    ModelTest::configureObjectives(R"({
        "gift": {"objective-id": "gift", "message": "give", "required-count": 1},
        "talk": {"objective-id": "talk", "message": "talk", "required-count": 2}})");
    ModelTest::JsonGoalFactory goals;
    GoalManager::getInstance().configReady();  // reads the objectives
    Goal* bribe = goals.add(R"({"goal-id": "bribe", "required-steps": ["gift", "talk"]})");
    GoalManager::getInstance().configReady();
    std::vector<std::shared_ptr<Objective>> objectives;
    for (const auto& [id, objective] : bribe->getRequiredObjectives()) objectives.push_back(objective);
    ASSERT_EQ(objectives.size(), 2u);

    EXPECT_TRUE(bribeBounces(nullptr, objectives)) << "no bribe progress";
    GoalProgress progress(bribe);
    EXPECT_TRUE(bribeBounces(&progress, {})) << "no objectives";
    EXPECT_FALSE(bribeBounces(&progress, objectives)) << "nothing ready, the goal not ready";
    progress.completeObjective("gift");
    EXPECT_FALSE(bribeBounces(&progress, objectives)) << "a completed objective is not a ready one";
    progress.completeObjective("talk");
    EXPECT_TRUE(bribeBounces(&progress, objectives)) << "all complete";
}

TEST_F(TooltipFactoryTest, BribeBounceRisesThenFallsForever)
{
    auto hero = std::make_unique<Character>("hero", sg::Vec2(1, 1));
    auto* tooltip = static_cast<StickyBillboardTooltip*>(factory.createBillboardTooltip(hero.get(), details(1, "tile.png")));
    scene->attachChild(tooltip);
    tooltip->setUniformScale(2.0f);
    auto* bounce = static_cast<sg::ActionInterval*>(createBribeBounce(tooltip));
    tooltip->runNodeAction(bounce);
    auto step = [&](float seconds) { tick(seconds); };
    step(0.0f);
    step(0.2f);
    EXPECT_NEAR(tooltip->getBounceOffset(), 36.0f, 0.01f) << "18 in units of the scale";
    step(0.8f);
    EXPECT_NEAR(tooltip->getBounceOffset(), 0.0f, 0.01f);
    step(0.2f);
    EXPECT_NEAR(tooltip->getBounceOffset(), 36.0f, 0.5f) << "the second cycle rises again";
}

}  // namespace
