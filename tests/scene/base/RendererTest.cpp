#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneTestDoubles.h"
#include "2d/LabelAtlas.h"
#include "base/Configuration.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "support/LogCapture.h"

namespace {

TEST(EventDispatcher, DeliversNamedEventsInRegistrationOrder) {
    auto* dispatcher = new sg::EventDispatcher();
    std::vector<std::string> log;
    sg::EventListenerCustom* second = nullptr;
    dispatcher->addCustomListener("e", [&](sg::EventCustom* e) {
        log.push_back("first");
        dispatcher->removeEventListener(second);  // removed during delivery: not called
    });
    second = dispatcher->addCustomListener("e", [&](sg::EventCustom*) { log.push_back("second"); });
    dispatcher->addCustomListener("other", [&](sg::EventCustom*) { log.push_back("other"); });
    EXPECT_FALSE(dispatcher->addCustomListener("e", nullptr)->isRegistered());

    dispatcher->postCustomEvent("e", nullptr);
    EXPECT_TRUE(log.empty());  // off until the director has a view
    dispatcher->setEnabled(true);
    int payload = 0;
    dispatcher->addCustomListener("p", [&](sg::EventCustom* e) { EXPECT_EQ(e->getUserData(), &payload); });
    dispatcher->postCustomEvent("p", &payload);
    dispatcher->postCustomEvent("e", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    dispatcher->release();
}

class GLViewTest : public ::testing::Test {
protected:
    GLViewTest() {
        scenetest::ensureGL();
        sg::Configuration::getInstance()->probeGraphicsDriver();  // texture limits for the digits
        sg::Director::getInstance()->setSceneGraphHooks(&hooks);
    }
    ~GLViewTest() override {
        sg::Director::getInstance()->setSceneGraphHooks(nullptr);
        view->release();
    }
    scenetest::RecordingHooks hooks;
    scenetest::TestView* view = new scenetest::TestView(2048, 1536);
};

TEST_F(GLViewTest, DesignResolutionFitsAndTellsTheDirector) {
    EXPECT_EQ(view->getDesignSize().width, 2048.0f);
    view->setDesignResolution(1024, 1024, sg::ResolutionPolicy::Cover);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(view->getViewportRect().origin.y, (1536.0f - 2048.0f) / 2.0f);
    const sg::Vec2 origin = view->visibleOrigin();
    EXPECT_FLOAT_EQ(origin.x, 0.0f);
    EXPECT_FLOAT_EQ(origin.y, (1024.0f - 768.0f) / 2.0f);
    EXPECT_FLOAT_EQ(view->visibleSize().height, 768.0f);
    EXPECT_EQ(sg::Director::getInstance()->getWindowSize().width, 1024.0f);
    ASSERT_NE(sg::Director::getInstance()->getFpsLabel(), nullptr);  // the statistics labels were rebuilt
    EXPECT_FLOAT_EQ(sg::Director::getInstance()->getVertexLabel()->getPositionY(), 88.0f);  // no view attached: no origin

    view->setDesignResolution(1000, 1000, sg::ResolutionPolicy::FitHeight);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.536f);
    EXPECT_FLOAT_EQ(view->getDesignSize().width, std::ceil(2048.0f / 1.536f));
    EXPECT_FLOAT_EQ(view->visibleOrigin().y, 0.0f);

    view->setDesignResolution(0, 100, sg::ResolutionPolicy::Contain);  // ignored
    EXPECT_EQ(view->getResolutionPolicy(), sg::ResolutionPolicy::FitHeight);
}

}  // namespace
