#include "3d/Skeleton3D.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "3d/Bundle3DData.h"

namespace sg {

// ---- Bone3D ----

Bone3D* Bone3D::create(const std::string& name) {
    auto* bone = new (std::nothrow) Bone3D(name);
    if (bone) bone->autorelease();
    return bone;
}

Bone3D::Bone3D(const std::string& name) : name_(name) {}

Bone3D::~Bone3D() {
    for (Bone3D* child : children_) child->release();
}

const Mat4& Bone3D::getWorldMatrix() {
    if (!worldDirty_) return world_;
    updateLocalMatrix();
    if (parent_) Mat4::multiply(parent_->getWorldMatrix(), local_, &world_);
    else world_ = local_;
    worldDirty_ = false;
    return world_;
}

void Bone3D::updateWorldMatrices() {
    getWorldMatrix();
    for (Bone3D* child : children_) child->updateWorldMatrices();
}

void Bone3D::setBlendState(const Vec3* translation, const Quaternion* rotation, const Vec3* scale, const void* tag,
                           float weight) {
    markWorldDirty(true);
    for (BlendState& state : blendStates_) {
        if (state.tag != tag) continue;
        if (translation) state.translation = *translation;
        if (rotation) state.rotation = *rotation;
        if (scale) state.scale = *scale;
        state.weight = weight;
        return;
    }
    BlendState state;
    if (translation) state.translation = *translation;
    if (rotation) state.rotation = *rotation;
    if (scale) state.scale = *scale;
    state.weight = weight;
    state.tag = tag;
    blendStates_.push_back(state);
}

void Bone3D::clearBlendStates() {
    markWorldDirty(true);
    blendStates_.clear();
    for (Bone3D* child : children_) child->clearBlendStates();
}

void Bone3D::restoreOriginPose() {
    markWorldDirty(true);
    local_ = originPose_;
    for (Bone3D* child : children_) child->restoreOriginPose();
}

void Bone3D::markWorldDirty(bool dirty) {
    if (worldDirty_ == dirty) return;
    worldDirty_ = dirty;
    for (Bone3D* child : children_) child->markWorldDirty(dirty);
}

void Bone3D::addChildBone(Bone3D* bone) {
    if (std::find(children_.begin(), children_.end(), bone) != children_.end()) return;
    bone->retain();
    children_.push_back(bone);
}

void Bone3D::updateLocalMatrix() {
    if (blendStates_.empty()) return;
    Vec3 translation(0.0f, 0.0f, 0.0f);
    Vec3 scale(0.0f, 0.0f, 0.0f);
    Quaternion rotation(0.0f, 0.0f, 0.0f, 0.0f);
    float total = 0.0f;
    for (const BlendState& state : blendStates_) total += state.weight;
    if (total == 0.0f) {
        // nothing: the bone collapses
    } else if (blendStates_.size() == 1) {
        translation = blendStates_[0].translation;
        rotation = blendStates_[0].rotation;
        scale = blendStates_[0].scale;
    } else {
        const float inverse = 1.0f / total;
        const Quaternion& first = blendStates_[0].rotation;
        for (const BlendState& state : blendStates_) {
            float w = state.weight * inverse;
            translation += state.translation * w;
            scale.x += state.scale.x * w;
            scale.y += state.scale.y * w;
            scale.z += state.scale.z * w;
            if (blendStates_.size() > 2) {
                if (!rotation.isZero()) {
                    const float dot = first.x * rotation.x + first.y * rotation.y + first.z * rotation.z + first.w * rotation.w;
                    if (dot < 0.0f) w = -w;
                }
                rotation.x += state.rotation.x * w;
                rotation.y += state.rotation.y * w;
                rotation.z += state.rotation.z * w;
                rotation.w += state.rotation.w * w;
            }
        }
        if (blendStates_.size() == 2) {
            const float a = blendStates_[0].weight, b = blendStates_[1].weight;
            const float t = a > b ? 1.0f - a / (a + b) : b / (a + b);
            Quaternion::slerp(blendStates_[0].rotation, blendStates_[1].rotation, t, &rotation);
        }
        rotation.normalize();
    }
    Mat4::translationMatrix(translation, &local_);
    local_.rotateBy(rotation);
    local_.scaleBy(scale);
    blendStates_.clear();
}

// ---- Skeleton3D ----

Skeleton3D* Skeleton3D::create(const std::vector<NodeData*>& roots) {
    auto* skeleton = new (std::nothrow) Skeleton3D();
    if (!skeleton) return nullptr;
    for (const NodeData* record : roots) {
        if (!record) continue;
        Bone3D* root = skeleton->createBoneTree(record);
        root->restoreOriginPose();
        root->retain();
        skeleton->rootBones_.push_back(root);
    }
    skeleton->autorelease();
    return skeleton;
}

Skeleton3D::~Skeleton3D() {
    for (Bone3D* bone : bones_) bone->release();
    for (Bone3D* bone : rootBones_) bone->release();
    boneNameIndex_.clear();
}

Bone3D* Skeleton3D::createBoneTree(const NodeData* record) {
    auto* bone = new Bone3D(record->id);  // owned by bones_ through addBone
    for (const NodeData* childRecord : record->children) {
        if (!childRecord) continue;
        Bone3D* child = createBoneTree(childRecord);
        bone->addChildBone(child);
        child->setParentBone(bone);
    }
    addBone(bone);
    bone->release();  // addBone took its reference
    bone->setOriginPose(record->transform);
    return bone;
}

void Skeleton3D::addBone(Bone3D* bone) {
    bone->retain();
    bones_.push_back(bone);
    boneNameIndex_.emplace(bone->getName(), bone);
}

Bone3D* Skeleton3D::getBoneByIndex(unsigned int index) const {
    return index < bones_.size() ? bones_[index] : nullptr;
}

Bone3D* Skeleton3D::getBoneByName(const std::string& name) const {
    auto it = boneNameIndex_.find(name);
    if (it != boneNameIndex_.end()) return it->second;
    if (bones_.empty() || boneNameIndex_.size() == bones_.size()) return nullptr;
    for (Bone3D* bone : bones_)
        if (bone->getName() == name) return bone;
    return nullptr;
}

int Skeleton3D::getBoneIndex(const Bone3D* bone) const {
    auto it = std::find(bones_.begin(), bones_.end(), bone);
    return it == bones_.end() ? -1 : static_cast<int>(it - bones_.begin());
}

void Skeleton3D::updateBoneMatrices() {
    for (Bone3D* root : rootBones_) root->updateWorldMatrices();
}

// ---- MeshSkin ----

MeshSkin* MeshSkin::create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                           const std::vector<Mat4>& inverseBindPoses) {
    auto* skin = new (std::nothrow) MeshSkin();
    if (!skin) return nullptr;
    skin->skeleton_ = skeleton;
    if (skeleton) skeleton->retain();
    for (std::size_t i = 0; i < boneNames.size(); ++i) {
        Bone3D* bone = skeleton ? skeleton->getBoneByName(boneNames[i]) : nullptr;
        if (!bone || i >= inverseBindPoses.size()) continue;
        bone->retain();
        skin->skinBones_.push_back(bone);
        skin->inverseBindPoses_.push_back(inverseBindPoses[i]);
    }
    skin->autorelease();
    return skin;
}

MeshSkin::~MeshSkin() {
    for (Bone3D* bone : skinBones_) bone->release();
    if (skeleton_) skeleton_->release();
}

Bone3D* MeshSkin::getBoneByName(const std::string& name) const {
    for (Bone3D* bone : skinBones_)
        if (bone->getName() == name) return bone;
    return nullptr;
}

const Mat4& MeshSkin::getInverseBindPose(const Bone3D* bone) const {
    auto it = std::find(skinBones_.begin(), skinBones_.end(), bone);
    if (it == skinBones_.end()) return Mat4::IDENTITY;
    return inverseBindPoses_.at(static_cast<std::size_t>(it - skinBones_.begin()));
}

Vec4* MeshSkin::getMatrixPalette() {
    if (matrixPalette_.empty()) matrixPalette_.assign(skinBones_.size() * 3, Vec4());
    if (matrixPalette_.empty()) return nullptr;
    Mat4 m;
    for (std::size_t i = 0; i < skinBones_.size(); ++i) {
        Mat4::multiply(skinBones_[i]->getWorldMatrix(), inverseBindPoses_[i], &m);
        matrixPalette_[3 * i].set(m.m[0], m.m[4], m.m[8], m.m[12]);
        matrixPalette_[3 * i + 1].set(m.m[1], m.m[5], m.m[9], m.m[13]);
        matrixPalette_[3 * i + 2].set(m.m[2], m.m[6], m.m[10], m.m[14]);
    }
    return matrixPalette_.data();
}

}  // namespace sg
