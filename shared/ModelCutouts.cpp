#include "ModelCutouts.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "CharacterSkinInfo.h"
#include "OutlineShader.h"
#include "view/MaterialFactory.h"
#include "view/Model3D.h"
#include "view/Model3DConfig.h"
#include "view/Model3DLod.h"
#include "view/Model3DShaderFactory.h"
#include "view/ModelNode.h"

namespace Vrn {
namespace {

const char* const kOutlineShader = "OutlineShader";
const char* const kFloorCutout = "floorcutout_mesh";
const char* const kUiCutout = "uicutout_mesh";
const char* const kHiddenAnimLight = "hiddenanimlight";
constexpr float kFloorCutoutOrder = -101.0f;
constexpr float kBackdropOrder = -100.0f;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The cut-out searches compare lower-cased names.
sg::Mesh* findMeshIgnoringCase(sg::Sprite3D* sprite, const std::string& loweredName)
{
    for (sg::Mesh* mesh : sprite->getMeshes())
        if (lowered(mesh->getName()) == loweredName) return mesh;
    return nullptr;
}

sg::Sprite3D* findSpriteIgnoringCase(const std::string& loweredName, sg::Node* node)
{
    if (!node) return nullptr;
    if (auto* sprite = dynamic_cast<sg::Sprite3D*>(node); sprite && sprite->getMeshCount() > 0)
        if (findMeshIgnoringCase(sprite, loweredName)) return sprite;
    for (sg::Node* child : node->getChildNodesConst())
        if (sg::Sprite3D* found = findSpriteIgnoringCase(loweredName, child)) return found;
    return nullptr;
}

void collectSprites(sg::Node* node, std::vector<sg::Sprite3D*>& out)
{
    if (auto* sprite = dynamic_cast<sg::Sprite3D*>(node)) out.push_back(sprite);
    for (sg::Node* child : node->getChildNodesConst()) collectSprites(child, out);
}

}  // namespace

// ---- skin outline ----

void applySkinOutline(Model3D* model, const CharacterSkinInfo* skin)
{
    if (!model) return;
    model->addStencilMeshName("Head");
    model->addStencilMeshName("head");
    if (!skin) {
        model->setNamedShader(kOutlineShader, true);
        return;
    }
    std::unique_ptr<Model3DShader> made(Model3DShaderFactory::instance().create(kOutlineShader));
    auto* outline = dynamic_cast<OutlineShader*>(made.get());
    if (!outline) return;  // a factory without the game's outline
    outline->setExcludedMeshes(model, skin->outlineExclusionMeshes());
    model->setNamedShader(kOutlineShader, std::move(made));
}

void applySkinOutline(ModelNode* node, const CharacterSkinInfo* skin)
{
    if (node) applySkinOutline(node->getModel(), skin);
}

// ---- cut-outs and lights ----

void setUpFloorCutout(sg::Node* node)
{
    sg::Sprite3D* sprite = findSpriteIgnoringCase(kFloorCutout, node);
    if (!sprite) return;
    sg::Mesh* mesh = findMeshIgnoringCase(sprite, kFloorCutout);
    if (!mesh) return;
    if (mesh->getSkin()) {
        MaterialFactory::instance().applyToMesh(mesh, "UICutoutSkinned");
        mesh->depthWriteMode = sg::DepthModeOff;
        mesh->globalOrder = kFloorCutoutOrder;
    } else {
        MaterialFactory::instance().applyToSprite3D(sprite, "UICutout");
        sprite->setDepthWriteMode(sg::DepthModeOff, false);
        sprite->setGlobalOrder(kFloorCutoutOrder);
    }
    sg::MeshCommand& command = mesh->getMeshCommand();
    command.render3DMode = sg::RenderCommand::Always2D;
    command.setStencil(GL_ALWAYS, 1, 0xFF, GL_REPLACE, GL_REPLACE, GL_REPLACE);
}

void setUpUiCutout(sg::Node* node, bool shown)
{
    sg::Sprite3D* sprite = findSpriteIgnoringCase(kUiCutout, node);
    if (!sprite) return;
    if (shown) {
        MaterialFactory::instance().applyToSprite3D(sprite, "UICutout");
        sprite->setDepthWriteMode(sg::DepthModeOn, true);
        sprite->setGlobalOrder(kBackdropOrder);
        sprite->setCullFaceMode(sg::DepthModeOff);
    } else {
        sprite->setVisible(false);
    }
    auto* model = dynamic_cast<Model3D*>(node);
    if (!model) model = dynamic_cast<Model3D*>(sprite);
    if (model && sprite->getMeshCount() > 0) model->addUserExclusionMesh(sprite->getMeshAt(0)->getName());
}

void setHiddenAnimLightsVisible(sg::Sprite3D* model, bool visible)
{
    if (!model) return;
    for (sg::Mesh* mesh : model->getMeshes())
        if (lowered(mesh->getName()).find(kHiddenAnimLight) != std::string::npos) mesh->setVisible(visible);
}

void prepareModelForScreen(Model3D* model, bool hideShadowMeshes)
{
    if (!model) return;
    model->setModelOpacity(1.0f, true);
    model->forceCullFace(true, true);
    setUpFloorCutout(model);
    setUpUiCutout(model, true);
    setHiddenAnimLightsVisible(model, false);
    if (!hideShadowMeshes || model->config().lods().empty()) return;
    const std::vector<std::string> shadows = model->currentLod().materialsUsingShader("Shadow");
    const std::set<std::string> names(shadows.begin(), shadows.end());
    std::vector<sg::Sprite3D*> sprites;
    collectSprites(model, sprites);
    for (sg::Sprite3D* sprite : sprites)
        for (sg::Mesh* mesh : sprite->getMeshes())
            if (names.count(mesh->getName())) mesh->setVisible(false);
}

// ---- lookups ----

sg::Sprite3D* findSpriteWithMesh(const std::string& meshName, sg::Node* node)
{
    if (!node) return nullptr;
    if (auto* sprite = dynamic_cast<sg::Sprite3D*>(node); sprite && sprite->getMeshCount() > 0)
        if (findMeshByName(sprite, meshName)) return sprite;
    for (sg::Node* child : node->getChildNodesConst())
        if (sg::Sprite3D* found = findSpriteWithMesh(meshName, child)) return found;
    return nullptr;
}

sg::Mesh* findMeshByName(sg::Sprite3D* sprite, const std::string& name)
{
    if (!sprite) return nullptr;
    for (sg::Mesh* mesh : sprite->getMeshes())
        if (mesh->getName() == name) return mesh;
    return nullptr;
}

}  // namespace Vrn
