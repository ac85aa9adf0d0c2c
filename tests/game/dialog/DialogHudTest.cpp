// What the dialog manager shows for HUD dialogue, quests, resources, visits and login: the rows
// of each note, the visit screen alone on the stack, alerts that open and close, HUD dialogues in
// place or in their own modal and taken down again, and the sign-in error texts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../hints/HintBubbleStage.h"
#include "../screens/GenericModalLayout.h"
#include "DialogFixture.h"
#include "HintContextModal.h"
#include "ZOErrorModal.h"
#include "ZOGenericModal.h"
#include "ZOPlayerServices.h"
#include "biz/LoginError.h"
#include "common/Localization/LocalDataManager.h"
#include "view/Button.h"

using namespace Vrn;
using dialogtest::arg;

namespace {

using DialogHudTest = dialogtest::DialogFixture;

bool onStack(const ViewController* controller)
{
    for (const auto& shown : ViewControllerManager::getInstance().getViewControllers())
        if (shown.get() == controller) return true;
    return false;
}

TEST_F(DialogHudTest, EachNoteShowsItsScreenPushedOrQueuedWithItsArguments)
{
    NotEnoughResourcesNote shortfall;
    shortfall.callback = [](bool) {};
    shortfall.flag = true;
    expectRows({
        {"missions", [&] { return post(ShowProceduralMissionsNote{}); }, "push", "Vrn::QuestManagerVC", {}},
        {"goal info", [&] { return post(ShowGoalInfoNote{}); }, "push", "Vrn::QuestManagerVC", {}},
        {"vouchers", [&] { return post(ShowVoucherPurchaseNote{}); }, "queue", "Vrn::VoucherPurchaseVC", {}},
        {"shortfall", [&] { return post(shortfall); }, "push", "Vrn::NotEnoughResourcesViewController",
         {arg(shortfall.result), arg(shortfall.tracking), "callback", arg(shortfall.controller), "true"}},
    });
}

TEST_F(DialogHudTest, LoginAndGenericAlertsAppearAtOnceWithTheirTitlesAndNames)
{
    const std::string loginTitle = LocalDataManager::getInstance().localize("ENGINE_LOGIN_ERROR_TITLE");
    LoginError error;
    error.type = LoginError::None;
    error.message = "denied";
    struct Row {
        const char* name;
        std::function<std::vector<dialogtest::Shown>()> post;
        std::string title, message, modalName;
    };
    const Row rows[] = {
        {"connect", [&] { return post(ShowLoginConnectError{&error}); }, loginTitle, "\n\ndenied", "LoginErrorModal"},
        {"login", [&] { return post(ShowLoginErrorNote{"Try again"}); }, loginTitle, "Try again", "LoginErrorModal"},
        {"empty login", [&] { return post(ShowLoginErrorNote{""}); }, loginTitle, "", "LoginErrorModal"},
        {"generic", [&] { return post(ShowGenericModalNote{"Config changed"}); }, "", "Config changed", "ConfigConfirm"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto alert = row.post();
        expectShown(alert, "push", "Vrn::ZOGenericModal");
        auto& modal = dynamic_cast<ZOGenericModal&>(*alert[0].controller);
        EXPECT_EQ(modal.title(), row.title);
        EXPECT_EQ(modal.message(), row.message);
        EXPECT_EQ(modal.modalName(), row.modalName);
        EXPECT_EQ(modal.buttonStyle(), ZOGenericModal::kStyleSingle);
        manager().removeViewController(&modal);
    }
}

TEST_F(DialogHudTest, AGenericAlertAndAGenericModalOpenAndCloseByTheirButton)
{
    writeLayout(ZOGenericModal::kLayoutFile, screentest::kGenericModalLayout);
    for (const bool alert : {true, false}) {
        SCOPED_TRACE(alert ? "alert" : "generic");
        if (alert)
            Notif::NC<Notif::Generic>::instance().post(GenericAlertNote{"Oops", "It broke"});
        else
            Notif::NC<Notif::Generic>::instance().post(ShowGenericModalNote{"Config changed"});
        const std::shared_ptr<ViewController> top = manager().getTopViewController();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(dynamic_cast<ZOErrorModal*>(top.get()) != nullptr, alert);
        auto* modal = dynamic_cast<ZOGenericModal*>(top.get());
        ASSERT_NE(modal, nullptr);
        ASSERT_TRUE(waitFor([&] { return modal->getView() && AugmentedNode::findChild<Button>(modal->getView(), "ok_center_btn"); }));
        tap(AugmentedNode::findChild<Button>(modal->getView(), "ok_center_btn"));
        run(1.0f);
        EXPECT_FALSE(onStack(top.get()));
    }
}

TEST_F(DialogHudTest, TheVisitScreenClosesEveryScreenBeforeItShows)
{
    auto first = std::make_shared<dialogtest::HolderVC>();
    auto second = std::make_shared<dialogtest::HolderVC>();
    manager().pushViewController(first, false);
    manager().pushViewController(second, false);
    Notif::NC<Notif::Generic>::instance().post(ShowSocialTransitionNote{[] {}});
    ASSERT_EQ(manager().getViewControllers().size(), 1u);
    const auto& visit = manager().getViewControllers().front();
    EXPECT_EQ(dialogtest::classOf(*visit), "Vrn::VisitViewController");
    EXPECT_EQ(dynamic_cast<PendingScreenVC&>(*visit).arguments(), std::vector<std::string>{"callback"});
}

// The campus HUD as the root with a HUD dialogue record, and the game's dialog manager.
class HudDialogueNotesTest : public hintstest::HintBubbleStage {
protected:
    void SetUp() override
    {
        HintBubbleStage::SetUp();
        ZOPlayerServices::setLocal(player.get());
        dialogs.reset(*player);
        makeHud();
        dialogues(R"([{"id": "hello", "local:text": "SHORT"}])");
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(&dialogs);
        ZOPlayerServices::setLocal(nullptr);
        HintBubbleStage::TearDown();
    }
    static void postDialogue(bool forced)
    {
        ShowHUDDialogueNote note;
        note.dialogueId = "hello";
        note.isModal = forced;
        Notif::NC<Notif::Generic>::instance().post(note);
    }
    ZODialogManager dialogs;
};

TEST_F(HudDialogueNotesTest, ShownInPlaceInTheHudOrInItsOwnModalWhenForcedAndHiddenFromBoth)
{
    postDialogue(false);
    ASSERT_NE(hud->shownHintDialogue(), nullptr);
    EXPECT_EQ(hud->shownHintDialogue()->m_id, "hello");
    EXPECT_EQ(manager().firstViewControllerOfType<HintContextModal>(), nullptr);

    postDialogue(true);
    HintContextModal* modal = manager().firstViewControllerOfType<HintContextModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal, hud->hintModal().get());

    Notif::NC<Notif::Generic>::instance().post(HideHUDDialogueNote{"hello"});
    EXPECT_EQ(manager().firstViewControllerOfType<HintContextModal>(), nullptr);
    EXPECT_EQ(hud->shownHintDialogue(), nullptr);

    // With no HUD dialogue anywhere nothing changes.
    const std::size_t stacked = manager().getViewControllers().size();
    Notif::NC<Notif::Generic>::instance().post(HideHUDDialogueNote{"hello"});
    EXPECT_EQ(manager().getViewControllers().size(), stacked);
}

TEST_F(HudDialogueNotesTest, SignInErrorTextsByKindAndProvider)
{
    texts(R"({"ENGINE_LOGIN_ERROR_BAD_CREDENTIALS": {"en_US": "Bad %1% sign-in"},
              "ENGINE_LOGIN_ERROR_GOOGLE_PLAY_SERVICES_NEEDS_UPDATE": {"en_US": "Update %1%"},
              "ENGINE_LOGIN_ERROR_UNKNOWN": {"en_US": "Unknown"}})");
    struct Case {
        int32_t provider, type;
        std::string message, expected;
    };
    const Case cases[] = {
        {0, LoginError::None, "", ""},
        {0, LoginError::None, "m", "\n\nm"},
        {1, LoginError::BadCredentials, "", "Bad Google sign-in"},
        {2, LoginError::BadCredentials, "why", "Bad  sign-in\n\nwhy"},
        {1, LoginError::PlayServicesNeedsUpdate, "", "Update %1%"},
        {0, LoginError::Unknown, "", "Unknown"},
        {0, 42, "", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.provider) + "/" + std::to_string(c.type));
        EXPECT_EQ(loginErrorMessage(LoginError{c.provider, c.type, c.message}), c.expected);
    }
}

}  // namespace
