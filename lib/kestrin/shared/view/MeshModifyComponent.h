#pragma once
// A per-mesh modifier of a model (a fade, a texture animation): the model, the target mesh's
// name, a completion callback and the hooks the model calls before it draws and on removal.
// It is a node so that it can be scheduled for per-frame updates.

#include <functional>
#include <string>

#include "2d/Node.h"

namespace sg {
class Mesh;
}

namespace Vrn {

class Model3D;

class MeshModifyComponent : public sg::Node {
public:
    MeshModifyComponent(Model3D* model, std::string meshName);
    ~MeshModifyComponent() override;

    // Hooks of the model
    virtual void applyToMesh() = 0;
    virtual bool isModelReady() const;
    virtual void restoreMesh() {}

    // The target: none until the model is ready; the model's first mesh for an empty name.
    sg::Mesh* getMesh() const;
    void setOnComplete(std::function<void()> onComplete) { m_onComplete = std::move(onComplete); }
    const std::string& meshName() const { return m_meshName; }
    Model3D* model() const { return m_model; }

    bool waitsForModel = true;

protected:
    // Empties the callback, then calls it (at most once per setting).
    void complete();

    Model3D* m_model;  // not retained
    std::string m_meshName;
    std::function<void()> m_onComplete;
};

}  // namespace Vrn
