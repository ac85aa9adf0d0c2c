// The game object's hand-over of the loading screen: loading end removes the first game loading
// screen on the stack; without a campus to show the game builds no play area.

#include <gtest/gtest.h>

#include <memory>

#include "../screens/LoadingScreenFixture.h"
#include "GameFixture.h"
#include "ZOLoadingViewController.h"
#include "common/scene_ptr.h"
#include "deco/DecoPlayArea.h"

using namespace Vrn;

namespace {

class ZOGameLoadingScreenTest : public screenstest::LoadingScreenFixture {};

TEST_F(ZOGameLoadingScreenTest, LoadingEndRemovesTheLoadingScreen)
{
    ZOGame& game = TestSupport::testGame();
    auto loading = std::make_shared<ZOLoadingViewController>();
    manager().queueViewController(loading);
    ASSERT_TRUE(waitForLayout(*loading));
    ASSERT_EQ(manager().getViewControllerOfType<ZOLoadingViewController>(), loading.get());

    game.endLoading();
    EXPECT_EQ(manager().getViewControllerOfType<ZOLoadingViewController>(), nullptr);
    // Without a loading screen, loading end removes nothing.
    game.endLoading();
    EXPECT_TRUE(manager().getViewControllers().empty());
}

TEST_F(ZOGameLoadingScreenTest, WithoutACampusTheGameBuildsNoPlayArea)
{
    ZOGame& game = TestSupport::testGame();
    scene_ptr<DecoPlayArea> playArea(game.createPlayArea(nullptr));
    EXPECT_EQ(playArea.get(), nullptr);
}

}  // namespace
