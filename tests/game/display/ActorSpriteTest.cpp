#include <gtest/gtest.h>

#include <cmath>

#include "3d/AttachNode.h"
#include "3d/Mesh.h"
#include "3d/Skeleton3D.h"
#include "math/Quaternion.h"
#include "ActorSpriteNotes.h"
#include "Character.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "DisplayStage.h"
#include "OutlineShader.h"
#include "ZOActor.h"
#include "ZOActorNotes.h"
#include "ZOActorSprite.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/Animator.h"
#include "renderer/Renderer.h"
#include "view/Model3DConfig.h"
#include "view/View.h"

using namespace Vrn;

namespace {

// A game actor without a record, wearing the skin it is given.
class Hero : public ZOActor {
public:
    explicit Hero(const std::string& id) : ZOActor("hero", sg::Vec2(0.0f, 0.0f)) { setId(id); }
};

CharacterSkinInfo skinOf(const std::string& json)
{
    CharacterSkinInfo skin;
    skin.initFromJson(JsonMap(json));
    return skin;
}

class ActorSpriteTest : public DisplayTest::DisplayStage {
protected:
    void SetUp() override
    {
        DisplayStage::SetUp();
        parent = View::create();
        parent->retain();
        hero.setSkin(&skin);
    }
    void TearDown() override
    {
        parent->removeAllChildNodesWithCleanup(true);
        parent->release();
        DisplayStage::TearDown();
    }
    ZOActorSprite* show(Hero& actor)
    {
        ZOActorSprite* sprite = ZOActorSprite::create(&actor, parent, 0);
        sprite->setUniformScale(1.0f);
        return sprite;
    }
    bool loaded(Model3D* sprite)
    {
        return runUntil([&] { return sprite->loadState() == Model3D::Loaded; });
    }
    static float floorOf(ZOActorSprite* sprite)
    {
        return sprite->getNamedShader("OutlineShader")->uniforms().at("u_minY").floatValue;
    }
    template <class Note>
    static void post(const Note& note)
    {
        Notif::NC<Notif::Generic>::instance().post(note);
    }

    View* parent = nullptr;
    CharacterSkinInfo skin = skinOf(R"({"skinId": "plain", "modelId": "hero"})");
    Hero hero{"hero1"};
};

TEST_F(ActorSpriteTest, CreationBindsOutlineAnimatorAndName)
{
    ZOActorSprite* sprite = show(hero);
    EXPECT_NE(dynamic_cast<OutlineShader*>(sprite->getNamedShader("OutlineShader")), nullptr);
    ASSERT_NE(sprite->animator(), nullptr);
    EXPECT_EQ(sprite->animator()->getName(), "hero1");
    EXPECT_EQ(sprite->getAnimators().size(), 1u);
    EXPECT_EQ(sprite->getAugmentedName(), "hero1");
    EXPECT_TRUE(sprite->isHiddenUntilAnimated());
    EXPECT_TRUE(sprite->fadesNearCamera());
    ASSERT_TRUE(loaded(sprite));
    EXPECT_FLOAT_EQ(floorOf(sprite), 0.0f);
    // The outline floor waits for the model.
    sprite->clearModel();
    post(OutlineFloorChangedNote{&hero});
    EXPECT_FLOAT_EQ(floorOf(sprite), -99999.0f);
    sprite->loadModel();
    ASSERT_TRUE(loaded(sprite));
    EXPECT_FLOAT_EQ(floorOf(sprite), 0.0f);
    hero.setOutlineFloor(false);
    EXPECT_FLOAT_EQ(floorOf(sprite), -99999.0f);
    hero.setOutlineFloor(true);
    EXPECT_FLOAT_EQ(floorOf(sprite), 0.0f);
}

TEST_F(ActorSpriteTest, FacingTurnsTheModelAndTheShadowKeepsItsWorldDirection)
{
    ZOActorSprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    ASSERT_NE(sprite->shadow(), nullptr);
    EXPECT_NE(dynamic_cast<sg::AttachNode*>(sprite->shadow()->getParentNode()), nullptr) << "hung on jt_shadow_bind";
    EXPECT_EQ(sprite->shadow()->getUniformScale(), 2.0f);

    const std::pair<sg::Vec2, float> cases[] = {
        {{1, 0}, 45.0f},   {{0, 1}, -45.0f},  {{-1, 0}, -135.0f}, {{0, -1}, 135.0f},
        {{1, 1}, 0.0f},    {{-1, -1}, 180.0f}, {{0, 0}, 90.0f},    {{5, 0}, 45.0f},
    };
    for (const auto& [facing, yaw] : cases) {
        SCOPED_TRACE(testing::Message() << "facing (" << facing.x << ", " << facing.y << ")");
        hero.setFacing(facing);
        sprite->updateRotation();
        EXPECT_NEAR(sprite->getRotation3D().y, yaw, 1e-3f);
        EXPECT_NEAR(sprite->shadow()->getRotation3D().y, -(yaw + 105.0f), 1e-3f);
    }
}

TEST_F(ActorSpriteTest, ShadowFollowsTheActorsFlag)
{
    hero.setShadowVisible(false);
    ZOActorSprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    EXPECT_EQ(sprite->shadow(), nullptr);

    hero.setShadowVisible(true);
    ASSERT_NE(sprite->shadow(), nullptr) << "made at once while the model is loaded";
    EXPECT_EQ(sprite->shadow()->getParentNode()->getParentNode(), sprite);
    hero.setShadowVisible(false);
    EXPECT_EQ(sprite->shadow(), nullptr);
    int joints = 0;
    for (sg::Node* child : sprite->getChildNodesConst()) joints += dynamic_cast<sg::AttachNode*>(child) != nullptr;
    EXPECT_EQ(joints, 0) << "the shadow's joint node goes with it";
}

TEST_F(ActorSpriteTest, NotesReachOnlyTheirActorsSprite)
{
    Hero other("hero2");
    other.setSkin(&skin);
    ZOActorSprite* sprite = show(hero);
    ZOActorSprite* bystander = show(other);
    ASSERT_TRUE(loaded(sprite));

    post(CharacterGlowChangedNote{&hero, true});
    EXPECT_NE(sprite->getNamedShader("RimGlowShader"), nullptr);
    EXPECT_EQ(sprite->getNamedShader("RimShader"), nullptr);
    EXPECT_EQ(bystander->getNamedShader("RimGlowShader"), nullptr);
    post(CharacterGlowChangedNote{&hero, false});
    EXPECT_EQ(sprite->getNamedShader("RimGlowShader"), nullptr);
    EXPECT_NE(sprite->getNamedShader("RimShader"), nullptr);
    EXPECT_FLOAT_EQ(floorOf(sprite), 0.0f) << "the floor survives the material rebuild";

    // A loop count while no state plays changes nothing.
    post(UpdateCurAnimLoopNote{&hero, 1});

    // A skin change loads the new skin's model with its own skeleton.
    const CharacterSkinInfo stone = skinOf(R"({"skinId": "stone", "modelId": "plinth"})");
    hero.setSkin(&stone);
    sprite->keepSkeleton = true;
    post(CharacterSkinChanged{&hero});
    EXPECT_FALSE(sprite->keepSkeleton);
    ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded && sprite->config().name() == "plinth"; }));
    EXPECT_NE(sprite->findMeshByName("base"), nullptr);
    EXPECT_FLOAT_EQ(floorOf(sprite), 0.0f);
    EXPECT_EQ(bystander->config().name(), "hero");
}

// A hero that wears another skin tells its sprite, which loads that skin's model; the skin already
// worn, an unknown id and the empty id change nothing.
TEST_F(ActorSpriteTest, AHeroWearingAnotherSkinReloadsItsSprite)
{
    ConfigurationSet::getInstance().setSection("CharacterSkin", JsonMap(R"({
        "plain": {"skinId": "plain", "characterId": "hero", "modelId": "hero"},
        "stone": {"skinId": "stone", "characterId": "hero", "modelId": "plinth"}})").node());
    CharacterSkinFactory::instance().reload();
    Character wearer("hero", sg::Vec2(0.0f, 0.0f));
    wearer.setId("wearer");
    wearer.setSkin(CharacterSkinFactory::instance().getConfig("plain"));
    ZOActorSprite* sprite = ZOActorSprite::create(&wearer, parent, 0);
    ASSERT_TRUE(loaded(sprite));
    struct Counter : Lifetime {
        int posted = 0;
        Counter()
        {
            Notif::NC<Notif::Generic>::instance().subscribe<CharacterSkinChanged>(
                LifetimeCallback<void()>([](Counter& self) { ++self.posted; }, *this));
        }
        ~Counter() { Notif::NC<Notif::Generic>::instance().unsubscribe(this); }
    } counter;

    for (const char* unchanged : {"plain", "missing", ""}) wearer.wearSkin(unchanged);
    EXPECT_EQ(counter.posted, 0);
    wearer.wearSkin("stone");
    EXPECT_EQ(counter.posted, 1);
    EXPECT_EQ(wearer.getBaseSkin()->skinId(), "stone");
    ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded && sprite->config().name() == "plinth"; }));
}

TEST_F(ActorSpriteTest, FadeInRisesOverFiveSecondsAndRestarts)
{
    ZOActorSprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    parent->onEnterScene();  // scheduled steps run on nodes in a scene
    sprite->setModelOpacity(0.8f, true);
    post(FadeInNote{&hero});
    EXPECT_EQ(sprite->fade(), 0.0f);
    tick(0.0f);  // a new step starts its clock
    tick(1.0f);
    EXPECT_NEAR(sprite->fade(), 0.2f, 1e-5f);
    EXPECT_NEAR(sprite->modelOpacity(), 0.8f * 0.04f, 1e-5f);

    post(FadeInNote{&hero});
    EXPECT_EQ(sprite->fade(), 0.0f) << "a second note starts again";
    tick(0.0f);
    for (int i = 0; i < 6; ++i) tick(1.0f);
    EXPECT_EQ(sprite->fade(), 1.0f);
    EXPECT_NEAR(sprite->modelOpacity(), 0.8f, 1e-5f) << "ends at the opacity asked for";
    sprite->setModelOpacity(0.5f, false);
    tick(1.0f);
    EXPECT_NEAR(sprite->modelOpacity(), 0.5f, 1e-5f) << "the step is gone";
    parent->onExitScene();
}

TEST_F(ActorSpriteTest, BoundsTrailAndFollowTheHipsAndFadingFollowsTheCamera)
{
    ZOActorSprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    post(SetTrailingAABBNote{&hero, 500});
    sprite->recordWorldBounds();
    sprite->recordWorldBounds();
    EXPECT_GT(sprite->boundsHistorySize(), 0u);
    post(SetTrailingAABBNote{&hero, 0});
    EXPECT_EQ(sprite->boundsHistorySize(), 0u);

    // The bones rest: the hips move nothing.
    const sg::AABB plain = sprite->Model3D::currentBounds(true);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(sprite->currentBounds(true).min.y, plain.min.y);
    // The hips carried 10 up from their rest (15): the bounds follow the body.
    sg::Bone3D* hips = sprite->getSkeleton()->getBoneByName("jt_hips_bind");
    ASSERT_NE(hips, nullptr);
    const sg::Vec3 raised(0.0f, 25.0f, 0.0f), unit(1.0f, 1.0f, 1.0f);
    const sg::Quaternion still(0.0f, 0.0f, 0.0f, 1.0f);
    hips->setBlendState(&raised, &still, &unit, nullptr, 1.0f);
    hips->markWorldDirty(true);
    const sg::AABB& followed = sprite->currentBounds(true);
    EXPECT_NEAR(followed.min.y, plain.min.y + 10.0f, 1e-3f);
    EXPECT_NEAR(followed.max.y, plain.max.y + 10.0f, 1e-3f);
    EXPECT_NEAR(followed.min.x, plain.min.x, 1e-3f);
    EXPECT_NEAR(sprite->getWorldAABBAlias().min.y, sprite->Model3D::getWorldAABBAlias().min.y + 10.0f, 1e-3f);

    hero.startCameraFollow("pan", false, true, 0.5f, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(sprite->fadesNearCamera());
    hero.stopCameraFollow();
    EXPECT_TRUE(sprite->fadesNearCamera());
}

TEST_F(ActorSpriteTest, NotesAfterTheSpriteIsGoneDoNothing)
{
    ZOActorSprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    sprite->detachFromParentWithCleanup(true);
    tick(0.0f);  // the parent's hold was the last
    post(CharacterGlowChangedNote{&hero, true});
    post(FadeInNote{&hero});
    post(CharacterSkinChanged{&hero});
    hero.setShadowVisible(false);
    hero.setOutlineFloor(false);
    SUCCEED();
}

}  // namespace
