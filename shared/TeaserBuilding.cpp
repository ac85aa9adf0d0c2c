#include "TeaserBuilding.h"

#include <memory>
#include <string>

#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "Campus.h"
#include "CampusNotes.h"
#include "Character.h"
#include "DialogNotes.h"
#include "GameLogicParameters.h"
#include "LocalizedFormat.h"
#include "ObjectiveEventNames.h"
#include "PlaceableInfoFactory.h"
#include "Price.h"
#include "PriceFactory.h"
#include "TeaserBuildingInfo.h"
#include "UpdateProgressHelper.h"
#include "ZOCurrencies.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "ZOTrackingNames.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "deco/Space.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

std::string localized(const std::string& token)
{
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

TeaserBuilding::TeaserBuilding() = default;

TeaserBuilding::~TeaserBuilding()
{
    // The removal subscription and pending purchase callbacks end before the debris goes.
    m_lifetime.release();
}

const TeaserBuildingInfo* TeaserBuilding::teaserInfo() const
{
    return dynamic_cast<const TeaserBuildingInfo*>(m_debrisInfo);
}

// --- Price, time and texts ----------------------------------------------------------------------

const Price* TeaserBuilding::clearPrice() const
{
    const TeaserBuildingInfo* info = teaserInfo();
    if (info && !info->m_weenieClearCost.empty()) return PriceFactory::instance().getConfig(info->m_weenieClearCost);
    if (!info || (info->m_unlockedCharacter.empty() && info->m_unlockedBuilding.empty()))
        VRN_FAIL("TeaserBuilding %s has a missing unlockedObject.", getId().c_str());
    if (!info->m_unlockedBuilding.empty() && PlaceableInfoFactory::instance().hasConfig(info->m_unlockedBuilding))
        if (const auto* building =
                dynamic_cast<const BuildingInfo*>(PlaceableInfoFactory::instance().getConfig(info->m_unlockedBuilding)))
            return building->m_price;
    return PriceFactory::instance().getConfig("freePrice");
}

int32_t TeaserBuilding::repairTime() const
{
    const TeaserBuildingInfo* info = teaserInfo();
    if (!info || info->m_unlockedBuilding.empty()) return clearTime();
    // An unknown building shows the teaser's own clear time.
    PlaceableInfoFactory& records = PlaceableInfoFactory::instance();
    const auto* building = records.hasConfig(info->m_unlockedBuilding)
                               ? dynamic_cast<const BuildingInfo*>(records.getConfig(info->m_unlockedBuilding))
                               : nullptr;
    return building ? building->m_constructionTime : clearTime();
}

std::string TeaserBuilding::unlockTitle() const
{
    return teaserInfo() ? teaserInfo()->m_unlockTitle : std::string();
}

std::string TeaserBuilding::unlockingTitle() const
{
    return teaserInfo() ? teaserInfo()->m_unlockingTitle : std::string();
}

std::string TeaserBuilding::repairModalImage() const
{
    return teaserInfo() ? teaserInfo()->m_repairModalImage : TeaserBuildingInfo::kDefaultRepairImage;
}

// --- Repair -------------------------------------------------------------------------------------

void TeaserBuilding::requestClear()
{
    const Price* price = clearPrice();
    const int64_t premium = price ? price->getWalletPrice().getAmount(ZOCurrencies::kPremium, true) : 0;
    if (premium < 1) {
        onConfirmClear();
        return;
    }
    const std::string name = m_info ? m_info->name.get() : getId();
    ConfirmPurchaseNote note;
    note.title = localized("GAME_PREMIUM_TEASER_CONFIRM");
    note.description = formatLocalized("GAME_PREMIUM_TEASER_MESSAGE", name);
    note.currencyType = ZOCurrencies::kPremium;
    note.cost = premium;
    note.buttonText = localized("GAME_TEASER_CONFIRM_YES");
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    note.onConfirm = [this, alive] {
        if (!alive.expired()) onConfirmClear();
    };
    note.seconds = 0.0f;
    nc().post(note);
}

void TeaserBuilding::onConfirmClear()
{
    ZOPlayer* player = ZOPlayer::local();
    if (!player) return;
    ZOTrackingInfo tracking;
    tracking.m_object = Tracking::Event::clearDebrisStart;
    tracking.m_taxonomy[1] = Tracking::Kingdom::explorations;
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    player->attemptBuy(
        clearPrice(), "weenie", tracking,
        [this, alive](bool paid) {
            if (!paid || alive.expired()) return;
            beginRepair();
            nc().post(ShopItemPurchasedNote{});
        },
        nullptr);
}

void TeaserBuilding::beginRepair()
{
    ZOTrackingInfo tracking;
    tracking.m_name = Tracking::Event::clearDebrisStart;
    tracking.m_object = getId();
    tracking.m_taxonomy[0] = Tracking::Kingdom::explorations;
    ZOTracking::instance().trackEvent(tracking);
    restartClearTimer(true, clearTime());
    // Counted after the tap, which completes (and queues the removal) at a clear time of 0.
    Campus* campus = m_campus;
    const std::string id = getId();
    Debris::onSelected(true);
    if (campus) campus->addDebrisCleared(id);
}

// --- Completion and reveal ----------------------------------------------------------------------

void TeaserBuilding::endClearing()
{
    nc().post(TeaserBuildingRepairedNote{});
    nc().post(DebrisEndedClearNote{this});
    queueRemovalAndWait();
}

void TeaserBuilding::queueRemovalAndWait()
{
    if (m_campus) m_campus->queueRemoval(this);
    // The local player's current campus; the teaser's own where the player has none.
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    Campus* current = player ? player->currentCampusOrNull() : nullptr;
    if (!current) current = m_campus;
    if (!current) return;
    const Space& sender = *current;
    nc().subscribeFiltered<PlaceableRemovedNote>(
        LifetimeCallback<void(TeaserBuilding&, const PlaceableRemovedNote&)>(
            [](TeaserBuilding& self, const PlaceableRemovedNote& note) { self.onPlaceableRemoved(note); }, *this),
        sender);
}

void TeaserBuilding::onPlaceableRemoved(const PlaceableRemovedNote& note)
{
    if (note.placeable == this) revealUnlockedObject();
}

Building* TeaserBuilding::placeAtTeaser(const std::string& id)
{
    ZOPlaceable* made = ZOPlaceableManager::instance().newObjectForId(id);
    auto* building = dynamic_cast<Building*>(made);
    if (!building) {
        delete made;
        VRN_FAIL("Teaser Building = '%s' CANNOT early unlock into a non-building = '%s'.",
                 m_info ? m_info->id.c_str() : getId().c_str(), id.c_str());
    }
    building->setPosition(getPosition());
    building->setRotationIndex(getRotationIndex());
    building->setTempIgnoreTileCheck(getTempIgnoreTileCheck());
    m_campus->placeNewPlaceable(building);
    return building;
}

void TeaserBuilding::revealUnlockedObject()
{
    const TeaserBuildingInfo* info = teaserInfo();
    const std::string configId = m_info ? m_info->id : getId();
    ZOSoundManager::instance().handleEvent("TeaserBuildingRevealed", {getId(), configId, "teaserBuilding"});
    if (!m_campus || !info) return;

    if (m_earlyUnlock) {
        const std::string& swap = info->m_earlyUnlockBuildingSwap;
        if (swap.empty())
            VRN_FAIL("Teaser Building = '%s' CANNOT proceed with an empty 'earlyUnlockBuildingSwap' entry.",
                     configId.c_str());
        if (!ZOPlaceableManager::instance().hasConfig(swap))
            VRN_FAIL("Teaser Building = '%s' CANNOT early unlock into a non-building = '%s'.", configId.c_str(),
                     swap.c_str());
        Building* building = placeAtTeaser(swap);
        building->finishBuilding();
        if (info->m_poofBuildingReveal) nc().post(BuildingOpenedNote{building, true});
        updateObjectiveProgress(ObjectiveEvent::buildingOpened, building->getId(), 1, 0);
        return;
    }

    if (info->m_unlockedBuilding.empty() && info->m_unlockedCharacter.empty())
        VRN_FAIL("teaser building %s has a blank unlockedObject", getId().c_str());
    if (!info->m_unlockedBuilding.empty()) {
        Building* building = placeAtTeaser(info->m_unlockedBuilding);
        if (info->m_poofBuildingReveal) nc().post(BuildingOpenedNote{building, true});
        else nc().post(ViewChangedNote{});
        updateObjectiveProgress(ObjectiveEvent::buildingOpened, building->getId(), 1, 0);
    }
    if (!info->m_unlockedCharacter.empty()) {
        m_campus->addCharacter(info->m_unlockedCharacter);
        const std::shared_ptr<Character> hero = m_campus->findCharacterById(info->m_unlockedCharacter);
        if (hero && info->m_hasCharacterUnlockOffset) hero->setPosition(getPosition() + info->m_characterUnlockOffset);
    }
}

// --- Early unlock, automatic repair, locked sequences --------------------------------------------

void TeaserBuilding::startEarlyUnlock()
{
    m_earlyUnlock = true;
    queueRemovalAndWait();
}

void TeaserBuilding::autoRepair()
{
    setTrackCompletion(false);
    if (m_campus) m_campus->addDebrisCleared(getId());
    completeClearing(true);
}

void TeaserBuilding::playLockedSequences()
{
    const TeaserBuildingInfo* info = teaserInfo();
    if (!info) return;
    if (GameLogicParameters::instance().skipLockedSequences && !isInCampusDistrict()) {
        const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
        if (player && player->isTutorialStepRunning()) return;
    }
    for (const std::string& sequence : info->m_weenieLockedSequences) playSequence(sequence, false);
}

void TeaserBuilding::releaseLockedSequences()
{
    const TeaserBuildingInfo* info = teaserInfo();
    if (!info) return;
    for (const std::string& sequence : info->m_weenieLockedSequences) releaseSequence(sequence, true);
}

}  // namespace Vrn
