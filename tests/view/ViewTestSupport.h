#pragma once
// The view tests' stage: a headless GL context and the director drawing 2D on a 64 x 64 surface
// (one point a pixel), a GL view whose frame sets the screen scales, the shipped DejaVu font in
// the file cache as "TestSans.ttf", PNG files written into the file cache, and read-back helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "math/Size.h"
#include "platform/linux/GLView.h"
#include "support/GLContext.h"

namespace sg {
class Renderer;
class Director;
}  // namespace sg

namespace viewtest {

// Exact comparison of points for the checks.
inline ::testing::AssertionResult samePoint(const sg::Vec2& actual, float x, float y)
{
    if (actual.x == x && actual.y == y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << x << ", " << y << ")";
}

// A view over the test surface with the frame the screen scales are computed from.
class TestView : public sg::GLView {
public:
    TestView(float width, float height) { setFrameSize(width, height); }
    void presentFrame() override {}
};

// Writes the shipped font into the file cache under the name (once).
void installTestFont(const std::string& name = "TestSans.ttf");
// An RGBA PNG of the size filled with one colour, written into the file cache.
void writePng(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// An RGBA PNG whose pixels come from the function (x from the left, y from the top).
struct Rgba {
    uint8_t r, g, b, a;
};
void writePngPattern(const std::string& name, int width, int height, const std::function<Rgba(int x, int y)>& pixel);
// Any file into the file cache.
void writeCacheFile(const std::string& name, const std::string& bytes);

// Content errors recorded while it lives, by their format (the registry merges repeats of a
// format and keeps the first message only, so counts are what a test can rely on).
class ContentErrors {
public:
    ContentErrors();
    int count(const std::string& format) const;

private:
    std::map<std::string, int> m_before;
};

class ViewTest : public ::testing::Test {
protected:
    // The frame the screen scales are derived from (480 x 320: content scale 1).
    void setUpStage(float frameWidth = 480.0f, float frameHeight = 320.0f);
    void SetUp() override { setUpStage(); }
    void TearDown() override;

    // Clears to opaque black, visits the node under the 2D projection and renders.
    void drawFrame(sg::Node* root);
    // RGBA of one pixel, x from the left, y from the bottom.
    std::vector<uint8_t> pixel(int x, int y) const;
    // Runs the scheduler (per-frame callbacks, actions, texture deliveries) for the seconds.
    void tick(float seconds = 0.0f);
    // Ticks (with short sleeps) until the condition holds; false after two seconds.
    bool waitFor(const std::function<bool()>& condition);

    // One context for the binary: shared textures (the invisible image) outlive a test.
    static Vrn::TestSupport::GLContext& context();
    sg::Director* director = nullptr;
    sg::Renderer* renderer = nullptr;
    TestView* view = nullptr;
};

}  // namespace viewtest
