#include "view/Model3DLod.h"

#include "common/CLog.h"
#include "core/ImageManager.h"
#include "view/AnimatedTextureEffect.h"
#include "view/TexAnimFactory.h"
#include "view/TextureConfigFactory.h"

namespace Vrn {
namespace {

bool isNumber(JsonValueType type)
{
    return type == JsonValueType::Integer || type == JsonValueType::Float;
}

// Six numbers: minimum x, y, z, then maximum x, y, z; the empty box for any other length.
sg::AABB readBox(const JsonArray& values)
{
    if (values.getSize() != 6) return {};
    float c[6];
    for (std::size_t i = 0; i < 6; ++i) c[i] = isNumber(values.getType(i)) ? float(values.getDoubleOr(i, 0.0)) : 0.0f;
    return {sg::Vec3(c[0], c[1], c[2]), sg::Vec3(c[3], c[4], c[5])};
}

bool isSixNumbers(const JsonArray& values)
{
    if (values.getSize() != 6) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (!isNumber(values.getType(i))) return false;
    return true;
}

}  // namespace

void Model3DLod::readJson(const JsonMap& json, int levelIndex)
{
    index = levelIndex;
    mesh = json.getString("mesh");

    const JsonArray keys = json.getType("neededTextureKeys") == JsonValueType::Array ? json.getArray("neededTextureKeys") : JsonArray();
    const bool byKey = !keys.isEmpty();
    const JsonArray names = byKey ? keys
                                  : (json.getType("neededTextures") == JsonValueType::Array ? json.getArray("neededTextures") : JsonArray());
    for (std::size_t i = 0; i < names.getSize(); ++i) {
        if (names.getType(i) != JsonValueType::String) continue;
        const std::string& name = names.getString(i);
        const std::string file = byKey ? TextureConfigFactory::instance().getConfig(name)->filename() : name;
        neededTextures.push_back(ImageManager::deviceTextureName(file));
    }

    if (json.getType("materials") == JsonValueType::Array) {
        const JsonArray list = json.getArray("materials");
        for (std::size_t i = 0; i < list.getSize(); ++i) {
            if (list.getType(i) != JsonValueType::Object) continue;
            const JsonMap entry = list.getMap(i);
            auto material = std::make_shared<MaterialInfo>();
            material->readJson(entry);
            materials[entry.getString("nodeName")] = material;
            if (!material->shaderName().empty()) shaderNames.push_back(material->shaderName());
        }
    }

    if (json.getType("boundingBox") == JsonValueType::Array) boundingBox = readBox(json.getArray("boundingBox"));
    if (json.getType("touchAABB") == JsonValueType::Array) touchAABB = readBox(json.getArray("touchAABB"));
    if (json.getType("subBoundingBoxes") == JsonValueType::Array) {
        const JsonArray boxes = json.getArray("subBoundingBoxes");
        for (std::size_t i = 0; i < boxes.getSize(); ++i) {
            if (boxes.getType(i) != JsonValueType::Array) continue;
            const JsonArray box = boxes.getArray(i);
            if (isSixNumbers(box)) subBoundingBoxes.push_back(readBox(box));
        }
    }
    rigVersion = isNumber(json.getType("rigVersion")) ? json.getIntOr("rigVersion", -1) : -1;
}

void Model3DLod::resolveTexAnims(const std::vector<std::shared_ptr<AnimatedTextureEffect>>& effects)
{
    for (const auto& effect : effects) {
        const auto found = materials.find(effect->name());
        if (found == materials.end()) continue;
        MaterialInfo& material = *found->second;
        const auto tex1 = material.uniforms().find("tex1");
        if (tex1 == material.uniforms().end()) continue;
        const std::string& animTexFile = TexAnimFactory::instance().getConfig(effect->texAnimId())->animTexFile();
        if (animTexFile == tex1->second.texture) continue;
        const std::string remembered = ImageManager::deviceTextureName(tex1->second.texture);
        material.setTex1(animTexFile);
        for (std::string& needed : neededTextures) {
            if (needed != remembered) continue;
            needed = ImageManager::deviceTextureName(animTexFile);
            break;
        }
    }
}

std::shared_ptr<MaterialInfo> Model3DLod::materialForNode(const std::string& nodeName) const
{
    const auto it = materials.find(nodeName);
    return it == materials.end() ? nullptr : it->second;
}

std::vector<std::string> Model3DLod::materialsUsingShader(const std::string& shaderName) const
{
    std::vector<std::string> nodes;
    for (const auto& [node, material] : materials)
        if (material->shaderName() == shaderName) nodes.push_back(node);
    return nodes;
}

bool Model3DLod::applyMaterials(const MeshesByName& meshesByName, const MaterialInfo::Substitutions& substitutions) const
{
    for (const auto& [node, material] : materials) {
        const auto meshes = meshesByName.find(node);
        if (meshes == meshesByName.end()) {
            VRN_CLOG("Shader [%s] is configured for non existing mesh %s", material->shaderName().c_str(), node.c_str());
            continue;
        }
        for (sg::Mesh* mesh : meshes->second) material->applyToMesh(mesh, substitutions);
    }
    return true;
}

}  // namespace Vrn
