// The notes a building listens to and what it does when they arrive.

#include <algorithm>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "Facade.h"
#include "ZOPlayerNotes.h"
#include "ZOUtils.h"
#include "common/Notif/NC.h"
#include "core/EngineController.h"

namespace Vrn {

const std::string Building::kEnterLocator = "enter";
const std::string Building::kExitLocator = "exit";
const std::string Building::kElevatorLocator = "elevator";
const std::string Building::kElevatorQueueLocator = "elevatorQueue";

void Building::registerNotes()
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    using Hook = Notif::NC<Notif::Generic>::TypeHookCallback;
    nc.subscribe<ZOOrvantaLevelChanged>(
        LifetimeCallback<void(const ZOOrvantaLevelChanged&)>(&Building::onOrvantaLevelChanged, *this));
    if (!m_buildingInfo) return;
    if (!m_buildingInfo->m_scriptedTooltipMessages.empty())
        nc.addTypeHook(m_buildingInfo->m_scriptedTooltipMessages, Hook(&Building::onScriptedTooltipMessage, *this));
    if (!m_buildingInfo->m_idleSequencesMessages.empty())
        nc.addTypeHook(m_buildingInfo->m_idleSequencesMessages, Hook(&Building::refreshIdleSequences, *this));
}

void Building::onOrvantaLevelChanged(const ZOOrvantaLevelChanged&) {}

void Building::onScriptedTooltipMessage(const std::string&)
{
    notifyTooltipChanged();
}

void Building::refreshIdleSequences(const std::string&)
{
    if (!EngineController::getInstance().isGameLoaded() || !m_buildingInfo) return;
    const std::vector<std::string>& sequences =
        m_facade && !m_facade->idleSequences.empty() ? m_facade->idleSequences : m_buildingInfo->m_idleSequences;
    // Predicates always come from the level's record, also for a facade's list.
    const std::vector<std::string>& predicates = m_buildingInfo->m_idleSequencesPredicates;
    const std::size_t count = std::min(sequences.size(), predicates.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& predicate = predicates[i];
        if (!predicate.empty() && !ZOUtils::evaluateLuaPredicate(predicate, true)) {
            if (isSequenceRunning(sequences[i])) releaseSequence(sequences[i], true);
        } else {
            playSequence(sequences[i], false);
        }
    }
}

}  // namespace Vrn
