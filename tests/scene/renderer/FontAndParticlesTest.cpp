#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "2d/ParticleSystem.h"
#include "base/Director.h"
#include "renderer/Font.h"

namespace {

class PlainFont : public sg::Font {
public:
    void createFontAtlas() override {}
    int* getHorizontalKerningForText(const std::u16string&, int& count) const override {
        count = 0;
        return nullptr;
    }
};

size_t characters(const char* utf8) {
    size_t n = 0;
    for (const char* p = utf8; *p; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return n;
}

TEST(Font, GlyphCollections) {
    PlainFont font;
    const char* extended = font.getCurrentGlyphCollection();
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(characters(extended), 189u);
    EXPECT_EQ(std::strlen(extended), 283u);
    EXPECT_EQ(std::string(extended, 3), "\"!#");
    EXPECT_EQ(extended[std::strlen(extended) - 1], ' ');
    EXPECT_EQ(std::string(extended).find("\xC3\xBF"), std::string::npos);  // U+00FF is not in the set

    font.setCurrentGlyphCollection(sg::Font::GlyphCollection::Custom, "abc");
    EXPECT_STREQ(font.getCurrentGlyphCollection(), "abc");
    font.setCurrentGlyphCollection(sg::Font::GlyphCollection::Basic, "abc");
    EXPECT_EQ(characters(font.getCurrentGlyphCollection()), 95u);
    EXPECT_EQ(font.getCurrentGlyphCollection()[0], '!');
    font.setCurrentGlyphCollection(sg::Font::GlyphCollection::Dynamic, nullptr);
    EXPECT_EQ(font.getCurrentGlyphCollection(), nullptr);
    font.setCurrentGlyphCollection(sg::Font::GlyphCollection::Dynamic, "xyz");
    EXPECT_STREQ(font.getCurrentGlyphCollection(), "xyz");
    EXPECT_EQ(font.getFontMaxHeight(), 0);
}

class Emitter : public sg::ParticleSystem {
public:
    using ParticleSystem::startColor;
};

TEST(ParticleSystem, DefaultsBeforeConfiguration) {
    sg::Director::getInstance();
    auto* emitter = new Emitter();
    EXPECT_TRUE(emitter->isEmitting());
    EXPECT_EQ(emitter->getBlend().src, 1u);
    EXPECT_EQ(emitter->getBlend().dst, 771u);
    EXPECT_EQ(emitter->getLiveParticleCount(), 0);
    EXPECT_EQ(emitter->getYCoordFlipped(), 1);
    EXPECT_EQ(emitter->startColor.a, 0.0f);
    EXPECT_EQ(emitter->getGravity().x, 0.0f);
    EXPECT_FALSE(emitter->getRotationIsDir());
    EXPECT_EQ(emitter->getTexture(), nullptr);
    emitter->release();
}

}  // namespace
