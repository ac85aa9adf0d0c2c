#include <gtest/gtest.h>

#include <string>

#include "CombatFixture.h"
#include "combat/CombatArena.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatFormation.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNpc.h"
#include "combat/CombatProc.h"
#include "combat/CombatSkin.h"
#include "combat/CombatStatBoostGroup.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StatBoostGroupFactory::setLineageLevelSource([](const std::string&) { return int64_t(1); });
    }
    void TearDown() override
    {
        StatBoostGroupFactory::setLineageLevelSource(nullptr);
        Vrn::ConfigurationSet::getInstance().clear();
        section("CombatGlobals", R"({"winChanceThreshold": [0.3, 0.6, 0.9]})");
        loadConfigs();
        Vrn::ConfigurationSet::getInstance().clear();
    }

    // Every combat section of one configuration load, told apart by a tag in its records.
    static void sections(const std::string& tag, const std::string& thresholds = "[0.3, 0.6, 0.9]")
    {
        section("CombatSkin", R"({"goon": {"id": "goon", "portrait": ")" + tag + R"("}})");
        section("CombatFormation", R"({"front": {"id": "front", "activeLoc": ")" + tag + R"("}})");
        section("CombatArena", R"({"arena": {"id": "arena", "introDialog": ")" + tag +
                                   R"(", "npcs": [{"id": "goon", "formation": "front"}], "limits": [1, 1],
                                   "team0Formation": [["front"]], "team1Formation": [["front"]]}})");
        section("CombatNpc", R"({"goon": {"id": "goon", "actions": [")" + tag + R"("]}})");
        section("CombatGlobals", R"({"winChanceThreshold": )" + thresholds + "}");
        section("CombatEffectiveness", R"({"r": {"id": "r", "src": "a", "dst": ")" + tag + R"(", "mult": 2}})");
        section("CombatStatBoostGroupCollection", R"({"gym": {"id": "gym", "boost": [{")" + tag +
                                                      R"(": {"attack": 0.5}}]}})");
    }
    // The tag as each table answers it, in loading order.
    static std::string tags()
    {
        const auto& boosts = StatBoostGroupFactory::instance().activeBoosts().groups();
        return SkinInfoFactory::instance().getConfig("goon")->m_portrait + " " +
               FormationInfoFactory::instance().getConfig("front")->m_activeLoc + " " +
               ArenaInfoFactory::instance().getConfig("arena")->m_introDialog + " " +
               NpcInfoFactory::instance().getConfig("goon")->m_abilities.begin()->m_actionId + " " +
               (EffectivenessTable::instance().multiplier("a", "new") == 2.0f ? "new" : "old") + " " +
               (boosts.empty() ? "none" : boosts.begin()->first);
    }
};

}  // namespace

TEST_F(CombatLoadTest, EveryTableAnswersFromTheNewSections)
{
    sections("old");
    loadConfigs();
    EXPECT_EQ(tags(), "old old old old old old");
    sections("new");
    loadConfigs();
    // Records and active boosts cached before the load are not served after it.
    EXPECT_EQ(tags(), "new new new new new new");
}

TEST_F(CombatLoadTest, AFailingStepLeavesTheLaterTablesAsTheyWere)
{
    sections("old");
    loadConfigs();
    EXPECT_EQ(tags(), "old old old old old old");
    sections("new", "[0.3, 0.6]");
    EXPECT_EQ(failure([] { loadConfigs(); }), "CombatGlobals: Expected 3 winChanceThreshold values. Received = 2.");
    // Skins to NPCs were reloaded before the globals; effectiveness and boosts keep their contents.
    EXPECT_EQ(tags(), "new new new new old old");
}

TEST_F(CombatLoadTest, ArenaAndFormationRecords)
{
    section("CombatFormation", R"({"front": {"id": "front", "activeLoc": "stand", "gridLoc": "grid"},
                                  "back": {"id": "back", "activeLoc": "rear"}})");
    section("CombatArena", R"({
        "a": {"id": "a", "type": "nux", "ultimatesEnabled": false, "maxTurns": 12.7, "turnWarningThreshold": "3",
              "npcs": [{"id": "goon", "formation": "front", "level": 4, "rank": "2"}, 7],
              "scriptedPlayers": [{"id": "hero", "formation": "back"}], "scriptedSeed": 99,
              "limits": [1, 1], "team0Formation": [["back"]], "team1Formation": [["front"]]},
        "plain": {"id": "plain", "npcs": [{"id": "goon", "formation": "front"}],
                  "scriptedPlayers": [{"id": "hero", "formation": "back"}],
                  "limits": [1, 1], "team0Formation": [["back"]], "team1Formation": [["front"]]},
        "noNpcs": {"id": "noNpcs", "npcs": {}},
        "short": {"id": "short", "npcs": [{"id": "goon"}]},
        "noId": {"id": "noId", "npcs": [{"formation": "f", "level": 1}]},
        "noSlot": {"id": "noSlot", "npcs": [{"id": "goon", "level": 1}]},
        "twice": {"id": "twice", "npcs": [{"id": "g1", "formation": "f"}, {"id": "g2", "formation": "f"}]},
        "onlySeed": {"id": "onlySeed", "type": "nux", "npcs": [{"id": "goon", "formation": "f"}], "scriptedSeed": 1},
        "back": {"id": "back", "npcs": [{"id": "goon", "formation": "f"}], "maxTurns": -1,
                 "limits": [1, 1], "team0Formation": [["back"]], "team1Formation": [["f"]]}})");
    FormationInfoFactory::instance().reload();
    ArenaInfoFactory::instance().reload();

    const FormationInfo& front = *FormationInfoFactory::instance().getConfig("front");
    EXPECT_EQ(front.m_introLoc, "stand");
    EXPECT_EQ(front.m_gridLoc, "grid");
    EXPECT_FALSE(front.isEmpty());

    const ArenaInfo& a = *ArenaInfoFactory::instance().getConfig("a");
    EXPECT_EQ(a.m_type, ArenaType::Nux);
    EXPECT_FALSE(a.m_ultimatesEnabled);
    EXPECT_EQ(a.m_maxTurns, 12);
    EXPECT_EQ(a.m_turnWarningThreshold, 5);
    EXPECT_EQ(a.m_turnIndicatorModel, "p_combatToken_attack_skin");
    ASSERT_EQ(a.m_npcs.size(), 1u);
    EXPECT_EQ(a.m_npcs[0].m_level, 4);
    EXPECT_FALSE(a.m_npcs[0].m_rank.has_value());
    ASSERT_TRUE(a.hasScriptedPlayers());
    EXPECT_EQ(a.m_scriptedPlayers->m_seed, 99);
    // Scripted players belong to nux arenas only.
    EXPECT_FALSE(ArenaInfoFactory::instance().getConfig("plain")->hasScriptedPlayers());

    const struct {
        const char* id;
        std::string message;
    } failures[] = {
        {"noNpcs", "Arena 'noNpcs' is missing npcs."},
        {"short", R"(NpcAttribute expects at least 2 elements in node, received = 1 for {"id":"goon"})"},
        {"noId", R"('id' missing from npc with json = '{"formation":"f","level":1}')"},
        {"noSlot", "Formation id is empty for Npc 'goon'"},
        {"twice", "Duplicate formation ids are being used for npcs in Arena = 'twice'"},
        {"onlySeed", "Arena 'onlySeed' cannot be using only 'scriptedPlayers' or only 'scriptedSeed'"},
        {"back", "Expected 'back' to have at least 0 max turns. Received = -1"},
    };
    for (const auto& f : failures)
        EXPECT_EQ(failure([&] { ArenaInfoFactory::instance().getConfig(f.id); }), f.message) << f.id;

    Vrn::ConfigurationSet::getInstance().clear();
    ArenaInfoFactory::instance().reload();
    EXPECT_EQ(failure([] { ArenaInfoFactory::instance().getConfig("a"); }), "All configs empty for CombatArena");
}
