#include <gtest/gtest.h>

#include <vector>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "platform/Device.h"

namespace {

struct Rendered {
    sg::Data data;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
};

Rendered render(const char* text, const sg::FontStyle& style, sg::TextAlignCode align) {
    Rendered r;
    r.data = sg::Device::renderTextToBitmap(text, style, align, r.width, r.height, r.premultiplied);
    return r;
}

sg::FontStyle style(int size) {
    sg::FontStyle s;
    s.fontName = "DejaVu Sans";
    s.fontSize = size;
    return s;
}

// The first and last rows holding any ink.
std::pair<int, int> inkRows(const Rendered& r) {
    int first = -1, last = -1;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (r.data.getBytes()[(size_t(y) * r.width + x) * 4 + 3] != 0) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(DeviceText, MeasuredBitmapIsPremultipliedRgba) {
    const Rendered r = render("Hello", style(20), 0x11);
    ASSERT_FALSE(r.data.isEmpty());
    EXPECT_GT(r.width, 20);
    EXPECT_GT(r.height, 10);
    EXPECT_TRUE(r.premultiplied);
    EXPECT_EQ(r.data.getSize(), ptrdiff_t(r.width) * r.height * 4);
    bool ink = false;
    for (ptrdiff_t i = 0; i < r.data.getSize(); i += 4) {
        const unsigned char* p = r.data.getBytes() + i;
        EXPECT_LE(p[0], p[3]);
        ink = ink || p[3] == 255;
    }
    EXPECT_TRUE(ink);
    EXPECT_TRUE(render(nullptr, style(20), 0x11).data.isEmpty());
    EXPECT_TRUE(render("x", style(0), 0x11).data.isEmpty());
}

TEST(DeviceText, DimensionsAlignmentAndStroke) {
    sg::FontStyle boxed = style(20);
    boxed.dimensions = sg::Size(200, 100);
    const Rendered top = render("Hi", boxed, 0x13);
    const Rendered centre = render("Hi", boxed, 0x33);
    const Rendered bottom = render("Hi", boxed, 0x23);
    EXPECT_EQ(top.width, 200);
    EXPECT_EQ(top.height, 100);
    const int topInk = inkRows(top).first, centreInk = inkRows(centre).first, bottomInk = inkRows(bottom).first;
    EXPECT_LT(topInk, centreInk);
    EXPECT_LT(centreInk, bottomInk);
    EXPECT_NEAR(centreInk - topInk, (bottomInk - topInk) / 2, 1);

    // Wrapped at the width; the height follows the text.
    sg::FontStyle narrow = style(20);
    narrow.dimensions = sg::Size(60, 0);
    const Rendered wrapped = render("one two three four", narrow, 0x11);
    EXPECT_EQ(wrapped.width, 60);
    EXPECT_GT(wrapped.height, 3 * render("one", style(20), 0x11).height - 1);

    sg::FontStyle stroked = style(20);
    stroked.strokeEnabled = true;
    stroked.strokeSize = 1.5f;
    const Rendered plain = render("Hi", style(20), 0x11);
    const Rendered outlined = render("Hi", stroked, 0x11);
    EXPECT_EQ(outlined.width, plain.width + 4);
    EXPECT_EQ(outlined.height, plain.height + 4);
}

TEST(DeviceText, FontGivenAsAPathUsesItsName) {
    sg::FontStyle s = style(16);
    s.fontName = "fonts/DejaVu Sans.ttf";  // not shipped here: the family name is looked up
    EXPECT_FALSE(render("Name", s, 0x11).data.isEmpty());
}

TEST(Accelerometer, SamplesTurnToTheOrientation) {
    sg::Director* director = sg::Director::getInstance();
    sg::EventDispatcher* dispatcher = director->getEventDispatcher();
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    struct Sample {
        double x, y, z, timestamp;
    };
    std::vector<Sample> seen;
    auto* listener = sg::EventListenerAcceleration::make(
        [&](sg::Acceleration* a, sg::Event*) { seen.push_back({a->x, a->y, a->z, a->timestamp}); });
    ASSERT_NE(listener, nullptr);
    dispatcher->addListenerWithFixedPriority(listener, 1);

    auto* accelerometer = sg::AccelerometerDispatcher::getInstance();
    sg::Device::setAccelerometerEnabled(true);
    struct Case {
        sg::InterfaceOrientation orientation;
        double x, y;
    };
    const Case cases[] = {{sg::InterfaceOrientation::Portrait, 0.1, -0.9},
                          {sg::InterfaceOrientation::LandscapeLeft, -0.9, -0.1},
                          {sg::InterfaceOrientation::LandscapeRight, 0.9, 0.1},
                          {sg::InterfaceOrientation::PortraitUpsideDown, 0.9, -0.1}};
    for (const Case& c : cases) {
        accelerometer->setOrientation(c.orientation);
        accelerometer->onSample(0.1, -0.9, 0.0, 5.0);
        ASSERT_FALSE(seen.empty());
        EXPECT_DOUBLE_EQ(seen.back().x, c.x);
        EXPECT_DOUBLE_EQ(seen.back().y, c.y);
        EXPECT_DOUBLE_EQ(seen.back().timestamp, 5.0);
    }
    const size_t count = seen.size();
    sg::Device::setAccelerometerEnabled(false);
    accelerometer->onSample(1, 1, 1, 6);
    EXPECT_EQ(seen.size(), count);

    accelerometer->setOrientation(static_cast<sg::InterfaceOrientation>(7));
    sg::Device::setAccelerometerEnabled(true);
    EXPECT_THROW(accelerometer->onSample(0, 0, 0, 0), std::runtime_error);

    dispatcher->removeListener(listener);
    dispatcher->setEnabled(wasEnabled);
    sg::AccelerometerDispatcher::destroyInstance();
}

TEST(Controllers, CallbacksReceiveTheController) {
    auto* handler = sg::ControllerConnectionHandler::getInstance();
    int controller = 0;
    void* connected = nullptr;
    void* disconnected = nullptr;
    handler->onControllerConnected(&controller);  // no callbacks yet: nothing happens
    handler->observerConnection([&](void* c) { connected = c; }, [&](void* c) { disconnected = c; });
    handler->onControllerConnected(&controller);
    handler->onControllerDisconnected(&controller);
    EXPECT_EQ(connected, &controller);
    EXPECT_EQ(disconnected, &controller);
    sg::ControllerConnectionHandler::destroyInstance();
}

}  // namespace
