#include "CharacterAction.h"

#include <algorithm>
#include <cmath>

#include "CharacterActionInfo.h"
#include "TutorialProgress.h"
#include "Torvik.pb.h"

namespace Vrn {

CharacterAction::CharacterAction(std::shared_ptr<CharacterActionInfo> info, Placeable* building)
    : m_info(std::move(info)), m_building(building), m_actionType(m_info->actionType()),
      m_remainingTime(m_info->duration())
{
}

bool CharacterAction::isHideOut() const
{
    return m_info->type() == CharacterActionInfo::HideOut;
}

void CharacterAction::loadState(const KestrinMessages::CharacterAction& saved)
{
    if (saved.has_time_remaining()) m_remainingTime = saved.time_remaining();
}

std::optional<std::size_t> CharacterAction::supportIndex(const Character* character) const
{
    std::size_t index = 0;
    for (const Character* support : m_supports) {
        if (support == character) return index;
        ++index;
    }
    return std::nullopt;
}

void CharacterAction::passTime(double seconds)
{
    if (m_remainingTime <= 0.0) return;
    m_remainingTime = std::max(0.0, m_remainingTime - seconds);
    // The tutorial hears of the marks the remaining whole seconds reach, on every step.
    const std::set<int32_t>& marks = m_info->updateProgressTimes();
    if (marks.count(static_cast<int32_t>(std::trunc(m_remainingTime))))
        updateTutorialProgress("actionProgress", m_info->actionId());
}

}  // namespace Vrn
