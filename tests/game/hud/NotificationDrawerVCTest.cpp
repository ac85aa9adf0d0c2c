// The notification drawer: its positions and durations, the slide in, the queued notifications
// shown one after another, the empty entry, the idle state and the controller's end.

#include <gtest/gtest.h>

#include "GameLogicParameters.h"
#include "NotificationDrawerVC.h"
#include "ViewTestSupport.h"
#include "support/FailureText.h"
#include "view/ScreenScale.h"
#include "view/View.h"

using namespace Vrn;

namespace {

class NotificationDrawerVCTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        GameLogicParameters& parameters = GameLogicParameters::instance();
        saved[0] = parameters.notificationDrawerSlideInTime;
        saved[1] = parameters.notificationDrawerShowTime;
        saved[2] = parameters.notificationDrawerSlideOutTime;
        parameters.notificationDrawerSlideInTime = 0.5f;
        parameters.notificationDrawerShowTime = 2.0f;
        parameters.notificationDrawerSlideOutTime = 0.75f;
        root = View::create();
        root->retain();
        drawerView = View::createInParent(root);
        drawerView->setPositionXY(100.0f, 50.0f);
        root->onEnterScene();
    }
    void TearDown() override
    {
        drawer.reset();
        root->onExitScene();
        root->cleanupNode();
        root->release();
        GameLogicParameters& parameters = GameLogicParameters::instance();
        parameters.notificationDrawerSlideInTime = saved[0];
        parameters.notificationDrawerShowTime = saved[1];
        parameters.notificationDrawerSlideOutTime = saved[2];
        ViewTest::TearDown();
    }
    void makeDrawer() { drawer = std::make_shared<NotificationDrawerVC>(drawerView); }
    // Runs the scheduler in small steps for the seconds.
    void run(float seconds)
    {
        for (float done = 0.0f; done < seconds - 1e-4f; done += 0.05f) tick(0.05f);
    }

    float saved[3] = {};
    View* root = nullptr;
    View* drawerView = nullptr;
    std::shared_ptr<NotificationDrawerVC> drawer;
};

TEST_F(NotificationDrawerVCTest, ParksOffScreenWithConfiguredDurations)
{
    makeDrawer();
    EXPECT_EQ(drawer->getView(), drawerView);
    EXPECT_TRUE(viewtest::samePoint(drawer->restingPosition(), 100.0f, 50.0f));
    const float width = ScreenScale::getVirtualSize().width;
    EXPECT_TRUE(viewtest::samePoint(drawer->hiddenPosition(), width, 50.0f));
    EXPECT_TRUE(viewtest::samePoint(drawerView->getPositionRef(), width, 50.0f));
    EXPECT_EQ(drawer->slideInTime(), 0.5f);
    EXPECT_EQ(drawer->showTime(), 2.0f);
    EXPECT_EQ(drawer->slideOutTime(), 0.75f);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::Idle);
}

TEST_F(NotificationDrawerVCTest, TwoNotificationsSlideInOnceShowEachThenSlideOut)
{
    makeDrawer();
    View* first = View::create();
    View* second = View::create();
    drawer->queueNotification(first);
    drawer->queueNotification(second);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::SlidingIn);
    EXPECT_EQ(first->getParentNode(), drawerView);
    EXPECT_EQ(drawer->queuedCount(), 1u);

    run(0.6f);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::Showing);
    EXPECT_TRUE(viewtest::samePoint(drawerView->getPositionRef(), 100.0f, 50.0f));

    // The second follows without sliding out.
    run(2.05f);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::Showing);
    EXPECT_EQ(second->getParentNode(), drawerView);
    EXPECT_EQ(drawer->queuedCount(), 0u);

    run(2.05f);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::SlidingOut);
    run(0.8f);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::Idle);
    EXPECT_TRUE(viewtest::samePoint(drawerView->getPositionRef(), ScreenScale::getVirtualSize().width, 50.0f));
    EXPECT_TRUE(drawerView->getChildNodesConst().empty());
}

TEST_F(NotificationDrawerVCTest, EmptyEntryEndsItsTurnAtTheNextFrame)
{
    makeDrawer();
    drawer->queueNotification(View::create());
    drawer->queueNotification(nullptr);
    drawer->update(0.51f);
    ASSERT_EQ(drawer->state(), NotificationDrawerVC::Showing);
    drawer->update(2.01f);
    ASSERT_EQ(drawer->state(), NotificationDrawerVC::Showing);
    EXPECT_EQ(drawer->queuedCount(), 0u);
    drawer->update(0.01f);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::SlidingOut);
}

TEST_F(NotificationDrawerVCTest, IdleNeverMovesAndAnEmptyQueueIsFatal)
{
    makeDrawer();
    drawer->update(100.0f);
    EXPECT_EQ(drawer->state(), NotificationDrawerVC::Idle);
    EXPECT_NE(TestSupport::failure([&] { drawer->showNext(); }).find("No next view in queue"), std::string::npos);
}

TEST_F(NotificationDrawerVCTest, ViewOutlivesTheControllerWithoutItsUpdate)
{
    makeDrawer();
    drawer->queueNotification(View::create());
    drawer.reset();
    // The layout keeps the view; its frames go on without the controller.
    EXPECT_EQ(drawerView->getParentNode(), root);
    EXPECT_FALSE(drawerView->isKeyScheduled("update"));
    run(1.0f);
}

}  // namespace
