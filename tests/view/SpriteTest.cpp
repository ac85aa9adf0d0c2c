#include <gtest/gtest.h>

#include <stdexcept>

#include "ViewTestSupport.h"
#include "base/Director.h"
#include "common/JsonMap.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "support/LogCapture.h"
#include "view/Sprite.h"

namespace {

using namespace Vrn;
using viewtest::Rgba;

class SpriteTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ImageManager::getInstance().clear();
        viewtest::writePng("wide.png", 100, 50, 255, 255, 255);
        viewtest::writePng("red.png", 8, 8, 255, 0, 0);
        viewtest::writePng("blue.png", 8, 8, 0, 0, 255);
    }
};

TEST_F(SpriteTest, SizingStylesFitTheImageIntoTheWantedSize)
{
    struct Case {
        SpriteSizing sizing;
        float w, h;
    } cases[] = {{SpriteFill, 200, 200}, {SpriteAspectFit, 200, 100}, {SpriteAspectFill, 400, 200}, {SpriteNewSize, 100, 50}};
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("wide.png", c.sizing);
        EXPECT_EQ(sprite->getWantedSize().width, 100.0f);
        sprite->setLayoutSize(200, 200);
        const sg::Size display = sprite->getDisplaySize();
        EXPECT_EQ(display.width, c.w) << c.sizing;
        EXPECT_EQ(display.height, c.h) << c.sizing;
        EXPECT_EQ(sprite->getContentSize().width, 200.0f);
        // Drawn centred in the wanted size.
        EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, (200.0f - c.w) / 2);
    }
    // A layout entry without "sizing" fills; create keeps what it was given.
    Sprite* fromLayout = Sprite::createFromJson(JsonMap(R"({"image": "wide.png", "force-sync": true})"));
    EXPECT_EQ(fromLayout->getSizingStyle(), SpriteFill);
    EXPECT_EQ(Sprite::create("wide.png", SpriteAspectFit)->getSizingStyle(), SpriteAspectFit);
}

TEST_F(SpriteTest, SliceZonesGiveCellsInWholeRows)
{
    struct Case {
        sg::Rect zone;
        std::size_t cells;
    } cases[] = {{{0, 0, 1, 1}, 0}, {{0.25f, 0.25f, 0.5f, 0.5f}, 9}, {{0.25f, 0, 0.5f, 1}, 3}, {{0, 0.25f, 1, 0.5f}, 3}};
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("wide.png", SpriteFill);
        sprite->setLayoutSize(300, 100);
        sprite->setSliceZone(c.zone);
        EXPECT_EQ(sprite->getCells().size(), c.cells);
    }
    Sprite* sprite = Sprite::create("wide.png", SpriteFill);
    try {
        sprite->setSliceZone(sg::Rect(0, 0, 0.5f, 0.5f));
        FAIL() << "four cells were accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid 9-slicing. Generated 4 subquads with (0.000,0.000,0.500,0.500)."),
                  std::string::npos);
    }
}

TEST_F(SpriteTest, NineSlicedSpriteKeepsItsBordersWhileTheCentreStretches)
{
    // 16 x 16: a 4-pixel red border around a green centre.
    viewtest::writePngPattern("frame.png", 16, 16, [](int x, int y) {
        const bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
        return border ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    });
    Sprite* sprite = Sprite::createFromJson(JsonMap(R"({"image": "frame.png", "force-sync": true,
        "9slicescalezone-x": 0.25, "9slicescalezone-y": 0.25, "9slicescalezone-width": 0.5,
        "9slicescalezone-height": 0.5})"));
    sprite->setAnchor(sg::Vec2(0, 0));
    sprite->setLayoutSize(48, 48);
    ASSERT_EQ(sprite->getCells().size(), 9u);
    drawFrame(sprite);
    auto rgb = [&](int x, int y) {
        auto p = pixel(x, y);
        return std::vector<int>{p[0] > 128, p[1] > 128, p[2] > 128};
    };
    const std::vector<int> red{1, 0, 0}, green{0, 1, 0};
    EXPECT_EQ(rgb(2, 24), red);
    EXPECT_EQ(rgb(6, 24), green);   // a stretched border would reach 12
    EXPECT_EQ(rgb(45, 24), red);
    EXPECT_EQ(rgb(41, 24), green);
    EXPECT_EQ(rgb(24, 2), red);
    EXPECT_EQ(rgb(24, 6), green);
    EXPECT_EQ(rgb(24, 24), green);
    EXPECT_EQ(rgb(55, 24), (std::vector<int>{0, 0, 0}));
}

TEST_F(SpriteTest, OnlyTheLastOfTwoQuickImagesIsApplied)
{
    Sprite* sprite = Sprite::create("red.png", SpriteNewSize);
    sprite->retain();
    std::vector<std::pair<std::string, bool>> calls;
    sprite->loadImage("blue.png", [&](const std::string& n, bool ok) { calls.emplace_back(n, ok); }, 5, 0);
    EXPECT_FALSE(sprite->isReady());
    EXPECT_TRUE(calls.empty());  // only once the texture is in
    sprite->setImage("red.png");
    ASSERT_TRUE(waitFor([&] { return sprite->isReady(); }));
    waitFor([] { return sg::Director::getInstance()->getTextureCache()->getOutstanding() == 0; });
    sg::Texture2D* red = sg::Director::getInstance()->getTextureCache()->addImage(
        FileCacheManager::getInstance().getFullPath("red.png"));
    EXPECT_EQ(sprite->getTexture(), red);
    ASSERT_EQ(calls.size(), 1u);  // the first request's callback ran with the applied image
    EXPECT_TRUE(calls[0].second);
    sprite->release();
}

TEST_F(SpriteTest, ImageThatDoesNotLoadShowsBadImageAndReportsFalse)
{
    viewtest::writeCacheFile("broken.png", "not an image at all");
    Sprite* sprite = Sprite::create("red.png", SpriteNewSize);
    sprite->retain();
    std::vector<bool> loaded;
    TestSupport::LogCapture log;
    viewtest::ContentErrors errors;
    sprite->loadImage("broken.png", [&](const std::string&, bool ok) { loaded.push_back(ok); }, 5, 0);
    ASSERT_TRUE(waitFor([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, std::vector<bool>{false});
    EXPECT_EQ(errors.count("Could not load: %s"), 1);
    EXPECT_EQ(sprite->getTexture(), sg::Director::getInstance()->getTextureCache()->addImage(
                                        FileCacheManager::getInstance().getFullPath("BadImage.png")));
    EXPECT_TRUE(FileCacheManager::getInstance().getFullPath("broken.png").empty());  // deleted to be fetched again
    EXPECT_TRUE(sprite->isReady());
    sprite->release();
}

TEST_F(SpriteTest, OversizedTextureIsReportedAndShownAnyway)
{
    viewtest::writePng("huge.png", 2100, 4, 0, 255, 0);
    TestSupport::LogCapture log;
    viewtest::ContentErrors errors;
    Sprite* sprite = Sprite::create("huge.png", SpriteNewSize);
    EXPECT_EQ(errors.count("%s is too large: %u x %u"), 1);
    EXPECT_TRUE(log.contains("huge.png is too large: 2100 x 4"));  // the only report of its kind
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2100);
}

TEST_F(SpriteTest, GreyedOutHalvesAndRestoresTheColourAndDimmingTints)
{
    Sprite* sprite = Sprite::create("red.png");
    sprite->setColor(sg::Color3B(200, 100, 51));
    sprite->setGreyedOut(true);
    sprite->setGreyedOut(true);
    EXPECT_EQ(sprite->getColor(), sg::Color3B(100, 50, 25));
    sprite->setGreyedOut(false);
    EXPECT_EQ(sprite->getColor(), sg::Color3B(200, 100, 51));
    sprite->setDimmed(true);
    EXPECT_EQ(sprite->getColor(), sg::Color3B(128, 128, 128));
    sprite->setColor(sg::Color3B(255, 0, 0));
    sprite->setDimmed(false);
    EXPECT_EQ(sprite->getColor(), sg::Color3B(255, 255, 255));
    sprite->setDimmable(false);
    sprite->setDimmed(true);
    EXPECT_EQ(sprite->getColor(), sg::Color3B(255, 255, 255));
}

TEST_F(SpriteTest, MissingImageKeepsThePlaceholderAndReportsFalse)
{
    std::vector<bool> loaded;
    Sprite* sprite = Sprite::create("red.png");
    sprite->setImage("");  // nothing happens
    sprite->clearImageCallback();
    loaded.clear();
    EXPECT_FALSE(sprite->setImageWithStyle("nowhere.png", SpriteFill));
    Sprite* later = Sprite::createWithCallback("nowhere.png", SpriteFill,
                                               [&](const std::string&, bool ok) { loaded.push_back(ok); });
    EXPECT_TRUE(loaded.empty());  // downloading
    EXPECT_EQ(later->getTexture(), sg::Director::getInstance()->getTextureCache()->addImage(
                                       FileCacheManager::getInstance().getFullPath("placeholder.png")));
}

}  // namespace

namespace {

// Records what a sprite tells the nodes that wait for it.
class Waiter : public sg::Node, public Vrn::AugmentedNode {
public:
    Waiter() : AugmentedNode(this) {}
    void setLayoutWidth(float) override {}
    void setLayoutHeight(float) override {}
    float getWidth() override { return 0; }
    float getHeight() override { return 0; }
    void onAsyncNodeReady(AugmentedNode*, const bool& success) override { told.push_back(success); }
    std::vector<bool> told;
};

TEST_F(SpriteTest, WaitingNodesAreToldWhenTheImageArrivesOrTheSpriteIsCleanedUp)
{
    Waiter waiter;
    viewtest::writePng("wait1.png", 4, 4, 1, 2, 3);  // not yet in the texture cache
    viewtest::writePng("wait2.png", 4, 4, 3, 2, 1);
    Sprite* sprite = Sprite::create("red.png");
    sprite->retain();
    sprite->setImage("wait1.png");
    EXPECT_FALSE(sprite->isReady());
    sprite->addAsyncResponder(&waiter);
    ASSERT_TRUE(waitFor([&] { return sprite->isReady(); }));
    EXPECT_EQ(waiter.told, std::vector<bool>{true});

    sprite->setImage("wait2.png");
    sprite->addAsyncResponder(&waiter);
    sprite->cleanupNode();
    EXPECT_EQ(waiter.told, (std::vector<bool>{true, false}));
    waitFor([] { return sg::Director::getInstance()->getTextureCache()->getOutstanding() == 0; });
    sprite->release();
}

}  // namespace
