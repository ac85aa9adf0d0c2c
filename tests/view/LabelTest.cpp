#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "ViewTestSupport.h"
#include "base/Director.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/DeviceConfig.h"
#include "core/FileCacheManager.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "support/LogCapture.h"
#include "view/FontRegistry.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/ViewNotes.h"

namespace {

using namespace Vrn;

class LabelTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::installTestFont();
        ConfigurationSet::getInstance().setSection("FontMap", JsonArray("[]").node());
        FontRegistry::loadFontMap();
        Label::setMaxTextureSize(-1);
    }
    void TearDown() override
    {
        Label::setMaxTextureSize(-1);
        DeviceConfig::getInstance().useLowColorLabels = false;
        ViewTest::TearDown();
    }
    static scene_ptr<Label> fromJson(const std::string& json, Label::Sync_t sync = Label::Sync)
    {
        return Label::createFromJson(JsonMap(json), sync);
    }
    // Counts the surface's pixels that pass the test.
    int countPixels(bool (*test)(const std::vector<uint8_t>&))
    {
        const auto all = context().readPixels(0, 0, 64, 64);
        int n = 0;
        for (std::size_t i = 0; i < all.size(); i += 4)
            n += test({all[i], all[i + 1], all[i + 2], all[i + 3]}) ? 1 : 0;
        return n;
    }
};

TEST_F(LabelTest, LayoutEntriesReadTheirKeysWithDefaults)
{
    scene_ptr<Label> plain = fromJson(R"({"text": "Hello", "font": "TestSans", "width": 30, "height": 40})");
    EXPECT_EQ(plain->getText(), "Hello");
    EXPECT_EQ(plain->getTextStyle().fontSize, 10);
    EXPECT_FLOAT_EQ(plain->getVerticalSpacing(), 1.0f);
    EXPECT_EQ(plain->getDimensions().width, 0.0f);  // no "alignment": no box
    EXPECT_EQ(plain->getAlignment(), 0);

    scene_ptr<Label> odd = fromJson(R"({"text": "x", "font": "TestSans", "alignment": "middle", "width": 30,
        "height": 40, "color": [10, 20, 30], "shadow-offset": [1, -1], "stroke-thickness": 2, "font-size": 14})");
    EXPECT_EQ(odd->getAlignment(), 1);
    EXPECT_EQ(odd->getDimensions().width, 30.0f);
    EXPECT_EQ(odd->getGradientTopColor(), sg::Color3B(10, 20, 30));
    EXPECT_TRUE(viewtest::samePoint(odd->getShadowOffset(), 1, -1));
    EXPECT_FLOAT_EQ(odd->getStrokeThickness(), 2.0f);
    EXPECT_EQ(fromJson(R"({"text": "x", "font": "TestSans", "alignment": "right"})")->getAlignment(), 2);

    scene_ptr<Label> dynamic = fromJson(R"({"dynamic-text": true, "name": "title", "font": "TestSans"})", Label::Async);
    EXPECT_EQ(dynamic->getText(), "");
    EXPECT_FALSE(dynamic->isRenderPending());
    EXPECT_EQ(fromJson(R"({"name": "fallback", "font": "TestSans"})")->getText(), "fallback");

    // A font file that is not there: no label.
    EXPECT_FALSE(Label::create("x", "NoSuchFont", 12, 0));
}

TEST_F(LabelTest, TextThatIsNotATemplateIsShownAsWritten)
{
    viewtest::ContentErrors errors;
    scene_ptr<Label> label = fromJson(R"({"text": "Save 100%", "font": "TestSans"})");
    EXPECT_EQ(label->getText(), "Save 100%");
    EXPECT_GT(label->getContentSize().width, 10.0f);
    EXPECT_EQ(errors.count("Label text is not a valid template: '%s' (%s)"), 1);

    scene_ptr<Label> templ = fromJson(R"({"text": "%1% of %2%", "font": "TestSans"})");
    templ->setFormatArgs({"3", "7"});
    EXPECT_EQ(templ->getText(), "3 of 7");
    EXPECT_THROW(templ->setFormatArgs({"1"}), boost::io::format_error);
    EXPECT_THROW(templ->setFormat("50%"), boost::io::format_error);
}

TEST_F(LabelTest, LabelWithShadowOutlineAndGradientDrawsEveryLayer)
{
    scene_ptr<Label> label = Label::create("II", "TestSans", 30, 0, Label::Sync);
    ASSERT_TRUE(label);
    label->setFontColor(sg::Color3B(255, 0, 0));
    label->setGradientTopColor(sg::Color3B(255, 255, 0));
    label->setStrokeColor(sg::Color3B(0, 255, 0));
    label->setStrokeThickness(2);
    label->setShadowColor(sg::Color3B(0, 0, 255));
    label->setShadowOffset(sg::Vec2(3, -3));
    label->setAnchor(sg::Vec2(0.5f, 0.5f));
    label->setPositionFromVec2(sg::Vec2(32, 32));
    EXPECT_EQ(int(label->getContentSize().width) % 2, 0);
    EXPECT_EQ(int(label->getContentSize().height) % 2, 0);
    drawFrame(label.get());
    EXPECT_GT(countPixels([](const std::vector<uint8_t>& p) { return p[2] > 200 && p[0] < 50 && p[1] < 50; }), 5);
    EXPECT_GT(countPixels([](const std::vector<uint8_t>& p) { return p[1] > 200 && p[0] < 50 && p[2] < 50; }), 5);
    // The fill runs from red at the baseline to yellow at the cap height.
    EXPECT_GT(countPixels([](const std::vector<uint8_t>& p) { return p[0] > 200 && p[1] < 60 && p[2] < 50; }), 3);
    EXPECT_GT(countPixels([](const std::vector<uint8_t>& p) { return p[0] > 200 && p[1] > 180 && p[2] < 50; }), 3);
    EXPECT_EQ(context().takeError(), 0u);
}

TEST_F(LabelTest, WrappedAndCentredLabels)
{
    scene_ptr<Label> single = Label::create("ab ab", "TestSans", 14, 0, Label::Sync);
    scene_ptr<Label> wrapped =
        Label::createWithDimensions("ab ab", "TestSans", sg::Size(28, 0), 1, 14, 0, Label::Sync);
    EXPECT_GT(wrapped->getContentSize().height, single->getContentSize().height * 1.5f);
    EXPECT_EQ(wrapped->getContentSize().width, 28.0f + 2.0f);

    // Centred in a 60-point box at the surface's left edge: ink on both sides of the middle.
    scene_ptr<Label> centred =
        Label::createWithDimensions("i", "TestSans", sg::Size(60, 0), 1, 20, 0, Label::Sync);
    centred->setFontColor(sg::Color3B(255, 255, 255));
    centred->setAnchor(sg::Vec2(0, 0));
    centred->setPositionFromVec2(sg::Vec2(0, 10));
    drawFrame(centred.get());
    int minX = 64, maxX = -1;
    const auto all = context().readPixels(0, 0, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (all[(y * 64 + x) * 4] > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_LE(std::abs((minX + maxX) / 2 - 31), 3);

    scene_ptr<Label> twoLines = Label::create("a\\nb", "TestSans", 14, 0, Label::Sync);
    EXPECT_EQ(twoLines->getText(), "a\nb");
    EXPECT_GT(twoLines->getContentSize().height, single->getContentSize().height * 1.5f);
}

TEST_F(LabelTest, AsyncRendersArePolledAndOnlyTheLastIsApplied)
{
    scene_ptr<Label> label = Label::create("first", "TestSans", 14, 0);
    std::vector<std::string> applied;
    label->setTextureUpdatedCallback([&](Label* l) { applied.push_back(l->getText()); });
    EXPECT_TRUE(label->isRenderPending());
    EXPECT_FALSE(label->setTextIfIdle("ignored"));
    label->setText("second");
    label->setText("third");
    label->onEnterScene();
    drawFrame(label.get());
    ASSERT_TRUE(waitFor([&] { return !label->isRenderPending(); }));
    EXPECT_EQ(applied, std::vector<std::string>{"third"});
    EXPECT_TRUE(label->setTextIfIdle("fourth"));
    label->setText("fourth");  // the same text renders nothing new
    EXPECT_EQ(label->getContentSizeNow().width > 0.0f, true);
    EXPECT_EQ(applied.back(), "fourth");
    label->setText("");
    EXPECT_FALSE(label->isRenderPending());
    EXPECT_EQ(label->getTexture(), Sprite::invisibleTexture());
    label->onExitScene();
}

TEST_F(LabelTest, PositionsSnapToDevicePixelsAndStrokeScales)
{
    setUpStage(960, 640);  // content scale 2
    scene_ptr<Label> label = Label::create("x", "TestSans", 10, 0, Label::Sync);
    label->setPositionFromVec2(sg::Vec2(10.3f, 5.5f));
    EXPECT_TRUE(viewtest::samePoint(label->getPositionRef(), 10.5f, 5.5f));
    label->setPositionFromVec2(sg::Vec2(-0.25f, 0));
    EXPECT_TRUE(viewtest::samePoint(label->getPositionRef(), -0.5f, 0));
    label->setStrokeThickness(1.5f);
    EXPECT_FLOAT_EQ(label->getStrokeThickness(), 3.0f);
    label->setShadowOffset(sg::Vec2(1, -1));
    EXPECT_TRUE(viewtest::samePoint(label->getShadowOffset(), 1, -1));
    label->setDimmed(true);
    EXPECT_EQ(label->getColor(), sg::Color3B(127, 127, 127));
    EXPECT_EQ(label->getFontColor(), sg::Color3B::BLACK);
    label->setDimmed(false);
    EXPECT_EQ(label->getColor(), sg::Color3B(255, 255, 255));
}

TEST_F(LabelTest, BitmapAboveTheTextureLimitShowsThePlaceholder)
{
    Label::setMaxTextureSize(20);
    TestSupport::LogCapture log;
    viewtest::ContentErrors errors;
    scene_ptr<Label> label = Label::create("Too wide", "TestSans", 20, 0);
    label->setAugmentedName("banner");
    label->getContentSizeNow();
    sg::Texture2D* placeholder = sg::Director::getInstance()->getTextureCache()->addImage(
        FileCacheManager::getInstance().getFullPath("placeholder.png"));
    EXPECT_EQ(label->getTexture(), placeholder);
    EXPECT_EQ(errors.count("Texture too large (%d x %d). Text: '%s', tag: '%s'"), 1);
    bool reported = false;
    for (const std::string& line : log.lines())
        reported |= line.find("Texture too large (") != std::string::npos &&
                    line.find("Text: 'Too wide', tag: 'banner'") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(LabelTest, LowColourLabelsKeepHalfSizeBitmapsAndRebuildThem)
{
    DeviceConfig::getInstance().useLowColorLabels = true;
    scene_ptr<Label> label = Label::create("Low", "TestSans", 16, 0, Label::Sync);
    label->setFontColor(sg::Color3B(255, 255, 255));
    sg::Texture2D* texture = label->getTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelFormat(), sg::Texture2D::PixelFormat::RGBA4444);
    EXPECT_EQ(label->getPixelBytes(), std::size_t(texture->getPixelsWide() * texture->getPixelsHigh() * 2));
    EXPECT_EQ(context().takeError(), 0u);
    label->setAnchor(sg::Vec2(0, 0));
    Notif::NC<Notif::Generic>::instance().post(TexturesReloadedNote{});
    EXPECT_EQ(label->getTexture(), texture);
    EXPECT_EQ(texture->getPixelFormat(), sg::Texture2D::PixelFormat::RGBA4444);
    drawFrame(label.get());
    EXPECT_GT(countPixels([](const std::vector<uint8_t>& p) { return p[0] > 200 && p[1] > 200; }), 5);
    EXPECT_EQ(context().takeError(), 0u);
}

}  // namespace

namespace {

TEST_F(LabelTest, FontChangesAndPlatformFonts)
{
    viewtest::installTestFont("Second.ttf");
    scene_ptr<Label> label = Label::create("Font", "TestSans", 14, 0, Label::Sync);
    label->setFont("NoSuchFont");  // the default face file is not there: unchanged
    EXPECT_EQ(label->getFontName(), "TestSans");
    label->setFont("Second");
    EXPECT_EQ(label->getFontName(), "Second");
    EXPECT_EQ(label->getTextStyle().font, "Second");
    EXPECT_TRUE(label->isRenderPending() || label->getContentSizeNow().width > 0.0f);

    // A face found only by its bare name is drawn by a system-font child.
    viewtest::installTestFont("Plat.ttf");
    scene_ptr<Label> platform = Label::create("Platform", "Plat.ttf", 14, 0, Label::Sync);
    ASSERT_TRUE(platform);
    ASSERT_NE(platform->getSystemLabel(), nullptr);
    EXPECT_EQ(platform->getSystemLabel()->getText(), "Platform");
    EXPECT_EQ(platform->getText(), "");
    platform->setColor(sg::Color3B(10, 20, 30));
    EXPECT_EQ(platform->getTextColor(), sg::Color3B(10, 20, 30));
    platform->setFont("TestSans");
    EXPECT_EQ(platform->getSystemLabel(), nullptr);
}

}  // namespace
