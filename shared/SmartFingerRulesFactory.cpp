#include "SmartFingerRulesFactory.h"

#include <algorithm>

#include "ZOUtils.h"
#include "2d/Node.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

bool listed(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

SmartFingerRulesFactory& SmartFingerRulesFactory::instance()
{
    static SmartFingerRulesFactory factory;
    return factory;
}

SmartFingerRules* SmartFingerRulesFactory::rulesForType(SmartFingerType type)
{
    const std::string& name = SmartFingerKinds::nameOf(type);
    if (name.empty() || !hasConfig(name)) return nullptr;
    return getConfig(name);
}

void SmartFingerRulesFactory::passTime(float dt)
{
    for (auto& [type, seconds] : m_cooldowns) seconds -= dt;
}

bool SmartFingerRulesFactory::shouldShowFinger(SmartFingerType type)
{
    const SmartFingerRules* rules = rulesForType(type);
    if (!rules) return false;

    const int64_t completed = m_conditions.proceduralsCompleted ? m_conditions.proceduralsCompleted() : 0;
    if (completed >= rules->m_proceduralCap) return false;

    const std::optional<std::string> step =
        m_conditions.activeTutorialStep ? m_conditions.activeTutorialStep() : std::nullopt;
    if (!rules->m_validInTutorial && step) return false;
    if (!rules->m_validTutorialSteps.empty() && step && !listed(rules->m_validTutorialSteps, *step)) return false;

    if (const auto it = m_cooldowns.find(type); it != m_cooldowns.end() && it->second > 0.0f) return false;

    const std::string top = ViewControllerManager::getInstance().getTopViewControllerName();
    if (top != "HudController" && !listed(rules->m_validUIOverlap, top)) return false;

    if (!rules->m_characterBribes.empty()) {
        bool found = false;
        for (const std::string& id : rules->m_characterBribes) {
            const std::optional<int> state =
                m_conditions.characterUnlockState ? m_conditions.characterUnlockState(id) : std::nullopt;
            if (state && *state != kUnlocked) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }

    if (!ZOUtils::evaluateLuaPredicate(rules->m_predicate, true)) return false;
    m_cooldowns[type] = rules->m_rateLimit;
    return true;
}

}  // namespace Vrn
