#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterSkinInfo.h"
#include "DisplayStage.h"
#include "OutlineShader.h"
#include "ZOActor.h"
#include "ZOActorSprite.h"
#include "common/JsonMap.h"
#include "view/View.h"

using namespace Vrn;

namespace {

class Hero : public ZOActor {
public:
    Hero() : ZOActor("hero", sg::Vec2(0.0f, 0.0f)) { setId("drawnHero"); }
};

// The hero on the 64 x 64 surface (one unit a pixel) with its feet at (32, 14): the red body over
// x 24..40, y 14..44, the yellow head above it, a green outline twice the body's size around
// them (cut at the floor while the floor flag is on) and the blue shadow strip to its left.
class ActorDrawTest : public DisplayTest::DisplayStage {
protected:
    void SetUp() override
    {
        DisplayStage::SetUp();
        skin.initFromJson(JsonMap(R"({"skinId": "plain", "modelId": "hero"})"));
        hero.setSkin(&skin);
        parent = View::create();
        parent->retain();
        sprite = ZOActorSprite::create(&hero, parent, 0);
        ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded && sprite->shadow() &&
                                          sprite->shadow()->loadState() == Model3D::Loaded; }));
        sprite->setUniformScale(1.0f);
        sprite->setPosition3D(sg::Vec3(32.0f, 14.0f, 0.0f));
        sprite->setHiddenUntilAnimated(false);  // as the animator does once it plays
        auto* outline = dynamic_cast<OutlineShader*>(sprite->getNamedShader("OutlineShader"));
        ASSERT_NE(outline, nullptr);
        outline->setColor(0, 255, 0, 255);
        outline->setSizeOverride(10.0f);
    }
    void TearDown() override
    {
        parent->removeAllChildNodesWithCleanup(true);
        parent->release();
        DisplayStage::TearDown();
    }
    void face(float x, float y)
    {
        hero.setFacing(sg::Vec2(x, y));
        sprite->updateRotation();
        drawFrame(parent);
    }
    std::string colour(int x, int y) const
    {
        const std::vector<uint8_t> p = pixel(x, y);
        auto on = [](uint8_t v) { return v > 200; };
        auto off = [](uint8_t v) { return v < 50; };
        if (on(p[0]) && off(p[1]) && off(p[2])) return "red";
        if (on(p[0]) && on(p[1]) && off(p[2])) return "yellow";
        if (off(p[0]) && on(p[1]) && off(p[2])) return "green";
        if (off(p[0]) && off(p[1]) && on(p[2])) return "blue";
        if (off(p[0]) && off(p[1]) && off(p[2])) return "black";
        return "other";
    }
    std::vector<std::string> shadowRow() const
    {
        std::vector<std::string> row;
        for (int x = 8; x < 16; ++x) row.push_back(colour(x, 15));
        return row;
    }

    CharacterSkinInfo skin;
    Hero hero;
    View* parent = nullptr;
    ZOActorSprite* sprite = nullptr;
};

TEST_F(ActorDrawTest, HeroShowsWithOutlineAndAShadowThatKeepsItsDirection)
{
    face(1.0f, 1.0f);  // yaw 0: the body square to the view
    EXPECT_EQ(colour(32, 24), "red");
    EXPECT_EQ(colour(32, 48), "yellow");
    EXPECT_EQ(colour(39, 24), "red");
    EXPECT_EQ(colour(44, 24), "green") << "outline beside the body";
    EXPECT_EQ(colour(52, 24), "black") << "beyond the outline";
    EXPECT_EQ(colour(44, 12), "black") << "no outline below the floor";
    EXPECT_EQ(colour(14, 15), "blue");
    const std::vector<std::string> squareShadow = shadowRow();

    face(1.0f, 0.0f);  // yaw 45: the body turns away
    EXPECT_EQ(colour(32, 24), "red");
    EXPECT_EQ(colour(39, 24), "green") << "the narrower body leaves outline there";
    EXPECT_EQ(shadowRow(), squareShadow) << "the shadow keeps its direction in the world";
    EXPECT_EQ(colour(14, 15), "blue");

    hero.setOutlineFloor(false);
    drawFrame(parent);
    EXPECT_EQ(colour(40, 12), "green") << "without the floor the outline reaches below it";

    hero.setVisible(false);
    drawFrame(parent);
    EXPECT_EQ(colour(32, 24), "black") << "an actor made invisible is not drawn";
}

}  // namespace
