// A hard press on a character of the local campus, from fingers carrying force: once the player
// has finished a listed tutorial, an unlocked character is rewarded once per campus and the touch
// is used up; a locked one, or one already rewarded, stays a plain touch that taps it on release.

#include "CameraStage.h"

#include <memory>
#include <string>
#include <vector>

#include "BattlePerkLockStyleFactory.h"
#include "Character.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "DooberManager.h"
#include "Player.pb.h"
#include "RewardInfoFactory.h"
#include "TapAreaFixture.h"
#include "Torvik.pb.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "deco/DecoGameInterface.h"
#include "model/GoalManager.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "model/Wallet.h"

using namespace Vrn;

namespace PlayAreaTest {
namespace {

// The play-space game of the test: the play area is the test's own, so doobers stay queued.
struct ForcePressGame : ModelTest::BasicTestGame<DecoGameInterface> {
    TooltipFactory* getTooltipFactory() override { return nullptr; }
    DecoPlayArea* createPlayArea(std::shared_ptr<Player>) override { return nullptr; }
    bool hasPlayArea() override { return false; }
};

class CharacterForcePressTest : public CameraStage {
protected:
    void SetUp() override
    {
        CameraStage::SetUp();
        dropArea();
        Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        section("CurrencyThreshold", R"([{"amount": 1}])");
        section("ShardThreshold", R"([{"amount": 1, "valuePerShard": 1}])");
        ZOCurrencies::instance().init();
        section("Reward", R"([{"rewardId": "hug", "currencyName": ["regular"], "currencyAmount": [25]}])");
        RewardInfoFactory::instance().reload();
        PlayerLevelManager::getInstance().buildLevels(
            JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"), JsonArray("[]"));
        GameLogicParameters::instance().touchCharacterRewardId3d = "hug";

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
    }

    void TearDown() override
    {
        dropArea();
        Player::setCurrentPlayer(nullptr);
        player.reset();
        GameLogicParameters::instance().touchCharacterRewardId3d.clear();
        CameraStage::TearDown();
        characters.clear();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        BattlePerkLockStyleFactory::instance().reload();
        CharacterSkinFactory::instance().reload();
        RewardInfoFactory::instance().reload();
    }

    // The local player with one campus, its tutorial groups completed as listed, and the play
    // area over that campus.
    void loadPlayer(const std::vector<std::string>& completedGroups)
    {
        KestrinMessages::Player document;
        document.set_level(1);
        auto* game = document.MutableExtension(KestrinMessages::zo_player);
        game->add_campuses()->set_map_id("default");
        for (const std::string& group : completedGroups) game->mutable_tutorial_progress()->add_completed_groups(group);
        player = std::make_shared<ZOPlayer>();
        player->loadValues(document);
        Player::setCurrentPlayer(player);
        player->currentCampus().floorPlan().addSquares(0, 0, 20, 20, 0);
        makeArea(&player->currentCampus());
    }

    // The character of the id, shown under the middle of the screen.
    Character* characterAtCentre(const std::string& id)
    {
        auto made = std::dynamic_pointer_cast<Character>(CharacterFactory::instance().newCharacterForId(id));
        if (!made) return nullptr;
        characters.push_back(made);
        const sg::Vec3 at = camera->getTarget();
        const sg::AABB box(at - sg::Vec3(300.0f, 0.0f, 300.0f), at + sg::Vec3(300.0f, 400.0f, 300.0f));
        area->m_actorSprites[made.get()] = TapTest::BoxSprite::make(made.get(), area, box);
        return made.get();
    }

    // One finger in the middle of the screen pressed hard, then lifted.
    void pressHard()
    {
        began({{0, 512.0f, 384.0f, 0.0f}});
        moved({{0, 512.0f, 384.0f, 2.0f}});
    }
    void lift() { ended({{0, 512.0f, 384.0f, 2.0f}}); }

    int64_t balance() const { return player->getWallet().getAmount("regular"); }
    bool rewarded(const Character* character) const
    {
        return player->hasCampusRecord(kCampusKeyCharacter3dTouched, character->getId());
    }

    ModelTest::BasicEnvironment<ForcePressGame> env;
    ModelTest::JsonGoalFactory goals;
    std::shared_ptr<ZOPlayer> player;
    std::vector<std::shared_ptr<Character>> characters;
};

TEST_F(CharacterForcePressTest, AnUnlockedCharacterIsRewardedOnceThenTappedLikeAnyTouch)
{
    loadPlayer({"nuxb"});
    Character* ren = characterAtCentre("ren");
    ASSERT_NE(ren, nullptr);
    const float zoom = camera->getZoom();

    pressHard();
    EXPECT_EQ(balance(), 25) << "the reward is granted at the press";
    EXPECT_EQ(player->dooberManager()->pendingAmount(DooberSpaceType::Campus, "regular"), 25)
        << "its doobers wait at the character";
    EXPECT_TRUE(rewarded(ren));
    EXPECT_EQ(area->pendingPan(), nullptr) << "a rewarded press does not zoom";
    run(0.7f);
    EXPECT_FLOAT_EQ(camera->getZoom(), zoom);
    lift();
    EXPECT_FALSE(ren->isSelected()) << "the touch was used up by the reward";
    run(1.0f);

    // The second press grants nothing and asks nothing: the release taps the character.
    pressHard();
    EXPECT_EQ(area->pendingPan(), nullptr);
    lift();
    EXPECT_EQ(balance(), 25);
    EXPECT_TRUE(ren->isSelected());
}

TEST_F(CharacterForcePressTest, ALockedCharacterIsTappedOnReleaseAndNotRewarded)
{
    loadPlayer({"nuxb"});
    Character* kai = characterAtCentre("kai");
    ASSERT_NE(kai, nullptr);
    ASSERT_NE(kai->unlockState(), Character::Unlocked);

    pressHard();
    EXPECT_EQ(area->pendingPan(), nullptr);
    lift();
    EXPECT_TRUE(kai->isSelected());
    EXPECT_EQ(balance(), 0);
    EXPECT_FALSE(rewarded(kai));
}

TEST_F(CharacterForcePressTest, WithoutAListedTutorialOrARewardTheCharacterPressZooms)
{
    struct Case {
        const char* what;
        std::vector<std::string> groups;
        const char* rewardId;
    } cases[] = {
        {"no listed tutorial finished", {"NUX"}, "hug"},
        {"no reward configured", {"nuxb"}, ""},
    };
    for (const Case& c : cases) {
        GameLogicParameters::instance().touchCharacterRewardId3d = c.rewardId;
        loadPlayer(c.groups);
        Character* ren = characterAtCentre("ren");
        ASSERT_NE(ren, nullptr);
        pressHard();
        EXPECT_NE(area->pendingPan(), nullptr) << c.what;
        lift();
        EXPECT_EQ(balance(), 0) << c.what;
        EXPECT_FALSE(rewarded(ren)) << c.what;
        EXPECT_FALSE(ren->isSelected()) << c.what << ": a zoom uses the touch up";
        run(1.0f);
        dropArea();
    }
}

}  // namespace
}  // namespace PlayAreaTest
