#include "3d/Mesh.h"

#include <new>

#include "3d/MeshVertexData.h"
#include "3d/Skeleton3D.h"
#include "3d/VertexBuffer.h"
#include "base/Director.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace sg {

namespace {

template <typename T>
bool replace(T*& slot, T* value) {
    if (slot == value) return false;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
    return true;
}

}  // namespace

Mesh* Mesh::create(const std::string& name, MeshIndexData* indexData, MeshSkin* skin) {
    auto* mesh = new (std::nothrow) Mesh();
    if (!mesh) return nullptr;
    mesh->autorelease();
    mesh->updateCommandMaterial();
    mesh->name_ = name;
    mesh->setIndexData(indexData);
    mesh->setSkin(skin);
    return mesh;
}

Mesh::Mesh() : command_(this) {}

Mesh::~Mesh() {
    if (texture_) texture_->release();
    if (skin_) skin_->release();
    if (indexData_) indexData_->release();
    if (programState_) programState_->release();
}

void Mesh::setIndexData(MeshIndexData* indexData) {
    if (!replace(indexData_, indexData)) return;
    recomputeBox();
    updateCommandMaterial();
}

void Mesh::setSkin(MeshSkin* skin) {
    if (!replace(skin_, skin)) return;
    recomputeBox();
}

void Mesh::setTexture(Texture2D* texture) {
    if (!replace(texture_, texture)) return;
    updateCommandMaterial();
}

void Mesh::setTextureFromFile(const std::string& path) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    setTexture(cache ? cache->addImage(path) : nullptr);
}

void Mesh::setGLProgramState(GLProgramState* state) {
    if (!replace(programState_, state)) return;
    updateCommandMaterial();
}

void Mesh::setBlend(const BlendFunc& blend) {
    if (blend_ == blend) return;
    blend_ = blend;
    updateCommandMaterial();
}

void Mesh::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    if (visibilityCallback) visibilityCallback();
}

uint32_t Mesh::getPrimitiveType() const { return indexData_ ? indexData_->getPrimitiveType() : 4; }

int64_t Mesh::getIndexCount() const {
    IndexBuffer* buffer = indexData_ ? indexData_->getIndexBuffer() : nullptr;
    return buffer ? buffer->getIndexNumber() : 0;
}

uint32_t Mesh::getIndexBufferName() const {
    IndexBuffer* buffer = indexData_ ? indexData_->getIndexBuffer() : nullptr;
    return buffer ? buffer->getVBO() : 0;
}

uint32_t Mesh::getVertexBufferName() const {
    VertexBuffer* buffer = indexData_ ? indexData_->getVertexBuffer() : nullptr;
    return buffer ? buffer->getVBO() : 0;
}

int32_t Mesh::getVertexStride() const {
    VertexBuffer* buffer = indexData_ ? indexData_->getVertexBuffer() : nullptr;
    return buffer ? buffer->getSizePerVertex() : 0;
}

int32_t Mesh::getAttributeCount() const {
    return indexData_ && indexData_->getOwner() ? static_cast<int32_t>(indexData_->getOwner()->getAttributes().size())
                                                : 0;
}

const MeshVertexAttrib& Mesh::getAttribute(int32_t index) const {
    return indexData_->getOwner()->getAttributes()[static_cast<std::size_t>(index)];
}

void Mesh::updateCommandMaterial() {
    if (!programState_ || !indexData_) return;
    const uint32_t textureName = texture_ ? texture_->getName() : 0;
    command_.genMaterialId(textureName, programState_, getVertexBufferName(), getIndexBufferName(), blend_);
    command_.setCullFaceEnabled(true);
}

void Mesh::recomputeBox() {
    if (!indexData_) return;
    box_ = indexData_->getBox();
    if (!skin_ || skin_->getBoneCount() == 0) return;
    Bone3D* root = skin_->getBoneByName("jt_hips_bind");
    if (!root) root = skin_->getBoneByIndex(0);
    if (!root) return;
    while (Bone3D* parent = root->getParentBone()) {
        bool isSkinBone = false;
        for (std::size_t i = 0; i < skin_->getBoneCount(); ++i)
            if (skin_->getBoneByIndex(i) == parent) isSkinBone = true;
        if (!isSkinBone) break;
        root = parent;
    }
    Mat4 m;
    Mat4::multiply(root->getWorldMatrix(), skin_->getInverseBindPose(root), &m);
    box_.transform(m);
}

}  // namespace sg
