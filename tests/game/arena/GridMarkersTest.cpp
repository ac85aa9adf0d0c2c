// The arena's grid markers: one per formation position at its grid locator under the
// environment, the active attacker's marker lit, an attack's targets flashing in waves a second
// apart, and the script actions' targeted fades.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaSceneFixture.h"
#include "combat/CombatArenaGridMarker.h"
#include "combat/CombatArenaPlayAreaNotes.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunnerTurn.h"
#include "support/FailureText.h"
#include "view/Model3D.h"

using namespace Vrn;
using namespace Vrn::Combat;
using Marker = ArenaPlayArea::GridMarker;

namespace {

class GridMarkersTest : public arenatest::ArenaSceneFixture {
protected:
    Marker& marker(int64_t uid)
    {
        Marker* found = area->findMarker(uid);
        EXPECT_NE(found, nullptr) << uid;
        return *found;
    }
    static bool shown(Model3D* model) { return model && model->isVisible() && model->getOpacity() == 255; }
    static bool hidden(Model3D* model) { return model && !model->isVisible() && model->getOpacity() == 0; }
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

    EXPECT_EQ(TestSupport::failure([&] { area->initGrid(*battle, *battle->runner()); }), "Existing grid isn't empty.");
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
    Ant* attacker = battle->runner()->findCombatant(hero);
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
    Ant* next = battle->runner()->findCombatant(goon);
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
