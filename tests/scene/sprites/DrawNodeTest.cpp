#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "2d/DrawNode.h"
#include "SpriteTestSupport.h"
#include "renderer/Renderer.h"

namespace {

using spritetest::SpriteTest;

const sg::Vec2 kSquare[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST_F(SpriteTest, SquareFillIsAFanOfTwoTriangles) {
    sg::DrawNode* node = sg::DrawNode::make();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTriangleCapacity(), 512);
    node->addPolygon(kSquare, 4, sg::Color4F(1, 0.5f, 0, 1), 0, sg::Color4F(1, 1, 1, 1));
    ASSERT_EQ(node->getTriangleCount(), 6);
    const sg::FlatCorner* v = node->getTriangleVertices();
    const int expected[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(v[i].position.equals(kSquare[expected[i]])) << i;
    EXPECT_EQ(v[0].color.g, 127);
    EXPECT_EQ(v[0].color.a, 255);

    node->addPolygon(kSquare, 4, sg::Color4F(1, 1, 1, 1), 2, sg::Color4F(1, 1, 1, 0));  // invisible border
    EXPECT_EQ(node->getTriangleCount(), 12);
    node->addPolygon(kSquare, 2, sg::Color4F(1, 1, 1, 1), 0, sg::Color4F());  // too few vertices
    EXPECT_EQ(node->getTriangleCount(), 12);
}

TEST_F(SpriteTest, BorderIsABandAroundTheEdges) {
    sg::DrawNode* node = sg::DrawNode::make();
    node->addPolygon(kSquare, 4, sg::Color4F(0, 0, 0, 1), 1, sg::Color4F(1, 0, 0, 1));
    ASSERT_EQ(node->getTriangleCount(), 30);
    const sg::FlatCorner* border = node->getTriangleVertices() + 6;
    // Edge 0 runs from (0, 0) to (10, 0); at the right-angle corner the offset is the sum of both
    // edge normals, so the inner and outer points lie sqrt(2) away along the diagonal.
    const sg::Vec2 inner0 = border[0].position;
    const sg::Vec2 outer0 = border[4].position;
    EXPECT_NEAR((outer0 - sg::Vec2(0, 0)).length(), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(inner0.x, -outer0.x, 1e-5f);
    EXPECT_EQ(border[0].color.r, 255);
    EXPECT_EQ(border[0].color.b, 0);
    // Inner vertices carry the negated edge normal, outer ones the normal.
    EXPECT_FLOAT_EQ(border[0].texCoords.v, -border[4].texCoords.v);
    EXPECT_NE(border[4].texCoords.v, 0.0f);
}

TEST_F(SpriteTest, TrianglesGrowAtLeastDoubling) {
    sg::DrawNode* node = sg::DrawNode::make();
    std::vector<sg::Vec2> ring;
    for (int i = 0; i < 202; ++i) {
        const float a = 6.2831855f * i / 202;
        ring.emplace_back(std::cos(a) * 50, std::sin(a) * 50);
    }
    node->addPolygon(ring.data(), 202, sg::Color4F(1, 1, 1, 1), 0, sg::Color4F());
    EXPECT_EQ(node->getTriangleCount(), 600);
    EXPECT_EQ(node->getTriangleCapacity(), 1112);
}

TEST_F(SpriteTest, DrawQueuesOnlyNonEmptyBatches) {
    sg::DrawNode* node = sg::DrawNode::make();
    sg::Renderer* renderer = director->getRenderer();
    const std::size_t before = renderer->queuedCommandCount();
    node->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before);
    node->addPolygon(kSquare, 4, sg::Color4F(1, 1, 1, 1), 0, sg::Color4F());
    node->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    renderer->render();
    renderer->clean();
    node->clearAll();
    node->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before);
}

}  // namespace
