#include <gtest/gtest.h>

#include <new>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "DisplayStage.h"
#include "Road.h"
#include "RoadSprite.h"
#include "ZOPlaySprite.h"
#include "common/JsonMap.h"
#include "renderer/GLProgramState.h"
#include "view/Model3DMeshes.h"
#include "view/View.h"

using namespace Vrn;

namespace {

// A campus entity showing the model "tile".
class Plot : public TiledEntity {
public:
    Plot() : TiledEntity("Plot")
    {
        m_modelName = "tile";
        m_modelNameFlipped = "tile";
    }
    sg::Vec2 getPosition() const override { return {0.0f, 0.0f}; }
    void setPosition(const sg::Vec2&) override {}
    SpaceInterface* getSpace() override { return nullptr; }
    void onSelected(bool) override {}
};

class PlotSprite : public ZOPlaySprite {
public:
    static PlotSprite* create(TiledEntity* entity, sg::Node* parent)
    {
        auto* sprite = new (std::nothrow) PlotSprite();
        sprite->autorelease();
        sprite->initWithEntity(entity, parent, false, true);
        return sprite;
    }
};

class CampusSpriteTest : public DisplayTest::DisplayStage {
protected:
    void SetUp() override
    {
        DisplayStage::SetUp();
        // Everything under a view counts as in view.
        parent = View::create();
        parent->retain();
    }
    void TearDown() override
    {
        parent->removeAllChildNodesWithCleanup(true);
        parent->release();
        DisplayStage::TearDown();
    }
    bool loaded(Model3D* sprite)
    {
        return runUntil([&] { return sprite->loadState() == Model3D::Loaded; });
    }
    static std::vector<sg::Mesh*> meshes(sg::Node* node)
    {
        std::vector<sg::Mesh*> out;
        Model3DMeshes::collect(node, out);
        return out;
    }
    static void disturb(Model3D* sprite)
    {
        sprite->setModelOpacity(0.3f, true);
        for (sg::Mesh* mesh : meshes(sprite)) {
            mesh->depthTestMode = sg::DepthModeOff;
            mesh->depthWriteMode = sg::DepthModeOff;
        }
    }

    View* parent = nullptr;
};

TEST_F(CampusSpriteTest, MaterialsInsideAPlayAreaRestoreDepthAndOpacity)
{
    for (bool playArea : {true, false}) {
        SCOPED_TRACE(playArea);
        game.playArea = playArea;
        Plot plot;
        PlotSprite* sprite = PlotSprite::create(&plot, parent);
        ASSERT_TRUE(loaded(sprite));
        ASSERT_EQ(meshes(sprite).size(), 2u);
        disturb(sprite);
        sprite->applyMaterials();  // as after every load or reload
        for (sg::Mesh* mesh : meshes(sprite)) {
            EXPECT_EQ(mesh->depthTestMode, playArea ? sg::DepthModeAuto : sg::DepthModeOff) << mesh->getName();
            EXPECT_EQ(mesh->depthWriteMode, playArea ? sg::DepthModeOn : sg::DepthModeOff) << mesh->getName();
        }
        EXPECT_EQ(sprite->modelOpacity(), playArea ? 1.0f : 0.3f);
        EXPECT_FALSE(sprite->fadesNearCamera());
        sprite->detachFromParentWithCleanup(true);
    }
}

TEST_F(CampusSpriteTest, UnchangedOpacityReachesTheModelOnlyWhenForced)
{
    Plot plot;
    PlotSprite* sprite = PlotSprite::create(&plot, parent);
    ASSERT_TRUE(loaded(sprite));
    sg::GLProgramState* state = meshes(sprite).front()->getGLProgramState();
    state->setUniformFloat("alpha", 0.5f);  // a mark the model's opacity would overwrite
    sprite->setModelOpacity(1.0f, false);
    EXPECT_FLOAT_EQ(floatUniform(state, "alpha"), 0.5f);
    sprite->setModelOpacity(1.0f, true);
    EXPECT_FLOAT_EQ(floatUniform(state, "alpha"), 1.0f);
    sprite->setModelOpacity(0.25f, false);
    EXPECT_FLOAT_EQ(floatUniform(state, "alpha"), 0.25f);
}

TEST_F(CampusSpriteTest, YawFollowsTheParityOfTheRotation)
{
    const std::pair<int, float> cases[] = {{0, -45.0f}, {1, -135.0f}, {2, -45.0f}, {3, -135.0f}};
    for (const auto& [index, yaw] : cases) {
        Plot plot;
        plot.setRotationIndex(index);
        PlotSprite* sprite = PlotSprite::create(&plot, parent);
        const sg::Vec3 rotation = sprite->getRotation3D();
        EXPECT_EQ(rotation.x, 0.0f) << index;
        EXPECT_EQ(rotation.y, yaw) << index;
        EXPECT_EQ(rotation.z, 0.0f) << index;
        sprite->detachFromParentWithCleanup(true);
    }
}

TEST_F(CampusSpriteTest, LoadedPropGetsItsFloorCutoutOnlyWhileTheSpriteHasAParent)
{
    Plot plot;
    PlotSprite* sprite = PlotSprite::create(&plot, parent);
    Model3D* loose = model("shed");
    Model3D* held = model("shed");
    auto floorOrder = [](Model3D* prop) {
        for (sg::Node* child : prop->getChildNodesConst())
            if (auto* part = dynamic_cast<sg::Sprite3D*>(child); part && part->findMeshByName("FloorCutout_Mesh"))
                return part->getGlobalOrder();
        return 1.0f;
    };
    sprite->retain();
    sprite->detachFromParentWithCleanup(false);
    sprite->onPropLoaded(loose, Model3DDownloadResult::NoResult);
    EXPECT_EQ(floorOrder(loose), 0.0f);
    parent->attachChild(sprite);
    sprite->release();
    sprite->onPropLoaded(held, Model3DDownloadResult::NoResult);
    EXPECT_EQ(floorOrder(held), -101.0f);
    loose->release();
    held->release();
}

TEST_F(CampusSpriteTest, RoadsLieUnderTheWorldAndStayLoaded)
{
    const std::pair<const char*, bool> cases[] = {{"plateCrest", false}, {"plateCrestA", true}, {"", true}, {"road", true}};
    // A plain node has no camera: any other sprite would count as out of view there.
    sg::Node* floor = sg::Node::make();
    for (const auto& [id, visible] : cases) {
        SCOPED_TRACE(id);
        Road road;
        road.readJson(JsonMap(R"({"modelName": "tile"})"));
        road.setId(id);
        RoadSprite* sprite = RoadSprite::create(&road, floor, false);
        EXPECT_EQ(sprite->isVisible(), visible);
        ASSERT_TRUE(loaded(sprite));
        EXPECT_TRUE(sprite->isInView());
        EXPECT_EQ(sprite->getGlobalOrder(), -100.0f);
        EXPECT_FALSE(sprite->fadesNearCamera());
        for (sg::Mesh* mesh : meshes(sprite)) {
            EXPECT_EQ(mesh->depthTestMode, sg::DepthModeOff) << mesh->getName();
            EXPECT_FALSE(mesh->getMeshCommand().depthTestEnabled) << mesh->getName();
            EXPECT_EQ(mesh->depthWriteMode, sg::DepthModeOn) << mesh->getName();
            EXPECT_EQ(mesh->getMeshCommand().polygonOffsetFactor, 2.0) << mesh->getName();
            EXPECT_EQ(mesh->getMeshCommand().polygonOffsetUnits, 2.0) << mesh->getName();
        }
        // Far out of any view it keeps its model.
        sprite->setVisibleRect(sg::Rect(100000.0f, 100000.0f, 1.0f, 1.0f), 1.0f);
        EXPECT_EQ(sprite->loadState(), Model3D::Loaded);
        sprite->detachFromParentWithCleanup(true);
    }
}

}  // namespace
