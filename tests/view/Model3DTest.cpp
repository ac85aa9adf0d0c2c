#include <GLES2/gl2.h>

#include <limits>
#include <stdexcept>

#include "2d/Camera.h"
#include "3d/Mesh.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "core/FileCacheManager.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "support/LogCapture.h"
#include "view/MeshFadeComponent.h"
#include "view/TexAnimComponent.h"
#include "view/TexAnimFactory.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"
#include "view/Model3DShader.h"
#include "view/Model3DShaderFactory.h"
#include "view/View.h"
#include "view/ViewNotes.h"
#include "common/Notif/NC.h"
#include "ModelTestSupport.h"
#include "ViewTestSupport.h"

using namespace Vrn;
using viewtest::ContentErrors;

namespace {

const char* const kModels = R"({
  "shed": {"name":"shed","jsonData":[
      {"mesh":"shed0.obj"},
      {"mesh":"shed.obj","materials":[{"nodeName":"roof","shaderName":"tint","stringIds":["tex1"],"stringValues":["wood"],
                                       "vec3Ids":["tint"],"vec3Values":[[1,1,1]]},
                                      {"nodeName":"wall","shaderName":"tint","vec3Ids":["tint"],"vec3Values":[[1,1,1]]}]}],
    "effectData":[{"name":"roof","texAnimId":"flow","startFrame":0,"endingFrame":2}],"lodLevels":[0.5, 1.5]},
  "ghostly": {"name":"ghostly","jsonData":[{"mesh":"shed0.obj","materials":[{"nodeName":"roof","shaderName":"tint"}]}],
    "effectData":[{"name":"chimney","texAnimId":"flow"}]},
  "boxed": {"name":"boxed","jsonData":[
      {"mesh":"shed0.obj","boundingBox":[0,0,0,1,2,3],"subBoundingBoxes":[[0,0,0,1,1,1]],
       "materials":[{"nodeName":"b","shaderName":"Shadow"},{"nodeName":"a","shaderName":"Shadow"},{"nodeName":"roof","shaderName":"tint"}]},
      {"mesh":"shed.obj"},{"mesh":"shed.obj"}],"lodLevels":[0.5, 300.5, 600.5]},
  "broken": {"name":"broken","jsonData":[{"mesh":"broken.obj"}]},
  "lost": {"name":"lost","jsonData":[{"mesh":"nowhere.obj"}]},
  "textured": {"name":"textured","jsonData":[{"mesh":"textured.obj"}]},
  "bad": {"name":"bad","jsonData":[{"mesh":"bad.obj"}]}
})";

// The value the program last received for a vec2 uniform of the mesh's state.
sg::Vec2 vec2Uniform(sg::Mesh* mesh, const std::string& name)
{
    sg::GLProgramState* state = mesh->getGLProgramState();
    sg::GLProgram* program = state->getGLProgram();
    program->use();
    state->applyUniforms();
    float value[2] = {-1.0f, -1.0f};
    glGetUniformfv(program->getProgram(), program->getUniformLocation(name), value);
    return {value[0], value[1]};
}

// The value the program last received for a float uniform of the mesh's state.
float floatUniform(sg::Mesh* mesh, const std::string& name)
{
    sg::GLProgramState* state = mesh->getGLProgramState();
    sg::GLProgram* program = state->getGLProgram();
    program->use();
    state->applyUniforms();
    float value = -1.0f;
    glGetUniformfv(program->getProgram(), program->getUniformLocation(name), &value);
    return value;
}

struct VisitCounter : sg::Node {
    void visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags) override
    {
        ++visits;
        sg::Node::visitNode(renderer, parentTransform, parentFlags);
    }
    int visits = 0;
};

class CountingShader : public Model3DShader {
public:
    explicit CountingShader(int* attaches) : m_attaches(attaches) {}
    void attach(sg::Sprite3D* model) override
    {
        ++*m_attaches;
        Model3DShader::attach(model);
    }
    void drawPass(sg::Renderer*, const sg::Mat4&, uint32_t, bool, const sg::Rect&) override {}
    bool hasDrawPass() override { return false; }

private:
    int* m_attaches;
};

class TestShaderFactory : public Model3DShaderFactory {
public:
    Model3DShader* create(const std::string& name) override
    {
        ++created;
        return name == "glow" ? new CountingShader(&attaches) : nullptr;
    }
    static inline int created = 0;
    static inline int attaches = 0;
};

class Model3DTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        modeltest::installShaderSources();
        modeltest::loadSections();
        modeltest::writeTextures();
        modeltest::writeMeshFile("shed.obj", {"roof", "wall"});
        modeltest::writeMeshFile("shed0.obj", {"roof"});
        viewtest::writeCacheFile("broken.obj", "v 0 0 0\nf 1 2 9\n");
        viewtest::writeCacheFile("textured.obj", "mtllib textured.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n");
        viewtest::writeCacheFile("textured.mtl", "newmtl a\nmap_Kd art/deep/wood.png\n");
        viewtest::writeCacheFile("bad.obj", "mtllib bad.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n");
        viewtest::writeCacheFile("bad.mtl", "newmtl a\nmap_Kd art/none.png\n");
        viewtest::writePng("BadImage.png", 2, 2, 255, 0, 255);
        modeltest::addModelConfigs(kModels);
    }
    Model3D* shed()
    {
        Model3D* model = Model3D::create(Model3DConfigFactory::instance().configForName("shed"));
        EXPECT_NE(model, nullptr);
        return model;
    }
    TestSupport::LogCapture log;
};

TEST_F(Model3DTest, CreateLoadsTheLastLevelAndAppliesItsMaterials)
{
    ContentErrors errors;
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->loadState(), Model3D::Loaded);
    EXPECT_EQ(model->getName(), "shed");
    const auto meshes = model->meshesByName();
    ASSERT_EQ(meshes.size(), 2u) << "the last level has the roof and the wall";
    sg::Mesh* roof = model->findMesh("roof", true);
    ASSERT_NE(roof, nullptr);
    sg::Mesh* wall = model->findMesh("wall", true);
    EXPECT_EQ(wall->getGLProgramState()->getGLProgram(), sg::GLProgramCache::getInstance()->getProgram("tint"));
    EXPECT_EQ(floatUniform(wall, "alpha"), 1.0f);
    EXPECT_NE(roof->getTexture(), nullptr);
    EXPECT_EQ(errors.count("No materials for model: %s"), 0);
    EXPECT_EQ(model->findMesh("roof", false), nullptr) << "the meshes are in child sprites";

    Model3D* again = shed();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(modeltest::allMeshes(again)[0]->getMeshIndexData(), roof->getMeshIndexData())
        << "models of one file share their vertex data";
}

TEST_F(Model3DTest, BrokenAndMissingMeshFiles)
{
    ContentErrors errors;
    EXPECT_EQ(Model3D::create(Model3DConfigFactory::instance().configForName("broken")), nullptr);
    EXPECT_EQ(errors.count("Failed to create Model3D: malformed. [path=%s]"), 1);
    EXPECT_FALSE(FileCacheManager::getInstance().isCached("broken.obj")) << "fetched again later";

    EXPECT_THROW(Model3D::create(Model3DConfigFactory::instance().configForName("lost")), std::runtime_error);
    EXPECT_TRUE(log.contains("Empty path for nowhere.obj"));
    EXPECT_THROW(Model3D::create(Model3DConfigFactory::emptyConfig()), std::runtime_error);
    EXPECT_TRUE(log.contains("Trying to call Model3D::create with empty Model3DConfig."));
}

TEST_F(Model3DTest, TexturesAreFoundByTheirLastNameComponent)
{
    ContentErrors errors;
    Model3D* textured = Model3D::create(Model3DConfigFactory::instance().configForName("textured"));
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(errors.count("No materials for model: %s"), 1);
    ASSERT_NE(textured->getMeshAt(0)->getTexture(), nullptr);
    EXPECT_EQ(textured->getMeshAt(0)->getTexture()->getPixelsWide(), 4) << "wood.png";
    Model3D* bad = Model3D::create(Model3DConfigFactory::instance().configForName("bad"));
    ASSERT_NE(bad, nullptr);
    ASSERT_NE(bad->getMeshAt(0)->getTexture(), nullptr);
    EXPECT_EQ(bad->getMeshAt(0)->getTexture(), sg::Director::getInstance()->getTextureCache()->addImage("BadImage.png"));
}

TEST_F(Model3DTest, OpacityAndVisibility)
{
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);
    model->setModelOpacity(0.5f, false);
    EXPECT_EQ(model->getOpacity(), 127);
    for (sg::Mesh* mesh : modeltest::allMeshes(model)) EXPECT_EQ(floatUniform(mesh, "alpha"), 0.5f);
    model->setOpacity(255);
    EXPECT_EQ(model->modelOpacity(), 1.0f);
    EXPECT_EQ(model->getOpacity(), 255);

    model->setForceHidden(true);
    model->setVisible(true);
    EXPECT_FALSE(model->isVisible());
    model->setForceHidden(false);
    EXPECT_TRUE(model->isVisible());
    model->setVisible(false);
    model->setForceHidden(false);
    EXPECT_FALSE(model->isVisible());
}

TEST_F(Model3DTest, NamedShaders)
{
    EXPECT_EQ(Model3DShaderFactory::instance().create("glow"), nullptr) << "the base factory makes nothing";
    Model3DShaderFactory::setInstance(std::make_unique<TestShaderFactory>());
    TestShaderFactory::created = TestShaderFactory::attaches = 0;
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);

    EXPECT_THROW(model->setUniformOnShader("glow", "tint", {}), std::runtime_error);
    EXPECT_TRUE(log.contains("Model3D::setUniformOnShader... but shader glow is not enabled. Uniform = tint"));

    model->setNamedShader("glow", true);
    Model3DShader* glow = model->getNamedShader("glow");
    ASSERT_NE(glow, nullptr);
    model->setNamedShader("glow", true);
    EXPECT_EQ(model->getNamedShader("glow"), glow);
    EXPECT_EQ(TestShaderFactory::created, 1);
    EXPECT_EQ(TestShaderFactory::attaches, 2) << "attached when enabled and by the one material application";
    model->setNamedShader("plain", true);
    EXPECT_EQ(model->getNamedShader("plain"), nullptr);

    MaterialUniform half;
    half.kind = MaterialUniform::Float;
    half.floatValue = 0.25f;
    model->setUniformOnShader("glow", "alpha", half);
    MaterialUniform texture;
    texture.kind = MaterialUniform::Texture;
    texture.texture = "wood.png";
    model->setUniformOnShader("glow", "tex1", texture);
    glow->bindUniforms(sg::Mat4::IDENTITY);
    for (sg::Mesh* mesh : modeltest::allMeshes(model)) EXPECT_EQ(floatUniform(mesh, "alpha"), 0.25f);

    model->setNamedShader("glow", false);
    EXPECT_EQ(model->getNamedShader("glow"), nullptr);
    Model3DShaderFactory::setInstance(nullptr);
}

TEST_F(Model3DTest, MeshLookupsAndComponents)
{
    ContentErrors errors;
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);
    Model3D* other = shed();
    model->attachChild(other);
    EXPECT_EQ(model->findMesh("roof", true), nullptr);
    EXPECT_EQ(errors.count("Multiple meshes for name %s"), 1);
    model->removeChildNode(other, true);

    auto* waiting = new Model3D();
    auto fadeBeforeLoad = waiting->addFadeComponent("roofFade", "roof", 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(fadeBeforeLoad->getMesh(), nullptr) << "no mesh before the model is loaded";
    delete waiting;

    auto fade = model->addFadeComponent("roofFade", "roof", 0.1f, 1.0f, 0.0f);
    sg::Mesh* roof = model->findMesh("roof", true);
    EXPECT_EQ(fade->getMesh(), roof);
    fade->applyToMesh();
    EXPECT_EQ(floatUniform(roof, "alpha"), 1.0f);
    tick(0.05f);
    tick(0.05f);
    EXPECT_GT(fade->elapsed(), 0.0f);
    for (int i = 0; i < 5; ++i) tick(0.05f);
    const float stopped = fade->elapsed();
    tick(0.05f);
    EXPECT_EQ(fade->elapsed(), stopped) << "the fade stops after passing its duration";
    fade->applyToMesh();
    EXPECT_FALSE(roof->isVisible()) << "hidden after fading to 0";
    EXPECT_TRUE(roof->isTransparent());
    model->removeMeshComponent("roofFade");
    EXPECT_TRUE(roof->isVisible());
    EXPECT_EQ(model->meshComponent("roofFade"), nullptr);
}

TEST_F(Model3DTest, DrawingStencilAndUnloadedModels)
{
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);
    auto* root = sg::Node::make();
    root->retain();
    root->attachChild(model);
    model->setUniformScale(20.0f);
    model->setPositionXY(32.0f, 32.0f);
    drawFrame(root);
    EXPECT_EQ(Vrn::TestSupport::GLContext::takeError(), 0u);

    Model3D* flat = Model3D::create(Model3DConfigFactory::instance().configForName("textured"));
    ASSERT_NE(flat, nullptr);
    flat->addStencilMeshName("");
    root->attachChild(flat);
    drawFrame(root);
    EXPECT_TRUE(flat->getMeshAt(0)->getMeshCommand().stencilEnabled);
    EXPECT_EQ(flat->getMeshAt(0)->getMeshCommand().stencilRef, 1);

    auto* unloaded = new Model3D();
    unloaded->autorelease();
    auto* prop = new VisitCounter();
    prop->autorelease();
    unloaded->attachChild(prop);
    root->attachChild(unloaded);
    drawFrame(root);
    EXPECT_EQ(unloaded->loadState(), Model3D::Initial);
    EXPECT_EQ(prop->visits, 0) << "props under a model that is not loaded are not visited";
    root->removeChildNode(unloaded, true);
    root->attachChild(prop);
    drawFrame(root);
    EXPECT_EQ(prop->visits, 1);
    root->release();
}

TEST_F(Model3DTest, TextureAnimationsStepThroughTheSheet)
{
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);
    auto* animation = dynamic_cast<TexAnimComponent*>(model->meshComponent("roofAnimatedTexture"));
    ASSERT_NE(animation, nullptr) << "the configured effect plays on the roof";
    ASSERT_TRUE(animation->isLoaded());
    ASSERT_EQ(animation->frames().size(), 3u);
    EXPECT_TRUE(animation->isPlaying());
    sg::Mesh* roof = model->findMesh("roof", true);
    EXPECT_EQ(roof->getGLProgramState()->getGLProgram(), sg::GLProgramCache::getInstance()->getProgram("texanim"));
    ASSERT_NE(roof->getTexture(), nullptr);
    EXPECT_EQ(roof->getTexture()->getPixelsWide(), 16) << "the sheet";

    // Frame 0 is trimmed: offset (F - O) / S, size U / S, trim box F / S to (F + D) / S.
    EXPECT_TRUE(viewtest::samePoint(vec2Uniform(roof, "untrimmedOffset"), -1.0f / 16, -2.0f / 16));
    EXPECT_TRUE(viewtest::samePoint(vec2Uniform(roof, "untrimmedSize"), 10.0f / 16, 12.0f / 16));
    EXPECT_TRUE(viewtest::samePoint(vec2Uniform(roof, "v_trimMaxCoord"), 0.5f, 0.5f));

    int completions = 0;
    animation->setOnComplete([&] { ++completions; });
    animation->update(0.02f);
    EXPECT_EQ(animation->currentFrame(), 0);
    animation->update(0.02f);
    EXPECT_EQ(animation->currentFrame(), 1) << "1/30 s a frame";
    EXPECT_TRUE(viewtest::samePoint(vec2Uniform(roof, "untrimmedOffset"), 0.5f, 0.0f));
    EXPECT_TRUE(viewtest::samePoint(vec2Uniform(roof, "v_trimMaxCoord"), 1.0f, 0.5f)) << "rotated: h by w pixels";
    animation->update(0.1f);
    EXPECT_EQ(completions, 1) << "one pass, one completion";
    animation->update(0.1f);
    EXPECT_EQ(completions, 1);
    animation->setCurrentFrame(9);
    EXPECT_EQ(animation->currentFrame(), 2) << "clamped to the last frame";
    animation->setCurrentFrame(-4);
    EXPECT_EQ(animation->currentFrame(), 0);

    animation->applyToMesh();
    EXPECT_TRUE(roof->isTransparent());
    model->removeMeshComponent("roofAnimatedTexture");
    EXPECT_EQ(roof->getGLProgramState()->getGLProgram(), sg::GLProgramCache::getInstance()->getProgram("tint"))
        << "the level material comes back";
}

TEST_F(Model3DTest, TextureAnimationsOnMissingMeshesAndRecords)
{
    ContentErrors errors;
    Model3D* model = Model3D::create(Model3DConfigFactory::instance().configForName("ghostly"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(errors.count("Tex anim %s couldn't find mesh '%s'"), 1);
    auto* animation = dynamic_cast<TexAnimComponent*>(model->meshComponent("chimneyAnimatedTexture"));
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->isLoaded());
    animation->update(1.0f);
    EXPECT_EQ(animation->currentFrame(), 0);

    AnimatedTextureEffect::Params params;
    params.name = "roof";
    params.texAnimId = "nope";
    EXPECT_EQ(model->applyTexAnimEffect(AnimatedTextureEffect(params)), nullptr);
    EXPECT_EQ(errors.count("Applying non-existent TexAnim '%s' to '%s'"), 1);

    params.texAnimId = "flow";
    params.startFrame = params.endingFrame = 2;
    TexAnimComponent* still = model->applyTexAnimEffect(AnimatedTextureEffect(params));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->currentFrame(), 2);
    EXPECT_FALSE(still->isPlaying()) << "equal first and last frames show a still frame";
    EXPECT_EQ(model->applyTexAnimEffect(AnimatedTextureEffect(params)), still) << "the same record keeps its component";
}

TEST_F(Model3DTest, ReloadedShadersReapplyMaterialsOfModelsInTheTree)
{
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);
    sg::Mesh* wall = model->findMesh("wall", true);
    sg::GLProgramState* before = wall->getGLProgramState();
    Notif::NC<Notif::Generic>::instance().post(ReloadShaders{});
    EXPECT_EQ(wall->getGLProgramState(), before) << "a model without a parent is left alone";
    auto* root = sg::Node::make();
    root->retain();
    root->attachChild(model);
    Notif::NC<Notif::Generic>::instance().post(ReloadShaders{});
    EXPECT_NE(wall->getGLProgramState(), before) << "a new program state from the level material";
    root->release();
}

TEST_F(Model3DTest, LevelChoiceBoundsAndExclusions)
{
    const Model3DConfig& boxed = Model3DConfigFactory::instance().configForName("boxed");
    auto* model = new Model3D();
    model->autorelease();
    model->setPositionXY(10.0f, 0.0f);
    model->setConfig(boxed);
    EXPECT_EQ(model->distanceToCamera(), std::numeric_limits<float>::max()) << "no visiting camera";
    EXPECT_EQ(model->desiredLodLevel(), 2) << "the highest threshold, limited to the last level";
    model->setFixedLodLevel(7);
    EXPECT_EQ(model->desiredLodLevel(), 2);
    model->setFixedLodLevel(-1);
    EXPECT_EQ(&model->currentLod(), &boxed.lod(0)) << "-1 is level 0";

    // Not loaded: the culling box is level 0's box moved with the node.
    EXPECT_EQ(model->getWorldAABB().min.x, 10.0f);
    EXPECT_EQ(model->getWorldAABB().max.y, 2.0f);
    ASSERT_EQ(model->worldSubBoundingBoxes().size(), 1u);
    EXPECT_EQ(model->worldSubBoundingBoxes()[0].max.x, 11.0f);

    // The history keeps boxes for its window and merges the oldest one.
    int64_t now = 1000;
    Model3D::setBoundsClock([&] { return now; });
    model->setBoundsHistoryWindow(500);
    model->recordWorldBounds();
    now = 1600;
    model->setPositionXY(20.0f, 0.0f);
    model->refreshTransformCache();
    EXPECT_EQ(model->boundsHistorySize(), 2u) << "the old box is gone; the new world and culling boxes are in";
    EXPECT_EQ(model->currentBounds(false).min.x, 20.0f);
    model->setBoundsHistoryWindow(0);
    EXPECT_EQ(model->boundsHistorySize(), 0u);
    Model3D::setBoundsClock(nullptr);

    model->addUserExclusionMesh("c");
    model->addUserExclusionMesh("c");
    EXPECT_EQ(model->aabbExclusionMeshes(), (std::vector<std::string>{"a", "b", "c"}));
    model->removeUserExclusionMesh("c");
    EXPECT_EQ(model->aabbExclusionMeshes().size(), 3u);
    model->removeUserExclusionMesh("c");
    EXPECT_EQ(model->aabbExclusionMeshes(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Model3DTest, AModelInAClippingViewTakesItsClipRectangle)
{
    sg::Node* root = sg::Node::make();
    root->retain();
    View* clipping = View::createInParent(root);
    clipping->setContentSize(sg::Size(30, 20));
    clipping->setPositionFromVec2(sg::Vec2(4, 6));
    View* plain = View::createInParent(clipping);
    Model3D* model = shed();
    ASSERT_NE(model, nullptr);
    plain->attachChild(model);
    clipping->setShouldClip(true);
    drawFrame(root);
    EXPECT_TRUE(model->clipEnabled);
    const sg::Rect expected = clipping->getClipRect();
    EXPECT_EQ(model->clipRect.origin.x, expected.origin.x);
    EXPECT_EQ(model->clipRect.size.width, expected.size.width);
    EXPECT_GT(model->clipRect.size.width, 0.0f);

    model->retain();
    plain->removeChildNode(model, false);
    root->attachChild(model);
    model->release();
    drawFrame(root);
    EXPECT_TRUE(model->clipEnabled) << "out of the view it keeps the last flag and rectangle";
    EXPECT_EQ(model->clipRect.size.width, expected.size.width);
    root->release();
}

}  // namespace
