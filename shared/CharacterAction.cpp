#include "CharacterAction.h"

#include <algorithm>
#include <cmath>

#include "Building.h"
#include "BuildingActionSlot.h"
#include "BuildingInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "CharacterInfo.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "PriceUtils.h"
#include "SequenceCoordinator.h"
#include "TutorialProgress.h"
#include "Torvik.pb.h"
#include "common/DLog.h"

namespace Vrn {

CharacterAction::CharacterAction(std::shared_ptr<CharacterActionInfo> info, Placeable* building)
    : m_info(std::move(info)), m_building(building), m_actionType(m_info->actionType()),
      m_remainingTime(m_info->getEffectiveDuration())
{
    reroll();
}

bool CharacterAction::isHideOut() const
{
    return m_info->type() == CharacterActionInfo::HideOut;
}

bool CharacterAction::isInGroup(const std::string& groupId) const
{
    if (!m_info) VRN_FAIL("Invalid action info");
    const std::vector<std::string>& groups = m_info->actionGroups();
    return std::find(groups.begin(), groups.end(), groupId) != groups.end();
}

// --- Time --------------------------------------------------------------------------------------

void CharacterAction::passTime(double seconds)
{
    if (m_remainingTime <= 0.0) return;
    m_remainingTime = std::max(0.0, m_remainingTime - seconds);
    // The tutorial hears of the marks the remaining whole seconds reach, on every step.
    const std::set<int32_t>& marks = m_info->updateProgressTimes();
    if (marks.count(static_cast<int32_t>(std::trunc(m_remainingTime))))
        updateTutorialProgress("actionProgress", m_info->actionId());
}

void CharacterAction::spendBoost(int32_t seconds)
{
    if (m_remainingTime <= 0.0) return;
    m_remainingTime = std::max(0.0, m_remainingTime - seconds);
}

double CharacterAction::getProgress() const
{
    const int32_t duration = m_info->getEffectiveDuration();
    if (duration <= 0) return 1.0;
    return 1.0 - m_remainingTime / duration;
}

bool CharacterAction::isFastFinishFree() const
{
    return fastFinishCostForSeconds(static_cast<float>(m_remainingTime)) < 1;
}

// --- Characters --------------------------------------------------------------------------------

std::optional<std::size_t> CharacterAction::supportIndex(const std::string& characterId) const
{
    std::size_t index = 0;
    for (const Character* support : m_supports) {
        if (support->getId() == characterId) return index;
        ++index;
    }
    return std::nullopt;
}

// --- Rewards -----------------------------------------------------------------------------------

Reward CharacterAction::rollDrops()
{
    Reward reward = m_info->rewardId().empty() ? Reward() : Reward::fromRewardId(m_info->rewardId());
    for (int32_t i = 0; i < m_info->boostDropMultiplier(); ++i) {
        if (m_info->isUnique())
            dropOne(m_info->dropIds(), reward);
        else
            LootDropper::rollDrops(m_info->dropIds(), reward);
    }
    return reward;
}

// --- Saving ------------------------------------------------------------------------------------

void CharacterAction::saveState(KestrinMessages::CharacterAction& message, const Character& hero) const
{
    message.set_action_id(m_info->actionId());
    message.set_time_remaining(static_cast<float>(m_remainingTime));
    save(*message.mutable_loot_roll());
    const auto* building = dynamic_cast<const Building*>(m_building);
    if (building && m_actionType != CharacterActionType::Hidden) {
        // A hero inside by the door or the elevator holds no slot: its index is negative.
        const int32_t index = building->isOccupant(hero) ? building->slotOccupancyOf(hero).m_slotIndex : -1;
        const auto& slots = building->getBuildingInfo()->m_actionSlots;
        const bool holds = index >= 0 && static_cast<std::size_t>(index) < slots.size();
        message.set_building_slot_id(holds ? slots[static_cast<std::size_t>(index)].m_name : std::string());
    }
    for (const Character* support : m_supports) message.add_support_character_ids(support->getId());
}

void CharacterAction::loadState(const KestrinMessages::CharacterAction& saved)
{
    m_remainingTime = saved.time_remaining();
    load(saved.loot_roll());
}

// --- Who may take it ---------------------------------------------------------------------------

int32_t CharacterAction::blockedReason(const CharacterActionInfo& info, Character* hero)
{
    if (!hero || !hero->isUnlocked()) return CharacterLocked;
    const CharacterInfo* heroInfo = hero->characterInfo();
    const auto& leads = info.m_validLeads;
    const auto lead = std::find_if(leads.begin(), leads.end(), [&](const CharacterActionInfo::ActionPerformer& entry) {
        return heroInfo && entry.matchesAnySkin(*heroInfo);
    });
    if (lead == leads.end())
        VRN_FAIL("ActionPerformer not found matching action %s and character %s", info.getDisplayName().c_str(),
                 hero->getId().c_str());
    using Type = CharacterActionInfo::ActionPerformer::Type;
    if (lead->type == Type::Skin && !hero->hasSkin(lead->id)) return SkinNotOwned;
    if (lead->type == Type::SkinGroup) {
        auto& skins = CharacterSkinFactory::instance();
        const std::set<std::string>& owned = hero->ownedSkinIds();
        const bool ownsOne = std::any_of(owned.begin(), owned.end(), [&](const std::string& skinId) {
            return skins.hasConfig(skinId) && skins.getConfig(skinId)->groups().count(lead->id);
        });
        if (!ownsOne) return SkinNotOwned;
    }
    if (Campus* campus = hero->getCampus()) {
        SequenceCoordinator& coordinator = campus->sequenceCoordinator();
        const CharacterAction* current = coordinator.currentAction(*hero);
        if (coordinator.getActionState(*hero) != SequenceCoordinator::None && (!current || !current->isHideOut()))
            return CharacterBusy;
    }
    return NotBlocked;
}

}  // namespace Vrn
