#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TouchStage.h"
#include "base/EventListener.h"
#include "common/CLog.h"
#include "core/PerformanceTimer.h"
#include "deco/PlayTouchDelegate.h"
#include "deco/PlayTouchRecognizer.h"
#include "math/Ray.h"

namespace {

using namespace Vrn;

struct Call {
    explicit Call(std::string name, sg::Vec2 point = sg::Vec2()) : name(std::move(name)), point(point) {}

    std::string name;
    sg::Vec2 point;
    sg::Vec3 translation;
    sg::Vec2 screen;
    sg::Vec2 previous;
    float scale = 0.0f;
    float rotation = 0.0f;
    bool pressed = false;
};

// Records every gesture call; `onCall` runs after each one is recorded (to throw, or to change
// the delegate stack). Queries of the zoom limits are kept apart.
class Recorder : public PlayTouchDelegate {
public:
    sg::Camera* getCamera() override { return camera; }
    bool dragBegan(sg::Vec2 point) override
    {
        record(Call("dragBegan", point));
        return acceptsDrag;
    }
    void dragMoved(sg::Vec2 point, const sg::Ray&) override { record(Call("dragMoved", point)); }
    void dragEnded(sg::Vec2 point, const sg::Ray&) override { record(Call("dragEnded", point)); }
    void tapBegan(sg::Vec2 point, const sg::Ray&) override { record(Call("tapBegan", point)); }
    void tapEnded(sg::Vec2 point, const sg::Ray&) override { record(Call("tapEnded", point)); }
    int32_t on3dTouchBegan(sg::Vec2 point, const sg::Ray& ray) override
    {
        record(Call("on3dTouchBegan", point));
        return forceState ? *forceState : PlayTouchDelegate::on3dTouchBegan(point, ray);
    }
    void on3dTouchEnded() override { record(Call("on3dTouchEnded")); }
    void on3dTouchPanAndZoom(sg::Vec2 point, bool pressed) override
    {
        Call call("on3dTouchPanAndZoom", point);
        call.pressed = pressed;
        record(call);
    }
    void panAndZoom(const sg::Vec3& translation, const sg::Vec2& screen, const sg::Vec2& previous, float scale,
                    float rotation) override
    {
        Call call("panAndZoom");
        call.translation = translation;
        call.screen = screen;
        call.previous = previous;
        call.scale = scale;
        call.rotation = rotation;
        record(call);
        if (movesCamera && camera) camera->setPosition3D(camera->getPosition3D() + translation);
    }
    void panAndZoomEnded() override { record(Call("panAndZoomEnded")); }
    float getZoomScale() override { return zoom; }
    float getMaxZoomScale() override
    {
        queries.push_back("max");
        return maxZoom ? *maxZoom : PlayTouchDelegate::getMaxZoomScale();
    }
    float getMinZoomScale() override
    {
        queries.push_back("min");
        return minZoom ? *minZoom : PlayTouchDelegate::getMinZoomScale();
    }
    float get3dTouchThresholdMin() override { return forceMin; }
    float get3dTouchThresholdMax() override { return forceMax; }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.name);
        return out;
    }
    const Call& last(const std::string& name) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return *it;
        throw std::logic_error("no call " + name);
    }

    sg::Camera* camera = nullptr;
    bool acceptsDrag = true;
    bool movesCamera = false;
    float zoom = 1.0f;
    std::optional<float> maxZoom;
    std::optional<float> minZoom;
    std::optional<int32_t> forceState;
    float forceMin = 0.0f;
    float forceMax = 0.0f;
    std::function<void(const std::string&)> onCall;
    std::vector<Call> calls;
    std::vector<std::string> queries;

private:
    void record(const Call& call)
    {
        calls.push_back(call);
        if (onCall) onCall(call.name);
    }
};

using Names = std::vector<std::string>;

::testing::AssertionResult near(const sg::Vec2& actual, const sg::Vec2& expected)
{
    if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

::testing::AssertionResult near(const sg::Vec3& actual, const sg::Vec3& expected)
{
    if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f &&
        std::fabs(actual.z - expected.z) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class PlayTouchRecognizerTest : public DecoTest::TouchStage {
protected:
    void SetUp() override
    {
        TouchStage::SetUp();
        delegate.camera = camera;
        recognizer().setDelegate(&delegate, area, true);
    }
    void TearDown() override
    {
        recognizer().setDelegate(nullptr, nullptr, false);
        TouchStage::TearDown();
    }
    static PlayTouchRecognizer& recognizer() { return PlayTouchRecognizer::getInstance(); }
    // Two fingers 100 points apart start a pinch, then spread to 120.
    void pinchOpen()
    {
        began({{0, 100, 100}, {1, 200, 100}});
        moved({{0, 100, 100}, {1, 200, 100}});
        moved({{0, 90, 100}, {1, 210, 100}});
    }

    // Content errors of the ignored-touch report for one handler.
    static int ignored(const std::string& handler)
    {
        for (const auto& [entry, count] : CLog::registry())
            if (entry.format == "%s: Ignored touch." && entry.context1 == handler) return count;
        return 0;
    }

    Recorder delegate;
};

// ---- Delegates and the listener

TEST_F(PlayTouchRecognizerTest, ListenerIsRegisteredExactlyWhileTheStackHoldsADelegate)
{
    auto* listener = recognizer().getListener();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_EQ(listener->getFixedPriority(), -100);

    Recorder map;
    sg::Node* mapNode = sg::Node::make();
    recognizer().addDelegate(&map, mapNode, false);
    EXPECT_EQ(recognizer().getTopDelegate(), &map);
    recognizer().removeDelegate(&delegate);  // not on top: erased, the top keeps hearing
    EXPECT_EQ(recognizer().getDelegateCount(), 1u);
    EXPECT_TRUE(listener->isRegistered());
    Recorder stranger;
    recognizer().removeDelegate(&stranger);
    recognizer().removeDelegate(nullptr);
    EXPECT_EQ(recognizer().getDelegateCount(), 1u);
    recognizer().removeDelegate(&map);
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(recognizer().getTopDelegate(), nullptr);

    recognizer().addDelegate(&delegate, area, true);  // onto an empty stack: registers again
    EXPECT_TRUE(listener->isRegistered());
    recognizer().addDelegate(&map, mapNode, false);
    recognizer().addDelegate(&delegate, area, true);
    recognizer().removeDelegate(&delegate);  // the lowest entry goes
    EXPECT_EQ(recognizer().getDelegateCount(), 2u);
    EXPECT_EQ(recognizer().getTopDelegate(), &delegate);

    recognizer().setDelegate(nullptr, nullptr, false);
    EXPECT_EQ(recognizer().getDelegateCount(), 0u);
    EXPECT_FALSE(listener->isRegistered());
    tap(100, 100);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(PlayTouchRecognizerTest, OnlyTheTopDelegateHearsAndSwallowedTouchesNeverArrive)
{
    Recorder map;
    map.camera = camera;
    recognizer().addDelegate(&map, area, false);
    tap(100, 100);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(map.names(), (Names{"tapBegan", "tapEnded"}));

    // A screen's one-by-one listener that claims and swallows the touch keeps it from here.
    auto* screen = sg::EventListenerTouchOneByOne::make();
    screen->beganHandler = [](sg::Touch*, sg::Event*) { return true; };
    screen->setTouchFlag(true);
    dispatcher()->addListenerWithFixedPriority(screen, 1);
    began({{0, 100, 100}});
    moved({{0, 150, 100}});
    ended({{0, 150, 100}});
    dispatcher()->removeListener(screen);
    EXPECT_EQ(map.calls.size(), 2u);
    EXPECT_EQ(recognizer().getTouchCount(), 0);
}

TEST_F(PlayTouchRecognizerTest, AddingAMissingDelegateOrNodeIsFatal)
{
    for (auto [d, n] : {std::pair<PlayTouchDelegate*, sg::Node*>{nullptr, area}, {&delegate, nullptr}}) {
        try {
            recognizer().addDelegate(d, n, true);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Can't add a delegate that doesn't exist.");
        }
    }
    EXPECT_EQ(recognizer().getDelegateCount(), 1u);
}

TEST_F(PlayTouchRecognizerTest, TouchAtNodePointIsAFreshForcelessTouchAtTheViewPoint)
{
    area->setPositionFromVec2(sg::Vec2(10, 20));
    sg::Touch* touch = recognizer().touchAtNodePoint(sg::Vec2(5, 5));
    EXPECT_EQ(touch->getTouchId(), 0);
    EXPECT_TRUE(near(touch->getViewLocation(), sg::Vec2(15, kHeight - 25)));
    EXPECT_TRUE(near(touch->getStartViewLocation(), touch->getViewLocation()));
    EXPECT_TRUE(near(touch->getPreviousViewLocation(), touch->getViewLocation()));
    EXPECT_EQ(touch->getForceValue(), 0.0f);
    EXPECT_EQ(touch->getForceMaximum(), 0.0f);

    recognizer().setDelegate(nullptr, nullptr, false);
    EXPECT_THROW(recognizer().touchAtNodePoint(sg::Vec2(5, 5)), std::runtime_error);
}

// ---- Taps, drags and pans

TEST_F(PlayTouchRecognizerTest, TouchWithinTheSlopIsATapAndEveryHandlerIsTimed)
{
    PerfTable::reset();
    began({{0, 100, 100}});
    moved({{0, 103, 104}});  // squared distance 25
    ended({{0, 103, 104}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "tapEnded"}));
    EXPECT_TRUE(near(delegate.calls[0].point, tileAt(100, 100)));
    EXPECT_TRUE(near(delegate.calls[1].point, tileAt(103, 104)));
    EXPECT_EQ(recognizer().getTouchCount(), 0);

    std::vector<std::string> timers;
    for (const auto& [key, ms] : PerfTable::getInstance().samples()) timers.push_back(key.second);
    for (const char* name : {"PlayTouchRecognizer::sgTouchesBegan", "PlayTouchRecognizer::sgTouchesMoved",
                             "PlayTouchRecognizer::sgTouchesEnded"})
        EXPECT_NE(std::find(timers.begin(), timers.end(), name), timers.end()) << name;
}

TEST_F(PlayTouchRecognizerTest, SlopIsMeasuredInTheParentSpaceOfTheDelegateNode)
{
    struct Case {
        float dx, dy, rootScale;
        bool tap;
    };
    const Case cases[] = {
        {5.9f, 0, 1, true}, {6, 0, 1, false}, {0, -6, 1, false}, {4.25f, 4.25f, 1, false}, {4, 4, 1, true},
        {3, 0, 0.5f, false},  // 6 points in the parent's space
        {10, 0, 2, true},     // 5 points there
    };
    for (const Case& c : cases) {
        root->setUniformScale(c.rootScale);
        delegate.calls.clear();
        began({{0, 100, 100}});
        moved({{0, 100 + c.dx, 100 + c.dy}});
        ended({{0, 100 + c.dx, 100 + c.dy}});
        const Names expected = c.tap ? Names{"tapBegan", "tapEnded"}
                                     : Names{"tapBegan", "dragBegan", "dragMoved", "dragEnded"};
        EXPECT_EQ(delegate.names(), expected) << c.dx << "," << c.dy << " scale " << c.rootScale;
    }
}

TEST_F(PlayTouchRecognizerTest, DragIsAskedOnceAndStartsAtTheStartTile)
{
    began({{0, 100, 100}});
    moved({{0, 103, 100}});
    moved({{0, 110, 100}});
    moved({{0, 130, 90}});
    ended({{0, 140, 80}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "dragBegan", "dragMoved", "dragMoved", "dragEnded"}));
    EXPECT_TRUE(near(delegate.calls[1].point, tileAt(100, 100)));
    EXPECT_TRUE(near(delegate.calls[2].point, tileAt(100, 100)));
    EXPECT_TRUE(near(delegate.calls[3].point, tileAt(130, 90)));
    EXPECT_TRUE(near(delegate.calls[4].point, tileAt(140, 80)));
    EXPECT_FALSE(recognizer().isDragging());

    // The next gesture asks again.
    delegate.calls.clear();
    began({{0, 100, 100}});
    moved({{0, 120, 100}});
    ended({{0, 120, 100}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "dragBegan", "dragMoved", "dragEnded"}));
}

TEST_F(PlayTouchRecognizerTest, SecondFingerDuringADragNeitherPinchesNorRestarts)
{
    began({{0, 100, 100}});
    moved({{0, 120, 100}});
    began({{1, 200, 200}});  // not tracked yet
    EXPECT_EQ(recognizer().getTouchCount(), 1);
    moved({{0, 125, 100}, {1, 220, 220}});  // tracked now; still the drag of the first finger
    EXPECT_EQ(recognizer().getTouchCount(), 2);
    ended({{1, 220, 220}});
    moved({{0, 130, 100}});
    ended({{0, 130, 100}});
    EXPECT_EQ(delegate.names(),
              (Names{"tapBegan", "dragBegan", "dragMoved", "dragMoved", "dragMoved", "dragEnded"}));
    EXPECT_TRUE(near(delegate.calls[3].point, tileAt(125, 100)));
    EXPECT_FALSE(recognizer().isPinching());
}

TEST_F(PlayTouchRecognizerTest, RefusedDragPansByTheCameraRelativeGroundMotion)
{
    delegate.acceptsDrag = false;
    delegate.movesCamera = true;  // as a play area does: each step's translation must be fresh
    began({{0, 100, 100}});
    moved({{0, 110, 100}});
    moved({{0, 120, 100}});
    moved({{0, 120, 130}});
    ended({{0, 120, 130}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "dragBegan", "panAndZoom", "panAndZoom", "panAndZoom",
                                       "panAndZoomEnded"}));
    const Call& first = delegate.calls[2];
    EXPECT_TRUE(near(first.translation, sg::Vec3(-10, 0, 0)));
    EXPECT_TRUE(near(first.screen, sg::Vec2(110, 100)));
    EXPECT_TRUE(near(first.previous, sg::Vec2(100, 100)));
    EXPECT_EQ(first.scale, 1.0f);
    EXPECT_EQ(first.rotation, 0.0f);
    EXPECT_TRUE(near(delegate.calls[3].translation, sg::Vec3(-10, 0, 0)));
    EXPECT_TRUE(near(delegate.calls[3].previous, sg::Vec2(110, 100)));
    EXPECT_TRUE(near(delegate.calls[4].translation, sg::Vec3(0, 0, -30)));
    EXPECT_TRUE(near(camera->getPosition3D(), sg::Vec3(-kWidth / 2 - 20, 500, kHeight / 2 - 30)));
}

TEST_F(PlayTouchRecognizerTest, TwoFingersDownAndUpTogetherTapOnce)
{
    began({{0, 100, 100}, {1, 200, 100}});
    ended({{1, 200, 100}, {0, 100, 100}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "tapEnded"}));
    EXPECT_TRUE(near(delegate.calls[1].point, tileAt(200, 100)));  // the event's first touch

    // In two began events: a touch-down for each.
    delegate.calls.clear();
    began({{0, 100, 100}});
    began({{1, 200, 100}});
    ended({{0, 100, 100}, {1, 200, 100}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "tapBegan", "tapEnded"}));
    EXPECT_TRUE(near(delegate.calls[1].point, tileAt(100, 100)));  // the first tracked touch
}

// ---- Pinches

TEST_F(PlayTouchRecognizerTest, PinchZoomsByTheStepRatioThenRecentres)
{
    began({{0, 100, 100}, {1, 200, 100}});
    moved({{0, 100, 100}, {1, 200, 100}});  // the pinch starts: nothing is called
    EXPECT_EQ(delegate.names(), (Names{"tapBegan"}));
    EXPECT_TRUE(recognizer().isPinching());

    moved({{0, 50, 100}, {1, 250, 100}});  // twice as far apart, same centre
    moved({{0, 60, 100}, {1, 260, 100}});  // same distance, centre 10 to the right
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "panAndZoom", "panAndZoom", "panAndZoom", "panAndZoom"}));
    const Call& zoom = delegate.calls[1];
    EXPECT_TRUE(near(zoom.translation, sg::Vec3(0, 0, 0)));
    EXPECT_FLOAT_EQ(zoom.scale, 2.0f);
    EXPECT_FLOAT_EQ(zoom.rotation, 0.0f);
    EXPECT_TRUE(near(zoom.screen, sg::Vec2(150, 100)));
    EXPECT_TRUE(near(zoom.previous, sg::Vec2(150, 100)));
    const Call& recentre = delegate.calls[2];
    EXPECT_TRUE(near(recentre.translation, sg::Vec3(0, 0, 0)));
    EXPECT_EQ(recentre.scale, 1.0f);

    EXPECT_FLOAT_EQ(delegate.calls[3].scale, 1.0f);  // the factor of the step, not of the pinch
    const Call& pan = delegate.calls[4];
    EXPECT_TRUE(near(pan.translation, sg::Vec3(-10, 0, 0)));
    EXPECT_TRUE(near(pan.screen, sg::Vec2(160, 100)));
    EXPECT_TRUE(near(pan.previous, sg::Vec2(150, 100)));

    ended({{0, 60, 100}, {1, 260, 100}});
    EXPECT_EQ(delegate.calls.back().name, "panAndZoomEnded");
    EXPECT_FALSE(recognizer().isPinching());
}

TEST_F(PlayTouchRecognizerTest, PinchRotationWrapsAroundZeroDegrees)
{
    // Second finger at `degrees` from the first (y up), 100 points away.
    auto at = [](float degrees) {
        const double r = degrees * 3.14159265358979 / 180.0;
        return std::pair<float, float>(200 + 100 * std::cos(r), 128 - 100 * std::sin(r));
    };
    struct Case {
        float from, to, rotation;
    };
    for (const Case& c : {Case{10, 350, -20}, Case{350, 10, -340}, Case{30, 60, 30}, Case{90, 45, -45}}) {
        delegate.calls.clear();
        const auto [x0, y0] = at(c.from);
        const auto [x1, y1] = at(c.to);
        began({{0, 200, 128}, {1, x0, y0}});
        moved({{0, 200, 128}, {1, x0, y0}});
        moved({{0, 200, 128}, {1, x1, y1}});
        ended({{0, 200, 128}, {1, x1, y1}});
        EXPECT_NEAR(delegate.last("panAndZoom").rotation, 0.0f, 1e-3f);  // the re-centring pan
        EXPECT_NEAR(delegate.calls[1].rotation, c.rotation, 1e-3f) << c.from << " to " << c.to;
    }
}

TEST_F(PlayTouchRecognizerTest, PinchBeyondTheZoomLimitsZoomsByOneButStillPans)
{
    struct Case {
        std::optional<float> maxZoom, minZoom;
        float zoom, expectedScale;
        Names queries;
    };
    const Case cases[] = {
        {3.0f, 0.5f, 2.0f, 1.0f, {"max"}},             // 2 x 2 above the maximum
        {5.0f, 0.5f, 2.0f, 2.0f, {"max", "min"}},      // within
        {5.0f, 4.5f, 2.0f, 1.0f, {"max", "min"}},      // below the minimum
        {std::nullopt, std::nullopt, 1e30f, 2.0f, {"max", "min"}},  // the defaults never replace it
    };
    for (const Case& c : cases) {
        delegate.calls.clear();
        delegate.queries.clear();
        delegate.maxZoom = c.maxZoom;
        delegate.minZoom = c.minZoom;
        delegate.zoom = c.zoom;
        began({{0, 100, 100}, {1, 200, 100}});
        moved({{0, 100, 100}, {1, 200, 100}});
        moved({{0, 60, 100}, {1, 260, 100}});  // ratio 2, centre 10 to the right
        ended({{0, 60, 100}, {1, 260, 100}});
        EXPECT_EQ(delegate.names(), (Names{"tapBegan", "panAndZoom", "panAndZoom", "panAndZoomEnded"}));
        EXPECT_FLOAT_EQ(delegate.calls[1].scale, c.expectedScale);
        EXPECT_TRUE(near(delegate.calls[2].translation, sg::Vec3(-10, 0, 0)));
        EXPECT_EQ(delegate.queries, c.queries);
    }
}

TEST_F(PlayTouchRecognizerTest, LiftingOneOfTwoFingersGoesOnAsAPan)
{
    pinchOpen();
    const size_t pinchCalls = delegate.calls.size();
    ended({{1, 210, 100}});
    EXPECT_EQ(delegate.calls.size(), pinchCalls);  // no end call
    EXPECT_TRUE(recognizer().isPanning());
    EXPECT_FALSE(recognizer().isPinching());
    moved({{0, 80, 120}});
    EXPECT_EQ(delegate.calls.back().name, "panAndZoom");
    EXPECT_TRUE(near(delegate.calls.back().translation, sg::Vec3(10, 0, -20)));
    EXPECT_TRUE(near(delegate.calls.back().previous, sg::Vec2(90, 100)));
    ended({{0, 80, 120}});
    EXPECT_EQ(delegate.calls.back().name, "panAndZoomEnded");
    int ends = 0;
    for (const Call& call : delegate.calls) ends += call.name == "panAndZoomEnded";
    EXPECT_EQ(ends, 1);
}

// ---- Cancels and ignored touches

TEST_F(PlayTouchRecognizerTest, CancelEndsAnyGestureSilently)
{
    struct Case {
        const char* gesture;
        bool acceptsDrag;
        bool twoFingers;
    };
    for (const Case& c : {Case{"drag", true, false}, Case{"pan", false, false}, Case{"pinch", true, true}}) {
        delegate.calls.clear();
        delegate.acceptsDrag = c.acceptsDrag;
        if (c.twoFingers) {
            pinchOpen();
            cancelled({{0, 90, 100}, {1, 210, 100}});
        } else {
            began({{0, 100, 100}});
            moved({{0, 130, 100}});
            cancelled({{0, 130, 100}});
        }
        const size_t before = delegate.calls.size();
        EXPECT_NE(delegate.calls.back().name, "dragEnded") << c.gesture;
        EXPECT_NE(delegate.calls.back().name, "panAndZoomEnded") << c.gesture;
        EXPECT_EQ(recognizer().getTouchCount(), 0) << c.gesture;
        EXPECT_FALSE(recognizer().isDragging() || recognizer().isPanning() || recognizer().isPinching());
        tap(100, 100);  // the next gesture starts clean
        const Names all = delegate.names();
        EXPECT_EQ(Names(all.begin() + before, all.end()), (Names{"tapBegan", "tapEnded"})) << c.gesture;
    }
}

TEST_F(PlayTouchRecognizerTest, WithoutCameraTouchesAreReportedAndForgotten)
{
    const int beganBefore = ignored("onTouchesBegan");
    const int movedBefore = ignored("onTouchesMoved");
    const int endedBefore = ignored("onTouchesEnded");
    began({{0, 100, 100}});  // tracked under the camera
    delegate.camera = nullptr;
    began({{1, 150, 100}});
    moved({{0, 130, 100}, {1, 160, 100}});
    EXPECT_EQ(recognizer().getTouchCount(), 0);
    ended({{0, 130, 100}, {1, 160, 100}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan"}));
    EXPECT_EQ(ignored("onTouchesBegan"), beganBefore + 1);
    EXPECT_EQ(ignored("onTouchesMoved"), movedBefore + 1);
    EXPECT_EQ(ignored("onTouchesEnded"), endedBefore + 1);
    EXPECT_TRUE(errors.empty());

    delegate.camera = camera;
    tap(100, 100);
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "tapBegan", "tapEnded"}));
}

TEST_F(PlayTouchRecognizerTest, EndWithoutBeginCountsAsAnUnclaimedForcePressEnd)
{
    ended({{3, 100, 100}});
    EXPECT_EQ(delegate.names(), (Names{"on3dTouchEnded"}));
    EXPECT_EQ(recognizer().getTouchCount(), 0);
}

// ---- Force presses

TEST_F(PlayTouchRecognizerTest, TrackedForcePressReportsItsBandAndEndsAlone)
{
    delegate.forceMin = 0.3f;
    delegate.forceMax = 0.8f;
    delegate.forceState = 3;
    const float pressed = 0.5f;
    float sixSteps = pressed;
    for (int i = 0; i < 6; ++i) sixSteps = std::nextafter(sixSteps, 1.0f);
    const float sevenSteps = std::nextafter(sixSteps, 1.0f);

    began({{0, 100, 100, 0.1f}});
    moved({{0, 101, 100, 0.1f}});     // below the band, no state: nothing
    moved({{0, 101, 100, pressed}});  // into the band: began, then pressed
    moved({{0, 101, 100, sixSteps}});  // changes under 7 float steps are not reported
    moved({{0, 101, 100, pressed}});
    moved({{0, 101, 100, sevenSteps}});
    moved({{0, 101, 100, 0.9f}});  // above the band
    moved({{0, 101, 100, 0.2f}});  // below it again: released, on each such move
    moved({{0, 102, 100, 0.2f}});
    ended({{0, 102, 100, 0.2f}});
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "on3dTouchBegan", "on3dTouchPanAndZoom", "on3dTouchPanAndZoom",
                                       "on3dTouchPanAndZoom", "on3dTouchPanAndZoom", "on3dTouchEnded"}));
    EXPECT_TRUE(near(delegate.calls[1].point, tileAt(100, 100)));  // the start tile
    EXPECT_TRUE(near(delegate.calls[2].point, tileAt(100, 100)));
    EXPECT_TRUE(delegate.calls[2].pressed);
    EXPECT_TRUE(delegate.calls[3].pressed);
    EXPECT_FALSE(delegate.calls[4].pressed);
    EXPECT_FALSE(delegate.calls[5].pressed);
}

TEST_F(PlayTouchRecognizerTest, ForcePressStatesDecideHowTheTouchEnds)
{
    struct Case {
        float forceMin, maxForce;
        std::optional<int32_t> state;
        Names expected;
    };
    const Case cases[] = {
        {0.3f, 1.0f, std::nullopt, {"tapBegan", "on3dTouchBegan", "tapEnded"}},  // 4 by default: unclaimed
        {0.3f, 1.0f, 1, {"tapBegan", "on3dTouchBegan", "tapEnded"}},
        {0.3f, 1.0f, 2, {"tapBegan", "on3dTouchBegan", "on3dTouchEnded"}},  // claimed, not tracked
        {0.0f, 1.0f, 2, {"tapBegan", "tapEnded"}},                          // the delegate takes none
        {0.3f, 0.0f, 2, {"tapBegan", "tapEnded"}},                          // no force sensing
    };
    for (const Case& c : cases) {
        delegate.calls.clear();
        delegate.forceMin = c.forceMin;
        delegate.forceMax = 0.8f;
        delegate.forceState = c.state;
        began({{0, 100, 100, 0.0f, c.maxForce}});
        moved({{0, 101, 100, 0.5f, c.maxForce}});
        moved({{0, 102, 100, 0.7f, c.maxForce}});  // no second begin, nothing for an untracked state
        ended({{0, 102, 100, 0.7f, c.maxForce}});
        EXPECT_EQ(delegate.names(), c.expected) << c.forceMin << " " << c.maxForce;
    }
}

// ---- Failures

TEST_F(PlayTouchRecognizerTest, ThrowingDelegateIsShownInEveryPhaseAndRecognitionGoesOn)
{
    struct Case {
        const char* throwsIn;
        bool acceptsDrag;
    };
    for (const Case& c : {Case{"tapBegan", true}, Case{"dragBegan", true}, Case{"dragMoved", true},
                          Case{"panAndZoom", false}, Case{"tapEnded", true}, Case{"dragEnded", true},
                          Case{"panAndZoomEnded", false}}) {
        errors.clear();
        delegate.acceptsDrag = c.acceptsDrag;
        const std::string name = c.throwsIn;
        delegate.onCall = [name](const std::string& call) {
            if (call == name) throw std::runtime_error("boom in " + call);
        };
        const bool moves = name != "tapBegan" && name != "tapEnded";
        EXPECT_NO_THROW({
            began({{0, 100, 100}});
            if (moves) moved({{0, 130, 100}});
            ended({{0, 130, 100}});
        });
        EXPECT_EQ(errors, (std::vector<std::string>{"ENGINE_GAME_ERROR_TITLE|boom in " + name})) << name;
        EXPECT_EQ(recognizer().getTouchCount(), 0) << name;
        EXPECT_FALSE(recognizer().isDragging()) << name;

        delegate.onCall = nullptr;
        delegate.calls.clear();
        tap(100, 100);
        EXPECT_EQ(delegate.names(), (Names{"tapBegan", "tapEnded"})) << "after " << name;
    }
}

TEST_F(PlayTouchRecognizerTest, PinchDelegateThrowingIsShown)
{
    delegate.onCall = [](const std::string& call) {
        if (call == "panAndZoom") throw std::runtime_error("zoom failed");
    };
    EXPECT_NO_THROW(pinchOpen());
    EXPECT_EQ(errors, (std::vector<std::string>{"ENGINE_GAME_ERROR_TITLE|zoom failed"}));
    EXPECT_EQ(delegate.names(), (Names{"tapBegan", "panAndZoom"}));  // the re-centring pan is not reached
    ended({{0, 90, 100}, {1, 210, 100}});
    EXPECT_EQ(delegate.calls.back().name, "panAndZoomEnded");
}

TEST_F(PlayTouchRecognizerTest, FatalChecksOfTheHandlersAreShownNotThrown)
{
    const std::vector<sg::Touch*> none;
    EXPECT_NO_THROW(recognizer().sgTouchesBegan(none, nullptr));
    EXPECT_NO_THROW(recognizer().sgTouchesEnded(none, nullptr));
    EXPECT_NO_THROW(recognizer().sgTouchesCancelled(none, nullptr));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "ENGINE_GAME_ERROR_TITLE|No touches in the touch list",
                          "ENGINE_GAME_ERROR_TITLE|PlayTouchRecognizer::sgTouchesEnded called with empty touch list?",
                          "ENGINE_GAME_ERROR_TITLE|removeTouches: Empty touches",
                      }));
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(PlayTouchRecognizerTest, CallbackThatEmptiesTheStackStopsTheHandlerAndDropsItsTouches)
{
    struct Case {
        const char* emptiesIn;
        bool acceptsDrag;
        bool pinch;
        Names expected;
    };
    const Case cases[] = {
        {"tapBegan", true, false, {"tapBegan"}},
        {"dragMoved", true, false, {"tapBegan", "dragBegan", "dragMoved"}},
        {"dragBegan", true, false, {"tapBegan", "dragBegan"}},
        {"panAndZoom", false, false, {"tapBegan", "dragBegan", "panAndZoom"}},
        {"panAndZoom", true, true, {"tapBegan", "panAndZoom"}},  // the zoom; no re-centring pan follows
    };
    for (const Case& c : cases) {
        recognizer().setDelegate(&delegate, area, true);
        delegate.calls.clear();
        delegate.acceptsDrag = c.acceptsDrag;
        const std::string name = c.emptiesIn;
        delegate.onCall = [name](const std::string& call) {
            auto& recognizer = PlayTouchRecognizer::getInstance();
            if (call == name) recognizer.removeDelegate(recognizer.getTopDelegate());
        };
        if (c.pinch) {
            pinchOpen();
            ended({{0, 90, 100}, {1, 210, 100}});
        } else {
            began({{0, 100, 100}});
            moved({{0, 130, 100}});
            moved({{0, 140, 100}});
            ended({{0, 140, 100}});
        }
        EXPECT_EQ(delegate.names(), c.expected) << name;
        EXPECT_TRUE(errors.empty()) << name;
        EXPECT_EQ(recognizer().getTouchCount(), 0) << name;
        EXPECT_FALSE(recognizer().isDragging() || recognizer().isPanning() || recognizer().isPinching()) << name;

        // A delegate registered afterwards sees a plain tap, not a second finger.
        delegate.onCall = nullptr;
        recognizer().setDelegate(&delegate, area, true);
        delegate.calls.clear();
        tap(100, 100);
        EXPECT_EQ(delegate.names(), (Names{"tapBegan", "tapEnded"})) << "after " << name;
    }
}

}  // namespace
