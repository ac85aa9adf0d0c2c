#include "CharacterLevel.h"

#include <lua.hpp>

#include <cmath>

#include "CharacterLevelSets.h"
#include "ZOPlayer.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"

namespace Vrn {

CharacterLevel::CharacterLevel(const JsonMap& record)
    : m_setId(record.getString("levelSetId")),
      m_level(record.getIntOr("level", 0)),
      m_levelupCostId(record.getString("levelupCost")),
      m_levelupCost(m_levelupCostId),
      m_shopImage(record.getString("shopImage")),
      m_orvantaLevelRequired(record.getIntOr("orvantaLevelRequired", 0)),
      m_sortOrder(record.getIntOr("sortOrder", 0)),
      m_attackPriority(record.getIntOr("attackPriority", 1)),
      m_name(record.getString("name").c_str()),
      m_payoutBoostPercentage(record.getFloatOr("payoutBoostPercentage", 0.0f)),
      m_coinsWorth(record.getInt64Or("coinsWorth", 0)),
      m_shopSticker(record.getString("shopSticker")),
      m_isMajor(record.getBoolOr("isMajor", false)),
      m_upgradeLockPredicate(record.getString("upgradeLockPredicate")),
      m_lockedReason(record.getString("lockedReason").c_str()),
      m_unreleased(record.getBoolOr("unreleased", false))
{
}

const CharacterLevel::Set& CharacterLevel::levelSet(const std::string& setId)
{
    const Set* set = CharacterLevelSets::instance().find(setId);
    if (!set) VRN_FAIL("Trying to access unknown CharacterLevel set '%s'", setId.c_str());
    return *set;
}

int32_t CharacterLevel::numLevels(const std::string& setId)
{
    return static_cast<int32_t>(levelSet(setId).size());
}

std::shared_ptr<const CharacterLevel> CharacterLevel::sharedLevelInSet(const std::string& setId, int32_t level)
{
    const Set& set = levelSet(setId);
    if (level < 1 || level > static_cast<int32_t>(set.size()))
        VRN_FAIL("Trying to get non-existent level '%i' in CharacterLevel set '%s'", level, setId.c_str());
    return set[static_cast<std::size_t>(level - 1)];
}

const CharacterLevel* CharacterLevel::levelInSet(const std::string& setId, int32_t level)
{
    return sharedLevelInSet(setId, level).get();
}

int32_t CharacterLevel::firstLevel(const std::string& setId)
{
    const Set& set = levelSet(setId);
    if (set.empty()) VRN_FAIL("Trying to access unknown CharacterLevel set '%s'", setId.c_str());
    return set.front()->level();
}

bool CharacterLevel::meetsOrvantaLevel() const
{
    return std::floor(ZOPlayer::local()->getLevel()) >= m_orvantaLevelRequired;
}

bool CharacterLevel::passesUpgradeLockPredicate() const
{
    if (m_upgradeLockPredicate.empty()) return true;
    auto& manager = LuaScriptManager::getInstance();
    const int base = lua_gettop(manager.m_luaState);
    const LuaEvalResult result = manager.evaluateBool(m_upgradeLockPredicate);
    if (lua_gettop(manager.m_luaState) > base) lua_settop(manager.m_luaState, base);
    // A predicate that cannot run leaves the level open.
    return !result.success || result.boolean;
}

bool CharacterLevel::isUnlocked() const
{
    return meetsOrvantaLevel() && passesUpgradeLockPredicate();
}

}  // namespace Vrn
