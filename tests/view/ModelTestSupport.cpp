#include "ModelTestSupport.h"

#include "3d/Sprite3D.h"
#include "common/Base64.h"
#include "common/JsonMap.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "support/LocalHttpServer.h"
#include "view/Model3DConfigFactory.h"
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
    writeShader("TexAnim.sg.vert",
                "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nvarying vec2 v_uv;\n"
                "uniform vec2 untrimmedOffset;\nuniform vec2 untrimmedSize;\nuniform vec2 v_trimMinCoord;\n"
                "uniform vec2 v_trimMaxCoord;\nuniform int rotated;\n"
                "void main() { vec2 uv = untrimmedOffset + a_texCoord * untrimmedSize;\n"
                "  v_uv = clamp(uv, v_trimMinCoord, v_trimMaxCoord) + float(rotated) * 0.0;\n"
                "  gl_Position = SG_MVPMatrix * a_position; }\n");
    writeShader("Mask.sg.frag",
                "varying vec2 v_uv;\nuniform sampler2D u_mask;\nvoid main() { gl_FragColor = texture2D(u_mask, v_uv); }\n");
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
        {"id":"ghost","sceneShaderId":"NoSuchProgram"},
        {"id":"texanim","vertexShader":"TexAnim.sg.vert","fragmentShader":"Tint.sg.frag"},
        {"id":"SimpleMask","vertexShader":"Tint.sg.vert","fragmentShader":"Mask.sg.frag"}])").node());
    set.setSection("ShaderReplacement", JsonArray(R"([
        {"id":"rim","shaderName":"tint","clampU":1,"blendingMode":"additive","transparent":1,
         "stringIds":["tex1"],"stringValues":["wood"],"vec3Ids":["tint"],"vec3Values":[[1,1,1]]},
        {"id":"scene","shaderName":"","sceneShaderId":"builtin"},
        {"id":"sheetMaterial","shaderName":"texanim"},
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

void addShaderRecord(const std::string& id, const std::string& vertex, const std::string& fragment)
{
    Vrn::ShaderFactory::instance().shaderFor(id, vertex, fragment);
}

void writeTextures()
{
    viewtest::writePng("premul.png", 4, 4, 200, 100, 50, 255);
    viewtest::writePng("wood.png", 4, 4, 120, 80, 40, 255);
    viewtest::writePng("sheet.png", 16, 16, 0, 255, 0, 255);
    Vrn::ImageManager::getInstance().clear();
}

namespace {
const char* const kIdentityMatrix = "[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]";
}  // namespace

std::string figureBundle()
{
    return std::string(R"({"version": "0.3",
      "meshes": [{"attributes": [
          {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
          {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
        "vertices": [-10,0,0, 0,0,  10,0,0, 1,0,  10,32.2,0, 1,1,  -10,32.2,0, 0,1],
        "parts": [{"id": "body", "indices": [0, 1, 2, 0, 2, 3]}]}],
      "materials": [{"id": "m"}],
      "nodes": [
        {"id": "jt_all_bind", "skeleton": true, "transform": )") +
           kIdentityMatrix + R"(,
         "children": [{"id": "jt_hat_bind", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,40,0,1]}]},
        {"id": "body", "transform": [], "parts": [{"meshpartid": "body", "materialid": "m"}]}],
      "animations": [{"id": "walk", "length": 1, "bones": [
        {"boneId": "jt_all_bind", "keyframes": [
          {"keytime": 0, "translation": [0, 0, 0], "rotation": [0, 0, 0, 1]},
          {"keytime": 1, "translation": [0, 0, 200], "rotation": [0, 0, 0, 1]}]}]}]})";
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

namespace modeltest {
namespace {

void putInt32(std::string& out, int32_t v)
{
    out.append(reinterpret_cast<const char*>(&v), 4);
}

std::string document(const std::string& body)
{
    std::string out;
    putInt32(out, int32_t(body.size() + 5));
    return out + body + '\0';
}

std::string arrayBson(const Vrn::JsonArray& array);
std::string mapBson(const Vrn::JsonMap& map);

template <class Container, class Key>
void put(std::string& body, const std::string& name, const Container& c, const Key& key)
{
    using Vrn::JsonValueType;
    auto head = [&](char tag) {
        body.push_back(tag);
        body += name;
        body.push_back('\0');
    };
    switch (c.getType(key)) {
    case JsonValueType::String: {
        head(0x02);
        const std::string& text = c.getString(key);
        putInt32(body, int32_t(text.size() + 1));
        body += text;
        body.push_back('\0');
        break;
    }
    case JsonValueType::Integer: head(0x10); putInt32(body, int32_t(c.getDoubleOr(key, 0))); break;
    case JsonValueType::Float: {
        head(0x01);
        const double v = c.getDoubleOr(key, 0);
        body.append(reinterpret_cast<const char*>(&v), 8);
        break;
    }
    case JsonValueType::Bool: head(0x08); body.push_back(c.getBoolOr(key, false) ? 1 : 0); break;
    case JsonValueType::Array: head(0x04); body += arrayBson(c.getArray(key)); break;
    case JsonValueType::Object: head(0x03); body += mapBson(c.getMap(key)); break;
    default: head(0x0A); break;
    }
}

std::string arrayBson(const Vrn::JsonArray& array)
{
    std::string body;
    for (std::size_t i = 0; i < array.getSize(); ++i) put(body, std::to_string(i), array, i);
    return document(body);
}

std::string mapBson(const Vrn::JsonMap& map)
{
    std::string body;
    for (const std::string& key : map.getKeys()) put(body, key, map, std::string_view(key));
    return document(body);
}

}  // namespace

std::string bsonOf(const std::string& jsonObject)
{
    return mapBson(Vrn::JsonMap(jsonObject));
}

void addModelConfigs(const std::string& recordsByName)
{
    Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
    configuration.clear();
    configuration.addData(Vrn::base64Encode(bsonOf("{\"3DModelConfig\":" + recordsByName + "}")));
    Vrn::Model3DConfigFactory::instance().reload();
}

}  // namespace modeltest

namespace modeltest {

Vrn::TestSupport::LocalHttpServer& loopbackServer()
{
    static Vrn::TestSupport::LocalHttpServer server;
    return server;
}

namespace {

// The content URL is fixed at the first download of the process, whichever test makes it: it names
// the loopback server from the start (the server itself starts then).
const bool kContentFromLoopback = [] {
    Vrn::Download::setContentUrlSource([] { return loopbackServer().baseUrl(); });
    return true;
}();

}  // namespace

}  // namespace modeltest
