// The dialog manager's own operations: the money shortfall by the tuning switches, the currency
// stores, the shop and inventory requests without a HUD, HUD dialogues in place or in a modal, the
// lowest controller of a class on the stack and the table builder's lookups.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../hints/HintBubbleStage.h"
#include "DialogFixture.h"
#include "GameLogicParameters.h"
#include "HintContextParams.h"
#include "TableViewBuilder.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"
#include "model/Wallet.h"

namespace dialogtest {
namespace {

class DialogOperationsTest : public DialogFixture {
protected:
    void TearDown() override
    {
        Vrn::GameLogicParameters::resetForTesting();
        DialogFixture::TearDown();
    }
    // A shortfall of the local player; answers holds what the callback was given.
    std::vector<Shown> shortfall(int64_t premium, int64_t regular)
    {
        result.missing = Vrn::WalletPrice();
        if (premium) result.missing.setAmount("premium", premium);
        if (regular) result.missing.setAmount("regular", regular);
        return post(Vrn::NotEnoughMoneyNote{player.get(), &result, &callback});
    }
    Vrn::Wallet::canSpendResult result;
    std::vector<bool> answers;
    std::function<void(bool)> callback = [this](bool paid) { answers.push_back(paid); };
};

TEST_F(DialogOperationsTest, AShortfallOpensThePurchaseAndTheModalTheTuningSwitchesChoose)
{
    struct Case {
        int64_t premium, regular;
        bool premiumOffer, coinsOffer;
        std::string shown;
        std::vector<bool> answers;
    };
    const std::string purchase = "push Vrn::PurchaseController(" + arg(result.missing) + ", callback, true, "
                                 "notEnoughModal, ); ";
    const std::string tail = "(" + arg(&result) + ", callback)";
    const std::vector<Case> cases = {
        {0, 0, true, true, "push Vrn::NotEnoughMoneyModal" + tail, {false}},
        {5, 0, true, true, purchase + "push Vrn::NotEnoughMoneyModalWithOffer" + tail, {}},
        {5, 0, false, true, purchase + "push Vrn::NotEnoughMoneyModal" + tail, {}},
        {0, 3, false, true, purchase + "push Vrn::NotEnoughMoneyModalWithOffer" + tail, {}},
        {0, 3, true, false, purchase + "push Vrn::NotEnoughMoneyModal" + tail, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.premium) + " premium, " + std::to_string(c.regular) + " regular");
        auto& tuning = Vrn::GameLogicParameters::instance();
        tuning.showNotEnoughPremiumWithOffer = c.premiumOffer;
        tuning.showNotEnoughCoinsWithOffer = c.coinsOffer;
        answers.clear();
        EXPECT_EQ(describe(shortfall(c.premium, c.regular)), c.shown);
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(DialogOperationsTest, AShortfallOfAnotherPlayerReachesNoHandler)
{
    Vrn::ZOPlayer other;
    result.missing.setAmount("premium", 5);
    EXPECT_TRUE(post(Vrn::NotEnoughMoneyNote{&other, &result, &callback}).empty());
}

TEST_F(DialogOperationsTest, CurrencyStoresPushThePurchaseForTheirCurrencyAndReason)
{
    dialogs->showPremiumCurrency("hud");
    dialogs->showRegularCurrency("");
    const auto& stack = manager().getViewControllers();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(classOf(*stack[0]), "Vrn::PurchaseController");
    EXPECT_EQ(dynamic_cast<Vrn::PendingScreenVC&>(*stack[0]).arguments(), (std::vector<std::string>{"premium", "hud"}));
    EXPECT_EQ(dynamic_cast<Vrn::PendingScreenVC&>(*stack[1]).arguments(), (std::vector<std::string>{"regular", ""}));
}

TEST_F(DialogOperationsTest, ShopAndInventoryRequestsWithoutAHudAndTheEmptyHooksDoNothing)
{
    ASSERT_EQ(Vrn::HudController::current(), nullptr);
    dialogs->showShopTab("tab");
    dialogs->showShopItem("item");
    dialogs->buyNow("item");
    dialogs->showInventory();
    dialogs->showBoosterPack("pack");
    dialogs->onGoalStarted(Vrn::GoalStartedNote{});
    dialogs->onGoalComplete(Vrn::GoalComplete{});
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_EQ(manager().queuedCount(), 0u);
    EXPECT_TRUE(post(Vrn::ShowShopOfferNote{"item"}).empty());
}

TEST_F(DialogOperationsTest, TheFirstControllerOfAClassIsTheLowestOnTheStackNeverAQueuedOne)
{
    auto& vcm = manager();
    EXPECT_EQ(vcm.firstViewControllerOfType<Vrn::PendingScreenVC>(), nullptr);
    auto lower = std::make_shared<Vrn::PendingScreenVC>("lower", std::vector<std::string>{});
    auto upper = std::make_shared<Vrn::PendingScreenVC>("upper", std::vector<std::string>{});
    auto queued = std::make_shared<HolderVC>();
    vcm.pushViewController(std::make_shared<HolderVC>(), false);
    vcm.queueViewController(queued);
    EXPECT_EQ(vcm.firstViewControllerOfType<HolderVC>(), vcm.getViewControllers()[0].get());
    EXPECT_TRUE(vcm.isShownOrQueued<HolderVC>());
    EXPECT_FALSE(vcm.isShownOrQueued<Vrn::PendingScreenVC>());
    vcm.pushViewController(lower, false);
    vcm.pushViewController(upper, false);
    EXPECT_EQ(vcm.firstViewControllerOfType<Vrn::PendingScreenVC>(), lower.get());
    EXPECT_TRUE(vcm.hasViewControllerOfType<Vrn::PendingScreenVC>());
    EXPECT_EQ(vcm.viewControllersOfType<Vrn::PendingScreenVC>(),
              (std::vector<Vrn::PendingScreenVC*>{lower.get(), upper.get()}));
}

TEST_F(DialogOperationsTest, TheTableBuilderCountsItsElementsAndFailsLoudlyOutsideThemOrWithoutAFunction)
{
    Vrn::TableViewBuilder<int> builder;
    EXPECT_EQ(builder.numberOfCells(nullptr), 0);
    for (int index : {0, -1}) {
        const std::string expected = "Invalid key/index 'index' with value '" + std::to_string(index) +
                                     "' for container 'm_data'";
        EXPECT_NE(Vrn::TestSupport::failure([&] { builder.cellWidth(index, nullptr); }).find(expected),
                  std::string::npos);
        EXPECT_NE(Vrn::TestSupport::failure([&] { builder.cellHeight(index, nullptr); }).find(expected),
                  std::string::npos);
    }
    builder.m_data = {4, 9};
    builder.m_widthFunc = [](const int& element) { return float(element) * 2.0f; };
    EXPECT_EQ(builder.numberOfCells(nullptr), 2);
    EXPECT_EQ(builder.cellWidth(1, nullptr), 18.0f);
    EXPECT_EQ(builder.cellHeight(1, nullptr), 0.0f) << "the unmeasured layout";
    builder.m_heightFunc = nullptr;
    EXPECT_THROW(builder.cellHeight(0, nullptr), std::bad_function_call);
}

// HUD dialogues: in the HUD while it is the visible root, else a pushed modal.
class HudDialogueTest : public hintstest::HintBubbleStage {};

TEST_F(HudDialogueTest, ADialogueShowsInPlaceInTheVisibleHudAndInAModalWhenForcedOrHidden)
{
    makeHud();
    dialogues(R"([{"id": "hello", "local:text": "SHORT"}, {"id": "other", "local:text": "SHORT"}])");
    Vrn::detail::showHUDDialog(Vrn::HintContextParams(std::string("hello")), false);
    ASSERT_NE(hud->shownHintDialogue(), nullptr);
    EXPECT_EQ(hud->shownHintDialogue()->m_id, "hello");
    EXPECT_TRUE(manager().getViewControllers().empty());

    Vrn::detail::showHUDDialog(Vrn::HintContextParams(std::string("other")), true);
    ASSERT_EQ(manager().getViewControllers().size(), 1u);
    EXPECT_NE(dynamic_cast<Vrn::HintContextModal*>(manager().getViewControllers()[0].get()), nullptr);
    EXPECT_EQ(hud->shownHintDialogue()->m_id, "hello");

    hud->getView()->setVisible(false);
    Vrn::detail::showHUDDialog(Vrn::HintContextParams(std::string("other")), false);
    EXPECT_EQ(manager().getViewControllers().size(), 2u);
    EXPECT_EQ(manager().firstViewControllerOfType<Vrn::HintContextModal>(), manager().getViewControllers()[0].get());
}

TEST_F(HudDialogueTest, WithoutARootControllerNothingShows)
{
    dialogues(R"([{"id": "hello", "local:text": "SHORT"}])");
    Vrn::detail::showHUDDialog(Vrn::HintContextParams(std::string("hello")), true);
    EXPECT_TRUE(manager().getViewControllers().empty());
}

}  // namespace
}  // namespace dialogtest
