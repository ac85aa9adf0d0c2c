#include <cmath>

#include "2d/Camera.h"
#include "3d/AttachNode.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/FileCacheManager.h"
#include "core/DeviceConfig.h"
#include "deco/Actor.h"
#include "deco/Actor3D.h"
#include "deco/AnimationTrigger.h"
#include "deco/AnimatorInterface.h"
#include "deco/Animator.h"
#include "deco/PlaySprite.h"
#include "view/Model3DConfig.h"
#include "view/View.h"
#include "view/ModelTestSupport.h"
#include "PlaySpriteTestSupport.h"

using namespace Vrn;
using DecoTest::Hero;
using viewtest::ContentErrors;

namespace {

const char* const kMissingJoint = "Couldn't find attach joint '%s' for prop '%s'";

class PlaySpriteTest : public DecoTest::SpriteStage {
protected:
    // A sprite of the entity in the area (its camera sees world x and y from -500 to 500).
    PlaySprite* show(TiledEntity& entity, sg::Node* parent = nullptr)
    {
        return PlaySprite::create(&entity, parent ? parent : area, false);
    }
    bool loaded(PlaySprite* sprite)
    {
        return runUntil([&] { return sprite->loadState() == Model3D::Loaded; });
    }
    // Gives a load that was started time to complete.
    void settle()
    {
        int frames = 0;
        runUntil([&] { return ++frames > 100; });
    }
    // Moves the entity to a tile and the sprite after it.
    static void moveTo(Hero& hero, PlaySprite* sprite, float x, float y)
    {
        hero.setPosition(sg::Vec2(x, y));
        sprite->updatePosition();
    }
};

// --- Binding and placement -----------------------------------------------------------------

TEST_F(PlaySpriteTest, ModelNameRotationAndPositionFollowTheRotationIndex)
{
    struct Case {
        int rotation;
        const char* flipped;
        const char* model;
        float yaw;
    };
    const Case cases[] = {
        {0, "heroFlipped", "hero", -45.0f}, {1, "heroFlipped", "heroFlipped", -45.0f}, {1, "", "hero", 45.0f},
        {2, "heroFlipped", "hero", -45.0f}, {3, "", "hero", 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " flipped '" << c.flipped << "'");
        Hero hero(std::string(R"({"position": [2, 1], "footprint": [2, 1], "scale": 1.5, "modelNameFlipped": ")") +
                  c.flipped + "\"}");
        hero.setRotationIndex(c.rotation);
        hero.setElevation(0.5f);
        PlaySprite* sprite = show(hero);
        EXPECT_EQ(sprite->modelName(), c.model);
        EXPECT_EQ(sprite->config().name(), c.model);
        EXPECT_FLOAT_EQ(sprite->getRotation3D().y, c.yaw);
        const sg::Vec2 corner = c.rotation % 2 ? hero.getLeftCorner() : hero.getFarCorner();
        const sg::Vec2 world = IsoMath::tileToWorld(corner);
        const sg::Vec3 at = sprite->getPosition3D();
        EXPECT_FLOAT_EQ(at.x, world.x);
        EXPECT_FLOAT_EQ(at.y, 100.0f) << "half a step of elevation, in tile sizes";
        EXPECT_FLOAT_EQ(at.z, -world.y);
        EXPECT_FLOAT_EQ(sprite->getUniformScale(), 1.5f);
        EXPECT_EQ(sprite->getLocalOrder(), 1);
        EXPECT_FALSE(sprite->cullingEnabled) << "the sprite culls itself";
        sprite->detachFromParentWithCleanup(true);
    }
}

TEST_F(PlaySpriteTest, FootprintAnchor)
{
    Hero hero;
    PlaySprite* sprite = show(hero);
    struct Case {
        sg::Size footprint;
        float width;
        float anchor;
    };
    for (const Case& c : {Case{{2, 1}, 400, 0.625f}, Case{{3, 2}, 100, 1.0f}, Case{{3, 2}, 50, 0.5f}}) {
        sprite->setContentSize(sg::Size(c.width, 10.0f));
        EXPECT_FLOAT_EQ(sprite->footprintAnchorX(c.footprint), c.anchor) << c.footprint.width << "x" << c.footprint.height
                                                                         << " in " << c.width;
    }
}

// --- Loading by view -----------------------------------------------------------------------

TEST_F(PlaySpriteTest, WhoCountsAsInView)
{
    Hero hero;
    // Beside the camera's view: only a screen, or a model without a box, loads.
    hero.setPosition(sg::Vec2(10.0f, 0.0f));

    View* screen = View::create();
    screen->setVisible(false);
    area->attachChild(screen);
    EXPECT_TRUE(show(hero, screen)->isInView()) << "a screen's sprite, even a hidden one";

    PlaySprite* orphan = PlaySprite::create(&hero, nullptr, false);
    orphan->retain();
    EXPECT_FALSE(orphan->computeInView());
    EXPECT_EQ(orphan->downloadPriority(), 5);
    orphan->release();

    auto* hidden = new DecoTest::Area();
    hidden->autorelease();
    hidden->camera = area->camera;
    hidden->setVisible(false);
    area->attachChild(hidden);
    EXPECT_FALSE(show(hero, hidden)->isInView());

    auto* blind = new DecoTest::Area();
    blind->autorelease();
    area->attachChild(blind);
    EXPECT_FALSE(show(hero, blind)->isInView()) << "no camera";
    auto* plain = sg::Node::make();
    area->attachChild(plain);
    EXPECT_FALSE(show(hero, plain)->isInView()) << "no play area";

    EXPECT_FALSE(show(hero)->isInView()) << "outside the frustum";
    Hero unboxed(R"({"modelName": "unboxed", "position": [10, 0]})");
    EXPECT_TRUE(show(unboxed)->isInView()) << "an empty box counts as seen";

    Hero near;
    EXPECT_TRUE(show(near)->isInView());
}

TEST_F(PlaySpriteTest, LoadsWhileSeenAndUnloadsWhenMovedOut)
{
    Hero hero(R"({"position": [10, 0]})");
    DecoTest::NoteCounter<ModelLoaded> loads;
    DecoTest::NoteCounter<TooltipChangedNote> tooltips;
    PlaySprite* sprite = show(hero);
    EXPECT_FALSE(sprite->isInView());
    EXPECT_EQ(sprite->downloadPriority(), 3) << "its box lies outside the frustum";
    settle();
    EXPECT_NE(sprite->loadState(), Model3D::Loaded) << "nothing loads out of view";

    moveTo(hero, sprite, 0.0f, 0.0f);
    EXPECT_TRUE(sprite->isInView());
    EXPECT_EQ(sprite->downloadPriority(), 5);
    ASSERT_TRUE(loaded(sprite));
    EXPECT_EQ(loads.count, 1);
    EXPECT_EQ(loads.notes[0].entity, &hero);
    EXPECT_EQ(loads.notes[0].sprite, sprite);
    EXPECT_EQ(hero.getTooltipHeight(), 33) << "32.2 rounded up";
    EXPECT_EQ(tooltips.count, 1);
    const sg::Rect bounds = sprite->getBoundsInParent();
    EXPECT_EQ(sprite->getContentSize().width, bounds.size.width);
    EXPECT_NEAR(sprite->getContentSize().height, 32.2f, 1e-4f);

    moveTo(hero, sprite, 10.0f, 0.0f);
    EXPECT_FALSE(sprite->isInView());
    EXPECT_NE(sprite->loadState(), Model3D::Loaded);
    EXPECT_EQ(sprite->getMeshCount(), 0u);

    moveTo(hero, sprite, 0.0f, 0.0f);
    ASSERT_TRUE(loaded(sprite));
    EXPECT_EQ(loads.count, 2);
}

TEST_F(PlaySpriteTest, LeavingTheViewWhileLoadingDropsTheLoad)
{
    Hero hero;
    PlaySprite* sprite = show(hero);
    ASSERT_TRUE(sprite->isInView());
    moveTo(hero, sprite, 10.0f, 0.0f);
    settle();
    EXPECT_NE(sprite->loadState(), Model3D::Loaded);
    EXPECT_EQ(sprite->getMeshCount(), 0u);
}

TEST_F(PlaySpriteTest, DrawnOnlyWhileTheCameraSeesIt)
{
    // The area stands in the middle of the surface: the hero's quad covers (32, 20).
    area->setPosition3D(sg::Vec3(32.0f, 8.0f, 0.0f));
    Hero hero(R"({"position": [-1, -1]})");
    PlaySprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    drawFrame(area);
    EXPECT_GT(pixel(32, 20)[0], 60) << "the wood-coloured quad";

    moveCamera(area->camera, 2000.0f, 0.0f);
    sprite->setVisibleRect(sg::Rect(), 1.0f);
    EXPECT_FALSE(sprite->isInView());
    drawFrame(area);
    EXPECT_EQ(pixel(32, 20)[0], 0);

    moveCamera(area->camera, 0.0f, 0.0f);
    sprite->setVisibleRect(sg::Rect(), 1.0f);
    ASSERT_TRUE(loaded(sprite));
    drawFrame(area);
    EXPECT_GT(pixel(32, 20)[0], 60);
}

TEST_F(PlaySpriteTest, AVisibleRegionChangeFollowsTheParentsMove)
{
    Hero hero;
    PlaySprite* sprite = show(hero);
    ASSERT_TRUE(sprite->isInView());
    area->setPositionXY(3000.0f, 0.0f);
    area->camera->setPositionXY(-3000.0f - 500.0f, -500.0f);  // the camera stays where it was
    area->camera->currentViewMatrix();
    sprite->setVisibleRect(sg::Rect(), 1.0f);
    EXPECT_FALSE(sprite->isInView());
}

TEST_F(PlaySpriteTest, AnImageChangeReloadsInViewOnly)
{
    Hero hero(R"({"modelNameFlipped": "heroFlipped"})");
    PlaySprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    hero.setAngle(90.0f);  // posts ImageChanged
    ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded && sprite->config().name() == "heroFlipped"; }));

    moveTo(hero, sprite, 10.0f, 0.0f);
    hero.setAngle(0.0f);
    settle();
    EXPECT_NE(sprite->loadState(), Model3D::Loaded) << "out of view nothing loads";
    moveTo(hero, sprite, 0.0f, 0.0f);
    ASSERT_TRUE(loaded(sprite));
    EXPECT_EQ(sprite->config().name(), "hero") << "the load takes the name of the moment";
}

TEST_F(PlaySpriteTest, AModelWithAnEmptyBoxOnceLoadedStaysUnloaded)
{
    ContentErrors errors;
    DecoTest::NoteCounter<ModelLoaded> loads;
    Hero hero(R"({"modelName": "hollow"})");
    hero.attachProp("hat", "hat", "jt_all_bind");
    PlaySprite* sprite = show(hero);
    ASSERT_TRUE(sprite->isInView());
    ASSERT_TRUE(runUntil([&] { return errors.count("Model loaded with bad aabb") == 1; }));
    EXPECT_NE(sprite->loadState(), Model3D::Loaded);
    EXPECT_EQ(loads.count, 0);
    EXPECT_EQ(sprite->getProps().at("hat").m_model->getParentNode(), nullptr) << "no prop attached";
    drawFrame(area);
}

// --- Props ---------------------------------------------------------------------------------

TEST_F(PlaySpriteTest, PropsWaitForTheModelAndHangOnTheirJoints)
{
    Hero hero(R"({"position": [10, 0]})");
    hero.attachProp("hat", "hat", "jt_hat_bind");
    PlaySprite* sprite = show(hero);
    Model3D* hat = sprite->getProps().at("hat").m_model.get();
    ASSERT_TRUE(runUntil([&] { return hat->loadState() == Model3D::Loaded; }));
    EXPECT_EQ(hat->getParentNode(), nullptr) << "no joints before the sprite's model loads";
    moveTo(hero, sprite, 0.0f, 0.0f);
    ASSERT_TRUE(loaded(sprite));
    EXPECT_EQ(hat->getParentNode(), sprite->getAttachNode("jt_hat_bind"));
    EXPECT_TRUE(sprite->hasAttachments());
    moveTo(hero, sprite, 0.01f, 0.0f);  // the box is computed again
    EXPECT_NEAR(sprite->getWorldAABB().max.y - sprite->getWorldAABB().min.y, 32.2f, 1e-3f)
        << "the prop does not widen the sprite's box";
    EXPECT_FALSE(hat->cullingEnabled);
    EXPECT_TRUE(hat->animatedBounds);

    // Out of view the prop comes off its joint and survives; back in view it hangs again.
    moveTo(hero, sprite, 10.0f, 0.0f);
    EXPECT_EQ(hat->getParentNode(), nullptr);
    EXPECT_EQ(sprite->getProps().count("hat"), 1u);
    moveTo(hero, sprite, 0.0f, 0.0f);
    ASSERT_TRUE(loaded(sprite));
    EXPECT_EQ(hat->getParentNode(), sprite->getAttachNode("jt_hat_bind"));

    // A prop added to the loaded model goes straight onto its joint; one without a joint is
    // not made, and the message is counted.
    ContentErrors errors;
    hero.attachProp("cape", "cape", "jt_all_bind");
    EXPECT_EQ(sprite->getProps().at("cape").m_model->getParentNode(), sprite->getAttachNode("jt_all_bind"));
    hero.attachProp("wing", "cape", "jt_wing_bind");
    hero.attachProp("tail", "cape", "jt_tail_bind");
    EXPECT_EQ(sprite->getProps().count("wing"), 0u);
    EXPECT_EQ(errors.count(kMissingJoint), 2);
}

TEST_F(PlaySpriteTest, PropNotesForKnownAndUnknownNames)
{
    Hero hero;
    hero.attachProp("hat", "hat", "jt_hat_bind");
    hero.attachProp("cape", "cape", "jt_all_bind");
    PlaySprite* sprite = show(hero);
    ASSERT_TRUE(loaded(sprite));
    Model3D* hat = sprite->getProps().at("hat").m_model.get();
    ASSERT_TRUE(runUntil([&] { return hat->loadState() == Model3D::Loaded; }));
    ASSERT_TRUE(sprite->hasAttachments());

    hero.attachProp("hat", "cape", "jt_all_bind");
    EXPECT_EQ(sprite->getProps().at("hat").m_model.get(), hat) << "a held name stays as it is";
    EXPECT_EQ(hat->getParentNode(), sprite->getAttachNode("jt_hat_bind"));

    hero.removeProp("hat");
    EXPECT_EQ(sprite->getProps().count("hat"), 0u);
    EXPECT_EQ(hat->getParentNode(), nullptr);
    EXPECT_TRUE(sprite->hasAttachments()) << "one prop is left";
    const TiledEntity::PropRecord ghost{"ghost", "hat", "jt_hat_bind", ""};
    Notif::NC<Notif::Generic>::instance().post(RemovePropNote{&hero, &ghost});
    EXPECT_EQ(sprite->getProps().size(), 1u);
    hero.removeProp("cape");
    EXPECT_TRUE(sprite->getProps().empty());
    EXPECT_FALSE(sprite->hasAttachments());

    // A prop removed while its model downloads leaves nothing behind when the download ends
    // (the server has no such file: the load completes as failed).
    modeltest::loopbackServer();
    FileCacheManager::getInstance().removeFile("plume.obj");
    hero.attachProp("late", "plume", "jt_all_bind");
    scene_ptr<Model3D> late = sprite->getProps().at("late").m_model;
    ASSERT_EQ(late->loadState(), Model3D::Downloading);
    hero.removeProp("late");
    ASSERT_TRUE(runUntil([&] { return late->loadState() == Model3D::Failed; }));
    EXPECT_FALSE(sprite->hasAttachments());
    EXPECT_TRUE(late->cullingEnabled) << "not treated as a prop";

    // Another entity's notes are not this sprite's.
    Hero other;
    other.attachProp("hat", "hat", "jt_hat_bind");
    EXPECT_TRUE(sprite->getProps().empty());
}

TEST_F(PlaySpriteTest, PropAnimationsMakeAndDropAnimators)
{
    Hero hero;
    hero.attachProp("hat", "hat", "jt_hat_bind");
    hero.playPropAnimation("hat", "spin");
    PlaySprite* sprite = show(hero);
    ASSERT_EQ(sprite->getAnimators().size(), 1u) << "an animation named at binding plays";
    const PlaySprite::Prop& hat = sprite->getProps().at("hat");
    EXPECT_EQ(hat.m_animator->getName(), "hat");
    EXPECT_EQ(hat.m_animator->getSprite(), hat.m_model.get());

    hero.stopPropAnimation("hat");
    EXPECT_TRUE(sprite->getAnimators().empty());
    EXPECT_EQ(hat.m_animator, nullptr);
    EXPECT_FALSE(hat.m_model->isVisible());

    hero.playPropAnimation("hat", "spin");
    ASSERT_EQ(sprite->getAnimators().size(), 1u);
    EXPECT_NE(hat.m_animator, nullptr);
    EXPECT_TRUE(hat.m_model->isVisible());
    hero.playPropAnimation("hat", "spin");
    EXPECT_EQ(sprite->getAnimators().size(), 1u) << "one animator per prop";

    // Animators survive an unload and follow the entity's id.
    moveTo(hero, sprite, 10.0f, 0.0f);
    EXPECT_EQ(sprite->getAnimators().size(), 1u);
    hero.setId("hero-7");
    Notif::NC<Notif::Generic>::instance().post(IdentityChanged{&hero});
    EXPECT_EQ(sprite->getAnimators()[0].lock()->getName(), "hero-7");

    hero.removeProp("hat");
    EXPECT_TRUE(sprite->getAnimators().empty());
}

TEST_F(PlaySpriteTest, NoPropsAboveTheLevelOfDetailCutoff)
{
    DeviceConfig::getInstance().lodCutoff = -2;  // below any level the sprite can have
    Hero hero;
    hero.attachProp("hat", "hat", "jt_hat_bind");
    PlaySprite* sprite = show(hero);
    EXPECT_TRUE(sprite->getProps().empty()) << "none made at binding";
    ASSERT_TRUE(loaded(sprite));
    EXPECT_TRUE(sprite->getProps().empty());
    hero.attachProp("cape", "cape", "jt_all_bind");
    ASSERT_EQ(sprite->getProps().count("cape"), 1u) << "a later note makes the prop all the same";
    EXPECT_EQ(sprite->getProps().at("cape").m_model->getParentNode(), sprite->getAttachNode("jt_all_bind"));
}

TEST_F(PlaySpriteTest, AnActorsPropsKeepTheirOwnSize)
{
    Actor actor("walker", sg::Vec2(0.0f, 0.0f));
    actor.readJson(JsonMap(R"({"modelName": "hero", "position": [0, 0]})"));
    actor.attachProp("hat", "hat", "jt_hat_bind");
    PlaySprite* sprite = show(actor);
    Model3D* hat = sprite->getProps().at("hat").m_model.get();
    ASSERT_TRUE(runUntil([&] { return hat->loadState() == Model3D::Loaded; }));
    EXPECT_FLOAT_EQ(hat->getUniformScale(), 1.0f / 1.97f);

    Hero hero;
    hero.attachProp("hat", "hat", "jt_hat_bind");
    Model3D* plain = show(hero)->getProps().at("hat").m_model.get();
    ASSERT_TRUE(runUntil([&] { return plain->loadState() == Model3D::Loaded; }));
    EXPECT_FLOAT_EQ(plain->getUniformScale(), 1.0f);
}

TEST_F(PlaySpriteTest, CleanupEndsTheNotesAndRemovesTheProps)
{
    Hero hero;
    hero.attachProp("hat", "hat", "jt_hat_bind");
    PlaySprite* sprite = show(hero);
    sprite->retain();
    sprite->detachFromParentWithCleanup(true);
    EXPECT_TRUE(sprite->getProps().empty());
    hero.attachProp("cape", "cape", "jt_all_bind");
    EXPECT_TRUE(sprite->getProps().empty()) << "no longer subscribed";
    sprite->release();
}

// --- A clip on the sprite's skeleton ------------------------------------------------------

// An actor that walks by its clip's root motion and records what reaches it.
class Walker : public Actor3D, public AnimatorInterface {
public:
    Walker() : Actor3D("walker", sg::Vec2(0.0f, 0.0f)) { readJson(JsonMap(R"({"modelName": "hero"})")); }
    const std::string& getAnimationState(Animator*) override { return state; }
    void onAnimationFinished(Animator*) override { ++finished; }
    int getAnimationLoopCount(Animator*) override { return 1; }
    bool usesRootMotion(Animator*) override { return true; }
    AnimatorInterface* getAnimatorInterface() override { return this; }
    void moveBy(const sg::Vec2& delta) override { moved = sg::Vec2(moved.x + delta.x, moved.y + delta.y); }
    void rotateBy(double) override {}
    void setStartYaw(double) override {}

    std::string state = "walk";
    sg::Vec2 moved{0.0f, 0.0f};
    int finished = 0;
};

struct TriggerLog : Lifetime {
    TriggerLog()
    {
        Notif::NC<Notif::Generic>::instance().subscribe<AnimationTrigger>(LifetimeCallback<void(const AnimationTrigger&)>(
            [](TriggerLog& self, const AnimationTrigger& note) { self.notes.push_back(note); }, *this));
    }
    ~TriggerLog() { Notif::NC<Notif::Generic>::instance().unsubscribe(this); }
    std::vector<AnimationTrigger> notes;
};

TEST_F(PlaySpriteTest, PlaysAClipWithATriggerAndRootMotion)
{
    loadConfiguration(R"({"walk": {"name": "walk", "fileName": "hero.c3t", "animName": "walk", "wrapMode": "clamp",
        "triggerMap": {"step": {"time": 0.5, "id": "step", "param": "left", "value": 3}}}})");
    Walker walker;
    PlaySprite* sprite = show(walker);
    ASSERT_TRUE(loaded(sprite));
    sprite->setHiddenUntilAnimated(true);
    TriggerLog triggers;
    auto* animator = Animator::create(walker, sprite, "walker");
    animator->retain();

    animator->update(0.0f);
    EXPECT_TRUE(sprite->isVisible()) << "shown once a clip plays";
    animator->update(0.4f);
    EXPECT_TRUE(triggers.notes.empty());
    animator->update(0.2f);
    ASSERT_EQ(triggers.notes.size(), 1u);
    EXPECT_EQ(triggers.notes[0].m_animator, animator);
    EXPECT_EQ(triggers.notes[0].id, "step");
    EXPECT_EQ(triggers.notes[0].param, "left");
    EXPECT_EQ(triggers.notes[0].value, 3);
    animator->update(0.5f);
    EXPECT_EQ(walker.finished, 1);
    // 200 world units along z over the clip: one tile along the play space's y.
    EXPECT_NEAR(walker.moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(walker.moved.y, 1.0f, 1e-4f);
    drawFrame(area);
    animator->release();
}

}  // namespace
