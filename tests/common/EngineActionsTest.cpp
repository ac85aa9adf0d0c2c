#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/PlatformIO.h"
#include "common/Scene/EngineActions.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

void expectVec3Near(const sg::Vec3& v, float x, float y, float z, float tolerance = 1e-4f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// A value driven through a getter and a setter, with a record of what was written.
struct Driven {
    sg::Vec3 value;
    std::vector<sg::Vec3> writes;

    ChangeVecBy::Getter getter()
    {
        return [this] { return value; };
    }
    ChangeVecBy::Setter setter()
    {
        return [this](const sg::Vec3& v) {
            value = v;
            writes.push_back(v);
        };
    }
};

class EngineActionsTest : public ::testing::Test {
protected:
    EngineActionsTest()
    {
        sg::Director::getInstance();
        manager = new sg::ActionManager();
        node = sg::Node::make();
        node->retain();
    }
    ~EngineActionsTest() override
    {
        manager->release();
        node->release();
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
    }

    void run(sg::Action* action) { manager->attachAction(action, node, false); }
    void step(float dt) { manager->update(dt); }

    sg::ActionManager* manager;
    sg::Node* node;
};

}  // namespace

TEST_F(EngineActionsTest, ChangeVecByCarriesOutsideChangesAlong)
{
    Driven d;
    d.value = sg::Vec3(1, 2, 3);
    run(ChangeVecBy::create(sg::Vec3(10, 0, 0), d.getter(), d.setter(), 1.0f));
    step(0.5f);  // first step after the start: progress 0
    expectVec3Near(d.value, 1, 2, 3);
    step(0.5f);
    expectVec3Near(d.value, 6, 2, 3);
    d.value.y += 5.0f;  // someone else moves the value half-way
    step(0.5f);
    expectVec3Near(d.value, 11, 7, 3);
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
}

TEST_F(EngineActionsTest, FirstStepOfToActionsCountsItsTime)
{
    // ChangeVecTo and ChangeFloatTo have no pending first tick; ChangeVecBy does.
    Driven to;
    Driven by;
    float f = 2.0f;
    run(ChangeVecTo::create(sg::Vec3(10, 10, 10), to.getter(), to.setter(), 1.0f));
    run(ChangeVecBy::create(sg::Vec3(10, 10, 10), by.getter(), by.setter(), 1.0f));
    run(ChangeFloatTo::create(1.0f, 4.0f, [&] { return f; }, [&](float v) { f = v; }));
    step(0.5f);
    expectVec3Near(to.value, 5, 5, 5);
    expectVec3Near(by.value, 0, 0, 0);
    EXPECT_FLOAT_EQ(f, 3.0f);
    step(0.5f);
    expectVec3Near(to.value, 10, 10, 10);
    expectVec3Near(by.value, 5, 5, 5);
    EXPECT_FLOAT_EQ(f, 4.0f);
}

TEST_F(EngineActionsTest, ZeroDurationFinishesAtTheFirstAdvancingStep)
{
    Driven to;
    Driven by;
    run(ChangeVecTo::create(sg::Vec3(7, 0, 0), to.getter(), to.setter(), 0.0f));
    run(ChangeVecBy::create(sg::Vec3(7, 0, 0), by.getter(), by.setter(), 0.0f));
    step(0.016f);
    expectVec3Near(to.value, 7, 0, 0);
    expectVec3Near(by.value, 0, 0, 0);
    step(0.016f);
    expectVec3Near(by.value, 7, 0, 0);
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
}

TEST_F(EngineActionsTest, ReversesAndCopies)
{
    Driven d;
    ChangeVecBy* by = ChangeVecBy::create(sg::Vec3(4, -2, 1), d.getter(), d.setter(), 2.0f);
    ChangeVecBy* reverse = by->makeReverse();
    ASSERT_NE(reverse, nullptr);
    EXPECT_FLOAT_EQ(reverse->getDuration(), 2.0f);
    d.value = sg::Vec3(10, 10, 10);
    run(reverse);  // same getter and setter, minus the delta
    step(0.0f);
    step(2.0f);
    expectVec3Near(d.value, 6, 12, 9);

    // A ChangeVecTo that never ran reverses to a zero delta.
    Driven z;
    ChangeVecBy* noMove = ChangeVecTo::create(sg::Vec3(5, 5, 5), z.getter(), z.setter(), 1.0f)->makeReverse();
    ASSERT_NE(noMove, nullptr);
    z.value = sg::Vec3(1, 1, 1);
    run(noMove);
    step(0.0f);
    step(1.0f);
    expectVec3Near(z.value, 1, 1, 1);

    float f = 0.0f;
    auto sv = [](const sg::Vec2&) {};
    auto cv = []() -> const sg::Vec2& { static const sg::Vec2 v; return v; };
    EXPECT_EQ(ChangeFloatTo::create(1.0f, 1.0f, [&] { return f; }, [&](float v) { f = v; })->makeReverse(), nullptr);
    EXPECT_EQ(Jump3DTo::create(1.0f, sg::Vec3(1, 0, 0), 5.0f, 1, 0.0f)->makeReverse(), nullptr);
    EXPECT_EQ(ChangeVecToMovingTarget::create(cv, sv, [] { return sg::Vec2(); }, 1.0f)->makeReverse(), nullptr);
    EXPECT_EQ(CallFunc::create([] {})->makeReverse(), nullptr);
}

TEST_F(EngineActionsTest, TwoComponentChangeVecByDropsZ)
{
    sg::Vec2 value(1, 1);
    std::vector<sg::Vec2> writes;
    run(ChangeVecBy::create(sg::Vec2(2, 4), [&] { return value; },
                            [&](const sg::Vec2& v) { value = v; writes.push_back(v); }, 1.0f));
    step(0.0f);
    step(0.5f);
    EXPECT_FLOAT_EQ(value.x, 2.0f);
    EXPECT_FLOAT_EQ(value.y, 3.0f);
    step(0.5f);
    EXPECT_FLOAT_EQ(value.x, 3.0f);
    EXPECT_FLOAT_EQ(value.y, 5.0f);
    EXPECT_EQ(writes.size(), 3u);
}

TEST_F(EngineActionsTest, EmptyGetterIsTheCallersFault)
{
    Driven d;
    ChangeVecBy* action = ChangeVecBy::create(sg::Vec3(1, 0, 0), ChangeVecBy::Getter(), d.setter(), 1.0f);
    EXPECT_THROW(action->startWithTarget(node), std::bad_function_call);
}

namespace {

// The y offset of a jump with a zero delta at each progress, stepped in order.
std::vector<float> hopHeights(sg::Node* node, Jump3DBy* jump, const std::vector<float>& progress)
{
    node->setPosition3D(sg::Vec3(0, 0, 0));
    jump->startWithTarget(node);
    std::vector<float> heights;
    for (float t : progress) {
        jump->applyProgress(t);
        heights.push_back(node->getPosition3D().y);
    }
    jump->stopAction();
    return heights;
}

// The highest point of each hop when stepped in sixtieths.
std::vector<float> hopPeaks(sg::Node* node, float damping, int jumps)
{
    std::vector<float> progress;
    for (int i = 0; i <= 60; ++i) progress.push_back(static_cast<float>(i) / 60.0f);
    const std::vector<float> heights = hopHeights(node, Jump3DBy::create(1.0f, sg::Vec3(), 10.0f, jumps, damping), progress);
    std::vector<float> peaks(jumps, 0.0f);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        const int hop = std::min(jumps - 1, static_cast<int>(progress[i] * jumps));
        peaks[hop] = std::max(peaks[hop], heights[i]);
    }
    return peaks;
}

}  // namespace

TEST_F(EngineActionsTest, JumpHopsAreParabolas)
{
    const std::vector<float> heights =
        hopHeights(node, Jump3DBy::create(1.0f, sg::Vec3(), 10.0f, 2, 0.0f), {0.0f, 0.25f, 0.5f, 0.75f, 1.0f});
    const std::vector<float> expected{0.0f, 10.0f, 0.0f, 10.0f, 0.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-4f) << i;
}

TEST_F(EngineActionsTest, JumpHeightsDecayWithTheDamping)
{
    struct Case {
        float damping;
        int jumps;
        std::vector<float> peaks;
    };
    const std::vector<Case> cases{
        {0.5f, 3, {10.0f, 5.0f, 3.75f}},
        {0.0f, 3, {10.0f, 10.0f, 10.0f}},
        {-1.0f, 2, {10.0f, 10.0f}},  // below 0 behaves as 0
        {3.0f, 3, {10.0f, 0.0f, 0.0f}},  // above 1 behaves as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damping);
        const std::vector<float> peaks = hopPeaks(node, c.damping, c.jumps);
        for (std::size_t i = 0; i < c.peaks.size(); ++i) EXPECT_NEAR(peaks[i], c.peaks[i], 1e-3f) << i;
    }
}

TEST_F(EngineActionsTest, JumpMovesByTheDeltaAndKeepsOutsideMoves)
{
    node->setPosition3D(sg::Vec3(1, 2, 3));
    run(Jump3DBy::create(1.0f, sg::Vec3(10, 0, -10), 5.0f, 1, 0.0f));
    step(0.0f);
    step(0.5f);
    expectVec3Near(node->getPosition3D(), 6, 7, -2);
    node->setPositionX(node->getPosition3D().x + 100.0f);
    step(0.5f);
    expectVec3Near(node->getPosition3D(), 111, 2, -7);
    EXPECT_EQ(Jump3DBy::create(1.0f, sg::Vec3(), 5.0f, -1, 0.0f), nullptr);
    EXPECT_EQ(Jump3DTo::create(1.0f, sg::Vec3(), 5.0f, -1, 0.0f), nullptr);
}

TEST_F(EngineActionsTest, JumpToCopyOfARunningActionGoesToTheSameEnd)
{
    node->setPosition3D(sg::Vec3(0, 0, 0));
    Jump3DTo* jump = Jump3DTo::create(1.0f, sg::Vec3(100, 0, 50), 20.0f, 2, 0.5f);
    run(jump);
    step(0.0f);
    step(0.3f);
    sg::Node* other = sg::Node::make();
    other->setPosition3D(sg::Vec3(10, 10, 10));
    manager->attachAction(jump->cloneAction(), other, false);
    step(0.0f);
    step(1.0f);
    expectVec3Near(node->getPosition3D(), 100, 0, 50);
    expectVec3Near(other->getPosition3D(), 100, 0, 50);
}

namespace {

struct MovingTargetFixture {
    sg::Vec2 value{0, 0};
    sg::Vec2 goal{100, 0};

    ChangeVecToMovingTarget* make(float duration)
    {
        return ChangeVecToMovingTarget::create([this]() -> const sg::Vec2& { return value; },
                                               [this](const sg::Vec2& v) { value = v; },
                                               [this] { return goal; }, duration);
    }
};

}  // namespace

TEST_F(EngineActionsTest, MovingTargetEndsOnTheTargetOfTheLastStep)
{
    MovingTargetFixture f;
    run(f.make(1.0f));
    step(0.0f);
    step(0.25f);
    EXPECT_NEAR(f.value.x, 25.0f, 1e-4f);
    f.goal = sg::Vec2(0, 200);  // the target moves
    step(0.25f);
    // A third of the remaining gap: (25, 0) + ((0, 200) - (25, 0)) / 3.
    EXPECT_NEAR(f.value.x, 25.0f - 25.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(f.value.y, 200.0f / 3.0f, 1e-3f);
    f.goal = sg::Vec2(-40, 60);
    step(0.6f);
    EXPECT_FLOAT_EQ(f.value.x, -40.0f);
    EXPECT_FLOAT_EQ(f.value.y, 60.0f);
    EXPECT_EQ(manager->countActionsOfTarget(node), 0);
}

TEST_F(EngineActionsTest, MovingTargetRunAgainStartsFromTheBeginning)
{
    MovingTargetFixture f;
    ChangeVecToMovingTarget* action = f.make(1.0f);
    action->retain();
    run(action);
    step(0.0f);
    step(1.0f);
    EXPECT_FLOAT_EQ(f.value.x, 100.0f);

    f.goal = sg::Vec2(300, 40);
    run(action);  // the same instance, started again
    step(0.0f);
    step(0.5f);
    EXPECT_FALSE(std::isnan(f.value.x));
    EXPECT_NEAR(f.value.x, 200.0f, 1e-3f);
    EXPECT_NEAR(f.value.y, 20.0f, 1e-3f);
    step(0.5f);
    EXPECT_FLOAT_EQ(f.value.x, 300.0f);
    EXPECT_FLOAT_EQ(f.value.y, 40.0f);
    action->release();
}

TEST_F(EngineActionsTest, MovingTargetCopyOutlivesItsOriginal)
{
    MovingTargetFixture f;
    ChangeVecToMovingTarget* original = f.make(1.0f);
    ChangeVecToMovingTarget* copy = original->cloneAction();
    ASSERT_NE(copy, nullptr);
    copy->retain();
    sg::ReleasePoolStack::getInstance()->topPool()->drain();  // the original is gone
    run(copy);
    step(0.0f);
    step(0.5f);
    EXPECT_NEAR(f.value.x, 50.0f, 1e-4f);
    step(0.5f);
    EXPECT_FLOAT_EQ(f.value.x, 100.0f);
    copy->release();
}

namespace {

std::filesystem::path g_localDataDir;

bool readLocalData(std::string& out, std::string_view name)
{
    return PlatformIO::getDataFromPath(out, (g_localDataDir / std::string(name)).string());
}

// Empty localisation tables for the error path, and the error screen replaced by a record.
class ErrorCapture {
public:
    ErrorCapture()
    {
        m_saved = Hooks::registry();
        g_localDataDir = m_dir.path();
        m_dir.write("EngineLocalData.json", "{}");
        m_dir.write("GameLocalData.json", "{}");
        Hooks::registry().readFile = readLocalData;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& title, const std::string& message) {
            shown.emplace_back(title, message);
        });
    }
    ~ErrorCapture()
    {
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        JsonCache::registry().clear();
        Hooks::registry() = m_saved;
    }
    std::vector<std::pair<std::string, std::string>> shown;

private:
    TestSupport::TempDir m_dir;
    TestSupport::LogCapture m_log;
    Hooks::Registry m_saved;
};

}  // namespace

TEST_F(EngineActionsTest, CallFuncRunsOnceAtItsStartInsideASequence)
{
    std::vector<std::string> calls;
    float zoom = 1.0f;
    run(sg::Sequence::make(ChangeFloatTo::create(1.0f, 2.0f, [&] { return zoom; }, [&](float v) { zoom = v; }),
                           CallFunc::create([&] { calls.push_back("done at " + std::to_string(zoom)); })));
    step(0.0f);
    step(0.5f);
    EXPECT_TRUE(calls.empty());
    step(0.5f);
    step(0.5f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "done at " + std::to_string(2.0f));

    CallFunc* empty = CallFunc::create(std::function<void()>());
    EXPECT_NO_THROW(empty->startWithTarget(node));
    EXPECT_TRUE(empty->isFinished());
}

TEST_F(EngineActionsTest, CallFuncReportsAStandardExceptionAndGoesOn)
{
    ErrorCapture errors;
    int after = 0;
    run(sg::Sequence::make(CallFunc::create([] { throw std::runtime_error("bad shop data"); }),
                           CallFunc::create([&] { ++after; })));
    EXPECT_NO_THROW(step(0.0f));
    EXPECT_NO_THROW(step(0.0f));
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].first, "ENGINE_FUNCTION_ERROR_TITLE");
    EXPECT_EQ(errors.shown[0].second, "bad shop data");
    EXPECT_EQ(after, 1);

    // Other exception types pass through.
    CallFunc* odd = CallFunc::create([] { throw 42; });
    EXPECT_THROW(odd->startWithTarget(node), int);

    // A copy calls the same function.
    int copies = 0;
    CallFunc::create([&] { ++copies; })->cloneAction()->startWithTarget(node);
    EXPECT_EQ(copies, 1);
}

TEST_F(EngineActionsTest, ActionsWithoutTargetWriteNothing)
{
    Driven d;
    d.value = sg::Vec3(1, 1, 1);
    float f = 3.0f;
    node->setPosition3D(sg::Vec3(5, 5, 5));
    MovingTargetFixture m;

    ChangeVecBy* by = ChangeVecBy::create(sg::Vec3(9, 9, 9), d.getter(), d.setter(), 1.0f);
    ChangeFloatTo* to = ChangeFloatTo::create(1.0f, 8.0f, [&] { return f; }, [&](float v) { f = v; });
    Jump3DBy* jump = Jump3DBy::create(1.0f, sg::Vec3(9, 9, 9), 4.0f, 1, 0.0f);
    ChangeVecToMovingTarget* moving = m.make(1.0f);
    std::vector<sg::ActionInterval*> actions{by, to, jump, moving};
    for (sg::ActionInterval* a : actions) a->applyProgress(0.5f);  // never started
    for (sg::ActionInterval* a : actions) {
        a->startWithTarget(node);
        a->stopAction();
        a->applyProgress(0.7f);  // stopped
    }
    EXPECT_TRUE(d.writes.empty());
    EXPECT_FLOAT_EQ(f, 3.0f);
    expectVec3Near(node->getPosition3D(), 5, 5, 5);
    EXPECT_FLOAT_EQ(m.value.x, 0.0f);
}
