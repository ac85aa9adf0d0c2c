#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Scene.h"
#include "ViewTestSupport.h"
#include "common/CLog.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "view/FontRegistry.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ParallaxNode.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/TableView.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace {

using namespace Vrn;

// A layout file in the file cache (the parsed copy of an earlier test forgotten).
void writeLayout(const std::string& name, const std::string& text)
{
    viewtest::writeCacheFile(name, text);
    JsonCache::registry().erase(name);
}

int clogCount(const std::string& format)
{
    int count = 0;
    for (const auto& [entry, n] : CLog::registry())
        if (entry.format == format) count += n;
    return count;
}

class ViewLayoutTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScreenScale::getContentScale();  // 1 for the 480 x 320 frame
        scene = sg::Scene::make();
        ViewControllerManager::getInstance().setViewLayer(scene);
        parent = sg::Node::make();
        parent->retain();
        parent->setContentSize(sg::Size(320, 200));
    }
    void TearDown() override
    {
        ViewControllerManager::getInstance().reset();
        parent->release();
        ViewTest::TearDown();
    }
    // Builds one entry into the parent and returns the node.
    sg::Node* build(const std::string& entry)
    {
        View* owner = View::create();
        const JsonMap document("{\"view\":{\"children\":[" + entry + "]}}");
        owner->buildChildren(document.getMap("view"), "children", parent);
        return parent->getChildNodesConst().empty() ? nullptr : parent->getChildNodesConst().back();
    }

    sg::Scene* scene = nullptr;
    sg::Node* parent = nullptr;
};

struct KeyCase {
    const char* entry;
    float x, y, anchorX, anchorY, width, height;
};

TEST_F(ViewLayoutTest, CommonKeysCombine)
{
    const KeyCase cases[] = {
        // Alignment words set position and anchor.
        {R"({"class":"view","position-x":"right","width":40,"height":10})", 320, 0, 1, 0, 40, 10},
        {R"({"class":"view","position-x":"right","margin-right":10,"width":40,"height":10})", 310, 0, 1, 0, 40, 10},
        // A centred odd width grows to even; width 1 moves half a point instead (then truncated).
        {R"({"class":"view","position-x":"center","width":51,"height":10})", 160, 0, 0.5, 0, 52, 10},
        // Percentages round halves away from zero.
        {R"({"class":"view","percent-x":0.5,"percent-y":0.25,"width":10,"height":10})", 160, 50, 0, 0, 10, 10},
        {R"({"class":"view","percent-width":1,"inset-margin-x":20,"height":10})", 0, 0, 0, 0, 300, 10},
        {R"({"class":"view","percent-width":1,"width":50,"height":10})", 0, 0, 0, 0, 50, 10},
        {R"({"class":"view","inherit-dimensions":true,"width":50})", 0, 0, 0, 0, 320, 200},
        // A number written as a string is no number.
        {R"({"class":"view","position-x":"12","position-y":7,"width":4,"height":4})", 0, 7, 0, 0, 4, 4},
        {R"({"class":"view","anchor-x":"center","anchor-y":0.25,"width":4,"height":4})", 0, 0, 0.5, 0.25, 4, 4},
        {R"({"class":"view","position-y":"top","margin-top":5,"width":4,"height":4})", 0, 195, 0, 1, 4, 4},
    };
    for (const KeyCase& c : cases) {
        parent->removeAllChildNodesWithCleanup(true);
        sg::Node* node = build(c.entry);
        ASSERT_NE(node, nullptr) << c.entry;
        EXPECT_TRUE(viewtest::samePoint(node->getPositionRef(), c.x, c.y)) << c.entry;
        EXPECT_TRUE(viewtest::samePoint(node->getAnchor(), c.anchorX, c.anchorY)) << c.entry;
        EXPECT_EQ(node->getContentSize().width, c.width) << c.entry;
        EXPECT_EQ(node->getContentSize().height, c.height) << c.entry;
    }
}

TEST_F(ViewLayoutTest, PercentInOddParentRoundsAwayFromZero)
{
    parent->setContentSize(sg::Size(101, 10));
    sg::Node* node = build(R"({"class":"view","percent-x":0.5,"width":2,"height":2})");
    EXPECT_EQ(node->getPositionX(), 51.0f);
}

TEST_F(ViewLayoutTest, UnknownClassesCreateNothingAndSkipTheirChildren)
{
    View* owner = View::create();
    const JsonMap document(R"({"view":{"children":[
        {"class":"mystery","name":"a","children":[{"class":"view","name":"inner"}]},
        {"name":"noClass"},
        42,
        {"class":"View","name":"caseMatters"},
        {"class":"view","name":"b"}]}})");
    owner->buildChildren(document.getMap("view"), "children", owner);
    ASSERT_EQ(owner->getChildCount(), 1u);
    EXPECT_EQ(AugmentedNode::of(owner->getChildNodesConst()[0])->getAugmentedName(), "b");
    EXPECT_EQ(AugmentedNode::findChild<View>(owner, "inner"), nullptr);
}

TEST_F(ViewLayoutTest, ChildrenObjectIsBuiltInNameOrderAndSkipSetApplies)
{
    writeLayout("ordered.json", R"({"view":{"children":{
        "zeta":{"class":"view","name":"z"},
        "alpha":{"class":"view","name":"a","children":[{"class":"view","name":"deep"}]},
        "mid":{"class":"view","name":"skipMe","children":[{"class":"view","name":"lost"}]}}}})");
    View* view = View::create();
    view->retain();
    view->loadJsonFileExcluding("ordered.json", {"skipMe"}, nullptr);
    ASSERT_EQ(view->getChildCount(), 2u);
    EXPECT_EQ(AugmentedNode::of(view->getChildNodesConst()[0])->getAugmentedName(), "a");
    EXPECT_EQ(AugmentedNode::of(view->getChildNodesConst()[1])->getAugmentedName(), "z");
    EXPECT_NE(AugmentedNode::findChild<View>(view, "deep"), nullptr);
    EXPECT_EQ(AugmentedNode::findChild<View>(view, "lost"), nullptr);
    view->release();
}

TEST_F(ViewLayoutTest, NodeTypesAndTheirKeys)
{
    viewtest::writePng("tile.png", 4, 4, 255, 0, 0);
    View* owner = View::create();
    const JsonMap document(R"({"view":{"children":[
        {"class":"image","name":"img","image":"tile.png","flipX":true,"width":8,"height":8},
        {"class":"view","name":"box","flipX":true,"should-clip":true,"width":8,"height":8},
        {"class":"button","name":"btn","image":"tile.png","width":8,"height":8},
        {"class":"table-view","name":"list","horizontal":true,"swipeable-axis-range":20,"width":50,"height":50},
        {"class":"toggle-table-view","name":"toggle","width":50,"height":50},
        {"class":"parallax","name":"para","children":[{"class":"view","name":"layer","position-x":10,"xMoveRatio":0.5}]},
        {"class":"swipe-view","name":"notYet"},
        {"class":"label","name":"lbl","text":"hi","font":"TestSans.ttf"}]}})");
    viewtest::installTestFont();
    owner->buildChildren(document.getMap("view"), "children", owner);

    auto* image = AugmentedNode::findChild<Sprite>(owner, "img");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isFlipHorizontal());
    auto* box = AugmentedNode::findChild<View>(owner, "box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->shouldClip());
    auto* button = AugmentedNode::findChild<Button>(owner, "btn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->AugmentedNode::isEnabled());
    auto* list = AugmentedNode::findChild<TableView>(owner, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHorizontal());
    EXPECT_EQ(list->getSwipeableAxis(), kSwipeableAxisX);
    EXPECT_EQ(list->getSwipeableAxisRange(), 20);
    EXPECT_TRUE(list->shouldClip());
    EXPECT_NE(dynamic_cast<ToggleTableView*>(AugmentedNode::findChild<TableView>(owner, "toggle")), nullptr);
    auto* para = AugmentedNode::findChild<ParallaxNode>(owner, "para");
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->getChildCount(), 1u);
    EXPECT_EQ(AugmentedNode::findChild<View>(owner, "notYet"), nullptr);
    EXPECT_NE(AugmentedNode::findChild<Label>(owner, "lbl"), nullptr);
}

TEST_F(ViewLayoutTest, ButtonsBuiltFromLayoutsAreEnabledRecursively)
{
    viewtest::writePng("tile.png", 4, 4, 255, 0, 0);
    View* owner = View::create();
    const JsonMap document(R"({"view":{"children":[
        {"class":"button","name":"btn","image":"tile.png","children":[{"class":"view","name":"inside"}]}]}})");
    owner->buildChildren(document.getMap("view"), "children", owner);
    auto* inside = AugmentedNode::findChild<View>(owner, "inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->isEnabled());
}

// --- the view ---

TEST_F(ViewLayoutTest, CachedLayoutIsBuiltBeforeLoadReturnsWithBackground)
{
    writeLayout("screen.json", R"({"view":{"name":"ignored","children":[{"class":"view","name":"child"}]},
        "background":{"view":{"children":[{"class":"view","name":"behind"}]}}})");
    View* view = View::create();
    view->retain();
    bool loaded = false;
    view->loadJsonFile("screen.json", nullptr, [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_NE(AugmentedNode::findChild<View>(view, "child"), nullptr);
    // The background view sits behind, covering the virtual screen.
    View* background = nullptr;
    for (sg::Node* child : view->getChildNodesConst())
        if (child->getLocalOrder() == -1) background = dynamic_cast<View*>(child);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize().width, ScreenScale::getVirtualSize().width);
    EXPECT_NE(AugmentedNode::findChild<View>(background, "behind"), nullptr);
    view->release();
}

class ClosingController : public ViewController {
public:
    void close() override { ++closes; }
    void onViewLoaded() override { ++loads; }
    std::string getName() const override { return "closing"; }
    int closes = 0;
    int loads = 0;
};

// A damaged layout is no longer fatal: the cached copy goes and the controller closes.
TEST_F(ViewLayoutTest, DamagedLayoutFilesCloseTheControllerAndDeleteTheCopy)
{
    const char* bodies[] = {"", "{}", "[]", "{\"view\":", "\"text\"", "12"};
    int expected = clogCount("Failed to read JSON file: %s");
    for (const char* body : bodies) {
        const std::string name = "broken.json";
        viewtest::writeCacheFile(name, std::string(body).empty() ? std::string(" ") : std::string(body));
        auto controller = std::make_shared<ClosingController>();
        controller->loadView(name);
        EXPECT_EQ(controller->closes, 1) << "'" << body << "'";
        EXPECT_EQ(controller->loads, 0) << "'" << body << "'";
        EXPECT_EQ(clogCount("Failed to read JSON file: %s"), ++expected) << "'" << body << "'";
        EXPECT_FALSE(FileCacheManager::getInstance().isCached(name)) << "'" << body << "'";
    }
    // A good copy fetched later is read afresh.
    viewtest::writeCacheFile("broken.json", R"({"view":{"children":[{"class":"view","name":"ok"}]}})");
    auto controller = std::make_shared<ClosingController>();
    controller->loadView("broken.json");
    EXPECT_EQ(controller->closes, 0);
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(controller->getView()->getAugmentedName(), "closing");
}

TEST_F(ViewLayoutTest, WhenChildrenReadyWaitsForLoadingNodes)
{
    View* view = View::create();
    view->retain();
    View* nested = View::create();
    view->attachChild(nested);
    Sprite* loading = Sprite::createWithTexture(Sprite::invisibleTexture(), SpriteFill, 1.0f);
    nested->attachChild(loading);
    loading->markNotReady();

    int ready = 0;
    view->whenChildrenReady([&] { ++ready; });
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(view->isReady());
    loading->markReady();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(view->isReady());

    // Nothing loading: at once.
    view->whenChildrenReady([&] { ready += 10; });
    EXPECT_EQ(ready, 11);
    view->release();
}

TEST_F(ViewLayoutTest, PositionsSnapToDevicePixelsAndPostOnlyWithParent)
{
    std::vector<View*> moved;
    struct Recorder : Lifetime {
        std::vector<View*>* out;
    } recorder;
    recorder.out = &moved;
    Notif::NC<Notif::Generic>::instance().subscribe<ViewPositionChangedNote>(
        LifetimeCallback<void(const ViewPositionChangedNote&)>(
            [](Recorder& self, const ViewPositionChangedNote& note) { self.out->push_back(note.m_view); }, recorder));
    View* view = View::create();
    view->retain();
    view->setPositionFromVec2(sg::Vec2(10.3f, 4.75f));
    EXPECT_TRUE(viewtest::samePoint(view->getPositionRef(), 10.0f, 5.0f));
    EXPECT_TRUE(moved.empty());
    parent->attachChild(view);
    view->setPositionFromVec2(sg::Vec2(1, 2));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], view);
    view->release();
}

TEST_F(ViewLayoutTest, PositionRelativeToAcrossParents)
{
    sg::Node* a = sg::Node::make();
    sg::Node* b = sg::Node::make();
    a->setPositionFromVec2(sg::Vec2(100, 50));
    b->setPositionFromVec2(sg::Vec2(20, 10));
    parent->attachChild(a);
    parent->attachChild(b);
    sg::Node* source = sg::Node::make();
    source->setContentSize(sg::Size(40, 20));
    source->setPositionFromVec2(sg::Vec2(5, 5));
    a->attachChild(source);
    sg::Node* target = sg::Node::make();
    b->attachChild(target);
    View::positionRelativeTo(source, target, sg::Vec2(1.0f, 0.5f), sg::Vec2(0.0f, 0.5f), true);
    // Middle of the source's right edge: world (145, 65), in b's space (125, 55).
    EXPECT_TRUE(viewtest::samePoint(target->getPositionRef(), 125, 55));
    EXPECT_TRUE(viewtest::samePoint(target->getAnchor(), 0, 0.5f));
    EXPECT_THROW(View::positionRelativeTo(source, nullptr, {}, {}, false), std::runtime_error);
    sg::Node* orphan = sg::Node::make();
    EXPECT_THROW(View::positionRelativeTo(orphan, target, {}, {}, false), std::runtime_error);
}

TEST_F(ViewLayoutTest, FailingVisibilityScriptShowsTheNode)
{
    View* view = View::create();
    view->retain();
    const JsonMap document(R"({"view":{"children":[{"class":"view","name":"a"},{"class":"view","name":"b"}]}})");
    view->buildChildren(document.getMap("view"), "children", view);
    AugmentedNode::findChild<View>(view, "a")->setVisible(false);
    view->applyVisibilityScripts({{"a", "this is not lua ("}, {"b", "1 == 2"}, {"missing", "true"}});
    EXPECT_TRUE(AugmentedNode::findChild<View>(view, "a")->isVisible());
    EXPECT_FALSE(AugmentedNode::findChild<View>(view, "b")->isVisible());
    view->release();
}

TEST_F(ViewLayoutTest, LabelScriptsFormatAndReportBadExpressions)
{
    viewtest::installTestFont();
    ConfigurationSet::getInstance().setSection("FontMap", JsonArray("[]").node());
    FontRegistry::loadFontMap();
    View* view = View::create();
    view->retain();
    const JsonMap document(
        R"({"view":{"children":[{"class":"label","name":"score","font":"TestSans","text":"%1% of %2%"}]}})");
    view->buildChildren(document.getMap("view"), "children", view);
    view->applyLabelScripts({{"score", {"", {"'gold'", "2 * 3"}}}});
    EXPECT_EQ(AugmentedNode::findChild<Label>(view, "score")->getText(), "gold of 6");

    const int before = clogCount("Formmatting label %s with invalid lua %s. Predicate is il-formatted, or does not "
                                 "evaluate to a string or number.");
    view->applyLabelScripts({{"score", {"", {"nonsense ("}}}, {"missing", {"x", {"1"}}}});
    EXPECT_EQ(clogCount("Formmatting label %s with invalid lua %s. Predicate is il-formatted, or does not evaluate "
                        "to a string or number."),
              before + 1);
    view->release();
}

TEST_F(ViewLayoutTest, ViewRectIsTheLargestChild)
{
    View* view = View::create();
    view->retain();
    for (auto [w, h] : {std::pair{10.0f, 10.0f}, {30.0f, 20.0f}, {20.0f, 30.0f}}) {
        sg::Node* child = sg::Node::make();
        child->setContentSize(sg::Size(w, h));
        view->attachChild(child);
    }
    const sg::Rect rect = view->getViewRect(false);
    EXPECT_EQ(rect.size.width, 30.0f);
    EXPECT_EQ(rect.size.height, 20.0f);
    view->release();
}

}  // namespace
