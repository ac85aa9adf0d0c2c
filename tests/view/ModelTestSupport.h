#pragma once
// Shared stage of the model tests: a tiny custom shader's sources in the file cache, the
// texture, shader, replacement and texture-animation sections, small meshes and textures.

#include <string>
#include <vector>

namespace Vrn::TestSupport {
class LocalHttpServer;
}

namespace sg {
class Mesh;
class Sprite3D;
}

namespace modeltest {

extern const char* const kTintVertex;
extern const char* const kTintFragment;

void writeShader(const std::string& name, const char* source);
// "Tint.sg.vert"/"Tint.sg.frag" and a fragment source that does not compile ("Broken.sg.frag").
void installShaderSources();
// Sets the sections and reloads the factories.
void loadSections();
// Adds an ad-hoc custom shader record.
void addShaderRecord(const std::string& id, const std::string& vertex, const std::string& fragment);
// "premul.png", "wood.png", "sheet.png".
void writeTextures();
// A JSON model bundle: a quad on the node "body" over x -10..10, y 0..32.2, the joints
// "jt_all_bind" (root) and "jt_hat_bind" (40 up), and the clip "walk" (one second, the root moving
// 200 along z).
std::string figureBundle();
// A mesh file with one triangle per name; returns its file-cache name.
std::string writeMeshFile(const std::string& file, const std::vector<std::string>& meshNames);
// A sprite of the mesh file with one mesh per name.
// (Several names give a root whose child sprites hold one mesh each.)
sg::Sprite3D* makeSprite(const std::vector<std::string>& meshNames);
// The meshes of the sprite and its 3D-sprite descendants, depth first.
std::vector<sg::Mesh*> allMeshes(sg::Sprite3D* sprite);

// The loopback server the download queue fetches from: one for the binary, the content URL from
// its start.
Vrn::TestSupport::LocalHttpServer& loopbackServer();

// BSON bytes of a JSON object: integers as 32-bit integers, other numbers as doubles.
std::string bsonOf(const std::string& jsonObject);
// Adds "3DModelConfig" records (a JSON object of records by name) to the binary configuration
// and reloads the model factory.
void addModelConfigs(const std::string& recordsByName);

}  // namespace modeltest
