#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "ViewTestSupport.h"
#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "core/EngineNotes.h"
#include "view/Button.h"
#include "view/ClockLabel.h"
#include "view/GenericConfirmViewController.h"
#include "view/GenericModal.h"
#include "view/Label.h"
#include "view/ScreenScale.h"
#include "view/SlideShow.h"
#include "view/SlideViewController.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace {

using namespace Vrn;

class DialogScreensTest : public viewtest::ViewTest, public Lifetime {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScreenScale::getContentScale();
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        viewtest::writePng("tile.png", 4, 4, 1, 2, 3);
        viewtest::writeCacheFile("ui_modal_GenericModal.json", R"({"view":{"children":[
            {"class":"image","name":"defaultBG","image":"tile.png"},
            {"class":"label","name":"titleLabel","text":"layout title"},
            {"class":"label","name":"textLabel","text":"layout text"},
            {"class":"button","name":"okButton","image":"tile.png"},
            {"class":"button","name":"closeButton","image":"tile.png"}]}})");
        viewtest::writeCacheFile("ui_modal_yesNoModal.json", R"({"view":{"children":[
            {"class":"label","name":"titleLabel","text":"layout title"},
            {"class":"label","name":"textLabel","text":"layout text"},
            {"class":"button","name":"yesButton","image":"tile.png"},
            {"class":"button","name":"noButton","image":"tile.png"},
            {"class":"button","name":"closeButton","image":"tile.png"}]}})");
        viewtest::writeCacheFile("bare.json", R"({"view":{"children":[]}})");
        JsonCache::registry().clear();
        auto& nc = Notif::NC<Notif::Generic>::instance();
        nc.subscribe<PlayEffect>(LifetimeCallback<void(const PlayEffect&)>(
            [](DialogScreensTest& t, const PlayEffect& n) { t.events.push_back("sound " + n.m_name); }, *this));
        nc.subscribe<SlideChangedNote>(LifetimeCallback<void(const SlideChangedNote&)>(
            [](DialogScreensTest& t, const SlideChangedNote& n) { t.slides.push_back(n.m_controller); }, *this));
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(this);
        manager().reset();
        scene->release();
        ViewTest::TearDown();
    }
    static ViewControllerManager& manager() { return ViewControllerManager::getInstance(); }
    template <class T>
    static T* child(ViewController& controller, const char* name)
    {
        return AugmentedNode::findChild<T>(controller.getView(), name);
    }

    sg::Scene* scene = nullptr;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<SlideViewController>> slides;
};

TEST_F(DialogScreensTest, GenericModalSetsItsTextsAndRunsItsCallbackOnRemoval)
{
    auto modal = std::make_shared<GenericModal>("", "Body", [this] { events.push_back("callback"); }, true, "", true);
    EXPECT_EQ(modal->getName(), "generic");
    ASSERT_TRUE(modal->getTitleLabel() && modal->getTextLabel() && modal->getBackground());
    EXPECT_EQ(modal->getTitleLabel()->getText(), "");  // set even when empty
    EXPECT_EQ(modal->getTextLabel()->getText(), "Body");
    EXPECT_TRUE(child<Button>(*modal, "closeButton")->isVisible());
    EXPECT_EQ(modal->getView()->getCameraMask(), 4);

    manager().pushViewController(modal, false);
    events.clear();
    modal->dismissWithEvent();
    EXPECT_EQ(events, (std::vector<std::string>{"sound confirmTapped", "callback", "sound modalDisappear"}));
    EXPECT_TRUE(manager().getViewControllers().empty());
}

TEST_F(DialogScreensTest, GenericModalThatCannotBeClosed)
{
    auto modal = std::make_shared<GenericModal>("T", "B", nullptr, false, "", false);
    EXPECT_FALSE(child<Button>(*modal, "closeButton")->isVisible());
    manager().pushViewController(modal, false);
    modal->dismiss();
    modal->closeIfAllowed();
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    modal->dismissWithEvent();  // the OK button's way out
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"sound backTapped", "sound confirmTapped", "sound modalDisappear"}));
}

TEST_F(DialogScreensTest, GenericModalBackgroundNeedsItsSprite)
{
    auto modal = std::make_shared<GenericModal>("T", "B", nullptr, true, "tile.png", false);
    EXPECT_TRUE(modal->getBackground());
    viewtest::writeCacheFile("ui_modal_GenericModal.json", R"({"view":{"children":[]}})");
    JsonCache::registry().clear();
    EXPECT_NO_THROW(std::make_shared<GenericModal>("T", "B", nullptr, true, "", false));
    try {
        std::make_shared<GenericModal>("T", "B", nullptr, true, "tile.png", false);
        ADD_FAILURE() << "no fatal error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Could not find defaultBG in GenericModal.json"), std::string::npos);
    }
}

TEST_F(DialogScreensTest, ConfirmationAnswersRunTheirCallbackThenRemoveTheScreen)
{
    int yes = 0;
    auto confirm = std::make_shared<GenericConfirmViewController>("Leave?", "", [&] {
        ++yes;
        EXPECT_EQ(manager().getViewControllers().size(), 1u);  // the callback runs first
    }, nullptr, "", true);
    EXPECT_EQ(confirm->getName(), "confirmModal");
    EXPECT_EQ(child<Label>(*confirm, "titleLabel")->getText(), "Leave?");
    // An empty text keeps the layout's.
    EXPECT_EQ(child<Label>(*confirm, "textLabel")->getText(),
              Label::createFromJson(JsonMap(R"({"text":"layout text"})"), Label::Sync)->getText());
    manager().pushViewController(confirm, false);
    confirm->onYes();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(manager().getViewControllers().empty());

    auto other = std::make_shared<GenericConfirmViewController>("", "", nullptr, nullptr, "bare.json", true);
    manager().pushViewController(other, false);
    other->onNo();  // empty callback: removal only
    EXPECT_TRUE(manager().getViewControllers().empty());
}

TEST_F(DialogScreensTest, ConfirmationThatCannotBeClosedIgnoresDismissal)
{
    auto confirm = std::make_shared<GenericConfirmViewController>("T", "Q", nullptr, nullptr, "", false);
    manager().pushViewController(confirm, false);
    confirm->dismissWithEvent();
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    EXPECT_TRUE(child<Button>(*confirm, "closeButton")->isVisible());
    confirm->onNo();
    EXPECT_TRUE(manager().getViewControllers().empty());
}

// A screen under the stack that leaves the back key to the manager.
class Hud : public ViewController {
public:
    bool onBackKey() override { return false; }
};

TEST_F(DialogScreensTest, BackKeyOpensTheExitPromptWhoseYesExits)
{
    int exits = 0;
    GenericConfirmViewController::registerExitPrompt();
    manager().setExitOperation([&] { ++exits; });
    manager().setBackgroundViewController(std::make_shared<Hud>());
    manager().onKeyReleased(6, nullptr);
    auto* prompt = manager().getViewControllerOfType<GenericConfirmViewController>();
    ASSERT_NE(prompt, nullptr);
    prompt->onYes();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(manager().getViewControllers().empty());
}

TEST_F(DialogScreensTest, ClockCountsDownInWholeMillisecondsAndStopsPastItsEnd)
{
    scene_ptr<ClockLabel> clock =
        ClockLabel::create(JsonMap(R"({"format":"colon","text":"x"})"), 5, true);
    ASSERT_TRUE(clock->isRunning());
    EXPECT_EQ(clock->getPartLabels().size(), 1u);
    EXPECT_EQ(clock->getPartLabels()[0]->getText(), "05");  // shown at once
    for (int i = 0; i < 12; ++i) clock->update(0.4f);
    EXPECT_EQ(clock->getCurrent(), 200);
    EXPECT_EQ(clock->getPartLabels()[0]->getText(), "00");
    clock->update(1.5f);  // past the end: shown, not clamped
    EXPECT_EQ(clock->getCurrent(), -1300);
    EXPECT_TRUE(clock->isRunning());
    clock->update(0.1f);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(clock->getCurrent(), -1300);

    scene_ptr<ClockLabel> idle = ClockLabel::createFromJson(JsonMap(R"({"text":"soon"})"));
    EXPECT_FALSE(idle->isRunning());
    ASSERT_EQ(idle->getPartLabels().size(), 3u);
    EXPECT_EQ(idle->getPartLabels()[0]->getText(),  // the entry's own text
              Label::createFromJson(JsonMap(R"({"text":"soon"})"), Label::Sync)->getText());
}

TEST_F(DialogScreensTest, SplitClockFillsMissingUnitsAndCatchesUpAfterASleep)
{
    scene_ptr<ClockLabel> clock = ClockLabel::createFromJson(
        JsonMap(R"({"time-remaining":3725.9,"spacing":10})"));
    ASSERT_EQ(clock->getPartLabels().size(), 3u);
    EXPECT_EQ(clock->getCurrent(), 3725000);
    EXPECT_EQ(clock->getPartLabels()[0]->getText(), "00");
    EXPECT_FLOAT_EQ(clock->getPartLabels()[2]->getPositionX() - clock->getPartLabels()[0]->getPositionX(), 20.0f);
    Notif::NC<Notif::Generic>::instance().post(ShortSleepNote{10.0});
    EXPECT_EQ(clock->getCurrent(), 3715000);
    clock->setStaticText("done");
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(clock->getPartLabels()[0]->getText(), "done");
}

TEST_F(DialogScreensTest, SlideShowFollowsScreensUntilASlideHoldsIt)
{
    viewtest::writeCacheFile("show.json", R"({"slides":{
        "start":{"jsonFile":"bare.json","nextSlide":"second"},
        "second":{"jsonFile":"bare.json","nextSlide":"end"},
        "screen.json":{"jsonFile":"bare.json"},
        "end":{"jsonFile":"bare.json"}}})");
    SlideShow show("show.json", nullptr);
    show.start();
    ASSERT_TRUE(show.getCurrent());
    EXPECT_EQ(manager().getOverlayViewController(), show.getCurrent());
    EXPECT_EQ(show.getCurrent()->getLastEvent(), "onEnterSlide");
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ(slides[0], show.getCurrent());

    // A slide with a following slide holds the show while screens change.
    auto first = show.getCurrent();
    Notif::NC<Notif::Generic>::instance().post(ViewChangedNote{});
    EXPECT_EQ(show.getCurrent(), first);
    first->dismissWithEvent();  // moves to "second"
    EXPECT_NE(show.getCurrent(), first);
    show.onButtonTapped("okButton");
    EXPECT_EQ(show.getCurrent()->getLastEvent(), "okButton");
    show.getCurrent()->dismissWithEvent();  // "end", even though the document has such a slide
    EXPECT_EQ(manager().getOverlayViewController(), nullptr);
    EXPECT_FALSE(slides.back());
    const std::size_t notes = slides.size();
    Notif::NC<Notif::Generic>::instance().post(ViewChangedNote{});
    EXPECT_EQ(slides.size(), notes);  // ended on a slide that had a following one

    // Without a hold, a screen change goes to the slide named like the top screen's layout.
    SlideShow follow("show.json", nullptr);
    viewtest::writeCacheFile("screen.json", R"({"view":{"children":[]}})");
    auto screen = std::make_shared<ViewController>();
    screen->loadView("screen.json");
    follow.goToSlide("unknown");
    EXPECT_FALSE(follow.getCurrent());
    EXPECT_FALSE(slides.back());
    manager().pushViewController(screen, false);
    EXPECT_EQ(SlideShow::topJsonName(), "screen.json");
    Notif::NC<Notif::Generic>::instance().post(ViewChangedNote{});
    ASSERT_TRUE(follow.getCurrent());
    EXPECT_FALSE(follow.getCurrent()->hasNextSlide());
    follow.end();
    EXPECT_EQ(manager().getOverlayViewController(), nullptr);
}

}  // namespace
