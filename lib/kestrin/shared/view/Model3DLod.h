#pragma once
// One level of detail of a model: its mesh bundle, the textures it needs (device file names),
// the material of each mesh node, and its boxes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "math/AABB.h"
#include "view/MaterialInfo.h"

namespace sg {
class Mesh;
}

namespace Vrn {

class AnimatedTextureEffect;

class Model3DLod {
public:
    using MeshesByName = std::map<std::string, std::vector<sg::Mesh*>>;

    // Reading
    void readJson(const JsonMap& json, int index);
    // Shows each effect's texture animation in place of the "tex1" texture of its node.
    void resolveTexAnims(const std::vector<std::shared_ptr<AnimatedTextureEffect>>& effects);

    // Materials
    std::shared_ptr<MaterialInfo> materialForNode(const std::string& nodeName) const;
    bool hasMaterials() const { return !materials.empty(); }
    std::vector<std::string> materialsUsingShader(const std::string& shaderName) const;
    // Applies each node's material to the meshes of that name; materials for missing nodes are
    // reported and skipped.
    bool applyMaterials(const MeshesByName& meshesByName, const MaterialInfo::Substitutions& substitutions) const;

    // The level
    std::string mesh;
    std::vector<std::string> neededTextures;
    std::vector<std::string> shaderNames;
    std::map<std::string, std::shared_ptr<MaterialInfo>> materials;
    sg::AABB boundingBox;
    std::optional<sg::AABB> touchAABB;
    std::vector<sg::AABB> subBoundingBoxes;
    int index = 0;
    int rigVersion = -1;
};

}  // namespace Vrn
