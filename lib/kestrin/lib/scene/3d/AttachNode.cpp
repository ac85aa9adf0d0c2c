#include "3d/AttachNode.h"

#include <new>

#include "3d/Skeleton3D.h"

namespace sg {

AttachNode* AttachNode::create(Bone3D* bone) {
    auto* node = new (std::nothrow) AttachNode();
    if (!node) return nullptr;
    node->bone_ = bone;
    node->autorelease();
    return node;
}

void AttachNode::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t /*parentFlags*/) {
    Node::visitNode(renderer, parentTransform, 3);
}

const Mat4& AttachNode::getParentSpaceTransform() const {
    const Mat4& local = Node::getParentSpaceTransform();
    Mat4::multiply(bone_->getWorldMatrix(), local, &boneTransform_);
    return boneTransform_;
}

Mat4 AttachNode::getWorldTransform() const { return Node::getWorldTransform(); }

Mat4 AttachNode::getInverseWorldTransform() const { return getWorldTransform().inverted(); }

}  // namespace sg
