#pragma once
// The "parallax" node of layouts: the scene engine's parallax node with the augmented-node part,
// whose layout size setters do nothing (children are added with a ratio and an offset).

#include "2d/ParallaxNode.h"
#include "view/AugmentedNode.h"

namespace Vrn {

class ParallaxNode : public sg::ParallaxNode, public AugmentedNode {
public:
    // Autoreleased.
    static ParallaxNode* create();

    // Layout size: ignored; the bounding box in the parent.
    void setLayoutWidth(float) override {}
    void setLayoutHeight(float) override {}
    float getWidth() override { return getBoundsInParent().size.width; }
    float getHeight() override { return getBoundsInParent().size.height; }

protected:
    ParallaxNode() : AugmentedNode(this) {}
};

}  // namespace Vrn
