// The dialog manager's handlers of the letterbox, the shop, ads, bosses, perks, chests, research,
// investigations, the campaign and heroes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "CustomerSupport.h"
#include "DialogNoteTypes.h"
#include "GoalRewards.h"
#include "GoonSquatterInfo.h"
#include "HangoutsManager.h"
#include "HiddenBFF.h"
#include "HiddenBoss.h"
#include "Letterbox.h"
#include "StreakBossGoonSquatter.h"
#include "VideoAdService.h"
#include "ZODialogManager.h"
#include "ZODialogManagerModals.h"
#include "ZOGenericModal.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "model/Goal.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

using detail::pendingScreen;
using detail::pushModal;
using detail::queueModal;

namespace {

std::string localize(const char* token) { return LocalDataManager::getInstance().localize(token); }

// The unclaimed reward transactions as the video-ad screens record them.
std::vector<std::string> transactionTexts(const std::vector<int64_t>& transactions)
{
    std::vector<std::string> texts;
    for (int64_t id : transactions) texts.push_back(std::to_string(id));
    return texts;
}

// One free-reward analytics event: the name and object under the "ad" kingdom and "NME" genus.
void trackFreeRewardEvent(const char* name, const std::string& object)
{
    ZOTrackingInfo info;
    info.m_name = name;
    info.m_object = object;
    info.m_taxonomy = Tracking::Taxonomy{"ad", "", "", "", "", "NME"};
    ZOTracking::instance().trackEvent(info);
}

}  // namespace

// --- letterbox ---

void ZODialogManager::onShowLetterbox(const ShowLetterbox& note)
{
    queueModal(detail::adoptModal<Letterbox>(note), true);
}

void ZODialogManager::onHideLetterbox(const HideLetterbox& note)
{
    Letterbox* letterbox = ViewControllerManager::getInstance().firstViewControllerOfType<Letterbox>();
    if (!letterbox) return;
    if (note.delay > 0.0f) letterbox->hideAfter(note.onHidden, note.delay);
    else letterbox->hide(note.onHidden);
}

// --- shop, purchases, ads and start-up screens ---

void ZODialogManager::showShopItem(const ShowShopOfferNote& note) { showShopItem(note.itemId); }

void ZODialogManager::onIAPShowFail(const IAPShowFailNote&)
{
    auto modal = detail::adoptModal<ZOGenericModal>(localize("GAME_PURCHASECONT_IAP_FAIL_TITLE"),
                                                    localize("GAME_PURCHASECONT_IAP_FAIL_MESSAGE"),
                                                    ZOGenericModal::kStyleConfirmCancel, "IAPFailModal");
    modal->setButtonCallbacks([] { CustomerSupport::showFaq(std::string()); }, nullptr);
    modal->setButtonLabels(localize("GAME_CONTACT_SUPPORT"), std::string());
    pushModal(modal);
}

void ZODialogManager::onShowNuxSelfieModal(const ShowNuxSelfieModalNote& note)
{
    pushModal(pendingScreen("Vrn::SelfieNuxViewController", note.text));
}

void ZODialogManager::onShowVideoAdsModal(const ShowVideoAdsModalNote& note)
{
    const VideoAdsConfig config = VideoAdsConfig::instance();
    const bool videoAvailable = config.isVideoAdAvailable();
    const bool offerwallAvailable = config.isOfferwallAvailable();
    const std::vector<std::string> unclaimed = transactionTexts(note.unclaimed);
    const auto showVideoModal = [&] {
        pushModal(pendingScreen("Vrn::VideoAdsModal", unclaimed, note.source, false, false));
    };
    if (!note.unclaimed.empty()) {
        showVideoModal();
        return;
    }
    trackFreeRewardEvent("openFreeRewardModal", note.source);
    if (!offerwallAvailable) trackFreeRewardEvent("noRewardInventory", "offerwall");
    if (!videoAvailable) trackFreeRewardEvent("noRewardInventory", "videoad");
    if (offerwallAvailable) {
        if (config.filterHolds()) queueModal(pendingScreen("Vrn::OfferwallSelectorVC", unclaimed, note.source));
        else VideoAdService::instance().showOfferWall(note.source);
    } else if (videoAvailable) {
        showVideoModal();
    }
}

void ZODialogManager::onShowAgeGate(const ShowAgeGateNote&) {}

void ZODialogManager::onShowTOS(const ShowTOSNote& note)
{
    pushModal(pendingScreen("Vrn::TOSViewController", note.flag));
}

void ZODialogManager::onNotEnoughCoinsOB(const NotEnoughCoinsOBNote& note)
{
    pushModal(pendingScreen("Vrn::NotEnoughCoinsOrderBoardModal", note.amount));
}

void ZODialogManager::onShowRentFastFinish(const ShowRentFastFinishNote& note)
{
    queueModal(pendingScreen("Vrn::RentFastFinishVC", note.building));
}

void ZODialogManager::onShowEventHub(const ShowEventHubNote& note)
{
    queueModal(pendingScreen("Vrn::ZOEventHubViewController", note.text, note.secondId));
}

// --- squatters and bosses ---

void ZODialogManager::onShowCombatSelection(const ShowCombatSelectionNote& note)
{
    const std::string battleConfigId = note.battleConfigId ? *note.battleConfigId : std::string();
    queueModal(pendingScreen("Vrn::BattleRequirementsVC", note.squatter, battleConfigId, note.rewards));
}

void ZODialogManager::onGoonSquatterSelect(const GoonSquatterSelectNote& note)
{
    GoonSquatter* squatter = note.squatter;
    if (auto* boss = dynamic_cast<HiddenBoss*>(squatter)) queueModal(pendingScreen("Vrn::GarrisonAttackVC", boss));
    else if (auto* friendly = dynamic_cast<HiddenBFF*>(squatter))
        queueModal(pendingScreen("Vrn::GarrisonAttackVC", friendly));
    else queueModal(pendingScreen("Vrn::GoonSquatterAttackVC", squatter));
}

void ZODialogManager::onBossGoonSquatterSelect(const BossGoonSquatterSelectNote& note)
{
    auto* streak = dynamic_cast<StreakBossGoonSquatter*>(note.squatter);
    if (!streak) {
        queueModal(pendingScreen("Vrn::BossGoonSquatterAttackVC", note.squatter));
        return;
    }
    const int32_t state = streak->tierState();
    if (state == TieredBossInterface::kCooldown || state == TieredBossInterface::kStreakCooldown) {
        queueModal(pendingScreen("Vrn::StreakBossCooldownVC", static_cast<TieredBossInterface*>(streak)));
    } else if (state == TieredBossInterface::kActive) {
        const auto* info = dynamic_cast<const GoonSquatterInfo*>(streak->getInfo());
        const bool garrisoned = info && info->hasGarrisonDefense();
        const char* screen = garrisoned ? "Vrn::GarrisonPreAttackVC" : "Vrn::StreakBossGoonSquatterAttackVC";
        queueModal(pendingScreen(screen, streak));
    }
}

void ZODialogManager::onShowBossBattle(const ShowBossBattleNote& note)
{
    queueModal(pendingScreen("Vrn::BossBattleChooserVC", note.boss, note.tier));
}

void ZODialogManager::onShowBoss(const ShowBossNote& note) { queueModal(pendingScreen("Vrn::BossVC", note.boss)); }

void ZODialogManager::onShowBossExtensionModal(const ShowBossExtensionModal& note)
{
    queueModal(pendingScreen("Vrn::BossTierExtensionVC", note.boss));
}

void ZODialogManager::onShowBossCooldown(const ShowBossCooldownNote& note)
{
    queueModal(pendingScreen("Vrn::StreakBossCooldownVC", note.boss));
}

// --- perks ---

void ZODialogManager::onShowPerkModal(const ShowPerkModalNote& note)
{
    queueModal(pendingScreen("Vrn::BattlePerksVC", note.characterId, note.animationId));
}

void ZODialogManager::onShowPerkInfoModal(const ShowPerkInfoModalNote& note)
{
    const BattlePerkStatus status = BattlePerkManager::of(ZOPlayer::local()).getPerkState(*note.perk);
    switch (status.state) {
    case BattlePerkState::LevelLocked:
    case BattlePerkState::MaxLevel:
    case BattlePerkState::ComingSoon:
        pushModal(pendingScreen("Vrn::BattlePerkLockedVC", note.perk, status.state, status.lockTitle.value_or(""),
                                status.lockText.value_or("")));
        return;
    case BattlePerkState::ReadyToLevel:
    case BattlePerkState::NeedsMaterials:
        pushModal(pendingScreen("Vrn::BattlePerkDetailsVC", note.combatant, note.perk));
        return;
    default:
        VRN_FAIL("Unexpected battle perk level up state. [state=%d]", static_cast<int>(status.state));
    }
}

void ZODialogManager::onShowPerkRequirementsModal(const ShowPerkRequirementsModalNote& note)
{
    pushModal(pendingScreen("Vrn::BattlePerkLevelUpVC", note.character, note.perk));
}

void ZODialogManager::onPerkLevelUp(const PerkLevelUp& note)
{
    pushModal(pendingScreen("Vrn::BattlePerkLevelUpCelebrationVC", note.perk));
}

// --- chests ---

void ZODialogManager::onShowChestEarnedModal(const ShowChestEarnedModalNote& note)
{
    pushModal(pendingScreen("Vrn::ChestEarnedVC", note.chestId, note.chestLab));
}

void ZODialogManager::onShowChestInventoryModal(const ShowChestInventoryModalNote& note)
{
    pushModal(pendingScreen("Vrn::ChestInventoryVC", note.chestLab));
}

void ZODialogManager::onShowChestSlotsFullModal(const ShowChestSlotsFullModalNote& note)
{
    pushModal(pendingScreen("Vrn::ChestSlotsFullVC", note.chestId, note.chestLab));
}

void ZODialogManager::onShowChestRewardModal(const ShowChestRewardModalNote& note)
{
    pushModal(pendingScreen("Vrn::ChestRewardVC", note.chest.get()));
}

// --- events, crafting, research, latchers and complexes ---

void ZODialogManager::onEventEnded(const EventEndedNote& note)
{
    queueModal(pendingScreen("Vrn::ZOEventEndVC", note.eventId));
}

void ZODialogManager::onShowGoonCrafterModal(const ShowGoonCrafterModalNote& note)
{
    queueModal(pendingScreen("Vrn::GoonCrafterVC", note.building, note.recipeId));
}

void ZODialogManager::onShowResearchBuildingModal(const ShowResearchBuildingModalNote& note)
{
    queueModal(pendingScreen("Vrn::GoonResearcherVC", note.building, note.recipeId));
}

void ZODialogManager::onResearchCollected(const ResearchCollectedNote& note)
{
    pushModal(pendingScreen("Vrn::GoonResearchCollectedVC", note.building, note.offer));
}

void ZODialogManager::onShowLatcherAttack(const ShowLatcherAttackNote& note)
{
    pushModal(pendingScreen("Vrn::LatcherAttackVC", note.building));
}

void ZODialogManager::onShowBuildingComplexModal(const ShowBuildingComplexModalNote& note)
{
    queueModal(pendingScreen("Vrn::RentBuildingComplexVC", note.complex));
}

// --- investigations and character finders ---

void ZODialogManager::onShowInvestigationList(const ShowInvestigationList& note)
{
    queueModal(pendingScreen("Vrn::InvestigationListVC", note.building, note.investigationId));
}

void ZODialogManager::onShowCSIInvestigationDetails(const ShowCSIInvestigationDetailsNote& note)
{
    pushModal(pendingScreen("Vrn::InvestigationDetailsVC", note.investigation, note.set));
}

void ZODialogManager::onShowCSICharacterPicker(const ShowCSICharacterPickerNote& note)
{
    pushModal(pendingScreen("Vrn::InvestigationCharacterPickerVC", note.investigation, note.set));
}

void ZODialogManager::onShowCharacterFinder(const ShowCharacterFinderNote&)
{
    const bool hangouts = Hangouts::Manager::isEnabled();
    queueModal(pendingScreen(hangouts ? "Vrn::HangoutsSelectorVC" : "Vrn::CharacterUpgradeFinderVC"));
}

void ZODialogManager::onShowCharacterUpgradeFinderVC(const ShowCharacterUpgradeFinderVC&)
{
    pushModal(pendingScreen("Vrn::CharacterUpgradeFinderVC"));
}

// --- campaign, heroes, goals and reveals ---

void ZODialogManager::onNodeCompleted(const Campaign::NodeCompleted&) {}

void ZODialogManager::onNodeFailed(const Campaign::NodeFailed&) {}

void ZODialogManager::onShowPveMap(const ShowPveMapNote& note)
{
    queueModal(std::visit([](const auto* record) { return pendingScreen("Vrn::Pve::MapVC", record); }, note.target));
}

void ZODialogManager::onShowHeroManagementVC(const ShowHeroManagementVC& note)
{
    pushModal(pendingScreen("Vrn::HeroManagementVC", note.combatant));
}

void ZODialogManager::onShowPowerInfoPopup(const ShowPowerInfoPopup& note)
{
    pushModal(pendingScreen("Vrn::PowerInfoPopup", note.combatant, note.powerSetId));
}

void ZODialogManager::onShowPowerUpgradeVC(const ShowPowerUpgradeVCNote& note)
{
    pushModal(pendingScreen("Vrn::PowerUpgradeVC", note.combatant, note.powerSetId));
}

void ZODialogManager::onShowStatsDetailPopup(const ShowStatsDetailPopup& note)
{
    pushModal(pendingScreen("Vrn::StatsDetailPopup", note.combatant));
}

void ZODialogManager::onGoalAcknowledged(const GoalAcknowledgedNote& note)
{
    const std::string& slideShow = note.goal->getSlideShow();
    if (slideShow.empty()) {
        awardGoalReward(*note.goal);
        return;
    }
    queueModal(pendingScreen("Vrn::CharacterDialogRewardVC", note.goal, slideShow, std::function<void()>()));
}

void ZODialogManager::onShowReveal(const Gacha::Notification::ShowReveal& note)
{
    pushModal(pendingScreen("Vrn::Gacha::RevealHud", note.box));
}

void ZODialogManager::onUnlockableProgressionCombatants(const UnlockableProgressionCombatants& note)
{
    pushModal(pendingScreen("Vrn::HeroRedemptionNotifVC", note.combatantIds));
}

}  // namespace Vrn
