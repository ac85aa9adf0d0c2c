#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "ViewTestSupport.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "model/ModelFixtures.h"
#include "support/LogCapture.h"
#include "core/ConfigurationSet.h"
#include "model/FeaturedModalManager.h"
#include "view/Button.h"
#include "view/DialogManager.h"
#include "view/FeaturedModal.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace {

using namespace Vrn;

class FeaturedModalViewTest : public viewtest::ViewTest, public Lifetime {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        viewtest::writePng("tile.png", 4, 4, 1, 2, 3);
        viewtest::writeCacheFile("promo.json", R"({"view":{"children":[
            {"class":"button","name":"closeButton","image":"tile.png"},
            {"class":"button","name":"buy","image":"tile.png"},
            {"class":"button","name":"other","image":"tile.png"}]}})");
        JsonCache::registry().clear();
        viewFiles = Hooks::registry().readFile;
        env = std::make_unique<ModelTest::Environment>();
        Hooks::registry().readFile = viewFiles;
        Notif::NC<Notif::Generic>::instance().subscribe<TrackFeaturedModal>(
            LifetimeCallback<void(const TrackFeaturedModal&)>(
                [](FeaturedModalViewTest& t, const TrackFeaturedModal& n) {
                    t.tracked.push_back(n.data.getString("button"));
                },
                *this));
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(this);
        manager().reset();
        env.reset();
        scene->release();
        ViewTest::TearDown();
    }
    static ViewControllerManager& manager() { return ViewControllerManager::getInstance(); }
    std::shared_ptr<FeaturedModal> make(const std::string& json)
    {
        return std::make_shared<FeaturedModal>(JsonMap(json));
    }

    sg::Scene* scene = nullptr;
    Hooks::FileReader viewFiles = nullptr;
    std::unique_ptr<ModelTest::Environment> env;
    std::vector<std::string> tracked;
};

TEST_F(FeaturedModalViewTest, LayoutModalClosesOnItsButtonThenPerformsItsActions)
{
    auto modal = make(R"({"modalId":"sale","jsonFile":"promo.json","jsonActions":"{\"buy\":[[\"grant\",\"gems\"]]}",
                          "scriptedViews":{"missing":[{"scriptedViewId":"x"}]}})");
    EXPECT_EQ(modal->getName(), "featuredModalViewController");
    ASSERT_EQ(modal->getScriptedViews().size(), 1u);  // the single-object form
    TestSupport::LogCapture log;
    modal->show();
    ASSERT_EQ(manager().getTopViewController(), modal);
    EXPECT_TRUE(log.contains("Failed to find scripted view target view. Did another scripted view remove it? "
                             "[view=missing;script=x]"));
    EXPECT_EQ(env->game.actions.front(), std::string("playSound(ModalOpened") + char(0x1F) + "sale)");

    env->game.actions.clear();
    Button* buy = AugmentedNode::findChild<Button>(modal->getView(), "buy");
    ASSERT_NE(buy, nullptr);
    modal->onButtonTapped(buy);
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_TRUE(modal->isDismissed());
    EXPECT_EQ(env->game.actions, (std::vector<std::string>{"grant(gems)"}));
    EXPECT_EQ(tracked, (std::vector<std::string>{"buy"}));

    // Shown again: the close button tracks "EXIT"; a button without actions only closes.
    modal->show();
    modal->dismissWithEvent();
    EXPECT_EQ(tracked.back(), "EXIT");
    EXPECT_TRUE(manager().getViewControllers().empty());
}

TEST_F(FeaturedModalViewTest, AutoExecRunsItsActionsWithoutAScreen)
{
    auto modal = make(R"({"modalId":"auto","autoExec":true,"actions":["[\"grant\",\"coins\"]"]})");
    modal->show();
    EXPECT_EQ(env->game.actions, (std::vector<std::string>{"grant(coins)"}));
    EXPECT_TRUE(manager().getViewControllers().empty());

    auto popup = make(R"({"modalId":"pic","showAsPopup":true,"image":"tile.png","buttonImage":"tile.png",
                          "buttonPos":[10,5],"actions":["[\"grant\",\"x\"]"]})");
    popup->show();
    ASSERT_EQ(manager().getTopViewController(), popup);
    Button* action = AugmentedNode::findChild<Button>(popup->getView(), "ACTION_BUTTON");
    ASSERT_NE(action, nullptr);
}

// The engine's dialog manager with the game's hooks left empty.
class Dialogs : public DialogManager {
public:
    void onPlayerLevelChanged(const PlayerLevelChangedNote&) override {}
    void onGoalStarted(const GoalStartedNote&) override {}
    void showPremiumCurrency(const std::string&) override {}
    void showRegularCurrency(const std::string&) override {}
};

TEST_F(FeaturedModalViewTest, ConfiguredModalIsQueuedByItsNoteAndShownWhenTheStackEmpties)
{
    FeaturedModal::registerFactory();
    ConfigurationSet::getInstance().setSection(
        "FeaturedModal", JsonArray(R"([{"modalId":"sale","jsonFile":"promo.json",
                                        "jsonActions":"{\"buy\":[[\"grant\",\"gems\"]]}"}])").node());
    FeaturedModalManager::getInstance().configReady();
    Dialogs dialogs;
    auto open = std::make_shared<ViewController>();
    manager().pushViewController(open, false);

    TestSupport::LogCapture log;
    Notif::NC<Notif::Generic>::instance().post(ShowFeaturedModalNote{"unknown"});
    EXPECT_TRUE(log.contains("Featured modal not found: unknown"));
    Notif::NC<Notif::Generic>::instance().post(ShowFeaturedModalNote{"sale"});
    EXPECT_EQ(manager().queuedCount(), 1u);
    manager().removeViewController(open.get());
    auto* modal = manager().getViewControllerOfType<FeaturedModal>();
    ASSERT_NE(modal, nullptr);

    env->game.actions.clear();
    modal->onButtonTapped(AugmentedNode::findChild<Button>(modal->getView(), "buy"));
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_EQ(env->game.actions, (std::vector<std::string>{"grant(gems)"}));
    ConfigurationSet::getInstance().clear();
}

}  // namespace
