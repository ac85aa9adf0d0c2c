// The game's error box on the screens' stage: the default title, the engine's button texts,
// refusing requests from outside, and a closing heard as "confirmTapped".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenStage.h"
#include "ZOErrorModal.h"
#include "common/Localization/LocalDataManager.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/View.h"

using namespace Vrn;

namespace {

class ZOErrorModalTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        writeLayout(ZOGenericModal::kLayoutFile, R"({"view":{"children":[
            {"class":"label","name":"titleLabel","text":"-"},
            {"class":"button","name":"ok_left_btn","image":"tile.png","width":8,"height":8,"children":[
                {"class":"label","name":"label_ok2","text":"-"}]},
            {"class":"button","name":"ok_center_btn","image":"tile.png","left":20,"width":8,"height":8,"children":[
                {"class":"label","name":"center_label_ok2","text":"-"}]},
            {"class":"button","name":"cancel_right_button","image":"tile.png","left":40,"width":8,"height":8,
                "children":[{"class":"label","name":"label_cancel1","text":"-"}]}]}})");
    }
    std::shared_ptr<ZOErrorModal> shown(const std::string& title, int style)
    {
        auto modal = std::make_shared<ZOErrorModal>(title, "It broke", style);
        manager().pushViewController(modal, false);
        EXPECT_TRUE(waitFor([&] { return text(*modal, "titleLabel") != "-"; }));
        return modal;
    }
    static std::string text(const ZOErrorModal& modal, const char* name)
    {
        Label* label = AugmentedNode::findChild<Label>(modal.getView(), name);
        if (!label) return "<none>";
        // A label drawn with a platform font keeps its text in its platform label.
        return label->getSystemLabel() ? label->getSystemLabel()->getText() : label->getText();
    }
    static bool isShown(const ZOErrorModal& modal) { return manager().getViewControllerOfType<ZOErrorModal>() == &modal; }
};

TEST_F(ZOErrorModalTest, TitleLabelsAndNames)
{
    LocalDataManager& local = LocalDataManager::getInstance();
    auto untitled = shown("", 0);
    EXPECT_EQ(untitled->title(), local.localize("GAME_ERROR_MODAL_TITLE"));
    EXPECT_EQ(text(*untitled, "titleLabel"), untitled->title());
    EXPECT_EQ(untitled->getName(), "ZOErrorModal");
    EXPECT_EQ(untitled->modalName(), "ZOErrorModal");
    EXPECT_EQ(text(*untitled, "center_label_ok2"), local.localize("ENGINE_OK_BUTTON_TEXT"));
    EXPECT_EQ(text(*untitled, "label_cancel1"), local.localize("ENGINE_HELP_BUTTON_TEXT"));
    EXPECT_TRUE(untitled->getView()->isForceSync()) << "labels render at once";
    EXPECT_TRUE(AugmentedNode::findChild<Button>(untitled->getView(), "ok_center_btn")->isVisible());
    EXPECT_FALSE(AugmentedNode::findChild<Button>(untitled->getView(), "ok_left_btn")->isVisible());
    manager().removeViewController(untitled.get());

    auto titled = shown("Server down", 0);
    EXPECT_EQ(text(*titled, "titleLabel"), "Server down");
}

TEST_F(ZOErrorModalTest, OnlyItsButtonClosesItAndTheClosingConfirms)
{
    hearScreens({"ZOErrorModal"});
    auto modal = shown("Oops", 0);
    modal->dismiss();
    modal->closeIfAllowed();
    EXPECT_TRUE(isShown(*modal));
    effects.clear();
    tap(AugmentedNode::findChild<Button>(modal->getView(), "ok_center_btn"));
    EXPECT_FALSE(isShown(*modal));
    EXPECT_EQ(effects, (std::vector<std::string>{"confirmTapped", "modalDisappear"}));
    EXPECT_EQ(heard(), (std::vector<std::string>{"ModalOpened-ZOErrorModal.wav"})) << "opened, never closed";

    // With callbacks: the callback, then the removal, heard only as "confirmTapped".
    bool help = false;
    auto helped = std::make_shared<ZOErrorModal>("Oops", "It broke", 1);
    helped->setButtonCallbacks({}, [&] { help = true; });
    manager().pushViewController(helped, false);
    ASSERT_TRUE(waitFor([&] { return text(*helped, "titleLabel") == "Oops"; }));
    effects.clear();
    tap(AugmentedNode::findChild<Button>(helped->getView(), "cancel_right_button"));
    EXPECT_TRUE(help);
    EXPECT_FALSE(isShown(*helped));
    EXPECT_EQ(effects, (std::vector<std::string>{"confirmTapped"}));
}

}  // namespace
