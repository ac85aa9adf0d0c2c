// Campus purchase flows: buying, upgrading and claiming buildings, and the sale confirmation.

#include "Campus.h"

#include <memory>
#include <string>

#include "Building.h"
#include "BuildingInfo.h"
#include "CampusNotes.h"
#include "ConfirmBuildingSaleModal.h"
#include "HangoutsManager.h"
#include "PrizeInfo.h"
#include "PrizeLadder.h"
#include "TutorialProgress.h"
#include "UpdateProgressHelper.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/Notif/NC.h"
#include "2d/Node.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& notes() { return Notif::NC<Notif::Generic>::instance(); }

// The record handed to the payment: object text, then category, base id and config id of the
// building as phylum, class and order.
ZOTrackingInfo purchaseTracking(const Building& building, const char* objectText)
{
    ZOTrackingInfo tracking;
    tracking.m_object = objectText;
    tracking.m_taxonomy[1] = building.trackingCategory();
    const BuildingInfo* info = building.getBuildingInfo();
    tracking.m_taxonomy[2] = info && !info->m_baseId.empty() ? info->m_baseId : building.getId();
    tracking.m_taxonomy[3] = building.getId();
    return tracking;
}

}  // namespace

void Campus::attemptBuy(Placeable* placeable)
{
    auto* building = dynamic_cast<Building*>(placeable);
    if (!building) return;
    const std::string configId = building->getId();
    if (building->isPendingPurchase()) {
        if (m_player && m_player->numPlaceablesWithId(configId) >= 1) placeFromInventory(building);
        return;
    }
    if (!m_player) return;
    const ZOTrackingInfo tracking = purchaseTracking(*building, "buildBuildingStart");
    m_player->attemptBuy(
        building->price(), "buyBuilding", tracking,
        [this, building, configId](bool success) {
            if (!success) {
                m_prizeCallback = nullptr;
                notes().post(EntityBoughtNote{false});
                return;
            }
            building->setCampus(this);
            addPlaceable(building);
            building->startConstruction();
            updateObjectiveProgress("buyBuilding", configId, 1, 0);
            notes().post(ShopItemPurchasedNote{});
            if (m_prizeCallback) {
                // Emptied before it runs, so that a claim that buys again starts clean.
                const std::function<void()> claim = std::move(m_prizeCallback);
                m_prizeCallback = nullptr;
                claim();
            }
            notes().post(EntityBoughtNote{true});
            updateTutorialProgress("postPurchaseNote", configId);
        },
        nullptr);
}

void Campus::confirmNewPlaceable(Placeable* placeable)
{
    attemptBuy(placeable);
}

void Campus::attemptUpgrade(Building& building)
{
    const auto* target = dynamic_cast<const Building*>(building.upgradeInfo());
    if (!target || !m_player) return;
    const ZOTrackingInfo tracking = purchaseTracking(building, "upgradeBuildingStart");
    Building* upgraded = &building;
    m_player->attemptBuy(
        target->price(), "upgradeBuilding", tracking,
        [upgraded](bool success) {
            if (!success) return;
            upgraded->startUpgrade();
            notes().post(ShopItemPurchasedNote{});
        },
        nullptr);
}

void Campus::attemptBuyPrizeLadderPrize(PrizeLadder& ladder, const PrizeInfo* prize, Placeable* placeable)
{
    if (!prize || !dynamic_cast<Building*>(placeable)) return;
    const PrizeInfo claimed = *prize;
    PrizeLadder* claimLadder = &ladder;
    m_prizeCallback = [claimLadder, claimed] { claimLadder->claimPrize(claimed); };
    attemptBuy(placeable);
}

void Campus::attemptBuyEventPrize(const PrizeInfo* prize, Placeable* placeable)
{
    if (!m_player) return;
    attemptBuyPrizeLadderPrize(m_player->eventManager().getPrizeLadder(), prize, placeable);
}

void Campus::attemptBuyHangoutsPrize(const PrizeInfo* prize, Placeable* placeable)
{
    const std::shared_ptr<ZOPlayer> local = ZOPlayer::tryGetLocal();
    if (!local) return;
    attemptBuyPrizeLadderPrize(local->hangoutsManager(std::string()).prizeLadder(), prize, placeable);
}

void Campus::confirmSale(Placeable* placeable)
{
    if (!placeable || isRemote()) return;
    auto* building = dynamic_cast<Building*>(placeable);
    if (!building) return;
    ViewControllerManager::getInstance().pushViewController(std::make_shared<ConfirmBuildingSaleModal>(building));
}

}  // namespace Vrn
