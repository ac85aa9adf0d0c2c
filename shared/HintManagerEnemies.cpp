// The hint lists that point at enemies on the campus (squatters, squatter groups, latchers,
// bosses, boss squatters), at investigations and at heroes. Each is short and unsorted: the enemy
// or investigation when it can be reached now, else one hint whose go action shows the timed HUD
// dialogue saying that none is available.
#include <memory>
#include <string>
#include <vector>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "BossHint.h"
#include "Campus.h"
#include "CharacterInfoFactory.h"
#include "HintManager.h"
#include "HintSources.h"
#include "InvestigationHint.h"
#include "LatcherHint.h"
#include "LocalizedFormat.h"
#include "PlaceableClassNames.h"
#include "ProgressionCombatantInfo.h"
#include "ProgressionCombatantInfoFactory.h"
#include "SquatterHint.h"
#include "SquatterInfo.h"
#include "ZOActions.h"
#include "ZOPlaceable.h"
#include "common/CLog.h"
#include "common/DLog.h"

namespace Vrn {

namespace {

constexpr int32_t kEnemyOnCampus = 14;

template <class Kind>
std::shared_ptr<Kind> make(const std::string& image, const std::string& text)
{
    auto hint = std::make_shared<Kind>();
    hint->m_imageName = image;
    hint->m_text = text;
    return hint;
}

void setGo(Hint& hint, const std::string& action, const std::string& arguments, int32_t priority)
{
    hint.m_goAction = action;
    hint.m_goArguments = arguments;
    hint.m_priority = priority;
}

// The boss hint of a boss or boss squatter record: its portrait and the defeat text.
std::shared_ptr<BossHint> bossHint(ZOActorInfo* info)
{
    if (!info) return make<BossHint>(std::string(), formatLocalized("GAME_HINT_DEFEATBOSS", std::string()));
    return make<BossHint>(info->actionPortrait(), formatLocalized("GAME_HINT_DEFEATBOSS", info->fullName().get()));
}

}  // namespace

// --- Squatters ----------------------------------------------------------------------------------

HintList HintManager::hintsForSquatter(const std::string& squatterId)
{
    CharacterInfoFactory& characters = CharacterInfoFactory::instance();
    SquatterInfo* info = !squatterId.empty() && characters.hasConfig(squatterId)
                             ? dynamic_cast<SquatterInfo*>(characters.getConfig(squatterId))
                             : nullptr;
    if (!info) {
        VRN_CLOG("Bad SquatterInfo for squatter id '%s'", squatterId.c_str());
        return {};
    }
    auto hint = make<SquatterHint>(info->combatPortrait(), info->fullName().get());
    Campus* campus = HintSources::localCampus();
    if (campus && !campus->squattersWithId(squatterId).empty())
        setGo(*hint, "selectSquatter", squatterId, kEnemyOnCampus);
    else
        setGo(*hint, "showTimedHUDDialogue", "noSquattersAvailable", 30);
    return {hint};
}

HintList HintManager::hintsForSquatterGroup(const std::string& groupId)
{
    HintList kept;
    for (const std::string& memberId : HintSources::squatterGroupMembers(groupId)) {
        const HintList member = hintsForSquatter(memberId);
        if (member.empty()) VRN_FAIL("No hints for squatter id %s", memberId.c_str());
        if (member.front()->m_priority == kEnemyOnCampus) kept.push_back(member.front());
    }
    if (!kept.empty()) return kept;
    auto none = make<SquatterHint>(std::string(), std::string());
    setGo(*none, "showTimedHUDDialogue", "noSquattersAvailable", 30);
    return {none};
}

// --- Latchers -----------------------------------------------------------------------------------

HintList HintManager::hintsForLatcher(const std::string& latcherId)
{
    const HintSources::LatcherRecord record = HintSources::latcherRecord(latcherId);
    auto hint = make<LatcherHint>(record.image, record.name);
    Campus* campus = HintSources::localCampus();
    if (campus && campus->findLatcher(latcherId, true))
        setGo(*hint, "goToLatcher", latcherId, 15);
    else
        setGo(*hint, "showTimedHUDDialogue", "noLatchersAvailable", 31);
    return {hint};
}

// --- Bosses -------------------------------------------------------------------------------------

HintList HintManager::hintsForBoss(const std::string& entityId)
{
    Campus* campus = HintSources::localCampus();
    const auto boss = campus ? std::dynamic_pointer_cast<BossCharacter>(campus->findEntityById(entityId)) : nullptr;
    if (!boss) return {};
    auto hint = bossHint(boss->getInfo());
    if (boss->tierState() == BossCharacter::kTierReady)
        setGo(*hint, "selectBoss", entityId, 3);
    else
        setGo(*hint, "showTimedHUDDialogue", "noBossAvailable", 28);
    return {hint};
}

HintList HintManager::hintsForBossGoonSquatter(const std::string& entityId)
{
    Campus* campus = HintSources::localCampus();
    const auto boss =
        campus ? std::dynamic_pointer_cast<BossGoonSquatter>(campus->findEntityById(entityId)) : nullptr;
    if (!boss) return {};
    const bool hidden = boss->isHidden();
    const bool available = boss->hasLifetime() ? (!hidden || boss->remainingLifetime() > 0.0) : !hidden;
    auto hint = bossHint(boss->getInfo());
    if (available)
        setGo(*hint, "selectBossGoonSquatter", entityId, 3);
    else
        setGo(*hint, "showTimedHUDDialogue", "noBossAvailable", 28);
    return {hint};
}

// --- Investigations -----------------------------------------------------------------------------

std::vector<ZOPlaceable*> HintManager::investigationBuildings(Campus& campus)
{
    return campus.zoPlaceablesOfClass(PlaceableClass::kCSIBuilding);
}

HintList HintManager::hintsForInvestigation(const std::string& investigationId)
{
    HintList hints;
    Campus* campus = HintSources::localCampus();
    const std::vector<ZOPlaceable*> buildings = campus ? investigationBuildings(*campus) : std::vector<ZOPlaceable*>();
    for (ZOPlaceable* building : buildings) {
        bool offered = false;
        for (const std::vector<std::string>& slot : HintSources::investigationsBySlot(*building)) {
            for (const std::string& id : slot) offered = offered || id == investigationId;
            if (offered) break;
        }
        if (!offered) continue;
        auto hint = make<InvestigationHint>(std::string(), std::string());
        setGo(*hint, "goToInvestigation", ZOActions::packArguments({building->getId(), investigationId}), 4);
        hints.push_back(std::move(hint));
    }
    if (hints.empty()) {
        auto none = make<InvestigationHint>(std::string(), std::string());
        setGo(*none, "showTimedHUDDialogue", "noInvestigationAvailable", 39);
        hints.push_back(std::move(none));
    }
    return hints;
}

// --- Heroes -------------------------------------------------------------------------------------

std::string HintManager::progressionLootKey(const std::string& heroId, char separator, int32_t tier)
{
    return heroId + separator + std::to_string(tier);
}

HintList HintManager::hintsForProgressionCombatant(const std::string& heroId, int32_t tier)
{
    HintList hints;
    ProgressionCombatantInfoFactory& heroes = ProgressionCombatantInfoFactory::instance();
    if (!heroId.empty() && heroes.hasConfig(heroId) && heroes.getConfig(heroId)->showPredicate.evaluate()) {
        auto hint = std::make_shared<Hint>("invisible.png", std::string(), "showHeroManagment", heroId);
        hint->m_priority = 1;
        hints.push_back(std::move(hint));
    }
    appendGachaHints(hints, progressionLootKey(heroId, ':', tier), 5);
    return hints;
}

HintList HintManager::hintsForProgressionCombatantLevels(const std::string& heroId, int32_t first, int32_t last)
{
    HintList hints;
    for (int32_t tier = first; tier <= last; ++tier) {
        HintList some = hintsForProgressionCombatant(heroId, tier);
        hints.insert(hints.end(), some.begin(), some.end());
    }
    return hints;
}

}  // namespace Vrn
