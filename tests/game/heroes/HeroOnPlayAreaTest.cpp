// A hero made by the factory from configuration stands in a space on the play area with its skin,
// idle behaviour and idle sequence, and its model is drawn on the headless GL context; a
// decorative character with its own idle sequence keeps one entry of it on its sequence stack.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "2d/Camera.h"
#include "BattlePerkLockStyleFactory.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "Character.h"
#include "CharacterFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "DecoCharacter.h"
#include "HeroesFixture.h"
#include "ZOActor.h"
#include "ZOPlayer.h"
#include "base/Director.h"
#include "core/BinaryConfiguration.h"
#include "core/DeviceConfig.h"
#include "core/Download/DownloadQueue.h"
#include "deco/Behavior.h"
#include "deco/DecoPlayArea.h"
#include "deco/FloorPlan.h"
#include "deco/PlaySprite.h"
#include "deco/Space.h"
#include "renderer/TextureCache.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/Model3DConfigFactory.h"
#include "view/ModelTestSupport.h"
#include "view/SequenceTestSupport.h"
#include "view/ViewTestSupport.h"

using namespace Vrn;

namespace {

// The hero's model (wood-textured through the tint shader) and the decorative character's idle
// sequence, which stands on a blank node and so leaves the actor in its plain idle behaviour.
const char* const kModels = R"({"kaiModel": {"name": "kaiModel", "jsonData": [{"mesh": "kai.c3t",
    "boundingBox": [-10, 0, -1, 10, 32.2, 1],
    "materials": [{"nodeName": "body", "shaderName": "tint", "stringIds": ["tex1"], "stringValues": ["wood"],
                   "vec3Ids": ["tint"], "vec3Values": [[1, 1, 1]]}]}]}})";
const char* const kSequences = R"({"sway": {"sequenceId": "sway", "data": {"startEdge": {"destinationId": "still"},
    "nodes": [{"type": "Blank", "nodeId": "still", "edges": [{"destinationId": "still"}]}]}}})";

// Sets a configuration section from an object or array text.
void section(const std::string& name, const std::string& json)
{
    auto& set = ConfigurationSet::getInstance();
    const JsonMap object(json);
    if (!object.isEmpty()) set.setSection(name, object.node());
    else set.setSection(name, JsonArray(json).node());
}

// The actor tables in the order of the configuration load.
void reloadActorTables()
{
    CharacterEarlyUnlockInfoFactory::instance().reload();
    CharacterInfoFactory::instance().reload();
    BattlePerkLockStyleFactory::instance().reload();
}

// A play area whose camera sees world x and y from -500 to 500 at every depth.
class HeroArea : public DecoPlayArea {
public:
    using DecoPlayArea::DecoPlayArea;
    void useCamera(sg::Camera* camera) { m_camera = camera; }
};

class HeroOnPlayAreaTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        modeltest::installShaderSources();
        modeltest::loadSections();
        modeltest::writeTextures();
        viewtest::writeCacheFile("kai.c3t", modeltest::figureBundle());
        seqtest::loadSequences(kSequences, kModels);
        DeviceConfig::getInstance().lodCutoff = INT_MAX;

        section(
            "CharacterSkin", R"({"kaiBase": {"skinId": "kaiBase", "characterId": "kai", "modelId": "kaiModel",
                                             "idleAnimId": "kaiIdle"}})");
        CharacterSkinFactory::instance().reload();
        section("CharacterEarlyUnlock", "[]");
        section("BattlePerkLockStyle", "[]");
        section(
            "Character", R"([{"characterId": "kai", "class": "Character"},
                            {"characterId": "dancer", "class": "DecoCharacter", "defaultSkinId": "kaiBase",
                             "idleSequenceId": "sway"}])");
        reloadActorTables();

        player = std::make_shared<ZOPlayer>();
        Player::setCurrentPlayer(player);
        space = std::make_unique<Space>(player.get());
        space->getFloorPlan()->extendBounds({-8.0f, -8.0f}, {8.0f, 8.0f}, 0);
    }

    void TearDown() override
    {
        if (area) {
            area->cleanupNode();
            area->release();
            area = nullptr;
        }
        waitFor([] { return sg::Director::getInstance()->getTextureCache()->getOutstanding() == 0; });
        space.reset();
        Player::setCurrentPlayer(nullptr);
        player.reset();
        ConfigurationSet::getInstance().clear();
        BinaryConfiguration::getInstance().clear();
        Model3DConfigFactory::instance().reload();
        CharAnimSequenceFactory::instance().reload();
        reloadActorTables();
        CharacterSkinFactory::instance().reload();
        ViewTest::TearDown();
    }

    // The play area over the space, placed so that the tile (-1, -1) is drawn round the pixel
    // column 32 above row 8.
    HeroArea& makeArea()
    {
        area = new HeroArea(space.get());
        EXPECT_TRUE(area->init());
        sg::Camera* camera = sg::Camera::make();
        camera->initOrthographic(1000.0f, 1000.0f, -1000.0f, 1000.0f);
        area->attachChild(camera);
        camera->setPosition3D(sg::Vec3(-500.0f, -500.0f, 0.0f));
        camera->currentViewMatrix();
        area->useCamera(camera);
        area->setUniformScale(1.0f);
        area->setPosition3D(sg::Vec3(32.0f, 8.0f, 0.0f));
        return *area;
    }

    // Steps downloads, the task pool's completions and the scheduler until the condition holds.
    bool runUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 1500 && !condition(); ++i) {
            Download::detail::getQueue().step();
            tick(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    // Pixels of the frame that are neither black nor grey: the hero's wood colour.
    int colouredPixels() const
    {
        int count = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::vector<uint8_t> p = pixel(x, y);
                if (p[0] > 60 && p[0] > p[2] + 20) ++count;
            }
        return count;
    }

    ModelTest::BasicEnvironment<HeroesTest::HeroesTestGame> env;
    std::shared_ptr<ZOPlayer> player;
    std::unique_ptr<Space> space;
    HeroArea* area = nullptr;
};

TEST_F(HeroOnPlayAreaTest, AFactoryHeroStandsInItsIdleAndIsDrawn)
{
    const std::shared_ptr<ZOActor> hero = CharacterFactory::instance().newCharacterForId("kai");
    ASSERT_TRUE(std::dynamic_pointer_cast<Character>(hero));
    hero->applySkin();
    hero->setPosition(sg::Vec2(-1.0f, -1.0f));
    space->addActor(hero);

    // Its skin, its idle behaviour and its idle sequence.
    ASSERT_NE(hero->getSkin(), nullptr);
    EXPECT_EQ(hero->getSkin()->skinId(), "kaiBase");
    EXPECT_EQ(hero->getModelName(), "kaiModel");
    ASSERT_NE(hero->getCurrentBehavior(), nullptr);
    EXPECT_EQ(hero->getCurrentBehavior()->getName(), "kaiIdle");
    EXPECT_EQ(hero->getCurrentBehavior()->getType(), 1);
    ASSERT_EQ(hero->sequenceStack().size(), 1u);
    EXPECT_EQ(hero->currentSequence()->behaviorType(), 1);

    HeroArea& shown = makeArea();
    auto* sprite = dynamic_cast<PlaySprite*>(shown.findNodeForEntity(hero.get(), false));
    ASSERT_NE(sprite, nullptr) << "the play area made the hero's sprite";
    sprite->updatePosition();
    sprite->setVisibleRect(sg::Rect(), 1.0f);
    ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded; })) << "the skin's model loads";
    hero->passTime(0.1);
    drawFrame(&shown);
    EXPECT_GT(pixel(32, 20)[0], 60) << "the hero's wood-coloured model over its tile";
    EXPECT_GT(colouredPixels(), 20);
    EXPECT_EQ(pixel(2, 60), (std::vector<uint8_t>{0, 0, 0, 255})) << "and nothing far from it";
}

// The decorative character restarts its own idle sequence after an update that ends in its plain
// idle behaviour; while that sequence already stands on the stack it is not stacked again.
TEST_F(HeroOnPlayAreaTest, ADecorativeIdleSequenceIsStackedOnceWhileThePlainIdleIsCurrent)
{
    const auto dancer = std::dynamic_pointer_cast<DecoCharacter>(CharacterFactory::instance().newCharacterForId("dancer"));
    ASSERT_TRUE(dancer);
    dancer->applySkin();
    ASSERT_NE(dancer->idleSequence(), nullptr);
    ASSERT_EQ(dancer->sequenceStack().size(), 1u);

    for (int frame = 0; frame < 5; ++frame) {
        dancer->passTime(0.1);
        ASSERT_EQ(dancer->getCurrentBehavior()->getType(), 1) << "the blank idle sequence leaves the plain idle current";
    }
    ASSERT_EQ(dancer->sequenceStack().size(), 2u);
    EXPECT_EQ(dancer->currentSequence(), dancer->idleSequence());
    EXPECT_EQ(dancer->sequenceStack().back()->behaviorType(), 1) << "the skin's idle stays at the bottom";
}

}  // namespace
