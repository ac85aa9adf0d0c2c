#pragma once
// The meshes of a 3D sprite and of every 3D sprite below it, grouped by mesh name or in tree
// order.

#include <map>
#include <string>
#include <vector>

namespace sg {
class Mesh;
class Node;
}  // namespace sg

namespace Vrn::Model3DMeshes {

using ByName = std::map<std::string, std::vector<sg::Mesh*>>;

// Own meshes in mesh order, then each child's (children in child order), appended per name.
ByName byName(sg::Node* node);
// Every mesh of the tree, own meshes first.
void collect(sg::Node* node, std::vector<sg::Mesh*>& out);

}  // namespace Vrn::Model3DMeshes
