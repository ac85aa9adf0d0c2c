#pragma once
// The tables that battle records and combatants read, reloaded in the order of the configuration
// load after their sections are set from JSON text.

#include <map>
#include <string>

#include "BattleArenaFactory.h"
#include "BattleAttackFactory.h"
#include "BattleBuffFactory.h"
#include "BattleChoiceInfoFactory.h"
#include "BattleConfigFactory.h"
#include "BattleFilterFactory.h"
#include "BattleGlobalsFactory.h"
#include "BattleGroupInfoFactory.h"
#include "BattlePerkFactory.h"
#include "BattlePotionFactory.h"
#include "BattlePredicatedRegenFactory.h"
#include "BattleSkinFactory.h"
#include "BattleStatsFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "PriceFactory.h"
#include "RewardInfoFactory.h"
#include "support/ConfigSections.h"

namespace BattleTest {

inline void reloadBattleTables()
{
    Vrn::LootFactory::instance().reload();
    Vrn::RewardInfoFactory::instance().reload();
    Vrn::LootDropFactory::instance().reload();
    Vrn::PriceFactory::instance().reload();
    Vrn::CharacterSkinFactory::instance().reload();
    Vrn::CharacterInfoFactory::instance().reload();
    Vrn::BattleSkinFactory::instance().reload();
    Vrn::BattleArenaFactory::instance().reload();
    Vrn::BattleConfigFactory::instance().reload();
    Vrn::BattleAttackFactory::instance().reload();
    Vrn::BattleStatsFactory::instance().reload();
    Vrn::BattlePredicatedRegenFactory::instance().reload();
    Vrn::BattleFilterFactory::instance().reload();
    Vrn::BattlePotionFactory::instance().reload();
    Vrn::BattleGlobalsFactory::instance().reload();
    Vrn::BattlePerkFactory::instance().reload();
    Vrn::BattleBuffFactory::instance().reload();
    Vrn::BattleChoiceInfoFactory::instance().reload();
    Vrn::BattleGroupInfoFactory::instance().reload();
}

// Sets the sections (each an object or an array text) and reloads every table.
inline void loadBattleTables(const std::map<std::string, std::string>& sections)
{
    Vrn::TestSupport::setSections(sections);
    reloadBattleTables();
}

}  // namespace BattleTest
