// The game's message box on the screens' stage: its texts, the buttons of each style, the
// callbacks by index, the default and given labels, and the buttons the layout must hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GenericModalLayout.h"
#include "ScreenStage.h"
#include "ZOGenericModal.h"
#include "common/Localization/LocalDataManager.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/View.h"

using namespace Vrn;

namespace {

class ZOGenericModalTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        writeLayout(ZOGenericModal::kLayoutFile, screentest::kGenericModalLayout);
    }
    // Pushed and filled.
    void show(const std::shared_ptr<ZOGenericModal>& modal)
    {
        manager().pushViewController(modal, false);
        ASSERT_TRUE(waitFor([&] { return text(*modal, "titleLabel") == modal->title(); }));
    }
    static std::string text(const ZOGenericModal& modal, const char* name)
    {
        Label* label = modal.getView() ? AugmentedNode::findChild<Label>(modal.getView(), name) : nullptr;
        if (!label) return "<none>";
        // A label drawn with a platform font keeps its text in its platform label.
        return label->getSystemLabel() ? label->getSystemLabel()->getText() : label->getText();
    }
    static Button* button(const ZOGenericModal& modal, const char* name)
    {
        return AugmentedNode::findChild<Button>(modal.getView(), name);
    }
    static bool visible(const ZOGenericModal& modal, const char* name)
    {
        return AugmentedNode::findChild<sg::Node>(modal.getView(), name)->isVisible();
    }
    bool isShown(const ZOGenericModal& modal) const
    {
        for (const auto& controller : manager().getViewControllers())
            if (controller.get() == &modal) return true;
        return false;
    }
};

TEST_F(ZOGenericModalTest, TextsAndTheButtonsOfEachStyle)
{
    struct Case {
        int style;
        bool center, left, right;
    };
    for (const Case c : {Case{0, true, false, false}, Case{1, false, true, true}, Case{2, false, false, false}}) {
        auto modal = std::make_shared<ZOGenericModal>("Title", "The message", c.style, "ConfigConfirm");
        show(modal);
        EXPECT_EQ(text(*modal, "label_description_long"), "The message");
        EXPECT_FALSE(visible(*modal, "label_description"));
        EXPECT_TRUE(visible(*modal, "label_description_long"));
        EXPECT_FALSE(visible(*modal, "center_btn_locked"));
        EXPECT_EQ(visible(*modal, "ok_center_btn"), c.center) << c.style;
        EXPECT_EQ(visible(*modal, "ok_left_btn"), c.left) << c.style;
        EXPECT_EQ(visible(*modal, "cancel_right_button"), c.right) << c.style;
        manager().removeViewController(modal.get());
    }
}

TEST_F(ZOGenericModalTest, AButtonWithoutCallbackClosesWithTheDisappearEffect)
{
    auto modal = std::make_shared<ZOGenericModal>("Title", "Text", 0, "");
    show(modal);
    effects.clear();
    tap(button(*modal, "ok_center_btn"));
    EXPECT_FALSE(isShown(*modal));
    EXPECT_EQ(effects, (std::vector<std::string>{"modalDisappear"}));
}

TEST_F(ZOGenericModalTest, CallbacksRunByIndexThenTheModalGoesWithoutTheEffect)
{
    std::vector<std::string> runs;
    for (const char* name : {"ok_left_btn", "cancel_right_button"}) {
        auto modal = std::make_shared<ZOGenericModal>("Title", "Text", 1, "");
        modal->setButtonCallbacks([&] { runs.push_back("dropped"); }, [&] { runs.push_back("dropped"); });
        // The second pair replaces the first; the callback sees the modal still shown.
        modal->setButtonCallbacks([&, m = modal.get()] { runs.push_back(std::string("confirm ") + (isShown(*m) ? "shown" : "gone")); },
                                  [&] { runs.push_back("cancel"); });
        show(modal);
        effects.clear();
        tap(button(*modal, name));
        EXPECT_FALSE(isShown(*modal)) << name;
        EXPECT_TRUE(effects.empty()) << name;
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"confirm shown", "cancel"}));
}

TEST_F(ZOGenericModalTest, AnEmptyCallbackOnlyClosesAndAThrowingOneLeavesTheModal)
{
    auto modal = std::make_shared<ZOGenericModal>("Title", "Text", 1, "");
    modal->setButtonCallbacks({}, [] { throw std::runtime_error("refused"); });
    show(modal);
    EXPECT_THROW(modal->onButton(1), std::runtime_error);
    EXPECT_TRUE(isShown(*modal)) << "removed only after the callback returned";
    effects.clear();
    tap(button(*modal, "ok_left_btn"));
    EXPECT_FALSE(isShown(*modal));
    EXPECT_TRUE(effects.empty());
}

TEST_F(ZOGenericModalTest, LabelsDefaultToTheLocalisedTextsAndGoToBothStyles)
{
    LocalDataManager& local = LocalDataManager::getInstance();
    auto plain = std::make_shared<ZOGenericModal>("Title", "Text", 1, "");
    show(plain);
    EXPECT_EQ(text(*plain, "label_ok2"), local.localize("GAME_OK"));
    EXPECT_EQ(text(*plain, "center_label_ok2"), local.localize("GAME_OK"));
    EXPECT_EQ(text(*plain, "label_cancel1"), local.localize("GAME_NAH"));
    manager().removeViewController(plain.get());

    auto labelled = std::make_shared<ZOGenericModal>("Title", "Text", 0, "");
    labelled->setButtonLabels("Sure", "");
    show(labelled);
    EXPECT_EQ(text(*labelled, "label_ok2"), "Sure");
    EXPECT_EQ(text(*labelled, "center_label_ok2"), "Sure");
    EXPECT_EQ(text(*labelled, "label_cancel1"), local.localize("GAME_NAH"));
}

TEST_F(ZOGenericModalTest, OpeningAndClosingAreHeardUnderItsControllerName)
{
    hearScreens({"GenericModal"});
    auto modal = std::make_shared<ZOGenericModal>("Title", "Text", 0, "IAPFailModal");
    show(modal);
    tap(button(*modal, "ok_center_btn"));
    EXPECT_EQ(heard(), (std::vector<std::string>{"ModalOpened-GenericModal.wav", "ModalClosed-GenericModal.wav"}));
}

TEST_F(ZOGenericModalTest, OutsideRequestsCloseItOnlyWhileClosable)
{
    auto modal = std::make_shared<ZOGenericModal>("Title", "Text", 2, "");
    show(modal);
    modal->setClosable(false);
    modal->dismiss();
    modal->closeIfAllowed();
    EXPECT_TRUE(isShown(*modal));
    modal->setClosable(true);
    effects.clear();
    modal->dismiss();
    EXPECT_FALSE(isShown(*modal));
    EXPECT_TRUE(effects.empty()) << "no back effect";
}

TEST_F(ZOGenericModalTest, TheLayoutMustHoldTheThreeButtons)
{
    for (const char* missing : {"ok_left_btn", "ok_center_btn", "cancel_right_button"}) {
        std::string layout = screentest::kGenericModalLayout;
        const std::string quoted = std::string("\"") + missing + "\"";
        layout.replace(layout.find(quoted), quoted.size(), "\"renamed\"");
        writeLayout(ZOGenericModal::kLayoutFile, layout);
        auto modal = std::make_shared<ZOGenericModal>("Title", "Text", 0, "");
        std::string failure = "no failure";
        try {
            manager().pushViewController(modal, false);
            waitFor([&] { return false; });
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
        EXPECT_NE(failure.find(std::string("Child '") + missing + "' not found"), std::string::npos) << failure;
        manager().reset();
        manager().setViewLayer(scene);
    }
}

}  // namespace
