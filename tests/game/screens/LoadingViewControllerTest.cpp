// The engine's loading screen on the view tests' stage: status texts, the clock-driven bar read
// back from the surface, stored and configured tips, the sprite wait and what it ignores.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LoadingScreenFixture.h"
#include "PlayAreaGame.h"
#include "LoadingTimeNode.h"
#include "LoadingViewController.h"
#include "2d/Layer.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "core/LoadingDispatcher.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "support/LogCapture.h"
#include "deco/PlaySprite.h"
#include "deco/Space.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"

using namespace Vrn;

namespace {

// Counts the completed sprite waits.
class CountingLoadingScreen : public LoadingViewController {
public:
    void onAsyncReady() override { ++ready; }
    int ready = 0;
};

// A play area holding sprites the test makes.
struct HeldSpritesArea : DecoPlayArea {
    explicit HeldSpritesArea(Space* space) : DecoPlayArea(space) {}
    void hold(Placeable* key, PlaySprite* sprite) { m_placeableSprites[key] = sprite; }
    void release() { m_placeableSprites.clear(); }
};

class LoadingViewControllerTest : public screenstest::LoadingScreenFixture {
protected:
    std::shared_ptr<CountingLoadingScreen> show() { return showScreen<CountingLoadingScreen>(); }
    float barPercent(LoadingViewController& screen)
    {
        auto* bar = child<ProgressLinear>(screen.getView(), "progressBar");
        return bar ? bar->getPercentage() : -1.0f;
    }
};

TEST_F(LoadingViewControllerTest, StatusTextsBeforeTheViewAreLoggedAndTheFirstShownIsStarting)
{
    TestSupport::LogCapture log;
    auto screen = std::make_shared<CountingLoadingScreen>();
    dispatcher.subscribeListener(*screen);
    dispatcher.loadingUpdateProgressString("too early");
    EXPECT_TRUE(log.contains("LoadingViewController update: too early"));

    manager().queueViewController(screen);
    ASSERT_TRUE(waitForLayout(*screen));
    EXPECT_EQ(screen->getName(), "LoadingViewController");
    EXPECT_EQ(text(screen->getView(), "statusLabel"), LocalDataManager::getInstance().localize("ENGINE_STARTING"));
    dispatcher.loadingUpdateProgressString("Connecting");
    EXPECT_EQ(text(screen->getView(), "statusLabel"), "Connecting");
    // The placeholder image is hidden; the backdrop is opaque.
    EXPECT_FALSE(child<Sprite>(screen->getView(), "tipImagePlaceholder")->isVisible());
    ASSERT_NE(screen->getDimLayer(), nullptr);
    EXPECT_EQ(screen->getDimLayer()->getOpacity(), 255);
}

TEST_F(LoadingViewControllerTest, ClockCurveReachesTheTargetAfterTheDuration)
{
    struct Case {
        double seconds, progress;
    } cases[] = {{0, 0.0}, {1, 0.149}, {4, 0.475}, {10, 0.8}, {20, 0.96}, {30, 0.992}};
    scene_ptr<LoadingTimeNode> clock(LoadingTimeNode::create(nullptr, 10, 0.8, -100000));
    EXPECT_NEAR(clock->rate(), 1.6094508639596938e-06, 1e-15);
    for (const Case& c : cases)
        EXPECT_NEAR(LoadingTimeNode::progressAt(c.seconds, clock->rate(), -100000), c.progress, 0.0015) << c.seconds;
    EXPECT_LT(LoadingTimeNode::progressAt(100, clock->rate(), -100000), 1.0);
}

TEST_F(LoadingViewControllerTest, BarFollowsTheFramesAndCatchesUpWithTheWallClockAfterAStall)
{
    auto screen = show();
    // A progress note holds only until the clock's next frame.
    dispatcher.loadingUpdateProgressPercent(0.2f);
    EXPECT_FLOAT_EQ(barPercent(*screen), 20.0f);
    const double before = screen->clock()->elapsed();
    tick(0.0f);
    EXPECT_NEAR(barPercent(*screen), 100.0 * LoadingTimeNode::progressAt(before, screen->clock()->rate(), -100000),
                0.01);

    // Ten seconds of frames, the wall clock keeping pace: 80%.
    for (int i = 0; i < 10; ++i) {
        ++wallSeconds;
        tick(1.0f);
    }
    EXPECT_NEAR(screen->clock()->elapsed(), before + 10.0, 1e-3);
    EXPECT_NEAR(barPercent(*screen), 80.0f, 0.1f);
    EXPECT_NEAR(litBarColumns(), 32, 1);  // 80% of the 40-point bar

    // Frames stop for five seconds; the next short frame jumps to the wall clock.
    wallSeconds += 5;
    tick(0.016f);
    EXPECT_DOUBLE_EQ(screen->clock()->elapsed(), 15.0);
    EXPECT_NEAR(barPercent(*screen), 100.0 * (1.0 - std::exp(-0.16094 * 15.0)), 0.1);
    // Within a second of the wall clock the frames count again.
    tick(0.5f);
    EXPECT_DOUBLE_EQ(screen->clock()->elapsed(), 15.5);
}

TEST_F(LoadingViewControllerTest, StoredTipsShowAtStartAndConfiguredTipsWaitForTheNextStart)
{
    // Nothing configured or stored: an empty tip.
    {
        auto screen = show();
        EXPECT_EQ(text(screen->getView(), "tipLabel"), "");
        manager().removeViewController(screen.get());
    }
    UserDefaults::setString("LoadingScreenTips", R"([{"tipText": "stored"}, 7])");
    auto screen = show();
    EXPECT_EQ(text(screen->getView(), "tipLabel"), "stored");
    ASSERT_EQ(screen->tips().size(), 1u);

    // The configuration's tips (non-objects skipped) replace the list and are stored, the tip on
    // screen stays.
    ConfigurationSet::getInstance().setSection(
        "LoadingScreenTips", JsonArray(R"([3, {"tipText": "a"}, {"tipText": "b"}])").node());
    dispatcher.loadingConfigReady();
    EXPECT_EQ(screen->tips().size(), 2u);
    EXPECT_EQ(text(screen->getView(), "tipLabel"), "stored");
    EXPECT_EQ(JsonArray(UserDefaults::getString("LoadingScreenTips")).getSize(), 3u);
    manager().removeViewController(screen.get());

    auto next = show();
    const std::string shown = text(next->getView(), "tipLabel");
    EXPECT_TRUE(shown == "a" || shown == "b") << shown;
}

TEST_F(LoadingViewControllerTest, MissingTipsSectionStoresAnEmptyList)
{
    auto screen = show();
    dispatcher.loadingConfigReady();
    EXPECT_TRUE(screen->tips().empty());
    EXPECT_EQ(UserDefaults::getString("LoadingScreenTips"), "[]");
}

TEST_F(LoadingViewControllerTest, DismissAndCloseIfAllowedLeaveTheScreen)
{
    auto screen = show();
    screen->dismiss();
    screen->closeIfAllowed();
    EXPECT_EQ(manager().getViewControllerOfType<LoadingViewController>(), screen.get());
    manager().removeViewController(screen.get());
    EXPECT_EQ(manager().getViewControllerOfType<LoadingViewController>(), nullptr);
    EXPECT_EQ(screen->statusLabel(), nullptr);
    EXPECT_EQ(screen->getView()->getChildCount(), 0u);
}

TEST_F(LoadingViewControllerTest, SpriteWaitOnAnEmptyPlayAreaCompletesAtOnce)
{
    screenstest::PlayAreaGame game;
    auto screen = show();
    Space space(nullptr);
    scene_ptr<DecoPlayArea> area(DecoPlayArea::create(&space));
    game.area = area.get();
    dispatcher.loadingAwaitAsync();
    EXPECT_EQ(screen->ready, 1);
    // Cancelling afterwards calls nothing more.
    dispatcher.loadingCancelAsync();
    EXPECT_EQ(screen->ready, 1);
    game.area = nullptr;
}

TEST_F(LoadingViewControllerTest, SpriteWaitEndsWhenTheLastSpriteIsReadyUnlessCancelled)
{
    screenstest::PlayAreaGame game;
    auto screen = show();
    Space space(nullptr);
    HeldSpritesArea area(&space);
    game.area = &area;
    scene_ptr<PlaySprite> first(new PlaySprite());
    scene_ptr<PlaySprite> second(new PlaySprite());
    first->release();
    second->release();
    int keys[2];
    area.hold(reinterpret_cast<Placeable*>(&keys[0]), first.get());
    area.hold(reinterpret_cast<Placeable*>(&keys[1]), second.get());

    first->markNotReady();
    second->markNotReady();
    dispatcher.loadingAwaitAsync();
    first->markReady();
    EXPECT_EQ(screen->ready, 0);
    second->markReady();
    EXPECT_EQ(screen->ready, 1);

    first->markNotReady();
    dispatcher.loadingAwaitAsync();
    dispatcher.loadingCancelAsync();
    first->markReady();
    EXPECT_EQ(screen->ready, 1);
    area.release();
    game.area = nullptr;
}

}  // namespace
