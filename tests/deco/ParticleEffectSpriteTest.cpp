// Particle effect sprites: the plist, then its texture, through the download queue; the
// settings that survive the set-up; failed downloads and early removal leave no trace.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "2d/Node.h"
#include "base/Ref.h"
#include "core/Download/Download.h"
#include "core/Download/DownloadQueue.h"
#include "common/scene_ptr.h"
#include "core/FileCacheManager.h"
#include "deco/ParticleEffectSprite.h"
#include "core/Asset/AssetDescriptor.h"
#include "view/ModelTestSupport.h"
#include "view/ViewTestSupport.h"

namespace {

using namespace Vrn;

// An emitter description in gravity mode; without a texture name when it is empty.
std::string plist(int maxParticles, float duration, const std::string& texture)
{
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>)" + std::to_string(maxParticles) + R"(</real>
<key>duration</key><real>)" + std::to_string(duration) + R"(</real>
<key>emitterType</key><real>0</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-10</real>
<key>particleLifespan</key><real>1</real>
<key>startParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorAlpha</key><real>1</real>)";
    if (!texture.empty()) text += "<key>textureFileName</key><string>" + texture + "</string>";
    return text + "</dict></plist>\n";
}

// Asks for a file and records how its download ended.
struct DownloadProbe : Lifetime {
    void ask(const std::string& name)
    {
        Download::enqueue(AssetDescriptor(name, 0, AssetDescriptor::NotLocalized),
                          Download::Callback([](DownloadProbe& self, const Download::Result& result) {
                              self.done = true;
                              self.error = result.error;
                          }, *this),
                          5);
    }
    bool done = false;
    int error = 0;
};

class ParticleEffectSpriteTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The binary's content server (the content URL is fixed at its first use).
        modeltest::loopbackServer();
        viewtest::writePng("spark.png", 4, 4, 255, 255, 255);
    }
    // Steps the download queue until the condition holds (about two seconds at most).
    static bool stepUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 1000 && !condition(); ++i) {
            Download::detail::getQueue().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // Steps a while for downloads that must not complete anything.
    static void stepFor(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            Download::detail::getQueue().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(ParticleEffectSpriteTest, LoadsPlistThenTextureAndKeepsWhatWasSetBefore)
{
    viewtest::writeCacheFile("fx-placed.plist", plist(20, 5.0f, "spark.png"));
    scene_ptr<ParticleEffectSprite> sprite(ParticleEffectSprite::create("fx-placed.plist", 40, true, 0));
    std::vector<ParticleEffectSprite*> loaded;
    sprite->addLoadedCallback([&](ParticleEffectSprite* s) { loaded.push_back(s); });
    sprite->setPositionMode(sg::ParticleSystem::Relative);
    sprite->setPositionFromVec2(sg::Vec2(10.0f, 20.0f));
    sprite->setDuration(1.5f);
    EXPECT_FALSE(sprite->isLoaded());
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(sprite->getPlistName(), "fx-placed.plist");

    ASSERT_TRUE(stepUntil([&] { return !loaded.empty(); }));
    EXPECT_TRUE(sprite->isLoaded());
    EXPECT_EQ(loaded, std::vector<ParticleEffectSprite*>{sprite.get()});
    EXPECT_EQ(sprite->getParticleCapacity(), 40) << "a positive count replaces the plist's";
    EXPECT_EQ(sprite->getDuration(), 1.5f) << "a duration set before loading wins";
    EXPECT_EQ(sprite->getPositionMode(), sg::ParticleSystem::Relative);
    EXPECT_TRUE(viewtest::samePoint(sprite->getPositionRef(), 10.0f, 20.0f));
    EXPECT_NE(sprite->getTexture(), nullptr);
    stepFor(5);
    EXPECT_EQ(loaded.size(), 1u) << "callbacks run once";
}

TEST_F(ParticleEffectSpriteTest, PlistCountAndDurationStandWithoutOverrides)
{
    viewtest::writeCacheFile("fx-own.plist", plist(12, 4.0f, "spark.png"));
    for (int maxParticles : {0, -1}) {
        scene_ptr<ParticleEffectSprite> sprite(ParticleEffectSprite::create("fx-own.plist", maxParticles, false, 0));
        ASSERT_TRUE(stepUntil([&] { return sprite->isLoaded(); })) << maxParticles;
        EXPECT_EQ(sprite->getParticleCapacity(), 12) << maxParticles;
        EXPECT_EQ(sprite->getDuration(), 4.0f) << maxParticles;
    }
}

TEST_F(ParticleEffectSpriteTest, PlistWithoutTextureIsLoadedAtOnce)
{
    viewtest::writeCacheFile("fx-bare.plist", plist(8, 1.0f, ""));
    scene_ptr<ParticleEffectSprite> sprite(ParticleEffectSprite::create("fx-bare.plist", -1, true, 0));
    int loaded = 0;
    sprite->addLoadedCallback([&](ParticleEffectSprite*) { ++loaded; });
    ASSERT_TRUE(stepUntil([&] { return loaded > 0; }));
    EXPECT_TRUE(sprite->isLoaded());
}

TEST_F(ParticleEffectSpriteTest, FailedDownloadsLeaveTheSpriteEmpty)
{
    // The content server knows neither file.
    FileCacheManager::getInstance().removeFile("fx-missing.plist");
    FileCacheManager::getInstance().removeFile("gone-spark.png");
    viewtest::writeCacheFile("fx-notexture.plist", plist(8, 1.0f, "gone-spark.png"));
    struct Failing {
        const char* plist;
        const char* failing;
    } cases[] = {{"fx-missing.plist", "fx-missing.plist"}, {"fx-notexture.plist", "gone-spark.png"}};
    for (const Failing& c : cases) {
        scene_ptr<sg::Node> parent(sg::Node::make());
        ParticleEffectSprite* sprite = ParticleEffectSprite::create(c.plist, 10, true, 0);
        parent->attachChild(sprite);
        int loaded = 0;
        sprite->addLoadedCallback([&](ParticleEffectSprite*) { ++loaded; });
        // A second request of the failing file, merged with the sprite's, ends with it.
        DownloadProbe probe;
        probe.ask(c.failing);
        ASSERT_TRUE(stepUntil([&] { return probe.done; })) << c.plist;
        EXPECT_NE(probe.error, 0) << c.plist;
        stepFor(10);
        EXPECT_FALSE(sprite->isLoaded()) << c.plist;
        EXPECT_EQ(loaded, 0) << c.plist;
        drawFrame(parent.get());  // draws nothing, and does not fail
    }
}

TEST_F(ParticleEffectSpriteTest, SpriteGoneBeforeItsPlistLeavesNoTrace)
{
    viewtest::writeCacheFile("fx-early.plist", plist(8, 1.0f, "spark.png"));
    int loaded = 0;
    {
        scene_ptr<ParticleEffectSprite> sprite(ParticleEffectSprite::create("fx-early.plist", 10, true, 0));
        sprite->addLoadedCallback([&](ParticleEffectSprite*) { ++loaded; });
    }
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    stepFor(20);
    EXPECT_EQ(loaded, 0);
}

TEST_F(ParticleEffectSpriteTest, PlistIsReadOncePerProcess)
{
    viewtest::writeCacheFile("fx-cached.plist", plist(16, 1.0f, "spark.png"));
    scene_ptr<ParticleEffectSprite> first(ParticleEffectSprite::create("fx-cached.plist", -1, true, 0));
    ASSERT_TRUE(stepUntil([&] { return first->isLoaded(); }));
    // A changed file is not read again: the second sprite copies the first dictionary.
    viewtest::writeCacheFile("fx-cached.plist", plist(3, 1.0f, "spark.png"));
    scene_ptr<ParticleEffectSprite> second(ParticleEffectSprite::create("fx-cached.plist", -1, true, 0));
    ASSERT_TRUE(stepUntil([&] { return second->isLoaded(); }));
    EXPECT_EQ(second->getParticleCapacity(), 16);
}

TEST_F(ParticleEffectSpriteTest, OpacityGoesToTheParticlesNotTheNode)
{
    scene_ptr<ParticleEffectSprite> sprite(ParticleEffectSprite::create("", -1, true, 0));
    sprite->setOpacity(51);
    EXPECT_EQ(sprite->getEffectOpacity(), 51);
    EXPECT_EQ(sprite->getOpacity(), 255);
    sprite->setColor(sg::Color3B(255, 0, 0));
    EXPECT_EQ(sprite->getColor(), sg::Color3B::WHITE);
    EXPECT_EQ(sprite->getEffectColor(), sg::Color3B::BLACK);
    EXPECT_FALSE(sprite->isEffectOpacityModifyRGB());
}

}  // namespace
