// The debris modals on the headless stage: the clear-and-finish modal's panels, its closing
// rules and its smasher check, and the debris busy modal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionBusyDelegate.h"
#include "DebrisModalStage.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "ClearAndFinishViewController.h"
#include "ClearAndFinishViewControllerImpl.h"
#include "Debris.h"
#include "DebrisBusyModal.h"
#include "LootFactory.h"
#include "Price.h"
#include "PriceFactory.h"
#include "TeaserBuilding.h"
#include "ValueMappingFactory.h"
#include "ZOCurrencies.h"
#include "DialogNotes.h"
#include "SequenceCoordinator.h"
#include "common/DurationFormat.h"
#include "common/Notif/NC.h"
#include "model/WalletPrice.h"
#include "support/FailureText.h"
#include "support/LocalTexts.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"

using namespace Vrn;

namespace {

// A teaser whose repair costs nothing and takes 90 s; it counts its repair requests.
struct TestTeaser : TeaserBuilding {
    int32_t repairTime() const override { return 90; }
    const Price* clearPrice() const override { return &free; }
    std::string unlockTitle() const override { return title; }
    void requestClear() override { ++requests; }
    Price free;
    std::string title;
    int requests = 0;
};

struct CountingDelegate : ActionBusyDelegate {
    void onBusyResolved() override { ++resolved; }
    int resolved = 0;
};

class DebrisModalTest : public CampusEdit::DebrisModalStage {
protected:
    void SetUp() override
    {
        DebrisModalStage::SetUp();
        PlayAreaTest::section("Placeable", R"({
            "rubble": {"id": "rubble", "class": "Debris", "footprint": [1, 1], "priceId": "p500", "clearTime": 100},
            "heap": {"id": "heap", "class": "Debris", "footprint": [2, 2], "priceId": "p500", "clearTime": 100}})");
        PlayAreaTest::section("Buildings", "{}");
        PlayAreaTest::section("TileMapping", R"([{"modelId": "road_tile"}])");
        PlayAreaTest::section("Price", R"([{"priceId": "p500", "currencyName": ["regular"], "currencyAmount": [500]},
            {"priceId": "ore3", "lootId": ["ore"], "lootAmount": [3]},
            {"priceId": "twoMaterials", "lootId": ["ore", "wood"], "lootAmount": [1, 1]}])");
        PlayAreaTest::section("LootItem", R"([{"lootId": "ore"}, {"lootId": "wood"}])");
        // Free for the last second, then up to ten premium a minute.
        PlayAreaTest::section("ValueMapping", R"([{"id": "FastFinish", "points": [0, 1, 60], "values": [0, 0, 10]}])");
        PlayAreaTest::section("CurrencyThreshold", R"([{"amount": 100}])");
        PlayAreaTest::section("ShardThreshold", R"([{"amount": 10}])");
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        PriceFactory::instance().reload();
        LootFactory::instance().reload();
        ValueMappingFactory::instance().reload();
        ZOCurrencies::instance().init();
    }
    Debris* debris(const std::string& id = "rubble", float x = 2.0f)
    {
        return dynamic_cast<Debris*>(put(id, x, 2.0f));
    }
    // The modal shown and filled.
    template <class Entity>
    std::shared_ptr<ClearAndFinishViewController> show(Entity* entity)
    {
        auto modal = std::make_shared<ClearAndFinishViewController>(entity);
        manager().pushViewController(modal, false);
        EXPECT_TRUE(waitFor([&] { return modal->getView() && label(*modal, "label_cost") != nullptr; }));
        return modal;
    }
    static bool shown(const ViewController& modal)
    {
        for (const auto& controller : manager().getViewControllers())
            if (controller.get() == &modal) return true;
        return false;
    }

    TestSupport::LocalTexts texts{R"({"GAME_FF_FREE_COST": {"en_US": "Free"},
        "FINISH_DEBRIS_TITLE_TOKEN": {"en_US": "Clear"}, "REPAIR_WEENIE_TITLE_TOKEN": {"en_US": "Repair"}, "CLEAR_DEBRIS_TITLE_TOKEN": {"en_US": "Clearing"},
        "CHAR_DEBRIS_BUSY_TITLE": {"en_US": "%s is busy"}, "CHAR_DEBRIS_BUSY_DESC": {"en_US": "%s clears"}})"};
};

TEST_F(DebrisModalTest, RequirementsShowHaveOverNeedAndPayingStartsTheClearing)
{
    Debris* rubble = debris();
    ASSERT_NE(rubble, nullptr);
    player->addCurrencies(WalletPrice("regular", 120));
    auto modal = show(rubble);
    EXPECT_EQ(label(*modal, "label_task_name", "requirements")->getText(), "Clear");
    EXPECT_EQ(label(*modal, "label_cost", "requirements")->getText(), "120/500");
    EXPECT_FALSE(AugmentedNode::findChild<View>(modal->getView(), "in_progress")->isVisible());

    player->addCurrencies(WalletPrice("regular", 1080));
    modal->showRequirements("FINISH_DEBRIS_TITLE_TOKEN", rubble->clearTime(), rubble->clearPrice());
    EXPECT_EQ(label(*modal, "label_cost", "requirements")->getText(), "500/500") << "currencies are capped at the cost";
    modal->onClear();
    EXPECT_TRUE(rubble->isClearing());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 700);
    EXPECT_FALSE(shown(*modal));
}

TEST_F(DebrisModalTest, TheRequirementsPanelIsDrawnOnTheHeadlessContext)
{
    auto modal = show(debris());
    ASSERT_TRUE(waitFor([&] { return panelDrawnAt(10, 10); })) << "the modal's panel is not drawn";
}

TEST_F(DebrisModalTest, OneMaterialShowsWhatIsOwnedUncappedAndMoreThanOneIsFatal)
{
    player->addLootDefault("ore", 7);
    auto modal = show(debris());
    modal->showRequirements("FINISH_DEBRIS_TITLE_TOKEN", 60, PriceFactory::instance().getConfig("ore3"));
    EXPECT_EQ(label(*modal, "label_cost", "requirements")->getText(), "7/3");
    EXPECT_EQ(TestSupport::failure([&] {
                  modal->showRequirements("FINISH_DEBRIS_TITLE_TOKEN", 60, PriceFactory::instance().getConfig("twoMaterials"));
              }),
              "Too many materials required for debris clearing - UI only supports 1");
}

TEST_F(DebrisModalTest, InProgressCountsDownAndClosesOnItsOwnEndNoteOnly)
{
    Debris* rubble = debris();
    Debris* other = debris("rubble", 5.0f);
    rubble->restartClearTimer(false, 0.2);
    auto modal = show(rubble);
    EXPECT_EQ(label(*modal, "label_task_name", "in_progress")->getText(), "Clearing");
    modal->refreshInProgress(0.0);
    EXPECT_EQ(label(*modal, "label_time", "in_progress")->getText(), formatDuration(1, "%Cu %Cu %Cu %Cu", true));

    Notif::NC<Notif::Generic>::instance().post(DebrisEndedClearNote{other});
    EXPECT_TRUE(shown(*modal));
    Notif::NC<Notif::Generic>::instance().post(DebrisEndedClearNote{rubble});
    EXPECT_FALSE(shown(*modal));

    // Still waiting in the queue: gone all the same.
    auto queued = std::make_shared<ClearAndFinishViewController>(rubble);
    manager().pushViewController(std::make_shared<ViewController>(), false);
    manager().queueViewController(queued);
    ASSERT_EQ(manager().queuedCount(), 1u);
    Notif::NC<Notif::Generic>::instance().post(DebrisEndedClearNote{rubble});
    EXPECT_EQ(manager().queuedCount(), 0u);
}

TEST_F(DebrisModalTest, AFullBarClosesTheModal)
{
    Debris* rubble = debris();
    rubble->restartClearTimer(false, 1.0);
    auto modal = show(rubble);
    ASSERT_TRUE(shown(*modal));
    rubble->passTime(2.0);
    run(0.1f);
    EXPECT_FALSE(shown(*modal));
}

TEST_F(DebrisModalTest, TheBusyModalFallsBackToTheGenericTextsAndTellsItsDelegateWhenTheClearingEnds)
{
    Debris* rubble = debris();
    rubble->restartClearTimer(false, 50.0);
    Character hero("hero", sg::Vec2(1.0f, 1.0f));
    CountingDelegate delegate;
    auto modal = std::make_shared<DebrisBusyModal>(&delegate, &hero, rubble);
    manager().pushViewController(modal, false);
    ASSERT_TRUE(waitFor([&] { return modal->getView() && label(*modal, "label_title") != nullptr; }));
    run(0.05f);
    EXPECT_NE(label(*modal, "label_title")->getText().find("is busy"), std::string::npos);
    Notif::NC<Notif::Generic>::instance().post(DebrisEndedClearNote{rubble});
    EXPECT_EQ(delegate.resolved, 1);
    EXPECT_FALSE(shown(*modal));
}

TEST_F(DebrisModalTest, TheBusyModalShowsAFreeFinishAndItsCloseButtonCallsNoDelegate)
{
    Debris* rubble = debris();
    rubble->restartClearTimer(false, 0.4);
    Character hero("hero", sg::Vec2(1.0f, 1.0f));
    CountingDelegate delegate;
    auto modal = std::make_shared<DebrisBusyModal>(&delegate, &hero, rubble);
    manager().pushViewController(modal, false);
    ASSERT_TRUE(waitFor([&] { return modal->getView() && label(*modal, "label_price") != nullptr; }));
    EXPECT_EQ(label(*modal, "label_price")->getText(), "Free");
    tap(AugmentedNode::findChild<Button>(modal->getView(), "tvk_x_close_btn"));
    EXPECT_FALSE(shown(*modal));
    EXPECT_EQ(delegate.resolved, 0);
}

TEST_F(DebrisModalTest, ABusyModalCallbackAfterTheDelegateIsGoneReachesNothing)
{
    Debris* rubble = debris();
    rubble->restartClearTimer(false, 50.0);
    Character hero("hero", sg::Vec2(1.0f, 1.0f));
    auto delegate = std::make_unique<CountingDelegate>();
    auto modal = std::make_shared<DebrisBusyModal>(delegate.get(), &hero, rubble);
    manager().pushViewController(modal, false);
    delegate.reset();
    Notif::NC<Notif::Generic>::instance().post(DebrisEndedClearNote{rubble});
    EXPECT_FALSE(shown(*modal));
}

TEST_F(DebrisModalTest, TheTeaserFormShowsTheRepairAndItsStartButtonAsksForIt)
{
    TestTeaser teaser;
    teaser.setCampus(campus);
    auto modal = show<TeaserBuilding>(&teaser);
    EXPECT_EQ(label(*modal, "label_task_name", "requirements")->getText(), "Repair");
    EXPECT_EQ(label(*modal, "label_cost", "requirements")->getText(), "Free") << "a price of 0 is free";
    EXPECT_EQ(label(*modal, "label_time", "requirements")->getText(), formatDuration(90, "%Cu %Cu %Cu %Cu", true));
    modal->onClear();
    EXPECT_EQ(teaser.requests, 1);
    EXPECT_FALSE(shown(*modal));
}

TEST_F(DebrisModalTest, WithoutASmasherTheDefaultLayoutIsUsed)
{
    Debris* rubble = debris();
    ClearAndFinishViewController modal(rubble);
    modal.impl().chooseSmasher();
    EXPECT_FALSE(modal.impl().smasherChosen());
    EXPECT_EQ(modal.impl().layoutFile(), ClearAndFinishViewController::kDebrisLayout);
}

}  // namespace

namespace {

// The busy notes the smasher check posts, in order.
struct BusyNotes : Lifetime {
    BusyNotes()
    {
        auto& nc = Notif::NC<Notif::Generic>::instance();
        nc.subscribe<ShowDebrisBusyModal>(LifetimeCallback<void(const ShowDebrisBusyModal&)>(
            [](BusyNotes& self, const ShowDebrisBusyModal& note) {
                self.log.push_back("debrisBusy:" + note.debris->getId());
                self.debrisBusy = note;
            },
            *this));
        nc.subscribe<ShowActionBusyModal>(LifetimeCallback<void(const ShowActionBusyModal&)>(
            [](BusyNotes& self, const ShowActionBusyModal& note) { self.log.push_back("actionBusy:" + std::to_string(note.number)); },
            *this));
        nc.subscribe<ShowTimedHUDDialogueNote>(LifetimeCallback<void(const ShowTimedHUDDialogueNote&)>(
            [](BusyNotes& self, const ShowTimedHUDDialogueNote& note) {
                self.log.push_back("dialogue:" + note.dialogueId);
                self.dialogueClosed = note.callback;
            },
            *this));
    }
    std::vector<std::string> log;
    ShowDebrisBusyModal debrisBusy;
    std::function<void()> dialogueClosed;
};

class SmasherTest : public DebrisModalTest {
protected:
    void SetUp() override
    {
        DebrisModalTest::SetUp();
        PlayAreaTest::section("Districts", R"([{"id": "home", "smashers": ["hero"]}])");
        PlayAreaTest::section("CharacterSkin", R"({"s": {"skinId": "s", "modelId": "m"}})");
        PlayAreaTest::section("CharacterEarlyUnlock", std::string(R"([{"characterId": "hero", "actionModalJson": ")") +
                                                          ClearAndFinishViewController::kDebrisLayout +
                                                          R"(", "actionAbilityLabel": "SMASH", "actionIds": ["smashSmall", "smashBig"]}])");
        PlayAreaTest::section("Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "s",
                                               "spawnPosition": [10, 10]},
                                              {"characterId": "other", "class": "Character", "defaultSkinId": "s",
                                               "spawnPosition": [11, 11]}])");
        PlayAreaTest::section("CharacterAction", R"([{"actionId": "smashSmall", "actionType": "Debris", "leadAnimSequenceId": "smashSmall_seq", "validLeadType": ["All"], "type": 3}, {"actionId": "smashBig", "actionType": "Debris", "leadAnimSequenceId": "smashBig_seq", "validLeadType": ["All"], "type": 3},
                                                    {"actionId": "errand", "actionType": "Playspace", "leadAnimSequenceId": "errand_seq", "validLeadType": ["All"], "type": 1}])");
        DistrictManager::instance().reload();
        CharacterSkinFactory::instance().reload();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        CharacterActionManager::instance().reload();
    }
    std::shared_ptr<Character> hero(bool earlyAccess = true)
    {
        campus->addCharacter("hero");
        if (earlyAccess) campus->playLog().addRecord("charEarlyAccess", "hero");
        return campus->findCharacterById("hero");
    }
};

TEST_F(SmasherTest, AFreeSmasherClearsAtNoCostWithTheActionForTheDebrisSize)
{
    const struct {
        const char* debris;
        const char* action;
    } cases[] = {{"rubble", "smashSmall"}, {"heap", "smashBig"}};
    std::shared_ptr<Character> smasher = hero();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debris);
        Debris* target = debris(c.debris, c.debris == std::string("rubble") ? 2.0f : 5.0f);
        auto modal = show(target);
        ASSERT_TRUE(modal->impl().smasherChosen());
        EXPECT_EQ(modal->impl().smasher(), smasher);
        EXPECT_EQ(label(*modal, "custom_clear_label")->getText(), "SMASH");
        modal->impl().verifySmashability();
        EXPECT_EQ(modal->impl().lastCheck().busyReason, 6);
        EXPECT_EQ(modal->impl().lastCheck().blockingActionId, "");
        EXPECT_TRUE(target->isClearing());
        EXPECT_EQ(target->clearingCharacterId(), "hero");
        EXPECT_EQ(player->getWallet().getAmount("regular"), 0);
        const CharacterAction* action = campus->sequenceCoordinator().currentAction(*smasher);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->info().actionId(), c.action);
        EXPECT_FALSE(shown(*modal));
        // Until its clearing ends the debris holds the smasher.
        target->completeClearing(false);
        EXPECT_EQ(campus->sequenceCoordinator().currentAction(*smasher), nullptr);
    }
}

TEST_F(SmasherTest, ASmasherClearingAnotherDebrisIsExplainedAndTheModalStays)
{
    std::shared_ptr<Character> smasher = hero();
    Debris* heap = debris("heap", 5.0f);
    heap->beginClearingWithCharacter(smasher);
    campus->sequenceCoordinator().startDebrisAction(*smasher, heap, "smashBig");
    Debris* rubble = debris();
    auto modal = show(rubble);
    BusyNotes notes;

    modal->impl().verifySmashability();
    EXPECT_EQ(notes.log, (std::vector<std::string>{"debrisBusy:heap"}));
    EXPECT_EQ(notes.debrisBusy.delegate, &modal->impl());
    EXPECT_EQ(modal->impl().lastCheck().busyReason, 9);
    EXPECT_FALSE(rubble->isClearing());
    EXPECT_TRUE(shown(*modal));

    // Its work done and its time up, the other debris waits to be collected.
    heap->onClearingCharacterDone();
    campus->sequenceCoordinator().endAction(*smasher);
    heap->restartClearTimer(false, 0.0);
    modal->impl().verifySmashability();
    EXPECT_EQ(notes.log.back(), "dialogue:debrisBlockedCollect");
    ASSERT_TRUE(notes.dialogueClosed);
    notes.dialogueClosed();
    EXPECT_FALSE(shown(*modal));
}

TEST_F(SmasherTest, ASmasherOnAnErrandGetsTheActionBusyModal)
{
    std::shared_ptr<Character> smasher = hero();
    Debris* rubble = debris();
    campus->sequenceCoordinator().startPlaySpaceGroupAction({smasher.get()},
                                                            CharacterActionManager::instance().getShared("errand"));
    auto modal = show(rubble);
    BusyNotes notes;
    modal->impl().verifySmashability();
    EXPECT_EQ(notes.log, (std::vector<std::string>{"actionBusy:8"}));
    EXPECT_TRUE(shown(*modal));
}

TEST_F(SmasherTest, ASmasherWithoutEarlyAccessIsNotChosen)
{
    hero(false);
    auto modal = show(debris());
    EXPECT_FALSE(modal->impl().smasherChosen());
    EXPECT_EQ(modal->impl().layoutFile(), ClearAndFinishViewController::kDebrisLayout);
}

}  // namespace
