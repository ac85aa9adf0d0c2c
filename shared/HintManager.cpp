// The hint manager's lookup by type, its override step and typed entries, the order of action
// lists and the go-button whitelist.
#include "HintManager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Campus.h"
#include "Character.h"
#include "CharacterActionHint.h"
#include "HintOverrideManager.h"
#include "HintSources.h"
#include "ZOEventManager.h"
#include "ZOPlayer.h"
#include "common/CLog.h"
#include "common/JSONNode.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

using Builder = std::function<HintList(HintManager&, const std::string& id)>;

struct Dispatch {
    const HintType& type;
    Builder build;
};

// The builders by type, in the order the lookup compares them.
const std::vector<Dispatch>& dispatchTable()
{
    static const std::vector<Dispatch> table = {
        {HintType::Action, [](HintManager& m, const std::string& id) { return m.hintsForAction(id, true, nullptr, nullptr); }},
        {HintType::ActionGroup, [](HintManager& m, const std::string& id) { return m.hintsForActionGroup(id); }},
        {HintType::ActionFromActions,
         [](HintManager& m, const std::string& id) { return m.hintsForAction(id, false, nullptr, nullptr); }},
        {HintType::Building, [](HintManager& m, const std::string& id) { return m.hintsForBuilding(id); }},
        {HintType::Relic, [](HintManager& m, const std::string& id) { return m.hintsForRelic(id); }},
        {HintType::BasicRelic, [](HintManager& m, const std::string& id) { return m.hintsForBasicRelic(id); }},
        {HintType::GuardedRelic, [](HintManager& m, const std::string& id) { return m.hintsForGuardedRelic(id); }},
        {HintType::TeaserBuilding, [](HintManager& m, const std::string& id) { return m.hintsForTeaserBuilding(id); }},
        {HintType::Material, [](HintManager& m, const std::string& id) { return m.hintsForMaterial(id); }},
        {HintType::Character, [](HintManager& m, const std::string& id) { return m.hintsForCharacter(id, false); }},
        {HintType::Currency, [](HintManager& m, const std::string& id) { return m.hintsForCurrency(id); }},
        {HintType::Skin, [](HintManager& m, const std::string& id) { return m.hintsForSkin(id); }},
        {HintType::Squatter, [](HintManager& m, const std::string& id) { return m.hintsForSquatter(id); }},
        {HintType::SquatterGroup, [](HintManager& m, const std::string& id) { return m.hintsForSquatterGroup(id); }},
        {HintType::Latcher, [](HintManager& m, const std::string& id) { return m.hintsForLatcher(id); }},
        {HintType::Boss, [](HintManager& m, const std::string& id) { return m.hintsForBoss(id); }},
        {HintType::BossGoonSquatter,
         [](HintManager& m, const std::string& id) { return m.hintsForBossGoonSquatter(id); }},
        {HintType::Investigation, [](HintManager& m, const std::string& id) { return m.hintsForInvestigation(id); }},
        {HintType::ProgressionCombatant,
         [](HintManager& m, const std::string& id) { return m.hintsForProgressionCombatant(id, 1); }},
    };
    return table;
}

// The override key of a request: the running event's id + "Currency" for the event currency.
std::string overrideKey(const HintType& type, const std::string& id)
{
    if (type != HintType::Currency || id != "event") return id;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player || !player->eventManager().hasActiveEvent()) return id;
    return player->eventManager().getCurrentEventId() + "Currency";
}

// The override requests being answered, innermost last: a redirect that comes back to one of them
// would never end.
std::vector<std::pair<std::string, std::string>>& activeOverrideRequests()
{
    static std::vector<std::pair<std::string, std::string>> active;
    return active;
}

struct ActiveOverrideRequest {
    ActiveOverrideRequest(const std::string& key, const std::string& type)
    {
        activeOverrideRequests().emplace_back(key, type);
    }
    ~ActiveOverrideRequest() { activeOverrideRequests().pop_back(); }
    ActiveOverrideRequest(const ActiveOverrideRequest&) = delete;
    ActiveOverrideRequest& operator=(const ActiveOverrideRequest&) = delete;
};

bool predicateHolds(const std::string& predicate)
{
    if (predicate.empty()) return true;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(predicate);
    return result.success && result.boolean;
}

}  // namespace

HintManager& HintManager::instance()
{
    static HintManager manager;
    return manager;
}

HintList HintManager::getHintsForLoot(const HintType& type, const std::string& id, bool directToAction)
{
    m_directToAction = directToAction;
    HintList overridden = overrideHints(overrideKey(type, id), type);
    if (!overridden.empty()) return overridden;
    for (const Dispatch& entry : dispatchTable())
        if (entry.type == type) return entry.build(*this, id);
    return {};
}

HintList HintManager::overrideHints(const std::string& key, const HintType& type)
{
    HintList hints;
    const auto& active = activeOverrideRequests();
    if (std::find(active.begin(), active.end(), std::make_pair(key, type.name())) != active.end()) {
        // A redirect loop in the configuration: this request answers with its builder alone.
        VRN_CLOG_NAMED(key.c_str(), "Hint overrides of %s for %s redirect back to themselves", key.c_str(),
                       type.name().c_str());
        return hints;
    }
    const ActiveOverrideRequest guard(key, type.name());
    // A copy of the set: a predicate or a redirection may reach a configuration load.
    const HintOverrideManager::OverrideSet overrides = HintOverrideManager::instance().overridesFor(key);
    for (const std::shared_ptr<HintOverride>& record : overrides) {
        if (!record->m_type.empty() && record->m_type != type.name()) continue;
        if (!predicateHolds(record->m_enablePredicate)) continue;
        if (!record->m_singleHint.empty()) {
            if (record->m_singleHintObjectId.empty()) continue;
            HintList redirected =
                getHintsForLoot(HintType(record->m_singleHint), record->m_singleHintObjectId, false);
            const std::string& text = record->m_hintText.get();
            for (std::shared_ptr<Hint>& hint : redirected) {
                if (!record->m_icon.empty()) hint->m_imageName = record->m_icon;
                if (!text.empty()) hint->m_text = text;
                hints.push_back(std::move(hint));
            }
            continue;
        }
        hints.push_back(std::make_shared<Hint>(record->m_icon, record->m_hintText.get(), record->m_action,
                                               record->m_actionParam));
    }
    return hints;
}

HintList HintManager::hintsForMaterialOrOverride(const std::string& materialId, bool directToAction)
{
    m_directToAction = directToAction;
    HintList overridden = overrideHints(materialId, HintType::Material);
    if (!overridden.empty()) return overridden;
    return hintsForMaterial(materialId);
}

HintList HintManager::hintsForClearingDebrisOrOverride(const std::string& debrisId, const std::string& secondId)
{
    m_directToAction = false;
    HintList overridden = overrideHints(debrisId, HintType::Building);
    if (!overridden.empty()) return overridden;
    return hintsForClearingDebris(debrisId, secondId);
}

bool HintManager::compareHints(const std::shared_ptr<Hint>& a, const std::shared_ptr<Hint>& b)
{
    if (a->m_priority != b->m_priority) return a->m_priority < b->m_priority;
    const auto onCampus = [](const Hint& hint) {
        return dynamic_cast<const CharacterActionHint*>(&hint) && findHintCharacter(hint);
    };
    return onCampus(*a) && !onCampus(*b);
}

std::shared_ptr<Character> HintManager::findHintCharacter(const Hint& hint)
{
    const auto* characterHint = dynamic_cast<const CharacterHint*>(&hint);
    if (!characterHint) return nullptr;
    Campus* campus = HintSources::localCampus();
    return campus ? campus->findCharacterById(characterHint->m_characterId) : nullptr;
}

bool HintManager::isGoButtonAllowed(const std::string& id)
{
    const JsonMap allowed = ConfigurationSet::getInstance().getMap("GoButtonOverride", true);
    return allowed.node().findChild(id) != allowed.node().end();
}

}  // namespace Vrn
