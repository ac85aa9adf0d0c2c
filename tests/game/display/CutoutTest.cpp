#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "DisplayStage.h"
#include "ModelCutouts.h"
#include "renderer/RenderCommand.h"
#include "view/Model3D.h"
#include "view/Model3DMeshes.h"
#include "view/ModelTestSupport.h"

using namespace Vrn;

namespace {

class CutoutTest : public DisplayTest::DisplayStage {
protected:
    static sg::Mesh* mesh(Model3D* model, const std::string& name, std::size_t index = 0)
    {
        return Model3DMeshes::byName(model).at(name).at(index);
    }
    static sg::Sprite3D* holder(Model3D* model, const std::string& name, std::size_t index = 0)
    {
        sg::Mesh* wanted = mesh(model, name, index);
        sg::Sprite3D* found = nullptr;
        for (sg::Node* child : model->getChildNodesConst())
            if (auto* sprite = dynamic_cast<sg::Sprite3D*>(child))
                for (sg::Mesh* m : sprite->getMeshes())
                    if (m == wanted) found = sprite;
        return found;
    }
    static void expectWritesStencilOne(sg::Mesh* mesh)
    {
        const sg::MeshCommand& command = mesh->getMeshCommand();
        EXPECT_TRUE(command.stencilEnabled);
        EXPECT_EQ(command.stencilFunc, uint32_t(GL_ALWAYS));
        EXPECT_EQ(command.stencilRef, 1);
        EXPECT_EQ(command.stencilMask, 0xFFu);
        EXPECT_EQ(command.stencilFailOp, uint32_t(GL_REPLACE));
        EXPECT_EQ(command.stencilDepthFailOp, uint32_t(GL_REPLACE));
        EXPECT_EQ(command.stencilPassOp, uint32_t(GL_REPLACE));
        EXPECT_EQ(command.render3DMode, sg::RenderCommand::Always2D);
    }

};

TEST_F(CutoutTest, FloorCutoutIsFoundInAnyLetterCase)
{
    // Unskinned: the whole holding sprite.
    Model3D* shed = load("shed");
    setUpFloorCutout(shed);
    sg::Sprite3D* floor = holder(shed, "FloorCutout_Mesh");
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(usesShader(mesh(shed, "FloorCutout_Mesh"), "UICutout"));
    EXPECT_EQ(mesh(shed, "FloorCutout_Mesh")->depthWriteMode, sg::DepthModeOff);
    EXPECT_EQ(floor->getGlobalOrder(), -101.0f);
    expectWritesStencilOne(mesh(shed, "FloorCutout_Mesh"));
    EXPECT_EQ(holder(shed, "roof")->getGlobalOrder(), 0.0f);
    EXPECT_FALSE(mesh(shed, "roof")->getMeshCommand().stencilEnabled);

    // Skinned: the mesh alone.
    Model3D* plinth = load("plinth");
    setUpFloorCutout(plinth);
    sg::Mesh* cutout = plinth->findMeshByName("floorcutout_MESH");
    ASSERT_NE(cutout, nullptr);
    EXPECT_TRUE(usesShader(cutout, "UICutoutSkinned"));
    EXPECT_EQ(cutout->depthWriteMode, sg::DepthModeOff);
    EXPECT_EQ(cutout->globalOrder, -101.0f);
    expectWritesStencilOne(cutout);
    sg::Mesh* base = plinth->findMeshByName("base");
    EXPECT_FALSE(usesShader(base, "UICutoutSkinned"));
    EXPECT_EQ(base->depthWriteMode, sg::DepthModeAuto);
    EXPECT_EQ(plinth->getGlobalOrder(), 0.0f);

    // Without one nothing changes.
    Model3D* tile = load("tile");
    sg::GLProgramState* before = mesh(tile, "tile")->getGLProgramState();
    setUpFloorCutout(tile);
    EXPECT_EQ(mesh(tile, "tile")->getGLProgramState(), before);
    EXPECT_FALSE(mesh(tile, "tile")->getMeshCommand().stencilEnabled);
}

TEST_F(CutoutTest, BackdropSetsUpOnlyTheFirstSpriteAndNeverWidensTheBounds)
{
    Model3D* shown = load("crate");
    setUpUiCutout(shown, true);
    sg::Sprite3D* first = holder(shown, "uiCutout_mesh", 0);
    sg::Sprite3D* second = holder(shown, "uiCutout_mesh", 1);
    ASSERT_NE(first, second);
    EXPECT_TRUE(usesShader(mesh(shown, "uiCutout_mesh", 0), "UICutout"));
    EXPECT_EQ(mesh(shown, "uiCutout_mesh", 0)->depthWriteMode, sg::DepthModeOn);
    EXPECT_EQ(mesh(shown, "uiCutout_mesh", 0)->cullFaceMode, sg::DepthModeOff);
    EXPECT_EQ(first->getGlobalOrder(), -100.0f);
    EXPECT_EQ(second->getGlobalOrder(), 0.0f);
    EXPECT_FALSE(usesShader(mesh(shown, "uiCutout_mesh", 1), "UICutout"));
    EXPECT_TRUE(first->isVisible());
    const std::vector<std::string>& excluded = shown->aabbExclusionMeshes();
    EXPECT_NE(std::find(excluded.begin(), excluded.end(), "uiCutout_mesh"), excluded.end());

    Model3D* hidden = load("crate");
    setUpUiCutout(hidden, false);
    EXPECT_FALSE(holder(hidden, "uiCutout_mesh", 0)->isVisible());
    EXPECT_TRUE(holder(hidden, "uiCutout_mesh", 1)->isVisible());
    EXPECT_EQ(holder(hidden, "uiCutout_mesh", 0)->getGlobalOrder(), 0.0f);
    const std::vector<std::string>& hiddenExcluded = hidden->aabbExclusionMeshes();
    EXPECT_NE(std::find(hiddenExcluded.begin(), hiddenExcluded.end(), "uiCutout_mesh"), hiddenExcluded.end());
}

TEST_F(CutoutTest, AnimationLightsMatchTheirNameInAnyCaseOnTheModelItself)
{
    const std::pair<const char*, bool> cases[] = {{"lamp_HiddenAnimLight_01", false}, {"HIDDENANIMLIGHT", false},
                                                  {"hiddenanimlightRed", false},       {"hidden_anim_light", true},
                                                  {"hiddenXanimlight", true},          {"lamp", true}};
    for (const auto& [name, visible] : cases) {
        sg::Sprite3D* sprite = modeltest::makeSprite({name});
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->getMeshCount(), 1u) << name;
        setHiddenAnimLightsVisible(sprite, false);
        EXPECT_EQ(sprite->getMeshAt(0)->isVisible(), visible) << name;
        setHiddenAnimLightsVisible(sprite, true);
        EXPECT_TRUE(sprite->getMeshAt(0)->isVisible()) << name;
    }
    // Meshes of sprites below the model are not the model's own.
    Model3D* shed = load("shed");
    setHiddenAnimLightsVisible(shed, false);
    EXPECT_TRUE(mesh(shed, "lamp_HiddenAnimLight")->isVisible());
}

TEST_F(CutoutTest, ScreenPreparationShowsTheBackdropAndCanHideShadows)
{
    for (bool hideShadows : {false, true}) {
        SCOPED_TRACE(hideShadows);
        Model3D* shed = load("shed");
        shed->setModelOpacity(0.2f, false);
        prepareModelForScreen(shed, hideShadows);
        EXPECT_EQ(shed->modelOpacity(), 1.0f);
        EXPECT_EQ(mesh(shed, "roof")->cullFaceMode, sg::DepthModeOn);
        EXPECT_EQ(holder(shed, "FloorCutout_Mesh")->getGlobalOrder(), -101.0f);
        EXPECT_EQ(holder(shed, "uiCutout_mesh")->getGlobalOrder(), -100.0f);
        EXPECT_EQ(mesh(shed, "uiCutout_mesh")->cullFaceMode, sg::DepthModeOff);
        EXPECT_EQ(mesh(shed, "blob")->isVisible(), !hideShadows);
        EXPECT_TRUE(mesh(shed, "roof")->isVisible());
    }
}

}  // namespace
