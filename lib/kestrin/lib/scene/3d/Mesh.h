#pragma once
// One drawable part of a 3D sprite: a mesh part drawn with a texture, a program state, a blend
// function and, for skinned models, a skin. It owns the command that draws it and keeps the
// command's material id current as its inputs change.

#include <cfloat>
#include <functional>
#include <string>

#include "3d/MeshCommand.h"
#include "base/Ref.h"
#include "math/AABB.h"
#include "renderer/QuadTypes.h"

namespace sg {

class GLProgramState;
class MeshIndexData;
class MeshSkin;
class Texture2D;
struct MeshVertexAttrib;

// 0 automatic (on unless transparent), 1 on, 2 off.
enum DepthMode : int { DepthModeAuto = 0, DepthModeOn = 1, DepthModeOff = 2 };

class Mesh : public Ref {
public:
    static Mesh* create(const std::string& name, MeshIndexData* indexData, MeshSkin* skin);

    Mesh();
    ~Mesh() override;

    void setIndexData(MeshIndexData* indexData);
    void setSkin(MeshSkin* skin);
    void setTexture(Texture2D* texture);
    // The texture cache's image for the path (none when it cannot be loaded).
    void setTextureFromFile(const std::string& path);
    void setGLProgramState(GLProgramState* state);
    void setBlend(const BlendFunc& blend);
    const BlendFunc& getBlend() const { return blend_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    uint32_t getPrimitiveType() const;
    uint32_t getIndexFormat() const { return 0x1403; }  // GL_UNSIGNED_SHORT
    int64_t getIndexCount() const;
    uint32_t getIndexBufferName() const;
    uint32_t getVertexBufferName() const;
    int32_t getVertexStride() const;
    int32_t getAttributeCount() const;
    const MeshVertexAttrib& getAttribute(int32_t index) const;

    const std::string& getName() const { return name_; }
    Texture2D* getTexture() const { return texture_; }
    MeshSkin* getSkin() const { return skin_; }
    GLProgramState* getGLProgramState() const { return programState_; }
    MeshIndexData* getMeshIndexData() const { return indexData_; }
    const AABB& getAABB() const { return box_; }
    MeshCommand& getMeshCommand() { return command_; }
    bool isTransparent() const { return transparent; }
    void setTransparent(bool value) { transparent = value; }

    int depthTestMode = DepthModeAuto;
    int depthWriteMode = DepthModeAuto;
    int cullFaceMode = DepthModeAuto;
    float globalOrder = FLT_MAX;
    bool transparent = false;
    std::function<void()> visibilityCallback;

private:
    void updateCommandMaterial();
    void recomputeBox();

    Texture2D* texture_ = nullptr;
    MeshSkin* skin_ = nullptr;
    bool visible_ = true;
    std::string name_;
    MeshIndexData* indexData_ = nullptr;
    GLProgramState* programState_ = nullptr;
    MeshCommand command_;
    BlendFunc blend_{0x0302, 0x0303};
    AABB box_;
};

}  // namespace sg
