// The arena's grid markers: one per formation position at its grid locator under the
// environment, the active attacker's marker lit, an attack's targets flashing in waves a second
// apart, and the script actions' targeted fades.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "CameraManager.h"
#include "../../view/ModelTestSupport.h"
#include "combat/CombatArenaGridMarker.h"
#include "combat/CombatArenaPlayAreaNotes.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunnerTurn.h"
#include "core/BinaryConfiguration.h"
#include "support/FailureText.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"

using namespace Vrn;
using namespace Vrn::Combat;
using Marker = ArenaPlayArea::GridMarker;

namespace {

// The environment carries the grid locators (stored at half their position); every grid model
// is one small mesh.
const char* const kModels = R"({
  "arena_env": {"name": "arena_env", "jsonData": [{"mesh": "grid.obj"}], "locators": {"actionSlots": [
      {"name": "g_p1", "position": [2, 4, 6], "direction": [1, 0]},
      {"name": "g_e1", "position": [-8, 0, 10], "direction": [0, 1]}]}},
  "occ": {"name": "occ", "jsonData": [{"mesh": "grid.obj"}]},
  "act": {"name": "act", "jsonData": [{"mesh": "grid.obj"}]},
  "tgt": {"name": "tgt", "jsonData": [{"mesh": "grid.obj"}]},
  "heal": {"name": "heal", "jsonData": [{"mesh": "grid.obj"}]}})";

class GridMarkersTest : public arenatest::ArenaFixture {
protected:
    void SetUp() override
    {
        ArenaFixture::SetUp();
        modeltest::installShaderSources();
        modeltest::loadSections();
        modeltest::writeMeshFile("grid.obj", {"plate"});
        modeltest::addModelConfigs(kModels);
    }
    void TearDown() override
    {
        if (area) {
            if (area->getCombatCamera()) CameraManager::instance().popCamera(area->getCombatCamera());
            area->detachFromParentWithCleanup(true);
        }
        ArenaFixture::TearDown();
        BinaryConfiguration::getInstance().clear();
        Model3DConfigFactory::instance().reload();
    }

    // A scripted battle on the grid, its play area set up and drawn in the running scene; "e1"
    // has no healing model.
    void start()
    {
        loadScripted(R"(, "env": "arena_env")");
        TestSupport::setSection("CombatFormation", R"({
            "p1": {"id": "p1", "activeLoc": "loc_p1", "gridLoc": "g_p1", "occupiedGridModel": "occ",
                   "vacantGridModel": "vac", "activeGridModel": "act", "targetedGridModel": "tgt",
                   "healingGridModel": "heal"},
            "e1": {"id": "e1", "activeLoc": "loc_e1", "gridLoc": "g_e1", "occupiedGridModel": "occ",
                   "activeGridModel": "act", "targetedGridModel": "tgt"}})");
        FormationInfoFactory::instance().reload();
        arena = std::make_shared<ArenaSpace>(*player);
        area = std::make_unique<ArenaPlayArea>(arena.get(), 2);
        ASSERT_TRUE(area->init());
        game.area = area.get();
        scene->attachChild(area.get());
        arena->initCombat("arena", {}, 99, true, boosts);
        ASSERT_TRUE(downloadUntil([&] { return !arena->isLoading(); }));
        silenceRunner();
        ASSERT_TRUE(area->isInitialized());
        for (const auto& [key, slot] : arena->runner()->slots()) {
            if (slot.position && slot.position->m_id == "p1") hero = slot.uid;
            if (slot.position && slot.position->m_id == "e1") goon = slot.uid;
        }
    }
    Marker& marker(int64_t uid)
    {
        Marker* found = area->findMarker(uid);
        EXPECT_NE(found, nullptr) << uid;
        return *found;
    }
    static bool shown(Model3D* model) { return model && model->isVisible() && model->getOpacity() == 255; }
    static bool hidden(Model3D* model) { return model && !model->isVisible() && model->getOpacity() == 0; }
    void frames(float seconds)
    {
        tick(0.0f);
        for (float left = seconds; left > 1e-4f; left -= 0.05f) tick(0.05f);
    }

    int64_t hero = -1;
    int64_t goon = -1;
};

TEST_F(GridMarkersTest, OneMarkerPerPositionAtItsGridLocatorUnderTheEnvironment)
{
    start();
    ASSERT_EQ(area->gridMarkers().size(), 2u);
    ASSERT_NE(area->environment(), nullptr);
    Marker& mine = marker(hero);
    EXPECT_EQ(mine.getParentNode(), area->environment());
    // Locator (1, 2, 3): the second and third coordinates change places.
    EXPECT_LT(mine.getPosition3D().distance(sg::Vec3(1.0f, 3.0f, 2.0f)), 1e-4f);
    EXPECT_NEAR(mine.getRotation3D().y, 90.0f, 0.1f) << "turned along +x";
    EXPECT_LT(marker(goon).getPosition3D().distance(sg::Vec3(-4.0f, 5.0f, 0.0f)), 1e-4f);

    EXPECT_TRUE(mine.isOccupied());
    EXPECT_TRUE(shown(mine.occupancyModel()));
    EXPECT_EQ(mine.occupancyModel()->getName(), "occ");
    EXPECT_TRUE(hidden(mine.activeModel()));
    EXPECT_TRUE(hidden(mine.targetedModel()));
    EXPECT_TRUE(hidden(mine.healingModel()));
    EXPECT_EQ(marker(goon).healingModel(), nullptr) << "a model without a name is skipped";

    EXPECT_EQ(TestSupport::failure([&] { area->initGrid(*arena, *arena->runner()); }), "Existing grid isn't empty.");
}

TEST_F(GridMarkersTest, AGridLocatorMissingFromTheArenaIsFatal)
{
    // The plain arena has no environment model, so no locators.
    loadScripted();
    startScripted();
    ArenaPlayArea probe(arena.get(), 2);
    EXPECT_EQ(TestSupport::failure([&] { probe.initGrid(*arena, *arena->runner()); }),
              "Missing locator for id = 'loc_p1'");
}

TEST_F(GridMarkersTest, TheActiveAttackersMarkerFadesInItsActiveModelAndTheOthersReturnToRest)
{
    start();
    Ant* attacker = arena->runner()->findCombatant(hero);
    ASSERT_NE(attacker, nullptr);
    const Turn turn(1, attacker);
    marker(goon).targetedModel()->setVisible(true);
    marker(goon).targetedModel()->setOpacity(255);
    arenatest::centre().post(UI::ActiveAttackerChanged{&turn, nullptr});

    EXPECT_TRUE(hidden(marker(hero).occupancyModel())) << "at once";
    frames(0.0f);
    EXPECT_TRUE(marker(hero).activeModel()->isVisible());
    EXPECT_TRUE(shown(marker(goon).occupancyModel()));
    EXPECT_TRUE(hidden(marker(goon).targetedModel())) << "targeted models hidden at once";
    frames(0.35f);
    EXPECT_TRUE(shown(marker(hero).activeModel())) << "faded in over 0.3 s";
    EXPECT_TRUE(hidden(marker(goon).activeModel()));

    // The next attacker: the earlier one's active model fades out, its occupancy is back at once.
    Ant* next = arena->runner()->findCombatant(goon);
    const Turn other(2, next);
    arenatest::centre().post(UI::ActiveAttackerChanged{&other, nullptr});
    EXPECT_TRUE(shown(marker(hero).occupancyModel()));
    EXPECT_TRUE(marker(hero).activeModel()->isVisible()) << "still fading out";
    frames(0.35f);
    EXPECT_TRUE(hidden(marker(hero).activeModel()));
    EXPECT_TRUE(shown(marker(goon).activeModel()));
}

TEST_F(GridMarkersTest, AttackTargetsFlashInWavesAndTheOccupancyModelsReturnAfterThem)
{
    start();
    const ArenaPlayArea::TargetLists lists = {
        {{ReactionType::Damage, goon}, {ReactionType::Damage, 424242}},
        {{ReactionType::Heal, hero}, {ReactionType::DispelAlly, goon}},
    };
    EXPECT_EQ(area->showAttackTargets(lists), 2.0f);
    EXPECT_TRUE(hidden(marker(goon).occupancyModel())) << "a target's marker drops its occupancy at once";
    EXPECT_TRUE(hidden(marker(hero).occupancyModel()));

    frames(0.3f);
    EXPECT_TRUE(marker(goon).targetedModel()->isVisible()) << "the first wave at once";
    EXPECT_FALSE(marker(hero).healingModel()->isVisible()) << "the second wave waits a second";
    frames(1.0f);
    EXPECT_FALSE(marker(goon).targetedModel()->isVisible()) << "its flash is over; a dispel flashes nothing";
    EXPECT_TRUE(marker(hero).healingModel()->isVisible());
    EXPECT_FALSE(marker(hero).occupancyModel()->isVisible());
    frames(1.1f);
    EXPECT_TRUE(shown(marker(hero).occupancyModel())) << "back after two seconds";
    EXPECT_TRUE(shown(marker(goon).occupancyModel()));
    EXPECT_FALSE(marker(hero).healingModel()->isVisible());

    EXPECT_EQ(area->showAttackTargets({}), 0.0f) << "no lists take no time";
}

TEST_F(GridMarkersTest, GridTargetNotesFadeOnlyTheTargetedModelsOfTheListedPositions)
{
    start();
    arenatest::centre().post(Event::ShowGridTargets{{goon, 424242}});
    Model3D* targeted = marker(goon).targetedModel();
    ASSERT_NE(targeted->findActionWithTag(55), nullptr);
    frames(0.0f);
    EXPECT_TRUE(targeted->isVisible());
    EXPECT_FALSE(marker(hero).targetedModel()->isVisible());
    frames(0.1f);
    // Again: the running fade is replaced, not doubled.
    arenatest::centre().post(Event::ShowGridTargets{{goon}});
    frames(0.25f);
    EXPECT_TRUE(shown(targeted));
    EXPECT_EQ(targeted->findActionWithTag(55), nullptr);
    EXPECT_TRUE(shown(marker(goon).occupancyModel())) << "the other models stay";

    arenatest::centre().post(Event::HideGridTargets{{goon}});
    EXPECT_TRUE(targeted->isVisible());
    frames(0.25f);
    EXPECT_TRUE(hidden(targeted));
}

}  // namespace
