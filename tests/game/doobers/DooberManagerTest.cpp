#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Campus.h"
#include "Doober.h"
#include "DooberFixture.h"
#include "DooberSprite.h"
#include "2d/Camera.h"
#include "common/scene_ptr.h"
#include "view/AnimationSprite.h"
#include "view/Sprite.h"

using namespace Vrn;
using namespace DooberTest;

namespace {

DooberSpawnInfo coins(int64_t amount, DooberSpaceType space = DooberSpaceType::Campus, float autocollect = DooberSpawnInfo::kDefaultAutocollect,
                      const std::string& action = {})
{
    return DooberSpawnInfo(nullptr, space, sg::Vec3(), amount, "coin.png", FloaterType::SoftCurrency, "", autocollect,
                           action, "");
}

DooberSpawnInfo loot(const std::string& id, int64_t amount)
{
    return DooberSpawnInfo(nullptr, DooberSpaceType::Campus, sg::Vec3(), amount, "coin.png", FloaterType::Inventory, id,
                           DooberSpawnInfo::kDefaultAutocollect, "", "");
}

// The landing angle of a doober dropped at the world origin, in degrees.
float angleOf(const Doober& doober)
{
    return std::atan2(doober.worldPosition().z, doober.worldPosition().x) * 180.0f / float(M_PI);
}

}  // namespace

class DooberManagerTest : public DooberFixture {
protected:
    // Doobers of the live set, in queue order of their amounts (amounts are distinct in the tests).
    std::vector<std::shared_ptr<Doober>> live() const
    {
        std::vector<std::shared_ptr<Doober>> all(player.manager.doobers().begin(), player.manager.doobers().end());
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->amount() < b->amount(); });
        return all;
    }
};

TEST_F(DooberManagerTest, QueueCountsPendingCurrencyUntilSpawned)
{
    manager().spawnDoobers(DooberSpaceType::Campus);
    EXPECT_EQ(notes.count("dispatched"), 0) << "an empty queue posts nothing";

    manager().queueDoober(coins(4));
    manager().queueDoober(coins(6));
    manager().queueDoober(coins(9, DooberSpaceType::CampaignMap));
    manager().queueDoober(loot("gem", 1));
    manager().queueDoober(loot("gem", 0));
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "regular"), 10);
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::CampaignMap, "regular"), 9);
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "premium"), 0);
    EXPECT_EQ(manager().pendingItemCount(DooberSpaceType::Campus, "gem"), 1);

    manager().spawnDoobers(DooberSpaceType::Campus);
    EXPECT_EQ(notes.count("dispatched"), 1);
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::Campus, "regular"), 0);
    EXPECT_EQ(manager().pendingAmount(DooberSpaceType::CampaignMap, "regular"), 9);
    EXPECT_EQ(manager().pendingItemCount(DooberSpaceType::Campus, "gem"), 1) << "live doobers still count";
    EXPECT_EQ(manager().dooberCount(), 4) << "unregistered space: made, without sprites";
}

TEST_F(DooberManagerTest, EachRecordLandsInItsOwnSectorReproducibly)
{
    const auto spawnTwo = [this] {
        manager().forgetSpace(DooberSpaceType::Campus);
        manager().queueDoober(coins(1));
        manager().queueDoober(coins(2));
        manager().spawnDoobers(DooberSpaceType::Campus);
        std::vector<float> angles;
        for (const auto& doober : live()) angles.push_back(angleOf(*doober));
        return angles;
    };
    for (uint32_t s = 1; s <= 20; ++s) {
        seed(s);
        const std::vector<float> angles = spawnTwo();
        ASSERT_EQ(angles.size(), 2u);
        const int inFirst = (angles[0] >= 0.0f && angles[0] <= 56.25f) + (angles[1] >= 0.0f && angles[1] <= 56.25f);
        const int inLast = (angles[0] >= 78.75f && angles[0] <= 180.0f) + (angles[1] >= 78.75f && angles[1] <= 180.0f);
        EXPECT_EQ(inFirst, 1) << "seed " << s;
        EXPECT_EQ(inLast, 1) << "seed " << s;
        seed(s);
        EXPECT_EQ(spawnTwo(), angles) << "the same draws give the same landing points";
    }
    seed(3);
    manager().forgetSpace(DooberSpaceType::Campus);
    manager().queueDoober(coins(1));
    manager().spawnDoobers(DooberSpaceType::Campus);
    const float single = angleOf(*live().at(0));
    EXPECT_TRUE(single >= 0.0f && single <= 75.0f) << single;
    const float distance = std::hypot(live()[0]->worldPosition().x, live()[0]->worldPosition().z);
    EXPECT_TRUE(distance >= 1.5f && distance <= 5.5f) << distance;
}

TEST_F(DooberManagerTest, SweepsTimersPauseAndTeardown)
{
    // Doobers of an unregistered space have no sprite: collecting them posts nothing.
    auto plain = manager().spawnDooberNow(coins(1));
    auto off = manager().spawnDooberNow(coins(2, DooberSpaceType::Campus, -1.0f));
    auto acting = manager().spawnDooberNow(coins(3, DooberSpaceType::Campus, -1.0f, "showVideoAd"));
    auto flying = manager().spawnDooberNow(coins(4));
    auto map = manager().spawnDooberNow(coins(5, DooberSpaceType::CampaignMap));
    for (const auto& d : {plain, off, acting, map}) d->markLanded();

    manager().setAutocollectPaused(true);
    manager().passTime(100.0);
    EXPECT_FALSE(plain->isCollected()) << "paused: time stands still";
    manager().setAutocollectPaused(false);
    manager().passTime(5.0);
    EXPECT_TRUE(plain->isCollected()) << "the configured default of 5 s";
    EXPECT_TRUE(map->isCollected());
    EXPECT_EQ(manager().dooberCount(), 3) << "collected doobers leave the set";

    manager().collectAutocollectDoobers();
    EXPECT_FALSE(off->isCollected()) << "automatic collection off: no sweep";
    EXPECT_EQ(notes.count("allDoobersCollected:"), 0);
    EXPECT_TRUE(notes.floatEvents.empty());

    manager().collectActionlessDoobers(DooberSpaceType::Campus);
    manager().forgetSpace(DooberSpaceType::Campus);
    EXPECT_TRUE(off->isCollected()) << "landed without action: collected at teardown";
    EXPECT_FALSE(acting->isCollected());
    EXPECT_FALSE(flying->isCollected());
    EXPECT_EQ(manager().dooberCount(), 0);
}

TEST_F(DooberManagerTest, TheCampusTickStepsTheLocalPlayersDoobers)
{
    auto landed = manager().spawnDooberNow(coins(1));
    landed->markLanded();
    Campus campus(nullptr);
    campus.passTime(4.0);
    EXPECT_FALSE(landed->isCollected());
    campus.passTime(1.0);
    EXPECT_TRUE(landed->isCollected()) << "the autocollect time ran on the campus's clock";
    EXPECT_EQ(manager().dooberCount(), 0);
}

TEST_F(DooberManagerTest, RegisterIgnoresNoneAndScalesDefaultToOne)
{
    manager().registerSpace(DooberSpaceType::None, DooberSpaceInfo{nullptr, nullptr, 3.0f, 3.0f});
    EXPECT_EQ(manager().spaceInfo(DooberSpaceType::None), nullptr);
    EXPECT_EQ(manager().spaceInfo(DooberSpaceType::Campus), nullptr);
}

// The campus space on the GL stage: a running parent node and a camera.
class DooberFlightTest : public DooberManagerTest {
protected:
    void SetUp() override
    {
        DooberManagerTest::SetUp();
        viewtest::writePng("coin.png", 40, 60, 255, 200, 0);
        viewtest::writePng("placeholder.png", 8, 8, 255, 0, 255);
        parent = sg::Node::make();
        parent->onEnterScene();
        camera = sg::Camera::make();
        manager().registerSpace(DooberSpaceType::Campus, DooberSpaceInfo{parent.get(), camera.get(), 1.0f, 1.0f});
    }
    void TearDown() override
    {
        manager().forgetSpace(DooberSpaceType::Campus);
        parent->onExitScene();
        parent->removeAllChildNodesWithCleanup(true);
        parent.reset();
        camera.reset();
        DooberManagerTest::TearDown();
    }

    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f) tick(0.05f);
    }

    scene_ptr<sg::Node> parent;
    scene_ptr<sg::Camera> camera;
};

TEST_F(DooberFlightTest, SpritesFlyLandAndPostAFloatEventWhenCollected)
{
    manager().queueDoober(coins(4));
    manager().queueDoober(coins(6));
    manager().spawnDoobers(DooberSpaceType::Campus);
    ASSERT_TRUE(waitFor([this] { return manager().spritesFor(DooberSpaceType::Campus).size() == 2; }));
    const auto sprites = manager().spritesFor(DooberSpaceType::Campus);
    for (const auto& [doober, sprite] : sprites) {
        EXPECT_FALSE(doober->isLanded());
        EXPECT_EQ(sprite->getOpacity(), 0) << "fades in with the flight";
        EXPECT_EQ(sprite->getContentSize().width, 100.0f) << "tap area 2.5 x the image";
        EXPECT_EQ(sprite->getBoundsInParent().size.height, 60.0f) << "bounds are the image's";
        EXPECT_EQ(sprite->getParentNode(), parent.get());
    }

    run(1.2f);
    for (const auto& [doober, sprite] : sprites) {
        EXPECT_TRUE(doober->isLanded());
        EXPECT_TRUE(sprite->collectionCycle()->isVisible());
    }

    const auto first = live().at(0);
    manager().collectAutocollectDoobers();
    EXPECT_TRUE(first->isCollected());
    ASSERT_EQ(notes.floatEvents.size(), 2u);
    const FloatEventInfo& event = notes.floatEvents[0];
    EXPECT_EQ(event.type, uint32_t(FloaterType::SoftCurrency));
    EXPECT_EQ(event.icon, "coin.png");
    EXPECT_EQ(event.camera, camera.get());
    EXPECT_EQ(event.sourceNode, parent.get());
    EXPECT_EQ(event.currencies.getAmount("regular"), event.amount);
    EXPECT_EQ(notes.count("allDoobersCollected:"), 1) << "once, when the last sprite goes";
    EXPECT_TRUE(manager().spritesFor(DooberSpaceType::Campus).empty());

    run(1.2f);
    EXPECT_EQ(parent->getChildCount(), 0u) << "sprites fade out and leave their parent";
}

TEST_F(DooberFlightTest, ForceCollectedInFlightLandsQuietly)
{
    auto doober = manager().spawnDooberNow(coins(4));
    ASSERT_TRUE(waitFor([&] { return manager().spriteFor(doober.get()) != nullptr; }));
    doober->forceCollect();
    EXPECT_EQ(manager().spriteFor(doober.get()), nullptr);
    run(1.2f);  // the flight ends after the sprite was given up
    EXPECT_TRUE(doober->isCollected());
    EXPECT_EQ(notes.floatEvents.size(), 1u);
}

TEST_F(DooberFlightTest, TeardownCollectsLandedDoobersAndDropsThoseInFlight)
{
    auto landed = manager().spawnDooberNow(coins(4));
    ASSERT_TRUE(waitFor([&] { return manager().spriteFor(landed.get()) != nullptr; }));
    run(1.2f);
    ASSERT_TRUE(landed->isLanded());
    auto flying = manager().spawnDooberNow(coins(6));
    ASSERT_TRUE(waitFor([&] { return manager().spriteFor(flying.get()) != nullptr; }));
    manager().collectActionlessDoobers(DooberSpaceType::Campus);
    manager().forgetSpace(DooberSpaceType::Campus);
    EXPECT_TRUE(landed->isCollected());
    EXPECT_FALSE(flying->isCollected());
    ASSERT_EQ(notes.floatEvents.size(), 1u);
    EXPECT_EQ(notes.floatEvents[0].amount, 4);
    EXPECT_EQ(manager().dooberCount(), 0);
    run(1.2f);  // the dropped flight ends without a manager entry
    EXPECT_FALSE(flying->isCollected());
}

TEST_F(DooberFlightTest, AnImageThatFailsToLoadNeverLaunches)
{
    DooberSpawnInfo missing = coins(4);
    missing.image = "nowhere.png";
    auto doober = manager().spawnDooberNow(missing);
    ASSERT_EQ(parent->getChildCount(), 1u);
    sg::Node* sprite = parent->getChildNodes()[0];
    tick(0.5f);
    EXPECT_EQ(manager().spriteFor(doober.get()), nullptr);
    EXPECT_FALSE(doober->isLanded());
    // Taken out of the scene, it lets go of what it held for the load.
    sprite->retain();
    sprite->detachFromParentWithCleanup(true);
    EXPECT_EQ(sprite->getRetainCount(), 2u) << "the autorelease pool's and this test's";
    sprite->release();
}
