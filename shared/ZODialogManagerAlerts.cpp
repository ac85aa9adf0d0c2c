// The handlers of alerts, purchases, buildings and characters.

#include "DialogNoteTypes.h"
#include "ZODialogManager.h"
#include "ZODialogManagerModals.h"

namespace Vrn {

void ZODialogManager::onGenericAlert(const GenericAlertNote&) {}
void ZODialogManager::onConfirmPurchase(const ConfirmPurchaseNote&) {}
void ZODialogManager::onShowModal(const ShowModalNote&) {}
void ZODialogManager::onShowDistrictModal(const ShowDistrictModalNote&) {}
void ZODialogManager::onShowBuildingModal(const ShowBuildingModalNote&) {}
void ZODialogManager::onLootCacheFull(const LootCacheFullNote&) {}
void ZODialogManager::onShowCrafter(const ShowCrafterNote&) {}
void ZODialogManager::onShowCharacterDialog(const ShowCharacterDialogNote&) {}
void ZODialogManager::onPopupCharacterDialog(const PopupCharacterDialogNote&) {}
void ZODialogManager::onShowGoalCharacterDialog(const ShowGoalCharacterDialogNote&) {}
void ZODialogManager::onShowCharActionModal(const ShowCharActionModalNote&) {}
void ZODialogManager::onShowSkinShop(const ShowSkinShopNote&) {}
void ZODialogManager::onShowCharActionBuildingModal(const ShowCharActionBuildingModalNote&) {}
void ZODialogManager::onCharacterUnlocked(const CharacterUnlockedNote&) {}
void ZODialogManager::onShowSkinUnlocked(const ShowSkinUnlockedNote&) {}
void ZODialogManager::onCharacterRevealed(const CharacterRevealedNote&) {}
void ZODialogManager::onBuildingRevealed(const BuildingRevealedNote&) {}
void ZODialogManager::onShowBriberyTooltip(const ShowBriberyTooltipNote&) {}
void ZODialogManager::onShowUpgradeModal(const ShowUpgradeModalNote&) {}
void ZODialogManager::onShowUpgradeCelebratoryModal(const ShowUpgradeCelebratoryModalNote&) {}
void ZODialogManager::onRelationshipLeveledUp(const Hangouts::RelationshipLeveledUp&) {}
void ZODialogManager::onHangoutActionCompleted(const Hangouts::ActionCompleted&) {}
void ZODialogManager::onShowBuildingInfoPopup(const ShowBuildingInfoPopupNote&) {}
void ZODialogManager::onShowActionBusyModal(const ShowActionBusyModal&) {}
void ZODialogManager::onShowBuildingBusyModal(const ShowBuildingBusyModal&) {}
void ZODialogManager::onShowDebrisBusyModal(const ShowDebrisBusyModal&) {}

}  // namespace Vrn
