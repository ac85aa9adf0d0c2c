#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "SurfaceTestSupport.h"
#include "platform/linux/Application.h"
#include "platform/linux/DirectorCaller.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/GLViewImpl.h"
#include "renderer/RenderCommand.h"

namespace {

TEST(DisplayLink, IntervalFromSecondsAndOneLinkAtATime) {
    sg::SGDirectorCaller::destroy();
    sg::SGDirectorCaller* caller = sg::SGDirectorCaller::sharedDirectorCaller();
    EXPECT_EQ(caller->interval(), 1);
    EXPECT_FALSE(caller->isRunning());
    struct Case {
        double seconds;
        int interval;
    };
    for (const Case& c : {Case{1.0 / 60, 1}, Case{1.0 / 30, 2}, Case{1.0 / 20, 3}, Case{0.03, 1}, Case{0.01, 0}}) {
        caller->setAnimationInterval(c.seconds);
        EXPECT_EQ(caller->interval(), c.interval) << c.seconds;
        EXPECT_EQ(caller->linkFrameInterval(), c.interval);
    }
    caller->startMainLoop();
    caller->startMainLoop();
    EXPECT_TRUE(caller->isRunning());
    caller->setInterval(5);  // alone does not reschedule
    EXPECT_EQ(caller->linkFrameInterval(), 0);
    caller->stopMainLoop();
    caller->stopMainLoop();
    EXPECT_FALSE(caller->isRunning());

    caller->setInterval(4);
    sg::SGDirectorCaller::destroy();
    caller = sg::SGDirectorCaller::sharedDirectorCaller();
    EXPECT_EQ(caller->interval(), 1);
    EXPECT_FALSE(caller->isRunning());
}

TEST(DisplayLink, VersionTestsAndLanguages) {
    EXPECT_FALSE(sg::isIOS9Version(1240.0));
    EXPECT_TRUE(sg::isIOS9Version(1241.0));
    EXPECT_TRUE(sg::isIOS9Version(1299.0));
    EXPECT_FALSE(sg::isIOS10OrLaterVersion(1299.0));
    EXPECT_TRUE(sg::isIOS10OrLaterVersion(1348.0));
    EXPECT_FALSE(sg::isIOS9());
    EXPECT_EQ(sg::isAtLeastIOS10(), sg::isIOS10OrLater());

    EXPECT_EQ(sg::Application::languageKindForCode("nb"), sg::LanguageKind::Norwegian);
    for (const char* other : {"no", "sv", "fi"})
        EXPECT_EQ(sg::Application::languageKindForCode(other), sg::LanguageKind::English);
    EXPECT_EQ(sg::Application::languageKindForCode("zh"), sg::LanguageKind::Chinese);

    sg::Application app;
    setenv("LANGUAGE", "de_AT.UTF-8", 1);
    EXPECT_EQ(app.currentLanguage(), sg::LanguageKind::German);
    const char* first = app.currentLanguageCode();
    EXPECT_STREQ(first, "de");
    EXPECT_EQ(app.currentLanguageCode(), first);  // one shared buffer
    setenv("LANGUAGE", "pt-BR", 1);
    EXPECT_EQ(app.currentLanguage(), sg::LanguageKind::Portuguese);
    setenv("LANGUAGE", "fil", 1);
    EXPECT_STREQ(app.currentLanguageCode(), "");
    unsetenv("LANGUAGE");
    EXPECT_EQ(app.targetPlatform(), sg::PlatformKind::Phone);
}

class Launcher : public sg::Application {
public:
    explicit Launcher(bool ok) : ok_(ok) {}
    bool onLaunchFinished() override {
        ++launches;
        return ok_;
    }
    int launches = 0;

private:
    bool ok_;
};

TEST(DisplayLink, RunStartsTheLinkOnlyAfterASuccessfulLaunch) {
    sg::SGDirectorCaller::destroy();
    Launcher refused(false);
    EXPECT_EQ(refused.run(), 0);
    EXPECT_EQ(refused.launches, 1);
    EXPECT_FALSE(sg::SGDirectorCaller::sharedDirectorCaller()->isRunning());
}

// A node drawing a solid quad, in window points, through the renderer.
class QuadNode : public sg::Node {
public:
    QuadNode(sg::GLProgramState* state, uint32_t texture, sg::V3F_C4B_T2F_Quad quad, float order)
        : state_(state), texture_(texture), quad_(quad), order_(order), command_(this) {}
    void draw(sg::Renderer* renderer, const sg::Mat4&, uint32_t flags) override {
        command_.init(order_, texture_, state_, sg::kBlendDisable, &quad_, 1, sg::Mat4(), flags);
        renderer->addCommand(&command_);
    }

private:
    sg::GLProgramState* state_;
    uint32_t texture_;
    sg::V3F_C4B_T2F_Quad quad_;
    float order_;
    sg::QuadCommand command_;
};

TEST(HeadlessSurface, FormatsAttachmentsAndDescription) {
    auto plain = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, 40, 30), sg::kEAGLColorFormatRGB565, 0, false, nullptr,
                                               false, 0, sg::SGEAGLView::Backend::Headless);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isHeadless());
    EXPECT_EQ(plain->renderer()->depthBuffer(), 0u);
    EXPECT_EQ(plain->surfaceSize().width, 40.0f);
    GLint redBits = 0;
    glGetIntegerv(GL_RED_BITS, &redBits);
    EXPECT_EQ(redBits, 5);
    const std::string description = plain->renderer()->description();
    EXPECT_EQ(description.rfind("<SGES2Renderer = ", 0), 0u);
    EXPECT_NE(description.find(" | size = 40x30>"), std::string::npos);
    EXPECT_EQ(sg::SGEAGLView::multisampleFormatFor(sg::kEAGLColorFormatRGB565), sg::kGLRGB565);
    EXPECT_EQ(sg::SGEAGLView::multisampleFormatFor(sg::kEAGLColorFormatRGBA8), sg::kGLRGBA8OES);
    EXPECT_EQ(sg::SGES2Renderer::clampSamples(8, 4), 4u);
    EXPECT_EQ(sg::SGES2Renderer::clampSamples(2, 4), 2u);

    for (uint32_t depth : {sg::kGLDepth24Stencil8OES, sg::kGLDepthComponent16}) {
        auto view = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, 16, 16), sg::kEAGLColorFormatRGBA8, depth, false,
                                                  nullptr, false, 0, sg::SGEAGLView::Backend::Headless);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->renderer()->depthBuffer(), 0u);
        GLint type = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        EXPECT_EQ(type, depth == sg::kGLDepth24Stencil8OES ? GL_RENDERBUFFER : GL_NONE);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        const sg::Vec2 p = view->convertPointFromViewToSurface(sg::Vec2(8, 4));
        EXPECT_FLOAT_EQ(p.x, 8.0f);
    }
}

TEST(HeadlessSurface, ASceneDrawsIntoTheOffScreenFrame) {
    auto native = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, 64, 64), sg::kEAGLColorFormatRGBA8,
                                                sg::kGLDepth24Stencil8OES, false, nullptr, false, 0,
                                                sg::SGEAGLView::Backend::Headless);
    ASSERT_NE(native, nullptr);
    sg::SGEAGLView* surface = native.get();
    sg::GLViewImpl* view = sg::GLViewImpl::createWithNativeView(std::move(native));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->frameSize().width, 64.0f);
    EXPECT_TRUE(view->isReady());
    EXPECT_FALSE(view->isDoubleDensity());
    EXPECT_EQ(view->getNativeView(), surface);
    for (auto [kind, type] : {std::pair{1, 7}, {2, 3}, {3, 4}, {4, 5}, {9, 0}}) {
        view->setKeyboardKind(kind);
        EXPECT_EQ(view->keyboardType(), type);
    }

    sg::GL::resetStateCache();
    sg::Director* director = sg::Director::getInstance();
    director->setGLView(view);
    director->setBackgroundColor(sg::Color4F(0.0f, 0.0f, 1.0f, 1.0f));
    sg::GLProgramState* state = sg::GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor_noMVP");
    ASSERT_NE(state, nullptr);
    auto* white = new sg::Texture2D();
    const uint8_t pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(white->initWithData(pixels, sizeof pixels, sg::Texture2D::PixelFormat::RGBA8888, 2, 2, sg::Size(2, 2)));

    sg::Scene* scene = sg::Scene::make();
    auto* left = new QuadNode(state, white->getName(), surfacetest::solidQuad(0, 0, 32, 64, sg::Color4B(255, 0, 0, 255)), 0);
    auto* top = new QuadNode(state, white->getName(),
                             surfacetest::solidQuad(16, 32, 48, 64, sg::Color4B(0, 255, 0, 255)), 1);
    scene->attachChild(left);
    scene->attachChild(top);
    left->release();
    top->release();
    director->presentScene(scene);

    sg::SGDirectorCaller* caller = sg::SGDirectorCaller::sharedDirectorCaller();
    caller->setAnimationInterval(1.0 / 30);  // every second refresh
    const uint64_t before = surface->presentedFrames();
    caller->refresh();
    EXPECT_EQ(surface->presentedFrames(), before);
    caller->refresh();
    EXPECT_EQ(surface->presentedFrames(), before + 1);

    auto at = [](int x, int y) {
        std::vector<uint8_t> rgba(4);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    EXPECT_EQ(at(8, 8), (std::vector<uint8_t>{255, 0, 0, 255}));    // left half, bottom
    EXPECT_EQ(at(24, 56), (std::vector<uint8_t>{0, 255, 0, 255}));  // +1 over the left quad
    EXPECT_EQ(at(40, 56), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(at(56, 8), (std::vector<uint8_t>{0, 0, 255, 255}));   // the clear colour
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 2u);

    caller->stopMainLoop();
    director->setGLView(nullptr);
    white->release();
    sg::GLProgramStateCache::destroyInstance();
    sg::GLProgramCache::destroyInstance();
}

}  // namespace
