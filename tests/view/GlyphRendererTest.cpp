#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "support/LogCapture.h"
#include "view/FontRegistry.h"
#include "view/FreeTypeWorker.h"
#include "view/GlyphenRenderer.h"
#include "view/InlineStyleManager.h"

namespace {

using namespace Vrn;
using Renderer = GlyphenRenderer;

class GlyphRendererTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::installTestFont();
        viewtest::installTestFont("Bold.ttf");
        ConfigurationSet::getInstance().setSection("FontMap", JsonArray("[]").node());
        FontRegistry::loadFontMap();
        style.font = "TestSans";
        style.fontSize = 20;
        style.color = style.gradientTopColor = sg::Color3B(255, 0, 0);
    }

    struct Bitmap {
        PixelArray pixels;
        int32_t width = 0, height = 0;
        sg::Size content;
        const Pixel32& at(int row, int column) const { return pixels[std::size_t(row) * width + column]; }
        int count(bool (*test)(const Pixel32&)) const
        {
            int n = 0;
            for (int i = 0; i < width * height; ++i) n += test(pixels[i]) ? 1 : 0;
            return n;
        }
    };
    Bitmap render(const std::string& text, int32_t wrap = 0, int32_t maxHeight = 0, int32_t alignment = 0,
                  const InlineStyleMap& inlineStyles = {})
    {
        Bitmap b;
        b.width = wrap;
        b.height = maxHeight;
        b.pixels = Renderer::render(text, alignment, style, inlineStyles, &b.height, &b.width, &b.content, 1, {});
        return b;
    }

    TextStyle style;
};

TEST_F(GlyphRendererTest, TagsSplitTheTextIntoStyledSpans)
{
    struct Span {
        std::vector<std::string> names;
        std::string text;
    };
    struct Case {
        std::string text;
        std::vector<Span> spans;
        std::string report;
    } cases[] = {
        {"{gold}Win{/} now", {{{"gold"}, "Win"}, {{}, " now"}}, ""},
        {"{a b}x{/}y", {{{"a", "b"}, "x"}, {{}, "y"}}, ""},
        {"{a}{a}x{/}y{/}", {{{"a", "a"}, "x"}, {{"a"}, "y"}}, ""},
        {"plain", {{{}, "plain"}}, ""},
        {"", {}, ""},
        {"a{b", {{{}, "a"}, {{}, "{b"}}, "Mis-matched { } pairs for inline style tags. Original text: %s"},
        {"x{/}y", {{{}, "x"}, {{}, "y"}}, "Found closing tag {/} for inline style with no opening tag. Original text: %s"},
        {"{a}x", {{{}, "x"}}, "Mismatching opening {tag} and closing {/} pairs for inline styles. Original text: %s"},
        {"{a}x{b}y", {{{"a"}, "x"}, {{}, "y"}}, "Mismatching opening {tag} and closing {/} pairs for inline styles. Original text: %s"},
    };
    for (const Case& c : cases) {
        viewtest::ContentErrors errors;
        const auto spans = Renderer::parseInlineTags(c.text);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].names, c.spans[i].names) << c.text;
            EXPECT_EQ(c.text.substr(spans[i].start, spans[i].end - spans[i].start), c.spans[i].text) << c.text;
        }
        EXPECT_EQ(errors.count(c.report), c.report.empty() ? 0 : 1) << c.text;
    }
}

TEST_F(GlyphRendererTest, StylesMergeFontThenFontMapThenTheRest)
{
    InlineStyleManager& shared = InlineStyleManager::getInstance();
    shared.load(JsonMap(R"({"font-map": {"bolds": {"TestSans": "Bold", "x": 3}}, "heavy": {"font-map": "bolds"},
        "red": {"color": [255, 0, 0]}, "red2": {"color": [0, 0, 255]}, "red": {"color": [0, 255, 0]},
        "own": {"font": "TestSans", "font-map": "bolds", "stroke-thickness": 1.5, "shadow-offset": [2, -2]},
        "ignored": 5})"));
    EXPECT_TRUE(shared.hasStyle("red"));
    EXPECT_FALSE(shared.hasStyle("font-map"));
    EXPECT_FALSE(shared.hasStyle("ignored"));
    EXPECT_THROW(shared.getStyle("ignored"), std::runtime_error);

    TextStyle base = style;
    base.gradientTopColor = sg::Color3B(1, 2, 3);
    base.font = "Serif";
    TextStyle merged = Renderer::mergeStyles(base, {shared.getStyle("red")});
    EXPECT_EQ(merged.color, sg::Color3B(255, 0, 0));  // the first definition wins
    EXPECT_EQ(merged.gradientTopColor, sg::Color3B(255, 0, 0));  // flat red
    EXPECT_EQ(Renderer::mergeStyles(base, {shared.getStyle("heavy")}).font, "Serif");
    base.font = "TestSans";
    EXPECT_EQ(Renderer::mergeStyles(base, {shared.getStyle("heavy")}).font, "Bold");
    base.font = "Other";
    const TextStyle own = Renderer::mergeStyles(base, {shared.getStyle("own")});
    EXPECT_EQ(own.font, "Bold");  // the style's own font is mapped
    EXPECT_FLOAT_EQ(own.strokeThickness, 1.5f);
    EXPECT_TRUE(viewtest::samePoint(own.shadowOffset, 2, -2));

    // Unknown names are reported and skipped; the label's own set wins over the shared one.
    viewtest::ContentErrors errors;
    Renderer::TextSpan span;
    span.names = {"red", "missing"};
    InlineStyleMap labelStyles{{"red", InlineStyle::fromJson(JsonMap(R"({"font-size": 9.7})"))}};
    const auto resolved = Renderer::resolveInlineStyles(span, labelStyles);
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(*resolved[0].fontSize, 9);
    EXPECT_FALSE(resolved[0].color);
    EXPECT_EQ(errors.count("Inline style tag %s not found."), 1);
}

TEST_F(GlyphRendererTest, FillIsOpaqueTextColourOverATransparentBitmap)
{
    const Bitmap b = render("Hi");
    ASSERT_TRUE(b.pixels);
    EXPECT_GT(b.width, 20);
    EXPECT_GT(b.height, 20);
    EXPECT_EQ(b.content.width, float(b.width));
    EXPECT_GT(b.count([](const Pixel32& p) { return p.r == 255 && p.g == 0 && p.b == 0 && p.a == 255; }), 30);
    // Premultiplied: no channel above alpha; untouched pixels stay (0, 0, 0, 0).
    EXPECT_EQ(b.count([](const Pixel32& p) { return p.r > p.a || p.g > p.a || p.b > p.a; }), 0);
    EXPECT_EQ(b.at(0, 0).a, 0);
}

TEST_F(GlyphRendererTest, ShadowMovesRowsByItsFirstComponentAndColumnsAgainstItsSecond)
{
    const Bitmap plain = render("I");
    style.shadowOffset = sg::Vec2(2, -2);
    style.shadowColor = sg::Color3B(0, 0, 255);
    const Bitmap shadowed = render("I");
    EXPECT_EQ(shadowed.width, plain.width + 2);
    EXPECT_EQ(shadowed.height, plain.height + 2);
    int checked = 0;
    for (int r = 0; r + 2 < plain.height; ++r)
        for (int c = 0; c + 2 < plain.width; ++c) {
            if (plain.at(r, c).a != 255 || plain.at(r + 2, c + 2).a != 0) continue;
            const Pixel32& p = shadowed.at(r + 2, c + 2);
            EXPECT_EQ(p.b, 255) << r << "," << c;
            EXPECT_EQ(p.r, 0);
            ++checked;
        }
    EXPECT_GT(checked, 5);
}

TEST_F(GlyphRendererTest, GradientRunsFromTheBaselineToTheCapHeight)
{
    style.color = sg::Color3B(0, 0, 0);
    style.gradientTopColor = sg::Color3B(255, 255, 255);
    const Bitmap b = render("I");
    int top = -1, bottom = -1;
    for (int r = 0; r < b.height; ++r)
        for (int c = 0; c < b.width; ++c)
            if (b.at(r, c).a == 255) {
                if (top < 0) top = r;
                bottom = r;
            }
    ASSERT_GE(top, 0);
    auto rowColour = [&](int r) {
        for (int c = 0; c < b.width; ++c)
            if (b.at(r, c).a == 255) return int(b.at(r, c).r);
        return -1;
    };
    EXPECT_GE(rowColour(top), 220);
    EXPECT_LE(rowColour(bottom), 20);
    EXPECT_GT(rowColour((top + bottom) / 2), rowColour(bottom));
}

TEST_F(GlyphRendererTest, OutlineWrapsTheFillInTheStrokeColour)
{
    style.strokeThickness = 2.0f;
    style.strokeColor = sg::Color3B(0, 255, 0);
    const Bitmap b = render("I");
    EXPECT_GT(b.count([](const Pixel32& p) { return p.g == 255 && p.a == 255; }), 10);
    EXPECT_GT(b.count([](const Pixel32& p) { return p.r == 255 && p.a == 255; }), 10);
    style.strokeThickness = 0.5f;  // below one pixel: no outline
    const Bitmap thin = render("I");
    EXPECT_EQ(thin.count([](const Pixel32& p) { return p.g > 0; }), 0);
}

TEST_F(GlyphRendererTest, LinesBreakAtNewlinesAndWrapAtTheLastBreak)
{
    const GlyphenRenderer::Environment env;
    GlyphenRenderer one(SharedFontData::getLibrary(), "aa bb", style, {}, 0, 0, 0, 1, env);
    ASSERT_EQ(one.lines().size(), 1u);
    const float full = one.lines()[0].width;

    GlyphenRenderer aa(SharedFontData::getLibrary(), "aa", style, {}, 0, 0, 0, 1, env);
    const int32_t wrap = int32_t(full) - 2;  // overflows at the last letter
    GlyphenRenderer wrapped(SharedFontData::getLibrary(), "aa bb", style, {}, 0, 0, wrap, 1, env);
    ASSERT_EQ(wrapped.lines().size(), 2u);
    EXPECT_EQ(wrapped.lines()[0].width, aa.lines()[0].width);  // the x of the space
    EXPECT_EQ(wrapped.lines()[1].firstChar, 3);
    EXPECT_EQ(wrapped.bitmapWidth(), wrap + 2);

    GlyphenRenderer word(SharedFontData::getLibrary(), "abcdefgh", style, {}, 0, 0, 40, 1, env);
    EXPECT_GT(word.lines().size(), 1u);  // breaks before the glyph that overflows
    for (const auto& line : word.lines()) EXPECT_LE(line.width, 40.0f);

    GlyphenRenderer lines(SharedFontData::getLibrary(), "a\nb\n", style, {}, 0, 0, 0, 1, env);
    ASSERT_EQ(lines.lines().size(), 3u);
    const int32_t lineHeight = lines.lines()[0].height;
    EXPECT_EQ(lines.bitmapHeight(), 3 * lineHeight + 2);  // the empty last line counts

    GlyphenRenderer limited(SharedFontData::getLibrary(), "a\nb\nc\nd\ne", style, {}, 0, lineHeight, 0, 1, env);
    EXPECT_EQ(limited.bitmapHeight(), lineHeight + 2);
    EXPECT_LT(limited.lines().size(), 5u);
}

TEST_F(GlyphRendererTest, CentredAndRightLinesTakeTheFreeSpace)
{
    const Bitmap left = render("i\nWWW", 0, 0, 0);
    const Bitmap centre = render("i\nWWW", 0, 0, 1);
    auto firstInk = [](const Bitmap& b, int rowFrom, int rowTo) {
        int best = b.width;
        for (int r = rowFrom; r < rowTo; ++r)
            for (int c = 0; c < b.width; ++c)
                if (b.at(r, c).a > 0) best = std::min(best, c);
        return best;
    };
    EXPECT_LT(firstInk(left, 0, left.height / 2), 6);
    EXPECT_GT(firstInk(centre, 0, centre.height / 2), 15);
}

TEST_F(GlyphRendererTest, EmptyTextAndMissingFontsGiveTheirSizes)
{
    style.shadowOffset = sg::Vec2(3, 0);
    const Bitmap empty = render("", 100, 50);
    EXPECT_EQ(empty.width, 2 + 3);
    EXPECT_EQ(empty.height, 2);
    style.font = "NoSuchFont";
    TestSupport::LogCapture log;
    const Bitmap failed = render("text");
    EXPECT_FALSE(failed.pixels);
    EXPECT_EQ(failed.width, 0);
    EXPECT_EQ(failed.height, 0);
    EXPECT_EQ(failed.content.width, 0.0f);
}

TEST_F(GlyphRendererTest, WorkerShrinksTheFontUntilTheTextFits)
{
    FreeTypeWorker::Job job;
    job.text = "Shrinking text";
    job.style = style;
    const FreeTypeWorker::Result natural = FreeTypeWorker::renderJob(FreeTypeWorker::Job(job));
    EXPECT_EQ(natural.fontSize, 20);
    job.fitWidth = int32_t(natural.contentSize.width / 2);
    const FreeTypeWorker::Result fitted = FreeTypeWorker::renderJob(FreeTypeWorker::Job(job));
    EXPECT_LT(fitted.fontSize, 20);
    EXPECT_TRUE(fitted.contentSize.width <= float(job.fitWidth) || fitted.fontSize < 9);
    EXPECT_EQ(fitted.width, int32_t(fitted.contentSize.width));

    job.fitWidth = 1;  // never fits: stops once below 9 points
    EXPECT_LT(FreeTypeWorker::renderJob(FreeTypeWorker::Job(job)).fontSize, 9);

    job.fitWidth = 0;
    job.fitHeight = int32_t(natural.contentSize.height) - 4;
    const FreeTypeWorker::Result shorter = FreeTypeWorker::renderJob(FreeTypeWorker::Job(job));
    EXPECT_LT(shorter.fontSize, 20);
    EXPECT_GE(shorter.fontSize, 15);  // halfway between the ratio and 1
}

}  // namespace
