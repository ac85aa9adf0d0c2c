#pragma once
// Notes that ask the game's dialog manager to open a dialog, modal, popup, tooltip, HUD
// dialogue or letterbox. The posting systems give them their fields.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace Vrn {

class Building;
class Character;
class District;
class LootCache;
class ViewController;
class ZOPlaceable;
class ZOPlayer;
struct ZOPurchaseResult;
struct ZOTrackingInfo;

struct GenericAlertNote {};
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
struct ShowBuildingModalNote {};
// The loot cache lacks room for a batch; reason "notEnoughStorage".
struct LootCacheFullNote {
    LootCache* lootCache = nullptr;
    std::string reason;
};
struct ShowCrafterNote {};
struct ShowCharacterDialogNote {};
// A hero's line of dialogue, with what runs once it is dismissed.
struct PopupCharacterDialogNote {
    Character* character = nullptr;
    std::string message;
    std::function<void()> callback;
};
struct ShowGoalCharacterDialogNote {};
struct ShowCharActionModalNote {};
struct ShowSkinShopNote {};
struct ShowCharActionBuildingModalNote {};
// A hero became available, through its bribe goal or otherwise.
struct CharacterUnlockedNote {
    Character* character = nullptr;
    bool viaBribeGoal = false;
};
struct ShowSkinUnlockedNote {};
struct CharacterRevealedNote {};
// A building's opening is complete (posted by its sprite after the smoke).
struct BuildingRevealedNote {
    Building* building = nullptr;
};
struct ShowBriberyTooltipNote {};
struct ShowUpgradeModalNote {};
// An upgrade finished: the celebration screen for the building.
struct ShowUpgradeCelebratoryModalNote {
    Building* building = nullptr;
    std::string extra;
    bool flag = false;
};
namespace Hangouts {
struct RelationshipLeveledUp {};
struct ActionCompleted {};
}  // namespace Hangouts
struct ShowBuildingInfoPopupNote {};
struct ShowActionBusyModal {};
struct ShowBuildingBusyModal {};
struct ShowDebrisBusyModal {};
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
struct HideHUDDialogueNote {};
struct ShowProceduralMissionsNote {};
struct ShowGoalInfoNote {};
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
struct ShowSocialTransitionNote {};
struct ShowLoginConnectError {};
struct ShowLoginErrorNote {};
struct ShowGenericModalNote {};
// The event hub button was tapped; the text names what to open (empty: the hub itself).
struct ShowEventHubNote {
    std::string text;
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

}  // namespace Vrn

// The dialog notes in the order the dialog manager subscribes to them: X(note type).
#define VRN_ZO_DIALOG_NOTES(X)                 \
    X(::Vrn::GenericAlertNote)                 \
    X(::Vrn::ConfirmPurchaseNote)              \
    X(::Vrn::ShowModalNote)                    \
    X(::Vrn::ShowDistrictModalNote)            \
    X(::Vrn::ShowBuildingModalNote)            \
    X(::Vrn::LootCacheFullNote)                \
    X(::Vrn::ShowCrafterNote)                  \
    X(::Vrn::ShowCharacterDialogNote)          \
    X(::Vrn::PopupCharacterDialogNote)         \
    X(::Vrn::ShowGoalCharacterDialogNote)      \
    X(::Vrn::ShowCharActionModalNote)          \
    X(::Vrn::ShowSkinShopNote)                 \
    X(::Vrn::ShowCharActionBuildingModalNote)  \
    X(::Vrn::CharacterUnlockedNote)            \
    X(::Vrn::ShowSkinUnlockedNote)             \
    X(::Vrn::CharacterRevealedNote)            \
    X(::Vrn::BuildingRevealedNote)             \
    X(::Vrn::ShowBriberyTooltipNote)           \
    X(::Vrn::ShowUpgradeModalNote)             \
    X(::Vrn::ShowUpgradeCelebratoryModalNote)  \
    X(::Vrn::Hangouts::RelationshipLeveledUp)  \
    X(::Vrn::Hangouts::ActionCompleted)        \
    X(::Vrn::ShowBuildingInfoPopupNote)        \
    X(::Vrn::ShowActionBusyModal)              \
    X(::Vrn::ShowBuildingBusyModal)            \
    X(::Vrn::ShowDebrisBusyModal)              \
    X(::Vrn::ShowHUDDialogueNote)              \
    X(::Vrn::ShowTimedHUDDialogueNote)         \
    X(::Vrn::HideHUDDialogueNote)              \
    X(::Vrn::ShowProceduralMissionsNote)       \
    X(::Vrn::ShowGoalInfoNote)                 \
    X(::Vrn::ShowVoucherPurchaseNote)          \
    X(::Vrn::NotEnoughResourcesNote)           \
    X(::Vrn::ShowSocialTransitionNote)         \
    X(::Vrn::ShowLoginConnectError)            \
    X(::Vrn::ShowLoginErrorNote)               \
    X(::Vrn::ShowGenericModalNote)             \
    X(::Vrn::ShowLetterbox)                    \
    X(::Vrn::HideLetterbox)
