#pragma once
// Bones posed by weighted blend states, the skeleton that holds them, and the skin that pairs
// a mesh's bones with their inverse bind poses and builds the shader's matrix palette.

#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace sg {

struct NodeData;

class Bone3D : public Ref {
public:
    struct BlendState {
        Vec3 translation{0.0f, 0.0f, 0.0f};
        Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
        Vec3 scale{1.0f, 1.0f, 1.0f};
        float weight = 1.0f;
        const void* tag = nullptr;
    };

    static Bone3D* create(const std::string& name);

    explicit Bone3D(const std::string& name);
    ~Bone3D() override;

    // The bone's matrix relative to the model, recomputed first when dirty.
    const Mat4& getWorldMatrix();
    void updateWorldMatrices();
    void setBlendState(const Vec3* translation, const Quaternion* rotation, const Vec3* scale, const void* tag,
                       float weight);
    void clearBlendStates();
    void restoreOriginPose();
    void markWorldDirty(bool dirty);
    Bone3D* getParentBone() const { return parent_; }
    void setParentBone(Bone3D* parent) { parent_ = parent; }
    void addChildBone(Bone3D* bone);
    void updateLocalMatrix();

    const std::string& getName() const { return name_; }
    const Mat4& getOriginPose() const { return originPose_; }
    void setOriginPose(const Mat4& pose) { originPose_ = pose; }
    const Mat4& getLocalMatrix() const { return local_; }
    const std::vector<Bone3D*>& getChildBones() const { return children_; }
    const std::vector<BlendState>& getBlendStates() const { return blendStates_; }
    bool isWorldDirty() const { return worldDirty_; }

private:
    std::string name_;
    Mat4 originPose_;
    Bone3D* parent_ = nullptr;
    std::vector<Bone3D*> children_;
    bool worldDirty_ = true;
    Mat4 world_;
    Mat4 local_;
    std::vector<BlendState> blendStates_;
};

class Skeleton3D : public Ref {
public:
    // Bones built from the skeleton's root node records.
    static Skeleton3D* create(const std::vector<NodeData*>& roots);

    Skeleton3D() = default;
    ~Skeleton3D() override;

    Bone3D* getBoneByIndex(unsigned int index) const;
    Bone3D* getBoneByName(const std::string& name) const;
    int getBoneIndex(const Bone3D* bone) const;
    std::size_t getBoneCount() const { return bones_.size(); }
    std::size_t getRootBoneCount() const { return rootBones_.size(); }
    Bone3D* getRootBone(std::size_t index) const { return rootBones_[index]; }
    void updateBoneMatrices();

private:
    Bone3D* createBoneTree(const NodeData* record);
    void addBone(Bone3D* bone);

    std::vector<Bone3D*> bones_;
    std::vector<Bone3D*> rootBones_;
    std::unordered_map<std::string, Bone3D*> boneNameIndex_;
};

class MeshSkin : public Ref {
public:
    // The named bones of the skeleton with their poses; a name the skeleton lacks is left out
    // together with its pose, so every bone keeps its own inverse bind pose.
    static MeshSkin* create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                            const std::vector<Mat4>& inverseBindPoses);

    MeshSkin() = default;
    ~MeshSkin() override;

    std::size_t getBoneCount() const { return skinBones_.size(); }
    Bone3D* getBoneByIndex(std::size_t index) const { return index < skinBones_.size() ? skinBones_[index] : nullptr; }
    Bone3D* getBoneByName(const std::string& name) const;
    // Identity for a bone that is not one of the skin's.
    const Mat4& getInverseBindPose(const Bone3D* bone) const;
    // Three rows of (world x inverse bind pose) per bone, recomputed on every call.
    Vec4* getMatrixPalette();
    int getMatrixPaletteSize() const { return static_cast<int>(skinBones_.size() * 3); }
    Skeleton3D* getSkeleton() const { return skeleton_; }

private:
    std::vector<Bone3D*> skinBones_;
    std::vector<Mat4> inverseBindPoses_;
    Skeleton3D* skeleton_ = nullptr;
    std::vector<Vec4> matrixPalette_;
};

}  // namespace sg
