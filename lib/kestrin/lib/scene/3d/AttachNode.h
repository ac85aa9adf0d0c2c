#pragma once
// A node that follows one bone of a 3D sprite's skeleton; its children move with the bone.

#include "2d/Node.h"

namespace sg {

class Bone3D;

class AttachNode : public Node {
public:
    static AttachNode* create(Bone3D* bone);

    ~AttachNode() override = default;

    // The parent flags are always transform and content-size dirty, so the subtree follows the bone.
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // The bone's model-space matrix followed by the node's own transform.
    const Mat4& getParentSpaceTransform() const override;
    Mat4 getWorldTransform() const override;
    Mat4 getInverseWorldTransform() const override;

    Bone3D* getBone() const { return bone_; }

protected:
    AttachNode() = default;

private:
    Bone3D* bone_ = nullptr;
    mutable Mat4 boneTransform_;
};

}  // namespace sg
