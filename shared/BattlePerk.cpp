#include "BattlePerk.h"

#include <lua.hpp>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"

namespace Vrn {

void BattlePerk::initFromJson(const JsonMap& record)
{
    auto& texts = LocalDataManager::getInstance();
    id = record.getString("id");
    buffId = record.getString("buffId");
    icon = record.getString("icon");
    levelSet = record.getString("levelSet");
    name = record.getString("name");
    flavorText = record.getString("flavorText");
    statDescription = record.getString("statDescription");
    noCurrentBonusStatDescription = record.getString("noCurrentBonusStatDescription");
    maxLevelStatDescription = record.getString("maxLevelStatDescription");
    unlockPredicate = record.getString("unlockPredicate");
    lockedReason = texts.localizeOrEmpty(record.getString("lockedReason"));
    predicateEvalMessage = record.getStringList("predicateEvalMessage");
    materialIdRequired = record.getString("materialIdRequired");

    std::vector<JsonArray> actions;
    if (record.getType("hintActionParam") == JsonValueType::Array) {
        const JsonArray entries = record.getArray("hintActionParam");
        for (std::size_t i = 0; i < entries.getSize(); ++i) {
            if (entries.getType(i) == JsonValueType::Array) actions.push_back(entries.getArray(i));
        }
    }
    const std::vector<std::string> icons = record.getStringList("hintIcon");
    const std::vector<std::string> descriptions = record.getStringList("hintDescription");
    const std::vector<std::string> predicates = record.getStringList("hintPredicate");
    if (icons.size() != actions.size() || descriptions.size() != actions.size() || predicates.size() != actions.size())
        VRN_FAIL("hintActionParam, hintIcon, hintDescription, and hintPredicate must exist for each perk hint!");
    hints.clear();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        BattlePerkHint hint;
        if (actions[i].getSize() >= 1) hint.action = actions[i].getString(0);
        if (actions[i].getSize() >= 2) hint.parameter = actions[i].getString(1);
        hint.description = texts.localizeOrEmpty(descriptions[i]);
        hint.icon = icons[i];
        hint.predicate = predicates[i];
        hints.push_back(std::move(hint));
    }

    isPremiumOnly = record.getBoolOr("isPremiumOnly", false);
    showPercentage = record.getBoolOr("showPercentage", false);
    allowMaterialOverflow = record.getBoolOr("allowMaterialOverflow", false);
}

bool BattlePerk::isUnlocked() const
{
    return evaluateUnlockPredicate();
}

bool BattlePerk::evaluateUnlockPredicate() const
{
    if (unlockPredicate.empty()) return true;
    auto& scripts = LuaScriptManager::getInstance();
    lua_State* L = scripts.m_luaState;
    const int base = lua_gettop(L);
    const LuaEvalResult result = scripts.evaluateBool(unlockPredicate);
    if (lua_gettop(L) > base) lua_settop(L, base);
    // A predicate that cannot run keeps the perk open.
    return !result.success || result.boolean;
}

}  // namespace Vrn
