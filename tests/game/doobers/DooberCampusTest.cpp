// Rent collected on a campus shown by the campus play area: the currency is granted at once, its
// doobers fly out of the rent building onto the play area, land (their billboards drawn through the
// campus camera), are collected by a tap through the play touch recognizer and by the campus
// clock's autocollect, and each collection posts its float event; a floater of one of them
// flies and announces its arrival; loot granted the same way is counted by the loot cache, and a
// loot floater recounts it before it reports the hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
#include "RentCampus.h"
#include "RentManager.h"
#include "Torvik.pb.h"
#include "ZOFloater.h"
#include "ZOFloaterNotes.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"
#include "renderer/Renderer.h"
#include "view/ArcBallCamera.h"
#include "view/Sprite.h"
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

class DooberCampusTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RentCampus::configure();
        auto engine = std::make_shared<std::mt19937>(11);
        setRandomSource([engine] { return uint32_t((*engine)()); });

        // The local player, loaded with one campus.
        player = RentCampus::loadPlayer();
        campus = &player->currentCampus();
        shop = dynamic_cast<RentBuilding*>(RentCampus::put(*campus, "shop", 4.0f, 4.0f));
        cache = dynamic_cast<LootCache*>(RentCampus::put(*campus, "cache", 10.0f, 4.0f));
        ASSERT_TRUE(shop && cache);

        // A running scene: the campus camera draws the play area, touches reach the recognizer.
        root = sg::Scene::make();
        root->onEnterScene();
        director->getEventDispatcher()->setDispatchEnabled(true);
        area = ZOPlayArea::create(campus);
        ASSERT_NE(area, nullptr);
        root->attachChild(area);
        env.game.area = area;
        // The camera looks at the shop (this campus has no districts to bound it).
        ArcBallCamera* camera = area->camera();
        ASSERT_NE(camera, nullptr);
        camera->setTargetBounds({});
        camera->setEyeBounds({});
        camera->setTarget(playSpaceTo3D(sg::Vec2(5.0f, 5.0f), 0.0f), 1);
        camera->setZoom(45.0f, 1);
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
    // Draws the scene through its cameras; true when a pixel near the window point has the
    // doober image's colour.
    void drawScene()
    {
        renderer->clear();
        root->renderScene(renderer);
        renderer->clean();
    }
    bool dooberColourNear(const sg::Vec2& at) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::vector<uint8_t> p = pixel(int(at.x) + dx, int(at.y) + dy);
                if (p[0] > 230 && p[1] > 180 && p[1] < 220 && p[2] < 30) return true;
            }
        return false;
    }
    int dooberPixels() const
    {
        const std::vector<uint8_t> all = context().readPixels(0, 0, 64, 64);
        int count = 0;
        for (std::size_t i = 0; i < all.size(); i += 4)
            count += all[i] > 230 && all[i + 1] > 180 && all[i + 1] < 220 && all[i + 2] < 30;
        return count;
    }
    // The window point (y up) of the middle of a doober's image.
    sg::Vec2 screenPointOf(DooberSprite* sprite) const
    {
        Sprite* image = sprite->imageSprite();
        const sg::Size size = image->getContentSize();
        const sg::Vec3 middle = image->nodePointToWorldSpace3D(sg::Vec3(size.width / 2.0f, size.height / 2.0f, 0.0f));
        return worldToScreen(middle, area->camera());
    }
    // A one-finger tap at a window point (y up), as the platform delivers it.
    void tapAt(const sg::Vec2& at)
    {
        auto* touch = new sg::Touch();
        touch->recordPosition(1, at.x, director->getWindowSize().height - at.y);
        for (auto phase : {sg::EventTouch::Phase::Began, sg::EventTouch::Phase::Ended}) {
            sg::EventTouch event;
            event.setPhase(phase);
            event.addTouch(touch);
            director->getEventDispatcher()->dispatchEvent(&event);
        }
        touch->release();
    }

    scene_ptr<sg::Scene> root;
    ZOPlayArea* area = nullptr;
};

}  // namespace

TEST_F(DooberCampusTest, CollectedRentGrantsAtOnceAndItsDoobersLandAndAreCollected)
{
    drawScene();
    EXPECT_EQ(dooberPixels(), 0) << "nothing of the doobers' colour before they come";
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

    // The three billboards are drawn on the campus through its camera.
    drawScene();
    std::map<Doober*, sg::Vec2> shownAt;
    for (const auto& [doober, sprite] : manager().spritesFor(DooberSpaceType::Campus)) {
        shownAt[doober] = screenPointOf(sprite);
        EXPECT_TRUE(dooberColourNear(shownAt[doober]))
            << "billboard at (" << shownAt[doober].x << ", " << shownAt[doober].y << ")";
    }

    // A tap on the billboards, through the play touch recognizer, collects one of them (they lie
    // within a pixel of each other here) and only one.
    tapAt(shownAt.begin()->second);
    EXPECT_EQ(notes.count("dooberTapped:SoftCurrency"), 1);
    EXPECT_EQ(notes.floatEvents.size(), 1u);
    std::shared_ptr<Doober> tapped;
    for (const auto& doober : live())
        if (doober->isCollected()) tapped = doober;
    ASSERT_NE(tapped, nullptr);
    for (const auto& doober : live()) EXPECT_TRUE(doober == tapped || doober->isLanded());
    run(1.0f);
    EXPECT_EQ(manager().spritesFor(DooberSpaceType::Campus).count(tapped.get()), 0u) << "its billboard is gone";
    EXPECT_EQ(manager().spritesFor(DooberSpaceType::Campus).size(), 2u);

    // The campus clock collects the rest after the autocollect time.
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
