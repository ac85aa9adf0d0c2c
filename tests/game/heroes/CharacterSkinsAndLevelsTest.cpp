// A hero's skins (owned, worn, action and battle skins, and what owning them does to actions) and
// its level-ups.

#include <algorithm>

#include "ActorSpriteNotes.h"
#include "BattleStatsFactory.h"
#include "BoostedActionFactory.h"
#include "CharacterActionManager.h"
#include "CharacterFixture.h"
#include "CharacterLevelProgress.h"
#include "CharacterNotes.h"
#include "PriceFactory.h"

using namespace Vrn;

namespace {

class CharacterSkinsAndLevelsTest : public HeroesTest::CharacterFixture {
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        std::string records;
        for (const char* id : {"dance", "sing", "paint"})
            records += std::string(records.empty() ? "" : ",") + R"({"actionId": ")" + id +
                       R"(", "actionType": "Playspace", "leadAnimSequenceId": "work"})";
        section("CharacterAction", "[" + records + "]");
        section("BoostedAction", R"([{"boostedActionId": "fastDance", "actionId": "dance", "timeReductionInSeconds": 30},
                                     {"boostedActionId": "slowDance", "actionId": "dance", "timeReductionInSeconds": -5},
                                     {"boostedActionId": "plainDance", "actionId": "dance"}])");
        CharacterActionManager::instance().reload();
        BoostedActionFactory::instance().reload();
        notes.follow<CharacterSkinChanged>("skinChanged");
        notes.follow<CharacterLevelUpNote>("levelUp");
    }
    void TearDown() override
    {
        CharacterFixture::TearDown();
        CharacterActionManager::instance().reload();
        BoostedActionFactory::instance().reload();
        BattleStatsFactory::instance().reload();
        PriceFactory::instance().reload();
    }
    static void skins(const std::string& json)
    {
        section("CharacterSkin", json);
        CharacterSkinFactory::instance().reload();
    }
    static const CharacterSkinInfo& skin(const std::string& id) { return *CharacterSkinFactory::instance().getConfig(id); }
    static const CharacterActionInfo& action(const std::string& id) { return *CharacterActionManager::instance().get(id); }
    std::shared_ptr<Character> kai(const std::string& levels = "kaiLevels")
    {
        characters(R"([{"characterId": "kai", "class": "Character", "defaultSkinId": "kaiBase", "levelSetId": ")" +
                   levels + R"("}])");
        return hero("kai");
    }
    int tracked(const std::string& name) const
    {
        const std::vector<std::string> names = eventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(CharacterSkinsAndLevelsTest, OwnedSkinsMapTheActionsTheyBoostUnlockAndPrefer)
{
    skins(R"({"kaiBase": {"skinId": "kaiBase", "characterId": "kai", "defaultSkinLevel": 1, "boostsActions": ["fastDance"],
                          "unlocksActions": ["sing"], "preferredActions": ["paint"]},
              "kaiParty": {"skinId": "kaiParty", "characterId": "kai", "boostsActions": ["slowDance"],
                           "preferredActions": ["paint"]},
              "otherSkin": {"skinId": "otherSkin", "characterId": "other"}})");
    auto hero = kai();
    EXPECT_FALSE(hero->isActionUnlockedBySkins("sing"));
    EXPECT_TRUE(hero->isActionUnlockedBySkins("paint")) << "no skin unlocks it";
    EXPECT_FALSE(hero->hasActionBoost(action("dance")));

    hero->unlockSkin(skin("kaiParty"));
    EXPECT_EQ(hero->actionBoostSeconds(action("dance")), -5);
    hero->unlockSkin(skin("kaiBase"));
    EXPECT_EQ(hero->actionBoostSeconds(action("dance")), -5) << "the first skin gained keeps the boost";
    EXPECT_TRUE(hero->isActionUnlockedBySkins("sing"));
    EXPECT_EQ(hero->skinForAction(action("sing"), true), "kaiBase");
    EXPECT_EQ(hero->skinForAction(action("paint"), true), "");
    EXPECT_EQ(hero->skinForAction(action("paint"), false), "kaiParty") << "the first skin gained prefers it";
    EXPECT_EQ(hero->extraSkinCount(), 1);

    EXPECT_TRUE(hero->revokeSkin("kaiBase"));
    EXPECT_FALSE(hero->hasActionBoost(action("dance"))) << "losing either skin removes the boost";
    EXPECT_EQ(hero->skinForAction(action("sing"), true), "");
    EXPECT_EQ(hero->ownedSkins().notOwned(), std::set<std::string>{"kaiBase"});
    EXPECT_FALSE(hero->revokeSkin("kaiBase"));

    // Another hero's skin and an owned one are refused, yet reported.
    hero->unlockSkin(skin("otherSkin"));
    hero->unlockSkin(skin("kaiParty"));
    EXPECT_EQ(hero->ownedSkinIds(), std::set<std::string>{"kaiParty"});
    EXPECT_EQ(objectives().count("unlockSkin:otherSkin"), 1);
    EXPECT_EQ(objectives().count("unlockSkin:kaiParty"), 2);
    EXPECT_EQ(tracked("unlockSkinFinish"), 4);
}

TEST_F(CharacterSkinsAndLevelsTest, BoostWithoutReductionIsNone)
{
    skins(R"({"kaiBase": {"skinId": "kaiBase", "characterId": "kai", "boostsActions": ["plainDance"]}})");
    auto hero = kai();
    hero->unlockSkin(skin("kaiBase"));
    EXPECT_TRUE(hero->hasActionBoost(action("dance")));
    EXPECT_EQ(hero->actionBoostSeconds(action("dance")), 0);
}

TEST_F(CharacterSkinsAndLevelsTest, WornNextAndActionSkins)
{
    auto hero = kai();
    hero->restoreLevel(1);
    ASSERT_EQ(hero->getBaseSkin()->skinId(), "kaiBase");
    notes.names.clear();
    hero->wearNextSkin();
    EXPECT_EQ(hero->getBaseSkin()->skinId(), "kaiBase") << "one owned skin: nothing to change to";
    hero->wearSkin("kaiBase");
    EXPECT_TRUE(notes.names.empty()) << "the worn skin again posts nothing";
    EXPECT_EQ(objectives().count("equipSkin:kaiBase"), 0);

    hero->unlockSkin(skin("kaiGold"));
    hero->unlockSkin(skin("kaiParty"));
    hero->wearNextSkin();
    EXPECT_EQ(hero->getBaseSkin()->skinId(), "kaiGold");
    hero->wearNextSkin();
    EXPECT_EQ(hero->getBaseSkin()->skinId(), "kaiParty");
    hero->wearNextSkin();
    EXPECT_EQ(hero->getBaseSkin()->skinId(), "kaiBase") << "after the last owned skin comes the first";
    EXPECT_EQ(notes.count("skinChanged"), 3);
    EXPECT_EQ(objectives().count("equipSkin:kaiGold"), 1);

    notes.names.clear();
    hero->revokeSkin("kaiParty");
    EXPECT_FALSE(hero->equipActionSkin("kaiParty", true, false)) << "not owned";
    EXPECT_FALSE(hero->equipActionSkin("", false, false));
    EXPECT_TRUE(notes.names.empty());
    EXPECT_TRUE(hero->equipActionSkin("kaiParty", false, true));
    EXPECT_EQ(hero->getSkin()->skinId(), "kaiParty");
    EXPECT_EQ(hero->getBaseSkin()->skinId(), "kaiBase");
    EXPECT_EQ(objectives().count("equipSkin:kaiParty"), 1) << "silent: only the earlier wear counted";
    EXPECT_TRUE(hero->equipActionSkin("kaiParty", false, false));
    EXPECT_EQ(notes.count("skinChanged"), 1) << "the action skin already worn changes nothing";
    hero->clearActionSkin();
    EXPECT_EQ(hero->getSkin()->skinId(), "kaiBase");
    EXPECT_EQ(notes.count("skinChanged"), 2);
}

TEST_F(CharacterSkinsAndLevelsTest, BattleSkinHasTheSmallestPriority)
{
    section("BattleStats", R"([{"id": "tough", "priority": 4}, {"id": "quick", "priority": 2},
                               {"id": "quickToo", "priority": 2}])");
    BattleStatsFactory::instance().reload();
    section("CharacterLevel", R"([{"levelSetId": "kaiLevels", "level": 1, "attackPriority": 7}])");
    CharacterLevelSets::instance().load();
    skins(R"({"kaiBase": {"skinId": "kaiBase", "characterId": "kai", "defaultSkinLevel": 1},
              "kaiA": {"skinId": "kaiA", "characterId": "kai", "battleStatsOverrideId": "tough"},
              "kaiB": {"skinId": "kaiB", "characterId": "kai", "battleStatsOverrideId": "quick"},
              "kaiC": {"skinId": "kaiC", "characterId": "kai", "battleStatsOverrideId": "quickToo"},
              "kaiD": {"skinId": "kaiD", "characterId": "kai", "battleStatsOverrideId": "unknown"}})");
    auto hero = kai();
    hero->restoreLevel(1);
    EXPECT_EQ(hero->currentSkin()->skinId(), "kaiBase") << "no override owned: the worn skin";
    for (const char* id : {"kaiD", "kaiA", "kaiC", "kaiB"}) hero->unlockSkin(skin(id));
    EXPECT_EQ(hero->currentSkin()->skinId(), "kaiB") << "smallest priority, the first in owned order on ties";
    ASSERT_NE(hero->battleStats(), nullptr);
    EXPECT_EQ(hero->battleStats()->id, "quick");
    hero->equipBattleSkin(BattleChoice{});
    EXPECT_EQ(hero->getSkin()->skinId(), "kaiB");
    const BattleChoice battle = hero->battleInfo();
    EXPECT_EQ(battle.skinId, "kaiB");
    EXPECT_EQ(battle.attackPriority, 7) << "the level's";
}

TEST_F(CharacterSkinsAndLevelsTest, LevelUpFreeOrPaidAndRefusals)
{
    section("Price", R"([{"priceId": "rank3", "currencyName": ["premium"], "currencyAmount": [40]}])");
    PriceFactory::instance().reload();
    section("CharacterLevel", R"([{"levelSetId": "kaiLevels", "level": 1}, {"levelSetId": "kaiLevels", "level": 2},
                                  {"levelSetId": "kaiLevels", "level": 3, "levelupCost": "rank3"},
                                  {"levelSetId": "locked", "level": 1},
                                  {"levelSetId": "locked", "level": 2, "orvantaLevelRequired": 5}])");
    CharacterLevelSets::instance().load();
    skins(R"({"kaiBase": {"skinId": "kaiBase", "characterId": "kai", "defaultSkinLevel": 1},
              "kaiTwo": {"skinId": "kaiTwo", "characterId": "kai", "unlockedAtLevel": 2, "priceId": "rank3"}})");
    std::vector<bool> answers;
    const auto done = [&](bool ok) { answers.push_back(ok); };

    auto hero = kai();
    hero->tryLevelup(done);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no level record";
    hero->restoreLevel(1);
    hero->tryLevelup(done);
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(hero->levelInfo()->level(), 2);
    EXPECT_EQ(notes.count("levelUp"), 1);
    EXPECT_EQ(objectives().count("upgradeCharacter:kai"), 1);
    EXPECT_EQ(tracked("skinAvailable"), 1);
    EXPECT_EQ(tracked("levelUpCharacter"), 1);

    const std::size_t asked = answers.size();
    hero->tryLevelup(done);
    EXPECT_EQ(std::count(answers.begin() + asked, answers.end(), true), 0) << "40 premium the player does not have";
    EXPECT_EQ(hero->levelInfo()->level(), 2) << "a refused purchase leaves the level";
    WalletPrice premium;
    premium.setAmount("premium", 50);
    player->getWallet().earn(premium);
    hero->tryLevelup(done);
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(hero->levelInfo()->level(), 3);
    EXPECT_EQ(player->getWallet().getAmount("premium"), 10);
    hero->tryLevelup(done);
    hero->levelUp();
    EXPECT_EQ(answers.back(), false) << "at the top";
    EXPECT_EQ(hero->levelInfo()->level(), 3);

    auto gated = kai("locked");
    gated->restoreLevel(1);
    gated->tryLevelup(done);
    gated->levelUp();
    EXPECT_EQ(answers.back(), false) << "the next level is not open yet";
    EXPECT_EQ(gated->levelInfo()->level(), 1);
    EXPECT_EQ(notes.count("levelUp"), 2);
}

}  // namespace

namespace {

TEST_F(CharacterSkinsAndLevelsTest, WorthCountsLevelSkinsAndTheRegularCurrencyTheBribeTook)
{
    ModelTest::configureObjectives(R"({
        "fee": {"objective-id": "fee", "message": "earn", "keys": ["regular"], "required-count": 40,
                "bribeType": "currency"},
        "gems": {"objective-id": "gems", "message": "earn", "keys": ["premium"], "required-count": 5,
                 "bribeType": "currency"}})");
    Vrn::GoalManager::getInstance().configReady();
    section("Price", R"([{"priceId": "coins", "currencyName": ["regular"], "currencyAmount": [70]}])");
    PriceFactory::instance().reload();
    section("CharacterLevel", R"([{"levelSetId": "kaiLevels", "level": 1, "coinsWorth": 100}])");
    CharacterLevelSets::instance().load();
    skins(R"({"kaiBase": {"skinId": "kaiBase", "characterId": "kai", "defaultSkinLevel": 1, "priceId": "coins"},
              "kaiShop": {"skinId": "kaiShop", "characterId": "kai", "priceId": "coins"},
              "kaiGem": {"skinId": "kaiGem", "characterId": "kai", "isPremium": true, "coinsWorth": 9}})");
    goal(R"({"goal-id": "bribe", "required-steps": ["fee", "gems"]})");
    characters(R"([{"characterId": "kai", "class": "Character", "defaultSkinId": "kaiBase", "levelSetId": "kaiLevels",
                    "briberyId": "bribe"}])");
    auto kai = hero("kai");
    EXPECT_EQ(kai->coinsWorth(), 40) << "without bribe progress every regular requirement counts";
    kai->restoreLevel(1);
    for (const char* id : {"kaiShop", "kaiGem"}) kai->ownedSkins().add(skin(id));
    EXPECT_EQ(kai->coinsWorth(), 100 + 70 + 9 + 40) << "the default skin's price is not counted";
}

}  // namespace
