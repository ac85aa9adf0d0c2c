// The tutorial overlay over a screen: installed above it while a group runs, the highlight
// dimming the screen around the step's button with the finger over it (read back from the
// drawn pixels), the dialogue bubble of a step with "dialogue", what a step change drops, and
// touches that go through to the screen.

#include <gtest/gtest.h>

#include "2d/ActionManager.h"
#include "FullScreenHighlight.h"
#include "HintContextModal.h"
#include "NuxControllerDialogueNode.h"
#include "NuxControllerFingerNode.h"
#include "NuxControllerHighlightNode.h"
#include "OverlayStage.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "support/FailureText.h"
#include "view/Label.h"
#include "view/Sprite.h"

namespace tutorialtest {
namespace {

constexpr const char* kTwoSteps = R"([
    {"id": "s1", "tutorialGroup": "g", "completionTriggers": [{"buttonPressed": "button_go"}],
     "highlight": {"node": "button_go"}, "dialogue": {"id": "hello", "args": ["Ann"]}, "nextId": "s2"},
    {"id": "s2", "tutorialGroup": "g", "completionTriggers": ["never"]}])";
constexpr const char* kHello = R"([{"id": "hello", "local:text": "HELLO"}])";

class NuxControllerTest : public OverlayStage {
protected:
    bool dimmedWhite(const std::vector<uint8_t>& p) const { return p[0] > 110 && p[0] < 145 && p[1] == p[0]; }
    bool white(const std::vector<uint8_t>& p) const { return p[0] > 240 && p[1] > 240 && p[2] > 240; }
    std::string labelText(Vrn::View* bubble, const char* name) const
    {
        auto* label = Vrn::AugmentedNode::findChild<Vrn::Label>(bubble, name);
        return label ? label->getText() : "<none>";
    }
    bool touchBegins(float x, float y)
    {
        auto* touch = new sg::Touch();
        touch->autorelease();
        const sg::Vec2 at = director->glToScreen(sg::Vec2(x, y));
        touch->recordPosition(1, at.x, at.y);
        const bool handled = manager().onTouchBegan(touch, nullptr);
        manager().onTouchCancelled(touch, nullptr);
        return handled;
    }
};

TEST_F(NuxControllerTest, TheHighlightDimsAroundTheButtonWithTheFingerOverItAndTheBubbleLastsTheStep)
{
    useTexts(R"({"HELLO": {"en_US": "Hi %s"}, "NUX_NEXT": {"en_US": "Next"}})");
    configure(kTwoSteps, kHello);
    start("s1");
    const std::shared_ptr<Vrn::NuxController> nux = overlay();
    ASSERT_NE(nux, nullptr);
    EXPECT_EQ(nux->getView()->getParentNode(), manager().getRootLayer());
    EXPECT_EQ(nux->getView()->getLocalOrder(), 2147483647);
    EXPECT_FALSE(nux->blocksTouches());
    // Highlight lowest, bubble, finger on top.
    const std::vector<sg::Node*>& nodes = nux->container()->getChildNodesConst();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0], nux->highlightNode());
    EXPECT_EQ(nodes[1], nux->dialogueNode());
    EXPECT_EQ(nodes[2], nux->fingerNode());

    // The bubble of the step, labelled with the default call to action.
    ASSERT_NE(nux->dialogueNode()->modal(), nullptr);
    Vrn::View* bubble = nux->dialogueNode()->bubbleView();
    EXPECT_EQ(bubble->getParentNode(), nux->dialogueNode());
    ASSERT_TRUE(waitFor([&] { return labelText(bubble, "cta_btn_label") == "Next"; }));
    ASSERT_TRUE(waitFor([&] { return labelText(bubble, "centered_label_description") == "Hi Ann"; }));

    // The first frame finds the button: the highlight is built around it, the finger on it.
    EXPECT_TRUE(nux->highlightNode()->isWaiting());
    run(1.0f / 60.0f);
    ASSERT_NE(nux->highlightNode()->highlight(), nullptr);
    EXPECT_FALSE(nux->highlightNode()->isWaiting());
    EXPECT_TRUE(nux->fingerNode()->isVisible());
    EXPECT_TRUE(viewtest::samePoint(nux->fingerNode()->getPositionRef(), 32.0f, 32.0f));

    // Read back: the button inside the hole keeps its green, the lifted (red) finger lies over it
    // and the white screen away from the button is half dark.
    ASSERT_TRUE(waitFor([&] {
        const std::vector<uint8_t> finger = drawn(34, 30);
        const std::vector<uint8_t> button = drawn(29, 34);
        return finger[0] > 240 && finger[1] < 20 && button[0] < 20 && button[1] > 190;
    })) << "the finger over the button";
    EXPECT_TRUE(dimmedWhite(drawn(5, 5)));
    EXPECT_TRUE(dimmedWhite(drawn(32, 46)));

    // Touches the overlay's views do not handle go on to the screen.
    EXPECT_FALSE(touchBegins(5.0f, 20.0f));
    EXPECT_TRUE(touchBegins(29.0f, 34.0f));

    // The step completes: the next one has no highlight, bubble or finger.
    tutorial().queueEvent("buttonPressed", "button_go");
    run(2.0f / 60.0f);
    ASSERT_NE(tutorial().currentStep(), nullptr);
    EXPECT_EQ(tutorial().currentStep()->m_id, "s2");
    EXPECT_EQ(nux->dialogueNode()->modal(), nullptr);
    EXPECT_EQ(nux->dialogueNode()->getChildCount(), 0u);
    EXPECT_EQ(nux->highlightNode()->highlight(), nullptr);
    EXPECT_FALSE(nux->highlightNode()->isWaiting());
    EXPECT_FALSE(nux->fingerNode()->isVisible());
    EXPECT_TRUE(white(drawn(5, 5)));
}

TEST_F(NuxControllerTest, AHighlightWaitsForItsTargetAndIsBuiltOnce)
{
    configure(R"([
        {"id": "s1", "tutorialGroup": "g", "completionTriggers": ["next"], "highlight": {"node": "later"},
         "nextId": "s2"},
        {"id": "s2", "tutorialGroup": "g", "completionTriggers": ["next"], "highlight": {"node": "later"},
         "dialogue": {}}])");
    start("s1");
    const std::shared_ptr<Vrn::NuxController> nux = overlay();
    ASSERT_NE(nux, nullptr);
    run(0.1f);
    EXPECT_EQ(nux->highlightNode()->highlight(), nullptr);
    EXPECT_TRUE(nux->highlightNode()->isWaiting());

    // Two step changes before the target shows leave one per-frame subscription.
    tutorial().queueEvent("next", "");
    run(1.0f / 60.0f);
    EXPECT_EQ(nux->dialogueNode()->modal(), nullptr) << "an empty dialogue shows no bubble";
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::TutorialStepChangedNote{});

    Vrn::View* later = Vrn::View::create();
    later->setAugmentedName("later");
    later->setContentSize(sg::Size(4.0f, 4.0f));
    screen->getView()->attachChild(later);
    run(1.0f / 60.0f);
    Vrn::FullScreenHighlight* built = nux->highlightNode()->highlight();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(nux->highlightNode()->getChildCount(), 1u);
    run(0.1f);
    EXPECT_EQ(nux->highlightNode()->highlight(), built);
    EXPECT_EQ(nux->highlightNode()->getChildCount(), 1u);
}

TEST_F(NuxControllerTest, TheFingerTapsEveryTwoPointSixSecondsAndDragsAtTwoHundredFiftyPointsASecond)
{
    configure(R"([
        {"id": "tap", "tutorialGroup": "g", "completionTriggers": [{"buttonPressed": "button_go"}],
         "nextId": "drag"},
        {"id": "drag", "tutorialGroup": "g", "completionTriggers": ["done"],
         "introActions": [["showFinger", ["button_far", "button_go"]]], "nextId": "quiet"},
        {"id": "quiet", "tutorialGroup": "g", "completionTriggers": [{"buttonPressed": "button_go"}],
         "ignoreAutoFingers": true}])");
    start("tap");
    Vrn::NuxController::FingerNode* finger = overlay()->fingerNode();
    Vrn::NuxController::FingerNode::FingerSprite* pointer = finger->pointer();
    run(1.0f / 60.0f);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_NE(finger->findActionWithTag(Vrn::NuxController::FingerNode::kTapTag), nullptr);
    EXPECT_EQ(pointer->frame(), 0);
    // Frames (of 1/60 s) until the pointer shows the frame.
    auto framesUntil = [&](int frame) {
        for (int n = 1; n < 400; ++n) {
            run(1.0f / 60.0f);
            if (pointer->frame() == frame) return n;
        }
        return -1;
    };
    EXPECT_NEAR(framesUntil(1), 120, 1) << "the first press two seconds in";
    EXPECT_NEAR(framesUntil(0), 15, 1) << "held a quarter of a second";
    EXPECT_NEAR(framesUntil(1), 141, 1) << "and pressed again 2.6 seconds after the first";

    // A hidden button hides the finger; the tap keeps running meanwhile.
    sg::Action* tap = finger->findActionWithTag(Vrn::NuxController::FingerNode::kTapTag);
    node("button_go")->setVisible(false);
    run(1.0f / 60.0f);
    EXPECT_FALSE(finger->isVisible());
    node("button_go")->setVisible(true);
    run(1.0f / 60.0f);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->findActionWithTag(Vrn::NuxController::FingerNode::kTapTag), tap);

    // The drag: from the far button's centre (7, 53) to the button's (32, 32), 32.65 points.
    // (The frame of the step change may reach the finger before the manager moves on.)
    tutorial().queueEvent("buttonPressed", "button_go");
    run(2.0f / 60.0f);
    EXPECT_EQ(finger->findActionWithTag(Vrn::NuxController::FingerNode::kTapTag), nullptr);
    ASSERT_NE(finger->findActionWithTag(Vrn::NuxController::FingerNode::kDragTag), nullptr);
    EXPECT_TRUE(viewtest::samePoint(finger->getPositionRef(), 7.0f, 53.0f));
    run(2.2f);
    EXPECT_EQ(pointer->frame(), 1) << "pressed two seconds in, on the first point";
    EXPECT_TRUE(viewtest::samePoint(pointer->getPositionRef(), 0.0f, 0.0f));
    // 0.4 s later it moves for 32.65 / 250 s and lifts on the second point.
    run(0.4f + 32.65f / 250.0f);
    EXPECT_NEAR(pointer->getPositionX(), 25.0f, 0.01f);
    EXPECT_NEAR(pointer->getPositionY(), -21.0f, 0.01f);
    EXPECT_EQ(pointer->frame(), 0);
    // One second lifted, then back on the first point for the next drag.
    run(1.1f);
    EXPECT_TRUE(viewtest::samePoint(pointer->getPositionRef(), 0.0f, 0.0f));
    EXPECT_NE(finger->findActionWithTag(Vrn::NuxController::FingerNode::kDragTag), nullptr);

    // A step that ignores the automatic finger leaves it as it was.
    tutorial().queueEvent("done", "");
    run(1.0f / 60.0f);
    EXPECT_EQ(tutorial().currentStep()->m_id, "quiet");
    const sg::Vec2 where = finger->getPositionRef();
    const bool shown = finger->isVisible();
    run(0.5f);
    EXPECT_TRUE(viewtest::samePoint(finger->getPositionRef(), where.x, where.y));
    EXPECT_EQ(finger->isVisible(), shown);
    EXPECT_EQ(finger->countRunningActions(), 0) << "the step change stopped the drag";
}

TEST_F(NuxControllerTest, TheLastStepRemovesTheOverlayAndANewGroupReplacesIt)
{
    configure(R"([{"id": "only", "tutorialGroup": "g", "completionTriggers": ["done"], "dialogue": {"id": "hello"}},
                  {"id": "other", "tutorialGroup": "h", "completionTriggers": ["done"]}])",
              kHello);
    start("only");
    std::weak_ptr<Vrn::NuxController> first = overlay();
    ASSERT_FALSE(first.expired());
    tutorial().queueEvent("done", "");
    run(1.0f / 60.0f);
    EXPECT_EQ(tutorial().currentStep(), nullptr);
    EXPECT_EQ(manager().getOverlayViewController(), nullptr);
    EXPECT_TRUE(first.expired()) << "the removed overlay is gone with its nodes";

    start("other");
    ASSERT_NE(overlay(), nullptr);
    int overlays = 0;
    for (sg::Node* child : manager().getRootLayer()->getChildNodesConst())
        overlays += child == overlay()->getView();
    EXPECT_EQ(overlays, 1);
}

class HighlightGeometryTest : public OverlayStage {
protected:
    void SetUp() override
    {
        OverlayStage::SetUp();
        view->setDesignResolution(1024.0f, 768.0f, sg::ResolutionPolicy::Stretch);
        target = Vrn::View::create();
        target->setAugmentedName("target");
        target->setContentSize(sg::Size(100.0f, 50.0f));
        target->setPositionXY(462.0f, 359.0f);
        screen->getView()->attachChild(target);
        highlight = Vrn::NuxController::HighlightNode::create();
        highlight->retain();
    }
    void TearDown() override
    {
        highlight->release();
        OverlayStage::TearDown();
    }
    Vrn::View* target = nullptr;
    Vrn::NuxController::HighlightNode* highlight = nullptr;
};

TEST_F(HighlightGeometryTest, TheTargetsSizeAndPlaceInDeviceCoordinates)
{
    struct Case {
        const char* entry;
        Vrn::FullScreenHighlight::Type type;
        float x, y, width, height;
    };
    const Case cases[] = {
        {R"({"node": "target"})", Vrn::FullScreenHighlight::Type::Circle, 0.0f, 0.0f, 0.117188f, 0.087891f},
        {R"({"node": "target", "type": "circle"})", Vrn::FullScreenHighlight::Type::Circle, 0.0f, 0.0f, 0.117188f,
         0.087891f},
        {R"({"node": "target", "type": "rect"})", Vrn::FullScreenHighlight::Type::Rect, 0.0f, 0.0f, 0.117188f,
         0.078125f},
        {R"({"node": "target", "type": "rect", "offset": [512, -384], "scale": 2})",
         Vrn::FullScreenHighlight::Type::Rect, 1.0f, -1.0f, 0.195313f, 0.130208f},
        {R"({"node": "target", "scale": "big", "offset": "left"})", Vrn::FullScreenHighlight::Type::Circle, 0.0f,
         0.0f, 0.117188f, 0.087891f},
    };
    for (sg::Node* n = target; n; n = n->getParentNode()) std::printf("%s pos %f %f scale %f %f anchorpts %f %f size %f %f ign %d\n", typeid(*n).name(), n->getPositionX(), n->getPositionY(), n->getHorizontalScale(), n->getVerticalScale(), n->getAnchorInPoints().x, n->getAnchorInPoints().y, n->getContentSize().width, n->getContentSize().height, (int)n->isIgnoreAnchorForPosition());
    for (const Case& c : cases) {
        ASSERT_TRUE(highlight->buildFrom(Vrn::JsonMap(c.entry))) << c.entry;
        const Vrn::FullScreenHighlight::Params& p = highlight->highlight()->params();
        EXPECT_EQ(p.type, c.type) << c.entry;
        std::printf("%f %f %f %f | %f %f\n", p.origin.x, p.origin.y, p.width, p.height, target->nodePointToWorldSpace(sg::Vec2(50, 25)).x, target->nodePointToWorldSpace(sg::Vec2(50, 25)).y);
        EXPECT_NEAR(p.origin.x, c.x, 1e-5f) << c.entry;
        EXPECT_NEAR(p.origin.y, c.y, 1e-5f) << c.entry;
        EXPECT_NEAR(p.width, c.width, 1e-5f) << c.entry;
        EXPECT_NEAR(p.height, c.height, 1e-5f) << c.entry;
        EXPECT_EQ(highlight->highlight()->followed(), nullptr);
        highlight->removeAllChildNodesWithCleanup(true);
    }
    ASSERT_TRUE(highlight->buildFrom(Vrn::JsonMap(R"({"node": "target", "follow": true})")));
    EXPECT_EQ(highlight->highlight()->followed(), target);

    // Nothing to find yet: nothing built.
    EXPECT_FALSE(highlight->buildFrom(Vrn::JsonMap(R"({"node": "missing"})")));
    EXPECT_FALSE(highlight->buildFrom(Vrn::JsonMap(R"({"type": "rect"})")));

    Vrn::Error::clearReentrancy();
    EXPECT_EQ(Vrn::TestSupport::failure([&] { highlight->buildFrom(Vrn::JsonMap(R"({"node": "target", "type": "Rect"})")); }),
              "Failed to parse highlight type. [type=Rect]");
    Vrn::Error::clearReentrancy();
    EXPECT_EQ(Vrn::TestSupport::failure([&] { highlight->buildFrom(Vrn::JsonMap(R"({"node": "target", "offset": [1]})")); }),
              "Constructing a point with less than 2 elements. [node=offset]");
    Vrn::Error::clearReentrancy();
}

}  // namespace
}  // namespace tutorialtest
