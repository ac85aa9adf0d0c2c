#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AntFixture.h"
#include "CombatFixture.h"
#include "2d/Camera.h"
#include "base/Ref.h"
#include "combat/CombatUtils.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/TestGame.h"
#include "deco/Actor3D.h"
#include "deco/Animation3DFactory.h"
#include "support/BsonFromJson.h"
#include "view/AnimModelMapper.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"

using namespace Vrn;
using namespace Vrn::Combat;

namespace {

// Plays "duck" for "swing" on the hero it is given.
class HeroMapper : public AnimModelMapper {
public:
    std::string mapAnimationForCharacter(const std::string& animationId, const Actor& actor, const Placeable*,
                                         const std::string&) const override
    {
        return &actor == hero && animationId == "swing" ? "duck" : animationId;
    }
    static inline const Actor* hero = nullptr;
};

// A node of another kind that still names an animation, as walk nodes do.
class OtherNode : public CharActionNode {
public:
    OtherNode(std::string id, std::string animation) : CharActionNode(std::move(id)), m_animation(std::move(animation)) {}
    const std::string& animationName() const override { return m_animation; }

private:
    std::string m_animation;
};

std::string clipFile(const std::string& id, float seconds)
{
    return R"({"version": "0.3", "animations": [{"id": ")" + id + R"(", "length": )" + std::to_string(seconds) +
           R"(, "bones": [{"boneId": "jt_hips", "keyframes": [{"keytime": 0, "translation": [0, 0, 0]},
               {"keytime": 1, "translation": [1, 0, 0]}]}]}]})";
}

class CombatUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileCacheManager& files = FileCacheManager::getInstance();
        files.writeFile(clipFile("swing", 1.5f), "swing.c3t");
        files.writeFile(clipFile("duck", 0.5f), "duck.c3t");
        const std::string records = TestSupport::bsonFromJson(R"({"Animation3D": {
            "swing": {"name": "swing", "fileName": "swing.c3t", "animName": "swing"},
            "duck": {"name": "duck", "fileName": "duck.c3t", "animName": "duck"},
            "lost": {"name": "lost", "fileName": "lost.c3t", "animName": "lost"},
            "wrongClip": {"name": "wrongClip", "fileName": "duck.c3t", "animName": "nothere"}}})");
        BinaryConfiguration::getInstance().clear();
        BinaryConfiguration::getInstance().addData(base64Encode(records));
        Animation3DFactory::instance().reload();
    }
    void TearDown() override
    {
        BinaryConfiguration::getInstance().clear();
        Animation3DFactory::instance().reload();
    }

    static float duration(std::initializer_list<std::pair<const char*, const char*>> animationNodes,
                          const Actor* character = nullptr)
    {
        CharActionAnimSequence sequence;
        for (const auto& [id, animation] : animationNodes)
            sequence.addNode(std::make_unique<CharActionAnimationNode>(id, animation));
        sequence.addNode(std::make_unique<OtherNode>("walk", "swing"));
        return sequenceDuration(sequence, character);
    }

    TestSupport::TestGame game;
};

}  // namespace

TEST_F(CombatUtilsTest, FacingAnglesAndWorldPoints)
{
    const struct {
        sg::Vec2 direction;
        float degrees;
    } cases[] = {{{1, 0}, 90}, {{-1, 0}, -90}, {{0, -1}, 180}, {{0, 1}, 0}, {{0, 0}, 90}, {{1, 1}, 45}, {{-3, -3}, -135}};
    for (const auto& c : cases) EXPECT_NEAR(facingAngle(c.direction), c.degrees, 1e-4f) << c.direction.x << "," << c.direction.y;

    const sg::Vec3 world = toWorld(1, 2, 0.5f);
    EXPECT_FLOAT_EQ(world.x, 200);
    EXPECT_FLOAT_EQ(world.y, 100);
    EXPECT_FLOAT_EQ(world.z, 400);
    const sg::Vec3 same = toWorld(sg::Vec2(1, 2), 0.5f);
    EXPECT_FLOAT_EQ(same.z, 400);
}

TEST_F(CombatUtilsTest, PlacingAnActorUsesTheGroundPointHeightAndFacing)
{
    Actor3D actor("hero", sg::Vec2(0, 0));
    placeActor(actor, Placement{sg::Vec3(3, 1.5f, 4), sg::Vec3(0.6f, 5, 0.8f)});
    EXPECT_FLOAT_EQ(actor.getPosition().x, 3);
    EXPECT_FLOAT_EQ(actor.getPosition().y, 4);
    EXPECT_FLOAT_EQ(actor.getDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(actor.getDirection().y, 0.8f);
    EXPECT_FLOAT_EQ(actor.getFacing().y, 0.8f);
    EXPECT_FLOAT_EQ(actor.getHeight(), 1.5f);
}

TEST_F(CombatUtilsTest, DurationsAddTheAnimationNodesThatCanBeFound)
{
    EXPECT_NEAR(animationDuration(*Animation3DFactory::instance().getConfig("swing")), 1.5f, 1e-5f);
    EXPECT_EQ(animationDuration(*Animation3DFactory::instance().getConfig("lost")), 0.0f);
    EXPECT_EQ(animationDuration(*Animation3DFactory::instance().getConfig("wrongClip")), 0.0f);

    EXPECT_NEAR(duration({{"a", "swing"}, {"b", "duck"}}), 2.0f, 1e-5f);  // the walk node adds nothing
    EXPECT_NEAR(duration({{"a", "swing"}, {"b", "lost"}, {"c", ""}}), 1.5f, 1e-5f);
}

TEST_F(CombatUtilsTest, DurationsUseTheAnimationsMappedForTheCharacter)
{
    engineServices().createAnimModelMapper = [] { return std::make_shared<HeroMapper>(); };
    Actor3D hero("hero", sg::Vec2(0, 0));
    Actor3D other("other", sg::Vec2(0, 0));
    HeroMapper::hero = &hero;
    EXPECT_NEAR(duration({{"a", "swing"}, {"b", "duck"}}, &hero), 1.0f, 1e-5f);
    EXPECT_NEAR(duration({{"a", "swing"}, {"b", "duck"}}, &other), 2.0f, 1e-5f);
    EXPECT_NEAR(duration({{"a", "swing"}, {"b", "duck"}}), 2.0f, 1e-5f);
    HeroMapper::hero = nullptr;
    engineServices().createAnimModelMapper = nullptr;
}

TEST_F(CombatUtilsTest, TheCombatCameraAndCombatantComeFromTheGame)
{
    EXPECT_EQ(CombatTest::failure([] { getCombatCamera(); }), "Missing combat camera.");

    sg::Camera* camera = sg::Camera::create();
    int32_t askedFlag = -1;
    setCameraSource([&](int32_t flag) {
        askedFlag = flag;
        return flag == 2 ? camera : nullptr;
    });
    EXPECT_EQ(getCombatCamera(), camera);
    EXPECT_EQ(askedFlag, 2);
    setCameraSource([](int32_t) { return nullptr; });
    EXPECT_EQ(CombatTest::failure([] { getCombatCamera(); }), "Missing combat camera.");
    setCameraSource(nullptr);
    sg::ReleasePoolStack::getInstance()->topPool()->drain();

    EXPECT_FALSE(CombatTest::failure([] { getCombatant("hero"); }).empty());
    CombatTest::TestHero hero;
    setCombatantSource([&](const std::string& id) -> RosterHero& {
        hero.id = id;
        return hero;
    });
    EXPECT_EQ(&getCombatant("notOwnedYet"), &hero);
    EXPECT_EQ(hero.getId(), "notOwnedYet");
    setCombatantSource(nullptr);
}
