#include <gtest/gtest.h>

#include <vector>

#include "SurfaceTestSupport.h"
#include "renderer/RenderCommand.h"
#include "renderer/TextureAtlas.h"

namespace {

using surfacetest::solidQuad;

class TextureAtlasTest : public surfacetest::RendererFixture {
protected:
    sg::V3F_C4B_T2F_Quad tagged(float x) { return solidQuad(x, 0, x + 1, 1, sg::Color4B(1, 2, 3, 4)); }
    float tagOf(const sg::V3F_C4B_T2F_Quad& q) { return q.tl.vertices.x; }
};

TEST_F(TextureAtlasTest, IndexPatternAndQuadEditing) {
    auto* atlas = new sg::TextureAtlas();
    ASSERT_TRUE(atlas->initWithTexture(white, 2));
    const std::vector<uint16_t> indices(atlas->getIndices(), atlas->getIndices() + 12);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
    EXPECT_EQ(white->getRetainCount(), 2u);
    atlas->release();
    EXPECT_EQ(white->getRetainCount(), 1u);

    atlas = new sg::TextureAtlas();
    ASSERT_TRUE(atlas->initWithTexture(white, 10));
    atlas->updateQuad(tagged(5), 5);
    EXPECT_EQ(atlas->getTotalQuads(), 6);
    EXPECT_EQ(tagOf(atlas->getQuads()[0]), 0.0f);

    atlas->removeAllQuads();
    atlas->updateQuad(tagged(1), 0);  // A
    atlas->updateQuad(tagged(2), 1);  // B
    atlas->insertQuad(tagged(9), 0);
    EXPECT_EQ(atlas->getTotalQuads(), 3);
    EXPECT_EQ(tagOf(atlas->getQuads()[0]), 9.0f);
    EXPECT_EQ(tagOf(atlas->getQuads()[1]), 1.0f);
    EXPECT_EQ(tagOf(atlas->getQuads()[2]), 2.0f);
    atlas->removeQuadAtIndex(1);
    EXPECT_EQ(atlas->getTotalQuads(), 2);
    EXPECT_EQ(tagOf(atlas->getQuads()[1]), 2.0f);

    EXPECT_TRUE(atlas->resizeCapacity(1));
    EXPECT_EQ(atlas->getTotalQuads(), 1);
    EXPECT_EQ(tagOf(atlas->getQuads()[0]), 9.0f);
    EXPECT_TRUE(atlas->resizeCapacity(1));
    EXPECT_TRUE(atlas->resizeCapacity(3));
    EXPECT_EQ(atlas->getIndices()[17], 9);
    EXPECT_EQ(atlas->getDescription(), "<TextureAtlas | totalQuads = 1>");
    atlas->release();
}

TEST_F(TextureAtlasTest, DrawsRangesAndCountsThem) {
    auto* atlas = new sg::TextureAtlas();
    ASSERT_TRUE(atlas->initWithTexture(white, 4));
    for (int i = 0; i < 4; ++i) atlas->updateQuad(solidQuad(-1 + i * 0.5f, -1, -0.5f + i * 0.5f, 1, sg::Color4B(0, 255, 0, 255)), i);

    atlas->drawNumberOfQuads(0, 0);
    EXPECT_EQ(renderer->getDrawnBatches(), 0u);
    EXPECT_TRUE(atlas->isDirty());

    // Through a batch command: quads 2 and 3 (the right half) only.
    renderer->clear();
    state->apply(sg::Mat4());
    atlas->drawNumberOfQuads(2, 2);
    EXPECT_FALSE(atlas->isDirty());
    EXPECT_EQ(renderer->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer->getDrawnVertices(), 12u);
    EXPECT_EQ(pixel(48, 32), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(16, 32), (std::vector<uint8_t>{0, 0, 0, 255}));

    renderer->clearDrawStats();
    sg::BatchCommand batch(owner);
    batch.init(0.0f, state->getGLProgram(), sg::kBlendDisable, atlas, sg::Mat4(), 0);
    EXPECT_EQ(batch.textureId, white->getName());
    renderer->addCommand(&batch);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer->getDrawnVertices(), 24u);
    EXPECT_EQ(pixel(16, 32), (std::vector<uint8_t>{0, 255, 0, 255}));
    atlas->release();
}

}  // namespace
