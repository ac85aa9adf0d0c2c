#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "base/Director.h"
#include "common/Notif/NC.h"
#include "core/EngineServices.h"
#include "deco/DecoDialogManager.h"
#include "model/ModelFixtures.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace {

using namespace Vrn;

class Alert : public ViewController {
public:
    Alert(const std::string& title, const std::string& text) { setName(title + "|" + text); }
};

class TestDialogManager : public DecoDialogManager {
public:
    std::vector<std::string> calls;

    void onPlayerLevelChanged(const PlayerLevelChangedNote&) override { calls.push_back("level"); }
    void onGoalStarted(const GoalStartedNote&) override {}
    void showPremiumCurrency(const std::string&) override {}
    void showRegularCurrency(const std::string&) override {}
    void onNotEnoughMoney(const NotEnoughMoneyNote&) override { calls.push_back("money"); }
    void showBoosterPack(const std::string&) override {}
    void showInventory() override {}
    void showShopTab(const std::string&) override {}
    void showShopItem(const std::string&) override {}
    void buyNow(const std::string&) override {}
};

class DecoDialogManagerTest : public ::testing::Test {
protected:
    DecoDialogManagerTest()
    {
        sg::Director::getInstance();
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        saved = engineServices().createGenericModal;
        engineServices().createGenericModal = [](const std::string& title, const std::string& text,
                                                 std::function<void()>, int, const std::string&, int) {
            return std::shared_ptr<ViewController>(std::make_shared<Alert>(title, text));
        };
    }
    ~DecoDialogManagerTest() override
    {
        engineServices().createGenericModal = saved;
        manager().reset();
        scene->release();
    }
    static ViewControllerManager& manager() { return ViewControllerManager::getInstance(); }
    static Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }
    std::vector<std::string> stack() const
    {
        std::vector<std::string> names;
        for (const auto& controller : manager().getViewControllers()) names.push_back(controller->getName());
        return names;
    }

    ModelTest::Environment env;
    ModelTest::TestPlayer player;
    sg::Scene* scene = nullptr;
    decltype(EngineServices::createGenericModal) saved;
};

TEST_F(DecoDialogManagerTest, GiftFailuresAndLackOfFundsComeWithTheReset)
{
    TestDialogManager dialogs;
    nc().post(ShowGiftFailed{"over the limit"});
    nc().post(NotEnoughMoneyNote{&player});
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(stack().empty());

    dialogs.reset(player);
    dialogs.reset(player);
    ModelTest::TestPlayer other;
    nc().post(NotEnoughMoneyNote{&player});
    nc().post(NotEnoughMoneyNote{&other});
    nc().post(PlayerLevelChangedNote{&player});
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"money", "level"}));
}

TEST_F(DecoDialogManagerTest, GiftFailuresWaitBehindTheOpenScreens)
{
    TestDialogManager dialogs;
    dialogs.reset(player);
    dialogs.showGenericModal("Open", "screen", nullptr, true);
    nc().post(ShowGiftFailed{""});
    nc().post(ShowGiftFailed{"over the limit"});
    nc().post(ShowGiftFailed{"again"});
    EXPECT_EQ(manager().queuedCount(), 2u);
    EXPECT_EQ(stack(), (std::vector<std::string>{"Open|screen"}));
    manager().popViewController();
    EXPECT_EQ(stack(), (std::vector<std::string>{"ENGINE_GIFT_NOT_COLLECTED|over the limit"}));
    manager().popViewController();
    EXPECT_EQ(stack(), (std::vector<std::string>{"ENGINE_GIFT_NOT_COLLECTED|again"}));
}

}  // namespace
