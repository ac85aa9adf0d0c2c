// Battle perk configuration: perks and their hints, the unlock predicate, level records and level
// sets, the material lookup and lock styles.

#include <gtest/gtest.h>

#include <string>

#include "BattlePerkFactory.h"
#include "BattlePerkLevelSets.h"
#include "BattlePerkLockStyleFactory.h"
#include "PriceFactory.h"
#include "common/JsonMap.h"
#include "core/ActionPerformer.h"
#include "core/ConfigurationSet.h"
#include "support/FailureText.h"
#include "support/LocalTexts.h"

namespace {

using namespace Vrn;
using TestSupport::failure;

constexpr const char* kHintsMismatch =
    "hintActionParam, hintIcon, hintDescription, and hintPredicate must exist for each perk hint!";

class BattlePerkConfigTest : public ::testing::Test {
protected:
    BattlePerkConfigTest()
    {
        // Set once for the process and kept: putting the previous texts back needs the game's files.
        static const TestSupport::LocalTexts* const texts = new TestSupport::LocalTexts(
            R"({"PERK_LOCKED": {"en_US": "Win a battle first"}, "HINT_SHOP": {"en_US": "Buy it"},
                "LOCK_TITLE": {"en_US": "Soon"}})");
        (void)texts;
    }
    void TearDown() override { ConfigurationSet::getInstance().clear(); }

    static void section(const std::string& name, const std::string& json)
    {
        auto& set = ConfigurationSet::getInstance();
        if (json.front() == '[')
            set.setSection(name, JsonArray(json).node());
        else
            set.setSection(name, JsonMap(json).node());
    }
    // The perk read from one record with the id "p".
    static std::string readPerk(const std::string& record)
    {
        section("BattlePerk", R"({"p": )" + record + "}");
        BattlePerkFactory::instance().reload();
        return failure([] { BattlePerkFactory::instance().getConfig("p"); });
    }
    static const BattlePerk& perk() { return *BattlePerkFactory::instance().getConfig("p"); }
    static std::string loadLevels(const std::string& json)
    {
        section("BattlePerkLevel", json);
        return failure([&] { sets.load(); });
    }

    static inline BattlePerkLevelSets sets;
};

TEST_F(BattlePerkConfigTest, HintListsMustMatchInLength)
{
    struct Case {
        const char* keys;
        const char* failure;
        size_t hints;
    };
    const Case cases[] = {
        {"", "no failure", 0},
        {R"("hintActionParam": [["goShop", "gems", "extra"], ["buyOutPerk"]], "hintIcon": ["a.png", "b.png"],
            "hintDescription": ["HINT_SHOP", "HINT_OTHER"], "hintPredicate": ["", "false"])",
         "no failure", 2},
        {R"("hintActionParam": [["goShop", "gems"], ["buyOutPerk"]], "hintIcon": ["a", "b", "c"],
            "hintDescription": ["x", "y"], "hintPredicate": ["", ""])",
         kHintsMismatch, 0},
        {R"("hintActionParam": ["goShop", ["buyOutPerk"]], "hintIcon": ["a", "b"], "hintDescription": ["x", "y"],
            "hintPredicate": ["", ""])",
         kHintsMismatch, 0},
    };
    for (const Case& c : cases) {
        const std::string keys = *c.keys ? std::string(", ") + c.keys : std::string();
        EXPECT_EQ(readPerk(R"({"id": "p")" + keys + "}"), c.failure) << c.keys;
        if (std::string(c.failure) == "no failure") EXPECT_EQ(perk().hints.size(), c.hints) << c.keys;
    }

    ASSERT_EQ(readPerk(std::string(R"({"id": "p", )") + cases[1].keys + "}"), "no failure");
    const BattlePerkHint& shop = perk().hints[0];
    EXPECT_EQ(shop.action, "goShop");
    EXPECT_EQ(shop.parameter, "gems");
    EXPECT_EQ(shop.description, "Buy it");
    EXPECT_EQ(shop.icon, "a.png");
    EXPECT_TRUE(shop.isAvailable());
    const BattlePerkHint& buyOut = perk().hints[1];
    EXPECT_EQ(buyOut.action, "buyOutPerk");
    EXPECT_EQ(buyOut.parameter, "") << "an entry of one string has no parameter";
    EXPECT_FALSE(buyOut.isAvailable());
}

TEST_F(BattlePerkConfigTest, PerkKeysAndUnlockPredicate)
{
    ASSERT_EQ(readPerk(R"({"id": "p", "buffId": "b", "levelSet": "ls", "lockedReason": "PERK_LOCKED",
        "predicateEvalMessage": ["Won", 3], "materialIdRequired": "shard", "isPremiumOnly": true,
        "allowMaterialOverflow": true})"),
              "no failure");
    EXPECT_EQ(perk().lockedReason, "Win a battle first");
    EXPECT_EQ(perk().predicateEvalMessage, (std::vector<std::string>{"Won"}));
    EXPECT_TRUE(perk().isPremiumOnly);
    EXPECT_FALSE(perk().showPercentage);
    EXPECT_TRUE(perk().allowMaterialOverflow);

    struct Case {
        const char* predicate;
        bool unlocked;
    };
    for (const Case& c : {Case{"", true}, Case{"false", false}, Case{"1 == 1", true}, Case{"(((", true}}) {
        ASSERT_EQ(readPerk(std::string(R"({"id": "p", "unlockPredicate": ")") + c.predicate + "\"}"), "no failure");
        EXPECT_EQ(perk().isUnlocked(), c.unlocked) << c.predicate;
    }
}

TEST_F(BattlePerkConfigTest, MaterialLookupMatchesExactIds)
{
    section("BattlePerk", R"([{"id": "a", "materialIdRequired": "shard"}, {"id": "b", "materialIdRequired": "Gem"}])");
    BattlePerkFactory::instance().reload();
    auto& perks = BattlePerkFactory::instance();
    EXPECT_TRUE(perks.isMaterialRequiredByAnyPerk("Gem"));
    EXPECT_FALSE(perks.isMaterialRequiredByAnyPerk("gem"));
    EXPECT_FALSE(perks.isMaterialRequiredByAnyPerk(""));
}

TEST_F(BattlePerkConfigTest, LevelDefaultsAndOverrides)
{
    ASSERT_EQ(loadLevels(R"([{"levelSetId": "s"}])"), "CharacterLevel set 's' must start at level 1 and have no gaps.");
    const BattlePerkLevel bare(JsonMap(R"({"levelSetId": "s", "lockTitle": ""})"));
    EXPECT_EQ(bare.level, 0);
    EXPECT_EQ(bare.materialCountRequired, 1);
    EXPECT_FALSE(bare.hasAdditiveModifier());
    EXPECT_EQ(bare.getAdditiveModifier(), 0.0f);
    EXPECT_EQ(bare.getMultiplicativeModifier(), 1.0f);
    EXPECT_EQ(bare.buyoutPremium, 0);
    EXPECT_EQ(bare.levelUpPrice, nullptr);
    EXPECT_FALSE(bare.comingSoon);
    EXPECT_FALSE(bare.lockTitle.has_value()) << "an empty title is absent";
    EXPECT_FALSE(bare.lockText.has_value());

    const BattlePerkLevel set(JsonMap(R"({"levelSetId": "s", "level": 2, "additiveModifier": 5,
        "multiplicativeModifier": 1.25, "buyoutPremium": 40, "lockTitle": "LOCK_TITLE", "comingSoon": true})"));
    EXPECT_EQ(set.getAdditiveModifier(), 5.0f);
    EXPECT_EQ(set.getMultiplicativeModifier(), 1.25f);
    EXPECT_EQ(set.buyoutPremium, 40);
    EXPECT_EQ(set.lockTitle, "Soon");
    EXPECT_TRUE(set.comingSoon);

    EXPECT_EQ(failure([] { BattlePerkLevel(JsonMap(R"({"level": 1})")); }), "Invalid BattlePerkLevel 'levelSetId'");
    section("Price", R"({"known": {"id": "known"}})");
    PriceFactory::instance().reload();
    EXPECT_EQ(failure([] { BattlePerkLevel(JsonMap(R"({"levelSetId": "s", "levelUpPrice": "unknown"})")); }),
              "Config empty for id unknown in Price");
}

TEST_F(BattlePerkConfigTest, LevelSetsMustRunFromOneWithoutGaps)
{
    EXPECT_EQ(loadLevels(R"([{"levelSetId": "a", "level": 1}, {"levelSetId": "b", "level": 1}, 4,
                             {"levelSetId": "a", "level": 2}, {"levelSetId": "a", "level": 3}])"),
              "no failure");
    ASSERT_NE(sets.find("a"), nullptr);
    EXPECT_EQ(sets.find("a")->size(), 3u);
    EXPECT_EQ(sets.find("c"), nullptr);
    EXPECT_EQ(loadLevels(R"([{"levelSetId": "a", "level": 1}, {"levelSetId": "b", "level": 1}, {"levelSetId": "b", "level": 3}])"),
              "CharacterLevel set 'b' must start at level 1 and have no gaps.");
    EXPECT_EQ(loadLevels(R"([{"levelSetId": "a", "level": 2}, {"levelSetId": "a", "level": 1}])"),
              "CharacterLevel set 'a' must start at level 1 and have no gaps.");
    EXPECT_EQ(loadLevels(R"([{"level": 1}])"), "Invalid BattlePerkLevel 'levelSetId'");
}

TEST_F(BattlePerkConfigTest, LockStyleDefaultsAndAcceptance)
{
    section("BattlePerkLockStyle", R"({"plain": {"id": "plain"}, "never": {"id": "never", "predicate": "false",
        "button_index": 2, "button_enabled": false, "button_actions": [["goShop", "gems"]]}})");
    BattlePerkLockStyleFactory::instance().reload();
    const BattlePerkLockStyle* plain = BattlePerkLockStyleFactory::instance().getConfig("plain");
    EXPECT_TRUE(plain->isAcceptable());
    EXPECT_EQ(plain->buttonIndex, 1);
    EXPECT_TRUE(plain->buttonEnabled);
    EXPECT_TRUE(plain->buttonActions.empty());
    const BattlePerkLockStyle* never = BattlePerkLockStyleFactory::instance().getConfig("never");
    EXPECT_FALSE(never->isAcceptable());
    EXPECT_EQ(never->buttonIndex, 2);
    EXPECT_EQ(never->buttonActions, (ActionPerformer::ActionList{{"goShop", "gems"}}));
}

}  // namespace
