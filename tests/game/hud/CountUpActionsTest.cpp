#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "IncrementToFrom.h"
#include "LabelCountTo.h"
#include "LabelInstant.h"
#include "ViewTestSupport.h"
#include "common/JsonMap.h"
#include "common/scene_ptr.h"
#include "core/ConfigurationSet.h"
#include "view/FontRegistry.h"
#include "view/Label.h"
#include "2d/Node.h"

namespace {

using Vrn::Label;
using Vrn::scene_ptr;

class CountUpActionsTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::installTestFont();
        Vrn::ConfigurationSet::getInstance().setSection("FontMap", Vrn::JsonArray("[]").node());
        Vrn::FontRegistry::loadFontMap();
    }

    // A label whose renders finish at once, and one whose renders never finish in a test that
    // does not poll it (a label slower than the frame rate).
    static scene_ptr<Label> quickLabel() { return Label::create("start", "TestSans", 14, 0, Label::Sync); }
    static scene_ptr<Label> slowLabel() { return Label::create("start", "TestSans", 14, 0, Label::Async); }

    // Applies the steps one by one and records the label's text after each.
    template <class Action>
    static std::vector<std::string> run(Action* action, Label* label, const std::vector<float>& steps)
    {
        action->retain();
        action->startWithTarget(label);
        std::vector<std::string> shown;
        for (float t : steps) {
            action->applyProgress(t);
            shown.push_back(label->getText());
        }
        action->stopAction();
        action->release();
        return shown;
    }
};

TEST_F(CountUpActionsTest, CountSkipsFramesWhileTheLabelRendersAndAlwaysEndsOnTheLastValue)
{
    const std::vector<float> steps{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

    scene_ptr<Label> quick = quickLabel();
    EXPECT_EQ(run(sg::LabelCountTo::create(0, 100, "", 1.0f), quick.get(), steps),
              (std::vector<std::string>{"0", "25", "50", "75", "100"}));

    // Only the first value was sent off; the label never reported it rendered, so the rest wait
    // until the end.
    scene_ptr<Label> slow = slowLabel();
    EXPECT_EQ(run(sg::LabelCountTo::create(0, 100, "", 1.0f), slow.get(), steps),
              (std::vector<std::string>{"0", "0", "0", "0", "100"}));
}

TEST_F(CountUpActionsTest, CountDownwardsStaysBetweenItsEnds)
{
    scene_ptr<Label> label = quickLabel();
    EXPECT_EQ(run(sg::LabelCountTo::create(100, 0, "", 1.0f), label.get(), {0.0f, 0.5f, 1.0f}),
              (std::vector<std::string>{"100", "50", "0"}));

    sg::LabelCountTo* down = sg::LabelCountTo::create(100, 0, "", 1.0f);
    for (float t : {-0.5f, 0.0f, 0.3f, 0.999f, 1.0f, 1.5f}) {
        EXPECT_GE(down->valueAt(t), 0) << t;
        EXPECT_LE(down->valueAt(t), 100) << t;
    }
}

TEST_F(CountUpActionsTest, AStepWithinSevenFloatsOfTheEndIsSetEvenWhileRendering)
{
    scene_ptr<Label> label = slowLabel();
    const std::vector<std::string> shown =
        run(sg::LabelCountTo::create(0, 1000, "", 1.0f), label.get(), {0.0f, 0.5f, 0.9999999f});
    EXPECT_EQ(shown[1], "0");
    EXPECT_EQ(shown[2], "999");
}

TEST_F(CountUpActionsTest, FormatTakesTheValueAndCopiesShowPlainNumbers)
{
    scene_ptr<Label> label = quickLabel();
    sg::LabelCountTo* count = sg::LabelCountTo::create(10, 50, "%1% coins", 2.0f);
    EXPECT_EQ(run(count, label.get(), {1.0f}).back(), "50 coins");

    sg::LabelCountTo* copy = count->cloneAction();
    EXPECT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(run(copy, label.get(), {1.0f}).back(), "50");

    sg::LabelCountTo* reverse = count->makeReverse();
    EXPECT_EQ(reverse->getFrom(), 50);
    EXPECT_EQ(reverse->getTo(), 10);
    EXPECT_EQ(run(reverse, label.get(), {1.0f}).back(), "10");
}

// Above 2^24 a single-precision count ends on a neighbouring number; the counts end exactly.
TEST_F(CountUpActionsTest, LargeAmountsEndExactly)
{
    struct Case {
        int64_t from, to;
    };
    const Case cases[] = {
        {0, 16777217},
        {16777217, 16777219},
        {-5, (int64_t(1) << 40) + 3},
        {(int64_t(1) << 62) + 1, -(int64_t(1) << 62) - 7},
        {INT64_MIN, INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        scene_ptr<Label> count = quickLabel();
        EXPECT_EQ(run(sg::LabelCountTo::create(c.from, c.to, "", 1.0f), count.get(), {0.0f, 0.5f, 1.0f}),
                  (std::vector<std::string>{std::to_string(c.from),
                                            std::to_string(sg::IncrementToFrom::countValue(c.from, c.to, 0.5f)),
                                            std::to_string(c.to)}));

        scene_ptr<Label> increment = quickLabel();
        auto plain = [](int64_t v) { return std::to_string(v); };
        EXPECT_EQ(run(sg::IncrementToFrom::create(plain, 0.5f, c.from, c.to), increment.get(), {1.0f}).back(),
                  std::to_string(c.to));

        // Every step lies between the ends and moves one way.
        const int64_t low = std::min(c.from, c.to), high = std::max(c.from, c.to);
        int64_t previous = c.from;
        for (float t = 0.0f; t <= 1.0f; t += 0.0625f) {
            const int64_t value = sg::IncrementToFrom::countValue(c.from, c.to, t);
            EXPECT_GE(value, low);
            EXPECT_LE(value, high);
            EXPECT_TRUE(c.to >= c.from ? value >= previous : value <= previous) << t;
            previous = value;
        }
    }
    // Halfway of an exact count of 2^40 is exact too.
    EXPECT_EQ(sg::IncrementToFrom::countValue(0, int64_t(1) << 40, 0.5f), int64_t(1) << 39);
}

TEST_F(CountUpActionsTest, IncrementFormatsEachStepAndOnlyTheLastOverridesAPendingRender)
{
    auto grouped = [](int64_t v) { return "<" + std::to_string(v) + ">"; };

    scene_ptr<Label> quick = quickLabel();
    EXPECT_EQ(run(sg::IncrementToFrom::create(grouped, 0.5f, 100, 200), quick.get(), {0.0f, 0.5f, 1.0f}),
              (std::vector<std::string>{"<100>", "<150>", "<200>"}));

    scene_ptr<Label> slow = slowLabel();
    ASSERT_TRUE(slow->isRenderPending());
    EXPECT_EQ(run(sg::IncrementToFrom::create(grouped, 0.5f, 100, 200), slow.get(), {0.0f, 0.5f, 1.0f}),
              (std::vector<std::string>{"start", "start", "<200>"}));

    sg::IncrementToFrom* action = sg::IncrementToFrom::create(grouped, 0.5f, 1, 2);
    EXPECT_EQ(action->cloneAction(), nullptr);
    EXPECT_EQ(action->makeReverse(), nullptr);
}

TEST_F(CountUpActionsTest, RunOnANodeByTheSchedulerTheCountEndsOnItsValue)
{
    scene_ptr<Label> label = quickLabel();
    label->onEnterScene();  // actions of nodes off the stage wait
    label->runNodeAction(sg::IncrementToFrom::create([](int64_t v) { return std::to_string(v); }, 0.5f, 0, 40));
    for (int frame = 0; frame < 40; ++frame) tick(1.0f / 60.0f);
    EXPECT_EQ(label->getText(), "40");

    label->runNodeAction(sg::LabelCountTo::create(40, 7, "", 0.5f));
    for (int frame = 0; frame < 40; ++frame) tick(1.0f / 60.0f);
    EXPECT_EQ(label->getText(), "7");
    label->onExitScene();
}

TEST_F(CountUpActionsTest, CountOnANodeThatIsNoLabelAndTeardownInEitherOrder)
{
    // No label: the time runs out and nothing happens.
    scene_ptr<sg::Node> node = sg::Node::make();
    node->onEnterScene();
    node->runNodeAction(sg::LabelCountTo::create(0, 10, "", 0.1f));
    for (int frame = 0; frame < 10; ++frame) tick(1.0f / 30.0f);
    EXPECT_EQ(node->countRunningActions(), 0);
    node->onExitScene();

    // The label goes first, with the count still running and holding its callback.
    sg::LabelCountTo* count = sg::LabelCountTo::create(0, 10, "", 1.0f);
    count->retain();
    {
        scene_ptr<Label> label = slowLabel();
        count->startWithTarget(label.get());
        count->applyProgress(0.5f);
    }
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    count->applyProgress(1.0f);
    count->release();

    // The count goes first: the label's later render calls nothing of it.
    scene_ptr<Label> label = slowLabel();
    {
        sg::LabelCountTo* early = sg::LabelCountTo::create(0, 10, "", 1.0f);
        early->retain();
        early->startWithTarget(label.get());
        early->applyProgress(0.5f);
        early->release();
    }
    label->onEnterScene();
    drawFrame(label.get());
    EXPECT_TRUE(waitFor([&] { return !label->isRenderPending(); }));
    label->onExitScene();
}

TEST_F(CountUpActionsTest, InstantTextLandsOnLabelsOnly)
{
    scene_ptr<Label> label = quickLabel();
    sg::LabelInstant* instant = sg::LabelInstant::create("Done!");
    EXPECT_EQ(run(instant->cloneAction(), label.get(), {1.0f}).back(), "Done!");
    EXPECT_EQ(instant->makeReverse(), nullptr);

    scene_ptr<sg::Node> node = sg::Node::make();
    instant->retain();
    instant->startWithTarget(node.get());
    instant->applyProgress(1.0f);
    instant->release();
}

}  // namespace
