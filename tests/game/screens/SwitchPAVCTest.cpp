// The play-area switch screen on the screens' stage: its bar follows the time curve by frames
// and catches up with the wall clock after a stall, the ready note closes it, its layout goes
// through the layout overrides, and its layout must hold the bar.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoadingProgressBar.h"
#include "ScreenStage.h"
#include "SwitchPAVC.h"
#include "UIJsonOverrideManager.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "core/ServerClock.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/View.h"

using namespace Vrn;

namespace {

class SwitchPAVCTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        ServerClock::setWallClock([this] { return now; });
        // The scene runs, so the bar's frames are delivered.
        scene->onEnterScene();
        writeLayout(SwitchPAVC::kDefaultLayout, R"({"view":{"children":[
            {"class":"progress-linear","name":"progressBar","image":"tile.png","width":40,"height":4}]}})");
    }
    void TearDown() override
    {
        ServerClock::setWallClock({});
        manager().reset();
        scene->onExitScene();
        ScreenStage::TearDown();
    }
    std::shared_ptr<SwitchPAVC> shown()
    {
        auto screen = std::make_shared<SwitchPAVC>();
        manager().pushViewController(screen, false);
        EXPECT_TRUE(waitFor([&] { return bar(*screen) != nullptr; }));
        return screen;
    }
    static ProgressLinear* bar(const SwitchPAVC& screen)
    {
        return AugmentedNode::findChild<ProgressLinear>(screen.getView(), "progressBar");
    }
    bool isShown(const SwitchPAVC& screen) const { return manager().getViewControllerOfType<SwitchPAVC>() == &screen; }

    int64_t now = 1000000;
};

TEST_F(SwitchPAVCTest, TheCurveReachesEightyPercentAfterFourSecondsAndNeverAll)
{
    struct Point {
        double seconds, fraction;
    };
    for (const Point p : {Point{0, 0}, Point{1, 0.331}, Point{2, 0.553}, Point{4, 0.8}, Point{8, 0.96}, Point{30, 1.0}})
        EXPECT_NEAR(LoadingProgressBar::fractionAt(p.seconds), p.fraction, 0.001) << p.seconds;
    EXPECT_LT(LoadingProgressBar::fractionAt(30), 1.0);
    EXPECT_NEAR(LoadingProgressBar::kRate, 4.023627159899235e-06, 1e-15);
}

TEST_F(SwitchPAVCTest, TheBarFollowsFramesAndCatchesUpAfterAStall)
{
    auto screen = shown();
    // Frames stop for four seconds: the next short frame sets the elapsed time to the wall clock.
    now += 4;
    tick(0.01f);
    EXPECT_NEAR(bar(*screen)->getPercentage(), 80.0, 0.01);
    // Frames keep up: the elapsed time follows them.
    tick(1.0f);
    EXPECT_NEAR(bar(*screen)->getPercentage(), LoadingProgressBar::fractionAt(5.0) * 100.0, 0.01);
    // Less than a second behind the wall clock is no stall.
    now += 2;
    tick(0.5f);
    EXPECT_NEAR(bar(*screen)->getPercentage(), LoadingProgressBar::fractionAt(5.5) * 100.0, 0.01);
}

TEST_F(SwitchPAVCTest, TheReadyNoteClosesIt)
{
    auto screen = shown();
    effects.clear();
    Notif::NC<Notif::Generic>::instance().post(CombatReadyNote{});
    EXPECT_FALSE(isShown(*screen));
    EXPECT_EQ(effects, (std::vector<std::string>{"modalDisappear"}));
    // A screen that is gone hears nothing more.
    screen.reset();
    Notif::NC<Notif::Generic>::instance().post(CombatReadyNote{});
}

TEST_F(SwitchPAVCTest, ItsLayoutGoesThroughTheOverrides)
{
    writeLayout("switch_event.json", R"({"view":{"children":[
        {"class":"view","name":"event_look"},
        {"class":"progress-linear","name":"progressBar","image":"tile.png","width":40,"height":4}]}})");
    ConfigurationSet& set = ConfigurationSet::getInstance();
    set.setSection("UIJSONOverride",
                   JsonArray(R"([{"eventId": "default", "objectId": "SwitchPA", "filename": "switch_event.json"}])").node());
    UIJson::OverrideManager::instance().configReady();
    auto screen = shown();
    EXPECT_NE(AugmentedNode::findChild<View>(screen->getView(), "event_look"), nullptr);
    set.clear();
    UIJson::OverrideManager::instance().configReady();
}

TEST_F(SwitchPAVCTest, TheLayoutMustHoldTheBar)
{
    auto screen = std::make_shared<SwitchPAVC>();
    try {
        screen->setProgress(50.0f);
        ADD_FAILURE() << "set without a bar";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Child 'progressBar' not found"), std::string::npos) << error.what();
    }
}

}  // namespace
