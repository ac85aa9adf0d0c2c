#include "ClearAndFinishViewControllerImpl.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterEarlyUnlockInfo.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "Debris.h"
#include "DialogNotes.h"
#include "District.h"
#include "DistrictManager.h"
#include "GameLogicParameters.h"
#include "Hint.h"
#include "HintManager.h"
#include "HudController.h"
#include "SequenceCoordinator.h"
#include "ZOExpansionMapData.h"
#include "ZOExpansionMapDataManager.h"
#include "ZOPlayer.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "deco/Behavior.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

namespace {

// Shop offers of heroes come with the shop offer manager; until then nothing is offered.
bool hasAvailableOfferFor(const std::string&)
{
    return false;
}

// The hero runs an action the campus's sequence coordinator started.
bool hasCoordinatedAction(Character& character)
{
    Campus* campus = character.getCampus();
    return campus && campus->sequenceCoordinator().activeRecord(character) != nullptr;
}

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

}  // namespace

ClearAndFinishViewController::Impl::Impl(ClearAndFinishViewController* owner, Debris* debris)
    : m_owner(owner), m_debris(debris)
{
}

ClearAndFinishViewController::Impl::~Impl() = default;

void ClearAndFinishViewController::Impl::onBusyResolved()
{
    verifySmashability();
}

const CharacterEarlyUnlockInfo* ClearAndFinishViewController::Impl::earlyUnlock() const
{
    return m_smasherInfo ? m_smasherInfo->earlyUnlock() : nullptr;
}

SmasherAvailability ClearAndFinishViewController::Impl::lastCheck() const
{
    SmasherAvailability check;
    check.available = m_available;
    check.blockingActionId = m_blockingActionId;
    check.busyReason = m_busyReason;
    check.blockingDebris = m_blockingDebris;
    return check;
}

void ClearAndFinishViewController::Impl::chooseSmasher()
{
    if (!m_debris || m_debris->isClearing()) return;
    Campus* campus = m_debris->campus();
    if (!campus) return;
    const sg::Vec2 centre = m_debris->getCenter();
    District* district = nullptr;
    for (const std::string& id : campus->unlockedDistrictIds()) {
        const ZOExpansionMapData* area = ZOExpansionMapDataManager::instance().getConfig(id);
        if (!area || !area->corners().containsPoint(centre, true)) continue;
        district = DistrictManager::instance().getConfig(id);
        break;
    }
    if (!district || district->smashers().empty()) return;

    Campus& playerCampus = ZOPlayer::getLocal()->currentCampus();
    std::vector<std::shared_ptr<Character>> ownedSmashers;
    std::set<std::string> absentIds;
    for (const std::string& id : district->smashers()) {
        std::shared_ptr<Character> character = playerCampus.findCharacterById(id);
        if (!character)
            absentIds.insert(id);
        else if (playerCampus.hasCharacterEarlyAccess(character.get()))
            ownedSmashers.push_back(character);
    }
    if (!ownedSmashers.empty()) {
        m_smasherChosen = true;
        m_smasher = VRN_CHECKED_AT(ownedSmashers, randomInt(0, (int)ownedSmashers.size() - 1));
        m_smasherInfo = m_smasher->characterInfo();
        return;
    }
    for (const std::string& id : absentIds) {
        if (id.empty() || !hasAvailableOfferFor(id)) continue;
        m_smasherChosen = true;
        const ZOActorInfo* record = CharacterInfoFactory::instance().getConfig(id);
        m_smasherInfo = dynamic_cast<const CharacterInfo*>(record);
        VRN_ASSERT(m_smasherInfo, "Using non-character actor '%s' as a smasher", id.c_str());
        return;
    }
}

std::string ClearAndFinishViewController::Impl::layoutFile() const
{
    if (m_smasherChosen && earlyUnlock()) return earlyUnlock()->actionModalJson;
    return ClearAndFinishViewController::kDebrisLayout;
}

void ClearAndFinishViewController::Impl::fillCustomClearView(View* view)
{
    const CharacterEarlyUnlockInfo* record = earlyUnlock();
    if (!view || !record) return;
    Sprite* face = AugmentedNode::findChild<Sprite>(view, "char_face");
    if (face && !record->actionAbilityImage.empty())
        face->loadImage(record->actionAbilityImage, nullptr, 5, 0);
    LocalizedText desc = record->actionAbilityDesc;
    if (Label* text = AugmentedNode::findChild<Label>(view, "custom_clear_text")) text->setText(desc.get());
    Button* button = AugmentedNode::findChild<Button>(view, "custom_clear_button");
    if (!button) return;
    LocalizedText labelText = record->actionAbilityLabel;
    if (Label* label = AugmentedNode::findChild<Label>(button, "custom_clear_label")) label->setText(labelText.get());
    button->setTapAction(SafeCallback<void()>(
        [](ClearAndFinishViewController& modal) { modal.impl().verifySmashability(); }, *m_owner));
}

SmasherAvailability ClearAndFinishViewController::Impl::checkAvailability(const std::shared_ptr<Character>& smasher) const
{
    SmasherAvailability result;
    if (!smasher) return result;
    const std::string smasherId = smasher->characterInfo() ? smasher->characterInfo()->characterId() : std::string();
    Debris* clearing = nullptr;
    if (Campus* campus = smasher->getCampus()) {
        for (Placeable* placeable : campus->getPlaceables()) {
            auto* debris = dynamic_cast<Debris*>(placeable);
            if (debris && !smasherId.empty() && debris->clearingCharacterId() == smasherId) {
                clearing = debris;
                break;
            }
        }
    }
    if (hasCoordinatedAction(*smasher)) {
        if (clearing) {
            result.busyReason = 9;
            result.blockingDebris = clearing;
        } else {
            result.busyReason = 8;
        }
    } else if (CharacterAction* action = smasher->currentAction()) {
        if (action->isTimeUp())
            result.blockingActionId = action->info().actionId();
        else
            result.busyReason = 7;
    } else if (clearing) {
        result.busyReason = 9;
        result.blockingDebris = clearing;
    } else {
        result.available = true;
    }
    return result;
}

void ClearAndFinishViewController::Impl::verifySmashability()
{
    if (!m_smasher) {
        if (m_smasherInfo) {
            if (std::shared_ptr<HudController> hud = HudController::current())
                hud->openEntityUpgrade(m_smasherInfo->characterId(), false);
        }
        close();
        return;
    }
    const SmasherAvailability check = checkAvailability(m_smasher);
    m_available = check.available;
    m_blockingActionId = check.blockingActionId;
    m_busyReason = check.busyReason;
    m_blockingDebris = check.blockingDebris;

    if (m_available) {
        startSmasherClearing();
        return;
    }
    if (!m_blockingActionId.empty()) {
        ShowTimedHUDDialogueNote note;
        note.dialogueId = "actionBlocked";
        note.callback = SafeCallback<void()>(
            [](ClearAndFinishViewController& modal) { modal.impl().onActionBlockedClosed(); }, *m_owner);
        post(note);
        return;
    }
    if (m_busyReason != 9) {
        post(ShowActionBusyModal{this, m_smasher.get(), m_busyReason});
        return;
    }
    if (m_blockingDebris && m_blockingDebris->isClearing() && m_blockingDebris->clearTimer().getRemaining() <= 0.0) {
        ShowTimedHUDDialogueNote note;
        note.dialogueId = "debrisBlockedCollect";
        note.callback = SafeCallback<void()>(
            [](ClearAndFinishViewController& modal) { modal.impl().onDebrisBlockedCollectClosed(); }, *m_owner);
        post(note);
        return;
    }
    post(ShowDebrisBusyModal{this, m_smasher.get(), m_blockingDebris});
}

void ClearAndFinishViewController::Impl::startSmasherClearing()
{
    if (!m_debris || !m_smasher) return;
    m_debris->beginClearingWithCharacter(m_smasher);
    const auto& behaviour = m_smasher->getCurrentBehavior();
    if (!behaviour || behaviour->getType() != 1) m_smasher->installDefaultBehavior();

    const CharacterEarlyUnlockInfo* record = earlyUnlock();
    VRN_ASSERT(record && !record->actionIds.empty(), "No action ids found for custom clearing action.");
    const sg::Size footprint = m_debris->getFootprint();
    const float larger = std::max(footprint.width, footprint.height);
    const bool small = larger < static_cast<float>(GameLogicParameters::instance().minLargeDebrisFootprintSize);
    const std::string& actionId = small ? record->actionIds.front() : record->actionIds.back();
    if (Campus* campus = m_smasher->getCampus()) campus->sequenceCoordinator().startDebrisAction(*m_smasher, m_debris, actionId);
    close();
}

void ClearAndFinishViewController::Impl::close()
{
    m_owner->dismissWithEvent();
}

void ClearAndFinishViewController::Impl::onActionBlockedClosed()
{
    const HintList hints =
        HintManager::instance().hintsForActionOrOverride(m_blockingActionId, false, m_smasher.get(), m_smasher.get(), false);
    if (!hints.empty() && hints.front()) hints.front()->go();
    // The modal may be gone after its close: nothing of it is used then.
    close();
    post(HideHUDDialogueNote{});
}

void ClearAndFinishViewController::Impl::onDebrisBlockedCollectClosed()
{
    if (m_blockingDebris) {
        const HintList hints = HintManager::instance().hintsForClearingDebrisOrOverride(
            m_blockingDebris->getId(), m_blockingDebris->clearingCharacterId());
        if (!hints.empty() && hints.front()) hints.front()->go();
    }
    // The modal may be gone after its close: nothing of it is used then.
    close();
    post(HideHUDDialogueNote{});
}

}  // namespace Vrn
