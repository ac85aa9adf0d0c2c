#include "combat/CombatLuaBindings.h"

#include <algorithm>
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatRunner.h"
#include "combat/CombatRunnerSimulation.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Lua/LuaUtils.h"

namespace Vrn::Combat {

namespace bindings {

std::function<Runner*()>& liveRunnerSource()
{
    static std::function<Runner*()> source;
    return source;
}

// The battle the expressions read: a simulation in progress, else the live one.
Runner* activeRunner()
{
    if (Runner* simulated = Runner::Simulation::current()) return simulated;
    return liveRunnerSource() ? liveRunnerSource()() : nullptr;
}

// A number argument as an integer: the fraction cut toward zero, a numeric string converted,
// anything else 0.
int64_t integerAt(lua_State* L, int index)
{
    const lua_Number value = lua_tonumber(L, index);
    // Beyond the 64-bit range (or not a number) there is no integer to cut it to.
    return value > -9.2e18 && value < 9.2e18 ? static_cast<int64_t>(value) : 0;
}

Ant& actingCombatant(Runner& runner, lua_State* L)
{
    return runner.combatantAt(integerAt(L, 1));
}

bool isLiving(const Slot* slot) { return slot->combatant && !slot->combatant->isDefeated(); }

Ant* combatantOf(const Slot* slot)
{
    if (!slot->combatant) VRN_FAIL("Missing combatant for %lld", static_cast<long long>(slot->uid));
    return const_cast<Ant*>(&*slot->combatant);
}

Team sideOf(const Ant& acting, bool allies)
{
    const Team team = effectiveTeam(acting);
    return allies ? team : otherTeam(team);
}

// The side's rows of living combatants, from the front or from the back (each row reversed).
std::vector<std::vector<Ant*>> livingRows(Runner& runner, Team team, bool fromBack)
{
    std::vector<std::vector<Ant*>> rows;
    auto blocks = runner.formationBlockOrdering(team);
    if (fromBack) std::reverse(blocks.begin(), blocks.end());
    for (auto block : blocks) {
        if (fromBack) std::reverse(block.begin(), block.end());
        std::vector<Ant*> row;
        for (const Slot* slot : block)
            if (isLiving(slot)) row.push_back(combatantOf(slot));
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Ant*> living(Runner& runner, Team team, bool fromBack = false)
{
    std::vector<Ant*> all;
    for (const auto& row : livingRows(runner, team, fromBack)) all.insert(all.end(), row.begin(), row.end());
    return all;
}

// Living combatants by current health, equal health keeping front order.
std::vector<Ant*> byHealth(Runner& runner, Team team, bool descending)
{
    std::vector<Ant*> all = living(runner, team);
    std::stable_sort(all.begin(), all.end(), [descending](const Ant* a, const Ant* b) {
        return descending ? a->getHealth() > b->getHealth() : a->getHealth() < b->getHealth();
    });
    return all;
}

// Whole rows from the first (from the front or the back) that holds a living combatant.
std::vector<std::vector<const Slot*>> rowList(Runner& runner, Team team, bool fromBack)
{
    auto blocks = runner.formationBlockOrdering(team);
    if (fromBack) std::reverse(blocks.begin(), blocks.end());
    std::vector<std::vector<const Slot*>> rows;
    for (auto block : blocks) {
        if (fromBack) std::reverse(block.begin(), block.end());
        const bool anyLiving = std::any_of(block.begin(), block.end(), isLiving);
        if (rows.empty() && !anyLiving) continue;
        rows.emplace_back(block.begin(), block.end());
    }
    return rows;
}

std::vector<Ant*> allLiving(Runner& runner)
{
    std::vector<Ant*> all;
    runner.forEachCombatant([&all](Ant& combatant) {
        if (!combatant.isDefeated()) all.push_back(&combatant);
    });
    return all;
}

int pushUids(lua_State* L, const std::vector<int64_t>& uids)
{
    lua_createtable(L, static_cast<int>(uids.size()), 0);
    for (std::size_t i = 0; i < uids.size(); ++i) {
        lua_pushnumber(L, static_cast<lua_Number>(uids[i]));
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int pushCombatants(lua_State* L, const std::vector<Ant*>& combatants)
{
    std::vector<int64_t> uids;
    uids.reserve(combatants.size());
    for (const Ant* combatant : combatants) uids.push_back(combatant->getUid());
    return pushUids(L, uids);
}

// Selection handles handed to scripts; each is released by the extract that consumes it.
std::map<const void*, std::unique_ptr<std::vector<Ant*>>>& selections()
{
    static std::map<const void*, std::unique_ptr<std::vector<Ant*>>> handles;
    return handles;
}

int pushSelection(lua_State* L, std::vector<Ant*> combatants)
{
    auto handle = std::make_unique<std::vector<Ant*>>(std::move(combatants));
    void* key = handle.get();
    selections().emplace(key, std::move(handle));
    lua_pushlightuserdata(L, key);
    return 1;
}

const char* const kCombatant = "__combatant";

// The combatant a condition of extract is being evaluated for, or null.
Ant* boundCombatant(lua_State* L)
{
    lua_getglobal(L, kCombatant);
    Ant* combatant = lua_islightuserdata(L, -1) ? static_cast<Ant*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 1);
    return combatant;
}

// A selector of one acting combatant: exactly one argument and a runner, or no value.
template <class Select>
int withActing(lua_State* L, int arguments, bool atLeast, Select&& select)
{
    const int count = lua_gettop(L);
    if (atLeast ? count < arguments : count != arguments) return 0;
    Runner* runner = activeRunner();
    if (!runner) return 0;
    return select(*runner, actingCombatant(*runner, L));
}

int randomPick(lua_State* L, bool allies)
{
    return withActing(L, 1, false, [L, allies](Runner& runner, Ant& acting) {
        std::vector<int64_t> candidates;
        for (const Ant* combatant : living(runner, sideOf(acting, allies)))
            if (combatant->getUid() != acting.getUid()) candidates.push_back(combatant->getUid());
        if (candidates.empty()) return pushUids(L, {});
        return pushUids(L, {candidates[runner.randomIndex(candidates.size())]});
    });
}

int randomFromRow(lua_State* L, bool allies, bool fromBack)
{
    return withActing(L, 1, true, [L, allies, fromBack](Runner& runner, Ant& acting) {
        const auto rows = livingRows(runner, sideOf(acting, allies), fromBack);
        const int64_t count = lua_gettop(L) >= 2 ? std::max<int64_t>(1, integerAt(L, 2)) : 1;
        const int64_t last = static_cast<int64_t>(rows.size()) - 1;
        const int64_t offset =
            lua_gettop(L) >= 3 ? std::max<int64_t>(0, std::min<int64_t>(integerAt(L, 3), last)) : 0;
        if (offset > last) VRN_INVALID_KEY("block", "rowOffset", std::to_string(offset));
        std::vector<Ant*> row = rows[static_cast<std::size_t>(offset)];
        std::vector<int64_t> picked;
        while (!row.empty() && static_cast<int64_t>(picked.size()) < count) {
            const std::size_t index = runner.randomIndex(row.size());
            picked.push_back(row[index]->getUid());
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return pushUids(L, picked);
    });
}

int rowRun(lua_State* L, const char* name, bool allies, bool fromBack)
{
    return withActing(L, 2, true, [L, name, allies, fromBack](Runner& runner, Ant& acting) {
        const auto rows = rowList(runner, sideOf(acting, allies), fromBack);
        const int64_t wanted = integerAt(L, 2);
        if (wanted <= 0)
            VRN_FAIL("Lua '%s' expected the selection of at least 1 row. Received = %lld", name,
                     static_cast<long long>(wanted));
        if (rows.empty()) VRN_FAIL("Block can't be empty.");
        const int64_t last = static_cast<int64_t>(rows.size()) - 1;
        const int64_t offset = lua_gettop(L) >= 3 ? std::clamp<int64_t>(integerAt(L, 3), 0, last) : 0;
        int64_t first = 0;
        for (int64_t i = offset; i >= 1; --i)
            if (std::any_of(rows[i].begin(), rows[i].end(), isLiving)) {
                first = i;
                break;
            }
        const int64_t end = std::min(first + wanted - 1, last);
        std::vector<int64_t> uids;
        for (int64_t i = first; i <= end; ++i)
            for (const Slot* slot : rows[i]) uids.push_back(slot->uid);
        return pushUids(L, uids);
    });
}

// The health fractions of the living allies: the largest or the smallest, 1 without any.
int allyHealthFraction(lua_State* L, bool largest)
{
    return withActing(L, 1, false, [L, largest](Runner& runner, Ant& acting) {
        std::optional<float> found;
        for (const Ant* ally : living(runner, sideOf(acting, true))) {
            const float fraction = ally->getHealthFraction();
            if (!found || (largest ? fraction > *found : fraction < *found)) found = fraction;
        }
        lua_pushnumber(L, found.value_or(1.0f));
        return 1;
    });
}

}  // namespace bindings

using namespace bindings;

// The selectors of uids, and the values of one combatant
int frontmostEnemy(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner& runner, Ant& acting) {
        const auto all = living(runner, sideOf(acting, false));
        return pushCombatants(L, all.empty() ? all : std::vector<Ant*>{all.front()});
    });
}
int backmostEnemy(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner& runner, Ant& acting) {
        const auto all = living(runner, sideOf(acting, false), true);
        return pushCombatants(L, all.empty() ? all : std::vector<Ant*>{all.front()});
    });
}
int current(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner&, Ant& acting) { return pushUids(L, acting.currentTargets()); });
}
int lowestHpEnemy(lua_State* L)
{
    return withActing(L, 1, false,
                      [L](Runner& runner, Ant& acting) { return pushCombatants(L, byHealth(runner, sideOf(acting, false), false)); });
}
int self(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner&, Ant& acting) { return pushUids(L, {acting.getUid()}); });
}
int allies(lua_State* L)
{
    return withActing(L, 1, false,
                      [L](Runner& runner, Ant& acting) { return pushCombatants(L, living(runner, sideOf(acting, true))); });
}
int enemies(lua_State* L)
{
    return withActing(L, 1, false,
                      [L](Runner& runner, Ant& acting) { return pushCombatants(L, living(runner, sideOf(acting, false))); });
}
int all(lua_State* L)
{
    Runner* runner = lua_gettop(L) == 0 ? activeRunner() : nullptr;
    return runner ? pushCombatants(L, allLiving(*runner)) : 0;
}
int randomEnemy(lua_State* L) { return randomPick(L, false); }
int randomAlly(lua_State* L) { return randomPick(L, true); }
int enemyRowsFromFront(lua_State* L) { return rowRun(L, "enemyRowsFromFront", false, false); }
int enemyRowsFromBack(lua_State* L) { return rowRun(L, "enemyRowsFromBack", false, true); }
int allyRowsFromFront(lua_State* L) { return rowRun(L, "allyRowsFromFront", true, false); }
int allyRowsFromBack(lua_State* L) { return rowRun(L, "allyRowsFromBack", true, true); }
int randomEnemyFromFront(lua_State* L) { return randomFromRow(L, false, false); }
int randomEnemyFromBack(lua_State* L) { return randomFromRow(L, false, true); }
int randomAllyFromFront(lua_State* L) { return randomFromRow(L, true, false); }
int randomAllyFromBack(lua_State* L) { return randomFromRow(L, true, true); }
int maxAllyHpPct(lua_State* L) { return allyHealthFraction(L, true); }
int minAllyHpPct(lua_State* L) { return allyHealthFraction(L, false); }
int hp(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner&, Ant& acting) {
        lua_pushnumber(L, static_cast<lua_Number>(acting.getHealth()));
        return 1;
    });
}
int maxHp(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner&, Ant& acting) {
        lua_pushnumber(L, static_cast<lua_Number>(acting.getMaxHealth()));
        return 1;
    });
}
int atMaxEnergy(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner&, Ant& acting) {
        lua_pushboolean(L, acting.getEnergy() == acting.getMaxEnergy());
        return 1;
    });
}
int dispellableBuff(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner&, Ant& acting) {
        lua_pushboolean(L, acting.hasDispellableBuff());
        return 1;
    });
}
int dispellableDebuff(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner&, Ant& acting) {
        lua_pushboolean(L, acting.hasDispellableDebuff());
        return 1;
    });
}

// Keeps the combatants of a selection for which the condition holds, in selection order.
int extract(lua_State* L)
{
    const int entry = lua_gettop(L);
    if (entry < 1 || !lua_islightuserdata(L, 1)) return 0;
    const auto found = selections().find(lua_touserdata(L, 1));
    if (found == selections().end()) return 0;
    const std::unique_ptr<std::vector<Ant*>> selection = std::move(found->second);
    selections().erase(found);
    const std::string condition = entry >= 2 && lua_isstring(L, 2) ? lua_tostring(L, 2) : "";
    std::vector<int64_t> kept;
    for (Ant* combatant : *selection) {
        if (condition.empty()) {
            kept.push_back(combatant->getUid());
            continue;
        }
        lua_pushlightuserdata(L, combatant);
        lua_setglobal(L, kCombatant);
        const int height = lua_gettop(L);
        const std::string text = "return (" + condition + ")";
        if (luaL_loadbuffer(L, text.data(), text.size(), "=extract") != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            VRN_LOG_ERROR(">> %s", lua_gettop(L) > 0 && lua_isstring(L, -1) ? lua_tostring(L, -1) : "n/a");
        } else if (lua_gettop(L) > height && lua_toboolean(L, -1)) {
            kept.push_back(combatant->getUid());
        }
        lua_settop(L, height);
        lua_pushlightuserdata(L, nullptr);
        lua_setglobal(L, kCombatant);
        lua_settop(L, entry);
    }
    return pushUids(L, kept);
}

namespace mappable {

// The selectors of handles that extract filters
int frontmostEnemies(lua_State* L)
{
    return withActing(L, 1, false,
                      [L](Runner& runner, Ant& acting) { return pushSelection(L, living(runner, sideOf(acting, false))); });
}
int backmostEnemies(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner& runner, Ant& acting) {
        return pushSelection(L, living(runner, sideOf(acting, false), true));
    });
}
int current(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner& runner, Ant& acting) {
        return pushSelection(L, runner.combatantsAt(acting.currentTargets()));
    });
}
int lowestHpEnemies(lua_State* L)
{
    return withActing(L, 1, false, [L](Runner& runner, Ant& acting) {
        return pushSelection(L, byHealth(runner, sideOf(acting, false), false));
    });
}
int allies(lua_State* L)
{
    return withActing(L, 1, false,
                      [L](Runner& runner, Ant& acting) { return pushSelection(L, living(runner, sideOf(acting, true))); });
}
int enemies(lua_State* L)
{
    return withActing(L, 1, false,
                      [L](Runner& runner, Ant& acting) { return pushSelection(L, living(runner, sideOf(acting, false))); });
}
int all(lua_State* L)
{
    Runner* runner = lua_gettop(L) == 0 ? activeRunner() : nullptr;
    return runner ? pushSelection(L, allLiving(*runner)) : 0;
}

}  // namespace mappable

}  // namespace Vrn::Combat

namespace Vrn {

// The health-ordered selections: Descending picks the highest health first, Allies the side.
template <bool Descending, bool Allies>
int pushLuaTeamByHealth(lua_State* L)
{
    using namespace Combat;
    using namespace Combat::bindings;
    return withActing(L, 1, false, [L](Runner& runner, Ant& acting) {
        return pushSelection(L, byHealth(runner, sideOf(acting, Allies), Descending));
    });
}

}  // namespace Vrn

namespace Vrn::Combat::attrib {

// The values of the combatant extract is evaluating
int uid(lua_State* L)
{
    const Ant* combatant = bindings::boundCombatant(L);
    if (!combatant) return 0;
    lua_pushnumber(L, static_cast<lua_Number>(combatant->getUid()));
    return 1;
}
int hpPct(lua_State* L)
{
    const Ant* combatant = bindings::boundCombatant(L);
    if (!combatant) return 0;
    lua_pushnumber(L, combatant->getHealthFraction());
    return 1;
}
int id(lua_State* L)
{
    const Ant* combatant = bindings::boundCombatant(L);
    if (!combatant) return 0;
    lua_pushlstring(L, combatant->getId().data(), combatant->getId().size());
    return 1;
}
int hp(lua_State* L)
{
    const Ant* combatant = bindings::boundCombatant(L);
    if (!combatant) return 0;
    lua_pushnumber(L, static_cast<lua_Number>(combatant->getHealth()));
    return 1;
}
int maxHp(lua_State* L)
{
    const Ant* combatant = bindings::boundCombatant(L);
    if (!combatant) return 0;
    lua_pushnumber(L, static_cast<lua_Number>(combatant->getMaxHealth()));
    return 1;
}

}  // namespace Vrn::Combat::attrib

namespace Vrn::CombatLuaBindings {

namespace {

using LuaUtils::guarded;

// Leaves the global (or field of the table on top) of that name on the stack, a table.
void openTable(lua_State* L, const char* name, bool global)
{
    if (global) lua_getglobal(L, name);
    else lua_getfield(L, -1, name);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    if (global) lua_setglobal(L, name);
    else lua_setfield(L, -3, name);
}

void store(lua_State* L, const char* name, lua_CFunction function)
{
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
}

}  // namespace

void setLiveRunnerSource(std::function<Combat::Runner*()> source)
{
    Combat::bindings::liveRunnerSource() = std::move(source);
}

void registerFunctions()
{
    namespace C = Combat;
    namespace M = Combat::mappable;
    namespace A = Combat::attrib;
    lua_State* L = LuaScriptManager::getInstance().m_luaState;
    openTable(L, "combat", true);
    store(L, "extract", guarded<C::extract>);
    openTable(L, "mappable", false);
    store(L, "frontmostEnemies", guarded<M::frontmostEnemies>);
    store(L, "backmostEnemies", guarded<M::backmostEnemies>);
    store(L, "current", guarded<M::current>);
    store(L, "lowestHpEnemies", guarded<M::lowestHpEnemies>);
    store(L, "allies", guarded<M::allies>);
    store(L, "alliesByMinHealth", guarded<pushLuaTeamByHealth<false, true>>);
    store(L, "alliesByMaxHealth", guarded<pushLuaTeamByHealth<true, true>>);
    store(L, "enemies", guarded<M::enemies>);
    store(L, "enemiesByMinHealth", guarded<pushLuaTeamByHealth<false, false>>);
    store(L, "enemiesByMaxHealth", guarded<pushLuaTeamByHealth<true, false>>);
    store(L, "all", guarded<M::all>);
    lua_pop(L, 1);
    store(L, "frontmostEnemy", guarded<C::frontmostEnemy>);
    store(L, "backmostEnemy", guarded<C::backmostEnemy>);
    store(L, "current", guarded<C::current>);
    store(L, "lowestHpEnemy", guarded<C::lowestHpEnemy>);
    store(L, "self", guarded<C::self>);
    store(L, "allies", guarded<C::allies>);
    store(L, "enemies", guarded<C::enemies>);
    store(L, "all", guarded<C::all>);
    store(L, "randomEnemy", guarded<C::randomEnemy>);
    store(L, "randomAlly", guarded<C::randomAlly>);
    store(L, "enemyRowsFromFront", guarded<C::enemyRowsFromFront>);
    store(L, "enemyRowsFromBack", guarded<C::enemyRowsFromBack>);
    store(L, "allyRowsFromFront", guarded<C::allyRowsFromFront>);
    store(L, "allyRowsFromBack", guarded<C::allyRowsFromBack>);
    store(L, "randomEnemyFromFront", guarded<C::randomEnemyFromFront>);
    store(L, "randomEnemyFromBack", guarded<C::randomEnemyFromBack>);
    store(L, "randomAllyFromFront", guarded<C::randomAllyFromFront>);
    store(L, "randomAllyFromBack", guarded<C::randomAllyFromBack>);
    store(L, "maxAllyHpPct", guarded<C::maxAllyHpPct>);
    store(L, "minAllyHpPct", guarded<C::minAllyHpPct>);
    store(L, "hp", guarded<C::hp>);
    store(L, "maxHp", guarded<C::maxHp>);
    store(L, "atMaxEnergy", guarded<C::atMaxEnergy>);
    store(L, "dispellableBuff", guarded<C::dispellableBuff>);
    store(L, "dispellableDebuff", guarded<C::dispellableDebuff>);
    lua_pop(L, 1);
    openTable(L, "attrib", true);
    store(L, "uid", guarded<A::uid>);
    store(L, "hpPct", guarded<A::hpPct>);
    store(L, "id", guarded<A::id>);
    store(L, "hp", guarded<A::hp>);
    store(L, "maxHp", guarded<A::maxHp>);
    lua_pop(L, 1);
}

}  // namespace Vrn::CombatLuaBindings
