#pragma once
// Preparing 3D models for display: the skin outline of characters (their outline shader with the
// skin's exclusions, the head meshes masking it), the floor cut-out and the screen backdrop of
// building models, their hidden animation lights, and the screen preparation of a building
// model. Free functions; all state lives in the models. Main thread only.

#include <string>

namespace sg {
class Mesh;
class Node;
class Sprite3D;
}  // namespace sg

namespace Vrn {

class CharacterSkinInfo;
class Model3D;
class ModelNode;

// Skin outline.
// Adds "Head"/"head" as stencil meshes; without a skin keeps (or makes) one "OutlineShader",
// with one replaces it by a new outline shader that leaves out the skin's excluded meshes.
void applySkinOutline(Model3D* model, const CharacterSkinInfo* skin);
// The same on the node's model (nothing while the node has none).
void applySkinOutline(ModelNode* node, const CharacterSkinInfo* skin);

// Cut-outs and lights of building models.
// The "floorCutout_mesh" (any letter case) of the node's tree: cut-out material, no depth
// writing, order -101, drawn as a 2D command that writes stencil 1.
void setUpFloorCutout(sg::Node* node);
// The sprite holding "uiCutout_mesh" (any letter case): shown as a backdrop (order -100, no face
// culling) or hidden; never counted in the model's bounds.
void setUpUiCutout(sg::Node* node, bool shown);
// Own meshes of the model whose lower-cased names contain "hiddenanimlight".
void setHiddenAnimLightsVisible(sg::Sprite3D* model, bool visible);
// Full opacity, culling on, cut-outs, backdrop shown, lights off and optionally the "Shadow"
// meshes hidden.
void prepareModelForScreen(Model3D* model, bool hideShadowMeshes);

// Lookups.
// Depth first, the node before its children: the first 3D sprite with a mesh of that name.
sg::Sprite3D* findSpriteWithMesh(const std::string& meshName, sg::Node* node);
// The sprite's first mesh of that name.
sg::Mesh* findMeshByName(sg::Sprite3D* sprite, const std::string& name);

}  // namespace Vrn
