#include "DisplayStage.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <thread>

#include "3d/Mesh.h"
#include "ZOModel3DShaderFactory.h"
#include "common/Base64.h"
#include "common/JsonMap.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/DeviceConfig.h"
#include "core/Download/DownloadQueue.h"
#include "core/ImageManager.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "view/MaterialFactory.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"
#include "view/ModelTestSupport.h"
#include "view/ShaderFactory.h"
#include "view/TextureConfigFactory.h"

namespace DisplayTest {
namespace {

// Every uniform the display code writes reaches the fragment through a sum the compiler cannot
// drop; "paint" is the colour.
const char* const kProbeVertex =
    "attribute vec4 a_position;\n"
    "uniform mat4 worldViewMat;\n"
    "uniform float intensity;\n"
    "uniform float u_intensity;\n"
    "uniform float alpha;\n"
    "uniform int u_animated;\n"
    "uniform vec3 mixColor;\n"
    "uniform float mixRatio;\n"
    "uniform vec4 u_color;\n"
    "uniform vec4 color;\n"
    "uniform float xScale;\n"
    "uniform float zScale;\n"
    "varying float v_sum;\n"
    "void main() {\n"
    "  v_sum = intensity + u_intensity + alpha + float(u_animated) + dot(mixColor, vec3(1.0)) + mixRatio\n"
    "        + dot(u_color, vec4(1.0)) + dot(color, vec4(1.0)) + worldViewMat[0][0] + xScale + zScale;\n"
    "  gl_Position = SG_MVPMatrix * a_position;\n"
    "}\n";
const char* const kProbeFragment =
    "varying float v_sum;\n"
    "uniform vec4 paint;\n"
    "void main() { gl_FragColor = paint + vec4(step(1e30, v_sum)); }\n";

// The outline: the mesh mirrored in x and grown by the outline size about the body's middle,
// pushed slightly back, cut at the floor height.
const char* const kHighlightVertex =
    "attribute vec4 a_position;\n"
    "uniform mat4 WMatrix;\n"
    "uniform mat4 VPMatrix;\n"
    "uniform float u_outlineSize;\n"
    "uniform float u_minY;\n"
    "uniform float alpha;\n"
    "varying float v_alpha;\n"
    "void main() {\n"
    "  float grow = 1.0 + u_outlineSize * 0.1;\n"
    "  vec4 p = a_position;\n"
    "  p.x = -p.x * grow;\n"
    "  p.y = 15.0 + (p.y - 15.0) * grow;\n"
    "  p.y = max(p.y, u_minY);\n"
    "  v_alpha = alpha + (WMatrix[0][0] + VPMatrix[0][0]) * 0.0;\n"
    "  gl_Position = SG_MVPMatrix * p;\n"
    "  gl_Position.z += 0.01 * gl_Position.w;\n"
    "}\n";
const char* const kHighlightFragment =
    "varying float v_alpha;\n"
    "uniform vec4 color;\n"
    "void main() { gl_FragColor = vec4(color.rgb, color.a * v_alpha); }\n";

const char* const kIdentity = "[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]";

// A quad of four corners (x, y, z) with blend weights on bone 0.
std::string skinnedQuad(const std::vector<float>& corners)
{
    std::string out;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        if (!out.empty()) out += ", ";
        out += std::to_string(corners[i]) + "," + std::to_string(corners[i + 1]) + "," + std::to_string(corners[i + 2]) +
               ", 1,0,0,0, 0,0,0,0";
    }
    return out;
}

std::string skinnedPart(const std::string& node)
{
    return std::string(R"({"id": ")") + node + R"(", "transform": [], "parts": [{"meshpartid": ")" + node +
           R"(", "materialid": "m", "bones": [{"node": "jt_all_bind", "transform": )" + kIdentity + "}]}]}";
}

// Skinned quads on "jt_all_bind" (with "jt_shadow_bind" and "jt_hips_bind" below it), one node
// and mesh per name.
std::string skinnedBundle(const std::vector<std::pair<std::string, std::vector<float>>>& quads)
{
    std::string vertices, parts, nodes;
    int first = 0;
    for (const auto& [name, corners] : quads) {
        if (!vertices.empty()) {
            vertices += ", ";
            parts += ", ";
        }
        vertices += skinnedQuad(corners);
        const std::string a = std::to_string(first), b = std::to_string(first + 1), c = std::to_string(first + 2),
                          d = std::to_string(first + 3);
        parts += R"({"id": ")" + name + R"(", "indices": [)" + a + "," + b + "," + c + "," + a + "," + c + "," + d + "]}";
        nodes += ",\n" + skinnedPart(name);
        first += 4;
    }
    return std::string(R"({"version": "0.3",
      "meshes": [{"attributes": [
          {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
          {"size": 4, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_BLEND_WEIGHT"},
          {"size": 4, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_BLEND_INDEX"}],
        "vertices": [)") +
           vertices + R"(], "parts": [)" + parts + R"(]}],
      "materials": [{"id": "m"}],
      "nodes": [
        {"id": "jt_all_bind", "skeleton": true, "transform": )" +
           kIdentity + R"(,
         "children": [{"id": "jt_shadow_bind", "transform": )" +
           kIdentity + R"(},
                      {"id": "jt_hips_bind", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,15,0,1]}]})" +
           nodes + "]}";
}

std::string heroBundle()
{
    return skinnedBundle({{"body", {-8, 0, 0, 8, 0, 0, 8, 30, 0, -8, 30, 0}}, {"Head", {-4, 30, 0, 4, 30, 0, 4, 38, 0, -4, 38, 0}}});
}

// A quad in the y-z plane: it shows from the front only when turned about y.
std::string shadowBundle()
{
    return R"({"version": "0.3",
      "meshes": [{"attributes": [{"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"}],
        "vertices": [0,0,0, 0,0,10, 0,2,10, 0,2,0],
        "parts": [{"id": "spot", "indices": [0, 1, 2, 0, 2, 3]}]}],
      "materials": [{"id": "m"}],
      "nodes": [{"id": "spot", "transform": [], "parts": [{"meshpartid": "spot", "materialid": "m"}]}]})";
}


}  // namespace

std::string paint(const std::string& node, const std::string& shader, const std::string& rgba, bool transparent)
{
    return std::string(R"({"nodeName": ")") + node + R"(", "shaderName": ")" + shader +
           R"(", "vec4Ids": ["paint"], "vec4Values": [)" + rgba + "]" + (transparent ? R"(, "transparent": 1)" : "") +
           "}";
}

namespace {

std::string modelRecords()
{
    return std::string(R"({
      "hero": {"name": "hero", "jsonData": [{"mesh": "hero.c3t", "boundingBox": [-8, 0, -1, 8, 38, 1],
          "materials": [)") +
           paint("body", "SimpleTexture", "[1, 0, 0, 1]") + "," + paint("Head", "SimpleTexture", "[1, 1, 0, 1]") +
           R"(]}]},
      "CharacterShadow": {"name": "CharacterShadow", "jsonData": [{"mesh": "shadow.c3t", "boundingBox": [0, 0, 0, 1, 2, 10],
          "materials": [)" +
           paint("spot", "SimpleTexture", "[0, 0, 1, 1]", true) + R"(]}]},
      "shed": {"name": "shed", "jsonData": [{"mesh": "shed.obj", "materials": [)" +
           paint("roof", "LightMap", "[0, 1, 0, 1]") + "," + paint("lamp_HiddenAnimLight", "SimpleTexture", "[1, 1, 1, 1]") + "," +
           paint("blob", "Shadow", "[0, 0, 0, 1]") + R"(]}]},
      "plinth": {"name": "plinth", "jsonData": [{"mesh": "plinth.c3t"}]},
      "crate": {"name": "crate", "jsonData": [{"mesh": "crate.obj"}]},
      "tile": {"name": "tile", "jsonData": [{"mesh": "tile.obj", "materials": [)" +
           paint("tile", "SimpleTexture", "[0.5, 0.5, 0.5, 1]") + "]}]}}";
}

}  // namespace

void DisplayStage::SetUp()
{
    ViewTest::SetUp();
    installDisplayContent();
}

void installDisplayContent(const std::string& extraMaterials, const std::string& extraModels)
{
    Vrn::Model3DShaderFactory::setInstance(std::make_unique<Vrn::ZOModel3DShaderFactory>());
    viewtest::writeCacheFile("Probe.sg.vert", kProbeVertex);
    viewtest::writeCacheFile("Probe.sg.frag", kProbeFragment);
    viewtest::writeCacheFile("Highlight.sg.vert", kHighlightVertex);
    viewtest::writeCacheFile("Highlight.sg.frag", kHighlightFragment);
    viewtest::writeCacheFile("hero.c3t", heroBundle());
    viewtest::writeCacheFile("plinth.c3t", skinnedBundle({{"base", {-8, 0, 0, 8, 0, 0, 8, 2, 0, -8, 2, 0}},
                                                          {"floorcutout_MESH", {-8, 0, 1, 8, 0, 1, 8, 2, 1, -8, 2, 1}}}));
    modeltest::writeMeshFile("crate.obj", {"a", "uiCutout_mesh", "uiCutout_mesh"});
    viewtest::writeCacheFile("shadow.c3t", shadowBundle());
    modeltest::writeMeshFile("shed.obj", {"roof", "FloorCutout_Mesh", "uiCutout_mesh", "lamp_HiddenAnimLight", "blob"});
    modeltest::writeMeshFile("tile.obj", {"tile", "tileEdge"});

    std::string shaders = R"([{"id": "Highlight", "vertexShader": "Highlight.sg.vert", "fragmentShader": "Highlight.sg.frag"})";
    std::string materials = "[";
    for (const char* id : {"SimpleTexture", "LightMap", "LightMapColor", "LightMapMix", "SimpleTextureColorMix",
                           "CharacterRim", "CharacterWithGlow", "BuildingGlow", "UICutout", "UICutoutSkinned", "Shadow"}) {
        shaders += std::string(R"(,{"id": ")") + id + R"(", "vertexShader": "Probe.sg.vert", "fragmentShader": "Probe.sg.frag"})";
        if (materials.size() > 1) materials += ",";
        materials += std::string(R"({"id": ")") + id + R"(", "shaderName": ")" + id + R"("})";
    }
    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();
    set.setSection("CustomShaders", Vrn::JsonArray(shaders + "]").node());
    if (!extraMaterials.empty()) materials += "," + extraMaterials;
    set.setSection("ShaderReplacement", Vrn::JsonArray(materials + "]").node());
    set.setSection("TextureConfig", Vrn::JsonArray("[]").node());
    Vrn::TextureConfigFactory::instance().reload();
    Vrn::ShaderFactory::instance().reload();
    Vrn::MaterialFactory::instance().reload();
    Vrn::ImageManager::getInstance().clear();

    Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
    configuration.clear();
    std::string models = modelRecords();
    if (!extraModels.empty()) models = models.substr(0, models.rfind('}')) + "," + extraModels + "}";
    configuration.addData(Vrn::base64Encode(modeltest::bsonOf("{\"3DModelConfig\":" + models + "}")));
    Vrn::Model3DConfigFactory::instance().reload();
    Vrn::DeviceConfig::getInstance().lodCutoff = INT_MAX;
}

void DisplayStage::TearDown()
{
    for (Vrn::Model3D* loaded : m_loaded) loaded->release();
    m_loaded.clear();
    Vrn::Model3DShaderFactory::setInstance(std::make_unique<Vrn::Model3DShaderFactory>());
    ViewTest::TearDown();
}

Vrn::Model3D* DisplayStage::model(const std::string& name)
{
    Vrn::Model3D* model = Vrn::Model3D::create(Vrn::Model3DConfigFactory::instance().configForName(name));
    if (model) model->retain();
    return model;
}

Vrn::Model3D* DisplayStage::load(const std::string& name)
{
    Vrn::Model3D* made = model(name);
    EXPECT_NE(made, nullptr) << name;
    if (made) m_loaded.push_back(made);
    return made;
}

namespace {

void applyState(sg::GLProgramState* state)
{
    sg::GLProgram* program = state->getGLProgram();
    program->use();
    state->applyUniforms();
}

}  // namespace

float DisplayStage::floatUniform(sg::GLProgramState* state, const std::string& name)
{
    applyState(state);
    sg::GLProgram* program = state->getGLProgram();
    float value = -12345.0f;
    glGetUniformfv(program->getProgram(), program->getUniformLocation(name), &value);
    return value;
}

std::vector<float> DisplayStage::vectorUniform(sg::GLProgramState* state, const std::string& name, int size)
{
    applyState(state);
    sg::GLProgram* program = state->getGLProgram();
    std::vector<float> value(4, -12345.0f);
    glGetUniformfv(program->getProgram(), program->getUniformLocation(name), value.data());
    value.resize(std::size_t(size));
    return value;
}

int DisplayStage::intUniform(sg::GLProgramState* state, const std::string& name)
{
    applyState(state);
    sg::GLProgram* program = state->getGLProgram();
    GLint value = -12345;
    glGetUniformiv(program->getProgram(), program->getUniformLocation(name), &value);
    return value;
}

bool DisplayStage::usesShader(sg::Mesh* mesh, const std::string& shaderId)
{
    sg::GLProgramState* state = mesh->getGLProgramState();
    return state && state->getGLProgram() == Vrn::ShaderFactory::instance().getConfig(shaderId)->program();
}

bool DisplayStage::runUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 1500 && !condition(); ++i) {
        Vrn::Download::detail::getQueue().step();
        tick(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

}  // namespace DisplayTest
