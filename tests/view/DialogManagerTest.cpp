#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "ViewTestSupport.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "core/EngineServices.h"
#include "view/DialogManager.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "view/DialogNotes.h"
#include "view/SlideShow.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace {

using namespace Vrn;

// The alerts of the tests: plain screens named after their texts.
class Alert : public ViewController {
public:
    Alert(const std::string& title, const std::string& text, bool closeable)
    {
        setName(title + "|" + text + (closeable ? "" : "|fixed"));
    }
};

class TestDialogManager : public DialogManager {
public:
    std::vector<std::string> calls;

    void onPlayerLevelChanged(const PlayerLevelChangedNote&) override { calls.push_back("level"); }
    void onGoalStarted(const GoalStartedNote&) override { calls.push_back("goalStarted"); }
    void showPremiumCurrency(const std::string& p) override { calls.push_back("premium " + p); }
    void showRegularCurrency(const std::string& p) override { calls.push_back("regular " + p); }
};

class DialogManagerTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        saved = engineServices().createGenericModal;
        engineServices().createGenericModal = [](const std::string& title, const std::string& text,
                                                 std::function<void()>, int closeable, const std::string&, int) {
            return std::shared_ptr<ViewController>(std::make_shared<Alert>(title, text, closeable != 0));
        };
        viewFiles = Hooks::registry().readFile;
        env = std::make_unique<ModelTest::Environment>();
        player = std::make_unique<ModelTest::TestPlayer>();
    }
    void TearDown() override
    {
        player.reset();
        env.reset();
        engineServices().createGenericModal = saved;
        manager().reset();
        scene->release();
        ViewTest::TearDown();
    }
    static ViewControllerManager& manager() { return ViewControllerManager::getInstance(); }
    static Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }
    std::vector<std::string> stack() const
    {
        std::vector<std::string> names;
        for (const auto& controller : manager().getViewControllers()) names.push_back(controller->getName());
        return names;
    }

    sg::Scene* scene = nullptr;
    decltype(EngineServices::createGenericModal) saved;
    Hooks::FileReader viewFiles = nullptr;  // the view tests' files, which the model's environment hides
    std::unique_ptr<ModelTest::Environment> env;
    std::unique_ptr<ModelTest::TestPlayer> player;
};

TEST_F(DialogManagerTest, NewManagerListensToTheBaseNotesOnlyUntilItsReset)
{
    TestDialogManager dialogs;
    nc().post(PlayerLevelChangedNote{player.get()});
    EXPECT_TRUE(dialogs.calls.empty());

    // Two losses push two alerts, one above the other.
    nc().post(RealtimeConnectionLost{});
    nc().post(RealtimeConnectionLost{});
    EXPECT_EQ(stack(), (std::vector<std::string>{"ENGINE_CONNECTION_LOST_TITLE|ENGINE_REALTIME_CONNECTION_LOST",
                                                 "ENGINE_CONNECTION_LOST_TITLE|ENGINE_REALTIME_CONNECTION_LOST"}));
}

TEST_F(DialogManagerTest, ResetsLeaveOneSubscriptionPerNote)
{
    TestDialogManager dialogs;
    dialogs.reset(*player);
    dialogs.reset(*player);
    nc().post(PlayerLevelChangedNote{player.get()});
    nc().post(RealtimeConnectionLost{});
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"level"}));
    EXPECT_EQ(stack().size(), 1u);
}

TEST_F(DialogManagerTest, AlertsArePushedWithTheirTexts)
{
    TestDialogManager dialogs;
    dialogs.showPurchaseFailed();
    dialogs.showConfirmSell();
    nc().post(ShowFeaturedModalNote{""});
    EXPECT_EQ(stack(), (std::vector<std::string>{"Purchase Failed|Please try again later",
                                                 "Confirm Sell|Override in subclass"}));
    EXPECT_EQ(manager().queuedCount(), 0u);
}

TEST_F(DialogManagerTest, StartedSlideShowsReplaceEachOtherAndAnEmptyIdOnlyEnds)
{
    Hooks::registry().readFile = viewFiles;
    viewtest::writeCacheFile("bare.json", R"({"view":{"children":[]}})");
    viewtest::writeCacheFile("tour.json", R"({"slides":{"start":{"jsonFile":"bare.json"}}})");
    JsonCache::registry().clear();
    TestDialogManager dialogs;
    const std::string tour = "tour.json";
    nc().post(StartSlides{tour});
    SlideShow* first = dialogs.getSlideShow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(manager().getOverlayViewController());
    nc().post(StartSlides{tour});
    EXPECT_NE(dialogs.getSlideShow(), nullptr);

    // A completed goal without a show of its own ends the started one and starts nothing.
    nc().post(GoalComplete{player.get(), nullptr});
    EXPECT_EQ(dialogs.getSlideShow(), nullptr);
    EXPECT_FALSE(manager().getOverlayViewController());

    nc().post(StartSlides{tour});
    const std::string none;
    nc().post(StartSlides{none});
    EXPECT_EQ(dialogs.getSlideShow(), nullptr);
    dialogs.onButtonTapped("okButton");  // no goal slide show: nothing
}

TEST_F(DialogManagerTest, NothingReachesADestroyedManager)
{
    auto dialogs = std::make_unique<TestDialogManager>();
    dialogs->reset(*player);
    dialogs.reset();
    nc().post(PlayerLevelChangedNote{player.get()});
    nc().post(RealtimeConnectionLost{});
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(manager().queuedCount(), 0u);
}

}  // namespace
