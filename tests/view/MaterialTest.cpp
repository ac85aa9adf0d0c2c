#include <GLES2/gl2.h>

#include <stdexcept>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "common/CLog.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/Texture2D.h"
#include "support/LogCapture.h"
#include "base/Director.h"
#include "renderer/TextureCache.h"
#include "view/MaterialFactory.h"
#include "view/Sprite.h"
#include "view/ShaderFactory.h"
#include "view/TextureConfigFactory.h"
#include "view/VrnProgramState.h"
#include "ViewTestSupport.h"
#include "ModelTestSupport.h"

using namespace Vrn;
using viewtest::ContentErrors;

namespace {

MaterialInfo readMaterial(const char* json)
{
    MaterialInfo material;
    material.readJson(JsonMap(json));
    return material;
}

class MaterialTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        modeltest::installShaderSources();
        modeltest::loadSections();
    }
    TestSupport::LogCapture log;
};

TEST_F(MaterialTest, TextureKeysResolveToTheirFileAndAreCached)
{
    TextureConfigFactory& textures = TextureConfigFactory::instance();
    ASSERT_TRUE(textures.hasConfig("wood"));
    EXPECT_EQ(textures.getConfig("wood")->filename(), "wood.png");
    EXPECT_EQ(textures.getConfig("wood"), textures.getConfig("wood"));
    EXPECT_EQ(textures.getConfig("bare")->filename(), "");
    EXPECT_THROW(textures.getConfig("nope"), std::runtime_error);

    ConfigurationSet::getInstance().setSection("TextureConfig", JsonArray(R"([{"id":"other","filename":"o.png"}])").node());
    textures.reload();
    EXPECT_FALSE(textures.hasConfig("wood"));
    EXPECT_EQ(TextureConfigFactory::filenameOr("wood"), "wood");
    EXPECT_EQ(TextureConfigFactory::filenameOr("other"), "o.png");
}

TEST_F(MaterialTest, MaterialKeysAndDefaults)
{
    struct Case {
        const char* json;
        sg::BlendFunc blend;
        bool hasBlend;
        int cull;
        bool transparent;
        int unknownBlendReports;
    };
    const Case cases[] = {
        {R"({})", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, false, 0, false, 0},
        {R"({"blendingMode":"additive","CullMode":"AlwaysOn","transparent":1})", {GL_SRC_ALPHA, GL_ONE}, true, 1, true, 0},
        {R"({"blendingMode":"premultiply","CullMode":"AlwaysOff","transparent":true})", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, true, 2, false, 0},
        {R"({"blendingMode":"Additive","CullMode":"alwaysOn","transparent":0.5})", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, true, 0, false, 1},
        {R"({"blendingMode":"","transparent":2.7})", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        ContentErrors errors;
        const MaterialInfo material = readMaterial(c.json);
        EXPECT_EQ(material.blend(), c.blend) << c.json;
        EXPECT_EQ(material.hasBlendMode(), c.hasBlend) << c.json;
        EXPECT_EQ(material.cullMode(), c.cull) << c.json;
        EXPECT_EQ(material.transparent(), c.transparent) << c.json;
        EXPECT_EQ(errors.count("Material has unknown blend mode '%s'"), c.unknownBlendReports) << c.json;
    }

    const MaterialInfo named = readMaterial(R"({"shaderName":"","sceneShaderId":"ShaderPositionTexture","clampU":1,
        "polygonOffset":[1.5,-2],"intIds":["i"],"intValues":["x"],"floatIds":["f","f"],"floatValues":[1,2.5],
        "stringIds":["tex1","other"],"stringValueKeys":["wood","plain.png"],"stringValues":["ignored","x"],
        "vec2Ids":["v2"],"vec2Values":[[1,2]],"vec3Ids":["v3"],"vec3Values":[[1,2,3]],"vec4Ids":["v4"],"vec4Values":[[1,2,3,4]]})");
    EXPECT_EQ(named.shaderName(), "ShaderPositionTexture");
    EXPECT_TRUE(named.clampU());
    EXPECT_FALSE(named.clampV());
    EXPECT_EQ(named.polygonOffsetFactor(), 1.5f);
    EXPECT_EQ(named.polygonOffsetUnits(), -2.0f);
    const auto& u = named.uniforms();
    EXPECT_EQ(u.at("i").intValue, 0) << "a value that is no number reads as 0";
    EXPECT_EQ(u.at("f").floatValue, 2.5f) << "a later pair with the same name wins";
    EXPECT_EQ(u.at("tex1").texture, "wood.png") << "a texture key gives its file";
    EXPECT_EQ(u.at("other").texture, "plain.png");
    EXPECT_EQ(u.at("v3").kind, MaterialUniform::Vector3);
    EXPECT_EQ(u.at("v4").vec.w, 4.0f);
    EXPECT_EQ(readMaterial(R"({"polygonOffset":[]})").polygonOffsetFactor(), 0.0f);
}

TEST_F(MaterialTest, MalformedMaterialsAreFatal)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"polygonOffset":[1]})", "MaterialInfo::offset must have exactly 2 values."},
        {R"({"polygonOffset":[1,2,3]})", "MaterialInfo::offset must have exactly 2 values."},
        {R"({"floatIds":["a","b"],"floatValues":[1]})", "Mismatched size intUniforms"},
        {R"({"vec4Ids":["c"]})", "Mismatched size intUniforms"},
        {R"({"vec2Ids":["p"],"vec2Values":[[1,2,3]]})", "Vec2 p must have two arguments"},
        {R"({"vec3Ids":["tint"],"vec3Values":[[1,2]]})", "Vec3 tint must have three arguments"},
        {R"({"vec4Ids":["q"],"vec4Values":[7]})", "Vec4 q must have four arguments"},
    };
    for (const auto& [json, message] : cases) {
        log.clear();
        EXPECT_THROW(readMaterial(json), std::runtime_error) << json;
        EXPECT_TRUE(log.contains(message)) << json;
    }
}

TEST_F(MaterialTest, ShaderProgramsAreBuiltCachedAndRetried)
{
    ShaderFactory& shaders = ShaderFactory::instance();
    sg::GLProgram* tint = shaders.getConfig("tint")->program();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(sg::GLProgramCache::getInstance()->getProgram("tint"), tint);
    EXPECT_EQ(shaders.getConfig("tint")->program(), tint);
    EXPECT_EQ(shaders.getConfig("builtin")->program(), sg::GLProgramCache::getInstance()->getProgram("ShaderPositionTexture"));
    EXPECT_EQ(shaders.getConfig("ghost")->program(), nullptr) << "an unknown scene program gives none";

    ContentErrors errors;
    EXPECT_EQ(shaders.getConfig("broken")->program(), nullptr);
    EXPECT_EQ(sg::GLProgramCache::getInstance()->getProgram("broken"), nullptr);
    EXPECT_EQ(shaders.getConfig("missing")->program(), nullptr);
    EXPECT_EQ(errors.count("failed to read %s"), 1);
    modeltest::writeShader("Broken.sg.frag", modeltest::kTintFragment);
    EXPECT_NE(shaders.getConfig("broken")->program(), nullptr) << "a failed build is tried again";

    const auto first = shaders.shaderFor("adhoc", "Tint.sg.vert", "Tint.sg.frag");
    EXPECT_EQ(shaders.shaderFor("adhoc", "x.vert", "y.frag"), first);
    EXPECT_EQ(shaders.getConfig("adhoc"), first.get());
    modeltest::loadSections();
    EXPECT_EQ(shaders.getConfig("adhoc"), first.get()) << "ad-hoc shaders survive a reload";
    EXPECT_EQ(shaders.shaderFor("adhoc", "x.vert", "y.frag")->vertexShader(), "Tint.sg.vert");
}

TEST_F(MaterialTest, ApplyingAMaterialToAMesh)
{
    modeltest::writeTextures();
    sg::Sprite3D* sprite = modeltest::makeSprite({"body", "glass"});
    ASSERT_NE(sprite, nullptr);
    const auto meshes = modeltest::allMeshes(sprite);
    ASSERT_EQ(meshes.size(), 2u);
    sg::Mesh* body = meshes[0];
    sg::Mesh* glass = meshes[1];

    auto material = std::make_shared<MaterialInfo>();
    material->readJson(JsonMap(R"({"shaderName":"tint","clampV":1,"polygonOffset":[1,2],
        "stringIds":["tex1"],"stringValues":["premul.png"],"vec3Ids":["tint"],"vec3Values":[[1,0.5,0]]})"));
    material->applyToMesh(body, {});
    auto* state = dynamic_cast<VrnProgramState*>(body->getGLProgramState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram(), sg::GLProgramCache::getInstance()->getProgram("tint"));
    ASSERT_EQ(state->textures().size(), 1u);
    sg::Texture2D* texture = state->textures()[0];
    EXPECT_EQ(body->getTexture(), texture);
    EXPECT_GT(texture->getRetainCount(), 1u);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(material->blend(), (sg::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA})) << "the texture settles the blend";
    EXPECT_EQ(body->getBlend(), material->blend());
    EXPECT_EQ(body->getMeshCommand().polygonOffsetFactor, 1.0);
    EXPECT_EQ(body->getMeshCommand().polygonOffsetUnits, 2.0);
    EXPECT_EQ(body->cullFaceMode, 0);

    // No shader of its own: only the render settings, on the state the mesh has.
    sg::GLProgramState* before = glass->getGLProgramState();
    readMaterial(R"({"CullMode":"AlwaysOn","transparent":1,"blendingMode":"additive"})").applyToMesh(glass, {});
    EXPECT_EQ(glass->getGLProgramState(), before);
    EXPECT_EQ(glass->cullFaceMode, 1);
    EXPECT_TRUE(glass->isTransparent());
    EXPECT_EQ(glass->getBlend(), (sg::BlendFunc{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_EQ(glass->getMeshCommand().polygonOffsetFactor, 0.0);

    // A substitution picks the shader; a missing image is reported and skipped.
    ContentErrors errors;
    MaterialInfo substituted = readMaterial(R"({"shaderName":"tint","stringIds":["tex1"],"stringValues":["none.png"]})");
    substituted.applyToMesh(glass, {{"tint", "builtin"}});
    EXPECT_EQ(glass->getGLProgramState()->getGLProgram(), sg::GLProgramCache::getInstance()->getProgram("ShaderPositionTexture"));
    EXPECT_EQ(errors.count("Can't find image: %s"), 1);
}

TEST_F(MaterialTest, ABadShaderFileLeavesTheMeshAsItWas)
{
    sg::Sprite3D* sprite = modeltest::makeSprite({"body"});
    ASSERT_NE(sprite, nullptr);
    sg::Mesh* body = sprite->getMeshAt(0);
    sg::GLProgramState* before = body->getGLProgramState();
    ContentErrors errors;
    readMaterial(R"({"shaderName":"broken","transparent":1})").applyToMesh(body, {});
    EXPECT_TRUE(body->isTransparent()) << "the render settings still apply";
    readMaterial(R"({"shaderName":"missing"})").applyToMesh(body, {});
    EXPECT_EQ(body->getGLProgramState(), before);
    EXPECT_EQ(errors.count("Failed loading GLProgram %s"), 2);

    MaterialFactory::instance().applyToMesh(body, "brokenReplacement");
    EXPECT_EQ(body->getGLProgramState(), before);
    EXPECT_EQ(errors.count("Failed loading GLProgram %s"), 3);
}

TEST_F(MaterialTest, ReplacementMaterials)
{
    modeltest::writeTextures();
    MaterialFactory& factory = MaterialFactory::instance();
    EXPECT_EQ(factory.getConfig("rim"), factory.getConfig("rim"));
    EXPECT_EQ(factory.getConfig("scene")->shaderName(), "builtin");

    sg::Sprite3D* sprite = modeltest::makeSprite({"body"});
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getMeshCount(), 1u);
    const sg::BlendFunc blendBefore = sprite->getMeshAt(0)->getBlend();
    factory.applyToSprite3D(sprite, "rim");
    sg::GLProgramState* state = sprite->getMeshAt(0)->getGLProgramState();
    ASSERT_NE(dynamic_cast<VrnProgramState*>(state), nullptr);
    EXPECT_EQ(sprite->getMeshAt(0)->getBlend(), blendBefore) << "the blend of a replacement is not applied";
    EXPECT_FALSE(sprite->getMeshAt(0)->isTransparent());
    sg::Texture2D* texture = sprite->getMeshAt(0)->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(dynamic_cast<VrnProgramState*>(state)->textures().at(0), texture);

    sg::Mesh* mesh = sprite->getMeshAt(0);
    factory.applyToMesh(mesh, "rim");
    EXPECT_NE(mesh->getGLProgramState(), state);

    ContentErrors errors;
    factory.applyToMesh(mesh, "missingImage");
    EXPECT_EQ(errors.count("Can't find image: %s"), 1);

    sg::Sprite3D* parts = modeltest::makeSprite({"left", "right"});
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->getMeshCount(), 0u) << "the meshes are in child sprites";
    log.clear();
    EXPECT_THROW(factory.applyToSprite3D(parts, "rim"), std::runtime_error);
    EXPECT_TRUE(log.contains("No mesh to apply this program to"));
}

TEST_F(MaterialTest, SpriteMasksUseTheMaskShader)
{
    modeltest::writeTextures();
    sg::Texture2D* wood = sg::Director::getInstance()->getTextureCache()->addImage(
        FileCacheManager::getInstance().getFullPath("wood.png"));
    ASSERT_NE(wood, nullptr);
    Sprite* sprite = Sprite::createWithTexture(wood, SpriteNewSize, 1.0f);
    sg::GLProgramState* own = sprite->getGLProgramState();
    sprite->setMaskTexture(wood);
    auto* masked = dynamic_cast<VrnProgramState*>(sprite->getGLProgramState());
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->getGLProgram(), sg::GLProgramCache::getInstance()->getProgram("SimpleMask"));
    EXPECT_EQ(masked->textures(), std::vector<sg::Texture2D*>{wood});
    sprite->setMaskTexture(nullptr);
    EXPECT_EQ(sprite->getGLProgramState(), own) << "the sprite's own state comes back";
}

}  // namespace
