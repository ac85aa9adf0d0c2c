// The game object's hand-over of the loading screen: loading end removes the first game loading
// screen on the stack, and the play area the game builds is the campus.

#include <gtest/gtest.h>

#include <memory>

#include "../screens/LoadingScreenFixture.h"
#include "GameFixture.h"
#include "ZOLoadingViewController.h"
#include "ZOPlayArea.h"
#include "common/scene_ptr.h"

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

TEST_F(ZOGameLoadingScreenTest, TheGamesPlayAreaIsTheCampus)
{
    ZOGame& game = TestSupport::testGame();
    scene_ptr<DecoPlayArea> playArea(game.createPlayArea(nullptr));
    ASSERT_NE(playArea.get(), nullptr);
    EXPECT_NE(dynamic_cast<ZOPlayArea*>(playArea.get()), nullptr);
}

}  // namespace
