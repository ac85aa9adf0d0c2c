#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "BuildingGlowShader.h"
#include "BuildingLockedShader.h"
#include "BuildingMixShader.h"
#include "DisplayStage.h"
#include "OutlineShader.h"
#include "RimGlowShader.h"
#include "RimShader.h"
#include "ZOModel3DShaderFactory.h"
#include "view/Model3D.h"
#include "view/Model3DMeshes.h"

using namespace Vrn;

namespace {

class ShaderTest : public DisplayTest::DisplayStage {
protected:
    static std::vector<sg::Mesh*> meshes(sg::Node* node)
    {
        std::vector<sg::Mesh*> out;
        Model3DMeshes::collect(node, out);
        return out;
    }
    static sg::Mesh* roof(Model3D* shed) { return Model3DMeshes::byName(shed).at("roof").front(); }
};

TEST_F(ShaderTest, FactoryMakesTheSixShadersByExactName)
{
    ZOModel3DShaderFactory factory;
    struct Case {
        const char* name;
        bool (*is)(Model3DShader*);
    };
    const Case cases[] = {
        {"OutlineShader", [](Model3DShader* s) { return dynamic_cast<OutlineShader*>(s) != nullptr; }},
        {"RimShader", [](Model3DShader* s) { return dynamic_cast<RimShader*>(s) != nullptr; }},
        {"RimGlowShader", [](Model3DShader* s) { return dynamic_cast<RimGlowShader*>(s) != nullptr; }},
        {"BuildingGlowShader", [](Model3DShader* s) { return dynamic_cast<BuildingGlowShader*>(s) != nullptr; }},
        {"BuildingLockedShader", [](Model3DShader* s) { return dynamic_cast<BuildingLockedShader*>(s) != nullptr; }},
        {"BuildingMixShader", [](Model3DShader* s) { return dynamic_cast<BuildingMixShader*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Model3DShader> shader(factory.create(c.name));
        EXPECT_TRUE(shader && c.is(shader.get())) << c.name;
    }
    for (const char* other : {"rimshader", "RIMSHADER", "", "RimShader ", "Outline"})
        EXPECT_EQ(std::unique_ptr<Model3DShader>(factory.create(other)), nullptr) << "'" << other << "'";
}

TEST_F(ShaderTest, RimFadesWithDistanceAndCarriesTheOpacity)
{
    const std::pair<float, float> cases[] = {{0.0f, 0.5f},    {800.0f, 0.5f}, {1850.0f, 0.35f},
                                             {2900.0f, 0.2f}, {9000.0f, 0.2f}};
    for (const auto& [distance, intensity] : cases) EXPECT_NEAR(RimShader::intensityAt(distance), intensity, 1e-6f) << distance;

    Model3D* hero = load("hero");
    ASSERT_NE(hero, nullptr);
    hero->setNamedShader("RimShader", true);
    for (sg::Mesh* mesh : hero->getMeshes()) EXPECT_TRUE(usesShader(mesh, "CharacterRim")) << mesh->getName();
    hero->setModelOpacity(0.4f, false);
    hero->prepareDraw(sg::Mat4::IDENTITY);
    sg::GLProgramState* state = hero->getMeshes().front()->getGLProgramState();
    // No camera sees the model: the far value.
    EXPECT_FLOAT_EQ(floatUniform(state, "intensity"), 0.2f);
    EXPECT_FLOAT_EQ(floatUniform(state, "alpha"), 0.4f);
}

TEST_F(ShaderTest, LockedLookComesBackAfterMaterialsAreReapplied)
{
    Model3D* shed = load("shed");
    ASSERT_NE(shed, nullptr);
    shed->setNamedShader("BuildingLockedShader", true);
    shed->setModelOpacity(0.3f, false);
    shed->applyMaterials();
    EXPECT_TRUE(usesShader(roof(shed), "LightMapColor"));
    EXPECT_EQ(shed->modelOpacity(), 1.0f);

    shed->prepareDraw(sg::Mat4::IDENTITY);
    // The shed's meshes all sit on sprites below it: the look but no "u_animated".
    sg::GLProgramState* state = roof(shed)->getGLProgramState();
    EXPECT_EQ(vectorUniform(state, "mixColor", 3), (std::vector<float>{0.65f, 0.65f, 0.65f}));
    EXPECT_FLOAT_EQ(floatUniform(state, "mixRatio"), 0.8f);
    EXPECT_EQ(vectorUniform(state, "u_color", 4), (std::vector<float>{0.65f, 0.65f, 0.65f, 1.0f}));
    EXPECT_EQ(intUniform(state, "u_animated"), 0);

    // Own meshes of a model get it.
    Model3D* hero = load("hero");
    hero->setNamedShader("BuildingLockedShader", true);
    hero->prepareDraw(sg::Mat4::IDENTITY);
    EXPECT_EQ(intUniform(hero->getMeshes().front()->getGLProgramState(), "u_animated"), 1);
}

TEST_F(ShaderTest, MixAndGlowLooksReplaceTheirMaterials)
{
    Model3D* mixed = load("shed");
    mixed->setNamedShader("BuildingMixShader", true);
    EXPECT_TRUE(usesShader(roof(mixed), "LightMapMix"));
    mixed->prepareDraw(sg::Mat4::IDENTITY);
    sg::GLProgramState* state = roof(mixed)->getGLProgramState();
    const std::vector<float> blue = vectorUniform(state, "mixColor", 3);
    EXPECT_NEAR(blue[0], 0.18f, 1e-6f);
    EXPECT_NEAR(blue[1], 0.42f, 1e-6f);
    EXPECT_NEAR(blue[2], 0.62f, 1e-6f);
    EXPECT_FLOAT_EQ(floatUniform(state, "mixRatio"), 0.6f);

    BuildingGlowShader::sharedIntensity() = 0.7f;
    Model3D* glowing = load("shed");
    glowing->setNamedShader("BuildingGlowShader", true);
    EXPECT_TRUE(usesShader(roof(glowing), "BuildingGlow"));
    EXPECT_EQ(BuildingGlowShader::sharedIntensity(), 0.0f) << "attaching resets the shared glow";
    BuildingGlowShader::sharedIntensity() = 0.25f;
    glowing->prepareDraw(sg::Mat4::IDENTITY);
    state = roof(glowing)->getGLProgramState();
    EXPECT_FLOAT_EQ(floatUniform(state, "u_intensity"), 0.25f);
    EXPECT_NEAR(vectorUniform(state, "color", 4)[2], 0.62f, 1e-6f);

    Model3D* hero = load("hero");
    hero->setModelOpacity(0.5f, false);
    hero->setNamedShader("RimGlowShader", true);
    for (sg::Mesh* mesh : hero->getMeshes()) EXPECT_TRUE(usesShader(mesh, "CharacterWithGlow")) << mesh->getName();
    RimGlowShader::sharedIntensity() = 0.6f;
    hero->prepareDraw(sg::Mat4::IDENTITY);
    state = hero->getMeshes().front()->getGLProgramState();
    EXPECT_FLOAT_EQ(floatUniform(state, "u_intensity"), 0.6f);
    EXPECT_FLOAT_EQ(floatUniform(state, "alpha"), 0.5f);
}

}  // namespace
