#include <lua.hpp>

#include <memory>
#include <typeinfo>

#include "BossCharacterInfo.h"
#include "CharacterInfo.h"
#include "DecoCharacterInfo.h"
#include "GoonCharacterInfo.h"
#include "HeroesFixture.h"
#include "HiddenBFFInfo.h"
#include "HiddenBossInfo.h"
#include "SupportCharacterInfo.h"
#include "VisitingCharacterInfo.h"
#include "common/Lua/LuaScriptManager.h"

using namespace Vrn;

namespace {

class CharacterInfoTest : public HeroesTest::HeroesFixture {
protected:
    static CharacterInfo* hero(const std::string& id)
    {
        return dynamic_cast<CharacterInfo*>(CharacterInfoFactory::instance().getConfig(id));
    }
};

TEST_F(CharacterInfoTest, ActorAndHeroDefaults)
{
    characters(R"([{"characterId": "hero", "class": "Character", "battleStatsId": 5},
                   {"characterId": "visitor", "class": "VisitingCharacter", "actionPortrait": "p.png"},
                   {"characterId": "tall", "class": "Character", "tooltipHeight": 300, "m_missionPortrait": "m.png",
                    "spawnPosition": [3, 4], "spawnDirection": "east"}])");
    CharacterInfo* h = hero("hero");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->tooltipHeight(), 255) << "heroes without the key";
    EXPECT_EQ(h->battleStatsId(), "defaultBS") << "a number is not an id";
    EXPECT_EQ(h->actionPortrait(), "tvk_wireframe_tooltip_one_character_icon.png");
    EXPECT_EQ(h->missionPortrait(), h->actionPortrait());
    EXPECT_EQ(h->spawnPosition(), sg::Vec2(17, 17));
    EXPECT_EQ(h->lockedPosition(), sg::Vec2(13, 13));
    EXPECT_EQ(h->spawnDirection(), sg::Vec2(-1, 1));
    EXPECT_EQ(h->attackPriority(), 1);
    EXPECT_EQ(h->characterColor(), sg::Vec3(1, 1, 1));
    EXPECT_TRUE(h->updateUnbribedPosOnLoad());
    EXPECT_TRUE(h->selectOnSpawn());
    EXPECT_TRUE(h->tooltipEnabled());
    EXPECT_EQ(h->animationScale(), 1.0f);
    EXPECT_EQ(h->bribeLockImage(), "tvk_bribe_lock.png");
    EXPECT_FALSE(h->unlockedPredicate().evaluate()) << "an empty unlocked predicate is false";

    ZOActorInfo* visitor = CharacterInfoFactory::instance().getConfig("visitor");
    EXPECT_EQ(visitor->tooltipHeight(), 225);
    EXPECT_EQ(visitor->missionPortrait(), "p.png") << "copied from the action portrait";

    CharacterInfo* tall = hero("tall");
    EXPECT_EQ(tall->tooltipHeight(), 300);
    EXPECT_EQ(tall->missionPortrait(), "m.png");
    EXPECT_EQ(tall->spawnPosition(), sg::Vec2(3, 4));
    EXPECT_EQ(tall->spawnDirection(), sg::Vec2(-1, 1)) << "a point that is not an array keeps its default";
}

TEST_F(CharacterInfoTest, ColourIsTakenOnlyFromThreeElements)
{
    struct Case {
        const char* color;
        sg::Vec3 expected;
    };
    for (const Case& c : {Case{"[0.2, 0.4]", {1, 1, 1}}, Case{"[0.1, 0.2, 0.3, 0.4]", {1, 1, 1}},
                          Case{R"("red")", {1, 1, 1}}, Case{R"([0.5, "x", 1])", {0.5f, 0, 1}}}) {
        characters(std::string(R"([{"characterId": "h", "class": "Character", "characterColor": )") + c.color + "}]");
        EXPECT_EQ(hero("h")->characterColor(), c.expected) << c.color;
    }
}

TEST_F(CharacterInfoTest, GroupsAndModalsAreReadAsListed)
{
    characters(R"([{"characterId": "b", "class": "Character", "groups": ["g", 3]},
                   {"characterId": "a", "class": "Character", "groups": ["g"]},
                   {"characterId": "c", "className": "Character", "class": "ZOActor", "groups": ["g"]},
                   {"characterId": "v2", "class": "VisitingCharacter", "modalIds": ["a", "b"], "modalPredicates": ["p"]},
                   {"characterId": "v3", "class": "VisitingCharacter", "modalIds": ["a", 7, "b"],
                    "modalPredicates": ["p", "q", "r"]}])");
    EXPECT_EQ(hero("b")->groups(), (std::set<std::string>{"", "g"})) << "a number counts as the empty name";
    EXPECT_EQ(CharacterInfoFactory::instance().idsForGroup("g"), (std::vector<std::string>{"a", "b"}))
        << "heroes by class \"Character\" only, ascending";
    EXPECT_TRUE(CharacterInfoFactory::instance().idsForGroup("").empty());

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    auto* two = dynamic_cast<VisitingCharacterInfo*>(CharacterInfoFactory::instance().getConfig("v2"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->modals(), (Pairs{{"a", "p"}, {"b", ""}}));
    auto* three = dynamic_cast<VisitingCharacterInfo*>(CharacterInfoFactory::instance().getConfig("v3"));
    EXPECT_EQ(three->modals(), (Pairs{{"a", "p"}, {"b", "q"}})) << "the extra predicate is dropped";
}

TEST_F(CharacterInfoTest, ClassTableChoosesTheRecordClass)
{
    struct Case {
        const char* className;
        const std::type_info& type;
    };
    const Case cases[] = {{"ZOActor", typeid(ZOActorInfo)},
                          {"Character", typeid(CharacterInfo)},
                          {"VisitingCharacter", typeid(VisitingCharacterInfo)},
                          {"Squatter", typeid(SquatterInfo)},
                          {"BossCharacter", typeid(BossCharacterInfo)},
                          {"GoonCharacter", typeid(GoonCharacterInfo)},
                          {"GoonSquatter", typeid(GoonSquatterInfo)},
                          {"GuardGoonSquatter", typeid(GuardGoonSquatterInfo)},
                          {"BossGoonSquatter", typeid(BossGoonSquatterInfo)},
                          {"StreakBossGoonSquatter", typeid(StreakBossGoonSquatterInfo)},
                          {"DecoCharacter", typeid(DecoCharacterInfo)},
                          {"HiddenBoss", typeid(HiddenBossInfo)},
                          {"HiddenBFF", typeid(HiddenBFFInfo)},
                          {"GuardSquatter", typeid(SquatterInfo)},
                          {"SupportCharacter", typeid(SupportCharacterInfo)}};
    auto& table = CharacterInfoFactory::instance();
    for (const Case& c : cases) {
        std::unique_ptr<ZOActorInfo> record(table.newObjectForClass(c.className));
        EXPECT_EQ(typeid(*record), c.type) << c.className;
    }
    EXPECT_EQ(failure([&] { table.newObjectForClass("character"); }), "Unknown character class 'character'")
        << "names compare exactly";

    characters(R"([{"characterId": "s2", "class": "GuardSquatter"}, {"characterId": "s1", "class": "Squatter"},
                   {"characterId": "h2", "class": "Character"}, {"characterId": "h1", "class": "Character"},
                   {"characterId": "only", "className": "Character"}, {"characterId": "bad", "class": "Wizard"}])");
    EXPECT_EQ(table.idsForClass("Character"), (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(table.idsForClass("GuardSquatter"), (std::vector<std::string>{"s2"}));
    EXPECT_TRUE(table.idsForClass("Nobody").empty());
    EXPECT_NE(hero("only"), nullptr) << "made by \"className\" though listed in no index";
    EXPECT_EQ(failure([&] { table.getConfig("bad"); }), "Unknown character class 'Wizard'");
    EXPECT_EQ(table.configForId("h1").getString("class"), "Character");
    EXPECT_EQ(failure([&] { table.configForId("ghost"); }), "Config empty for id ghost in Character");
}

TEST_F(CharacterInfoTest, LockStylesFollowTheListThenTheCombatantsOwn)
{
    characters(R"([{"characterId": "h", "class": "Character", "battlePerkLockStyles": ["s1", "s2"],
                    "battlePerkLockButton": 3, "battlePerkLockButtonText": "GO"},
                   {"characterId": "plain", "class": "BossCharacter"}])",
               "[]",
               R"([{"id": "s1", "predicate": "p1", "button_enabled": false}, {"id": "s2", "button_index": 2}])");
    const auto& styles = hero("h")->battlePerkLockStyles();
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[0].predicate, "p1");
    EXPECT_FALSE(styles[0].buttonEnabled);
    EXPECT_EQ(styles[1].buttonIndex, 2);
    EXPECT_EQ(styles[2].predicate, "true");
    EXPECT_EQ(styles[2].buttonIndex, 3);
    EXPECT_TRUE(styles[2].buttonEnabled);

    auto* boss = dynamic_cast<BossCharacterInfo*>(CharacterInfoFactory::instance().getConfig("plain"));
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->battlePerkLockStyles().empty());
    EXPECT_FALSE(boss->shouldSpillover()) << "false when the key is absent";
    EXPECT_TRUE(boss->showBossVC());
}

TEST_F(CharacterInfoTest, EarlyUnlockLinksOwnOfferOrTheDisabledDefault)
{
    lua_State* L = LuaScriptManager::getInstance().m_luaState;
    ASSERT_EQ(luaL_dostring(L, "heroEarlyFlag = true"), 0);
    characters(R"([{"characterId": "own", "class": "Character"}, {"characterId": "none", "class": "Character"},
                   {"characterId": "off", "class": "Character"}, {"characterId": "empty", "class": "Character"}])",
               R"([{"characterId": "DEFAULT", "enabled": true, "consideredEarlyUnlockPredicate": "true"},
                   {"characterId": "own", "enabled": true, "consideredEarlyUnlockPredicate": "heroEarlyFlag",
                    "actionIds": ["a1", 2, "a2"]},
                   {"characterId": "off", "enabled": false, "consideredEarlyUnlockPredicate": "true"},
                   {"characterId": "empty", "enabled": true}])");
    EXPECT_TRUE(hero("own")->isConsideredEarlyUnlock());
    EXPECT_EQ(hero("own")->earlyUnlock()->actionIds, (std::vector<std::string>{"a1", "a2"}));
    ASSERT_EQ(luaL_dostring(L, "heroEarlyFlag = false"), 0);
    EXPECT_FALSE(hero("own")->isConsideredEarlyUnlock()) << "asked again at every question";

    const CharacterEarlyUnlockInfo* fallback = hero("none")->earlyUnlock();
    EXPECT_EQ(fallback, CharacterEarlyUnlockInfoFactory::instance().getConfig("DEFAULT"));
    EXPECT_FALSE(fallback->enabled) << "a configured DEFAULT is replaced by a disabled one";
    EXPECT_FALSE(hero("none")->isConsideredEarlyUnlock());
    EXPECT_FALSE(hero("off")->isConsideredEarlyUnlock());
    EXPECT_FALSE(hero("empty")->isConsideredEarlyUnlock()) << "an empty predicate is false";
}

TEST_F(CharacterInfoTest, HeroHeldPastAReloadKeepsALiveOffer)
{
    characters(R"([{"characterId": "own", "class": "Character"}])",
               R"([{"characterId": "own", "enabled": true, "actionIds": ["kept"]}])");
    std::shared_ptr<ZOActorInfo> held = CharacterInfoFactory::instance().getShared("own");
    characters(R"([{"characterId": "own", "class": "Character"}])", "[]");
    const auto* stillHeld = dynamic_cast<CharacterInfo*>(held.get());
    ASSERT_NE(stillHeld->earlyUnlock(), nullptr);
    EXPECT_EQ(stillHeld->earlyUnlock()->actionIds, (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(hero("own")->earlyUnlock()->enabled) << "a record made after the reload links the new table";
}

}  // namespace
