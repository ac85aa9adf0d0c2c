#include <stdexcept>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "support/LogCapture.h"
#include "view/Model3DConfigFactory.h"
#include "view/TexAnimFactory.h"
#include "ModelTestSupport.h"
#include "ViewTestSupport.h"

using namespace Vrn;
using viewtest::ContentErrors;

namespace {

const char* const kModels = R"({
  "hut": {"name":"hut","isTouchableProp":true,"ClassName":"Ignored",
    "jsonData":[
      {"mesh":"hut0.obj","neededTextureKeys":["wood","sheetKey"],"neededTextures":["other.png"],
       "materials":[{"nodeName":"roof","shaderName":"tint","stringIds":["tex1"],"stringValues":["wood"]},
                    {"nodeName":"wall","shaderName":"first"},{"nodeName":"wall","shaderName":"tint"},
                    {"nodeName":"door"}],
       "boundingBox":[0,0,0,1,2,3],"touchAABB":[],"subBoundingBoxes":[[0,0,0,1,1,1],[1,2,3],"x"],"rigVersion":4},
      "skipped",
      {"mesh":"hut1.obj","neededTextureKeys":[],"neededTextures":["a.compressed","b.png",7],
       "boundingBox":[1,2,3,4,5]},
      {"mesh":"hut2.obj"}],
    "effectData":[{"name":"roof","texAnimId":"flow","start":0.25,"startFrame":1,"endingFrame":2},
                  {"texAnimId":"flow"},{"name":"roof","texAnimId":"nope"},{"name":"wall","texAnimId":"same"}],
    "lodLevels":[0.5, 2, 1.5],
    "locators":{"top":[0,1,0]},
    "uiTransformInfo":{"translation":[1,2,3],"rotation":[10,20,30]}},
  "bare": {"name":"bare"},
  "badKey": {"name":"badKey","jsonData":[{"mesh":"m.obj","neededTextureKeys":["unknownKey"]}]}
})";

class ModelConfigTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        modeltest::installShaderSources();
        modeltest::loadSections();
        modeltest::addModelConfigs(kModels);
    }
    TestSupport::LogCapture log;
};

TEST_F(ModelConfigTest, LevelsAndTheirFields)
{
    ContentErrors errors;
    const Model3DConfig& hut = Model3DConfigFactory::instance().configForName("hut");
    EXPECT_EQ(&hut, &Model3DConfigFactory::instance().configForName("hut"));
    ASSERT_EQ(hut.lods().size(), 3u) << "non-document elements are skipped";
    EXPECT_EQ(hut.name(), "hut");
    EXPECT_TRUE(hut.isTouchableProp());
    EXPECT_EQ(&hut.lod(-1), &hut.lod(0));
    EXPECT_EQ(&hut.lod(7), &hut.lod(0));
    EXPECT_EQ(hut.lod(2).mesh, "hut2.obj");
    EXPECT_EQ(hut.lod(2).index, 2);

    const Model3DLod& top = hut.lod(0);
    ASSERT_EQ(top.neededTextures.size(), 2u) << "keys win over names";
    EXPECT_EQ(top.neededTextures[1], "sheet.png") << "a key's compressed file gets this device's name";
    EXPECT_EQ(top.shaderNames, (std::vector<std::string>{"tint", "first", "tint"}));
    EXPECT_EQ(top.materialForNode("wall")->shaderName(), "tint") << "the later material of a node wins";
    EXPECT_EQ(top.materialForNode("nowhere"), nullptr);
    EXPECT_EQ(top.materialsUsingShader("tint"), (std::vector<std::string>{"roof", "wall"}));
    EXPECT_EQ(top.boundingBox.max.z, 3.0f);
    ASSERT_TRUE(top.touchAABB.has_value());
    EXPECT_TRUE(top.touchAABB->isEmpty());
    EXPECT_EQ(top.subBoundingBoxes.size(), 1u);
    EXPECT_EQ(top.rigVersion, 4);

    const Model3DLod& middle = hut.lod(1);
    EXPECT_EQ(middle.neededTextures, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(middle.boundingBox.isEmpty()) << "five numbers give the empty box";
    EXPECT_FALSE(middle.touchAABB.has_value());
    EXPECT_EQ(middle.rigVersion, -1);
    EXPECT_FALSE(middle.hasMaterials());

    EXPECT_EQ(hut.lodLevels(), (std::vector<float>{0.5f, 1.5f})) << "only doubles are thresholds";
    EXPECT_TRUE(hut.locators().has("top"));
    EXPECT_EQ(hut.uiTransform().scale, 1.0f);
    EXPECT_EQ(hut.uiTransform().translation.x, 0.0f) << "three numbers are no translation";
    EXPECT_EQ(hut.uiTransform().rotation.y, 20.0f);
}

TEST_F(ModelConfigTest, EffectsAndTheTextureAnimationSwap)
{
    ContentErrors errors;
    const Model3DConfig& hut = Model3DConfigFactory::instance().configForName("hut");
    EXPECT_EQ(errors.count("Invalid effectData on Model3D '%s'"), 1);
    EXPECT_EQ(errors.count("Model '%s' refers to unknown TexAnim id '%s'"), 1);
    ASSERT_EQ(hut.effects().size(), 2u);
    const AnimatedTextureEffect& flow = *hut.effects()[0];
    EXPECT_EQ(flow.componentKey(), "roofAnimatedTexture");
    EXPECT_EQ(flow.start(), 0.25f);
    EXPECT_EQ(flow.end(), 1.0f);
    EXPECT_EQ(flow.endingFrame(), 2);

    // "flow" shows sheet.png in place of the roof's wood; "same" has no "tex1" on the wall.
    EXPECT_EQ(hut.lod(0).materialForNode("roof")->uniforms().at("tex1").texture, "sheet.png");
    EXPECT_EQ(hut.lod(0).neededTextures, (std::vector<std::string>{"sheet.png", "sheet.png"}));
}

TEST_F(ModelConfigTest, EmptyAndBrokenModels)
{
    const Model3DConfig& empty = Model3DConfigFactory::instance().configForName("");
    EXPECT_EQ(&empty, &Model3DConfigFactory::emptyConfig());
    EXPECT_THROW(empty.lod(0), std::runtime_error);
    EXPECT_TRUE(log.contains("Empty LODs for "));
    EXPECT_EQ(empty.uiTransform().scale, 1.0f);

    EXPECT_THROW(Model3DConfigFactory::instance().configForName("bare").lod(0), std::runtime_error);
    EXPECT_TRUE(log.contains("Empty LODs for bare"));
    EXPECT_THROW(Model3DConfigFactory::instance().configForName("badKey"), std::runtime_error);
    EXPECT_THROW(Model3DConfigFactory::instance().configForName("nope"), std::runtime_error);

    // Where a shown object must not stop the game, a name without a record reads as empty.
    EXPECT_EQ(&Model3DConfigFactory::instance().configOrEmpty("nope"), &Model3DConfigFactory::emptyConfig());
    EXPECT_TRUE(log.contains("No model record for nope"));
    EXPECT_EQ(&Model3DConfigFactory::instance().configOrEmpty("hut"), &Model3DConfigFactory::instance().configForName("hut"));
}

TEST_F(ModelConfigTest, ApplyingALevelsMaterials)
{
    modeltest::writeTextures();
    sg::Sprite3D* sprite = modeltest::makeSprite({"roof", "wall"});
    ASSERT_NE(sprite, nullptr);
    const auto meshes = modeltest::allMeshes(sprite);
    ASSERT_EQ(meshes.size(), 2u);
    Model3DLod::MeshesByName byName{{"roof", {meshes[0]}}, {"wall", {meshes[1]}}};

    ContentErrors errors;
    const Model3DLod& top = Model3DConfigFactory::instance().configForName("hut").lod(0);
    EXPECT_TRUE(top.applyMaterials(byName, {}));
    EXPECT_EQ(errors.count("Shader [%s] is configured for non existing mesh %s"), 1) << "door";
    EXPECT_EQ(meshes[0]->getGLProgramState()->getGLProgram(), meshes[1]->getGLProgramState()->getGLProgram());
    EXPECT_NE(meshes[0]->getGLProgramState(), meshes[1]->getGLProgramState());
    EXPECT_NE(meshes[0]->getTexture(), nullptr);
}

}  // namespace
