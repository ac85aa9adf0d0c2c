#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/CombatAction.h"
#include "combat/CombatArena.h"
#include "combat/CombatCalculator.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatFormation.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNpc.h"
#include "combat/CombatProc.h"
#include "combat/CombatSkin.h"
#include "combat/CombatStatBoostGroup.h"
#include "combat/CombatStats.h"
#include "combat/CombatStatusEffect.h"
#include "common/CLog.h"
#include "support/FileText.h"
#include "support/LogCapture.h"

using namespace Vrn::Combat;

namespace {

// The shipped combat documents put into the configuration set, as a configuration load does.
void addShippedCombatTables()
{
    const char* root = std::getenv("KESTRIN_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "resources" / "config")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Combat", 0) != 0 || name.rfind("Combatant", 0) == 0) continue;
        Vrn::ConfigurationSet::getInstance().addJson(Vrn::JsonMap(Vrn::TestSupport::readFileText(entry.path())));
        ++documents;
    }
    EXPECT_EQ(documents, 12);
}

// What one small battle of the shipped arena reads of every table, as text.
std::vector<std::string> battleOfTheShippedArena()
{
    std::vector<std::string> seen;
    const ArenaInfo& arena = *ArenaInfoFactory::instance().getConfig("arena_quad");
    std::set<AbilityParam> heroAbilities{{AbilityType::Action, "hero_strike"}, {AbilityType::Ultimate, "hero_rally"}};
    Stats heroStats(StatsFactory::instance().getConfig("hero"), 3, 2, 1, heroAbilities);
    heroStats.applyBoosts(StatBoostGroupFactory::instance().activeBoosts());
    Ant hero(1, Team::Team0, "hero", std::move(heroStats));
    int64_t uid = 10;
    for (const NpcAttribute& npc : arena.m_npcs) {
        EXPECT_TRUE(FormationInfoFactory::instance().hasConfig(npc.m_formation)) << npc.m_formation;
        const Ant goon(uid++, Team::Team1, *NpcInfoFactory::instance().getConfig(npc.m_id), npc.m_level, npc.m_rank,
                       npc.m_rarity);
        const ActionState& action = hero.chooseAction(true);
        for (const std::string& procId : action.effects()) {
            const ProcTree tree = buildProcTree(procId);
            seen.push_back(procId + " " + std::to_string(tree.m_children.size()));
            seen.push_back(std::to_string(Calculator::baseDamage(hero, goon, tree.m_proc->m_multiplier)));
        }
        seen.push_back(std::to_string(Calculator::hitChance(hero, goon)) + " " +
                       std::to_string(Calculator::critChance(goon, hero)) + " " + std::to_string(goon.getMaxHealth()));
        seen.push_back(goon.getPortrait() + " " + goon.getId() + " " +
                       std::to_string(EffectivenessTable::instance().multiplier(goon, hero)));
    }
    seen.push_back(std::to_string(hero.getMaxHealth()) + " " + std::to_string(hero.getMaxEnergy()) + " " +
                   std::to_string(hero.getAttack()));
    seen.push_back(std::to_string(Globals::instance().getWinChance(0.5f)));
    const ProcInfo& burn = *ProcInfoFactory::instance().getConfig("hero_rally_burn");
    seen.push_back(StatusEffectInfoFactory::instance().getConfig(burn.m_statusEffectId)->m_id + " " +
                   std::to_string(burn.getValueForTarget(hero)));
    for (const ActionState& action : hero.getActions()) seen.push_back(action.info()->m_actionImg);
    return seen;
}

}  // namespace

TEST(CombatContentTest, TheShippedTablesLoadTwiceWithTheSameBattle)
{
    Vrn::TestSupport::LogCapture log;
    const std::size_t reports = Vrn::CLog::registry().size();
    // A campus whose café stands at its second level.
    StatBoostGroupFactory::setLineageLevelSource([](const std::string& lineage) { return lineage == "rent_cafe" ? 2 : 0; });
    std::vector<std::vector<std::string>> battles;
    for (int load = 0; load < 2; ++load) {
        Vrn::ConfigurationSet::getInstance().clear();
        addShippedCombatTables();
        ASSERT_NO_THROW(loadConfigs());
        std::vector<std::string> battle;
        ASSERT_NO_THROW(battle = battleOfTheShippedArena());
        battles.push_back(battle);
    }
    EXPECT_EQ(battles[0], battles[1]);
    StatBoostGroupFactory::setLineageLevelSource(nullptr);
    EXPECT_GT(battles[0].size(), 8u);
    EXPECT_EQ(Vrn::CLog::registry().size(), reports);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    Vrn::ConfigurationSet::getInstance().clear();
}
