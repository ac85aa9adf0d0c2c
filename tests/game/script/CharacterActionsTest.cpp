// The hero actions on a local player's campus: selection, starting a character action, walks,
// runs and placement, spawning and despawning, wandering, sequences, bribes, awards and purchases,
// skins, the action timer and the combat lock, with their reports.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "ActionStage.h"
#include "BribeNotes.h"
#include "Building.h"
#include "DialogNotes.h"
#include "CharacterActionManager.h"
#include "Character.h"
#include "PriceFactory.h"
#include "ZOActor.h"
#include "model/Wallet.h"
#include "view/ViewController.h"

// Exact comparison and printing of points in expectations.
namespace sg {
inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const Vec2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
}  // namespace sg

using namespace Vrn;

namespace {

// The campus's part of walking: the last target asked for.
struct LastWalk : ZOActor::CampusWalks {
    void insertMoveSequence(ZOActor&, const std::string&, const sg::Vec2& at, const sg::Vec2&, bool,
                            std::function<void()>) override
    {
        target = at;
    }
    void moveActorToRoad(ZOActor&, const sg::Vec2&) override {}
    void claimTile(ZOActor&, const sg::Vec2&) override {}
    void releaseTile(ZOActor&, const sg::Vec2&) override {}
    sg::Vec2 target{-1.0f, -1.0f};
};

class CharacterActionsTest : public ScriptTest::ActionStage {
protected:
    void SetUp() override
    {
        ActionStage::SetUp();
        ZOActor::setCampusWalks(&walks);
        hero = std::dynamic_pointer_cast<Character>(
            campus->findEntityById(campus->addCharacter("hero")->getId()));
        ASSERT_TRUE(hero);
        hero->setPosition(sg::Vec2(8.0f, 8.0f));
    }
    void TearDown() override
    {
        hero.reset();
        ZOActor::setCampusWalks(nullptr);
        ActionStage::TearDown();
        CharacterActionManager::instance().reload();
        PriceFactory::instance().reload();
    }

    static void act(const std::string& name, const std::string& argument)
    {
        run(ZOActions::characterActions(), name, argument);
    }

    std::shared_ptr<Character> hero;
    LastWalk walks;
};

using Texts = std::vector<std::string>;

TEST_F(CharacterActionsTest, StartingAnActionReportsEachMissingPiece)
{
    section("CharacterAction", R"([{"actionId": "nap", "actionType": "Playspace", "leadAnimSequenceId": "napping"},
                                   {"actionId": "bake", "actionType": "Building", "requiredBuilding": "bakery",
                                    "leadAnimSequenceId": "baking"}])");
    CharacterActionManager::instance().reload();
    const struct {
        std::string argument;
        std::string report;
    } rows[] = {
        {"hero", "ZOActions::startCharacterAction(hero,null) -- expected two arguments (character id, action id)"},
        {packed({"hero", "nap", "x"}),
         "ZOActions::startCharacterAction(hero,nap) -- expected two arguments (character id, action id)"},
        {packed({"ghost", "nap"}), "ZOActions::startCharacterAction(ghost,nap) -- no character for id"},
        {packed({"hero", "swim"}), "ZOActions::startCharacterAction(hero,swim) -- no action for id"},
        {packed({"hero", "bake"}), "ZOActions::startCharacterAction(hero,bake) -- no valid building for action"},
    };
    // Each report counts under the one format; the log shows the first occurrence's text.
    const char* format = "ZOActions::%s(%s,%s) -- %s";
    for (const auto& row : rows) {
        const int before = TestSupport::contentErrors(format);
        act("startCharacterAction", row.argument);
        EXPECT_EQ(TestSupport::contentErrors(format), before + 1) << row.report;
    }
    EXPECT_EQ(hero->currentAction(), nullptr);
    EXPECT_TRUE(env.game.actions.empty());
}

TEST_F(CharacterActionsTest, WalksGoToTheTileCentreRunsToThePoint)
{
    act("walkCharacterTo", "hero:3.9 4.2");
    EXPECT_EQ(walks.target, sg::Vec2(3.5f, 4.5f));
    act("walkCharacterTo", "hero:2");
    EXPECT_EQ(walks.target, sg::Vec2(2.5f, 0.5f)) << "a value that cannot be read is 0";
    act("runCharacterTo", packed({"hero", "3.9", "4.2"}));
    EXPECT_EQ(hero->getDestination(), sg::Vec2(3.9f, 4.2f));
    act("runCharacterTo", "hero:2.25 6");
    EXPECT_EQ(hero->getDestination(), sg::Vec2(2.25f, 6.0f)) << "the colon form";
    act("runCharacterTo", packed({"hero", ""}));
    EXPECT_EQ(hero->getDestination(), sg::Vec2(0.0f, 0.0f)) << "missing values are 0";
    act("runCharacterTo", packed({"ghost", "1", "1"}));
    act("walkCharacterTo", "ghost:1 1");
    EXPECT_EQ(hero->getDestination(), sg::Vec2(0.0f, 0.0f));
    EXPECT_EQ(walks.target, sg::Vec2(2.5f, 0.5f));
}

TEST_F(CharacterActionsTest, TeleportPlacesAndTurnsTheActor)
{
    act("teleportCharacter", packed({"hero", "3", "4.5"}));
    EXPECT_EQ(hero->getPosition(), sg::Vec2(3.0f, 4.5f));
    EXPECT_EQ(hero->getDirection(), sg::Vec2(-0.3f, 1.0f));
    act("setCharacterDirection", "hero:1 0");
    EXPECT_EQ(hero->getDirection(), sg::Vec2(1.0f, 0.0f));
    act("teleportCharacter", "hero:100000 2");
    EXPECT_EQ(hero->getPosition(), sg::Vec2(0.0f, 0.0f));
    EXPECT_EQ(hero->getDirection(), sg::Vec2(-0.3f, 1.0f));
}

TEST_F(CharacterActionsTest, SpawnAddsOneActorPerRecordAndDespawnRemovesHeroes)
{
    act("spawnCharacter", "hero");
    act("spawnCharacter", "mate");
    act("spawnCharacter", "mate");
    act("spawnCharacter", "nobody");
    EXPECT_EQ(campus->characters().size(), 2u);

    act("despawnCharacter", "mate");
    act("despawnCharacter", "ghost");
    EXPECT_EQ(campus->findCharacterById("mate"), nullptr);
    EXPECT_NE(campus->findCharacterById("hero"), nullptr);

    Player::setCurrentPlayer(nullptr);
    act("spawnCharacter", "mate");
    act("stopMovement", "hero");
    EXPECT_FALSE(hero->isMovementStopped()) << "no local player: nothing";
}

TEST_F(CharacterActionsTest, WanderingStopsAndStartsAndTheCombatLockFollows)
{
    act("stopMovement", "hero");
    EXPECT_TRUE(hero->isMovementStopped());
    act("startMovement", "hero");
    EXPECT_FALSE(hero->isMovementStopped());
    act("combatLockCharacter", "hero");
    EXPECT_TRUE(hero->isCombatLocked());
    act("combatUnlockCharacter", "hero");
    act("combatLockCharacter", "ghost");
    EXPECT_FALSE(hero->isCombatLocked());
}

TEST_F(CharacterActionsTest, SequenceActionsReportAMissingActorOrSequence)
{
    const int actors = TestSupport::contentErrors("Failed to get character. [id=%s]");
    const int sequences = TestSupport::contentErrors("Failed to get character animation sequence. [id=%s]");
    act("setAnimationSequence", R"({"character": "ghost", "sequence": "dance"})");
    act("setIdleSequence", "ghost");
    act("popAnimationSequence", "ghost");
    EXPECT_EQ(TestSupport::contentErrors("Failed to get character. [id=%s]"), actors + 3);
    act("setAnimationSequence", R"({"character": "hero", "sequence": "dance", "loop": true})");
    EXPECT_EQ(TestSupport::contentErrors("Failed to get character animation sequence. [id=%s]"), sequences + 1);

    ASSERT_TRUE(hero->sequenceStack().empty()) << "a hero whose record has no idle sequence";
    EXPECT_EQ(failure([&] { act("popAnimationSequence", "hero"); }), "illegal state: empty sequence stack");
}

TEST_F(CharacterActionsTest, BribeNotesCarryTheStep)
{
    notes.follow<SetValidBribe>([](const SetValidBribe& n) { return "valid:" + n.stepId; });
    notes.follow<ForceBribePremiumNote>([](const ForceBribePremiumNote&) { return std::string("premium"); });
    act("setValidBribe", "step2");
    act("forceBribePremium", "ignored");
    EXPECT_EQ(notes.take(), (Texts{"valid:step2", "premium"}));
}

TEST_F(CharacterActionsTest, AwardAddsAndUnlocksTheHero)
{
    act("awardCharacter", "mate");
    const std::shared_ptr<Character> mate = campus->findCharacterById("mate");
    ASSERT_TRUE(mate);
    EXPECT_TRUE(mate->isUnlocked());
    act("awardCharacter", "mate");
    act("awardCharacter", "nobody");
    act("awardCharacter", "walker");
    EXPECT_EQ(campus->characters().size(), 2u) << "no second copy, no hero for other ids";
}

TEST_F(CharacterActionsTest, BuyAndUnlockNeedsTheHeroThePriceAndThePurchase)
{
    Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
    section("Price", R"([{"priceId": "free"}, {"priceId": "dear", "currencyName": ["premium"], "currencyAmount": [50]}])");
    PriceFactory::instance().reload();
    for (const char* argument : {"mate", "mate:free:x", "mate:nothing", "mate:dear"})
        act("buyAndUnlockCharacter", argument);
    EXPECT_EQ(campus->findCharacterById("mate"), nullptr) << "wrong counts, no price, or not paid";

    act("buyAndUnlockCharacter", "mate:free");
    const std::shared_ptr<Character> mate = campus->findCharacterById("mate");
    ASSERT_TRUE(mate);
    EXPECT_TRUE(mate->isUnlocked());
}

TEST_F(CharacterActionsTest, SkinsAreAddedAndRemovedOnlyWhenThatChangesSomething)
{
    const int heroes = TestSupport::contentErrors("Failed to get character. [id=%s]");
    const int skins = TestSupport::contentErrors("Failed to get skin. [id=%s]");
    const std::set<std::string> owned = hero->ownedSkins().owned();
    act("addSkin", R"({"character": "hero", "skin": "heroGold"})");
    EXPECT_TRUE(hero->ownedSkins().contains("heroGold"));
    act("addSkin", R"({"character": "hero", "skin": "heroGold"})");
    EXPECT_EQ(TestSupport::contentErrors("Failed to get skin. [id=%s]"), skins) << "owned: nothing";
    act("addSkin", R"({"character": "hero", "skin": "velvet"})");
    EXPECT_EQ(TestSupport::contentErrors("Failed to get skin. [id=%s]"), skins + 1);

    act("removeSkin", R"({"character": "hero", "skin": "heroGold"})");
    EXPECT_FALSE(hero->ownedSkins().contains("heroGold"));
    EXPECT_TRUE(hero->ownedSkins().notOwned().count("heroGold"));
    EXPECT_EQ(hero->ownedSkins().owned(), owned) << "the others stay";
    act("removeSkin", R"({"character": "hero", "skin": "heroGold"})");
    act("addSkin", R"({"character": "ghost", "skin": "heroGold"})");
    act("removeSkin", R"({"skin": "heroGold"})");
    EXPECT_EQ(TestSupport::contentErrors("Failed to get character. [id=%s]"), heroes + 2);
}

TEST_F(CharacterActionsTest, TheActionTimerPausesOnlyDuringTheTutorial)
{
    const int missing = TestSupport::contentErrors("Could not find character '%s'");
    act("pauseActionTimer", "hero");
    EXPECT_FALSE(hero->isPausedForTutorial());
    act("pauseActionTimer", "ghost");
    act("resumeActionTimer", "ghost");
    EXPECT_EQ(TestSupport::contentErrors("Could not find character '%s'"), missing + 2);
}

TEST_F(CharacterActionsTest, SelectionReportsAMissingActor)
{
    const int missing = TestSupport::contentErrors("Failed to select character. [id=%s]");
    act("selectCharacter", "ghost");
    act("selectCharacter", "hero");
    EXPECT_EQ(TestSupport::contentErrors("Failed to select character. [id=%s]"), missing + 1);

    hero->onSelected(true);
    manager().pushViewController(std::make_shared<ViewController>(), false);
    act("deselectCharacter", "hero");
    EXPECT_FALSE(hero->isSelected());
    EXPECT_TRUE(manager().getViewControllers().empty()) << "every screen closes";
}

TEST_F(CharacterActionsTest, TheSkinUnlockOpensTheFirstSkinShopWithTheSkinOnceItIsBuilt)
{
    notes.follow<ShowSkinShopNote>([](const ShowSkinShopNote& n) { return "skinShop:" + n.text; });
    placeables(R"({"shop": {"id": "shop", "class": "SkinShop", "footprint": [1, 1], "constructionTime": 30}})");
    act("showSkinUnlock", "heroGold");
    EXPECT_TRUE(notes.take().empty()) << "no skin shop";

    dynamic_cast<Building*>(place("shop"))->startConstruction();
    place("shop");
    act("showSkinUnlock", "heroGold");
    EXPECT_EQ(notes.take(), Texts{"skinShop:"}) << "the first shop is still being built";

    Player::setCurrentPlayer(nullptr);
    EXPECT_EQ(failure([] { act("showSkinUnlock", "heroGold"); }), "null player in ZOPlayer::getLocal");
}

TEST_F(CharacterActionsTest, ABuiltSkinShopOpensOnTheSkin)
{
    notes.follow<ShowSkinShopNote>([](const ShowSkinShopNote& n) { return "skinShop:" + n.text; });
    placeables(R"({"shop": {"id": "shop", "class": "SkinShop", "footprint": [1, 1]}})");
    place("shop");
    act("showSkinUnlock", "heroGold");
    EXPECT_EQ(notes.take(), Texts{"skinShop:heroGold"});
}

}  // namespace
