#include <gtest/gtest.h>

#include "FakeDefaults.h"
#include "TestGame.h"
#include "base/Director.h"
#include "common/Asio.h"
#include "common/Error.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "core/ScaledScene.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/GLViewImpl.h"
#include "support/LogCapture.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

// The engine started on a director that draws into a headless GL surface: the scaled scene
// runs and the time node ticks the engine from the director's frames.
TEST(EngineFrameTest, DirectorFramesTickTheEngine)
{
    LogCapture log;
    FakeDefaults defaults;
    const EngineServices saved = engineServices();
    EngineController& engine = EngineController::getInstance();
    engine.resetForTesting();
    RunInfo::testing::reset();
    std::vector<std::string> errors;
    Error::clearReentrancy();
    Error::setErrorHandler([&](const std::string& t, const std::string& m) { errors.push_back(t + ": " + m); });

    auto native = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, 96, 64), sg::kEAGLColorFormatRGBA8,
                                                sg::kGLDepth24Stencil8OES, false, nullptr, false, 0,
                                                sg::SGEAGLView::Backend::Headless);
    ASSERT_NE(native, nullptr);
    sg::GLViewImpl* view = sg::GLViewImpl::createWithNativeView(std::move(native));
    ASSERT_NE(view, nullptr);
    sg::Director* director = sg::Director::getInstance();
    const sg::Size windowBefore = director->getWindowSize();
    director->setGLView(view);

    int frames = 0;
    std::vector<double> passed;
    engineServices().virtualSize = [](float& w, float& h) {
        w = 480;
        h = 320;
    };
    engineServices().measureFrame = [&](float) { ++frames; };
    engineServices().passCurrentPlayerTime = [&](double dt) { passed.push_back(dt); };

    auto game = std::make_shared<TestGame>();
    engine.start(game);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The design resolution is the virtual screen, fitted whole into the surface.
    EXPECT_EQ(view->getDesignSize().width, 480.0f);
    EXPECT_EQ(view->getDesignSize().height, 320.0f);
    EXPECT_EQ(view->getResolutionPolicy(), sg::ResolutionPolicy::Contain);

    engine.setPlayerLoaded(true);
    for (int i = 0; i < 5; ++i) director->drawFrame();
    EXPECT_EQ(director->getRunningScene(), engine.getScene());
    EXPECT_GE(frames, 2);
    EXPECT_EQ(passed.size(), static_cast<std::size_t>(frames));
    EXPECT_TRUE(errors.empty());

    engine.getScene()->onExitScene();
    engine.resetForTesting();
    director->setGLView(nullptr);
    director->setWindowSize(windowBefore);
    engineServices() = saved;
    Error::setErrorHandler(nullptr);
    Asio::clearUnlimitedDrain();
    RunInfo::testing::reset();
}
