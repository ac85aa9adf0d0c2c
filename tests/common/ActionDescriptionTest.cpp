#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "2d/Action.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionFrame.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "common/Scene/SceneUtils_ActionTraits.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

using ActionPtr = scene_ptr<sg::Action>;

ActionPtr read(const char* json)
{
    return JsonTraits<ActionPtr>::fromNode(JsonMap(json).node());
}

class ActionDescriptionTest : public ::testing::Test {
protected:
    ActionDescriptionTest()
    {
        sg::Director::getInstance();
        node = sg::Node::make();
        node->retain();
    }
    ~ActionDescriptionTest() override
    {
        node->release();
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
    }

    // Applies the action's end state to the node.
    void finish(const ActionPtr& action)
    {
        action->startWithTarget(node);
        action->applyProgress(1.0f);
    }

    // The fatal message a description raises, or "" when it builds.
    std::string failure(const char* json)
    {
        log.clear();
        try {
            read(json);
        } catch (const std::runtime_error&) {
            for (const std::string& line : log.lines())
                if (line.find("[name=") != std::string::npos || line.find("requires") != std::string::npos ||
                    line.find("coordinates") != std::string::npos || line.find("Constructing") != std::string::npos)
                    return line;
            return "thrown";
        }
        return "";
    }

    TestSupport::LogCapture log;
    sg::Node* node;
};

}  // namespace

TEST_F(ActionDescriptionTest, TableHoldsEveryType)
{
    EXPECT_EQ(actionDescriptionTypeCount(), 65u);
}

TEST_F(ActionDescriptionTest, BuildsTypesWithTheirDefaults)
{
    ActionPtr delay = read(R"({"name": "DelayTime"})");
    ASSERT_TRUE(dynamic_cast<sg::DelayTime*>(delay.get()));
    const float d = static_cast<sg::FiniteTimeAction*>(delay.get())->getDuration();
    EXPECT_GT(d, 0.0f);
    EXPECT_LT(d, 1e-6f);

    node->setOpacity(200);
    ActionPtr fade = read(R"({"name": "FadeTo", "duration": 1})");
    EXPECT_FLOAT_EQ(static_cast<sg::FiniteTimeAction*>(fade.get())->getDuration(), 1.0f);
    finish(fade);
    EXPECT_EQ(node->getOpacity(), 0);

    finish(read(R"({"name": "FadeTo", "opacity": 256})"));
    EXPECT_EQ(node->getOpacity(), 0);
    finish(read(R"({"name": "FadeTo", "opacity": 255.9})"));
    EXPECT_EQ(node->getOpacity(), 255);

    ActionPtr repeat = read(R"({"name": "Repeat", "action": {"name": "Show"}})");
    EXPECT_EQ(static_cast<sg::Repeat*>(repeat.get())->getTimes(), 4294967295u);
    repeat = read(R"({"name": "Repeat", "action": {"name": "Show"}, "count": 3})");
    EXPECT_EQ(static_cast<sg::Repeat*>(repeat.get())->getTimes(), 3u);

    ActionPtr speed = read(R"({"name": "Speed", "action": {"name": "DelayTime", "duration": 2}, "duration": 0.5})");
    ASSERT_TRUE(dynamic_cast<sg::Speed*>(speed.get()));
    EXPECT_FLOAT_EQ(static_cast<sg::Speed*>(speed.get())->getSpeed(), 0.5f);

    ActionPtr elastic = read(R"({"name": "EaseElasticOut", "action": {"name": "FadeIn", "duration": 1}})");
    EXPECT_FLOAT_EQ(static_cast<sg::EaseElasticOut*>(elastic.get())->getPeriod(), 0.3f);
    ActionPtr rate = read(R"({"name": "EaseIn", "action": {"name": "FadeIn"}})");
    EXPECT_FLOAT_EQ(static_cast<sg::EaseIn*>(rate.get())->getRate(), 1.0f);
}

TEST_F(ActionDescriptionTest, ValueFormsReadAsDescribed)
{
    finish(read(R"({"name": "TintTo", "color": [300, -5, 10]})"));
    EXPECT_EQ(node->getColor().r, 255);
    EXPECT_EQ(node->getColor().g, 0);
    EXPECT_EQ(node->getColor().b, 10);
    finish(read(R"({"name": "TintTo"})"));
    EXPECT_EQ(node->getColor().r, 0);

    finish(read(R"({"name": "RotateTo", "duration": 1, "angle": 90})"));
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 90.0f);
    finish(read(R"({"name": "RotateTo", "duration": 1, "angle": [10, 20]})"));
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 10.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 20.0f);

    node->setPositionFromVec2(sg::Vec2(0, 0));
    finish(read(R"({"name": "MoveTo", "position": [1, "a", 2]})"));
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 2.0f);

    finish(read(R"({"name": "ScaleTo", "scale": [2, true, 3, null]})"));
    EXPECT_FLOAT_EQ(node->getHorizontalScale(), 2.0f);
    EXPECT_FLOAT_EQ(node->getVerticalScale(), 3.0f);

    node->setPositionFromVec2(sg::Vec2(0, 0));
    finish(read(R"({"name": "BezierTo", "points": [[4, 5], "x", [1, 1], [2, 2]]})"));
    EXPECT_FLOAT_EQ(node->getPositionX(), 4.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 5.0f);

    node->setVisible(false);
    finish(read(R"({"name": "Sequence", "actions": [3, {"name": "Show"}, "x"]})"));
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(read(R"({"name": "Sequence", "actions": []})"));

    // Eases and sequences nest to any depth; RepeatForever counts as an interval action.
    EXPECT_TRUE(read(R"({"name": "EaseSineIn", "action": {"name": "RepeatForever", "action":
        {"name": "Sequence", "actions": [{"name": "ReverseTime", "action": {"name": "FadeOut"}},
        {"name": "Place", "position": [1, 2]}]}}})"));
}

TEST_F(ActionDescriptionTest, FailuresAreFatalWithTheirMessage)
{
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"duration": 1})", "Failed to construct sg::Action. [name=]"},
        {R"({"name": 5})", "Failed to construct sg::Action. [name=]"},
        {R"({"name": "fadeIn"})", "Failed to construct sg::Action. [name=fadeIn]"},
        {R"({"name": "RotateBy", "angle": [1, 2, 3, 4]})", "Invalid number of sg::RotateBy coordinates. [size=4]"},
        {R"({"name": "RotateTo", "angle": "90"})", "Invalid number of sg::RotateTo coordinates. [size=0]"},
        {R"({"name": "MoveBy", "position": 5})", "Invalid number of sg::MoveBy coordinates. [size=0]"},
        {R"({"name": "MoveTo", "position": [1]})", "Invalid number of sg::MoveTo coordinates. [size=1]"},
        {R"({"name": "ScaleBy"})", "Invalid number of sg::ScaleBy coordinates. [size=0]"},
        {R"({"name": "ScaleTo", "scale": [1, 2, 3, 4]})", "Invalid number of sg::ScaleTo coordinates. [size=4]"},
        {R"({"name": "BezierBy", "points": [[0, 0], [1, 1]]})", "Invalid number of sg::BezierBy coordinates. [size=2]"},
        {R"({"name": "BezierTo"})", "Invalid number of sg::BezierTo coordinates. [size=0]"},
        {R"({"name": "BezierBy", "points": [[0, 0], [5], [1, 1]]})", "Constructing a point with less than 2 elements."},
        {R"({"name": "TintBy", "color": [1, 2]})", "Constructing a color with less than 3 elements."},
        {R"({"name": "EaseIn", "action": {"name": "Show"}})", "Ease action requires an ActionInterval."},
        {R"({"name": "EaseBounceOut", "action": "Show"})", "Ease action requires an ActionInterval."},
        {R"({"name": "EaseOut", "action": {"name": "Speed", "action": {"name": "FadeIn"}}})",
         "Ease action requires an ActionInterval."},
        {R"({"name": "Repeat"})", "Repeat action requires a FiniteTimeAction."},
        {R"({"name": "Repeat", "action": {"name": "Speed", "action": {"name": "FadeIn"}}})",
         "Repeat action requires a FiniteTimeAction."},
        {R"({"name": "RepeatForever", "action": {"name": "Hide"}})", "RepeatForever action requires an ActionInterval."},
        {R"({"name": "ReverseTime", "action": {"name": "Speed", "action": {"name": "FadeIn"}}})",
         "ReverseTime action requires an FiniteTimeAction."},
        {R"({"name": "Sequence", "actions": [{"name": "Show"}, {"name": "Sequence", "actions": []}]})",
         "Sequence action requires a FiniteTimeAction."},
        {R"({"name": "Sequence", "actions": [{"name": "Speed", "action": {"name": "FadeIn"}}]})",
         "Sequence action requires a FiniteTimeAction."},
        {R"({"name": "Speed", "action": {"name": "Show"}})", "Speed action requires an ActionInterval."},
        // The inner failure comes first.
        {R"({"name": "EaseIn", "action": {"name": "Nope"}})", "Failed to construct sg::Action. [name=Nope]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(failure(c.json).find(c.message), std::string::npos) << failure(c.json);
    }
}

TEST_F(ActionDescriptionTest, MapGetterReadsObjectMembersOnly)
{
    const JsonMap entry(R"({"animation": {"name": "Hide"}, "other": "Hide"})");
    EXPECT_TRUE(dynamic_cast<sg::Hide*>(entry.getActionOr("animation", nullptr).get()));
    EXPECT_FALSE(entry.getActionOr("other", nullptr));
    ActionPtr fallback(sg::Show::make());
    EXPECT_EQ(entry.getActionOr("missing", fallback).get(), fallback.get());
}
