#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "core/ConfigurationSet.h"
#include "model/ModelFixtures.h"
#include "support/LogCapture.h"
#include "view/Button.h"
#include "view/ScriptedView.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "base/Director.h"
#include "base/Touch.h"

namespace {

using namespace Vrn;

class ScriptedViewTest : public viewtest::ViewTest, public Lifetime {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::writePng("tile.png", 4, 4, 1, 2, 3);
        viewtest::writeCacheFile("target.json", R"({"view":{"children":[
            {"class":"button","name":"buy","image":"tile.png"},
            {"class":"view","name":"box","children":[{"class":"button","name":"buy","image":"tile.png"}]},
            {"class":"image","name":"pic","image":"tile.png"}]}})");
        viewtest::writeCacheFile("other.json", R"({"view":{"children":[{"class":"image","name":"fresh","image":"tile.png"}]}})");
        JsonCache::registry().clear();
        viewFiles = Hooks::registry().readFile;
        env = std::make_unique<ModelTest::Environment>();
        Hooks::registry().readFile = viewFiles;
    }
    void TearDown() override
    {
        env.reset();
        ViewTest::TearDown();
    }
    void configure(const std::string& records)
    {
        ConfigurationSet::getInstance().setSection("ScriptedView", JsonArray(records).node());
        ScriptedViewFactory::getInstance().reload();
    }
    View* target()
    {
        View* view = View::create();
        view->loadJsonFile("target.json", nullptr, nullptr);
        return view;
    }
public:
    void onButton(const ScriptedButtonCallbackInfo& info) { reports.push_back(info); }

protected:
    // A press and a release at the button's centre, read on the bare 64 x 64 surface.
    void tap(Button* button)
    {
        director->attachGLView(nullptr);
        const sg::Size size = button->getContentSize();
        const sg::Vec2 world = button->nodePointToWorldSpace(sg::Vec2(size.width / 2, size.height / 2));
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, world.x, 64.0f - world.y);
        button->onTouchBegan(touch);
        button->onTouchEnded(touch);
    }

    Hooks::FileReader viewFiles = nullptr;
    std::unique_ptr<ModelTest::Environment> env;
    std::vector<ScriptedButtonCallbackInfo> reports;
};

TEST_F(ScriptedViewTest, ElementsFormatTheirArgumentOnceAndChainsReportToTheHost)
{
    env->numbers["three"] = 3;
    env->bools["never"] = false;
    configure(R"([{"id":"offer","buttonActions":{"buy":[
        {"action":["grant","%1%-%2%"],"actionFormatScripts":["'gold'","three"],"close":false},
        {"action":["skip"],"predicate":"never","close":true},
        {"action":["second"],"refreshModal":true,"finish":true,"close":false},
        {"action":["never"]}], "ignored":5}}])");
    View* view = target();
    auto controller = std::make_shared<ViewController>();
    bool done = false;
    ScriptedViewFactory::getInstance().applyToView("offer", controller, view,
                                                   {&ScriptedViewTest::onButton, *this}, [&] { done = true; });
    EXPECT_TRUE(done);
    env->numbers["three"] = 4;  // formatted when the record was built
    Button* first = AugmentedNode::findChild<Button>(view, "buy");
    Button* second = AugmentedNode::findChild<Button>(AugmentedNode::findChild<View>(view, "box"), "buy");
    ASSERT_TRUE(first && second && first != second);
    const std::vector<std::pair<std::string, std::string>> ran{{"grant", "gold-3"}, {"second", ""}};
    for (Button* button : {first, second}) {  // both buttons of that name carry the chain
        env->game.actions.clear();
        reports.clear();
        tap(button);
        EXPECT_EQ(env->game.actions, (std::vector<std::string>{"grant(gold-3)", "second()"}));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].actions, ran);
        EXPECT_FALSE(reports[0].close);
        EXPECT_TRUE(reports[0].refreshModal);
        EXPECT_EQ(reports[0].button, button);
    }

    // Without a live controller nothing is performed, but the host still hears of the tap.
    TestSupport::LogCapture log;
    controller.reset();
    env->game.actions.clear();
    reports.clear();
    tap(first);
    EXPECT_TRUE(env->game.actions.empty());
    EXPECT_TRUE(log.contains("Cannot perform button action for ScriptedView 'offer' without a ViewController."));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].actions, ran);
}

TEST_F(ScriptedViewTest, TemplatesWithoutEnoughValuesAreUsedAsWritten)
{
    TestSupport::LogCapture log;
    JsonMap one(R"({"action":["only"],"actionFormatScripts":["'x'"]})");
    EXPECT_EQ(ActionElement(one).getAction(), (std::pair<std::string, std::string>{"only", ""}));
    JsonMap none(R"({"action":["a","%1% and %2%"],"actionFormatScripts":["missingName"]})");
    EXPECT_EQ(ActionElement(none).getAction().second, "%1% and %2%");
    JsonMap few(R"({"action":["a","%1% and %2%"],"actionFormatScripts":["'x'"]})");
    EXPECT_EQ(ActionElement(few).getAction().second, "%1% and %2%");
}

TEST_F(ScriptedViewTest, MissingControllerSpritesAndBadElements)
{
    configure(R"([{"id":"look","spriteFiles":{"pic":"other.png","buy":"other.png","gone":"x.png"},
                   "viewFilterScripts":{"pic":"false"},
                   "labelFormatScripts":{"a":{"token":"T","formatScripts":["1"]},"b":["x"],"c":{}}},
                  {"id":"bad","buttonActions":{"b":[{"type":"nope","action":["a"]}]}},
                  {"id":"noAction","buttonActions":{"b":[{"action":[]}]}},
                  {"id":"override","overrideJson":"other.json"}])");
    TestSupport::LogCapture log;
    View* view = target();
    ScriptedViewFactory::getInstance().applyToView("look", view, nullptr);
    EXPECT_TRUE(log.contains("ScriptedView look being applied to view named"));
    EXPECT_TRUE(log.contains("Missing Sprite: gone"));
    EXPECT_FALSE(AugmentedNode::findChild<Sprite>(view, "pic")->isVisible());
    const auto& labels = ScriptedViewFactory::getInstance().getShared("look")->getLabelFormatScripts();
    EXPECT_EQ(labels.at("a").first, "T");
    EXPECT_EQ(labels.at("b").second, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(labels.at("c").second.empty());

    EXPECT_THROW(ScriptedViewFactory::getInstance().getShared("bad"), std::runtime_error);
    EXPECT_TRUE(log.contains("Cant create ActionElement with type [nope] for ScriptedView."));
    EXPECT_THROW(ScriptedViewFactory::getInstance().getShared("noAction"), std::runtime_error);
    EXPECT_TRUE(log.contains("ActionELement is missing \"action\" array."));

    ScriptedViewFactory::getInstance().applyToView("override", view, nullptr);
    EXPECT_EQ(AugmentedNode::findChild<Button>(view, "buy"), nullptr);
    EXPECT_NE(AugmentedNode::findChild<Sprite>(view, "fresh"), nullptr);
}

}  // namespace
