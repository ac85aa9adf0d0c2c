// What the dialog manager shows for alerts, purchases, buildings and characters: the push or
// queue, the class and the constructor arguments of each note's screen, the building-kind
// choice (also from a tap on a campus building), and the branches of the character, reveal,
// upgrade and relationship notes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ActionBusyDelegate.h"
#include "BuildingInfo.h"
#include "CSIBuilding.h"
#include "Character.h"
#include "CharacterActionBuildingProgressVC.h"
#include "CharacterActionVC.h"
#include "CharacterDialogViewController.h"
#include "CenterOnBuildingNote.h"
#include "DialogFixture.h"
#include "GoonCrafter.h"
#include "LootCache.h"
#include "PlaceableClassNames.h"
#include "RewardBox.h"
#include "Road.h"
#include "TeaserBuilding.h"
#include "TutorialProgress.h"
#include "ValueMappingFactory.h"
#include "ZOErrorModal.h"
#include "common/JsonMap.h"
#include "core/ActionPerformer.h"
#include "model/Goal.h"
#include "support/DialogueRecords.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "view/GenericModal.h"

using namespace Vrn;
using dialogtest::arg;

namespace {

// A building of the kind with an id, in its built state.
template <class Kind>
struct Placed : Kind {
    explicit Placed(const std::string& id = "b1") { this->setId(id); }
    void useInfo(BuildingInfo* info) { this->m_buildingInfo = info; }
};

class DialogAlertsTest : public dialogtest::DialogFixture {
protected:
    // The conversations the notes open.
    void SetUp() override
    {
        DialogFixture::SetUp();
        TestSupport::setDialogues(R"({"intro": {"dialogID": "intro", "nextDialogID": "end", "leftText": "Hello."},
            "spawned": {"dialogID": "spawned", "nextDialogID": "end", "leftText": "Here I am."},
            "talk": {"dialogID": "talk", "nextDialogID": "end", "rightText": "Well?"}})");
    }
    void TearDown() override
    {
        TestSupport::setDialogues({});
        DialogFixture::TearDown();
    }
    Character hero{"hero", sg::Vec2(1.0f, 1.0f)};
    Placed<Building> building;
};

TEST_F(DialogAlertsTest, EachNoteShowsItsScreenPushedOrQueuedWithItsArguments)
{
    Placed<LootCache> cache("cache");
    Placed<Debris> debris("debris");
    // The debris busy modal prices the other clearing's fast finish as soon as it shows.
    TestSupport::setSection("ValueMapping", R"([{"id": "FastFinish", "points": [0, 60], "values": [0, 6]}])");
    ValueMappingFactory::instance().reload();
    struct QuietDelegate : ActionBusyDelegate {
        void onBusyResolved() override {}
    } busyDelegate;
    ActionBusyDelegate* delegate = &busyDelegate;
    const Hangouts::ActionCompleted hangout{};
    const ConfirmPurchaseNote purchase{};
    expectRows({
        {"alert", [&] { return post(GenericAlertNote{"Title", "Text"}); }, "push", "Vrn::ZOErrorModal", {}},
        {"purchase", [&] { return post(purchase); }, "push", "Vrn::ConfirmPurchaseViewController", {arg(purchase)}},
        {"district", [&] { return post(ShowDistrictModalNote{nullptr}); }, "queue", "Vrn::DistrictModal", {"null"}},
        {"loot cache full", [&] { return post(LootCacheFullNote{&cache, "notEnoughStorage"}); }, "queue",
         "Vrn::LootCacheViewController", {arg(cache)}},
        {"dialogue", [&] { return post(ShowCharacterDialogNote{"intro"}); }, "queue",
         "Vrn::CharacterDialogViewController", {}},
        {"popup dialogue", [&] { return post(PopupCharacterDialogNote{&hero, "spawned", nullptr, false}); }, "push",
         "Vrn::CharacterDialogViewController", {}},
        {"skin shop", [&] { return post(ShowSkinShopNote{"hero"}); }, "queue", "Vrn::SkinShopViewController", {"hero"}},
        {"building actions", [&] { return post(ShowCharActionBuildingModalNote{&building}); }, "queue",
         "Vrn::CharacterActionBuildingProgressVC", {}},
        {"skin unlocked", [&] { return post(ShowSkinUnlockedNote{&hero, nullptr}); }, "queue",
         "Vrn::SkinUnlockRevealVC", {arg(hero), "null"}},
        {"revealed", [&] { return post(CharacterRevealedNote{&hero}); }, "push", "Vrn::PlaceholderCharacterRevealVC",
         {arg(hero)}},
        {"bribe", [&] { return post(ShowBriberyTooltipNote{&hero}); }, "queue", "Vrn::BribeViewController",
         {arg(&hero)}},
        {"hangout done", [&] { return post(hangout); }, "push", "Vrn::Hangouts::DialogRewardVC", {arg(hangout)}},
        {"info popup", [&] { return post(ShowBuildingInfoPopupNote{&building}); }, "queue", "Vrn::BuildingInfoVC",
         {arg(&building)}},
        {"busy hero", [&] { return post(ShowActionBusyModal{delegate, &hero, 3}); }, "push", "Vrn::ActionBusyModal",
         {arg(delegate), arg(&hero), "3"}},
        {"busy building", [&] { return post(ShowBuildingBusyModal{delegate, &building, 4}); }, "push",
         "Vrn::ActionBusyModal", {arg(delegate), arg(&building), "4"}},
        {"busy debris", [&] { return post(ShowDebrisBusyModal{delegate, &hero, &debris}); }, "push",
         "Vrn::DebrisBusyModal", {arg(delegate), arg(&hero), arg(&debris)}},
    });
}

TEST_F(DialogAlertsTest, TheScreensBuiltHereKeepWhatTheNoteGave)
{
    auto shown = post(GenericAlertNote{"Title", "Text"});
    ASSERT_EQ(shown.size(), 1u);
    auto* alert = dynamic_cast<ZOErrorModal*>(shown[0].controller.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Title");
    EXPECT_EQ(alert->message(), "Text");
    EXPECT_EQ(alert->buttonStyle(), 0);

    shown = post(ShowCharActionBuildingModalNote{&building});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(dynamic_cast<CharacterActionBuildingProgressVC&>(*shown[0].controller).building(), &building);

    shown = post(ShowCharacterDialogNote{"intro"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(dynamic_cast<CharacterDialogViewController&>(*shown[0].controller).dialogueId(), "intro");
}

TEST_F(DialogAlertsTest, OnlyFastFinishIsANamedModalAnyOtherNameIsReportedMissing)
{
    expectShown(post(ShowModalNote{&building, "fastFinish"}), "queue", "Vrn::FinishBuildingViewController");
    for (const std::string name : {"FastFinish", ""}) {
        SCOPED_TRACE(name);
        const auto shown = post(ShowModalNote{&building, name});
        expectShown(shown, "queue", "Vrn::GenericModal");
    }
}

TEST_F(DialogAlertsTest, EmptyDialogueIdsShowNothingAndLeaveTheCallbackUncalled)
{
    int calls = 0;
    EXPECT_TRUE(post(ShowCharacterDialogNote{""}).empty());
    EXPECT_TRUE(post(PopupCharacterDialogNote{&hero, "", [&] { ++calls; }, true}).empty());
    EXPECT_EQ(calls, 0);
}

// A tap on a built building of each kind, nobody inside: the screen its kind asks for.
TEST_F(DialogAlertsTest, TappingABuildingOnTheCampusOpensTheScreenOfItsKind)
{
    BuildingInfo hubInfo;
    hubInfo.className = PlaceableClass::kHangoutsHub;
    Placed<Building> hub("hub");
    hub.useInfo(&hubInfo);
    Placed<LootCache> cache("cache");
    Placed<TeaserBuilding> teaser("teaser");
    Placed<Debris> debris("debris");
    Placed<GoonCrafter> goons("goons");
    Placed<CraftBuilding> crafter("crafter");
    Placed<RewardBox> box("box");
    Placed<CSIBuilding> investigations("csi");
    struct Row {
        Building* tapped;
        std::string className;
        std::vector<std::string> arguments;
    };
    const Row rows[] = {
        {&cache, "Vrn::LootInventoryVC", {}},
        {&teaser, "Vrn::ClearAndFinishViewController", {arg(teaser)}},
        {&debris, "Vrn::ClearAndFinishViewController", {arg(debris)}},
        {&goons, "Vrn::GoonCrafterVC", {arg(goons), ""}},
        {&crafter, "Vrn::CrafterVC", {arg(crafter), ""}},
        // No running session and no featured modal of its own: the info popup.
        {&box, "Vrn::BuildingInfoVC", {arg(&box)}},
        {&investigations, "Vrn::InvestigationListVC", {arg(investigations)}},
        {&hub, "Vrn::HangoutsHubVC", {""}},
        {&building, "Vrn::BuildingInfoVC", {arg(&building)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tapped->getId());
        expectShown(post(ShowBuildingModalNote{row.tapped}), "queue", row.className, row.arguments);
    }

    // A built goon crafter's tap asks for its own screen, which waits behind the screen shown.
    manager().pushViewController(std::make_shared<dialogtest::HolderVC>(), false);
    const std::size_t waiting = manager().getQueuedViewControllers().size();
    Notif::NC<Notif::Generic>::instance().subscribe<ShowBuildingModalNote>(
        LifetimeCallback<void(const ShowBuildingModalNote&)>(
            [](hudtest::NoteLog& log, const ShowBuildingModalNote& note) { log.names.push_back(note.building->getId()); },
            notes));
    goons.onSelected(true);
    EXPECT_EQ(notes.count("goons"), 0);
    ASSERT_EQ(manager().getQueuedViewControllers().size(), waiting + 1);
    EXPECT_EQ(dialogtest::classOf(*manager().getQueuedViewControllers().back()), "Vrn::GoonCrafterVC");
}

TEST_F(DialogAlertsTest, CrafterNoteByBuildingKind)
{
    Placed<GoonCrafter> goons("goons");
    Placed<CraftBuilding> crafter("crafter");
    EXPECT_TRUE(post(ShowCrafterNote{nullptr, "recipe"}).empty());
    expectShown(post(ShowCrafterNote{&goons, "recipe"}), "queue", "Vrn::GoonCrafterVC", {arg(goons), "recipe"});
    expectShown(post(ShowCrafterNote{&crafter, "recipe"}), "queue", "Vrn::CrafterVC", {arg(crafter), "recipe"});
}

// The goal's dialogue gets the callback and the goal-viewed action; without one the action runs
// at once and then the callback.
TEST_F(DialogAlertsTest, GoalDialogueOrItsScriptAction)
{
    std::vector<std::string> actions;
    ActionPerformer::testing::clearActions();
    for (const char* name : {"markGoalViewed", "pinGoal"})
        ActionPerformer::addActions(
            {{name, [&actions, name](const std::string& argument) { actions.push_back(std::string(name) + " " + argument); }}});
    struct Case {
        const char* config;
        std::vector<std::string> actions;
        int callbacks;
        bool dialogue;
    };
    const Case cases[] = {
        {R"({"goal-id":"g1","start-slide-show":"talk"})", {}, 0, true},
        {R"({"goal-id":"g2","skipGoalView":true})", {"markGoalViewed g2"}, 1, false},
        {R"({"goal-id":"g3"})", {"pinGoal g3"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        actions.clear();
        Goal goal;
        goal.readConfig(JsonMap(c.config));
        int callbacks = 0;
        const auto shown = post(ShowGoalCharacterDialogNote{&goal, [&] { ++callbacks; }});
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(callbacks, c.callbacks);
        if (!c.dialogue) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].way, "push");
        auto& dialogue = dynamic_cast<CharacterDialogViewController&>(*shown[0].controller);
        EXPECT_EQ(dialogue.dialogueId(), "talk");
        EXPECT_EQ(dialogue.actionName(), "markGoalViewed");
        EXPECT_EQ(dialogue.actionArgument(), "g1");
    }
    ActionPerformer::testing::clearActions();
}

TEST_F(DialogAlertsTest, AnIdleHeroGetsItsActionScreenOnceWhileItIsQueued)
{
    const auto first = post(ShowCharActionModalNote{&hero, "tip", false, false});
    expectShown(first, "queue", "Vrn::CharacterActionVC");
    auto& screen = dynamic_cast<CharacterActionVC&>(*first[0].controller);
    EXPECT_EQ(screen.character(), &hero);
    EXPECT_EQ(screen.text(), "tip");
    EXPECT_TRUE(post(ShowCharActionModalNote{&hero, "tip", false, false}).empty());
}

TEST_F(DialogAlertsTest, AnUnlockWithoutTheDefaultSkinResumesThePausedQueue)
{
    manager().setQueuePaused(true);
    EXPECT_TRUE(post(CharacterUnlockedNote{&hero, false}).empty());
    EXPECT_FALSE(manager().isQueuePaused());
}

TEST_F(DialogAlertsTest, AShortLineageReportsTheRevealClosedInsteadOfShowingIt)
{
    Notif::NC<Notif::Generic>::instance().subscribe<TutorialProgressNote>(LifetimeCallback<void(const TutorialProgressNote&)>(
        [](hudtest::NoteLog& log, const TutorialProgressNote& note) { log.names.push_back(note.event + " " + note.parameter); },
        notes));
    EXPECT_TRUE(post(BuildingRevealedNote{&building}).empty());
    EXPECT_EQ(notes.count("upgradeVCClosed b1"), 1);
}

// Without a HUD as the root the upgrade request is dropped and counted; the progress modal it
// came from is shown again either way.
TEST_F(DialogAlertsTest, AnUpgradeRequestWithoutAHudIsDroppedWithACountedReport)
{
    const int before = TestSupport::contentErrors("Upgrade of '%s' asked for without a HUD; dropped");
    Notif::NC<Notif::Generic>::instance().subscribe<CenterOnBuildingNote>(LifetimeCallback<void(const CenterOnBuildingNote&)>(
        [](hudtest::NoteLog& log, const CenterOnBuildingNote& note) { log.names.push_back(note.reason); }, notes));
    CharacterActionBuildingProgressVC progress(building);
    EXPECT_TRUE(post(ShowUpgradeModalNote{&building, &progress}).empty());
    EXPECT_EQ(TestSupport::contentErrors("Upgrade of '%s' asked for without a HUD; dropped"), before + 1);
    EXPECT_EQ(notes.count("inProgressModal"), 1);
}

TEST_F(DialogAlertsTest, CelebrationsByEntityKind)
{
    auto* delegate = reinterpret_cast<EntityUpgradeDelegate*>(&building);
    Road road;
    EXPECT_TRUE(post(ShowUpgradeCelebratoryModalNote{nullptr, delegate, false}).empty());
    EXPECT_TRUE(post(ShowUpgradeCelebratoryModalNote{&road, delegate, false}).empty());
    expectShown(post(ShowUpgradeCelebratoryModalNote{&hero, delegate, true}), "push", "Vrn::CharacterUpgradeRevealVC",
                {arg(hero), arg(delegate)});
    expectShown(post(ShowUpgradeCelebratoryModalNote{&hero, delegate, false}), "push", "Vrn::CharacterLevelUpVC",
                {arg(delegate), arg(hero)});
    expectShown(post(ShowUpgradeCelebratoryModalNote{&building, delegate, false}), "push", "Vrn::BuildingUpgradeVC",
                {arg(delegate), arg(building)});
}

TEST_F(DialogAlertsTest, ARelationshipLevelNeedsTwoCharacters)
{
    Hangouts::RelationshipLeveledUp note;
    note.characters = {std::make_shared<Character>("a", sg::Vec2())};
    EXPECT_NE(TestSupport::failure([&] { Notif::NC<Notif::Generic>::instance().post(note); })
                  .find("Relationship size = 1, expected at least 2."),
              std::string::npos);
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_TRUE(manager().getQueuedViewControllers().empty());

    note.characters.insert(std::make_shared<Character>("b", sg::Vec2()));
    expectShown(post(note), "queue", "Vrn::HangoutsLevelupVC::Default", {arg(note)});
    note.isMaxLevel = true;
    expectShown(post(note), "queue", "Vrn::HangoutsLevelupVC::Max", {arg(note)});
}

}  // namespace
