#include <functional>

#include "BattlePredicatedRegenFactory.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterFactory.h"
#include "CharacterInfo.h"
#include "CharacterLevel.h"
#include "CharacterLevelProgress.h"
#include "CharacterLevelSets.h"
#include "CharacterNotes.h"
#include "CharacterSkinFactory.h"
#include "DialogNotes.h"
#include "Entity.pb.h"
#include "GameLogicParameters.h"
#include "CharacterFixture.h"
#include "LootFactory.h"
#include "Player.pb.h"
#include "ZOPlayer.h"
#include "deco/Actor.h"
#include "deco/Behavior.h"
#include "deco/Entity.h"
#include "deco/Space.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/PlayerLevelManager.h"
#include "save/CharacterRecord.h"

using namespace Vrn;

namespace {

using CharacterTest = HeroesTest::CharacterFixture;

TEST_F(CharacterTest, UnlockStateFollowsTheBribeGoal)
{
    struct Case {
        const char* name;
        const char* extra;  // keys added to the hero's record
        std::function<void(GoalProgressManager&, Goal*)> arrange;
        int32_t expected;
    };
    const auto start = [](GoalProgressManager& m, Goal* g) { m.startGoal(g); };
    const auto waiting = [](GoalProgressManager& m, Goal* g) {
        m.startGoal(g);
        const std::shared_ptr<GoalProgress> progress = m.getGoalProgress(g);
        progress->completeObjective("build");
        progress->updateState();
    };
    const Case cases[] = {
        {"not started", "", nullptr, Character::BribeNotStarted},
        {"in progress", "", start, Character::BribeInProgress},
        {"done, waiting to be collected", "", waiting, Character::BribeDone},
        {"failed", "", [](GoalProgressManager& m, Goal* g) { m.failGoal(g, false); }, Character::BribeBlocked},
        {"event not running", R"(, "eventId": "fair")", nullptr, Character::BribeBlocked},
        {"event not running, in progress", R"(, "eventId": "fair")", start, Character::BribeBlocked},
        {"premium", R"(, "isPremium": true)", nullptr, Character::Unlocked},
        {"unlocked by predicate", R"(, "unlockedPredicate": "true")", nullptr, Character::Unlocked},
        {"collected", "", [](GoalProgressManager& m, Goal* g) { m.completeGoal(g, false); }, Character::Unlocked},
    };
    std::string records = "[";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string n = std::to_string(i);
        goal(R"({"goal-id": "bribe)" + n + R"(", "required-steps": ["build"]})");
        records += std::string(i ? "," : "") + R"({"characterId": "h)" + n +
                   R"(", "class": "Character", "defaultSkinId": "kaiBase", "briberyId": "bribe)" + n + "\"" +
                   cases[i].extra + "}";
    }
    characters(records + "]");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string n = std::to_string(i);
        if (cases[i].arrange) cases[i].arrange(manager(), GoalManager::getInstance().findGoal("bribe" + n));
        EXPECT_EQ(hero("h" + n)->unlockState(), cases[i].expected) << cases[i].name;
    }
}

TEST_F(CharacterTest, UnlockedIsKeptAndPastBribesCount)
{
    Goal* bribe = goal(R"({"goal-id": "bribe", "required-steps": ["build"]})");
    Goal* old = goal(R"({"goal-id": "oldBribe", "required-steps": ["build"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "bribe", "pastBriberyIds": ["gone", "oldBribe"]},
                   {"characterId": "bo", "class": "Character", "defaultSkinId": "kaiBase", "briberyId": "nowhere"}])");
    auto kai = hero("kai");
    EXPECT_EQ(kai->unlockState(), Character::BribeNotStarted);
    manager().acknowledgeGoal(old);
    EXPECT_EQ(kai->unlockState(), Character::Unlocked) << "an activated past bribe unlocks";
    manager().failGoal(bribe, false);
    EXPECT_EQ(kai->unlockState(), Character::Unlocked) << "once unlocked, always unlocked";
    EXPECT_TRUE(kai->bribeRewards().empty());

    EXPECT_EQ(hero("bo")->bribeGoal(), nullptr);
    EXPECT_EQ(hero("bo")->unlockState(), Character::Unlocked) << "an unknown bribe goal is no bribe";
}

TEST_F(CharacterTest, BribeCostSumsWhatIsLeftAndClampsToTheGoalOverride)
{
    GameLogicParameters::instance().bribeProrateRate = 0.5;
    goal(R"({"goal-id": "bribe", "required-steps": ["pay", "build"]})");
    goal(R"({"goal-id": "floor", "required-steps": ["build"]})");
    goal(R"({"goal-id": "open", "required-steps": ["build"]})");
    section("Goals", R"([{"goal-id": "bribe", "goalSkipCostOverride": {"max": 35}},
                         {"goal-id": "floor", "goalSkipCostOverride": {"min": 5}}])");
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "bribe"},
                   {"characterId": "floored", "class": "Character", "defaultSkinId": "kaiBase", "briberyId": "floor"},
                   {"characterId": "open", "class": "Character", "defaultSkinId": "kaiBase", "briberyId": "open"}])");
    auto kai = hero("kai");
    EXPECT_EQ(failure([&] { kai->bribeCost(true); }),
              "Trying to get the bribe cost of character kai with no bribe progress.");

    Goal* bribe = GoalManager::getInstance().findGoal("bribe");
    manager().startGoal(bribe);
    manager().onObjectiveEvent("build", "", 1, 0);
    // pay: 30 (a currency is never prorated); build: half done, 10 - int((10 - 5) * 0.5) = 8.
    EXPECT_EQ(kai->bribeCost(false), 35) << "40 clamped to the maximum";
    EXPECT_EQ(kai->bribeCost(true), 35);
    manager().getGoalProgress(bribe)->completeObjective("pay");
    EXPECT_EQ(kai->bribeCost(true), 8);
    EXPECT_EQ(kai->bribeCost(false), 10);

    for (const char* id : {"floor", "open"}) {
        Goal* g = GoalManager::getInstance().findGoal(id);
        manager().startGoal(g);
        manager().getGoalProgress(g)->completeObjective("build");
    }
    EXPECT_EQ(hero("floored")->bribeCost(true), 5) << "a minimum above 0 is the floor";
    EXPECT_EQ(hero("open")->bribeCost(true), 0) << "no minimum clamps nothing";
}

TEST_F(CharacterTest, UnlockingThroughTheBribeCompletesActivatesAndAnnounces)
{
    Goal* bribe = goal(R"({"goal-id": "bribe", "required-steps": ["build", "free"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "bribe"},
                   {"characterId": "star", "class": "Character", "defaultSkinId": "kaiBase", "isPremium": true}])");
    notes.follow<CharacterUnlockedNote>("unlocked", [](const CharacterUnlockedNote& note) {
        return note.character->getId() + (note.viaBribeGoal ? "/bribe" : "/other");
    });
    notes.follow<AppointableCharactersChangedNote>("appointable");
    notes.follow<CharacterBribesCompletedNote>("bribesDone");
    notes.follow<PopupCharacterDialogNote>("dialog", [](const PopupCharacterDialogNote& note) { return note.message; });

    auto kai = hero("kai");
    kai->onAddedToCampus();
    manager().startGoal(bribe);
    const auto steps = kai->bribeRewards();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(kai->completeBribeStep(steps[0], nullptr)) << "a step with a message shows it";
    EXPECT_EQ(notes.count("bribesDone"), 0);
    EXPECT_FALSE(kai->completeBribeStep(steps[1], nullptr));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"dialog:build", "bribesDone"}));
    EXPECT_EQ(kai->unlockState(), Character::BribeDone);

    notes.names.clear();
    kai->finishBribe();
    EXPECT_EQ(kai->unlockState(), Character::Unlocked);
    EXPECT_EQ(manager().getCompletedGoals().size(), 1u);
    EXPECT_TRUE(manager().isGoalAcknowledged(bribe));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"unlocked:kai/bribe", "appointable"}));
    EXPECT_FALSE(kai->isJustUnlocked()) << "the tap flag clears it once unlocked";
    EXPECT_TRUE(kai->isTapped());

    kai->unlock(true);
    EXPECT_EQ(manager().getCompletedGoals().size(), 1u) << "a collected bribe is not completed (and rewarded) again";

    env.events.clear();
    hero("star")->unlock(false);
    ASSERT_EQ(eventNames(), std::vector<std::string>{"unlockCharacterFinish"});
    EXPECT_EQ(notes.names.back(), "appointable");
    EXPECT_EQ(notes.count("unlocked:star/other"), 1);
    const std::vector<std::string>& events = objectives().events;
    EXPECT_EQ(std::count(events.begin(), events.end(), "characterBribed:kai"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "characterUnlocked:"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "bribeStepCompleted:build"), 1);
}

TEST_F(CharacterTest, BuyingTheBribeOrOneRequirementPaysPremiumAndGrantsIt)
{
    Goal* bribe = goal(R"({"goal-id": "bribe", "required-steps": ["build", "wood"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "bribe"}])");
    section("LootItem", R"([{"lootId": "plank"}])");
    LootFactory::instance().reload();
    notes.follow<UpdateBriberyTooltip>("bribeTooltip");
    notes.follow<BribeBuyoutNote>("buyout");
    WalletPrice premium;
    premium.setAmount("premium", 100);
    player->getWallet().earn(premium);
    auto kai = hero("kai");
    manager().startGoal(bribe);
    manager().onObjectiveEvent("build", "", 1, 0);

    const auto steps = kai->bribeRewards();
    kai->fastBribeRequirement(steps[0]);  // half done: 10 - int((10 - 5) * 1.0)
    EXPECT_EQ(player->getWallet().getAmount("premium"), 95);
    EXPECT_EQ(manager().getGoalProgress(bribe)->getObjectiveStatus("build"), 2) << "the missing count is reported";
    kai->fastBribeRequirement(steps[1]);
    EXPECT_EQ(player->getWallet().getAmount("premium"), 89);
    EXPECT_EQ(player->inventoryCountWithId("plank"), 3);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"bribeTooltip", "bribeTooltip"}));
    const std::vector<std::string> tracked = eventNames();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "payToSkipBribeStep"), 2);

    Goal* other = goal(R"({"goal-id": "other", "required-steps": ["wood"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "other"}])");
    auto again = hero("kai");
    manager().startGoal(other);
    manager().onObjectiveEvent("gotWood", "plank", 2, 0);
    again->fastBribe();  // two of three gathered: 6 - int((6 - 2) * 1.0)
    EXPECT_EQ(player->getWallet().getAmount("premium"), 87);
    EXPECT_EQ(player->inventoryCountWithId("plank"), 1) << "the gathered planks go into the bribe";
    EXPECT_EQ(notes.count("buyout"), 1);
    EXPECT_EQ(again->unlockState(), Character::Unlocked) << "the bought-out bribe is complete and activated";
}

TEST_F(CharacterTest, CampusRefreshUnlocksHeroesWithoutAnEventOnTheLocalCampus)
{
    Goal* bribe = goal(R"({"goal-id": "bribe", "required-steps": ["build"]})");
    Goal* old = goal(R"({"goal-id": "oldBribe", "required-steps": ["build"]})");
    Goal* fairBribe = goal(R"({"goal-id": "fairBribe", "required-steps": ["build"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "bribe", "pastBriberyIds": ["oldBribe"]},
                   {"characterId": "fan", "class": "Character", "defaultSkinId": "kaiBase", "briberyId": "fairBribe",
                    "eventId": "fair"}])");
    Space campus(player.get());
    auto kai = hero("kai");
    auto fan = hero("fan");
    kai->setSpace(&campus);
    fan->setSpace(&campus);
    kai->setPosition(sg::Vec2(3, 4));

    kai->refreshBattleModifiers();
    EXPECT_EQ(kai->unlockState(), Character::Unlocked);
    EXPECT_TRUE(manager().isGoalAcknowledged(bribe));
    EXPECT_TRUE(manager().isGoalAcknowledged(old));
    EXPECT_EQ(manager().getCompletedGoals().size(), 2u);
    EXPECT_EQ(kai->getPosition(), sg::Vec2(17, 17)) << "back at its spawn position";
    EXPECT_TRUE(kai->isTapped());
    kai->refreshBattleModifiers();
    EXPECT_EQ(manager().getCompletedGoals().size(), 2u) << "nothing is completed twice";

    fan->refreshBattleModifiers();
    EXPECT_EQ(fan->unlockState(), Character::BribeBlocked) << "an event hero waits for its event";
    EXPECT_FALSE(manager().isGoalAcknowledged(fairBribe));

    auto friendPlayer = std::make_shared<ZOPlayer>();
    friendPlayer->setRemote(true);
    Space visited(friendPlayer.get());
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "oldBribe"}])");
    auto visiting = hero("kai");
    visiting->setSpace(&visited);
    visiting->refreshBattleModifiers();
    EXPECT_NE(visiting->unlockState(), Character::Unlocked) << "a friend's campus is only looked at";
}

// On a friend's campus nothing is unlocked by the refresh: heroes still to be bribed go back to
// where their record puts them (unless it says not to), a hero whose event is not running leaves,
// and every actor faces its spawn direction.
TEST_F(CharacterTest, CampusRefreshReturnsUnbribedHeroesAndDropsBlockedOnes)
{
    goal(R"({"goal-id": "bribe", "required-steps": ["build"]})");
    goal(R"({"goal-id": "fairBribe", "required-steps": ["build"]})");
    characters(R"([
        {"characterId": "kai", "class": "Character", "briberyId": "bribe", "spawnPosition": [6, 7],
         "spawnElevation": 2, "spawnDirection": [1, 0]},
        {"characterId": "stay", "class": "Character", "defaultSkinId": "kaiBase", "briberyId": "bribe",
         "updateUnbribedPosOnLoad": false, "spawnPosition": [6, 7], "spawnDirection": [0, 1]},
        {"characterId": "free", "class": "Character", "defaultSkinId": "kaiBase", "spawnPosition": [6, 7]},
        {"characterId": "fan", "class": "Character", "defaultSkinId": "kaiBase", "briberyId": "fairBribe",
         "eventId": "fair"}])");
    auto friendPlayer = std::make_shared<ZOPlayer>();
    friendPlayer->setRemote(true);
    Campus campus(friendPlayer.get());
    for (const char* id : {"kai", "stay", "free", "fan"}) campus.addCharacter(id)->setPosition(sg::Vec2(3, 4));

    campus.refreshPlaceables();
    EXPECT_EQ(campus.characterIds(), (std::set<std::string>{"free", "kai", "stay"}));
    EXPECT_EQ(campus.getActors().size(), 3u);
    const auto kai = campus.findCharacterById("kai");
    ASSERT_NE(kai->unlockState(), Character::Unlocked);
    EXPECT_EQ(kai->getPosition(), sg::Vec2(6, 7));
    EXPECT_EQ(kai->getElevation(), 2.0f);
    EXPECT_EQ(kai->getDirection(), sg::Vec2(1, 0));
    const auto stay = campus.findCharacterById("stay");
    EXPECT_EQ(stay->getPosition(), sg::Vec2(3, 4)) << "its record keeps it where it was";
    EXPECT_EQ(stay->getDirection(), sg::Vec2(0, 1));
    EXPECT_EQ(campus.findCharacterById("free")->getPosition(), sg::Vec2(3, 4)) << "an unlocked hero stays";
}

TEST_F(CharacterTest, SelectionTooltipsAndOfferedGoals)
{
    Goal* bribe = goal(R"({"goal-id": "bribe", "required-steps": ["build"]})");
    Goal* quest = goal(R"({"goal-id": "quest", "required-steps": ["free"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "briberyId": "bribe"}])");
    notes.follow<TooltipChangedNote>("tooltip");
    auto kai = hero("kai");
    auto other = hero("kai");
    kai->onAddedToCampus();
    kai->onSelected(true);
    EXPECT_TRUE(kai->isSelected()) << "its own selection note does not deselect it";
    notes.names.clear();
    kai->onPlaceableAdded(nullptr);
    kai->onPlaceableMoved(nullptr, sg::Vec2(0, 0), 0.0f);
    kai->onPlaceableRemoved(nullptr);
    EXPECT_EQ(notes.count("tooltip"), 2) << "a selected locked hero refreshes its tooltip when placeables change";
    other->onSelected(true);
    EXPECT_FALSE(kai->isSelected());
    const std::vector<std::string>& events = objectives().events;
    EXPECT_EQ(std::count(events.begin(), events.end(), "tappedCharacter:kai"), 2);
    other->onSelected(false);
    EXPECT_EQ(std::count(events.begin(), events.end(), "tappedCharacter:kai"), 2) << "a deselection is no tap";

    notes.names.clear();
    Notif::NC<Notif::Generic>::instance().post(BribeObjectiveSatisfiedNote{});
    EXPECT_EQ(notes.count("tooltip"), 2) << "both heroes hear a bribe requirement met";
    kai->setTooltipCountdown(1.0);
    kai->passTime(0.5);
    EXPECT_EQ(notes.count("tooltip"), 2);
    kai->passTime(0.5);
    EXPECT_EQ(notes.count("tooltip"), 3) << "the countdown ran out";

    manager().startGoal(bribe);
    kai->showBribeIntro();
    EXPECT_TRUE(manager().isGoalViewed(bribe)) << "an intro without a slide show runs at once";

    EXPECT_TRUE(kai->setPendingGoal(quest));
    EXPECT_FALSE(kai->setPendingGoal(bribe)) << "one goal at a time";
    EXPECT_FALSE(kai->isUnlockedAndFlagged()) << "still locked";
    kai->finishBribe();
    EXPECT_TRUE(kai->isUnlockedAndFlagged());
    EXPECT_TRUE(kai->setPendingGoal(nullptr));
    EXPECT_FALSE(kai->isUnlockedAndFlagged());
}

TEST_F(CharacterTest, SavesAndLoadsSkinsCombatLockAndLevel)
{
    characters(R"([{"characterId": "kai", "class": "Character", "levelSetId": "kaiLevels"}])");
    auto kai = hero("kai");
    EXPECT_EQ(kai->ownedSkins().notOwned(), (std::set<std::string>{"kaiBase", "kaiGold", "kaiParty"}));
    KestrinMessages::Entity blank;
    kai->saveValues(&blank);
    EXPECT_EQ(CharacterRecord::read(blank).level, std::nullopt) << "level 0 is written without a level record";

    kai->restoreLevel(2);
    EXPECT_TRUE(kai->ownedSkins().contains("kaiBase")) << "the level's default skin is granted";
    EXPECT_TRUE(kai->ownedSkins().add(*CharacterSkinFactory::instance().getConfig("kaiParty")));
    EXPECT_FALSE(kai->ownedSkins().add(*CharacterSkinFactory::instance().getConfig("otherSkin"))) << "another hero's skin";
    kai->setCombatLocked(true);
    KestrinMessages::Entity saved;
    kai->saveValues(&saved);

    auto loaded = hero("kai");
    loaded->loadValues(saved);
    ASSERT_NE(loaded->levelProgress(), nullptr);
    EXPECT_EQ(loaded->levelProgress()->level(), 2);
    EXPECT_EQ(loaded->levelInfo()->level(), 2);
    EXPECT_TRUE(loaded->isCombatLocked());
    EXPECT_EQ(loaded->ownedSkins().owned(), (std::set<std::string>{"kaiBase", "kaiParty"}));
    EXPECT_EQ(loaded->ownedSkins().notOwned(), std::set<std::string>{"kaiGold"});

    // A save from before the level set shrank, with a skin the hero no longer has.
    CharacterRecord old;
    old.level = 9;
    old.ownedSkinIds = {"kaiBase", "retiredSkin"};
    KestrinMessages::Entity stale;
    kai->ZOActor::saveValues(&stale);
    old.write(stale);
    auto restored = hero("kai");
    restored->loadValues(stale);
    EXPECT_EQ(restored->levelProgress()->level(), 3) << "the highest level the set has";
    EXPECT_TRUE(log.contains("CharacterLevel set 'kaiLevels' has no level '9'"));
    EXPECT_EQ(restored->ownedSkins().owned(), (std::set<std::string>{"kaiBase", "kaiGold"}));
    EXPECT_EQ(restored->getBaseSkin()->skinId(), "kaiGold") << "the newly granted default skin is worn";
    ASSERT_NE(restored->getCurrentBehavior(), nullptr);
    EXPECT_EQ(restored->getCurrentBehavior()->getName(), "goldIdle") << "and shown";

    CharacterRecord none;
    none.level = 0;
    KestrinMessages::Entity zero;
    kai->ZOActor::saveValues(&zero);
    none.write(zero);
    auto fresh = hero("kai");
    fresh->loadValues(zero);
    EXPECT_EQ(fresh->levelProgress(), nullptr);
}

TEST_F(CharacterTest, LevelGrantsSkinsFromTheirLevelAndJsonIsRefused)
{
    section("CharacterSkin", R"({
        "rioBase": {"skinId": "rioBase", "characterId": "rio", "defaultSkinLevel": 1},
        "rioSilver": {"skinId": "rioSilver", "characterId": "rio", "defaultSkinLevel": 2},
        "rioGold": {"skinId": "rioGold", "characterId": "rio", "defaultSkinLevel": 3}})");
    CharacterSkinFactory::instance().reload();
    characters(R"([{"characterId": "rio", "class": "Character", "levelSetId": "kaiLevels", "defaultSkinId": "rioBase"}])");
    auto rio = hero("rio");
    rio->restoreLevel(1);
    rio->refreshBattleModifiers();
    EXPECT_EQ(rio->ownedSkins().owned(), std::set<std::string>{"rioBase"});
    rio->restoreLevel(3);
    EXPECT_EQ(rio->getBaseSkin()->skinId(), "rioGold") << "the new default skin is worn";
    rio->refreshBattleModifiers();
    EXPECT_EQ(rio->ownedSkins().owned(), (std::set<std::string>{"rioBase", "rioGold", "rioSilver"}))
        << "every skin from a level reached, once the default skin is owned";

    EXPECT_EQ(failure([&] { rio->applyJson(JsonMap("{}")); }), "Psssshhhh, json...");
    EXPECT_EQ(failure([&] { rio->toJson(); }), "Psssshhhh, json...");
}

TEST_F(CharacterTest, HeroOutlivesAReloadOfItsTablesAndGoals)
{
    goal(R"({"goal-id": "bribe", "required-steps": ["build"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "levelSetId": "kaiLevels", "briberyId": "bribe"}])");
    auto kai = hero("kai");
    kai->restoreLevel(2);
    characters("[]");
    section("CharacterLevel", "[]");
    CharacterLevelSets::instance().load();
    section("CharacterSkin", "{}");
    CharacterSkinFactory::instance().reload();
    goals.goals.clear();
    Goal* reloaded = goal(R"({"goal-id": "bribe", "required-steps": ["build"]})");

    EXPECT_EQ(kai->characterInfo()->levelSetId(), "kaiLevels");
    EXPECT_EQ(kai->levelInfo()->level(), 2);
    EXPECT_EQ(kai->getBaseSkin()->skinId(), "kaiBase");
    EXPECT_EQ(kai->bribeGoal(), reloaded) << "the bribe goal is the reloaded one";
    manager().startGoal(reloaded);
    EXPECT_EQ(kai->unlockState(), Character::BribeInProgress);
}

}  // namespace
