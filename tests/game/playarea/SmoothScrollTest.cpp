// The glide after a swipe: decay per sixtieth of a second, the first frame moving, the pixel
// snap at the end, and the node it moves when given no functions.

#include <gtest/gtest.h>

#include <cmath>

#include "SmoothScroll.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "common/scene_ptr.h"

using Vrn::SmoothScroll;
using Vrn::scene_ptr;

namespace {

struct Glide {
    sg::Vec3 position;
    int writes = 0;
    scene_ptr<SmoothScroll> action;
    scene_ptr<sg::Node> node{sg::Node::make()};

    Glide(const sg::Vec3& direction, float duration, float speed)
    {
        action = SmoothScroll::create(
            direction,
            [this](const sg::Vec3& p) {
                position = p;
                ++writes;
            },
            [this] { return position; }, duration, speed);
        action->startWithTarget(node.get());
    }
};

TEST(SmoothScrollTest, SpeedDecaysOncePerSixtiethWhateverTheFrameRate)
{
    // One frame of 1/30 s decays twice and moves the two ticks' sum; the first frame moves too.
    struct Case {
        float dt;
        int frames;
    } cases[] = {{1.0f / 60.0f, 3}, {1.0f / 30.0f, 1}};
    for (const Case& c : cases) {
        Glide glide(sg::Vec3(1.0f, 0.0f, 0.0f), 1.6f, 600.0f);
        glide.action->advanceBy(c.dt);  // first tick: elapsed 0
        const float afterFirst = glide.position.x;
        EXPECT_GT(afterFirst, 0.0f) << c.dt;
        for (int i = 0; i < c.frames; ++i) glide.action->advanceBy(c.dt);
        EXPECT_NEAR(glide.action->getSpeed(), 600.0f * std::pow(0.96f, 4.0f), 1.0f) << c.dt;
    }
}

TEST(SmoothScrollTest, ZeroFrameMovesNothingAndZeroSpeedStillWritesEachFrame)
{
    Glide moving(sg::Vec3(0.0f, 0.0f, 2.0f), 1.6f, 300.0f);
    moving.action->advanceBy(1.0f / 60.0f);
    moving.action->advanceBy(1.0f / 60.0f);
    const sg::Vec3 before = moving.position;
    const float speed = moving.action->getSpeed();
    moving.action->advanceBy(0.0f);
    EXPECT_EQ(moving.position.z, before.z);
    EXPECT_EQ(moving.action->getSpeed(), speed);

    Glide still(sg::Vec3(1.0f, 0.0f, 0.0f), 1.6f, 0.0f);
    still.position = sg::Vec3(3.0f, 4.0f, 5.0f);
    for (int i = 0; i < 3; ++i) still.action->advanceBy(1.0f / 60.0f);
    EXPECT_EQ(still.writes, 3);
    EXPECT_EQ(still.position.x, 3.0f);
}

TEST(SmoothScrollTest, LongGlideApproachesTwoFifthsOfTheSpeedAndEndsOnAWholePoint)
{
    Glide glide(sg::Vec3(1.0f, 0.0f, 0.0f), 10.0f, 1000.0f);
    glide.position.x = 0.3f;
    // Half-second frames land exactly on the duration.
    glide.action->advanceBy(0.5f);
    while (!glide.action->isFinished()) glide.action->advanceBy(0.5f);
    EXPECT_NEAR(glide.position.x, 400.3f, 10.0f);  // the coarse frames add their remainders
    EXPECT_EQ(glide.position.x, std::round(glide.position.x));  // content scale 1
}

TEST(SmoothScrollTest, WithoutFunctionsItMovesItsNodeAndNeverCopies)
{
    scene_ptr<sg::Node> node(sg::Node::make());
    scene_ptr<SmoothScroll> action(SmoothScroll::create(sg::Vec3(0.0f, 1.0f, 0.0f), {}, {}, 1.0f, 60.0f));
    action->startWithTarget(node.get());
    action->advanceBy(1.0f / 60.0f);
    EXPECT_GT(node->getPosition3D().y, 0.0f);
    EXPECT_EQ(action->cloneAction(), nullptr);
    EXPECT_EQ(action->makeReverse(), nullptr);
}

}  // namespace
