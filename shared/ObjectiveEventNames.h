#pragma once
// The objective event names that goals count: the fixed names every reporter shares, in the
// order they are made, and the names composed at report time (hangouts, relationship levels).
// Matching is exact and case-sensitive, so these are also the names the configuration uses.

#include <cstddef>
#include <string>
#include <vector>

namespace Vrn::ObjectiveEvent {

extern const std::string repairBuilding;
extern const std::string constructionStart;
extern const std::string finishConstruction;
extern const std::string instantFinishConstruction;
extern const std::string startBuildingConstruction;
extern const std::string moveBuilding;
extern const std::string startNewBuildingPhase;
extern const std::string tapBuilding;
extern const std::string buildingOpened;
extern const std::string actionCompleted;
extern const std::string characterBribed;
extern const std::string characterSelected;
extern const std::string chDragStarted;
extern const std::string chDragEnded;
extern const std::string craftSkin;
extern const std::string startCraftSkin;
extern const std::string putOnSkin;
extern const std::string putSkinOnChar;
extern const std::string clearSquatterGoal;
extern const std::string visitNeighbor;
extern const std::string inviteNeighbor;
extern const std::string sendSocialGift;
extern const std::string enterDecorateMode;
extern const std::string exitDecorateMode;
extern const std::string viewedFaceSpace;
extern const std::string showEventHub;
extern const std::string showEventHubTab;
extern const std::string characterLevelChanged;
extern const std::string notEnoughBuilders;
extern const std::string builderAssigned;
extern const std::string builderUnlocked;
extern const std::string stashBuilding;
extern const std::string collectRent;
extern const std::string collectRentSkin;
extern const std::string constructBlankRoom;
extern const std::string latcherZapped;
extern const std::string startEventEpisode;
extern const std::string finishEventEpisode;
extern const std::string districtUnlocked;
extern const std::string bombDropped;
extern const std::string bombKilled;
extern const std::string squatterBombed;
extern const std::string blockUnlocked;
extern const std::string blockBeginClear;
extern const std::string blockTapped;
extern const std::string unlockModalOpened;
extern const std::string bribeClosed;
extern const std::string bribeBuyout;
extern const std::string bribeTapped;
extern const std::string closeCharUnlockModal;
extern const std::string modalShown;
extern const std::string confirmPurchaseOpened;
extern const std::string placeFromInventory;
extern const std::string goalCompleted;
extern const std::string eventBuildingStartAnimation;
extern const std::string materialAdded;
extern const std::string materialEarned;
extern const std::string gainedEventXp;
extern const std::string eventLevelUp;
extern const std::string giftBoxPlaced;
extern const std::string movingDecoPurchased;
extern const std::string destroyedSpaceObject;
extern const std::string eventPrizeClaimed;
extern const std::string poweredAttackUsed;
extern const std::string poweredAttackHit;
extern const std::string poweredAttackHitBoss;
extern const std::string combatWon;
extern const std::string combatLost;
extern const std::string squatterDefeated;
extern const std::string enemyDefeated;
extern const std::string squatterGroupDefeated;
extern const std::string combatBegin;
extern const std::string combatEnd;
extern const std::string goonTrained;
extern const std::string goonSquatterDefeated;
extern const std::string cutsceneStarted;
extern const std::string cutsceneEnded;
extern const std::string bossTierCleared;
extern const std::string latcherDestroyed;
extern const std::string miniShrineUnlocked;
extern const std::string chestOpened;
extern const std::string chestRewardCollected;
extern const std::string bombModalOpened;
extern const std::string shopClosed;
extern const std::string finishIntroAnimation;
extern const std::string tappedCharacter;
extern const std::string startAction;
extern const std::string actionTimeout;
extern const std::string finishVideoPlayback;
extern const std::string dialogueClosed;
extern const std::string openActionModal;
extern const std::string bribeStepCompleted;
extern const std::string materialFastFinish;
extern const std::string bribeGoPressed;
extern const std::string blockReady;
extern const std::string shopOpened;
extern const std::string shopItemDragged;
extern const std::string ffBribeModalOpened;
extern const std::string repairTimeout;
extern const std::string promptFastFinish;
extern const std::string tapQuestGoButton;
extern const std::string closeFaceSpace;
extern const std::string closeFastFinish;
extern const std::string cancelFastFinish;
extern const std::string openQuestInfo;
extern const std::string scrollShop;
extern const std::string socialTapped;
extern const std::string tapPlayspace;
extern const std::string loadedRemote;
extern const std::string closeDecoMode;
extern const std::string tapRemoteCharacter;
extern const std::string tapFacebookLogin;
extern const std::string giveGiftButtonLoaded;
extern const std::string tapGiveGift;
extern const std::string duskRoamPositionInitialized;

// Every fixed name, in the order above.
const std::vector<const std::string*>& all();

// The hangout family of prefix ("startHangout" or "completeHangout"): prefix_id for each
// participant, then prefix_ followed by all ids joined with "_", ids in ascending text order.
std::vector<std::string> hangoutNames(const std::string& prefix, std::vector<std::string> characterIds);
// "relationshipLevelUp_" followed by the new level and the character id.
std::string relationshipLevelUpName(int level, const std::string& characterId);
// "relationshipSetLevelUp_" followed by the new level.
std::string relationshipSetLevelUpName(int level);

}  // namespace Vrn::ObjectiveEvent
