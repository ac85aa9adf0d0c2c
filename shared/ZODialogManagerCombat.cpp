// The handlers of the letterbox, shop, ads, bosses, perks, chests, research, investigations,
// campaign and heroes.

#include "DialogNoteTypes.h"
#include "ZODialogManager.h"
#include "ZODialogManagerModals.h"

namespace Vrn {

void ZODialogManager::onShowLetterbox(const ShowLetterbox&) {}
void ZODialogManager::onHideLetterbox(const HideLetterbox&) {}
void ZODialogManager::showShopItem(const ShowShopOfferNote& note) { showShopItem(note.itemId); }
void ZODialogManager::onIAPShowFail(const IAPShowFailNote&) {}
void ZODialogManager::onShowNuxSelfieModal(const ShowNuxSelfieModalNote&) {}
void ZODialogManager::onShowVideoAdsModal(const ShowVideoAdsModalNote&) {}
void ZODialogManager::onShowAgeGate(const ShowAgeGateNote&) {}
void ZODialogManager::onShowTOS(const ShowTOSNote&) {}
void ZODialogManager::onNotEnoughCoinsOB(const NotEnoughCoinsOBNote&) {}
void ZODialogManager::onShowRentFastFinish(const ShowRentFastFinishNote&) {}
void ZODialogManager::onShowEventHub(const ShowEventHubNote&) {}
void ZODialogManager::onShowCombatSelection(const ShowCombatSelectionNote&) {}
void ZODialogManager::onGoonSquatterSelect(const GoonSquatterSelectNote&) {}
void ZODialogManager::onBossGoonSquatterSelect(const BossGoonSquatterSelectNote&) {}
void ZODialogManager::onShowBossBattle(const ShowBossBattleNote&) {}
void ZODialogManager::onShowBoss(const ShowBossNote&) {}
void ZODialogManager::onShowPerkModal(const ShowPerkModalNote&) {}
void ZODialogManager::onShowPerkInfoModal(const ShowPerkInfoModalNote&) {}
void ZODialogManager::onShowPerkRequirementsModal(const ShowPerkRequirementsModalNote&) {}
void ZODialogManager::onShowChestEarnedModal(const ShowChestEarnedModalNote&) {}
void ZODialogManager::onShowChestInventoryModal(const ShowChestInventoryModalNote&) {}
void ZODialogManager::onShowChestSlotsFullModal(const ShowChestSlotsFullModalNote&) {}
void ZODialogManager::onShowChestRewardModal(const ShowChestRewardModalNote&) {}
void ZODialogManager::onPerkLevelUp(const PerkLevelUp&) {}
void ZODialogManager::onShowBossExtensionModal(const ShowBossExtensionModal&) {}
void ZODialogManager::onShowBossCooldown(const ShowBossCooldownNote&) {}
void ZODialogManager::onEventEnded(const EventEndedNote&) {}
void ZODialogManager::onShowGoonCrafterModal(const ShowGoonCrafterModalNote&) {}
void ZODialogManager::onShowResearchBuildingModal(const ShowResearchBuildingModalNote&) {}
void ZODialogManager::onResearchCollected(const ResearchCollectedNote&) {}
void ZODialogManager::onShowLatcherAttack(const ShowLatcherAttackNote&) {}
void ZODialogManager::onShowBuildingComplexModal(const ShowBuildingComplexModalNote&) {}
void ZODialogManager::onShowInvestigationList(const ShowInvestigationList&) {}
void ZODialogManager::onShowCSIInvestigationDetails(const ShowCSIInvestigationDetailsNote&) {}
void ZODialogManager::onShowCSICharacterPicker(const ShowCSICharacterPickerNote&) {}
void ZODialogManager::onShowCharacterFinder(const ShowCharacterFinderNote&) {}
void ZODialogManager::onNodeCompleted(const Campaign::NodeCompleted&) {}
void ZODialogManager::onNodeFailed(const Campaign::NodeFailed&) {}
void ZODialogManager::onShowHeroManagementVC(const ShowHeroManagementVC&) {}
void ZODialogManager::onShowCharacterUpgradeFinderVC(const ShowCharacterUpgradeFinderVC&) {}
void ZODialogManager::onShowPveMap(const ShowPveMapNote&) {}
void ZODialogManager::onShowPowerInfoPopup(const ShowPowerInfoPopup&) {}
void ZODialogManager::onShowPowerUpgradeVC(const ShowPowerUpgradeVCNote&) {}
void ZODialogManager::onShowStatsDetailPopup(const ShowStatsDetailPopup&) {}
void ZODialogManager::onGoalAcknowledged(const GoalAcknowledgedNote&) {}
void ZODialogManager::onShowReveal(const Gacha::Notification::ShowReveal&) {}
void ZODialogManager::onUnlockableProgressionCombatants(const UnlockableProgressionCombatants&) {}

}  // namespace Vrn
