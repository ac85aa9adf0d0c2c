#include <string>

#include "2d/FontAtlas.h"
#include "2d/FontCharMap.h"
#include "2d/FontFNT.h"
#include "2d/FontFreeType.h"
#include "TextTestSupport.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "renderer/Texture2D.h"

using texttest::TextTest;

namespace {

sg::TrueTypeConfig config(int size, int outline = 0, bool distanceField = false) {
    sg::TrueTypeConfig c;
    c.fontFilePath = texttest::shippedFont();
    c.fontSize = size;
    c.outlineSize = outline;
    c.distanceFieldEnabled = distanceField;
    return c;
}

}  // namespace

TEST(FontAtlasKeys, KeysNameFileCollectionFieldAndSize) {
    struct Case {
        int glyphs;
        bool df;
        const char* key;
    } cases[] = {{0, false, "fonts/a.ttf_DYNAMIC_24"}, {1, false, "fonts/a.ttf_NEHE_24"},
                 {2, true, "fonts/a.ttf_ASCII_df24"},  {3, false, "fonts/a.ttf_CUSTOM_24"},
                 {7, false, "fonts/a.ttf24"}};
    for (const Case& c : cases) EXPECT_EQ(sg::FontAtlasRegistry::makeKey("fonts/a.ttf", 24, c.glyphs, c.df), c.key);
}

TEST_F(TextTest, TrueTypeAtlasesAreSharedByKeyAndGivenBackByCount) {
    sg::TrueTypeConfig a = config(24);
    sg::TrueTypeConfig b = a;
    b.glyphs = 2;  // the collection is not part of the key
    sg::FontAtlas* first = sg::FontAtlasRegistry::atlasForTrueType(a);
    ASSERT_NE(first, nullptr);
    const std::string key = a.fontFilePath + "_DYNAMIC_24_outline_0";
    EXPECT_EQ(sg::FontAtlasRegistry::find(key), first);
    sg::FontAtlas* second = sg::FontAtlasRegistry::atlasForTrueType(b);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->getRetainCount(), 2u);
    EXPECT_EQ(sg::FontFreeType::fileUsers(a.fontFilePath), 1u);

    EXPECT_TRUE(sg::FontAtlasRegistry::giveBack(first));
    EXPECT_EQ(sg::FontAtlasRegistry::find(key), first);
    EXPECT_TRUE(sg::FontAtlasRegistry::giveBack(second));
    EXPECT_EQ(sg::FontAtlasRegistry::find(key), nullptr);
    EXPECT_EQ(sg::FontFreeType::fileUsers(a.fontFilePath), 0u);
    EXPECT_FALSE(sg::FontAtlasRegistry::giveBack(nullptr));
}

TEST_F(TextTest, MissingFontFileGivesNoAtlas) {
    sg::TrueTypeConfig c = config(12);
    c.fontFilePath = path("missing.ttf");
    EXPECT_EQ(sg::FontAtlasRegistry::atlasForTrueType(c), nullptr);
    EXPECT_EQ(sg::FontAtlasRegistry::size(), 0u);
}

TEST_F(TextTest, LettersAreRenderedOnceAndSpacesKeepTheirAdvance) {
    sg::FontAtlas* atlas = sg::FontAtlasRegistry::atlasForTrueType(config(20));
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->prepareLetters(u"AAA"));
    const float penAfterOne = atlas->getPen().x;
    EXPECT_TRUE(atlas->prepareLetters(u"A"));
    EXPECT_EQ(atlas->getPen().x, penAfterOne);

    sg::LetterDefinition a, space;
    ASSERT_TRUE(atlas->findLetter(u'A', a));
    EXPECT_TRUE(a.valid);
    EXPECT_GT(a.width, 0.0f);
    EXPECT_GT(a.advance, 0);
    EXPECT_EQ(penAfterOne, a.width + 1.0f);
    atlas->prepareLetters(u" ");
    ASSERT_TRUE(atlas->findLetter(u' ', space));
    EXPECT_TRUE(space.valid);
    EXPECT_EQ(space.width, 0.0f);
    EXPECT_GT(space.advance, 0);

    sg::LetterDefinition missing;
    missing.valid = true;
    missing.advance = 42;
    EXPECT_FALSE(atlas->findLetter(u'Z', missing));
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(missing.advance, 42);
    sg::FontAtlasRegistry::giveBack(atlas);
}

TEST_F(TextTest, FullRowsWrapAndAFullPageStartsPageOne) {
    sg::FontAtlas* atlas = sg::FontAtlasRegistry::atlasForTrueType(config(60));
    ASSERT_NE(atlas, nullptr);
    std::u16string text;
    for (char16_t c = 0x21; c < 0x17F; ++c) text.push_back(c);
    atlas->prepareLetters(text);
    EXPECT_GE(atlas->getPageCount(), 2);
    bool sawPageOne = false;
    for (char16_t c : text) {
        sg::LetterDefinition d;
        if (atlas->findLetter(c, d) && d.valid && d.width > 0) {
            EXPECT_LE(d.u + d.width, 512.0f);
            if (d.page == 1) sawPageOne = true;
        }
    }
    EXPECT_TRUE(sawPageOne);
    sg::FontAtlasRegistry::giveBack(atlas);
}

TEST_F(TextTest, PurgeKeepsTheAtlasAliveUntilBothNotesAreOut) {
    sg::FontAtlas* atlas = sg::FontAtlasRegistry::atlasForTrueType(config(60));
    ASSERT_NE(atlas, nullptr);
    std::u16string text;
    for (char16_t c = 0x21; c < 0x17F; ++c) text.push_back(c);
    atlas->prepareLetters(text);
    ASSERT_GE(atlas->getPageCount(), 2);

    auto* dispatcher = sg::Director::getInstance()->getEventDispatcher();
    std::vector<std::string> seen;
    sg::FontAtlas* held = atlas;
    // A holder that gives its atlas back on the purge note, as a label does.
    auto* purge = dispatcher->addCustomListener(sg::FontAtlas::kPurgeEvent, [&](sg::EventCustom* e) {
        seen.push_back("purge");
        if (held == e->getUserData()) {
            EXPECT_TRUE(sg::FontAtlasRegistry::giveBack(held));
            // Given back for good: a new request gets a fresh atlas.
            EXPECT_EQ(sg::FontAtlasRegistry::find(texttest::shippedFont() + "_DYNAMIC_60_outline_0"), nullptr);
        }
    });
    auto* reset = dispatcher->addCustomListener(sg::FontAtlas::kResetEvent, [&](sg::EventCustom* e) {
        seen.push_back("reset");
        auto* notified = static_cast<sg::FontAtlas*>(e->getUserData());
        EXPECT_GE(notified->getRetainCount(), 1u);  // still alive while the note is out
        held = nullptr;
    });
    sg::FontAtlasRegistry::purgeAll();
    dispatcher->removeListener(purge);
    dispatcher->removeListener(reset);
    EXPECT_EQ(seen, (std::vector<std::string>{"purge", "reset"}));
}

TEST_F(TextTest, SinglePageAtlasPurgePostsNothing) {
    sg::FontAtlas* atlas = sg::FontAtlasRegistry::atlasForTrueType(config(14));
    ASSERT_NE(atlas, nullptr);
    int notes = 0;
    auto* dispatcher = sg::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomListener(sg::FontAtlas::kPurgeEvent, [&](sg::EventCustom*) { ++notes; });
    atlas->requestPurge();
    dispatcher->removeListener(listener);
    EXPECT_EQ(notes, 0);
    sg::FontAtlasRegistry::giveBack(atlas);
}

TEST_F(TextTest, OutlineWidensAdvanceAndUsesTwoChannels) {
    sg::FontFreeType* plain = sg::FontFreeType::make(texttest::shippedFont(), 20, 0, nullptr, false, 0);
    sg::FontFreeType* outlined = sg::FontFreeType::make(texttest::shippedFont(), 20, 0, nullptr, false, 2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(sg::FontFreeType::fileUsers(texttest::shippedFont()), 2u);
    int w1, h1, a1, w2, h2, a2;
    sg::Rect r1, r2;
    ASSERT_NE(plain->renderGlyph(u'H', w1, h1, r1, a1), nullptr);
    unsigned char* blend = outlined->renderGlyph(u'H', w2, h2, r2, a2);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(a2, a1 + 4);
    EXPECT_GT(w2, w1);
    EXPECT_EQ(r2.size.width, static_cast<float>(w2));
    delete[] blend;

    sg::FontAtlas* atlas = outlined->makeAtlas();  // takes the font's reference
    EXPECT_EQ(atlas->getPage(0)->getPixelFormat(), sg::Texture2D::PixelFormat::AI88);
    EXPECT_EQ(atlas->getLineHeight(), plain->maxHeight() + 4.0f);
    atlas->release();
    plain->release();
    EXPECT_EQ(sg::FontFreeType::fileUsers(texttest::shippedFont()), 0u);
}

TEST(DistanceField, FieldIsSixLargerAndGlyphStartsAtColumnThree) {
    std::vector<unsigned char> bitmap(10 * 12, 255);
    unsigned char* field = sg::FontFreeType::makeDistanceField(bitmap.data(), 10, 12);
    ASSERT_NE(field, nullptr);
    const int w = 16;
    // Inside the glyph the field is above the edge value, far outside it falls.
    EXPECT_GT(field[5 * w + 3 + 5], 128);
    EXPECT_LT(field[5 * w + 0], field[5 * w + 3]);
    EXPECT_GT(field[0 * w + 3], field[17 * w + 3]);  // first glyph row at row 0, the bottom rows empty
    delete[] field;
}

// ---- bitmap fonts ----

class BitmapFontTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        texttest::writePng(path("page.png"), 64, 64);
    }
    void TearDown() override { sg::FontFNT::purgeConfigCache(); }

    static std::string u32(uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    }
    static std::string u16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
    static std::string block(int type, const std::string& data) {
        return std::string(1, char(type)) + u32(static_cast<uint32_t>(data.size())) + data;
    }
    static std::string charRecord(uint32_t id, uint16_t x, int16_t advance) {
        return u32(id) + u16(x) + u16(2) + u16(8) + u16(9) + u16(1) + u16(static_cast<uint16_t>(-2)) +
               u16(static_cast<uint16_t>(advance)) + std::string(2, '\0');
    }
};

TEST_F(BitmapFontTest, TextFileReadsPaddingCharsKerningAndDropsAnUnterminatedLastLine) {
    texttest::writeFile(path("a.fnt"),
                        "info face=\"x\" size=16 padding=1,2,3,4 spacing=0,0\n"
                        "common lineHeight=18 base=14 scaleW=64 scaleH=64 pages=1\n"
                        "page id=0 file=\"page.png\"\n"
                        "chars count=3\n"
                        "char id=65 x=1 y=2 width=8 height=9 xoffset=1 yoffset=-2 xadvance=9 page=0\n"
                        "char id=66 x=10 y=2 width=8 height=9 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                        "kernings count=1\n"
                        "kerning first=65 second=66 amount=-3\n"
                        "char id=67 x=20 y=2 width=8 height=9 xoffset=0 yoffset=0 xadvance=10 page=0");
    sg::BMFontConfiguration* c = sg::BMFontConfiguration::loadCached(path("a.fnt"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getLineHeight(), 18);
    EXPECT_EQ(c->getPadding().top, 1);
    EXPECT_EQ(c->getPadding().right, 2);
    EXPECT_EQ(c->getPadding().bottom, 3);
    EXPECT_EQ(c->getPadding().left, 4);
    EXPECT_EQ(c->getCharacters().size(), 2u);
    EXPECT_EQ(c->findCharacter(67), nullptr);
    EXPECT_EQ(c->findCharacter(65)->yOffset, -2);
    EXPECT_EQ(c->getPageImage(), path("page.png"));
    EXPECT_EQ(sg::BMFontConfiguration::loadCached(path("a.fnt")), c);

    sg::FontFNT* font = sg::FontFNT::make(path("a.fnt"), sg::Vec2(0, 0));
    ASSERT_NE(font, nullptr);
    int count = 0;
    int* kerning = font->kerningForText(u"ABA", count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(kerning[0], -3);  // stored at the pair's first letter
    EXPECT_EQ(kerning[1], 0);
    EXPECT_EQ(kerning[2], 0);
    delete[] kerning;
}

TEST_F(BitmapFontTest, BinaryFileReadsBlocksAndKerningRecords) {
    std::string info(14, '\0');
    info[7] = 1;
    info[8] = 2;
    info[9] = 3;
    info[10] = 4;
    std::string kerning;
    for (int i = 0; i < 3; ++i) kerning += u32(65) + u32(66 + i) + u16(static_cast<uint16_t>(-1 - i));
    const std::string file = std::string("BMF\3") + block(1, info) + block(2, u16(20) + std::string(13, '\0')) +
                             block(3, std::string("page.png") + '\0') +
                             block(4, charRecord(65, 1, 9) + charRecord(66, 11, 10)) + block(9, "xyz") +
                             block(5, kerning);
    texttest::writeFile(path("b.fnt"), file);
    sg::BMFontConfiguration* c = sg::BMFontConfiguration::loadCached(path("b.fnt"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getLineHeight(), 20);
    EXPECT_EQ(c->getPadding().left, 4);
    EXPECT_EQ(c->getCharacters().size(), 2u);
    EXPECT_EQ(c->findCharacter(65)->yOffset, -2);
    EXPECT_EQ(c->kerningAmount(sg::BMFontConfiguration::pairKey(65, 68)), -3);

    sg::FontAtlas* atlas = sg::FontAtlasRegistry::atlasForBitmapFont(path("b.fnt"), sg::Vec2(5, 0));
    ASSERT_NE(atlas, nullptr);
    sg::LetterDefinition d;
    ASSERT_TRUE(atlas->findLetter(u'B', d));
    EXPECT_EQ(d.u, 16.0f);
    EXPECT_EQ(d.advance, 10);
    EXPECT_EQ(atlas->getLineHeight(), 20.0f);
    // Another image offset shares the first atlas.
    EXPECT_EQ(sg::FontAtlasRegistry::atlasForBitmapFont(path("b.fnt"), sg::Vec2(0, 0)), atlas);
    EXPECT_NE(sg::FontAtlasRegistry::find(path("b.fnt") + "_CUSTOM_0"), nullptr);
    sg::FontAtlasRegistry::giveBack(atlas);
    sg::FontAtlasRegistry::giveBack(atlas);
}

TEST_F(BitmapFontTest, MalformedBinaryFilesAreRefused) {
    const std::string chars = block(4, charRecord(65, 1, 9));
    const std::string cases[] = {
        std::string("BMF\3") + chars + std::string(1, '\4') + u32(400) + "short",  // block past the end
        std::string("BMF\3") + chars + std::string("\2\1", 2),                      // header cut short
        std::string("BMF\3") + block(1, std::string(5, '\0')) + chars,               // info block too small
        std::string("BMF\3") + block(3, "page.png") + chars,                         // name without its end
    };
    int i = 0;
    for (const std::string& bytes : cases) {
        const std::string name = path("bad" + std::to_string(i++) + ".fnt");
        texttest::writeFile(name, bytes);
        EXPECT_EQ(sg::BMFontConfiguration::make(name), nullptr) << name;
    }
    // Only the magic and a version: a configuration without characters, so no font.
    texttest::writeFile(path("empty.fnt"), "BMF\3");
    sg::BMFontConfiguration* empty = sg::BMFontConfiguration::make(path("empty.fnt"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getCharacters().empty());
    EXPECT_EQ(sg::FontFNT::make(path("empty.fnt"), sg::Vec2()), nullptr);
}

TEST_F(BitmapFontTest, CharMapCutsTheGridFromTheFirstCharacter) {
    texttest::writePng(path("grid.png"), 256, 64);
    sg::FontAtlas* atlas = sg::FontAtlasRegistry::atlasForCharMapFile(path("grid.png"), 16, 16, 32);
    ASSERT_NE(atlas, nullptr);
    sg::LetterDefinition d;
    ASSERT_TRUE(atlas->findLetter(u'0', d));
    EXPECT_EQ(d.u, 0.0f);
    EXPECT_EQ(d.v, 16.0f);
    EXPECT_EQ(d.advance, 16);
    EXPECT_TRUE(atlas->findLetter(95, d));
    EXPECT_FALSE(atlas->findLetter(96, d));
    EXPECT_FALSE(atlas->findLetter(31, d));
    EXPECT_EQ(atlas->getLineHeight(), 16.0f);
    EXPECT_FALSE(atlas->prepareLetters(u"A"));
    sg::FontAtlasRegistry::giveBack(atlas);
}

TEST_F(BitmapFontTest, CharMapPlistsResolveTheirImageInTheirOwnFolder) {
    dir.write("one/sheet.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              "<key>textureFilename</key><string>grid.png</string>"
              "<key>itemWidth</key><integer>16</integer><key>itemHeight</key><integer>32</integer>"
              "<key>firstChar</key><integer>48</integer></dict></plist>");
    texttest::writePng(path("one/grid.png"), 160, 32);
    sg::FontCharMap* font = sg::FontCharMap::makeFromPlist(path("one/sheet.plist"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getItemHeight(), 32);
    EXPECT_EQ(font->getFirstChar(), 48);
    EXPECT_EQ(font->getTexture()->getPixelsWide(), 160);
    EXPECT_EQ(sg::FontCharMap::makeFromPlist(path("two/sheet.plist")), nullptr);
}
