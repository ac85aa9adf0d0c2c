#include <gtest/gtest.h>

#include "2d/Node.h"

TEST(NodeTest, Smoke) {
    sg::Node* node = sg::Node::make();
    ASSERT_NE(node, nullptr);
}
