#include <lua.hpp>

#include "CharacterLevel.h"
#include "CharacterLevelSets.h"
#include "HeroesFixture.h"
#include "Player.pb.h"
#include "ZOPlayer.h"

using namespace Vrn;

namespace {

class CharacterLevelTest : public HeroesTest::HeroesFixture {
protected:
    void TearDown() override
    {
        Player::setCurrentPlayer(nullptr);
        HeroesFixture::TearDown();
        CharacterLevelSets::instance().load();
    }
    static std::string load(const std::string& json)
    {
        section("CharacterLevel", json);
        return failure([] { CharacterLevelSets::instance().load(); });
    }
    void playerAt(double level)
    {
        auto player = std::make_shared<ZOPlayer>();
        KestrinMessages::Player saved;
        saved.set_level(level);
        player->Player::loadValues(saved);
        Player::setCurrentPlayer(player);
    }

    ModelTest::BasicEnvironment<HeroesTest::HeroesTestGame> env;
};

TEST_F(CharacterLevelTest, SetsMustRunFromOneWithoutGaps)
{
    struct Case {
        const char* section;
        const char* result;
    };
    const Case cases[] = {
        {R"([{"levelSetId": "a", "level": 1}, {"levelSetId": "a", "level": 2}, {"levelSetId": "a", "level": 3}])",
         "no failure"},
        {R"([{"levelSetId": "a", "level": 1}, {"levelSetId": "a", "level": 3}])",
         "CharacterLevel set 'a' must start at level 1 and have no gaps."},
        {R"([{"levelSetId": "a", "level": 2}, {"levelSetId": "a", "level": 1}])",
         "CharacterLevel set 'a' must start at level 1 and have no gaps."},
        {R"([{"level": 1}])", "Encountered CharacterLevel object with an empty setId."},
    };
    for (const Case& c : cases) EXPECT_EQ(load(c.section), c.result) << c.section;
}

TEST_F(CharacterLevelTest, LooksUpInterleavedSets)
{
    ASSERT_EQ(load(R"([{"levelSetId": "a", "level": 1, "isMajor": true}, 7, "x", {"levelSetId": "b", "level": 1},
                      {"levelSetId": "a", "level": 2, "attackPriority": 4, "coinsWorth": 9000000000}])"),
              "no failure");
    EXPECT_EQ(CharacterLevel::numLevels("a"), 2);
    EXPECT_EQ(CharacterLevel::numLevels("b"), 1);
    EXPECT_EQ(CharacterLevel::firstLevel("a"), 1);
    const CharacterLevel* first = CharacterLevel::levelInSet("a", 1);
    EXPECT_TRUE(first->isMajor());
    EXPECT_EQ(first->attackPriority(), 1);
    const CharacterLevel* last = CharacterLevel::levelInSet("a", 2);
    EXPECT_TRUE(last->isMinor());
    EXPECT_EQ(last->attackPriority(), 4);
    EXPECT_EQ(last->coinsWorth(), 9000000000);
    for (int level : {0, 3})
        EXPECT_EQ(failure([&] { CharacterLevel::levelInSet("a", level); }),
                  "Trying to get non-existent level '" + std::to_string(level) + "' in CharacterLevel set 'a'");
    EXPECT_EQ(failure([] { CharacterLevel::numLevels("nope"); }), "Trying to access unknown CharacterLevel set 'nope'");

    ConfigurationSet::getInstance().clear();
    CharacterLevelSets::instance().load();
    EXPECT_EQ(failure([] { CharacterLevel::firstLevel("a"); }), "Trying to access unknown CharacterLevel set 'a'")
        << "a missing section leaves no sets, without a failure at loading";
}

TEST_F(CharacterLevelTest, LevelOpensWithWholePlayerLevelAndItsPredicate)
{
    lua_State* L = LuaScriptManager::getInstance().m_luaState;
    ASSERT_EQ(luaL_dostring(L, "heroLevelGate = false"), 0);
    ASSERT_EQ(load(R"([{"levelSetId": "a", "level": 1, "orvantaLevelRequired": 5},
                      {"levelSetId": "a", "level": 2, "upgradeLockPredicate": "heroLevelGate"},
                      {"levelSetId": "a", "level": 3, "upgradeLockPredicate": "((("}])"),
              "no failure");
    playerAt(4.9);
    EXPECT_FALSE(CharacterLevel::levelInSet("a", 1)->isUnlocked()) << "4.9 counts as 4";
    playerAt(5.0);
    EXPECT_TRUE(CharacterLevel::levelInSet("a", 1)->isUnlocked());
    EXPECT_FALSE(CharacterLevel::levelInSet("a", 2)->isUnlocked());
    ASSERT_EQ(luaL_dostring(L, "heroLevelGate = true"), 0);
    EXPECT_TRUE(CharacterLevel::levelInSet("a", 2)->isUnlocked());
    EXPECT_TRUE(CharacterLevel::levelInSet("a", 3)->isUnlocked()) << "a predicate that cannot run leaves it open";
}

TEST_F(CharacterLevelTest, HeldLevelOutlivesAReload)
{
    ASSERT_EQ(load(R"([{"levelSetId": "a", "level": 1, "shopImage": "kept.png"}])"), "no failure");
    std::shared_ptr<const CharacterLevel> held = CharacterLevel::sharedLevelInSet("a", 1);
    ASSERT_EQ(load(R"([{"levelSetId": "b", "level": 1}])"), "no failure");
    EXPECT_EQ(held->shopImage(), "kept.png");
}

}  // namespace
