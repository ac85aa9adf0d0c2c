// The dialog manager's handlers of the letterbox, the shop, ads, bosses, perks, chests, research,
// investigations, the campaign and heroes: what each note shows and how, and the choices some of
// them make by the game's state.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattlePerk.h"
#include "BattlePerkFactory.h"
#include "BattlePerkManager.h"
#include "CharacterSkinFactory.h"
#include "DialogFixture.h"
#include "HiddenBFF.h"
#include "HiddenBoss.h"
#include "HiddenBFFInfo.h"
#include "HiddenBossInfo.h"
#include "Letterbox.h"
#include "RewardInfoFactory.h"
#include "StreakBossGoonSquatter.h"
#include "VideoAdService.h"
#include "ZOCurrencies.h"
#include "ZOGenericModal.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Hooks.h"
#include "common/Tracking.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "model/Goal.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"

using namespace Vrn;
using dialogtest::arg;
using dialogtest::describe;
using dialogtest::Shown;

namespace {

using TestSupport::setSection;

class DialogCombatHandlersTest : public dialogtest::DialogFixture {
protected:
    void TearDown() override
    {
        ConfigurationSet::getInstance().clear();
        DialogFixture::TearDown();
    }

    // Posts the note and takes what it showed off the stack and out of the queue again.
    template <class Note>
    std::vector<Shown> show(const Note& note)
    {
        std::vector<Shown> shown = post(note);
        for (const Shown& one : shown) manager().removeOrDequeueViewController(one.controller.get());
        return shown;
    }

    // Stand-ins for the game objects the handlers only hand on: distinct addresses never read.
    template <class T>
    T* fake(int index)
    {
        return reinterpret_cast<T*>(&m_objects[index]);
    }

private:
    struct alignas(16) Slot {
        char bytes[16];
    };
    Slot m_objects[16] = {};
};

// --- notes that open one screen each ---

TEST_F(DialogCombatHandlersTest, EachNoteOpensItsScreenWithTheNoteMembersInConstructorOrderOrNothing)
{
    auto* combatant = fake<Combatant>(0);
    auto* hero = fake<ProgressionCombatant>(1);
    auto* lab = fake<ChestLab>(2);
    auto* tiered = fake<TieredBossInterface>(3);
    auto* building = fake<Building>(4);
    auto* research = fake<ResearchBuilding>(5);
    auto* offer = fake<RecipeOffer>(6);
    auto* investigation = fake<Investigation>(7);
    auto* set = fake<CSISet>(8);
    BattlePerk perkRecord;  // a perk level-up reaches the perk's other listeners too
    perkRecord.id = "swift";
    const BattlePerk* perk = &perkRecord;
    auto* character = fake<Character>(10);
    const std::string battleConfigId = "squatBattle";

    const std::vector<Row> rows = {
        {"selfie", [&] { return show(ShowNuxSelfieModalNote{"smile"}); }, "push", "Vrn::SelfieNuxViewController",
         {"smile"}},
        {"terms", [&] { return show(ShowTOSNote{true}); }, "push", "Vrn::TOSViewController", {"true"}},
        {"coins", [&] { return show(NotEnoughCoinsOBNote{25}); }, "push", "Vrn::NotEnoughCoinsOrderBoardModal", {"25"}},
        {"rent fast finish", [&] { return show(ShowRentFastFinishNote{building}); }, "queue", "Vrn::RentFastFinishVC",
         {arg(building)}},
        {"event hub", [&] { return show(ShowEventHubNote{"prizes", "second"}); }, "queue",
         "Vrn::ZOEventHubViewController",
         {"prizes", "second"}},
        {"combat selection",
         [&] { return show(ShowCombatSelectionNote{combatant, &battleConfigId, {"coins", "gems"}}); }, "queue",
         "Vrn::BattleRequirementsVC", {arg(combatant), "squatBattle", "[coins,gems]"}},
        {"boss battle", [&] { return show(ShowBossBattleNote{combatant, 2}); }, "queue", "Vrn::BossBattleChooserVC",
         {arg(combatant), "2"}},
        {"boss", [&] { return show(ShowBossNote{combatant}); }, "queue", "Vrn::BossVC", {arg(combatant)}},
        {"perks", [&] { return show(ShowPerkModalNote{"hero", "cheer"}); }, "queue", "Vrn::BattlePerksVC",
         {"hero", "cheer"}},
        {"perk requirements", [&] { return show(ShowPerkRequirementsModalNote{character, perk}); }, "push",
         "Vrn::BattlePerkLevelUpVC", {arg(character), arg(perk)}},
        {"chest earned", [&] { return show(ShowChestEarnedModalNote{"gold", lab}); }, "push", "Vrn::ChestEarnedVC",
         {"gold", arg(lab)}},
        {"chest inventory", [&] { return show(ShowChestInventoryModalNote{lab}); }, "push", "Vrn::ChestInventoryVC",
         {arg(lab)}},
        {"chest slots full", [&] { return show(ShowChestSlotsFullModalNote{"gold", lab}); }, "push",
         "Vrn::ChestSlotsFullVC", {"gold", arg(lab)}},
        {"chest reward", [&] { return show(ShowChestRewardModalNote{}); }, "push", "Vrn::ChestRewardVC", {"null"}},
        {"perk level-up", [&] { return show(PerkLevelUp{perk}); }, "push", "Vrn::BattlePerkLevelUpCelebrationVC",
         {arg(perk)}},
        {"boss extension", [&] { return show(ShowBossExtensionModal{tiered}); }, "queue", "Vrn::BossTierExtensionVC",
         {arg(tiered)}},
        {"boss cooldown", [&] { return show(ShowBossCooldownNote{tiered}); }, "queue", "Vrn::StreakBossCooldownVC",
         {arg(tiered)}},
        {"event ended", [&] { return show(EventEndedNote{"spring"}); }, "queue", "Vrn::ZOEventEndVC", {"spring"}},
        {"goon crafter", [&] { return show(ShowGoonCrafterModalNote{fake<GoonCrafter>(11), "recipe"}); }, "queue",
         "Vrn::GoonCrafterVC", {arg(fake<GoonCrafter>(11)), "recipe"}},
        {"research building", [&] { return show(ShowResearchBuildingModalNote{research, ""}); }, "queue",
         "Vrn::GoonResearcherVC", {arg(research), ""}},
        {"research collected", [&] { return show(ResearchCollectedNote{research, offer}); }, "push",
         "Vrn::GoonResearchCollectedVC", {arg(research), arg(offer)}},
        {"latcher", [&] { return show(ShowLatcherAttackNote{fake<RentBuilding>(13)}); }, "push",
         "Vrn::LatcherAttackVC", {arg(fake<RentBuilding>(13))}},
        {"complex", [&] { return show(ShowBuildingComplexModalNote{fake<RentBuildingComplex>(12)}); }, "queue",
         "Vrn::RentBuildingComplexVC", {arg(fake<RentBuildingComplex>(12))}},
        {"investigation list", [&] { return show(ShowInvestigationList{fake<CSIBuilding>(13), "case"}); }, "queue",
         "Vrn::InvestigationListVC", {arg(fake<CSIBuilding>(13)), "case"}},
        {"investigation details", [&] { return show(ShowCSIInvestigationDetailsNote{investigation, set}); }, "push",
         "Vrn::InvestigationDetailsVC", {arg(investigation), arg(set)}},
        {"character picker", [&] { return show(ShowCSICharacterPickerNote{investigation, set}); }, "push",
         "Vrn::InvestigationCharacterPickerVC", {arg(investigation), arg(set)}},
        {"hero management", [&] { return show(ShowHeroManagementVC{hero}); }, "push", "Vrn::HeroManagementVC",
         {arg(hero)}},
        {"upgrade finder", [&] { return show(ShowCharacterUpgradeFinderVC{}); }, "push",
         "Vrn::CharacterUpgradeFinderVC",
         {}},
        {"power info", [&] { return show(ShowPowerInfoPopup{hero, "fire"}); }, "push", "Vrn::PowerInfoPopup",
         {arg(hero), "fire"}},
        {"power upgrade", [&] { return show(ShowPowerUpgradeVCNote{hero, ""}); }, "push", "Vrn::PowerUpgradeVC",
         {arg(hero), ""}},
        {"stats", [&] { return show(ShowStatsDetailPopup{hero}); }, "push", "Vrn::StatsDetailPopup", {arg(hero)}},
        {"gacha reveal", [&] { return show(Gacha::Notification::ShowReveal{fake<Gacha::Box>(14)}); }, "push",
         "Vrn::Gacha::RevealHud", {arg(fake<Gacha::Box>(14))}},
        {"age gate", [&] { return show(ShowAgeGateNote{}); }, "", "", {}},
        {"campaign node completed", [&] { return show(Campaign::NodeCompleted{}); }, "", "", {}},
        {"campaign node failed", [&] { return show(Campaign::NodeFailed{}); }, "", "", {}},
        {"redeemable heroes", [&] { return show(UnlockableProgressionCombatants{{"ada", "bo"}}); }, "push",
         "Vrn::HeroRedemptionNotifVC", {"[ada,bo]"}},
    };
    expectRows(rows);
}

TEST_F(DialogCombatHandlersTest, PveMapOpensOnTheRecordOfEachTargetKind)
{
    const std::vector<std::pair<ShowPveMapNote, const void*>> targets = {
        {ShowPveMapNote{fake<const Campaign::Info>(0)}, fake<void>(0)},
        {ShowPveMapNote{fake<const Campaign::MapInfo>(1)}, fake<void>(1)},
        {ShowPveMapNote{fake<const Campaign::NodeGroupInfo>(2)}, fake<void>(2)},
        {ShowPveMapNote{fake<const Campaign::NodeInfo>(3)}, fake<void>(3)},
    };
    for (const auto& [note, record] : targets) {
        SCOPED_TRACE(note.target.index());
        expectShown(show(note), "queue", "Vrn::Pve::MapVC", {arg(record)});
    }
}

// --- the letterbox ---

TEST_F(DialogCombatHandlersTest, LetterboxGoesToTheFrontOfTheQueueWithACopyOfTheNote)
{
    int shown = 0;
    const auto result = show(ShowLetterbox{2.0f, true, 0.5f, sg::Vec2(3, 4), [&] { ++shown; }, nullptr});
    expectShown(result, "queue front", "Vrn::Letterbox");
    auto* letterbox = dynamic_cast<Letterbox*>(result.at(0).controller.get());
    ASSERT_NE(letterbox, nullptr);
    EXPECT_EQ(letterbox->note().autoHideDelay, 2.0f);
    EXPECT_EQ(letterbox->note().panTarget.x, 3.0f);
    letterbox->note().onShown();
    EXPECT_EQ(shown, 1);
}

TEST_F(DialogCombatHandlersTest, HideLetterboxHidesTheLowestAtOnceOrAfterItsDelayAndRunsTheCallbackOnce)
{
    struct Case {
        float delay;
        float callbackAt;  // seconds after the note
        float goneAt;
    };
    for (const Case& c : {Case{0.0f, Letterbox::kBarSeconds, Letterbox::kBarSeconds},
                          Case{0.5f, 0.5f, 0.5f + Letterbox::kBarSeconds}}) {
        SCOPED_TRACE(c.delay);
        auto lower = std::make_shared<Letterbox>(ShowLetterbox{});
        auto upper = std::make_shared<Letterbox>(ShowLetterbox{});
        manager().pushViewController(lower, false);
        manager().pushViewController(upper, false);
        int hidden = 0;
        show(HideLetterbox{c.delay, [&] { ++hidden; }});
        EXPECT_EQ(hidden, 0);
        run(c.callbackAt - 0.05f);
        EXPECT_EQ(hidden, 0);
        run(0.1f);
        EXPECT_EQ(hidden, 1);
        run(c.goneAt - c.callbackAt + 0.05f);
        EXPECT_EQ(manager().findViewController(lower.get()), nullptr) << "the lower one is gone";
        EXPECT_NE(manager().findViewController(upper.get()), nullptr) << "the upper one stays";
        EXPECT_FALSE(upper->isHiding());
        run(1.0f);
        EXPECT_EQ(hidden, 1);
        manager().removeViewController(upper.get());
    }
}

TEST_F(DialogCombatHandlersTest, HideLetterboxWithoutALetterboxRunsNothing)
{
    int hidden = 0;
    EXPECT_EQ(describe(show(HideLetterbox{0.0f, [&] { ++hidden; }})), "nothing");
    run(1.0f);
    EXPECT_EQ(hidden, 0);
}

TEST_F(DialogCombatHandlersTest, ShownLetterboxRunsItsShownCallbackAndHidesItselfAfterItsHoldTime)
{
    std::vector<std::string> steps;
    auto letterbox = std::make_shared<Letterbox>(
        ShowLetterbox{1.0f, false, 0.0f, sg::Vec2(), [&] { steps.push_back("shown"); },
                      [&] { steps.push_back("hidden"); }});
    manager().pushViewController(letterbox, false);
    run(Letterbox::kBarSeconds + 0.05f);
    EXPECT_EQ(steps, std::vector<std::string>{"shown"});
    run(1.0f + Letterbox::kBarSeconds);
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(manager().findViewController(letterbox.get()), nullptr);
}

// --- the shop ---

// Records the shop items it is asked to show.
class ShopWatchingDialogs : public ZODialogManager {
public:
    void showShopItem(const std::string& itemId) override { items.push_back(itemId); }
    using ZODialogManager::showShopItem;
    std::vector<std::string> items;
};

class ShopOfferTest : public DialogCombatHandlersTest {
protected:
    std::unique_ptr<ZODialogManager> makeDialogs() override { return std::make_unique<ShopWatchingDialogs>(); }
};

TEST_F(ShopOfferTest, ShopOfferAsksForItsItemThroughTheShopOperationAndOpensNoModal)
{
    EXPECT_EQ(describe(show(ShowShopOfferNote{"sword"})), "nothing");
    EXPECT_EQ(static_cast<ShopWatchingDialogs&>(*dialogs).items, std::vector<std::string>{"sword"});
}

// --- purchase failure ---

TEST_F(DialogCombatHandlersTest, PurchaseFailureOffersTheSupportFaqOnConfirm)
{
    std::vector<std::string> pages;
    const auto savedWebView = engineServices().showWebView;
    engineServices().showWebView = [&](const std::string& url) { pages.push_back(url); };
    const auto savedHooks = Hooks::registry();
    Hooks::registry().getUserDefaultString = [](const std::string& key, const std::string& fallback) {
        return key == "helpURL" ? std::string("https://help.example.invalid/faq") : fallback;
    };

    const auto result = show(IAPShowFailNote{});
    expectShown(result, "push", "Vrn::ZOGenericModal");
    auto* modal = dynamic_cast<ZOGenericModal*>(result.at(0).controller.get());
    ASSERT_NE(modal, nullptr);
    auto& texts = LocalDataManager::getInstance();
    EXPECT_EQ(modal->modalName(), "IAPFailModal");
    EXPECT_EQ(modal->buttonStyle(), ZOGenericModal::kStyleConfirmCancel);
    EXPECT_EQ(modal->title(), texts.localize("GAME_PURCHASECONT_IAP_FAIL_TITLE"));
    EXPECT_EQ(modal->message(), texts.localize("GAME_PURCHASECONT_IAP_FAIL_MESSAGE"));
    EXPECT_TRUE(pages.empty());
    modal->onButton(0);
    EXPECT_EQ(pages, std::vector<std::string>{"https://help.example.invalid/faq"});

    engineServices().showWebView = savedWebView;
    Hooks::registry() = savedHooks;
}

// --- the free-reward (video ad) request ---

class AdNetwork : public VideoAdService::Adapter {
public:
    bool isVideoReady() const override { return video; }
    void fetchVideo(std::function<void(const std::string&)> done) override { done(std::string()); }
    bool isOfferWallAvailable() const override { return offerwall; }
    void showOfferWall(const std::string& placement) override { placements.push_back(placement); }

    bool video = false;
    bool offerwall = false;
    std::vector<std::string> placements;
};

// Records the analytics events: name/object, the six taxonomy texts and the quantity.
class EventRecorder : public Tracking::EventTracker {
public:
    EventRecorder() : m_saved(Tracking::tracker()) { Tracking::setTracker(this); }
    ~EventRecorder() override { Tracking::setTracker(m_saved); }
    std::string trackEvent(const std::string& name, const std::string& object, int quantity, const JsonMap& taxonomy,
                           const JsonMap&, const JsonMap&, const JsonMap&) override
    {
        events.push_back(name + "/" + object);
        std::string text;
        for (const char* key : {"kingdom", "phylum", "class", "order", "family", "genus"})
            text += taxonomy.getStringOr(key, "?") + ",";
        taxonomies.push_back(text);
        quantities.push_back(quantity);
        return std::string();
    }
    void sendNow() override {}

    std::vector<std::string> events;
    std::vector<std::string> taxonomies;
    std::vector<int> quantities;

private:
    Tracking::EventTracker* m_saved;
};

TEST_F(DialogCombatHandlersTest, FreeRewardRequestChoosesItsScreenAndSendsItsEvents)
{
    struct Case {
        const char* name;
        std::vector<int64_t> unclaimed;
        std::string source;
        const char* filter;
        bool video;
        bool offerwall;
        std::vector<std::string> events;
        std::string shown;
        std::vector<std::string> placements;
    };
    const std::string videoModal = "push Vrn::VideoAdsModal([], HudButton, false, false)";
    const std::vector<Case> cases = {
        {"unclaimed rewards, nothing available", {7, 9}, "player", "false", false, false, {},
         "push Vrn::VideoAdsModal([7,9], player, false, false)", {}},
        {"nothing available", {}, "HudButton", "true", false, false,
         {"openFreeRewardModal/HudButton", "noRewardInventory/offerwall", "noRewardInventory/videoad"}, "nothing", {}},
        {"empty source", {}, "", "true", false, false,
         {"openFreeRewardModal/", "noRewardInventory/offerwall", "noRewardInventory/videoad"}, "nothing", {}},
        {"video only", {}, "HudButton", "true", true, false,
         {"openFreeRewardModal/HudButton", "noRewardInventory/offerwall"}, videoModal, {}},
        {"video filtered out", {}, "HudButton", "false", true, false,
         {"openFreeRewardModal/HudButton", "noRewardInventory/offerwall", "noRewardInventory/videoad"}, "nothing", {}},
        {"offer wall with the filter", {}, "HudButton", "true", false, true,
         {"openFreeRewardModal/HudButton", "noRewardInventory/videoad"},
         "queue Vrn::OfferwallSelectorVC([], HudButton)", {}},
        {"offer wall without the filter", {}, "shop", "false", true, true,
         {"openFreeRewardModal/shop", "noRewardInventory/videoad"}, "nothing", {"shop"}},
    };
    auto network = std::make_shared<AdNetwork>();
    VideoAdService::instance().setAdapter(network);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSection("VideoAdsConfig",
                   std::string(R"({"filter": ")") + c.filter + R"(", "offerwallEnabledPredicate": "true"})");
        network->video = c.video;
        network->offerwall = c.offerwall;
        network->placements.clear();
        EventRecorder recorder;
        EXPECT_EQ(describe(show(ShowVideoAdsModalNote{c.unclaimed, c.source})), c.shown);
        EXPECT_EQ(recorder.events, c.events);
        for (const std::string& taxonomy : recorder.taxonomies) EXPECT_EQ(taxonomy, "ad,,,,,NME,");
        for (int quantity : recorder.quantities) EXPECT_EQ(quantity, -1);
        EXPECT_EQ(network->placements, c.placements);
    }
    VideoAdService::instance().setAdapter(nullptr);
}

// --- squatters ---

class SquatterSelectTest : public DialogCombatHandlersTest {
protected:
    void SetUp() override
    {
        DialogCombatHandlersTest::SetUp();
        setSection("CharacterSkin", R"({"s": {"skinId": "s", "modelId": "m"}})");
        CharacterSkinFactory::instance().reload();
    }
    void TearDown() override
    {
        DialogCombatHandlersTest::TearDown();
        CharacterSkinFactory::instance().reload();
    }
    // A squatter of the class on a record of the info class, with the garrison defence id.
    template <class Squatter, class Info>
    static std::shared_ptr<Squatter> make(const std::string& garrisonDefenseId = "")
    {
        auto info = std::make_shared<Info>();
        info->initFromJson(JsonMap(R"({"characterId": "sq", "defaultSkinId": "s", "garrisonDefenseId": ")" +
                                   garrisonDefenseId + "\"}"));
        return std::make_shared<Squatter>(info);
    }
};

TEST_F(SquatterSelectTest, GoonSquatterOpensTheGarrisonAttackForHiddenOnesAndTheGoonAttackOtherwise)
{
    const auto boss = make<HiddenBoss, HiddenBossInfo>("garrison");
    const auto hiddenFriend = make<HiddenBFF, HiddenBFFInfo>("garrison");
    const auto goon = make<GoonSquatter, GoonSquatterInfo>();
    expectShown(show(GoonSquatterSelectNote{boss.get()}), "queue", "Vrn::GarrisonAttackVC", {arg(boss.get())});
    expectShown(show(GoonSquatterSelectNote{hiddenFriend.get()}), "queue", "Vrn::GarrisonAttackVC",
                {arg(hiddenFriend.get())});
    expectShown(show(GoonSquatterSelectNote{goon.get()}), "queue", "Vrn::GoonSquatterAttackVC", {arg(goon.get())});
}

TEST_F(SquatterSelectTest, BossSquatterChoiceFollowsItsClassTierStateAndGarrisonDefence)
{
    const auto plain = make<BossGoonSquatter, BossGoonSquatterInfo>();
    expectShown(show(BossGoonSquatterSelectNote{plain.get()}), "queue", "Vrn::BossGoonSquatterAttackVC",
                {arg(plain.get())});

    const auto streak = make<StreakBossGoonSquatter, StreakBossGoonSquatterInfo>();
    const auto garrisoned = make<StreakBossGoonSquatter, StreakBossGoonSquatterInfo>("garrison");
    const std::string tiered = arg(static_cast<TieredBossInterface*>(streak.get()));
    ASSERT_NE(tiered, arg(streak.get())) << "the tiered part has its own address";
    struct Case {
        int32_t state;
        std::string shown;
    };
    for (const Case& c : {Case{0, "nothing"}, Case{3, "nothing"},
                          Case{1, "queue Vrn::StreakBossGoonSquatterAttackVC(" + arg(streak.get()) + ")"},
                          Case{2, "queue Vrn::StreakBossCooldownVC(" + tiered + ")"},
                          Case{4, "queue Vrn::StreakBossCooldownVC(" + tiered + ")"}}) {
        SCOPED_TRACE(c.state);
        streak->setTierState(c.state);
        EXPECT_EQ(describe(show(BossGoonSquatterSelectNote{streak.get()})), c.shown);
    }
    garrisoned->setTierState(1);
    expectShown(show(BossGoonSquatterSelectNote{garrisoned.get()}), "queue", "Vrn::GarrisonPreAttackVC",
                {arg(garrisoned.get())});
}

// --- perks ---

TEST_F(DialogCombatHandlersTest, PerkInfoOpensTheLockedOrTheDetailsScreenByLevelUpStatus)
{
    setSection("BattlePerk", R"([
        {"id": "growing", "levelSet": "G", "materialIdRequired": "mat"},
        {"id": "top", "levelSet": "T"},
        {"id": "soon", "levelSet": "S"},
        {"id": "closed", "levelSet": "T", "unlockPredicate": "false"}])");
    setSection("BattlePerkLevel", R"([
        {"levelSetId": "G", "level": 1}, {"levelSetId": "G", "level": 2, "materialCountRequired": 5},
        {"levelSetId": "T", "level": 1},
        {"levelSetId": "S", "level": 1}, {"levelSetId": "S", "level": 2, "comingSoon": true, "lockTitle": "Later"}])");
    BattlePerkFactory::instance().reload();
    Player::setCurrentPlayer(player);
    player->battlePerkManager().loadLevelSets();
    auto* hero = fake<Combatant>(0);
    auto perk = [](const char* id) { return BattlePerkFactory::instance().getConfig(id); };

    expectShown(show(ShowPerkInfoModalNote{hero, perk("growing")}), "push", "Vrn::BattlePerkDetailsVC",
                {arg(hero), arg(perk("growing"))});
    expectShown(show(ShowPerkInfoModalNote{hero, perk("top")}), "push", "Vrn::BattlePerkLockedVC",
                {arg(perk("top")), "3", "", ""});
    expectShown(show(ShowPerkInfoModalNote{hero, perk("soon")}), "push", "Vrn::BattlePerkLockedVC",
                {arg(perk("soon")), "4", "Later", ""});
    std::vector<Shown> shown;
    EXPECT_EQ(Vrn::TestSupport::failure([&] { shown = show(ShowPerkInfoModalNote{hero, perk("closed")}); }),
              "Unexpected battle perk level up state. [state=0]");
    EXPECT_TRUE(shown.empty());
    Player::setCurrentPlayer(nullptr);
    ConfigurationSet::getInstance().clear();
    BattlePerkFactory::instance().reload();
}

// --- character finder and goals ---

TEST_F(DialogCombatHandlersTest, CharacterFinderOpensTheHangoutsSelectorOnlyWhileHangoutsAreEnabled)
{
    for (const char* predicate : {"true", "false", ""}) {
        SCOPED_TRACE(predicate);
        setSection("HangoutsParameters", std::string(R"({"hangoutsEnabledPredicate": ")") + predicate + "\"}");
        expectShown(show(ShowCharacterFinderNote{}), "queue",
                    std::string(predicate) == "true" ? "Vrn::HangoutsSelectorVC" : "Vrn::CharacterUpgradeFinderVC");
    }
}

TEST_F(DialogCombatHandlersTest, AcknowledgedGoalQueuesItsSlideShowOrGrantsItsRewardAtOnce)
{
    Goal withSlides;
    withSlides.readConfig(JsonMap(R"({"goal-id": "g1", "slide-show": "intro", "reward-id": "gift"})"));
    expectShown(show(GoalAcknowledgedNote{&withSlides}), "queue", "Vrn::CharacterDialogRewardVC",
                {arg(&withSlides), "intro", "empty"});

    Goal bare;
    bare.readConfig(JsonMap(R"({"goal-id": "g2"})"));
    const int64_t before = player->walletAmount("regular");
    EXPECT_EQ(describe(show(GoalAcknowledgedNote{&bare})), "nothing");
    EXPECT_EQ(player->walletAmount("regular"), before);

    setSection("Reward", R"([{"rewardId": "gift", "currencyName": ["regular"], "currencyAmount": [40]}])");
    RewardInfoFactory::instance().reload();
    // The doobers' icons and how currency amounts split into doobers.
    setSection("CurrencyThreshold", R"([{"amount": 1}])");
    setSection("ShardThreshold", R"([{"amount": 1000, "valuePerShard": 5}])");
    ZOCurrencies::instance().init();
    Goal rewarded;
    rewarded.readConfig(JsonMap(R"({"goal-id": "g3", "reward-id": "gift"})"));
    EXPECT_EQ(describe(show(GoalAcknowledgedNote{&rewarded})), "nothing");
    EXPECT_EQ(player->walletAmount("regular"), before + 40);
    ConfigurationSet::getInstance().clear();
    RewardInfoFactory::instance().reload();
}

}  // namespace
