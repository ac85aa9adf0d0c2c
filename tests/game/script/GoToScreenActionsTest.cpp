// The go-to screen actions on a local player's campus: the upgrade screen of a lineage, the prize
// tab of the live event's hub, the hangouts hub and its unlock screen, the perks screen and the
// inventory drawer, with their reports and the hint for a campus without a hangouts hub.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionStage.h"
#include "Building.h"
#include "CharacterActionManager.h"
#include "DialogNotes.h"
#include "ZODialogManagerModals.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlaceable.h"

using namespace Vrn;

namespace {

class GoToScreenActionsTest : public ScriptTest::ActionStage {
protected:
    void SetUp() override
    {
        ActionStage::SetUp();
        placeables(R"({
            "hut1": {"id": "hut1", "class": "Building", "footprint": [1, 1], "upgrade": "hut2"},
            "hut2": {"id": "hut2", "class": "Building", "footprint": [1, 1], "upgrade": "hut3", "baseId": "hut1",
                     "isUpgrade": true},
            "hut3": {"id": "hut3", "class": "Building", "footprint": [1, 1], "progressionGateInfo": "hutGate",
                     "baseId": "hut1", "isUpgrade": true},
            "hub": {"id": "hub", "class": "HangoutsHub", "footprint": [1, 1]}})");
        section("CharacterAction", R"([{"actionId": "picnic", "type": 1, "eventId": "fair", "actionType": "Playspace",
                                              "leadAnimSequenceId": "picnicking"}])");
        CharacterActionManager::instance().reload();
        campus->addCharacter("hero");
        campus->addCharacter("mate");
    }
    void TearDown() override
    {
        ActionStage::TearDown();
        CharacterActionManager::instance().reload();
        ZOEventFactory::instance().reload();
        ZOEventManager::setEventStatus(ZOEventManager::EventStatus::Unset);
    }

    static void act(const std::string& name, const std::string& argument)
    {
        run(ZOActions::goToScreenActions(), name, argument);
    }

    // The screens pushed, as "Class(arguments)", emptied.
    static std::vector<std::string> pushed()
    {
        std::vector<std::string> seen;
        for (const auto& controller : manager().getViewControllers()) {
            auto* pending = dynamic_cast<PendingScreenVC*>(controller.get());
            std::string text = pending ? pending->className() + "(" : "?(";
            if (pending)
                for (size_t i = 0; i < pending->arguments().size(); ++i)
                    text += (i ? "," : "") + pending->arguments()[i];
            seen.push_back(text + ")");
        }
        manager().reset();
        return seen;
    }
};

using Texts = std::vector<std::string>;

TEST_F(GoToScreenActionsTest, TheUpgradeOfALineageActsOnItsFirstCampusBuilding)
{
    act("goToBuildingUpgrade", "hut1");
    EXPECT_TRUE(pushed().empty()) << "no building of the lineage";

    ZOPlaceable* hut = place("hut2");
    place("hut2");
    act("goToBuildingUpgrade", "hut1");
    act("goToBuildingUpgrade", "hut3");
    const std::string gated = "Vrn::GatedBuildingVC(" + detail::describeArgument(dynamic_cast<Building*>(hut)) + ")";
    EXPECT_EQ(pushed(), (Texts{gated, gated})) << "any id of the lineage; the next level is gated";
}

TEST_F(GoToScreenActionsTest, TheTopLevelShowsNothing)
{
    place("hut3");
    place("hut1");
    act("goToBuildingUpgrade", "hut1");
    EXPECT_TRUE(pushed().empty()) << "the first of the lineage is at its top";
}

TEST_F(GoToScreenActionsTest, AnUngatedUpgradeWithoutShopOfferShowsNothing)
{
    place("hut1");
    act("goToBuildingUpgrade", "hut1");
    EXPECT_TRUE(pushed().empty());
}

TEST_F(GoToScreenActionsTest, ThePrizeTabOfTheEventHubWithThePrizeWhenTheLadderListsIt)
{
    notes.follow<ShowEventHubNote>([](const ShowEventHubNote& n) { return n.text + "/" + n.secondId; });
    act("goToPrizeCrafter", "medal");
    EXPECT_TRUE(notes.take().empty()) << "no live event";

    section("ZOEvent", R"([{"eventId": "fair", "eventHubId": "hub", "eventPrizeLadderId": "ladder"}])");
    ZOEventFactory::instance().reload();
    section("ZOEventHubTab", R"([{"tabId": "shop", "hubId": "hub", "tabType": "Shop"},
                                 {"tabId": "other", "hubId": "elsewhere", "tabType": "Prize"},
                                 {"tabId": "hidden", "hubId": "hub", "tabType": "Prize", "activePredicate": "false"},
                                 {"tabId": "prizes", "hubId": "hub", "tabType": "Prize"},
                                 {"tabId": "late", "hubId": "hub", "tabType": "Prize"}])");
    section("ZOEventPrizeLadder", R"([{"prizeLadderId": "ladder", "prizeId": ["medal", "cup"]}])");
    section("ZOEventCurrency", R"([{"id": "tokens"}])");
    KestrinMessages::ZOEventManager saved;
    saved.set_current_event_id("fair");
    player->eventManager().load(saved);
    ASSERT_NE(player->eventManager().currentEvent(), nullptr);

    act("goToPrizeCrafter", "cup");
    act("goToPrizeCrafter", "statue");
    EXPECT_EQ(notes.take(), (Texts{"prizes/cup", "prizes/"}));
}

TEST_F(GoToScreenActionsTest, TheHangoutsHubTakesTheHeroesInCampusOrder)
{
    act("goToHangoutAction", "picnic:mate:hero:mate");
    act("goToHangoutAction", "picnic:hero");
    act("goToHangoutAction", "picnic:ghost");
    act("goToHangoutAction", "picnic");
    EXPECT_EQ(pushed(), (Texts{"Vrn::HangoutsHubVC(fair,picnic,hero,mate,,)", "Vrn::HangoutsHubVC(fair,picnic,hero,,,)",
                               "Vrn::HangoutsHubVC(fair,picnic,,,restoreLastPair,actionPicker)",
                               "Vrn::HangoutsHubVC(fair,picnic,,,restoreLastPair,actionPicker)"}));

    const int unknown = TestSupport::contentErrors("Id doesn't exist for action = '%s'");
    act("goToHangoutAction", "swim:hero");
    act("goToHangoutAction", "");
    EXPECT_EQ(TestSupport::contentErrors("Id doesn't exist for action = '%s'"), unknown + 2);
    EXPECT_TRUE(pushed().empty());
}

TEST_F(GoToScreenActionsTest, TheHangoutOrItsBuildingHintsAtTheHubWhenTheCampusHasNone)
{
    const int short_ = TestSupport::contentErrors("Expected at least 2 argument. Received = %zu");
    const int unknown = TestSupport::contentErrors("Id doesn't exist for action = '%s'");
    act("goToHangoutActionOrBuilding", "picnic");
    act("goToHangoutActionOrBuilding", "");
    EXPECT_EQ(TestSupport::contentErrors("Expected at least 2 argument. Received = %zu"), short_ + 2);
    act("goToHangoutActionOrBuilding", "swim:hub");
    EXPECT_EQ(TestSupport::contentErrors("Id doesn't exist for action = '%s'"), unknown + 1);

    act("goToHangoutActionOrBuilding", "picnic:hub:extra");
    EXPECT_EQ(env.game.actions, Texts{"hintTo(hintBuilding:hub)"});
    EXPECT_TRUE(pushed().empty());

    place("hub");
    act("goToHangoutActionOrBuilding", "picnic:hub");
    EXPECT_EQ(pushed(), Texts{"Vrn::HangoutsHubVC(fair,picnic,,,restoreLastPair,actionPicker)"});
}

TEST_F(GoToScreenActionsTest, UnlockAndPerksScreensTakeTheirPieces)
{
    act("goToHangoutCharacterUnlock", "second");
    act("goToHangoutCharacterUnlock", "second:friends:more");
    act("goToPerks", "hero");
    EXPECT_EQ(pushed(), (Texts{"Vrn::HangoutsCharacterUnlockVC(,second)",
                               "Vrn::HangoutsCharacterUnlockVC(friends,second)", "Vrn::BattlePerksVC(hero,)"}));

    act("goToInventoryItem", "sofa");
    EXPECT_TRUE(pushed().empty()) << "the HUD is not the root screen";
}

}  // namespace
