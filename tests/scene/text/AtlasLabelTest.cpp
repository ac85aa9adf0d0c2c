#include <gtest/gtest.h>

#include <string>

#include "TextTestSupport.h"
#include "2d/FontFNT.h"
#include "2d/Label.h"
#include "2d/LabelAtlas.h"
#include "2d/LabelBMFont.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

namespace {

using texttest::TextTest;

class LabelAtlasTest : public TextTest {
protected:
    // A char map of 160 x 64 pixels: tiles of 16 x 32, ten per row, two rows.
    sg::Texture2D* charMap() {
        texttest::writePng(path("digits.png"), 160, 64);
        return sg::Director::getInstance()->getTextureCache()->addImage(path("digits.png"));
    }
    sg::LabelAtlas* make(const std::string& text) {
        sg::LabelAtlas* label = sg::LabelAtlas::make();
        EXPECT_TRUE(label->initWithText(text, charMap(), 16, 32, '0'));
        return label;
    }
};

TEST_F(LabelAtlasTest, CharactersMapToGridCells) {
    sg::LabelAtlas* label = make("5: ");
    ASSERT_EQ(label->getTilesPerRow(), 10);
    const sg::V3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();

    struct Case {
        int index;
        float left, top;
    };
    // '5' column 5 of row 0; ':' column 0 of row 1; ' ' wraps round 256 to tile 240 (row 24).
    for (const Case& c : {Case{0, 0.5f, 0.0f}, Case{1, 0.0f, 0.5f}, Case{2, 0.0f, 12.0f}}) {
        SCOPED_TRACE(c.index);
        const sg::V3F_C4B_T2F_Quad& q = quads[c.index];
        EXPECT_FLOAT_EQ(q.tl.texCoords.u, c.left);
        EXPECT_FLOAT_EQ(q.tr.texCoords.u, c.left + 0.1f);
        EXPECT_FLOAT_EQ(q.tl.texCoords.v, c.top);
        EXPECT_FLOAT_EQ(q.bl.texCoords.v, c.top + 0.5f);
        EXPECT_FLOAT_EQ(q.bl.vertices.x, 16.0f * c.index);
        EXPECT_FLOAT_EQ(q.br.vertices.x, 16.0f * (c.index + 1));
        EXPECT_FLOAT_EQ(q.bl.vertices.y, 0.0f);
        EXPECT_FLOAT_EQ(q.tl.vertices.y, 32.0f);
        EXPECT_EQ(q.tr.colors.a, 255);
    }
    EXPECT_EQ(label->getContentSize().width, 48.0f);
    EXPECT_EQ(label->getContentSize().height, 32.0f);
    EXPECT_EQ(label->getQuadsToDraw(), 3);
    label->setTag(7);
    EXPECT_EQ(label->getDescriptionText(), "<LabelAtlas | Tag = 7, Label = '5: '>");
}

TEST_F(LabelAtlasTest, LongerTextGrowsTheAtlasShorterOnlyDrawsLess) {
    sg::LabelAtlas* label = make("12");
    sg::TextureAtlas* atlas = label->getTextureAtlas();
    label->setText("123456");
    EXPECT_GE(atlas->getCapacity(), 6);
    EXPECT_EQ(atlas->getTotalQuads(), 6);
    EXPECT_EQ(label->getQuadsToDraw(), 6);
    EXPECT_FLOAT_EQ(atlas->getQuads()[5].tl.texCoords.u, 0.6f);  // '6'

    label->setText("9");
    EXPECT_EQ(label->getQuadsToDraw(), 1);
    EXPECT_EQ(atlas->getTotalQuads(), 6);  // the quads stay
    EXPECT_EQ(label->getContentSize().width, 16.0f);
    EXPECT_EQ(label->getText(), "9");

    label->setText("");
    EXPECT_EQ(label->getQuadsToDraw(), 0);
    EXPECT_EQ(label->getContentSize().width, 0.0f);
}

TEST_F(LabelAtlasTest, ColourReachesEveryQuadOfTheText) {
    sg::LabelAtlas* label = make("00");
    label->setOpacityModifiesColor(false);
    label->setColor(sg::Color3B(10, 20, 30));
    label->setOpacity(200);
    const sg::V3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(quads[i].bl.colors.r, 10);
        EXPECT_EQ(quads[i].tr.colors.b, 30);
        EXPECT_EQ(quads[i].br.colors.a, 200);
    }
}

TEST_F(LabelAtlasTest, DrawsItsTextInOneCommand) {
    sg::LabelAtlas* label = make("0123");
    sg::Renderer* renderer = sg::Director::getInstance()->getRenderer();
    const size_t before = renderer->queuedCommandCount();
    label->visitNode(renderer, sg::Mat4(), 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    renderer->clean();
}

class LabelBMFontTest : public TextTest {
protected:
    // The nodes are autoreleased: drained here, their labels give the font atlases back.
    void TearDown() override { sg::ReleasePoolStack::getInstance()->topPool()->drain(); }
    std::string font(int lineHeight = 18) {
        texttest::writePng(path("page.png"), 64, 64);
        texttest::writeFile(path("f.fnt"),
                            "info face=\"x\" size=16 padding=0,0,0,0 spacing=0,0\n"
                            "common lineHeight=" + std::to_string(lineHeight) +
                                " base=14 scaleW=64 scaleH=64 pages=1\n"
                                "page id=0 file=\"page.png\"\n"
                                "chars count=4\n"
                                "char id=65 x=1 y=2 width=8 height=9 xoffset=0 yoffset=0 xadvance=9 page=0\n"
                                "char id=66 x=10 y=2 width=8 height=9 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                                "char id=67 x=20 y=2 width=8 height=9 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                                "char id=32 x=30 y=2 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n");
        return path("f.fnt");
    }
    static void expectSizeOfLabel(sg::LabelBMFont* node) {
        const sg::Size labelSize = node->getLabel()->getContentSize();
        EXPECT_EQ(node->Node::getContentSize().width, labelSize.width);
        EXPECT_EQ(node->Node::getContentSize().height, labelSize.height);
    }
};

TEST_F(LabelBMFontTest, ContentSizeFollowsTheLabel) {
    sg::LabelBMFont* node = sg::LabelBMFont::make("AB", font(), 0.0f, sg::TextHAlignment::Left, sg::Vec2());
    ASSERT_NE(node, nullptr);
    sg::Label* label = node->getLabel();
    EXPECT_EQ(label->getParentNode(), node);
    EXPECT_EQ(label->getKind(), sg::Label::Kind::BitmapFont);
    EXPECT_TRUE(label->getAnchor().equals(sg::Vec2(0.0f, 0.0f)));
    EXPECT_TRUE(label->getPositionRef().equals(sg::Vec2(0.0f, 0.0f)));
    EXPECT_TRUE(node->getAnchor().equals(sg::Vec2(0.5f, 0.5f)));
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    EXPECT_EQ(node->getText(), "AB");
    EXPECT_GT(node->getContentSize().width, 0.0f);
    expectSizeOfLabel(node);

    node->setText("AB CAB CAB");
    expectSizeOfLabel(node);
    const float oneLine = node->getContentSize().height;
    node->setWrapWidth(30.0f);
    expectSizeOfLabel(node);
    EXPECT_GT(node->getContentSize().height, oneLine);
    EXPECT_EQ(label->getWrapWidth(), 30.0f);
    node->setHorizontalAlignment(sg::TextHAlignment::Right);
    EXPECT_EQ(label->getHorizontalAlignment(), sg::TextHAlignment::Right);
    expectSizeOfLabel(node);
    node->setBreakAnywhere(true);
    EXPECT_TRUE(label->isBreakAnywhere());
    expectSizeOfLabel(node);

    node->setTag(4);
    EXPECT_EQ(node->getDescriptionText(), "<LabelBMFont | Tag = 4, Label = 'AB CAB CAB'>");
}

TEST_F(LabelBMFontTest, TagsAreLetterIndicesAndStateGoesToTheLabel) {
    sg::LabelBMFont* node = sg::LabelBMFont::make("ABCA", font(), 0.0f, sg::TextHAlignment::Center, sg::Vec2());
    ASSERT_NE(node, nullptr);
    sg::Label* label = node->getLabel();
    label->setTag(3);  // a child with tag 3 is not what the search finds
    sg::Node* letter = node->findChildByTag(3);
    ASSERT_NE(letter, nullptr);
    EXPECT_NE(letter, label);
    EXPECT_EQ(letter, label->getLetterSprite(3));
    EXPECT_EQ(node->getLetterSprite(3), letter);

    node->setColor(sg::Color3B(1, 2, 3));
    EXPECT_EQ(label->getColor(), sg::Color3B(1, 2, 3));
    EXPECT_EQ(node->Node::getColor(), sg::Color3B::WHITE);

    const sg::BlendFunc additive{0x302, 1};
    node->setBlend(additive);
    EXPECT_EQ(label->getBlend().src, 0x302u);
    EXPECT_EQ(node->getBlend().dst, 1u);

    node->setOpacityModifiesColor(true);
    EXPECT_TRUE(label->isOpacityModifiesColor());
    EXPECT_TRUE(node->isOpacityModifiesColor());
    node->setOpacityModifiesColor(false);
    EXPECT_FALSE(node->isOpacityModifiesColor());
}

TEST_F(LabelBMFontTest, UnusableFontGivesNoNode) {
    EXPECT_EQ(sg::LabelBMFont::make("A", path("missing.fnt"), 0.0f, sg::TextHAlignment::Left, sg::Vec2()), nullptr);
    texttest::writeFile(path("empty.fnt"), "");
    EXPECT_EQ(sg::LabelBMFont::make("A", path("empty.fnt"), 0.0f, sg::TextHAlignment::Left, sg::Vec2()), nullptr);
}

TEST_F(LabelBMFontTest, DirectorPurgeRereadsBitmapFontFiles) {
    const std::string file = font(18);
    EXPECT_EQ(sg::BMFontConfiguration::loadCached(file)->getLineHeight(), 18);
    font(24);
    EXPECT_EQ(sg::BMFontConfiguration::loadCached(file)->getLineHeight(), 18);  // cached
    sg::Director::getInstance()->purgeCaches();
    EXPECT_EQ(sg::BMFontConfiguration::loadCached(file)->getLineHeight(), 24);
}

}  // namespace
