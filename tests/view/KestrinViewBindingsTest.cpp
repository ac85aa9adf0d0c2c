#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <lua.hpp>

#include "ViewTestSupport.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "base/Touch.h"
#include "common/JsonCache.h"
#include "common/Lua/LuaScriptManager.h"
#include "support/LogCapture.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/KestrinLuaBindings.h"
#include "view/KestrinViewBindings.h"
#include "view/Label.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/View.h"

using namespace Vrn;

namespace {

constexpr const char* kNoChildName = "AugmentedNode:getChild called without a child name";
constexpr const char* kNotAView = "AugmentedNode:getChild called on something not of the right type";
constexpr const char* kNoConfigFile = "View:addChildWithConfig called without a config file";

void writeLayout(const std::string& name, const std::string& text)
{
    viewtest::writeCacheFile(name, text);
    JsonCache::registry().erase(name);
}

// A small screen: the button "ok" (holding a label "caption"), an image "icon" and a table view
// cell "cell" inside "panel", then a label "caption", a table view "list" and a plain image also
// named "ok".
class KestrinViewBindingsTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScreenScale::getContentScale();
        director->attachGLView(nullptr);  // touches are read on the bare 64 x 64 surface
        viewtest::installTestFont();
        viewtest::writePng("tile.png", 4, 4, 10, 20, 30);
        writeLayout("screen.json", R"({"view":{"children":[
            {"class":"view","name":"panel","children":[
                {"class":"button","name":"ok","image":"tile.png","width":8,"height":8,"children":[
                    {"class":"label","name":"caption","text":"deep","font":"TestSans"}]},
                {"class":"image","name":"icon","image":"tile.png"}]},
            {"class":"label","name":"caption","text":"shallow","font":"TestSans"},
            {"class":"table-view","name":"list","width":20,"height":20},
            {"class":"image","name":"ok","image":"tile.png"}]}})");
        writeLayout("extra.json", R"({"view":{"children":[{"class":"view","name":"added"}]}})");

        root = View::create();
        root->retain();
        root->loadJsonFile("screen.json", nullptr, nullptr);
        TableViewCell* cell = TableViewCell::create("row");
        cell->setAugmentedName("cell");
        AugmentedNode::findChild<View>(root, "panel")->attachChild(cell);
        button = AugmentedNode::findChild<Button>(root, "ok");
        ASSERT_NE(button, nullptr);

        L = LuaScriptManager::getInstance().m_luaState;
        KestrinLuaBindings::registerFunctions(L);
        KestrinLuaBindings::registerFunctions(L);
        KestrinLuaBindings::pushView(L, root);
        lua_setglobal(L, "root");
    }
    void TearDown() override
    {
        lua_pushnil(L);
        lua_setglobal(L, "root");
        lua_gc(L, LUA_GCCOLLECT, 0);
        root->release();
        ViewTest::TearDown();
    }

    // Runs the chunk and gives its one result as tostring writes it.
    std::string run(const std::string& chunk)
    {
        EXPECT_TRUE(LuaScriptManager::getInstance().executeString("local r = (function() " + chunk +
                                                                  " end)() return tostring(r)"))
            << chunk;
        std::string out = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
        lua_settop(L, 0);
        return out;
    }

    void tapButton()
    {
        const sg::Size size = button->getContentSize();
        const sg::Vec2 centre = button->nodePointToWorldSpace(sg::Vec2(size.width / 2, size.height / 2));
        for (bool began : {true, false}) {
            auto* touch = new sg::Touch();
            touch->autorelease();
            touch->recordPosition(1, centre.x, 64.0f - centre.y);
            if (began)
                button->onTouchBegan(touch);
            else
                button->onTouchEnded(touch);
        }
    }

    // The texts of the two labels "caption": the one inside the button, then the later one.
    std::vector<std::string> captions()
    {
        std::vector<Label*> labels;
        AugmentedNode::collectChildren<Label>(root, labels);
        std::vector<std::string> texts;
        for (Label* label : labels) texts.push_back(label->getText());
        return texts;
    }

    View* root = nullptr;
    Button* button = nullptr;
    lua_State* L = nullptr;
};

TEST_F(KestrinViewBindingsTest, TypesAndClassTablesWithInheritedFunctions)
{
    for (const char* type : {"N3Vrn6ButtonE", "N3Vrn5LabelE", "N3Vrn6SpriteE", "N3Vrn4ViewE", "N3Vrn9TableViewE",
                             "N3Vrn13TableViewCellE"}) {
        luaL_getmetatable(L, type);
        EXPECT_TRUE(lua_istable(L, -1)) << type;
        lua_pop(L, 1);
    }
    EXPECT_EQ(run("return Button.getChildLabel == Sprite.getChildLabel and Button.loadImage ~= nil"), "true");
    EXPECT_EQ(run("return TableView.addChildWithConfig == View.addChildWithConfig"), "true");
    EXPECT_EQ(run("return TableViewCell.getChildView == View.getChildView"), "true");
    EXPECT_EQ(run("return Label.setText ~= nil and Label.loadImage == nil and View.setText == nil"), "true");
    EXPECT_EQ(run("return rawget(Button, 'getChildLabel')"), "nil");  // only through its base
}

TEST_F(KestrinViewBindingsTest, ChildLookUpIsDepthFirstAndMatchesSubclasses)
{
    TestSupport::LogCapture log;
    struct Case {
        const char* chunk;
        const char* result;
    };
    const Case cases[] = {
        // The button inside the earlier sibling comes before the later image of the same name,
        // and a button counts as a sprite: the button's own function accepts what was found.
        {"return Button.setDisabled(root:getChildSprite('ok'), false)", "true"},
        {"return root:getChildView('list') ~= nil", "true"},            // a table view is a view
        {"return root:getChildView('cell'):addChildWithConfig('extra.json')", "true"},  // and so is a cell
        {"return root:getChildView('panel'):getChildButton('ok') ~= nil", "true"},
        {"return root:getChildButton('icon')", "nil"},                   // a plain image is no button
        {"return root:getChildLabel('missing')", "nil"},
        {"return root:getChildButton('ok'):getChildLabel('caption') ~= nil", "true"},  // a button searches as a sprite
        {"return root:getChildLabel(7)", "nil"},                         // a number is read as its text
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.chunk), c.result) << c.chunk;
    EXPECT_FALSE(log.contains(kNoChildName));
    EXPECT_FALSE(log.contains(kNotAView));

    // The first label met is the one inside the button, not the later sibling.
    EXPECT_EQ(run("return root:getChildLabel('caption'):setText('changed')"), "true");
    EXPECT_EQ(captions(), (std::vector<std::string>{"changed", "shallow"}));
}

TEST_F(KestrinViewBindingsTest, LookUpsWithoutANameOrAViewAreLoggedAndAnswerNil)
{
    struct Case {
        const char* chunk;
        const char* log;
    };
    const Case cases[] = {
        {"return root:getChildLabel('')", kNoChildName},
        {"return root:getChildLabel()", kNoChildName},
        {"return View.getChildLabel(nil, 'caption')", kNotAView},
        {"return View.getChildLabel({}, 'caption')", kNotAView},
        // A label is not a view: reported like a missing object.
        {"return View.getChildView(root:getChildLabel('caption'), 'x')", kNotAView},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        EXPECT_EQ(run(c.chunk), "nil") << c.chunk;
        EXPECT_TRUE(log.contains(c.log)) << c.chunk;
    }
}

TEST_F(KestrinViewBindingsTest, SetActionStoresOneGlobalPerButtonAndASecondCallReplacesTheFirst)
{
    const std::string key = "action" + std::to_string(reinterpret_cast<std::uintptr_t>(button));
    EXPECT_EQ(run("hits = '' ok = root:getChildButton('ok') "
                  "return ok:setAction(function() hits = hits .. 'first;' end)"),
              "true");
    EXPECT_EQ(run("return ok:setAction(function() hits = hits .. 'second;' end)"), "true");
    EXPECT_EQ(run("return type(" + key + ")"), "function");

    tapButton();
    EXPECT_EQ(run("return hits"), "second;");

    // Refused: no function last, no function at all, not a button.
    EXPECT_EQ(run("return ok:setAction('text')"), "false");
    EXPECT_EQ(run("return ok:setAction()"), "false");
    EXPECT_EQ(run("return Button.setAction(root, function() end)"), "false");
    tapButton();
    EXPECT_EQ(run("return hits"), "second;second;");

    // A tap whose function fails is logged by the script manager and goes no further.
    EXPECT_EQ(run("return ok:setAction(function() error('broken') end)"), "true");
    TestSupport::LogCapture log;
    tapButton();
    EXPECT_TRUE(log.contains("Unable to execute scripted event handler: " + key));
}

TEST_F(KestrinViewBindingsTest, SetDisabledTakesOnlyATruthValue)
{
    run("ok = root:getChildButton('ok')");
    for (const char* refused : {"ok:setDisabled(1)", "ok:setDisabled(nil)", "ok:setDisabled('true')", "ok:setDisabled()",
                                "Button.setDisabled(root:getChildSprite('icon'), true)"}) {
        EXPECT_EQ(run(std::string("return ") + refused), "false") << refused;
        EXPECT_FALSE(button->isGreyedOut()) << refused;
        EXPECT_TRUE(button->isTouchEnabled()) << refused;
    }
    EXPECT_EQ(run("return ok:setDisabled(true)"), "true");
    EXPECT_TRUE(button->isGreyedOut());
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_EQ(run("return ok:setDisabled(false)"), "true");
    EXPECT_FALSE(button->isGreyedOut());
    EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(KestrinViewBindingsTest, AddChildWithConfigTakesOnlyABareFileName)
{
    const size_t children = root->getChildNodesConst().size();
    for (const char* name : {"", "../extra.json", "sub/extra.json", "/tmp/extra.json", "sub\\\\extra.json", "..",
                             "extra.json\\0", "extra\\0.json"}) {
        TestSupport::LogCapture log;
        EXPECT_EQ(run(std::string("return root:addChildWithConfig('") + name + "')"), "false") << name;
        EXPECT_TRUE(log.contains(kNoConfigFile)) << name;
    }
    EXPECT_EQ(root->getChildNodesConst().size(), children);

    TestSupport::LogCapture log;
    EXPECT_EQ(run("return View.addChildWithConfig(root:getChildButton('ok'), 'extra.json')"), "false");
    EXPECT_TRUE(log.contains("View:addChildWithConfig called on something not of the right type"));

    EXPECT_EQ(run("return root:addChildWithConfig('extra.json')"), "true");
    EXPECT_EQ(root->getChildNodesConst().size(), children + 1);
    EXPECT_EQ(run("return root:getChildView('added') ~= nil"), "true");
}

TEST_F(KestrinViewBindingsTest, TextsAndImages)
{
    EXPECT_EQ(run("return Label.setText(nil, 'x')"), "false");
    EXPECT_EQ(run("return root:getChildLabel('caption'):setText(12)"), "true");
    EXPECT_EQ(captions(), (std::vector<std::string>{"12", "shallow"}));

    const std::string before = AugmentedNode::findChild<Sprite>(root, "icon")->getImagePath();
    EXPECT_EQ(run("return root:getChildSprite('icon'):loadImage('')"), "false");
    EXPECT_EQ(AugmentedNode::findChild<Sprite>(root, "icon")->getImagePath(), before);
    EXPECT_EQ(run("return Sprite.loadImage(nil, 'tile.png')"), "false");
    EXPECT_EQ(run("return root:getChildSprite('icon'):loadImage('tile.png')"), "true");
}

TEST_F(KestrinViewBindingsTest, AScriptValueThatOutlivesItsNodeIsNoObject)
{
    run("kept = root:getChildView('panel')");
    sg::Node* panel = AugmentedNode::findChild<View>(root, "panel");
    panel->detachFromParent();
    sg::ReleasePoolStack::getInstance()->topPool()->drain();  // the panel goes

    TestSupport::LogCapture log;
    EXPECT_EQ(run("return kept:getChildButton('ok')"), "nil");
    EXPECT_TRUE(log.contains(kNotAView));
    EXPECT_EQ(run("return kept:addChildWithConfig('extra.json')"), "false");
    run("kept = nil");
}

}  // namespace
