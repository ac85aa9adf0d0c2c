#include "ModelTestSupport.h"

#include "3d/Sprite3D.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "view/MaterialFactory.h"
#include "view/ShaderFactory.h"
#include "view/TexAnimFactory.h"
#include "view/TextureConfigFactory.h"
#include "ViewTestSupport.h"

namespace modeltest {

const char* const kTintVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec2 v_uv;\n"
    "void main() { v_uv = a_texCoord; gl_Position = SG_MVPMatrix * a_position; }\n";
const char* const kTintFragment =
    "varying vec2 v_uv;\n"
    "uniform sampler2D tex1;\n"
    "uniform vec3 tint;\n"
    "uniform float alpha;\n"
    "uniform int u_animated;\n"
    "void main() { gl_FragColor = texture2D(tex1, v_uv) * vec4(tint, alpha) + float(u_animated) * 0.0; }\n";

void writeShader(const std::string& name, const char* source)
{
    viewtest::writeCacheFile(name, source);
}

void installShaderSources()
{
    writeShader("Tint.sg.vert", kTintVertex);
    writeShader("Tint.sg.frag", kTintFragment);
    writeShader("Broken.sg.frag", "void main() { gl_FragColor = undefinedThing; }\n");
    Vrn::FileCacheManager::getInstance().removeFile("Absent.sg.vert");
}

void loadSections()
{
    using Vrn::JsonArray;
    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();
    set.setSection("TextureConfig", JsonArray(R"([{"id":"wood","filename":"wood.png"},{"id":"bare"},
        {"id":"sheetKey","filename":"sheet.compressed"}])").node());
    set.setSection("CustomShaders", JsonArray(R"([
        {"id":"tint","vertexShader":"Tint.sg.vert","fragmentShader":"Tint.sg.frag"},
        {"id":"broken","vertexShader":"Tint.sg.vert","fragmentShader":"Broken.sg.frag"},
        {"id":"missing","vertexShader":"Absent.sg.vert","fragmentShader":"Tint.sg.frag"},
        {"id":"builtin","sceneShaderId":"ShaderPositionTexture"},
        {"id":"ghost","sceneShaderId":"NoSuchProgram"}])").node());
    set.setSection("ShaderReplacement", JsonArray(R"([
        {"id":"rim","shaderName":"tint","clampU":1,"blendingMode":"additive","transparent":1,
         "stringIds":["tex1"],"stringValues":["wood"],"vec3Ids":["tint"],"vec3Values":[[1,1,1]]},
        {"id":"scene","shaderName":"","sceneShaderId":"builtin"},
        {"id":"sheetMaterial","shaderName":"tint","vec3Ids":["tint"],"vec3Values":[[1,1,1]]},
        {"id":"missingImage","shaderName":"tint","stringIds":["tex1"],"stringValues":["none.png"]},
        {"id":"brokenReplacement","shaderName":"broken"}])").node());
    set.setSection("TexAnimMesh", JsonArray(R"([
        {"id":"flow","modelId":"hut","shaderReplacementId":"sheetMaterial","animTexFile":"sheet.png",
         "animJson":{"frames":[
            {"frame":{"x":0,"y":0,"w":8,"h":8},"rotated":false,"spriteSourceSize":{"x":1,"y":2,"w":8,"h":8},"sourceSize":{"w":10,"h":12}},
            {"frame":{"x":8,"y":0,"w":8,"h":8},"rotated":true,"spriteSourceSize":{"x":0,"y":0,"w":8,"h":8},"sourceSize":{"w":8,"h":8}},
            {"frame":{"x":0,"y":8,"w":8,"h":8}}],
          "meta":{"image":"sheet.png","size":{"w":16,"h":16}}}},
        {"id":"same","animTexFile":"wood.png"}])").node());
    Vrn::TextureConfigFactory::instance().reload();
    Vrn::ShaderFactory::instance().reload();
    Vrn::MaterialFactory::instance().reload();
    Vrn::TexAnimFactory::instance().reload();
    Vrn::ImageManager::getInstance().clear();
}

void writeTextures()
{
    viewtest::writePng("premul.png", 4, 4, 200, 100, 50, 255);
    viewtest::writePng("wood.png", 4, 4, 120, 80, 40, 255);
    viewtest::writePng("sheet.png", 16, 16, 0, 255, 0, 255);
    Vrn::ImageManager::getInstance().clear();
}

std::string writeMeshFile(const std::string& file, const std::vector<std::string>& meshNames)
{
    std::string text = "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\nvt 0 0\nvt 1 0\nvt 0.5 1\nvn 0 0 1\n";
    for (const std::string& name : meshNames) text += "g " + name + "\nf 1/1/1 2/2/1 3/3/1\n";
    viewtest::writeCacheFile(file, text);
    return file;
}

sg::Sprite3D* makeSprite(const std::vector<std::string>& meshNames)
{
    std::string file = "model";
    for (const std::string& name : meshNames) file += "_" + name;
    writeMeshFile(file + ".obj", meshNames);
    return sg::Sprite3D::create(Vrn::FileCacheManager::getInstance().getFullPath(file + ".obj"));
}

}  // namespace modeltest

namespace modeltest {

std::vector<sg::Mesh*> allMeshes(sg::Sprite3D* sprite)
{
    std::vector<sg::Mesh*> out(sprite->getMeshes());
    for (sg::Node* child : sprite->getChildNodesConst())
        if (auto* childSprite = dynamic_cast<sg::Sprite3D*>(child)) {
            const auto more = allMeshes(childSprite);
            out.insert(out.end(), more.begin(), more.end());
        }
    return out;
}

}  // namespace modeltest
