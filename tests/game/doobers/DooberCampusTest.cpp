// Rent collected on a campus shown by the campus play area: the currency is granted at once, its
// doobers fly out of the rent building onto the play area, land, are collected by a tap and by the
// campus clock's autocollect, and each collection posts its float event; a floater of one of them
// flies and announces its arrival; loot granted the same way is counted by the loot cache, and a
// loot floater recounts it before it reports the hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Campus.h"
#include "CameraManager.h"
#include "Doober.h"
#include "DooberFixture.h"
#include "DooberSprite.h"
#include "GameLogicParameters.h"
#include "LootCache.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "RentBuilding.h"
#include "RentManager.h"
#include "Torvik.pb.h"
#include "ZOFloater.h"
#include "ZOFloaterNotes.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "common/Scene/IsoMath.h"
#include "common/scene_ptr.h"
#include "model/PlayerLevelManager.h"

using namespace Vrn;
using namespace DooberTest;

namespace {

// The play-space game of the test: it shows the campus play area the test makes.
struct CampusGame : ModelTest::BasicTestGame<DecoGameInterface> {
    TooltipFactory* getTooltipFactory() override { return nullptr; }
    DecoPlayArea* createPlayArea(std::shared_ptr<Player>) override { return nullptr; }
    bool hasPlayArea() override { return area != nullptr; }
    DecoPlayArea* getPlayArea() override { return area; }
    DecoPlayArea* area = nullptr;
};

void section(const char* name, const std::string& json)
{
    auto& set = ConfigurationSet::getInstance();
    const JsonMap object(json);
    if (!object.isEmpty()) set.setSection(name, object.node());
    else set.setSection(name, JsonArray(json).node());
}

class DooberCampusTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        GameLogicParameters::resetForTesting();
        PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"),
                                                      JsonArray("[]"));
        Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        // 10 regular show as three doobers.
        section("CurrencyThreshold", R"([{"amount": 1}, {"amount": 5}])");
        section("ShardThreshold", R"([{"amount": 4, "valuePerShard": 1}])");
        ZOCurrencies::instance().init();
        section("LootItem", R"([{"lootId": "gem", "playspaceIcon": "gem.png"}])");
        LootFactory::instance().reload();
        section("Placeable", R"({
            "shop": {"id": "shop", "class": "RentBuilding", "footprint": [2, 2]},
            "cache": {"id": "cache", "class": "LootCache", "footprint": [2, 2], "capacity": 10,
                      "lootCapacityModels": [{"percentageCap": 50, "model": "low"}, {"percentageCap": 100, "model": "high"}]}})");
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        // The shop pays 10 regular every 50 s.
        section("BuildingRent", R"([{"buildingID": "shop", "interval": 50, "amount": [10], "currencyType": ["regular"]}])");
        RentManager::instance().reload();
        section("CameraInfo", R"([{"id": "mainCam", "class": "ArcBall"}])");
        CameraManager::instance().reload();
        viewtest::writePng("tvk_soft_currency_extralarge.png", 40, 60, 255, 200, 0);
        viewtest::writePng("gem.png", 40, 40, 0, 200, 255);
        viewtest::writePng("placeholder.png", 8, 8, 255, 0, 255);
        auto engine = std::make_shared<std::mt19937>(11);
        setRandomSource([engine] { return uint32_t((*engine)()); });

        // The local player, loaded with one campus.
        KestrinMessages::Player document;
        document.set_level(1);
        document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
        player = std::make_shared<ZOPlayer>();
        player->loadValues(document);
        Player::setCurrentPlayer(player);
        campus = &player->currentCampus();
        campus->floorPlan().addSquares(0, 0, 20, 20, 0);
        shop = dynamic_cast<RentBuilding*>(put("shop", 4.0f, 4.0f));
        cache = dynamic_cast<LootCache*>(put("cache", 10.0f, 4.0f));
        ASSERT_TRUE(shop && cache);

        root = sg::Node::make();
        root->onEnterScene();
        area = ZOPlayArea::create(campus);
        ASSERT_NE(area, nullptr);
        root->attachChild(area);
        env.game.area = area;
    }

    void TearDown() override
    {
        env.game.area = nullptr;
        if (root) {
            root->onExitScene();
            root->removeAllChildNodesWithCleanup(true);
            root.reset();
        }
        setRandomSource({});
        Player::setCurrentPlayer(nullptr);
        player.reset();
        ConfigurationSet::getInstance().clear();
        ViewTest::TearDown();
    }

    ZOPlaceable* put(const std::string& id, float x, float y)
    {
        ZOPlaceable* placeable = ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition({x, y});
        campus->addPlaceable(placeable);
        return placeable;
    }

    DooberManager& manager() { return *player->dooberManager(); }

    std::vector<std::shared_ptr<Doober>> live() const
    {
        const auto& all = player->dooberManager()->doobers();
        return {all.begin(), all.end()};
    }

    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f) tick(0.05f);
    }

    ModelTest::BasicEnvironment<CampusGame> env;
    Vrn::TestSupport::LogCapture log;
    Notes notes;
    std::shared_ptr<ZOPlayer> player;
    Campus* campus = nullptr;
    RentBuilding* shop = nullptr;
    LootCache* cache = nullptr;
    scene_ptr<sg::Node> root;
    ZOPlayArea* area = nullptr;
};

}  // namespace

TEST_F(DooberCampusTest, CollectedRentGrantsAtOnceAndItsDoobersLandAndAreCollected)
{
    shop->passTime(50.0);
    shop->passTime(1.0);
    ASSERT_TRUE(shop->isRentReady());
    shop->collectRent(false);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 10) << "granted before any doober is collected";
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "regular"), 0) << "spawned at once";
    EXPECT_EQ(notes.count("dispatched"), 1);
    ASSERT_EQ(manager().dooberCount(), 3);

    // They land around the centre of the shop's footprint, on the play area.
    const sg::Vec3 centre = playSpaceTo3D(sg::Vec2(5.0f, 5.0f), 0.0f);
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    for (const auto& doober : live()) {
        const float distance =
            std::hypot(doober->worldPosition().x - centre.x, doober->worldPosition().z - centre.z);
        EXPECT_GE(distance, parameters.minDooberLandDistance - 1e-3f);
        EXPECT_LE(distance, parameters.maxDooberLandDistance + 1e-3f);
    }
    ASSERT_TRUE(waitFor([this] { return manager().spritesFor(DooberSpaceType::Campus).size() == 3; }));
    for (const auto& [doober, sprite] : manager().spritesFor(DooberSpaceType::Campus)) {
        EXPECT_EQ(sprite->getParentNode(), area);
        EXPECT_FALSE(doober->isLanded());
    }
    run(1.2f);
    for (const auto& doober : live()) EXPECT_TRUE(doober->isLanded());

    // A tap collects one; the campus clock collects the rest after the autocollect time.
    live().front()->collect();
    EXPECT_EQ(notes.count("dooberTapped:SoftCurrency"), 1);
    EXPECT_EQ(notes.floatEvents.size(), 1u);
    campus->passTime(4.0);
    EXPECT_EQ(notes.floatEvents.size(), 1u);
    campus->passTime(1.0);
    ASSERT_EQ(notes.floatEvents.size(), 3u);
    EXPECT_EQ(notes.count("allDoobersCollected:"), 1);
    EXPECT_EQ(manager().dooberCount(), 0);
    const DooberSpaceInfo* space = manager().spaceInfo(DooberSpaceType::Campus);
    ASSERT_TRUE(space && space->camera);
    int64_t shown = 0;
    for (const FloatEventInfo& event : notes.floatEvents) {
        shown += event.amount;
        EXPECT_EQ(event.camera, space->camera) << "the play area's camera";
    }
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 10) << "collecting gives nothing more";

    // The floater of the first one flies to its HUD target and announces its arrival.
    notes.follow<FloaterStartedMovingNote>([](const auto&) { return std::string("started"); });
    notes.follow<ZOWalletIncreased>([](const auto&) { return std::string("wallet"); });
    notes.names.clear();
    ZOFloater* floater = ZOFloater::create(notes.floatEvents[0], player.get(), 1);
    ASSERT_NE(floater, nullptr);
    root->attachChildWithOrder(floater, 10);
    floater->flyTo(sg::Vec2(30.0f, 40.0f));
    run(1.0f);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"started", "wallet", "dooberCollect:SoftCurrency"}));
    EXPECT_EQ(floater->getParentNode(), nullptr) << "removed itself";
}

TEST_F(DooberCampusTest, LootDoobersAreCountedByTheLootCacheAndItsFloaterRecountsBeforeTheHit)
{
    Reward reward;
    reward.addLoot("gem", 4);
    manager().awardWithDoobersAtBuilding(DooberSpaceType::Campus, reward, cache, 1);
    EXPECT_EQ(player->numMaterials("gem"), 4);
    EXPECT_EQ(cache->storedCount(), 4) << "the grant recounts";
    EXPECT_EQ(cache->getModelName(), "low");
    ASSERT_EQ(manager().dooberCount(), 4);
    ASSERT_TRUE(waitFor([this] { return manager().spritesFor(DooberSpaceType::Campus).size() == 4; }));
    run(1.2f);
    manager().collectAutocollectDoobers();
    ASSERT_EQ(notes.floatEvents.size(), 4u);

    // More loot arrives without a count; the loot floater recounts before it reports the hit.
    player->addLootDefault("gem", 2);
    std::vector<int64_t> countAtHit;
    notes.follow<FloaterHitTarget>([this, &countAtHit](const auto&) {
        countAtHit.push_back(cache->storedCount());
        return std::string("hit");
    });
    ZOFloater* floater = ZOFloater::create(notes.floatEvents[0], player.get(), 1);
    ASSERT_NE(floater, nullptr);
    root->attachChildWithOrder(floater, 10);
    floater->flyTo(sg::Vec2(30.0f, 40.0f));
    run(1.0f);
    EXPECT_EQ(countAtHit, std::vector<int64_t>{6});
    EXPECT_EQ(cache->getModelName(), "high") << "the fill crossed 50 %";
}
