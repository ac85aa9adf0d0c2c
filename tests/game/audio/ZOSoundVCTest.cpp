#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "SoundTestSupport.h"
#include "ZOSoundCell.h"
#include "ZOSoundManager.h"
#include "ZOSoundVC.h"
#include "ZOSpinnerView.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "core/SoundManager.h"
#include "support/WavTone.h"
#include "view/Button.h"
#include "view/FeaturedModal.h"
#include "view/ScreenScale.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewTestSupport.h"

namespace {

using namespace Vrn;
using Strings = std::vector<std::string>;

// OpenAL's null device when the binary runs outside CTest.
const bool kNullDevice = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// A 20 x 20 button at (x, y) of its parent.
Button* addButton(sg::Node* parent, const std::string& name, float x = 10, float y = 10)
{
    Button* button = Button::create("button.png");
    button->setSizingStyle(SpriteFill);
    button->setAnchor(sg::Vec2(0, 0));
    button->setPositionFromVec2(sg::Vec2(x, y));
    button->setLayoutSize(20, 20);
    button->setAugmentedName(name);
    parent->attachChild(button);
    return button;
}

class ShopScreen : public ZOSoundVC {
public:
    explicit ShopScreen(const std::string& name = "ShopVC") : ZOSoundVC(name)
    {
        View* panel = View::createInParent(_view);
        panel->setAugmentedName("panel");
        buy = addButton(panel, "buy_btn");
        close = addButton(_view, "close_btn", 40, 40);
        back = addButton(_view, "back_btn", 40, 10);
    }
    Button* buy = nullptr;
    Button* close = nullptr;
    Button* back = nullptr;
};

class ZOSoundVCTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScreenScale::getContentScale();
        director->attachGLView(nullptr);
        viewtest::writePng("button.png", 8, 8, 200, 100, 50);
        for (const char* file : {"open.wav", "tap.wav", "anytap.wav", "closetap.wav", "closed.wav", "cell.wav"})
            viewtest::writeCacheFile(file, TestSupport::wavToneBytes());
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        soundtest::configure(R"({
            "Sounds": [{"soundId": "open", "filename": "open.wav"}, {"soundId": "tap", "filename": "tap.wav"},
                       {"soundId": "anytap", "filename": "anytap.wav"}, {"soundId": "closetap", "filename": "closetap.wav"},
                       {"soundId": "closed", "filename": "closed.wav"}, {"soundId": "cell", "filename": "cell.wav"}],
            "Playlist": [{"playlistId": "open", "soundIds": ["open"]}, {"playlistId": "tap", "soundIds": ["tap"]},
                         {"playlistId": "anytap", "soundIds": ["anytap"]}, {"playlistId": "closetap", "soundIds": ["closetap"]},
                         {"playlistId": "closed", "soundIds": ["closed"]}, {"playlistId": "cell", "soundIds": ["cell"]}],
            "SFX": [{"event": "ModalOpened", "objectId": "ShopVC", "playlistId": "open"},
                    {"event": "ButtonTapped", "objectId": "ShopVC", "playlistId": "tap"},
                    {"event": "ButtonTapped", "playlistId": "anytap"},
                    {"event": "ButtonTapped", "objectId": "ShopVC:close_btn", "playlistId": "closetap"},
                    {"event": "ButtonTapped", "objectId": "RecipeCell:craft_btn", "playlistId": "cell"},
                    {"event": "ModalClosed", "objectId": "ShopVC", "playlistId": "closed"},
                    {"event": "ModalOpened", "objectId": "promo1", "playlistId": "anytap"},
                    {"event": "ModalClosed", "objectId": "FeaturedModal", "playlistId": "cell"}]})");
        ZOSoundManager::instance().loadConfig();
        engine().unloadAllEffects();
    }
    void TearDown() override
    {
        manager().reset();
        scene->release();
        ViewTest::TearDown();
    }
    static ViewControllerManager& manager() { return ViewControllerManager::getInstance(); }
    static SoundManager& engine() { return *SoundManager::getInstance(); }

    // The files the audio engine played, most recent first (as far as its effect cache keeps).
    static Strings heard()
    {
        Strings files;
        for (const std::string& path : engine().cachedEffects()) files.push_back(path.substr(path.rfind('/') + 1));
        return files;
    }
    static std::string lastHeard()
    {
        const Strings files = heard();
        return files.empty() ? std::string() : files.front();
    }
    void tap(Button* button)
    {
        const sg::Vec2 at = button->nodePointToWorldSpace(sg::Vec2(5, 5));
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, at.x, 64.0f - at.y);
        button->onTouchBegan(touch);
        button->onTouchEnded(touch);
    }

    sg::Scene* scene = nullptr;
};

TEST_F(ZOSoundVCTest, AScreenSoundsItsOpeningItsTapsAndItsClosing)
{
    auto screen = std::make_shared<ShopScreen>();
    std::vector<std::string> order;
    ASSERT_TRUE(screen->setButtonCallback("buy_btn", [&] { order.push_back("bought after " + lastHeard()); }));
    ASSERT_TRUE(screen->setCloseButton("close_btn", true));

    manager().pushViewController(screen);
    EXPECT_EQ(lastHeard(), "open.wav");

    tap(screen->buy);
    EXPECT_EQ(order, (Strings{"bought after tap.wav"}));  // the sound goes out before the callback

    // The close button's tap sound comes before the screen closes with its own sound.
    tap(screen->close);
    EXPECT_TRUE(manager().getViewControllers().empty());
    const Strings files = heard();
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(files[0], "closed.wav");
    EXPECT_EQ(files[1], "closetap.wav");
}

TEST_F(ZOSoundVCTest, AScreenWithoutANameOfItsOwnMustNotBeShown)
{
    for (const char* name : {"default", ""}) {
        auto screen = std::make_shared<ShopScreen>(name);
        try {
            screen->viewDidAppear();
            ADD_FAILURE() << "shown as '" << name << "'";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("ZOSoundVC requires _name to be set."), std::string::npos);
        }
        EXPECT_NO_THROW(screen->viewDidDisappear());
    }
}

TEST_F(ZOSoundVCTest, WiringFindsTheFirstButtonInDepthFirstOrderAndRefusesWhatIsMissing)
{
    auto screen = std::make_shared<ShopScreen>();
    // A second buy_btn after the panel: the one inside the panel comes first.
    Button* later = addButton(screen->getView(), "buy_btn", 0, 40);
    EXPECT_EQ(findButtonNamed(screen->getView(), "buy_btn"), screen->buy);
    EXPECT_EQ(findButtonNamed(screen->buy, "buy_btn"), nullptr) << "the node itself is not tested";
    EXPECT_EQ(findButtonNamed(screen->getView(), "panel"), nullptr) << "only buttons match";
    EXPECT_EQ(findButtonNamed(screen->getView(), "buy_bt"), nullptr);

    EXPECT_FALSE(screen->setButtonCallback("missing", [] {}));
    EXPECT_FALSE(screen->setButtonCallbackIn(nullptr, "buy_btn", [] {}));
    EXPECT_TRUE(screen->setButtonCallbackIn(later->getParentNode(), "buy_btn", nullptr));
    EXPECT_FALSE(screen->setCloseButton("missing", false));
    try {
        screen->setCloseButton("missing", true);
        ADD_FAILURE() << "a required close button is missing";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Could not find close button 'missing'"), std::string::npos);
    }

    // An empty callback still sounds the tap.
    manager().pushViewController(screen);
    tap(screen->buy);
    EXPECT_EQ(lastHeard(), "tap.wav");
    engine().unloadAllEffects();

    // A back button makes no tap sound: only the screen's closing is heard.
    screen->setBackTarget(std::make_shared<ShopScreen>("Other"));
    ASSERT_TRUE(screen->setDefaultNavigationBackButton());
    tap(screen->back);
    EXPECT_EQ(heard(), (Strings{"closed.wav"}));
}

TEST_F(ZOSoundVCTest, TheSpinnerIsMadeOnceAndShownAgain)
{
    auto screen = std::make_shared<ShopScreen>();
    const std::size_t children = screen->getView()->getChildCount();
    screen->showSpinner();
    ZOSpinnerView* spinner = screen->getSpinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getParentNode(), screen->getView());
    spinner->setVisible(false);
    screen->showSpinner();
    EXPECT_EQ(screen->getSpinner(), spinner);
    EXPECT_TRUE(spinner->isVisible());
    screen->removeOverlay();
    EXPECT_EQ(screen->getSpinner(), nullptr);
    EXPECT_EQ(screen->getView()->getChildCount(), children) << "the overlay ends the spinner";
}

TEST_F(ZOSoundVCTest, CellTapsCarryTheReuseIdentifier)
{
    ZOSoundCell* cell = ZOSoundCell::create("RecipeCell");
    cell->retain();
    addButton(cell, "craft_btn");
    Button* other = addButton(cell, "info_btn", 40, 40);
    int crafted = 0;
    ASSERT_TRUE(cell->setButtonCallback("craft_btn", [&] { ++crafted; }));
    ASSERT_TRUE(cell->setButtonCallbackOn(other, nullptr));
    EXPECT_FALSE(cell->setButtonCallback("missing", [] {}));
    scene->attachChild(cell);

    tap(findButtonNamed(cell, "craft_btn"));
    EXPECT_EQ(crafted, 1);
    EXPECT_EQ(lastHeard(), "cell.wav");
    tap(other);
    EXPECT_EQ(lastHeard(), "anytap.wav");  // RecipeCell:info_btn, RecipeCell, then the empty id
    cell->detachFromParent();
    cell->release();
}

TEST_F(ZOSoundVCTest, FeaturedModalsOpenWithTheirIdAndCloseAsOne)
{
    auto modal = std::make_shared<FeaturedModal>(JsonMap(R"({"modalId": "promo1"})"));
    manager().pushViewController(modal, false);
    EXPECT_EQ(lastHeard(), "anytap.wav");
    manager().removeViewController(modal.get());
    EXPECT_EQ(lastHeard(), "cell.wav");
}

TEST_F(ZOSoundVCTest, ActionEndedIsRefusedWhileAScreenIsOpen)
{
    soundtest::configure(R"({"Sounds": [{"soundId": "bye", "filename": "closed.wav"}],
        "Playlist": [{"playlistId": "bye", "soundIds": ["bye"]}],
        "CharSFX": [{"characterId": "kai", "ActionEnded": "bye", "TapIdle": "bye"}]})");
    ZOSoundManager& sounds = ZOSoundManager::instance();
    sounds.loadConfig();
    manager().pushViewController(std::make_shared<ShopScreen>());
    EXPECT_EQ(sounds.playCharacterActionSound("kai", "ActionEnded", "", "dance"), ZOSoundManager::kNoSound);
    EXPECT_EQ(sounds.playCharacterSound("kai", "ActionEnded", ""), ZOSoundManager::kNoSound);
    EXPECT_NE(sounds.playCharacterSound("kai", "TapIdle", ""), ZOSoundManager::kNoSound);
    manager().reset();
    EXPECT_NE(sounds.playCharacterSound("kai", "ActionEnded", ""), ZOSoundManager::kNoSound);
}

}  // namespace
