#include <gtest/gtest.h>

#include "2d/AtlasNode.h"
#include "SpriteTestSupport.h"
#include "renderer/Renderer.h"

namespace {

using spritetest::SpriteTest;

class Tiles : public sg::AtlasNode {
public:
    static Tiles* make(sg::Texture2D* texture, int w, int h, int capacity) {
        auto* node = new Tiles();
        node->initWithTileTexture(texture, w, h, capacity);
        node->autorelease();
        return node;
    }
    const sg::Color3B& nodeColor() const { return sg::Node::getColor(); }
};

TEST_F(SpriteTest, AtlasGridTruncatesTilesPerRowAndColumn) {
    sg::Texture2D* texture = makeTexture(256, 64);
    Tiles* even = Tiles::make(texture, 16, 32, 4);
    EXPECT_EQ(even->getTilesPerRow(), 16);
    EXPECT_EQ(even->getTilesPerColumn(), 2);
    EXPECT_EQ(even->getQuadsToDraw(), 4);
    Tiles* odd = Tiles::make(texture, 20, 30, 4);
    EXPECT_EQ(odd->getTilesPerRow(), 12);
    EXPECT_EQ(odd->getTilesPerColumn(), 2);
}

TEST_F(SpriteTest, AtlasColourIsPremultipliedForPremultipliedTextures) {
    Tiles* node = Tiles::make(makeTexture(32, 32, true), 8, 8, 1);
    EXPECT_EQ(node->getBlend(), sg::kBlendAlphaPremultiplied);
    node->setOpacity(128);
    node->setColor(sg::Color3B(255, 128, 0));
    EXPECT_EQ(node->nodeColor().r, 128);
    EXPECT_EQ(node->nodeColor().g, 64);
    EXPECT_EQ(node->getColor().g, 128);
    node->setOpacity(255);
    EXPECT_EQ(node->nodeColor().g, 128);

    node->setTexture(makeTexture(32, 32, false));
    EXPECT_EQ(node->getBlend(), sg::kBlendAlphaNonPremultiplied);
    EXPECT_FALSE(node->isOpacityModifiesColor());
    node->setOpacity(100);
    node->setColor(sg::Color3B(200, 100, 50));
    EXPECT_EQ(node->nodeColor().r, 200);
}

TEST_F(SpriteTest, AtlasNodeQueuesItsCommandEvenWithNothingToDraw) {
    Tiles* node = Tiles::make(makeTexture(32, 32), 8, 8, 2);
    node->setQuadsToDraw(0);
    sg::Renderer* renderer = director->getRenderer();
    const std::size_t before = renderer->queuedCommandCount();
    node->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    renderer->clean();
}

}  // namespace
