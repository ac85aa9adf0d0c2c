#include "view/Model3DMeshes.h"

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"

namespace Vrn::Model3DMeshes {
namespace {

void addByName(sg::Node* node, ByName& out)
{
    if (auto* sprite = dynamic_cast<sg::Sprite3D*>(node))
        for (sg::Mesh* mesh : sprite->getMeshes()) out[mesh->getName()].push_back(mesh);
    for (sg::Node* child : node->getChildNodesConst()) addByName(child, out);
}

}  // namespace

ByName byName(sg::Node* node)
{
    ByName out;
    if (node) addByName(node, out);
    return out;
}

void collect(sg::Node* node, std::vector<sg::Mesh*>& out)
{
    if (!node) return;
    if (auto* sprite = dynamic_cast<sg::Sprite3D*>(node))
        out.insert(out.end(), sprite->getMeshes().begin(), sprite->getMeshes().end());
    for (sg::Node* child : node->getChildNodesConst()) collect(child, out);
}

}  // namespace Vrn::Model3DMeshes
