#include <gtest/gtest.h>

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "SpriteTestSupport.h"
#include "support/TempDir.h"

namespace {

using spritetest::plist;
using spritetest::SpriteTest;

class FrameCacheTest : public SpriteTest {
protected:
    void TearDown() override {
        cache->removeAllFrames();
        SpriteTest::TearDown();
    }
    std::string writeSheet(const std::string& name, const std::string& body) {
        return dir.write(name, plist(body)).string();
    }

    Vrn::TestSupport::TempDir dir;
    sg::SpriteFrameCache* cache = sg::SpriteFrameCache::getInstance();
};

const char* kFormat0Frames =
    "<key>frames</key><dict>"
    "<key>a.png</key><dict><key>x</key><real>2</real><key>y</key><real>4</real>"
    "<key>width</key><real>10</real><key>height</key><real>12</real>"
    "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
    "<key>originalWidth</key><integer>-64</integer><key>originalHeight</key><integer>32</integer></dict>"
    "</dict>";

TEST_F(FrameCacheTest, FormatZeroWithoutMetadataUsesThePngBesideTheSheet) {
    dir.write("ui/hud.png", spritetest::makePng(64, 64));
    const std::string sheet = writeSheet("ui/hud.plist", kFormat0Frames);
    cache->addFramesFromFile(sheet);

    sg::SpriteFrame* frame = cache->findFrame("a.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->getPixelArea().equals(sg::Rect(2, 4, 10, 12)));
    EXPECT_FALSE(frame->isRotated());
    EXPECT_TRUE(frame->getTrimOffsetInPixels().equals(sg::Vec2(1.5f, -2.0f)));
    EXPECT_FLOAT_EQ(frame->getUntrimmedSizeInPixels().width, 64.0f);
    EXPECT_FLOAT_EQ(frame->getUntrimmedSizeInPixels().height, 32.0f);
    ASSERT_NE(frame->getFrameTexture(), nullptr);
    EXPECT_EQ(frame->getFrameTexture()->getPixelsWide(), 64);
    EXPECT_TRUE(cache->isFileLoaded(sheet));
}

TEST_F(FrameCacheTest, SheetWithoutItsTextureAddsNothingAndIsNotRecorded) {
    const std::string sheet = writeSheet("lonely.plist", kFormat0Frames);
    cache->addFramesFromFile(sheet);
    EXPECT_EQ(cache->findFrame("a.png"), nullptr);
    EXPECT_FALSE(cache->isFileLoaded(sheet));

    cache->addFramesFromFile(dir.path().string() + "/missing.plist");
    EXPECT_EQ(cache->frameCount(), 0u);
}

TEST_F(FrameCacheTest, StringFormatsRotationAndAliases) {
    dir.write("art/sheet.png", spritetest::makePng(32, 32));
    const std::string body =
        "<key>metadata</key><dict><key>format</key><integer>3</integer>"
        "<key>textureFileName</key><string>sheet.png</string></dict>"
        "<key>frames</key><dict>"
        "<key>hero</key><dict><key>textureRect</key><string>{{2,4},{10,10}}</string>"
        "<key>spriteSize</key><string>{6,8}</string><key>textureRotated</key><true/>"
        "<key>spriteOffset</key><string>{1,-1}</string><key>spriteSourceSize</key><string>{20,30}</string>"
        "<key>aliases</key><array><string>hero_alias</string></array></dict>"
        "</dict>";
    cache->addFramesFromFile(writeSheet("art/sheet.plist", body));

    sg::SpriteFrame* frame = cache->findFrame("hero");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->getPixelArea().equals(sg::Rect(2, 4, 6, 8)));
    EXPECT_TRUE(frame->isRotated());
    EXPECT_TRUE(frame->getTrimOffsetInPixels().equals(sg::Vec2(1, -1)));
    EXPECT_FLOAT_EQ(frame->getUntrimmedSizeInPixels().height, 30.0f);
    EXPECT_EQ(cache->findFrame("hero_alias"), frame);
    EXPECT_EQ(cache->findFrame("nobody"), nullptr);
}

TEST_F(FrameCacheTest, FormatsOneAndTwoReadFrameStrings) {
    sg::Texture2D* texture = makeTexture(16, 16);
    for (int format : {1, 2}) {
        cache->removeAllFrames();
        sg::ValueMap frame;
        frame["frame"] = sg::Value("{{1,2},{3,4}}");
        frame["offset"] = sg::Value("{0.5,0}");
        frame["sourceSize"] = sg::Value("{5,6}");
        frame["rotated"] = sg::Value(true);
        sg::ValueMap frames;
        frames["f"] = sg::Value(frame);
        sg::ValueMap meta;
        meta["format"] = sg::Value(format);
        sg::ValueMap sheet;
        sheet["frames"] = sg::Value(frames);
        sheet["metadata"] = sg::Value(meta);
        cache->addFramesFromDictionary(sheet, texture);
        sg::SpriteFrame* f = cache->findFrame("f");
        ASSERT_NE(f, nullptr) << format;
        EXPECT_TRUE(f->getPixelArea().equals(sg::Rect(1, 2, 3, 4))) << format;
        EXPECT_EQ(f->isRotated(), format == 2);
        EXPECT_TRUE(f->getTrimOffsetInPixels().equals(sg::Vec2(0.5f, 0)));
        EXPECT_FLOAT_EQ(f->getUntrimmedSizeInPixels().width, 5.0f);
    }
}

TEST_F(FrameCacheTest, UnsupportedFormatAddsNothing) {
    sg::ValueMap frames;
    frames["f"] = sg::Value(sg::ValueMap{{"frame", sg::Value("{{1,2},{3,4}}")}});
    sg::ValueMap sheet{{"frames", sg::Value(frames)}, {"metadata", sg::Value(sg::ValueMap{{"format", sg::Value(7)}})}};
    cache->addFramesFromDictionary(sheet, makeTexture(4, 4));
    EXPECT_EQ(cache->frameCount(), 0u);
}

TEST_F(FrameCacheTest, ReloadingKeepsFramesStillInUse) {
    dir.write("s.png", spritetest::makePng(64, 64));
    const std::string sheet = writeSheet(
        "s.plist",
        "<key>frames</key><dict>"
        "<key>used</key><dict><key>width</key><real>8</real><key>height</key><real>8</real></dict>"
        "<key>idle</key><dict><key>width</key><real>4</real><key>height</key><real>4</real></dict></dict>");
    cache->addFramesFromFile(sheet);
    sg::SpriteFrame* used = cache->findFrame("used");
    ASSERT_NE(used, nullptr);
    used->retain();  // held elsewhere, as a sprite would

    // Read once: a second load changes nothing.
    cache->eraseFrame("idle");
    cache->addFramesFromFile(sheet);
    EXPECT_EQ(cache->findFrame("idle"), nullptr);

    cache->insertFrame("spare", sg::SpriteFrame::makeWithTexture(nullptr, sg::Rect(), false, sg::Vec2(), sg::Size()));
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    cache->removeUnusedFrames();
    EXPECT_EQ(cache->findFrame("spare"), nullptr);
    EXPECT_EQ(cache->findFrame("used"), used);
    EXPECT_FALSE(cache->isFileLoaded(sheet));
    cache->addFramesFromFile(sheet);
    EXPECT_EQ(cache->findFrame("used"), used);  // the frame in use was not replaced
    EXPECT_NE(cache->findFrame("idle"), nullptr);
    used->release();
}

TEST_F(FrameCacheTest, FirstFrameUnderANameStays) {
    sg::Texture2D* texture = makeTexture(8, 8);
    auto sheetWith = [](float width) {
        sg::ValueMap frame{{"width", sg::Value(width)}, {"height", sg::Value(1.0f)}};
        return sg::ValueMap{{"frames", sg::Value(sg::ValueMap{{"f", sg::Value(frame)}})}};
    };
    cache->addFramesFromDictionary(sheetWith(3), texture);
    cache->addFramesFromDictionary(sheetWith(5), texture);
    EXPECT_FLOAT_EQ(cache->findFrame("f")->getPixelArea().size.width, 3.0f);
}

TEST_F(SpriteTest, FramePointsArePixelsOverTheContentScale) {
    director->setContentScale(2.0f);
    sg::SpriteFrame* frame =
        sg::SpriteFrame::makeWithTexture(nullptr, sg::Rect(0, 0, 100, 50), false, sg::Vec2(4, 2), sg::Size(100, 60));
    EXPECT_TRUE(frame->getArea().equals(sg::Rect(0, 0, 50, 25)));
    EXPECT_TRUE(frame->getTrimOffset().equals(sg::Vec2(2, 1)));
    EXPECT_FLOAT_EQ(frame->getUntrimmedSize().height, 30.0f);

    sg::SpriteFrame* fromFile = sg::SpriteFrame::makeFromFile("nowhere.png", sg::Rect(1, 2, 3, 4));
    EXPECT_TRUE(fromFile->getPixelArea().equals(sg::Rect(2, 4, 6, 8)));
    EXPECT_EQ(fromFile->getFrameTexture(), nullptr);
    EXPECT_EQ(fromFile->getTextureFile(), "nowhere.png");
}

TEST_F(SpriteTest, FrameCloneCopiesValuesAndSharesTheTexture) {
    sg::Texture2D* texture = makeTexture(8, 8);
    sg::SpriteFrame* frame =
        sg::SpriteFrame::makeWithTexture(texture, sg::Rect(1, 2, 3, 4), true, sg::Vec2(1, 1), sg::Size(5, 6));
    sg::SpriteFrame* copy = frame->cloneFrame();
    EXPECT_NE(copy, frame);
    EXPECT_EQ(copy->getFrameTexture(), texture);
    EXPECT_TRUE(copy->getPixelArea().equals(frame->getPixelArea()));
    EXPECT_TRUE(copy->isRotated());
    EXPECT_EQ(dynamic_cast<sg::SpriteFrame*>(frame->makeCopy()) != nullptr, true);
}

// ---- animations

std::vector<sg::SpriteFrame*> framesOf(int count) {
    std::vector<sg::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(sg::SpriteFrame::makeWithTexture(nullptr, sg::Rect(i, 0, 1, 1), false, sg::Vec2(), sg::Size(1, 1)));
    return frames;
}

TEST_F(SpriteTest, AnimationDurations) {
    EXPECT_FLOAT_EQ(sg::Animation::makeFromSpriteFrames(framesOf(4), 0.1f, 1)->totalDuration(), 0.4f);

    std::vector<sg::AnimationFrame*> frames;
    auto sprites = framesOf(3);
    for (int i = 0; i < 3; ++i) frames.push_back(sg::AnimationFrame::makeWithFrame(sprites[i], i + 1.0f, {}));
    sg::Animation* animation = sg::Animation::makeFromAnimationFrames(frames, 0.05f, 2);
    EXPECT_FLOAT_EQ(animation->totalDuration(), 0.3f);
    EXPECT_EQ(animation->getLoopCount(), 2u);
}

TEST_F(SpriteTest, AnimationCloneSharesFramesAndFrameCloneCopiesTheSpriteFrame) {
    sg::Animation* animation = sg::Animation::makeFromSpriteFrames(framesOf(2), 0.1f, 1);
    animation->setRestoresStartFrame(true);
    sg::AnimationFrame* first = animation->getAnimationFrames()[0];
    const uint32_t before = first->getRetainCount();

    sg::Animation* copy = animation->cloneAnimation();
    EXPECT_EQ(copy->getAnimationFrames()[0], first);
    EXPECT_EQ(first->getRetainCount(), before + 1);
    EXPECT_TRUE(copy->getRestoresStartFrame());
    EXPECT_FLOAT_EQ(copy->getTotalUnits(), 2.0f);

    sg::ValueMap info{{"sound", sg::Value("step")}};
    sg::AnimationFrame* frame = sg::AnimationFrame::makeWithFrame(first->getShownFrame(), 2.0f, info);
    sg::AnimationFrame* frameCopy = frame->cloneFrame();
    EXPECT_NE(frameCopy->getShownFrame(), frame->getShownFrame());
    EXPECT_FLOAT_EQ(frameCopy->getDelayUnitCount(), 2.0f);
    EXPECT_EQ(frameCopy->getFrameInfo().at("sound").toString(), "step");
}

TEST_F(SpriteTest, AnimationCacheLookups) {
    sg::AnimationCache* cache = sg::AnimationCache::getInstance();
    EXPECT_EQ(cache->findAnimation("walk"), nullptr);
    sg::Animation* animation = sg::Animation::makeFromSpriteFrames(framesOf(1), 0.1f, 1);
    cache->addAnimation(animation, "walk");
    EXPECT_EQ(cache->findAnimation("walk"), animation);
    cache->removeAnimation("walk");
    EXPECT_EQ(cache->findAnimation("walk"), nullptr);
}

}  // namespace
