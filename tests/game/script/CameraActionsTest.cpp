// The camera and navigation actions on the local player's campus under a campus play area: the
// camera's placement and zoom, and the go-to pans, follows and hero screens.

#include "../playarea/CameraStage.h"

#include <memory>
#include <string>
#include <vector>

#include "BattlePerkLockStyleFactory.h"
#include "Building.h"
#include "Character.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "DialogNotes.h"
#include "HookGame.h"
#include "HudNotes.h"
#include "ZOActions.h"
#include "ZOPlayer.h"
#include "deco/DecoGameInterface.h"
#include "model/GoalManager.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "support/LogCapture.h"
#include "support/LocalPlayer.h"

using namespace Vrn;
using Vrn::TestSupport::contentErrors;

namespace PlayAreaTest {
namespace {

// The play-space game of the test: the play area is the stage's.
struct CameraGame : ModelTest::BasicTestGame<DecoGameInterface> {
    TooltipFactory* getTooltipFactory() override { return nullptr; }
    DecoPlayArea* createPlayArea(std::shared_ptr<Player>) override { return nullptr; }
    bool hasPlayArea() override { return area != nullptr; }
    DecoPlayArea* getPlayArea() override { return area ? area : DecoGameInterface::getPlayArea(); }
    bool performAction(const std::string& name, const std::string& arguments) override
    {
        return ZOActions::handleAction(name, arguments);
    }
    DecoPlayArea* area = nullptr;
};

const std::string kSep(1, ZOActions::kUnitSeparator);

class CameraActionsTest : public CameraStage {
protected:
    void SetUp() override
    {
        CameraStage::SetUp();
        dropArea();
        ActionPerformer::testing::clearActions();
        ZOActions::mergeTable(ZOActions::cameraActions());
        PlayerLevelManager::getInstance().buildLevels(
            JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"), JsonArray("[]"));
        // "kai" waits for a bribe that has not started: locked. "ren" has no bribe: unlocked.
        goals.add(R"({"goal-id": "bribe"})");
        GoalManager::getInstance().configReady();
        section("CharacterSkin", R"({"kaiBase": {"skinId": "kaiBase", "characterId": "kai"},
                                     "renBase": {"skinId": "renBase", "characterId": "ren"}})");
        CharacterSkinFactory::instance().reload();
        section("CharacterEarlyUnlock", "[]");
        section("BattlePerkLockStyle", "[]");
        section("Character", R"([{"characterId": "kai", "class": "Character", "briberyId": "bribe"},
                                 {"characterId": "ren", "class": "Character"}])");
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        BattlePerkLockStyleFactory::instance().reload();

        player = Vrn::TestSupport::loadLocalPlayer();
        here().floorPlan().addSquares(0, 0, 20, 20, 0);
        makeArea(&here());
        env.game.area = area;

        notes.follow<PanInfoStruct>("pan", [this](const PanInfoStruct& pan) { pans.push_back(pan.panConfigName); });
        notes.follow<CloseShopNote>("closeShop");
        notes.follow<ShowCharActionModalNote>("heroScreen", [this](const ShowCharActionModalNote& note) {
            heroScreens.push_back(note.character->getId() + "/" + note.text + "/" + (note.centerCamera ? "1" : "0"));
        });
    }
    void TearDown() override
    {
        env.game.area = nullptr;
        dropArea();
        Player::setCurrentPlayer(nullptr);
        player.reset();
        CameraStage::TearDown();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        BattlePerkLockStyleFactory::instance().reload();
        CharacterSkinFactory::instance().reload();
        ActionPerformer::testing::clearActions();
    }

    Campus& here() const { return player->currentCampus(); }
    static void perform(const char* name, const std::string& argument = {})
    {
        ActionPerformer::performAction(name, argument);
    }
    Building* putOnCampus(const std::string& id, float x, float y)
    {
        auto* building = dynamic_cast<Building*>(ZOPlaceableManager::instance().newObjectForId(id));
        building->setCampus(&here());
        building->setPosition({x, y});
        here().addPlaceable(building);
        return building;
    }
    std::shared_ptr<Character> hero(const std::string& id)
    {
        here().addCharacter(id);
        return here().findCharacterById(id);
    }
    const Entity* tapAwayTarget() const { return area->tapAwayPan() ? area->tapAwayPan()->entity : nullptr; }

    ModelTest::BasicEnvironment<CameraGame> env;
    ModelTest::JsonGoalFactory goals;
    std::shared_ptr<ZOPlayer> player;
    NoteLog notes;
    std::vector<std::string> pans;
    std::vector<std::string> heroScreens;
};

TEST_F(CameraActionsTest, SetCameraPosJumpsToThePoint)
{
    struct Case {
        std::string argument;
        float x;
        float y;
    };
    const Case cases[] = {
        {"4 9", 4.0f, 9.0f},
        {"12.5", 12.5f, 0.0f},
        {"4" + kSep, 4.0f, 0.0f},
        {"a" + kSep + "3" + kSep + "99", 0.0f, 3.0f},
        {"", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        std::vector<PanInfoStruct> seen;
        NoteLog log;
        log.follow<PanInfoStruct>("pan", [&](const PanInfoStruct& pan) { seen.push_back(pan); });
        perform("setCameraPos", c.argument);
        ASSERT_EQ(seen.size(), 1u) << c.argument;
        EXPECT_EQ(seen[0].position.x, c.x) << c.argument;
        EXPECT_EQ(seen[0].position.y, c.y) << c.argument;
        EXPECT_EQ(seen[0].zoom, 1.0f);
        EXPECT_EQ(seen[0].duration, 0.0f);
    }
}

TEST_F(CameraActionsTest, ZoomLevelsAndTheSavedZoom)
{
    perform("setZoomLevel", "");
    EXPECT_FLOAT_EQ(camera->getZoom(), 40.0f);
    EXPECT_FLOAT_EQ(area->savedZoom(), 40.0f);
    perform("setZoomLevel", "55x");
    EXPECT_FLOAT_EQ(area->savedZoom(), 55.0f);
    EXPECT_EQ(failure([] { perform("setZoomLevel", "wide"); }), "Invalid conversion from 'wide'");

    // Clamped to the camera's minimum; the saved level stays until saved.
    perform("setCameraZoom", "5" + kSep + "70");
    EXPECT_FLOAT_EQ(camera->getZoom(), 22.0f);
    EXPECT_FLOAT_EQ(area->savedZoom(), 55.0f);
    perform("saveZoomLevel");
    EXPECT_FLOAT_EQ(area->savedZoom(), 22.0f);

    perform("setCamera", R"({"zoom": "60"})");
    EXPECT_FLOAT_EQ(camera->getZoom(), 22.0f);
    perform("setCamera", R"({"zoom": 60, "center": [100, 0, 300]})");
    EXPECT_FLOAT_EQ(area->savedZoom(), 60.0f);
    EXPECT_FLOAT_EQ(camera->getTarget().x, 100.0f);
    EXPECT_FLOAT_EQ(camera->getTarget().z, 300.0f);
    EXPECT_EQ(failure([] { perform("setCamera", R"({"center": [1, 2]})"); }),
              "Constructing a point with less than 3 elements. [node=center]");

    perform("resetCamera");
    EXPECT_FLOAT_EQ(area->savedZoom(), 54.0f);
    EXPECT_FLOAT_EQ(camera->getTarget().x, ZOPlayArea::startCameraTarget().x);
    EXPECT_FLOAT_EQ(camera->getTarget().z, ZOPlayArea::startCameraTarget().z);
}

TEST_F(CameraActionsTest, GoToPlaceablePansToTheFirstAndAlwaysClosesTheShop)
{
    Building* first = putOnCampus("quad", 2.0f, 2.0f);
    putOnCampus("quad", 10.0f, 10.0f);
    perform("goToPlaceable", "quad");
    EXPECT_EQ(pans, std::vector<std::string>{"goButton"});
    EXPECT_EQ(tapAwayTarget(), first);
    perform("goToPlaceable", "nothing");
    EXPECT_EQ(pans.size(), 1u);
    EXPECT_EQ(notes.count("closeShop"), 2);
}

TEST_F(CameraActionsTest, GoToHeroes)
{
    const std::shared_ptr<Character> ren = hero("ren");
    const std::shared_ptr<Character> kai = hero("kai");
    ASSERT_TRUE(ren && kai);
    ASSERT_EQ(ren->unlockState(), Character::Unlocked);
    ASSERT_NE(kai->unlockState(), Character::Unlocked);

    // An idle hero: one go-to pan.
    perform("goToCharacter", "ren");
    EXPECT_EQ(pans, std::vector<std::string>{"goButton"});
    EXPECT_EQ(tapAwayTarget(), ren.get());

    // The hero's screen for an unlocked hero; the go-to pan for a locked one.
    perform("goToCharacterAction", "ren" + kSep + "dance");
    perform("goToCharacterAction", "ren" + kSep + "dance" + kSep + "1");
    perform("goToCharacterActionOrFollow", "ren" + kSep + "dance");
    perform("goToCharacterActionOrFollow", "ren" + kSep + "dance" + kSep + "1");
    perform("goToCharacterActionOrFollow", "ren" + kSep + "dance" + kSep + "true");
    perform("goToCharacterActionOrFollow", "ren");
    EXPECT_EQ(heroScreens, (std::vector<std::string>{"ren/dance/0", "ren/dance/0", "ren/dance/1", "ren/dance/0"}));
    perform("goToCharacterActionOrFollow", "kai" + kSep + "dance" + kSep + "1");
    perform("goToCharacterFollow", "kai");
    EXPECT_EQ(pans.size(), 3u);
    EXPECT_EQ(tapAwayTarget(), kai.get());
    EXPECT_EQ(heroScreens.size(), 4u);

    // An unlocked hero is followed, keeping the saved zoom.
    perform("goToCharacterFollow", "ren");
    EXPECT_TRUE(ren->isFollowingCamera());
    perform("unfollowCharacter", "ren");
    EXPECT_TRUE(ren->isStopFollowRequested() || !ren->isFollowingCamera());
    perform("followCharacter", "nobody");
}

TEST_F(CameraActionsTest, MissingTargetsReportOrStayQuiet)
{
    const int character = contentErrors("Tried to go to a character that doesn't exist %s");
    const int squatter = contentErrors("Tried to go to a squatter that doesn't exist %s");
    const int latcher = contentErrors("goToLatcher tried to go to a latcher that doesn't exist %s");
    perform("goToCharacter", "ghost");
    perform("goToSquatter", "ghost");
    perform("goToLatcher", "ghost");
    EXPECT_EQ(contentErrors("Tried to go to a character that doesn't exist %s"), character + 1);
    EXPECT_EQ(contentErrors("Tried to go to a squatter that doesn't exist %s"), squatter + 1);
    EXPECT_EQ(contentErrors("goToLatcher tried to go to a latcher that doesn't exist %s"), latcher + 1);

    for (const char* name : {"goToCharacterAction", "goToCharacterFollow", "goToClearingDebris",
                             "goToLockedDistrict", "followCharacterAtZoom", "unfollowCharacter"})
        perform(name, "ghost" + kSep + "x");
    EXPECT_TRUE(pans.empty());
    EXPECT_TRUE(heroScreens.empty());
}

}  // namespace
}  // namespace PlayAreaTest
