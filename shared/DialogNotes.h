#pragma once
// Notes that ask the game's dialog manager to open a dialog, modal, popup, tooltip, HUD
// dialogue or letterbox. The posting systems give them their fields.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "math/Vec2.h"

namespace Vrn {

class ActionBusyDelegate;
class BossGoonSquatter;
class Building;
class Character;
class CharacterActionBuildingProgressVC;
class CharacterActionInfo;
class CharacterSkinInfo;
class Chest;
class ChestLab;
class Combatant;
class CraftBuilding;
class CSIBuilding;
class CSISet;
class Debris;
class District;
class Entity;
class EntityUpgradeDelegate;
class Goal;
class GoonCrafter;
class GoonSquatter;
class Investigation;
class LootCache;
class ProgressionCombatant;
class RecipeOffer;
class RentBuildingComplex;
class ResearchBuilding;
class TieredBossInterface;
class ViewController;
class ZOPlaceable;
class ZOPlayer;
struct BattlePerk;
struct LoginError;
struct ZOPurchaseResult;
struct ZOTrackingInfo;
namespace Campaign {
class Info;
class MapInfo;
class NodeGroupInfo;
class NodeInfo;
}  // namespace Campaign
namespace Gacha {
class Box;
}  // namespace Gacha
namespace Hangouts {
class Relationship;
}  // namespace Hangouts

// Dialog notes whose records live beside their posters.
struct EventEndedNote;
struct GoalAcknowledgedNote;
struct NotEnoughCoinsOBNote;
struct PerkLevelUp;
struct ShowCharacterFinderNote;
struct ShowLatcherAttackNote;
struct ShowPerkInfoModalNote;
struct ShowRentFastFinishNote;
struct ShowVideoAdsModalNote;
struct UnlockableProgressionCombatants;

struct GenericAlertNote {
    std::string title;
    std::string message;
};
// A purchase to confirm: the modal shows the texts and the cost in the currency, runs the confirm
// callback on yes and the cancel callback (when set) on no; positive seconds show a countdown.
struct ConfirmPurchaseNote {
    std::string title;
    std::string description;
    std::string currencyType;
    int64_t cost = 0;
    std::string buttonText;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    float seconds = 0.0f;
};
// Opens the named modal for a placeable.
struct ShowModalNote {
    ZOPlaceable* placeable = nullptr;
    std::string modalName;
};
// Opens the modal of a district.
struct ShowDistrictModalNote {
    District* district = nullptr;
};
// A building was tapped: the modal its kind asks for.
struct ShowBuildingModalNote {
    Building* building = nullptr;
};
// The loot cache lacks room for a batch; reason "notEnoughStorage".
struct LootCacheFullNote {
    LootCache* lootCache = nullptr;
    std::string reason;
};
// The craft screen of a building (none when null), opened on the text's recipe.
struct ShowCrafterNote {
    CraftBuilding* building = nullptr;
    std::string text;
};
// A character dialogue by id (nothing when empty).
struct ShowCharacterDialogNote {
    std::string dialogueId;
};
// A hero's line of dialogue, with what runs once it is dismissed.
struct PopupCharacterDialogNote {
    Character* character = nullptr;
    std::string message;
    std::function<void()> callback;
    bool flag = false;
};
// A goal's opening dialogue; the callback runs once it is done with.
struct ShowGoalCharacterDialogNote {
    Goal* goal = nullptr;
    std::function<void()> callback;
};
// A character was tapped: its action screen, its progress, or the camera on it.
struct ShowCharActionModalNote {
    Character* character = nullptr;
    std::string text;
    bool showProgress = false;
    bool centerCamera = false;
};
// The skin shop, opened for the text.
struct ShowSkinShopNote {
    std::string text;
};
// The actions running in a building.
struct ShowCharActionBuildingModalNote {
    Building* building = nullptr;
};
// A hero became available, through its bribe goal or otherwise.
struct CharacterUnlockedNote {
    Character* character = nullptr;
    bool viaBribeGoal = false;
};
// A skin of a character was unlocked.
struct ShowSkinUnlockedNote {
    Character* character = nullptr;
    const CharacterSkinInfo* skin = nullptr;
};
// A placeholder character was revealed.
struct CharacterRevealedNote {
    Character* character = nullptr;
};
// A building's opening is complete (posted by its sprite after the smoke).
struct BuildingRevealedNote {
    Building* building = nullptr;
};
// The bribe screen of a character.
struct ShowBriberyTooltipNote {
    Character* character = nullptr;
};
// The upgrade of an entity, through the HUD; the actions-in-progress modal it came from, if any,
// is shown again.
struct ShowUpgradeModalNote {
    Entity* entity = nullptr;
    CharacterActionBuildingProgressVC* progressModal = nullptr;
};
// An upgrade finished: the celebration screen for the entity (a character or a building); the
// reveal flag asks for a character's upgrade reveal.
struct ShowUpgradeCelebratoryModalNote {
    Entity* entity = nullptr;
    EntityUpgradeDelegate* delegate = nullptr;
    bool reveal = false;
};
namespace Hangouts {
// A relationship gained a level (posted once per level).
struct RelationshipLeveledUp {
    std::string eventId;
    bool isMaxLevel = false;
    int64_t level = 0;
    std::set<std::shared_ptr<Character>> characters;
    std::string rewardId;
};
// A hangout completed.
struct ActionCompleted {
    const Relationship* relationship = nullptr;
    const CharacterActionInfo* action = nullptr;
    std::string characterId;
    std::set<std::string> otherCharacterIds;
    bool isSpecial = false;
};
}  // namespace Hangouts
// The information popup of a building.
struct ShowBuildingInfoPopupNote {
    Building* building = nullptr;
};
// A busy character, building or debris clearer blocks an action.
struct ShowActionBusyModal {
    ActionBusyDelegate* delegate = nullptr;
    Character* character = nullptr;
    int number = 0;
};
struct ShowBuildingBusyModal {
    ActionBusyDelegate* delegate = nullptr;
    Building* building = nullptr;
    int number = 0;
};
struct ShowDebrisBusyModal {
    ActionBusyDelegate* delegate = nullptr;
    Character* character = nullptr;
    Debris* debris = nullptr;
};
// A HUD dialogue request: the record's id, the arguments formatted into its text, what its button
// does when the record names no action, how it is shown (-1 display time: the record's own) and the
// token of its button label.
struct ShowHUDDialogueNote {
    std::string dialogueId;
    std::vector<std::string> args;
    std::function<void()> callback;
    bool isModal = false;
    bool eatsTouches = false;
    bool hasScrim = false;
    float displayTime = -1.0f;
    std::string ctaToken;
};
// The same request, shown for its display time and then gone.
struct ShowTimedHUDDialogueNote : ShowHUDDialogueNote {};
// Takes down the shown HUD dialogue of that id.
struct HideHUDDialogueNote {
    std::string dialogueId;
};
// The quest screen (both notes). The order board request names the board, the listed item ids
// with their highlight flags and a text; the two numbers stay unset unless a poster needs them.
struct ShowProceduralMissionsNote {
    ZOPlaceable* orderBoard = nullptr;
    std::optional<int32_t> first;
    std::vector<std::pair<std::string, bool>> items;
    std::string text;
    std::optional<int32_t> second;
};
struct ShowGoalInfoNote {
    std::string goalId;
};
// The voucher shop.
struct ShowVoucherPurchaseNote {};
// A purchase lacks loot or currency the player may skip with premium. The callback takes the
// screen's answer: true when the player paid to skip the shortfall.
struct NotEnoughResourcesNote {
    ZOPlayer* player = nullptr;
    std::shared_ptr<const ZOPurchaseResult> result;
    const ZOTrackingInfo* tracking = nullptr;
    std::weak_ptr<ViewController> controller;
    std::function<void(bool)> callback;
    bool flag = false;
};
// The visit transition screen, which runs the step once it is shown.
struct ShowSocialTransitionNote {
    std::function<void()> step;
};
// Sign-in failed: the message is made from the error record.
struct ShowLoginConnectError {
    const LoginError* error = nullptr;
};
// Sign-in failed with a ready message.
struct ShowLoginErrorNote {
    std::string message;
};
// A titleless alert with one OK button.
struct ShowGenericModalNote {
    std::string message;
};
// The event hub button was tapped; the text names what to open (empty: the hub itself).
struct ShowEventHubNote {
    std::string text;
    std::string secondId;
};
// Letterbox bars with a camera pan to the target at the zoom (the current zoom kept unless
// useCameraZoom); a positive autoHideDelay hides them by themselves after that many seconds.
struct ShowLetterbox {
    float autoHideDelay = 0.0f;
    bool useCameraZoom = false;
    float zoom = 0.0f;
    sg::Vec2 panTarget;
    std::function<void()> onShown;
    std::function<void()> onHidden;
};
// Hides the shown letterbox after delay seconds when positive, else at once.
struct HideLetterbox {
    float delay = 0.0f;
    std::function<void()> onHidden;
};

// The shop drawer on an item.
struct ShowShopOfferNote {
    std::string itemId;
};
// A store purchase failed.
struct IAPShowFailNote {};
// The selfie screen of the first session.
struct ShowNuxSelfieModalNote {
    std::string text;
};
struct ShowAgeGateNote {};
// The terms screen.
struct ShowTOSNote {
    bool flag = false;
};
// The attack screen of a squatter with its battle and rewards.
struct ShowCombatSelectionNote {
    Combatant* squatter = nullptr;
    const std::string* battleConfigId = nullptr;
    std::vector<std::string> rewards;
};
// A goon squatter was tapped.
struct GoonSquatterSelectNote {
    GoonSquatter* squatter = nullptr;
};
// A boss squatter was tapped.
struct BossGoonSquatterSelectNote {
    BossGoonSquatter* squatter = nullptr;
};
// The battle chooser of a boss on a prize tier.
struct ShowBossBattleNote {
    Combatant* boss = nullptr;
    int tier = 0;
};
// The boss screen (a BossCharacter).
struct ShowBossNote {
    Combatant* boss = nullptr;
};
// The battle perks screen of a hero; a non-empty animation replaces the skin's own.
struct ShowPerkModalNote {
    std::string characterId;
    std::string animationId;
};
struct ShowPerkRequirementsModalNote {
    Character* character = nullptr;
    const BattlePerk* perk = nullptr;
};
// Chest screens of a chest lab.
struct ShowChestEarnedModalNote {
    std::string chestId;
    ChestLab* chestLab = nullptr;
};
struct ShowChestInventoryModalNote {
    ChestLab* chestLab = nullptr;
};
struct ShowChestSlotsFullModalNote {
    std::string chestId;
    ChestLab* chestLab = nullptr;
};
// A finished chest was collected.
struct ShowChestRewardModalNote {
    std::shared_ptr<Chest> chest;
};
// A tiered boss ran out of active time: extend or not.
struct ShowBossExtensionModal {
    TieredBossInterface* boss = nullptr;
};
// A streak boss is cooling down.
struct ShowBossCooldownNote {
    TieredBossInterface* boss = nullptr;
};
// The goon crafter screen, on a recipe when named.
struct ShowGoonCrafterModalNote {
    GoonCrafter* building = nullptr;
    std::string recipeId;
};
// The research screen, on a recipe when named.
struct ShowResearchBuildingModalNote {
    ResearchBuilding* building = nullptr;
    std::string recipeId;
};
// A research was collected.
struct ResearchCollectedNote {
    ResearchBuilding* building = nullptr;
    RecipeOffer* offer = nullptr;
};
// A building complex was tapped.
struct ShowBuildingComplexModalNote {
    RentBuildingComplex* complex = nullptr;
};
// The investigations of a building; a named one opens its details once listed.
struct ShowInvestigationList {
    CSIBuilding* building = nullptr;
    std::string investigationId;
};
struct ShowCSIInvestigationDetailsNote {
    const Investigation* investigation = nullptr;
    const CSISet* set = nullptr;
};
struct ShowCSICharacterPickerNote {
    const Investigation* investigation = nullptr;
    const CSISet* set = nullptr;
};
namespace Campaign {
// A campaign node by its record or its id; posters fill the record.
using NodeRef = std::variant<const NodeInfo*, std::string>;
// A campaign battle was won with that many stars.
struct NodeCompleted {
    NodeRef node;
    uint64_t stars = 0;
};
// A campaign battle was lost.
struct NodeFailed {
    NodeRef node;
};
}  // namespace Campaign
// The hero management screen.
struct ShowHeroManagementVC {
    ProgressionCombatant* combatant = nullptr;
};
struct ShowCharacterUpgradeFinderVC {};
// The campaign map at a campaign, a map, a node group or a node.
struct ShowPveMapNote {
    std::variant<const Campaign::Info*, const Campaign::MapInfo*, const Campaign::NodeGroupInfo*,
                 const Campaign::NodeInfo*>
        target;
};
// A hero's power set (never empty).
struct ShowPowerInfoPopup {
    ProgressionCombatant* combatant = nullptr;
    std::string powerSetId;
};
// A hero's powers, on a power set when named.
struct ShowPowerUpgradeVCNote {
    ProgressionCombatant* combatant = nullptr;
    std::string powerSetId;
};
struct ShowStatsDetailPopup {
    ProgressionCombatant* combatant = nullptr;
};
namespace Gacha::Notification {
// Reveals a paid gacha box.
struct ShowReveal {
    Box* box = nullptr;
};
}  // namespace Gacha::Notification

}  // namespace Vrn

// The dialog notes in the order the dialog manager subscribes to them: X(note type, handler).
// Alerts, purchases, buildings and characters.
#define VRN_ZO_DIALOG_NOTES_ALERTS(X)                                         \
    X(::Vrn::GenericAlertNote, onGenericAlert)                                \
    X(::Vrn::ConfirmPurchaseNote, onConfirmPurchase)                          \
    X(::Vrn::ShowModalNote, onShowModal)                                      \
    X(::Vrn::ShowDistrictModalNote, onShowDistrictModal)                      \
    X(::Vrn::ShowBuildingModalNote, onShowBuildingModal)                      \
    X(::Vrn::LootCacheFullNote, onLootCacheFull)                              \
    X(::Vrn::ShowCrafterNote, onShowCrafter)                                  \
    X(::Vrn::ShowCharacterDialogNote, onShowCharacterDialog)                  \
    X(::Vrn::PopupCharacterDialogNote, onPopupCharacterDialog)                \
    X(::Vrn::ShowGoalCharacterDialogNote, onShowGoalCharacterDialog)          \
    X(::Vrn::ShowCharActionModalNote, onShowCharActionModal)                  \
    X(::Vrn::ShowSkinShopNote, onShowSkinShop)                                \
    X(::Vrn::ShowCharActionBuildingModalNote, onShowCharActionBuildingModal)  \
    X(::Vrn::CharacterUnlockedNote, onCharacterUnlocked)                      \
    X(::Vrn::ShowSkinUnlockedNote, onShowSkinUnlocked)                        \
    X(::Vrn::CharacterRevealedNote, onCharacterRevealed)                      \
    X(::Vrn::BuildingRevealedNote, onBuildingRevealed)                        \
    X(::Vrn::ShowBriberyTooltipNote, onShowBriberyTooltip)                    \
    X(::Vrn::ShowUpgradeModalNote, onShowUpgradeModal)                        \
    X(::Vrn::ShowUpgradeCelebratoryModalNote, onShowUpgradeCelebratoryModal)  \
    X(::Vrn::Hangouts::RelationshipLeveledUp, onRelationshipLeveledUp)        \
    X(::Vrn::Hangouts::ActionCompleted, onHangoutActionCompleted)             \
    X(::Vrn::ShowBuildingInfoPopupNote, onShowBuildingInfoPopup)              \
    X(::Vrn::ShowActionBusyModal, onShowActionBusyModal)                      \
    X(::Vrn::ShowBuildingBusyModal, onShowBuildingBusyModal)                  \
    X(::Vrn::ShowDebrisBusyModal, onShowDebrisBusyModal)

// HUD dialogue, quests, resources, visits and login.
#define VRN_ZO_DIALOG_NOTES_HUD(X)                                \
    X(::Vrn::ShowHUDDialogueNote, onShowHUDDialogue)              \
    X(::Vrn::ShowTimedHUDDialogueNote, onShowTimedHUDDialogue)    \
    X(::Vrn::HideHUDDialogueNote, onHideHUDDialogue)              \
    X(::Vrn::ShowProceduralMissionsNote, onShowProceduralMissions) \
    X(::Vrn::ShowGoalInfoNote, onShowGoalInfo)                    \
    X(::Vrn::ShowVoucherPurchaseNote, onShowVoucherPurchase)      \
    X(::Vrn::NotEnoughResourcesNote, onNotEnoughResources)        \
    X(::Vrn::ShowSocialTransitionNote, onShowSocialTransition)    \
    X(::Vrn::ShowLoginConnectError, onShowLoginConnectError)      \
    X(::Vrn::ShowLoginErrorNote, onShowLoginError)                \
    X(::Vrn::ShowGenericModalNote, onShowGenericModal)

// Letterbox, shop, ads, bosses, perks, chests, research, investigations, campaign and heroes.
#define VRN_ZO_DIALOG_NOTES_COMBAT(X)                                                \
    X(::Vrn::ShowLetterbox, onShowLetterbox)                                         \
    X(::Vrn::HideLetterbox, onHideLetterbox)                                         \
    X(::Vrn::ShowShopOfferNote, showShopItem)                                        \
    X(::Vrn::IAPShowFailNote, onIAPShowFail)                                         \
    X(::Vrn::ShowNuxSelfieModalNote, onShowNuxSelfieModal)                           \
    X(::Vrn::ShowVideoAdsModalNote, onShowVideoAdsModal)                             \
    X(::Vrn::ShowAgeGateNote, onShowAgeGate)                                         \
    X(::Vrn::ShowTOSNote, onShowTOS)                                                 \
    X(::Vrn::NotEnoughCoinsOBNote, onNotEnoughCoinsOB)                               \
    X(::Vrn::ShowRentFastFinishNote, onShowRentFastFinish)                           \
    X(::Vrn::ShowEventHubNote, onShowEventHub)                                       \
    X(::Vrn::ShowCombatSelectionNote, onShowCombatSelection)                         \
    X(::Vrn::GoonSquatterSelectNote, onGoonSquatterSelect)                           \
    X(::Vrn::BossGoonSquatterSelectNote, onBossGoonSquatterSelect)                   \
    X(::Vrn::ShowBossBattleNote, onShowBossBattle)                                   \
    X(::Vrn::ShowBossNote, onShowBoss)                                               \
    X(::Vrn::ShowPerkModalNote, onShowPerkModal)                                     \
    X(::Vrn::ShowPerkInfoModalNote, onShowPerkInfoModal)                             \
    X(::Vrn::ShowPerkRequirementsModalNote, onShowPerkRequirementsModal)             \
    X(::Vrn::ShowChestEarnedModalNote, onShowChestEarnedModal)                       \
    X(::Vrn::ShowChestInventoryModalNote, onShowChestInventoryModal)                 \
    X(::Vrn::ShowChestSlotsFullModalNote, onShowChestSlotsFullModal)                 \
    X(::Vrn::ShowChestRewardModalNote, onShowChestRewardModal)                       \
    X(::Vrn::PerkLevelUp, onPerkLevelUp)                                             \
    X(::Vrn::ShowBossExtensionModal, onShowBossExtensionModal)                       \
    X(::Vrn::ShowBossCooldownNote, onShowBossCooldown)                               \
    X(::Vrn::EventEndedNote, onEventEnded)                                           \
    X(::Vrn::ShowGoonCrafterModalNote, onShowGoonCrafterModal)                       \
    X(::Vrn::ShowResearchBuildingModalNote, onShowResearchBuildingModal)             \
    X(::Vrn::ResearchCollectedNote, onResearchCollected)                             \
    X(::Vrn::ShowLatcherAttackNote, onShowLatcherAttack)                             \
    X(::Vrn::ShowBuildingComplexModalNote, onShowBuildingComplexModal)               \
    X(::Vrn::ShowInvestigationList, onShowInvestigationList)                         \
    X(::Vrn::ShowCSIInvestigationDetailsNote, onShowCSIInvestigationDetails)         \
    X(::Vrn::ShowCSICharacterPickerNote, onShowCSICharacterPicker)                   \
    X(::Vrn::ShowCharacterFinderNote, onShowCharacterFinder)                         \
    X(::Vrn::Campaign::NodeCompleted, onNodeCompleted)                               \
    X(::Vrn::Campaign::NodeFailed, onNodeFailed)                                     \
    X(::Vrn::ShowHeroManagementVC, onShowHeroManagementVC)                           \
    X(::Vrn::ShowCharacterUpgradeFinderVC, onShowCharacterUpgradeFinderVC)           \
    X(::Vrn::ShowPveMapNote, onShowPveMap)                                           \
    X(::Vrn::ShowPowerInfoPopup, onShowPowerInfoPopup)                               \
    X(::Vrn::ShowPowerUpgradeVCNote, onShowPowerUpgradeVC)                           \
    X(::Vrn::ShowStatsDetailPopup, onShowStatsDetailPopup)                           \
    X(::Vrn::GoalAcknowledgedNote, onGoalAcknowledged)                               \
    X(::Vrn::Gacha::Notification::ShowReveal, onShowReveal)                          \
    X(::Vrn::UnlockableProgressionCombatants, onUnlockableProgressionCombatants)

// All 84.
#define VRN_ZO_DIALOG_NOTES(X)     \
    VRN_ZO_DIALOG_NOTES_ALERTS(X)  \
    VRN_ZO_DIALOG_NOTES_HUD(X)     \
    VRN_ZO_DIALOG_NOTES_COMBAT(X)
