#include <gtest/gtest.h>

#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "SpriteTestSupport.h"
#include "renderer/Renderer.h"
#include "renderer/TextureAtlas.h"

namespace {

using spritetest::SpriteTest;

class BatchTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        texture = makeTexture(64, 64);
        batch = sg::SpriteBatchNode::makeWithTexture(texture, 0);
    }
    sg::Sprite* sprite(float width = 8) { return sg::Sprite::makeWithTextureArea(texture, sg::Rect(0, 0, width, 8), false); }
    void expectSlotsInOrder() {
        const auto& list = batch->getBatchedSprites();
        for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->getAtlasSlot(), static_cast<int64_t>(i));
        EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), static_cast<int64_t>(list.size()));
    }

    sg::Texture2D* texture = nullptr;
    sg::SpriteBatchNode* batch = nullptr;
};

TEST_F(BatchTest, DefaultCapacityGrowsByAThird) {
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    for (int i = 0; i < 29; ++i) batch->attachChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    batch->attachChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30);
    expectSlotsInOrder();
    EXPECT_EQ(batch->getDescriptionText(), "<SpriteBatchNode | tag = -1>");
}

TEST_F(BatchTest, SpritesJoinWithTheirChildrenAndLeaveStandalone) {
    sg::Sprite* parent = sprite();
    sg::Sprite* child = sprite();
    parent->attachChild(child);
    batch->attachChild(parent);
    EXPECT_EQ(parent->getBatchNode(), batch);
    EXPECT_EQ(child->getBatchNode(), batch);
    EXPECT_EQ(child->getTextureAtlas(), batch->getTextureAtlas());
    EXPECT_EQ(batch->getBatchedSprites().size(), 2u);

    // A sprite added to a batched sprite joins the batch too.
    sg::Sprite* late = sprite();
    child->attachChild(late);
    EXPECT_EQ(late->getBatchNode(), batch);
    EXPECT_TRUE(parent->isReorderPending());

    batch->removeChildNode(parent, true);
    EXPECT_EQ(parent->getBatchNode(), nullptr);
    EXPECT_EQ(parent->getAtlasSlot(), -1);
    EXPECT_EQ(late->getBatchNode(), nullptr);
    EXPECT_TRUE(batch->getBatchedSprites().empty());
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
}

TEST_F(BatchTest, RemovingInTheMiddleShiftsLaterSlots) {
    sg::Sprite* a = sprite();
    sg::Sprite* b = sprite();
    sg::Sprite* c = sprite();
    sg::Sprite* cChild = sprite();
    c->attachChild(cChild);
    batch->attachChild(a);
    batch->attachChild(b);
    batch->attachChild(c);
    EXPECT_EQ(cChild->getAtlasSlot(), 3);
    batch->removeChildNode(b, true);
    EXPECT_EQ(c->getAtlasSlot(), 1);
    EXPECT_EQ(cChild->getAtlasSlot(), 2);
    expectSlotsInOrder();
}

TEST_F(BatchTest, SortingPutsParentsBetweenNegativeAndOtherChildren) {
    struct Case {
        std::vector<int> orders;
        int64_t parentSlot;
    };
    for (const Case& c : {Case{{-1, 2, 0}, 1}, Case{{-3, -1}, 2}, Case{{0, 1}, 0}}) {
        batch->removeAllChildNodesWithCleanup(true);
        sg::Sprite* parent = sprite(1);
        for (int order : c.orders) parent->attachChildWithOrder(sprite(static_cast<float>(order + 10)), order);
        batch->attachChild(parent);
        batch->sortChildNodes();
        EXPECT_EQ(parent->getAtlasSlot(), c.parentSlot);
        EXPECT_FALSE(batch->isReorderPending());
        expectSlotsInOrder();
        // The atlas quads follow their sprites: each slot holds its sprite's width.
        for (sg::Sprite* s : batch->getBatchedSprites()) {
            const sg::TexturedQuad& q = batch->getTextureAtlas()->getQuads()[s->getAtlasSlot()];
            EXPECT_FLOAT_EQ(q.tr.vertices.x - q.tl.vertices.x, s->getTextureArea().size.width);
        }
    }
}

TEST_F(BatchTest, ReorderWithTheSameOrderMarksNothing) {
    sg::Sprite* a = sprite();
    batch->attachChildWithOrder(a, 3);
    batch->sortChildNodes();
    batch->reorderChildNode(a, 3);
    EXPECT_FALSE(batch->isReorderPending());
    batch->reorderChildNode(a, 4);
    EXPECT_TRUE(batch->isReorderPending());
}

TEST_F(BatchTest, QuadsPlacedAtChosenSlotsNeedNoSorting) {
    sg::Sprite* a = sprite();
    sg::Sprite* b = sprite();
    batch->insertSpriteQuad(a, 0);
    batch->insertSpriteQuad(b, 1);
    batch->attachSpriteAtSlot(b, 1, 7);
    batch->attachSpriteAtSlot(a, 0, 8);
    EXPECT_FALSE(batch->isReorderPending());
    EXPECT_EQ(batch->getBatchedSprites()[0], a);
    EXPECT_EQ(batch->getBatchedSprites()[1], b);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2);
    batch->insertSpriteQuad(sprite(), 60);
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 73);
}

TEST_F(BatchTest, DrawRewritesDirtyQuadsInBatchSpaceAndQueuesOneCommand) {
    sg::Renderer* renderer = director->getRenderer();
    const std::size_t before = renderer->queuedCommandCount();
    batch->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before);  // no quads, no command

    sg::Sprite* parent = sprite();
    sg::Sprite* child = sprite();
    parent->attachChild(child);
    batch->attachChild(parent);
    parent->setPositionXY(100, 50);
    child->setPositionXY(10, 0);
    batch->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    const sg::TexturedQuad* quads = batch->getTextureAtlas()->getQuads();
    // Anchor (0.5, 0.5) of an 8 by 8 sprite: the parent's bottom-left is its position minus 4.
    EXPECT_FLOAT_EQ(quads[parent->getAtlasSlot()].bl.vertices.x, 96.0f);
    EXPECT_FLOAT_EQ(quads[parent->getAtlasSlot()].bl.vertices.y, 46.0f);
    EXPECT_FLOAT_EQ(quads[child->getAtlasSlot()].bl.vertices.x, 102.0f);
    EXPECT_FALSE(parent->isQuadDirty());

    parent->setVisible(false);
    batch->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_TRUE(child->isHiddenByAncestor());
    EXPECT_FLOAT_EQ(quads[child->getAtlasSlot()].tr.vertices.x, 0.0f);
    renderer->clean();
}

}  // namespace
