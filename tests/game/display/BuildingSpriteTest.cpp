// The building sprite: the model of each state and the scaffold's look, in-action materials,
// polygon offsets and hit boxes, the scaffold drawn and the draw rule, the load gate.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "BuildingSprite.h"
#include "BuildingSpriteStage.h"
#include "3d/Mesh.h"
#include "deco/Actor3D.h"
#include "deco/DecoPlayArea.h"
#include "math/AABB.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "view/Model3DConfig.h"

using namespace Vrn;

namespace {

// A value the program state sends, read back from GL.
float sentFloat(sg::GLProgramState* state, const char* name)
{
    state->apply(sg::Mat4::IDENTITY);
    GLfloat value = -1.0f;
    glGetUniformfv(state->getGLProgram()->getProgram(), state->getGLProgram()->getUniformLocation(name), &value);
    return value;
}
int sentInt(sg::GLProgramState* state, const char* name)
{
    state->apply(sg::Mat4::IDENTITY);
    GLint value = -1;
    glGetUniformiv(state->getGLProgram()->getProgram(), state->getGLProgram()->getUniformLocation(name), &value);
    return value;
}

class BuildingSpriteTest : public displaytest::BuildingSpriteStage {
protected:
    void SetUp() override
    {
        BuildingSpriteStage::SetUp();
        placeables(R"({
            "hut": {"id": "hut", "class": "Building", "modelName": "hutModel", "footprint": [7, 7],
                    "constructionTime": 100, "inActionShaders": {"glass": "rim", "chimney": "rim"}},
            "lamp": {"id": "lamp", "class": "Building", "modelName": "lampModel", "footprint": [1, 1]},
            "tall": {"id": "tall", "class": "Building", "modelName": "hutModel", "footprint": [1.75, 3.5],
                     "constructionTime": 100},
            "shed": {"id": "shed", "class": "Building", "modelName": "hutModel", "footprint": [7, 3.5],
                     "constructionTime": 100, "hitboxScale": [2, 1, 2]},
            "kiosk": {"id": "kiosk", "class": "Building", "modelName": "kioskModel", "footprint": [2, 2],
                      "hitboxScale": [2, 1, 2],
                      "inActionShaders": {"wall": "rim", "awning": "scene", "glass": "sheetMaterial", "door": "nope"}}})");
    }

    // A sprite of the building in the area, its model loaded.
    BuildingSprite* show(Building& building)
    {
        BuildingSprite* sprite = BuildingSprite::create(&building, area, false);
        EXPECT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded; }));
        return sprite;
    }
};

TEST_F(BuildingSpriteTest, ScaffoldWhileBuildingScaledByFootprint)
{
    const struct {
        const char* id;
        float x, y, z;
    } cases[] = {{"hut", 2.0f, 2.0f, 2.0f}, {"shed", 2.0f, 1.5f, 1.0f}};
    for (const auto& c : cases) {
        auto building = make<Building>(c.id);
        building->startConstruction();
        BuildingSprite* sprite = show(*building);
        EXPECT_EQ(sprite->config().name(), BuildingSprite::kScaffoldModel) << c.id;
        EXPECT_FLOAT_EQ(sprite->getHorizontalScale(), c.x) << c.id;
        EXPECT_FLOAT_EQ(sprite->getVerticalScale(), c.y) << c.id;
        EXPECT_FLOAT_EQ(sprite->getDepthScale(), c.z) << c.id;
        sg::Mesh* mesh = sprite->findMesh(BuildingSprite::kScaffoldMesh, false);
        ASSERT_NE(mesh, nullptr);
        EXPECT_FLOAT_EQ(sentFloat(mesh->getGLProgramState(), "xScale"), c.x) << c.id;
        EXPECT_FLOAT_EQ(sentFloat(mesh->getGLProgramState(), "zScale"), c.y) << c.id << ": the mean, not z";
        EXPECT_EQ(sentInt(mesh->getGLProgramState(), "u_animated"), 1) << c.id;
        sprite->detachFromParentWithCleanup(true);
    }
}

TEST_F(BuildingSpriteTest, BuiltShowsItsOwnModelAtScaleOne)
{
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    EXPECT_EQ(sprite->config().name(), "hutModel");
    EXPECT_FLOAT_EQ(sprite->getHorizontalScale(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getDepthScale(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getVerticalScale(), 1.0f);
}

TEST_F(BuildingSpriteTest, LoadsAndUnloadsTellTheCursor)
{
    notes.follow<BuildingCullingVisibilityChangedNote>(
        "culling", [](const BuildingCullingVisibilityChangedNote& n) { return n.visible ? "shown" : "hidden"; });
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    sprite->unloadModel();
    EXPECT_EQ(notes.names, (std::vector<std::string>{"culling:shown", "culling:hidden"}));
}

TEST_F(BuildingSpriteTest, InActionMaterialsSwapAndRestoreAndMissingMeshesAreLogged)
{
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    sg::Mesh* glass = sprite->findMesh("glass", true);
    sg::Mesh* wall = sprite->findMesh("wall", true);
    sg::GLProgramState* before = glass->getGLProgramState();
    sg::GLProgramState* wallBefore = wall->getGLProgramState();
    sprite->setModelOpacity(0.5f, true);

    Notif::NC<Notif::Generic>::instance().post(UseActionShadersNote{hut.get()});
    EXPECT_NE(glass->getGLProgramState(), before);
    EXPECT_EQ(wall->getGLProgramState(), wallBefore) << "only the listed meshes change";
    EXPECT_FLOAT_EQ(sentFloat(glass->getGLProgramState(), "alpha"), 0.5f);
    EXPECT_TRUE(log.contains("Trying to replace mesh 'chimney' for building 'hut' when no mesh by that id exists."));

    Notif::NC<Notif::Generic>::instance().post(ResetActionShadersNote{hut.get()});
    EXPECT_EQ(glass->getGLProgramState(), before);
    EXPECT_FALSE(sprite->hasSavedProgramStates());

    // A reset without a use before it has nothing to restore.
    Notif::NC<Notif::Generic>::instance().post(ResetActionShadersNote{hut.get()});
    EXPECT_EQ(glass->getGLProgramState(), before);
}

TEST_F(BuildingSpriteTest, PolygonOffsetsOnlyWhereNoneIsSet)
{
    auto hut = make<Building>("hut");
    BuildingSprite* sprite = show(*hut);
    sg::MeshCommand& wall = sprite->findMesh("wall", true)->getMeshCommand();
    sg::MeshCommand& glass = sprite->findMesh("glass", true)->getMeshCommand();
    EXPECT_EQ(wall.polygonOffsetFactor, 2.0);
    EXPECT_EQ(wall.polygonOffsetUnits, 2.0);
    glass.setPolygonOffset(7.0f, 7.0f);
    sprite->applyMaterials();
    EXPECT_EQ(glass.polygonOffsetFactor, 7.0);
    EXPECT_EQ(glass.polygonOffsetUnits, 7.0);
}

TEST_F(BuildingSpriteTest, ScaffoldDrawsWithItsUniformsOnlyUnderACamera)
{
    auto tall = make<Building>("tall");
    tall->startConstruction();
    BuildingSprite* sprite = show(*tall);
    ASSERT_EQ(sprite->config().name(), BuildingSprite::kScaffoldModel);
    // On the 64 x 64 surface: the scaffold's program paints (xScale, zScale, u_animated), here
    // (0.5, 0.75, 1); the triangle stands 40 wide and 60 tall from (32, 2).
    sprite->setPosition3D(sg::Vec3(32.0f, 2.0f, 0.0f));
    drawFrame(area);
    const std::vector<uint8_t> inside = pixel(32, 20);
    EXPECT_NEAR(inside[0], 128, 2);
    EXPECT_NEAR(inside[1], 191, 2);
    EXPECT_EQ(inside[2], 255);
    EXPECT_EQ(pixel(5, 60)[0], 0) << "outside the scaffold";

    // Without a viewing camera nothing is drawn.
    area->camera = nullptr;
    drawFrame(area);
    EXPECT_EQ(pixel(32, 20), (std::vector<uint8_t>{0, 0, 0, 255}));
}

TEST_F(BuildingSpriteTest, OutOfViewAndOfEveryDistrictItWaitsForTheTutorials)
{
    auto hut = make<Building>("hut");
    scene_ptr<BuildingSprite> loose(BuildingSprite::create(hut.get(), nullptr, false));
    EXPECT_FALSE(loose->isInView());
    EXPECT_FALSE(loose->canLoad()) << "no campus, no view, tutorials not passed";
    EXPECT_NE(loose->loadState(), Model3D::Loaded);
    BuildingSprite* shown = show(*hut);
    EXPECT_TRUE(shown->canLoad());
}

TEST_F(BuildingSpriteTest, DoorGlowOffWithoutVisitorsThenFollowsItsNote)
{
    auto lamp = make<Building>("lamp");
    BuildingSprite* sprite = BuildingSprite::create(lamp.get(), area, false);
    // A note while the model loads changes nothing (there is nothing to change).
    Notif::NC<Notif::Generic>::instance().post(UpdateDoorGlowVisibilityNote{lamp.get(), true});
    ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded; }));
    sg::Mesh* light = sprite->findMesh("door_hiddenAnimLight", false);
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->isVisible()) << "no visitors: the glow is off after the materials";
    Notif::NC<Notif::Generic>::instance().post(UpdateDoorGlowVisibilityNote{lamp.get(), true});
    EXPECT_TRUE(light->isVisible());
    Notif::NC<Notif::Generic>::instance().post(UpdateDoorGlowVisibilityNote{lamp.get(), false});
    EXPECT_FALSE(light->isVisible());
}

// A play area that knows one actor's sprite.
class ActorArea : public DecoPlayArea {
public:
    ActorArea() : DecoPlayArea(nullptr) {}
    void show(Actor* actor, PlaySprite* sprite) { m_actorSprites[actor] = sprite; }
};

TEST_F(BuildingSpriteTest, FadingLowersTheSequenceActorsOnly)
{
    auto hut = make<Building>("hut");
    auto other = make<Building>("shed");
    BuildingSprite* sprite = show(*hut);
    BuildingSprite* brighter = show(*other);  // stands in for the actors' sprites
    auto dimHut = make<Building>("hut");
    BuildingSprite* dimmer = show(*dimHut);
    Actor3D bright("a", sg::Vec2(0, 0));
    Actor3D dim("b", sg::Vec2(0, 0));
    scene_ptr<ActorArea> playArea(new ActorArea());
    playArea->release();
    playArea->show(&bright, brighter);
    playArea->show(&dim, dimmer);
    env.game.area = playArea.get();
    env.game.playArea = true;
    hut->addSequenceActor(&bright);
    hut->addSequenceActor(&dim);
    brighter->setModelOpacity(1.0f, true);
    dimmer->setModelOpacity(0.3f, true);

    sprite->setModelOpacity(0.4f, false);
    EXPECT_FLOAT_EQ(brighter->modelOpacity(), 0.4f);
    EXPECT_FLOAT_EQ(dimmer->modelOpacity(), 0.3f) << "never raised";
    sprite->setModelOpacity(1.0f, false);
    EXPECT_FLOAT_EQ(brighter->modelOpacity(), 0.4f);
    env.game.playArea = false;
    env.game.area = nullptr;
}

TEST_F(BuildingSpriteTest, HitboxScaleKeepsTheFloorCentre)
{
    const sg::AABB source(sg::Vec3(-1.0f, 2.0f, 3.0f), sg::Vec3(3.0f, 6.0f, 5.0f));
    sg::AABB same = source;
    BuildingSprite::scaleAboutFloor(same, sg::Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(same.min.x, source.min.x);
    EXPECT_EQ(same.max.z, source.max.z);
    sg::AABB wide = source;
    BuildingSprite::scaleAboutFloor(wide, sg::Vec3(2.0f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(wide.min.x, -3.0f);
    EXPECT_FLOAT_EQ(wide.max.x, 5.0f);
    EXPECT_FLOAT_EQ(wide.min.y, 2.0f);
    EXPECT_FLOAT_EQ(wide.max.y, 6.0f);
    EXPECT_FLOAT_EQ(wide.min.z, 2.0f);
    EXPECT_FLOAT_EQ(wide.max.z, 6.0f);
}

TEST_F(BuildingSpriteTest, NeededTexturesAddTheInActionProgramsInMeshOrder)
{
    auto kiosk = make<Building>("kiosk");
    BuildingSprite* sprite = show(*kiosk);
    // awning: the scene shader's id; door: no such material; glass: "texanim"; wall: "tint".
    EXPECT_EQ(sprite->neededTextureNames(), (std::vector<std::string>{"wood.png", "builtin", "texanim", "tint"}));
    auto hut = make<Building>("lamp");
    EXPECT_TRUE(show(*hut)->neededTextureNames().empty()) << "no textures, no in-action materials";
}

TEST_F(BuildingSpriteTest, WorldBoxIsTheTouchBoxElseTheScaledMeshBox)
{
    auto hut = make<Building>("hut");
    auto shed = make<Building>("shed");
    auto kiosk = make<Building>("kiosk");
    BuildingSprite* plain = show(*hut);
    BuildingSprite* scaled = show(*shed);
    BuildingSprite* touch = show(*kiosk);
    for (BuildingSprite* sprite : {plain, scaled, touch}) {
        sprite->setPosition3D(sg::Vec3(100.0f, 0.0f, 50.0f));
        sprite->currentBounds(true);
    }
    // Without a touch box the box follows the meshes (the triangle is 1 tall, the configured box 2).
    const sg::AABB mesh = plain->worldBox();
    EXPECT_FLOAT_EQ(mesh.max.y - mesh.min.y, 1.0f);
    EXPECT_FLOAT_EQ(mesh.min.x, plain->getWorldAABB().min.x);
    EXPECT_FLOAT_EQ(mesh.max.z, plain->getWorldAABB().max.z);
    // ... scaled by "hitboxScale" about its floor centre.
    sg::AABB wide = mesh;
    BuildingSprite::scaleAboutFloor(wide, sg::Vec3(2.0f, 1.0f, 2.0f));
    const sg::AABB& shedBox = scaled->worldBox();
    EXPECT_FLOAT_EQ(shedBox.min.x, wide.min.x);
    EXPECT_FLOAT_EQ(shedBox.max.x, wide.max.x);
    EXPECT_FLOAT_EQ(shedBox.min.z, wide.min.z);
    EXPECT_FLOAT_EQ(shedBox.max.z, wide.max.z);
    EXPECT_FLOAT_EQ(shedBox.max.y, wide.max.y);
    // The configured touch box wins, unscaled.
    const sg::AABB& touchBox = touch->worldBox();
    EXPECT_FLOAT_EQ(touchBox.min.y, 0.0f);
    EXPECT_FLOAT_EQ(touchBox.max.y, 9.0f);
    EXPECT_NEAR((touchBox.min.x + touchBox.max.x) / 2.0f, 100.0f, 1e-3f);
    EXPECT_GE(touchBox.max.x - touchBox.min.x, 6.0f - 1e-3f);
}

}  // namespace
