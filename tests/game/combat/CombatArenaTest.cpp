#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/CombatArena.h"
#include "combat/CombatFormation.h"
#include "combat/CombatNpc.h"
#include "combat/CombatSkin.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

// Arena records made of a valid arena with some members replaced (an empty value drops one).
class CombatArenaTest : public ::testing::Test {
protected:
    using Members = std::map<std::string, std::string>;

    void SetUp() override
    {
        section("CombatFormation", R"({"f1": {"id": "f1", "activeLoc": "l1"}, "f2": {"id": "f2", "activeLoc": "l2"},
                                      "f3": {"id": "f3", "activeLoc": "l3"}, "e1": {"id": "e1", "activeLoc": "m1"},
                                      "e2": {"id": "e2", "activeLoc": "m2"}})");
        section("CombatNpc", R"({"goon": {"id": "goon", "level": 3, "actions": ["punch"]},
                                "boss": {"id": "boss", "level": 9, "actions": ["punch"]}})");
        FormationInfoFactory::instance().reload();
        NpcInfoFactory::instance().reload();
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        FormationInfoFactory::instance().reload();
        NpcInfoFactory::instance().reload();
        ArenaInfoFactory::instance().reload();
    }

    void add(const std::string& id, const Members& changes = {})
    {
        Members members = {{"id", "\"" + id + "\""},
                           {"npcs", R"([{"id": "goon", "formation": "e1"}])"},
                           {"team0Formation", R"([["f1", {}, "f2"], ["f3"]])"},
                           {"team1Formation", R"([["e1", "e2"]])"},
                           {"limits", "[1, 3]"}};
        for (const auto& [key, value] : changes) {
            if (value.empty()) members.erase(key);
            else members[key] = value;
        }
        std::string body;
        for (const auto& [key, value] : members) body += (body.empty() ? "" : ", ") + ("\"" + key + "\": " + value);
        m_arenas += (m_arenas.empty() ? "" : ", ") + ("\"" + id + "\": {" + body + "}");
    }
    void load()
    {
        section("CombatArena", "{" + m_arenas + "}");
        ArenaInfoFactory::instance().reload();
    }
    static const ArenaInfo& get(const std::string& id) { return *ArenaInfoFactory::instance().getConfig(id); }

    std::string m_arenas;
};

TEST_F(CombatArenaTest, AMinimalArenaTakesItsDefaults)
{
    add("plain");
    add("typed", {{"type", "\"\""}, {"turnIndicatorModel", "7"}, {"ultimatesEnabled", "\"false\""}, {"maxTurns", "0"},
                  {"limits", "[1.9, 2.7]"}, {"bgm", "\"battle\""}, {"startAction", R"(["showTips", ["a", "b"]])"},
                  {"team0", R"({"cameraLoc": "cam0", "introCamera": 4})"}, {"whitelist", R"(["x", 1, "y"])"},
                  {"persistEnemyDamage", "true"}, {"turnWarningThreshold", "2.9"}, {"env", "\"quad_env\""}});
    add("numberType", {{"type", "3"}});
    add("boss", {{"type", "\"boss\""}});
    load();

    const ArenaInfo& plain = get("plain");
    EXPECT_EQ(plain.m_type, ArenaType::Standard);
    EXPECT_TRUE(plain.m_ultimatesEnabled);
    EXPECT_EQ(plain.m_turnWarningThreshold, 5);
    EXPECT_EQ(plain.m_maxTurns, 0);
    EXPECT_EQ(plain.m_turnIndicatorModel, "p_combatToken_attack_skin");
    EXPECT_EQ(plain.m_targetIndicatorModel, "p_combatToken_target_skin");
    EXPECT_FALSE(plain.m_persistPlayerDamage);
    EXPECT_FALSE(plain.m_startAction.isValid());
    EXPECT_FALSE(plain.hasScriptedPlayers());
    EXPECT_EQ(plain.m_minLimitation, 1);
    EXPECT_EQ(plain.m_maxLimitation, 3);
    EXPECT_EQ(plain.getTeamConfiguration(Team::Team1).m_formation.rows().size(), 1u);
    EXPECT_EQ(plain.getTeamConfiguration(Team::Team0).m_cameraLoc, "");

    const ArenaInfo& typed = get("typed");
    EXPECT_EQ(typed.m_type, ArenaType::Standard);
    EXPECT_EQ(typed.m_turnIndicatorModel, "p_combatToken_attack_skin");
    EXPECT_TRUE(typed.m_ultimatesEnabled);
    EXPECT_EQ(typed.m_minLimitation, 1);
    EXPECT_EQ(typed.m_maxLimitation, 2);
    EXPECT_EQ(typed.m_turnWarningThreshold, 2);
    EXPECT_EQ(typed.m_bgm, "battle");
    EXPECT_EQ(typed.m_env, "quad_env");
    EXPECT_EQ(typed.m_startAction.name(), "showTips");
    EXPECT_EQ(typed.m_startAction.params(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(typed.getTeamConfiguration(Team::Team0).m_cameraLoc, "cam0");
    EXPECT_EQ(typed.getTeamConfiguration(Team::Team0).m_introCamera, "");
    EXPECT_EQ(typed.m_whitelist, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(typed.m_persistEnemyDamage);

    EXPECT_EQ(get("numberType").m_type, ArenaType::Standard);
    EXPECT_EQ(get("boss").m_type, ArenaType::Boss);
    EXPECT_EQ(failure([] { get("plain").getTeamConfiguration(static_cast<Team>(2)); }),
              "Invalid key/index 'team' with value '2' for container 'm_teamConfigurations'");
}

TEST_F(CombatArenaTest, NpcsAndTheirOverrides)
{
    add("mixed", {{"npcs", R"([7, {"id": "goon", "formation": "e1", "level": 4.8, "rank": "5"},
                              {"id": "boss", "formation": "e2", "rarity": 6}])"}});
    load();
    const ArenaInfo& arena = get("mixed");
    ASSERT_EQ(arena.m_npcs.size(), 2u);
    EXPECT_EQ(arena.m_npcs[0].m_level, 4);
    EXPECT_FALSE(arena.m_npcs[0].m_rank.has_value());
    EXPECT_FALSE(arena.m_npcs[1].m_level.has_value());
    EXPECT_EQ(arena.m_npcs[1].m_rarity, 6);
}

TEST_F(CombatArenaTest, EnemyLevelIsTheHighestOverrideElseTheHighestRecordLevel)
{
    const std::string both = R"({"id": "goon", "formation": "e1"}, {"id": "boss", "formation": "e2"})";
    add("records", {{"npcs", "[" + both + "]"}});
    add("override", {{"npcs", R"([{"id": "goon", "formation": "e1", "level": 4}, {"id": "boss", "formation": "e2"}])"}});
    load();
    EXPECT_EQ(get("records").getEnemyLevel(), 9);
    EXPECT_EQ(get("override").getEnemyLevel(), 4);
}

TEST_F(CombatArenaTest, ScriptedPlayersBelongToNuxArenasGivingBothKeys)
{
    const std::string players = R"([{"id": "goon", "formation": "f1"}, {"id": "boss", "formation": "f3"}])";
    add("nux", {{"type", "\"nux\""}, {"scriptedPlayers", players}, {"scriptedSeed", "42"}});
    add("standard", {{"scriptedPlayers", players}});
    add("nuxWithout", {{"type", "\"nux\""}});
    add("stringSeed", {{"type", "\"nux\""}, {"scriptedSeed", "\"42\""}, {"scriptedPlayers", "[]"}});
    load();
    const ArenaInfo& nux = get("nux");
    ASSERT_TRUE(nux.hasScriptedPlayers());
    EXPECT_EQ(nux.m_scriptedPlayers->m_seed, 42);
    EXPECT_EQ(nux.m_scriptedPlayers->m_players[1].m_formation, "f3");
    EXPECT_FALSE(get("standard").hasScriptedPlayers());
    EXPECT_FALSE(get("nuxWithout").hasScriptedPlayers());
    EXPECT_FALSE(get("stringSeed").hasScriptedPlayers());
}

TEST_F(CombatArenaTest, EveryViolationFailsWhenTheArenaIsRead)
{
    const struct {
        const char* id;
        Members changes;
        const char* message;
    } cases[] = {
        {"wrongCase", {{"type", "\"Boss\""}}, "keyToArenaType failed for key = 'Boss'"},
        {"npcsObject", {{"npcs", R"({"id": "goon", "formation": "e1"})"}}, "Arena 'npcsObject' is missing npcs."},
        {"noNpcs", {{"npcs", ""}}, "Arena 'noNpcs' is missing npcs."},
        {"short", {{"npcs", R"([{"id": "goon"}])"}},
         R"(NpcAttribute expects at least 2 elements in node, received = 1 for {"id":"goon"})"},
        {"noFormation", {{"npcs", R"([{"id": "goon", "level": 2}])"}}, "Formation id is empty for Npc 'goon'"},
        {"noId", {{"npcs", R"([{"formation": "e1", "level": 2}])"}},
         R"('id' missing from npc with json = '{"formation":"e1","level":2}')"},
        {"sameSlot", {{"npcs", R"([{"id": "goon", "formation": "e1"}, {"id": "boss", "formation": "e1"}])"}},
         "Duplicate formation ids are being used for npcs in Arena = 'sameSlot'"},
        {"onlySeed", {{"type", "\"nux\""}, {"scriptedSeed", "1"}, {"scriptedPlayers", "[]"}},
         "Arena 'onlySeed' cannot be using only 'scriptedPlayers' or only 'scriptedSeed'"},
        {"onlyPlayers", {{"type", "\"nux\""}, {"scriptedPlayers", R"([{"id": "goon", "formation": "f1"}])"}},
         "Arena 'onlyPlayers' cannot be using only 'scriptedPlayers' or only 'scriptedSeed'"},
        {"scriptedTwice",
         {{"type", "\"nux\""}, {"scriptedSeed", "1"},
          {"scriptedPlayers", R"([{"id": "goon", "formation": "f1"}, {"id": "boss", "formation": "f1"}])"}},
         "Duplicate formation ids are being used for scripted players in Arena = 'scriptedTwice'"},
        {"scriptedElsewhere",
         {{"type", "\"nux\""}, {"scriptedSeed", "1"}, {"scriptedPlayers", R"([{"id": "goon", "formation": "e2"}])"}},
         "Arena 'scriptedElsewhere' formation does not contain the following ids = [e2]"},
        {"npcElsewhere", {{"team1Formation", R"([["e2"]])"}},
         "Arena 'npcElsewhere' formation does not contain the following ids = [e1]"},
        {"unknownSlot", {{"team0Formation", R"([["f1", "nowhere"]])"}}, "Config empty for id nowhere in CombatFormation"},
        {"minZero", {{"limits", "[0, 2]"}}, "Arena 'minZero' expected min limitation to be [0,3]. Received = 0"},
        {"minAbove", {{"limits", "[4, 4]"}}, "Arena 'minAbove' expected min limitation to be [0,3]. Received = 4"},
        {"noLimits", {{"limits", ""}}, "Arena 'noLimits' expected min limitation to be [0,3]. Received = 0"},
        {"maxBelowMin", {{"limits", "[2, 1]"}}, "Arena 'maxBelowMin' expected max>=min. Received = [2,1]"},
        {"maxZero", {{"limits", "[1, 0]"}}, "Arena 'maxZero' expected max limitation to be [0,3]. Received = 0"},
        {"onePoint", {{"limits", "[2]"}}, "Constructing a point with less than 2 elements. [node=limits]"},
        {"negativeTurns", {{"maxTurns", "-1"}}, "Expected 'negativeTurns' to have at least 0 max turns. Received = -1"},
    };
    for (const auto& c : cases) add(c.id, c.changes);
    add("wideMax", {{"limits", "[1, 5]"}});
    load();
    for (const auto& c : cases) EXPECT_EQ(failure([&] { get(c.id); }), c.message) << c.id;
    // A failed arena is not kept: the next request reads it again.
    EXPECT_EQ(failure([] { get("minZero"); }), "Arena 'minZero' expected min limitation to be [0,3]. Received = 0");
    EXPECT_EQ(get("wideMax").m_maxLimitation, 5);
}

TEST(CombatSkinTest, EveryFieldTakesItsOwnTypeOrTheDefault)
{
    section("CombatSkin", R"({"bare": {"id": "bare"},
        "full": {"id": "full", "model": "m", "idle": 3, "intro": "in", "pveSelectedOneShot": "sel", "tooltipHeight": 180},
        "textHeight": {"id": "textHeight", "tooltipHeight": "180"}})");
    SkinInfoFactory::instance().reload();
    const SkinInfo& bare = *SkinInfoFactory::instance().getConfig("bare");
    for (const std::string* field : {&bare.m_model, &bare.m_idle, &bare.m_intro, &bare.m_win, &bare.m_lose,
                                     &bare.m_failedTurns, &bare.m_dialogWin, &bare.m_dialogLose, &bare.m_portrait,
                                     &bare.m_flinch, &bare.m_damaged, &bare.m_recovery, &bare.m_pveIdle,
                                     &bare.m_pveDefeated, &bare.m_pveSelectedOneShot})
        EXPECT_EQ(*field, "");
    EXPECT_FLOAT_EQ(bare.m_tooltipHeight, 225.0f);

    const SkinInfo& full = *SkinInfoFactory::instance().getConfig("full");
    EXPECT_EQ(full.m_model, "m");
    EXPECT_EQ(full.m_idle, "");
    EXPECT_EQ(full.m_intro, "in");
    EXPECT_EQ(full.m_pveSelectedOneShot, "sel");
    EXPECT_FLOAT_EQ(full.m_tooltipHeight, 180.0f);
    EXPECT_FLOAT_EQ(SkinInfoFactory::instance().getConfig("textHeight")->m_tooltipHeight, 225.0f);

    Vrn::ConfigurationSet::getInstance().clear();
    SkinInfoFactory::instance().reload();
}

}  // namespace
