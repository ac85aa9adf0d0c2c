#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "2d/Camera.h"
#include "3d/Mesh.h"
#include "CharacterSkinInfo.h"
#include "DisplayStage.h"
#include "ModelCutouts.h"
#include "OutlineCommand.h"
#include "OutlineShader.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "renderer/Renderer.h"
#include "renderer/RenderCommand.h"
#include "view/Model3D.h"
#include "view/ShaderFactory.h"

using namespace Vrn;

namespace {

class OutlineTest : public DisplayTest::DisplayStage {
protected:
    void SetUp() override
    {
        DisplayStage::SetUp();
        hero = model("hero");
        ASSERT_NE(hero, nullptr);
        camera = sg::Camera::make();
        camera->retain();
        sg::Camera::setVisitingCamera(camera);
    }
    void TearDown() override
    {
        sg::Camera::setVisitingCamera(nullptr);
        camera->release();
        hero->release();
        DisplayStage::TearDown();
    }
    sg::Mesh* body() const { return hero->findMeshByName("body"); }
    // Draws the command for a mesh at the view depth and returns the size it handed the program.
    float sizeAtDepth(OutlineCommand& command, float depth)
    {
        sg::Mat4 at;
        at.m[14] = -depth;  // the camera looks down -z from the origin
        command.draw(renderer, at, sg::RenderCommand::kFlagRenderAs3D, false, sg::Rect());
        renderer->clean();
        return floatUniform(command.programState(), "u_outlineSize");
    }
    static CharacterSkinInfo skin(const std::string& json)
    {
        CharacterSkinInfo info;
        info.initFromJson(JsonMap(json));
        return info;
    }

    Model3D* hero = nullptr;
    sg::Camera* camera = nullptr;
};

TEST_F(OutlineTest, CommandCullsFrontFacesAndDrawsWhereTheStencilHoldsZero)
{
    OutlineCommand command(body());
    sg::MeshCommand& draw = command.command();
    EXPECT_TRUE(draw.cullFaceEnabled);
    EXPECT_EQ(draw.cullFace, uint32_t(GL_FRONT));
    EXPECT_EQ(vectorUniform(command.programState(), "color", 4), (std::vector<float>{0, 0, 0, 1}));

    draw.setDepthWrite(false);
    sizeAtDepth(command, 1000.0f);
    EXPECT_TRUE(draw.depthTestEnabled);
    EXPECT_TRUE(draw.depthWriteEnabled);
    EXPECT_TRUE(draw.stencilEnabled);
    EXPECT_EQ(draw.stencilFunc, uint32_t(GL_EQUAL));
    EXPECT_EQ(draw.stencilRef, 0);
    EXPECT_EQ(draw.stencilMask, 0xFFu);
    EXPECT_EQ(draw.stencilFailOp, uint32_t(GL_KEEP));
    EXPECT_EQ(draw.stencilDepthFailOp, uint32_t(GL_KEEP));
    EXPECT_EQ(draw.stencilPassOp, uint32_t(GL_KEEP));
    EXPECT_EQ(draw.getGlobalOrder(), 100.0f);
    // The skinned mesh hands over its bone palette.
    EXPECT_NE(draw.matrixPalette, nullptr);

    command.setColor(255, 128, 0, 255);
    const std::vector<float> orange = vectorUniform(command.programState(), "color", 4);
    EXPECT_FLOAT_EQ(orange[0], 1.0f);
    EXPECT_NEAR(orange[1], 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(orange[2], 0.0f);
    EXPECT_FLOAT_EQ(orange[3], 1.0f);
}

TEST_F(OutlineTest, SizeGrowsWithViewDepthUnlessOverridden)
{
    OutlineCommand command(body());
    const std::pair<float, float> cases[] = {
        {100.0f, 0.5f}, {800.0f, 0.5f}, {3400.0f, 3.75f}, {6000.0f, 7.0f}, {20000.0f, 7.0f}};
    for (const auto& [depth, size] : cases) EXPECT_NEAR(sizeAtDepth(command, depth), size, 1e-4f) << depth;

    command.setSizeOverride(2.0f);
    for (float depth : {100.0f, 3400.0f, 20000.0f}) EXPECT_FLOAT_EQ(sizeAtDepth(command, depth), 2.0f) << depth;
    command.setSizeOverride(std::nullopt);
    EXPECT_NEAR(sizeAtDepth(command, 3400.0f), 3.75f, 1e-4f);

    // Cameras of flag 4 stretch the range to 100000 and draw without polygon offset.
    camera->setCameraFlag(4);
    command.command().setPolygonOffset(2.0f, 2.0f);
    EXPECT_NEAR(sizeAtDepth(command, 6000.0f), 0.5f + 5200.0f / 99200.0f * 6.5f, 1e-4f);
    EXPECT_EQ(command.command().polygonOffsetFactor, 0.0);
    EXPECT_EQ(command.command().polygonOffsetUnits, 0.0);
}

TEST_F(OutlineTest, MissingHighlightProgramIsFatal)
{
    ConfigurationSet::getInstance().setSection("CustomShaders", JsonArray("[]").node());
    ShaderFactory::instance().reload();
    try {
        OutlineCommand command(body());
        FAIL() << "made an outline without a program";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("invalid program"), std::string::npos) << error.what();
    }
}

TEST_F(OutlineTest, SkinOutlineKeepsOneShaderAndSparesExcludedMeshes)
{
    applySkinOutline(hero, nullptr);
    auto* first = dynamic_cast<OutlineShader*>(hero->getNamedShader("OutlineShader"));
    ASSERT_NE(first, nullptr);
    applySkinOutline(hero, nullptr);
    EXPECT_EQ(hero->getNamedShader("OutlineShader"), first) << "a second call without a skin keeps the shader";
    ASSERT_EQ(first->commands().size(), 2u);
    EXPECT_FLOAT_EQ(first->uniforms().at("u_minY").floatValue, -99999.0f);

    const CharacterSkinInfo hooded = skin(R"({"skinId": "hooded", "outlineExclusionMeshes": ["Head"]})");
    applySkinOutline(hero, &hooded);
    auto* second = dynamic_cast<OutlineShader*>(hero->getNamedShader("OutlineShader"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->excludedMeshes(), (std::set<std::string>{"Head"}));
    ASSERT_EQ(second->commands().size(), 1u);
    EXPECT_EQ(second->commands().front()->mesh()->getName(), "body");

    // Drawn: the head writes stencil 1 (ahead of the outline), the outline follows the model's order.
    hero->setGlobalOrder(7.0f);
    hero->draw(renderer, sg::Mat4::IDENTITY, sg::RenderCommand::kFlagRenderAs3D);
    renderer->clean();
    sg::MeshCommand& head = hero->findMeshByName("Head")->getMeshCommand();
    EXPECT_TRUE(head.stencilEnabled);
    EXPECT_EQ(head.stencilFunc, uint32_t(GL_ALWAYS));
    EXPECT_EQ(head.stencilRef, 1);
    EXPECT_EQ(head.stencilPassOp, uint32_t(GL_REPLACE));
    EXPECT_FALSE(body()->getMeshCommand().stencilEnabled);
    EXPECT_EQ(second->commands().front()->command().getGlobalOrder(), 7.0f);
}

}  // namespace
