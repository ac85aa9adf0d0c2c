#pragma once
// Stage of the display tests: the view tests' headless GL stage, a game that says whether a play
// area exists, the game's shader factory, small probe programs that accept every uniform the
// display code writes ("paint" gives each material its colour), the render materials and custom
// shaders the display code names, and a few models:
//  - "hero": skinned quads "body" (x -8..8, y 0..30, red) and "Head" (x -4..4, y 30..38,
//    yellow) on the joints "jt_all_bind" > "jt_shadow_bind", "jt_hips_bind";
//  - "CharacterShadow": a quad in the y-z plane (z 0..10, y 0..2, blue, drawn both sides);
//  - "plinth": skinned quads "base" and "floorcutout_MESH" on the same joints;
//  - "shed": child sprites "roof" (LightMap), "FloorCutout_Mesh", "uiCutout_mesh",
//    "lamp_HiddenAnimLight", "blob" (Shadow);
//  - "crate": child sprites "a", "uiCutout_mesh", "uiCutout_mesh";
//  - "tile": child sprites "tile" and "tileEdge".

#include <functional>
#include <string>
#include <vector>

#include "model/ModelFixtures.h"
#include "view/ViewTestSupport.h"

namespace sg {
class GLProgramState;
class Mesh;
}  // namespace sg

namespace Vrn {
class Model3D;
}

namespace DisplayTest {

// The stage's content without the GL stage: the game's shader factory, the probe programs and
// their materials, and the models; extra "ShaderReplacement" records (comma-separated objects)
// and extra "3DModelConfig" records (comma-separated "name": record members) join them. The
// shader factory stays installed until the caller puts the engine's back.
void installDisplayContent(const std::string& extraMaterials = {}, const std::string& extraModels = {});
// A model material (or, without the node name's use, a replacement record) that paints with the
// colour, "[r, g, b, a]".
std::string paint(const std::string& node, const std::string& shader, const std::string& rgba,
                  bool transparent = false);

// The test game, with or without a play area.
class AreaGame : public ModelTest::TestGame {
public:
    bool hasPlayArea() override { return playArea; }
    bool playArea = true;
};

class DisplayStage : public viewtest::ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A model of the stage's records, loaded now; retained by the test until it releases it.
    static Vrn::Model3D* model(const std::string& name);
    // The same, released when the test ends.
    Vrn::Model3D* load(const std::string& name);
    // What the program last received for a uniform of the state (after applying its values).
    static float floatUniform(sg::GLProgramState* state, const std::string& name);
    static std::vector<float> vectorUniform(sg::GLProgramState* state, const std::string& name, int size);
    static int intUniform(sg::GLProgramState* state, const std::string& name);
    // Whether the state's program is that of the custom shader.
    static bool usesShader(sg::Mesh* mesh, const std::string& shaderId);
    // Steps downloads, the task pool and the scheduler until the condition holds.
    bool runUntil(const std::function<bool()>& condition);

    AreaGame game;
    std::vector<Vrn::Model3D*> m_loaded;
};

}  // namespace DisplayTest
