#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SurfaceTestSupport.h"
#include "base/Scheduler.h"
#include "renderer/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// An uncompressed 32-bit TGA of one colour.
std::string tga(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::string out(18, '\0');
    out[2] = 2;
    out[12] = static_cast<char>(width & 0xFF);
    out[13] = static_cast<char>(width >> 8);
    out[14] = static_cast<char>(height & 0xFF);
    out[15] = static_cast<char>(height >> 8);
    out[16] = 32;
    out[17] = 8;
    for (int i = 0; i < width * height; ++i) {
        out.push_back(static_cast<char>(b));
        out.push_back(static_cast<char>(g));
        out.push_back(static_cast<char>(r));
        out.push_back(static_cast<char>(255));
    }
    return out;
}

class Target : public sg::Ref {
public:
    Target() = default;
};

class TextureCacheTest : public surfacetest::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        cache = new sg::TextureCache();
        red = dir.write("red.tga", tga(4, 2, 255, 0, 0)).string();
        broken = dir.write("broken.png", "not an image at all").string();
    }
    void TearDown() override {
        cache->stopLoader();
        cache->release();
        RendererFixture::TearDown();
    }
    // Runs frames until nothing is outstanding (or a second has passed).
    void runFrames() {
        sg::Scheduler* scheduler = sg::Director::getInstance()->getScheduler();
        for (int i = 0; i < 200 && cache->getOutstanding() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            scheduler->tick(1.0f / 30.0f);
        }
    }

    Vrn::TestSupport::TempDir dir;
    sg::TextureCache* cache = nullptr;
    std::string red;
    std::string broken;
};

TEST_F(TextureCacheTest, SynchronousLoadsAreCachedByFullPath) {
    sg::Texture2D* first = cache->addImage(red);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 4);
    EXPECT_EQ(cache->addImage(red), first);
    EXPECT_EQ(cache->textureForKey(red), first);
    EXPECT_EQ(cache->addImage(broken), nullptr);
    EXPECT_EQ(cache->addImage((dir.path() / "missing.png").string()), nullptr);
    EXPECT_EQ(cache->getDescriptionText(), "<TextureCache | Number of textures = 1>");

    first->retain();  // a sprite keeps it
    cache->addImage(dir.write("other.tga", tga(1, 1, 0, 0, 255)).string());
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_EQ(cache->findTexture(red), first);
    first->release();
    cache->removeTextureForKey(red);
    EXPECT_EQ(cache->textureCount(), 0u);
}

TEST_F(TextureCacheTest, OverlappingAsyncRequestsDecodeOnceAndAnswerInOrder) {
    std::vector<std::pair<int, sg::Texture2D*>> answers;
    auto* target = new Target();
    for (int i = 0; i < 3; ++i)
        cache->addImageAsync(red, [&answers, i](sg::Texture2D* t) { answers.emplace_back(i, t); }, target);
    EXPECT_EQ(target->getRetainCount(), 4u);
    EXPECT_TRUE(answers.empty());  // never inside the call
    runFrames();
    ASSERT_EQ(answers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers[i].first, i);
        EXPECT_NE(answers[i].second, nullptr);
        EXPECT_EQ(answers[i].second, answers[0].second);
    }
    EXPECT_EQ(cache->findTexture(red), answers[0].second);
    EXPECT_EQ(target->getRetainCount(), 1u);
    EXPECT_EQ(cache->getOutstanding(), 0);

    // Cached now: answered at once.
    bool now = false;
    cache->addImageAsync(red, [&](sg::Texture2D* t) { now = t == answers[0].second; }, nullptr);
    EXPECT_TRUE(now);
    target->release();
}

TEST_F(TextureCacheTest, FailedAsyncDecodeAnswersWithoutATextureAndReleasesTargets) {
    Vrn::TestSupport::LogCapture log;
    auto* target = new Target();
    std::vector<sg::Texture2D*> answers;
    cache->addImageAsyncStrict(broken, [&](sg::Texture2D* t) { answers.push_back(t); }, target, true);
    cache->addImageAsync(broken, [&](sg::Texture2D* t) { answers.push_back(t); }, target);
    runFrames();
    EXPECT_EQ(answers, (std::vector<sg::Texture2D*>{nullptr, nullptr}));
    EXPECT_EQ(target->getRetainCount(), 1u);
    EXPECT_EQ(cache->getOutstanding(), 0);
    EXPECT_EQ(cache->findTexture(broken), nullptr);
    EXPECT_TRUE(log.contains("Failed to load '" + broken + "'"));
    EXPECT_TRUE(log.contains("renderer/TextureCache at line 311"));

    // The loader is still alive afterwards.
    bool loaded = false;
    cache->addImageAsync(red, [&](sg::Texture2D* t) { loaded = t != nullptr; }, nullptr);
    runFrames();
    EXPECT_TRUE(loaded);
    target->release();
}

TEST_F(TextureCacheTest, CancelledCallbacksStayQuietButTheTextureIsCached) {
    bool called = false;
    sg::TextureCache::pauseLoading();
    cache->addImageAsync(red, [&](sg::Texture2D*) { called = true; }, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    cache->cancelCallbacks(red);  // still waiting for the loader: no effect
    sg::TextureCache::resumeLoading();
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cache->cancelAllCallbacks();  // loaded and undelivered requests lose their callbacks
        if (i > 20) break;
    }
    runFrames();
    EXPECT_FALSE(called);
    EXPECT_NE(cache->findTexture(red), nullptr);
}

TEST_F(TextureCacheTest, PausedLoaderTakesNoRequest) {
    bool called = false;
    sg::TextureCache::pauseLoading();
    cache->addImageAsync(red, [&](sg::Texture2D*) { called = true; }, nullptr);
    runFrames();
    EXPECT_FALSE(called);
    EXPECT_EQ(cache->getOutstanding(), 1);
    sg::TextureCache::resumeLoading();
    runFrames();
    EXPECT_TRUE(called);
}

TEST_F(TextureCacheTest, ReportListsSizesAndTotals) {
    EXPECT_EQ(cache->addImageWithKey(nullptr, "none"), nullptr);
    cache->addImage(dir.write("big.tga", tga(1024, 1024, 1, 2, 3)).string());
    const std::string report = cache->cachedTextureInfo();
    EXPECT_EQ(report.rfind("4096 !KB! \"", 0), 0u) << report;
    EXPECT_NE(report.find("1024 x 1024 @ 32 bpp \n"), std::string::npos) << report;
    EXPECT_NE(report.find("TextureCache dumpDebugInfo: 1 textures, for 4096 KB (4.00 MB)\n"), std::string::npos);

    cache->removeAllTextures();
    cache->addImage(dir.write("mid.tga", tga(256, 256, 1, 2, 3)).string());
    EXPECT_EQ(cache->cachedTextureInfo().rfind("256 KB: \"", 0), 0u);
}

}  // namespace
