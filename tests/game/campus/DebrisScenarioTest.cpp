// The shipped debris on the headless campus, end to end: tapped through the play area, cleared
// through the dialog manager's modal by payment, by fast finish and by a smasher, and saved
// mid-clearing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../roster/ShippedSections.h"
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
#include "DebrisModalStage.h"
#include "DebrisBusyModal.h"
#include "DebrisDropInfo.h"
#include "DialogNotes.h"
#include "DooberManager.h"
#include "LootFactory.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "SequenceCoordinator.h"
#include "ValueMappingFactory.h"
#include "ZOCurrencies.h"
#include "ZODialogManager.h"
#include "ZOPlayerServices.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "model/RandomGenerator.h"
#include "model/WalletPrice.h"
#include "support/LocalTexts.h"
#include "view/Label.h"

using namespace Vrn;

namespace {

const char* const kDropLoots[] = {"potion_small", "xp_tome", "perk_shard"};

// The last purchase offered.
struct OfferCatcher : Lifetime {
    OfferCatcher()
    {
        Notif::NC<Notif::Generic>::instance().subscribe<ConfirmPurchaseNote>(
            LifetimeCallback<void(const ConfirmPurchaseNote&)>(
                [](OfferCatcher& self, const ConfirmPurchaseNote& note) { self.offer = note; }, *this));
    }
    ConfirmPurchaseNote offer;
};

class DebrisScenarioTest : public CampusEdit::DebrisModalStage {
protected:
    void SetUp() override
    {
        DebrisModalStage::SetUp();
        ASSERT_EQ(RosterTest::setShippedSections({"Placeable", "Price", "DebrisDrop", "LootItem", "ValueMapping",
                                                  "CurrencyThreshold", "ShardThreshold", "Character", "CharacterSkin",
                                                  "CharacterEarlyUnlock", "CharacterAction"}),
                  "");
        // The stage's one open district takes the shipped first district's smashers.
        const JsonMap districts(
            TestSupport::readFileText(std::string(KESTRIN_RESOURCES_DIR) + "/config/Districts.json"));
        JsonMap home = districts.getArray("Districts").getMap(0);
        home.setString("id", "home");
        CampusEdit::section("Districts", "[" + home.toJsonString() + "]");
        CampusEdit::section("Buildings", "{}");
        CampusEdit::section("TileMapping", R"([{"modelId": "road_tile"}])");
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        PriceFactory::instance().reload();
        LootFactory::instance().reload();
        ValueMappingFactory::instance().reload();
        DebrisDropInfoFactory::instance().reload();
        DistrictManager::instance().reload();
        CharacterSkinFactory::instance().reload();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        CharacterActionManager::instance().reload();
        ZOCurrencies::instance().init();

        ZOPlayerServices::setLocal(player.get());
        dialogs = std::make_unique<ZODialogManager>();
        dialogs->reset(*player);

        // The shipped campus's debris where it places them.
        const JsonMap areas(
            TestSupport::readFileText(std::string(KESTRIN_RESOURCES_DIR) + "/config/ExpansionMapData.json"));
        const JsonArray placements = areas.getArray("ExpansionMapData").getMap(0).getArray("placeableData");
        for (std::size_t i = 0; i < placements.getSize(); ++i) {
            const JsonMap placement = placements.getMap(i);
            if (placement.getString("class") != "Debris") continue;
            const std::vector<float> at = placement.getFloatList("pos");
            ASSERT_EQ(at.size(), 2u);
            auto* made = dynamic_cast<Debris*>(put(placement.getString("id"), at[0], at[1]));
            ASSERT_NE(made, nullptr) << placement.getString("id");
            shipped.push_back(made);
        }
        ASSERT_EQ(shipped.size(), 3u) << "the default campus holds three debris";
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(dialogs.get());
        dialogs.reset();
        ZOPlayerServices::setLocal(nullptr);
        DebrisModalStage::TearDown();
    }

    Debris* shippedDebris(const std::string& id) const
    {
        for (Debris* debris : shipped)
            if (debris->getId() == id) return debris;
        return nullptr;
    }
    static sg::Vec2 middleOf(const Placeable& placeable)
    {
        const sg::Size size = placeable.getFootprint();
        return placeable.getPosition() + sg::Vec2(size.width / 2.0f, size.height / 2.0f);
    }
    // A finger down and up on the placeable.
    void tapOn(const Placeable& placeable)
    {
        const sg::Vec2 tile = middleOf(placeable);
        press(tile, 0.05f);
        release(tile);
    }
    // The clear-and-finish modal on top of the stack once its layout is in.
    std::shared_ptr<ClearAndFinishViewController> shownModal()
    {
        std::shared_ptr<ClearAndFinishViewController> modal;
        const bool loaded = waitFor([&] {
            run(1.0f / 60.0f);
            const auto& stack = manager().getViewControllers();
            modal = stack.empty() ? nullptr : std::dynamic_pointer_cast<ClearAndFinishViewController>(stack.back());
            return modal && modal->getView() && label(*modal, "label_cost") != nullptr;
        });
        return loaded ? modal : nullptr;
    }
    template <class Modal>
    static bool onStack()
    {
        for (const auto& controller : manager().getViewControllers())
            if (std::dynamic_pointer_cast<Modal>(controller)) return true;
        return false;
    }
    static Button* button(const ViewController& modal, const char* name)
    {
        return modal.getView() ? AugmentedNode::findChild<Button>(modal.getView(), name) : nullptr;
    }
    bool onCampus(const Placeable* placeable) const
    {
        for (ZOPlaceable* held : campus->zoPlaceables())
            if (held == placeable) return true;
        return false;
    }
    int64_t dropsOwned(const ZOPlayer& owner) const
    {
        int64_t total = 0;
        for (const char* loot : kDropLoots) total += owner.lootCount(loot);
        return total;
    }
    std::shared_ptr<Character> hero(bool earlyAccess)
    {
        campus->addCharacter("hero");
        if (earlyAccess) campus->playLog().addRecord("charEarlyAccess", "hero");
        return campus->findCharacterById("hero");
    }

    std::unique_ptr<ZODialogManager> dialogs;
    std::vector<Debris*> shipped;
    TestSupport::LocalTexts texts{R"({"FINISH_DEBRIS_TITLE_TOKEN": {"en_US": "Clear"},
        "CLEAR_DEBRIS_TITLE_TOKEN": {"en_US": "Clearing"}, "SMASH_DEBRIS_LABEL": {"en_US": "Smash"},
        "CHAR_DEBRIS_BUSY_TITLE": {"en_US": "%s is busy"}, "CHAR_DEBRIS_BUSY_DESC": {"en_US": "%s clears"}})"};
};

TEST_F(DebrisScenarioTest, ATappedDebrisIsPaidForClearedThroughItsTimeAndCollectedWithItsDrop)
{
    Debris* rubble = shippedDebris("debris_rubble");
    ASSERT_NE(rubble, nullptr);
    hero(false);  // a smasher without early access leaves the paid form
    player->addCurrencies(WalletPrice("regular", 25));

    tapOn(*rubble);
    auto modal = shownModal();
    ASSERT_NE(modal, nullptr) << "the tap showed no clear-and-finish modal";
    EXPECT_FALSE(modal->impl().smasherChosen());
    EXPECT_EQ(label(*modal, "label_task_name", "requirements")->getText(), "Clear");
    EXPECT_EQ(label(*modal, "label_cost", "requirements")->getText(), "10/10");
    EXPECT_TRUE(waitFor([&] { return panelDrawnAt(10, 10); })) << "the requirements panel is not drawn";

    tap(button(*modal, "cta_btn"));
    EXPECT_TRUE(rubble->isClearing());
    EXPECT_EQ(player->getWallet().getAmount("regular"), 15);
    // The paid modal closes; the clearing's own tap shows the in-progress panel in a new one.
    const ClearAndFinishViewController* paid = modal.get();
    modal = shownModal();
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal.get(), paid);
    EXPECT_TRUE(AugmentedNode::findChild<View>(modal->getView(), "in_progress")->isVisible());

    campus->passTime(rubble->clearTime() - 1.0);
    EXPECT_FALSE(rubble->isReadyToCollect());
    campus->passTime(1.0);
    ASSERT_TRUE(rubble->isReadyToCollect());

    // The roll's stream set where its next draw lands on the first drop (rate 0.5).
    uint32_t seed = 1;
    while (RandomGenerator(seed, 0).next(0.0, 1.0) >= 0.5) ++seed;
    player->getRandomGenerators().add("clearDebris" + rubble->getId(), seed, 0);
    const int64_t before = dropsOwned(*player);
    tapOn(*rubble);
    EXPECT_FALSE(rubble->isClearing());
    EXPECT_EQ(player->lootCount("potion_small"), 1);
    EXPECT_EQ(dropsOwned(*player) - before, 1) << "one drop";
    EXPECT_EQ(player->dooberManager()->pendingItemCount(DooberSpaceType::Campus, "potion_small"), 1)
        << "the drop flies as a doober";
    run(0.1f);
    EXPECT_FALSE(onStack<ClearAndFinishViewController>()) << "the in-progress modal stays after the clearing";
    campus->passTime(0.1);
    EXPECT_FALSE(onCampus(rubble));
}

TEST_F(DebrisScenarioTest, TheInProgressPanelFastFinishesAClearing)
{
    Debris* rocks = shippedDebris("debris_rocks");
    ASSERT_NE(rocks, nullptr);
    hero(false);
    player->addCurrencies(WalletPrice("regular", 10));
    player->addCurrencies(WalletPrice("premium", 100));
    rocks->beginClearing();
    manager().closeAll();
    campus->passTime(30.0);

    tapOn(*rocks);
    auto modal = shownModal();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(AugmentedNode::findChild<View>(modal->getView(), "in_progress")->isVisible());
    EXPECT_EQ(label(*modal, "label_task_name", "in_progress")->getText(), "Clearing");
    const int64_t cost = rocks->fastFinishCost();
    ASSERT_GT(cost, 0);

    OfferCatcher offers;
    const ConfirmPurchaseNote& offer = offers.offer;
    tap(button(*modal, "button_fastFinish"));
    ASSERT_TRUE(offer.onConfirm) << "the fast finish offered no purchase";
    EXPECT_EQ(offer.cost, cost);
    const int64_t before = dropsOwned(*player);
    offer.onConfirm();
    EXPECT_EQ(player->getWallet().getAmount("premium"), 100 - cost);
    EXPECT_FALSE(rocks->isClearing());
    EXPECT_LE(dropsOwned(*player) - before, 1);
    run(0.1f);
    EXPECT_FALSE(onStack<ClearAndFinishViewController>());
    campus->passTime(0.1);
    EXPECT_FALSE(onCampus(rocks));
}

TEST_F(DebrisScenarioTest, ASmasherIsSentToItsDebrisAndShownBusyForAnother)
{
    std::shared_ptr<Character> smasher = hero(true);
    ASSERT_NE(smasher, nullptr);
    Debris* wreck = shippedDebris("debris_wreck");
    Debris* rocks = shippedDebris("debris_rocks");

    tapOn(*wreck);
    auto modal = shownModal();
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(modal->impl().smasherChosen());
    EXPECT_EQ(modal->impl().smasher(), smasher);
    EXPECT_EQ(label(*modal, "custom_clear_label")->getText(), "Smash");
    tap(button(*modal, "custom_clear_button"));
    EXPECT_TRUE(wreck->isClearing());
    EXPECT_EQ(wreck->clearingCharacterId(), "hero");
    EXPECT_EQ(player->getWallet().getAmount("regular"), 0) << "a smasher clears for free";
    const CharacterAction* action = campus->sequenceCoordinator().currentAction(*smasher);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->info().actionId(), "hero_smash_large") << "the wreck is large";

    // Sent on its way to the wreck. Its walk is not stepped: a campus tick of a character with a
    // sequence needs the default behaviour characters do not make yet.
    EXPECT_EQ(campus->sequenceCoordinator().getActionState(*smasher), SequenceCoordinator::Travelling);

    // The other debris, while the smasher still clears the wreck: the busy modal.
    tapOn(*rocks);
    auto other = shownModal();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->impl().smasherChosen());
    tap(button(*other, "custom_clear_button"));
    EXPECT_EQ(other->impl().lastCheck().busyReason, 9);
    EXPECT_FALSE(rocks->isClearing());
    EXPECT_TRUE(waitFor([&] {
        run(1.0f / 60.0f);
        return onStack<DebrisBusyModal>();
    })) << "no debris busy modal";
}

TEST_F(DebrisScenarioTest, ASaveMidClearingReloadsTheRemainingTimeAndTheNextRoll)
{
    Debris* rubble = shippedDebris("debris_rubble");
    player->addCurrencies(WalletPrice("regular", 10));
    rubble->beginClearing();
    manager().closeAll();
    campus->passTime(20.0);
    // The stream has been drawn from before the save.
    const std::string stream = "clearDebris" + rubble->getId();
    player->getRandomGenerators().next(stream, 0.0, 1.0);

    KestrinMessages::Player document;
    player->saveValues(&document);
    auto reloaded = std::make_shared<ZOPlayer>();
    reloaded->loadValues(document);
    Debris* copy = nullptr;
    for (ZOPlaceable* placeable : reloaded->currentCampus().zoPlaceables())
        if (placeable->getId() == "debris_rubble") copy = dynamic_cast<Debris*>(placeable);
    ASSERT_NE(copy, nullptr) << "the clearing debris was not saved";
    EXPECT_TRUE(copy->isClearing());
    EXPECT_EQ(copy->clearRemaining(), rubble->clearRemaining());
    const Reward rolled = rubble->rollDrop();
    EXPECT_EQ(copy->rollDrop().flatten(false)->loot, rolled.flatten(false)->loot);
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        EXPECT_EQ(reloaded->getRandomGenerators().next(stream, 0.0, 1.0),
                  player->getRandomGenerators().next(stream, 0.0, 1.0));
    }
}

}  // namespace
