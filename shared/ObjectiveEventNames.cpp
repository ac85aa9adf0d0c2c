#include "ObjectiveEventNames.h"

#include <algorithm>
#include <utility>

namespace Vrn::ObjectiveEvent {

// One translation unit: made in this order at start-up.
const std::string repairBuilding = "repairBuilding";
const std::string constructionStart = "constructionStart";
const std::string finishConstruction = "finishConstruction";
const std::string instantFinishConstruction = "instantFinishConstruction";
const std::string startBuildingConstruction = "startBuildingConstruction";
const std::string moveBuilding = "moveBuilding";
const std::string startNewBuildingPhase = "startNewBuildingPhase";
const std::string tapBuilding = "tapBuilding";
const std::string buildingOpened = "buildingOpened";
const std::string actionCompleted = "actionCompleted";
const std::string characterBribed = "characterBribed";
const std::string characterSelected = "characterSelected";
const std::string chDragStarted = "chDragStarted";
const std::string chDragEnded = "chDragEnded";
const std::string craftSkin = "craftSkin";
const std::string startCraftSkin = "startCraftSkin";
const std::string putOnSkin = "putOnSkin";
const std::string putSkinOnChar = "putSkinOnChar";
const std::string clearSquatterGoal = "clearSquatterGoal";
const std::string visitNeighbor = "visitNeighbor";
const std::string inviteNeighbor = "inviteNeighbor";
const std::string sendSocialGift = "sendSocialGift";
const std::string enterDecorateMode = "enterDecorateMode";
const std::string exitDecorateMode = "exitDecorateMode";
const std::string viewedFaceSpace = "viewedFaceSpace";
const std::string showEventHub = "showEventHub";
const std::string showEventHubTab = "showEventHubTab";
const std::string characterLevelChanged = "characterLevelChanged";
const std::string notEnoughBuilders = "notEnoughBuilders";
const std::string builderAssigned = "builderAssigned";
const std::string builderUnlocked = "builderUnlocked";
const std::string stashBuilding = "stashBuilding";
const std::string collectRent = "collectRent";
const std::string collectRentSkin = "collectRentSkin";
const std::string constructBlankRoom = "constructBlankRoom";
const std::string latcherZapped = "latcherZapped";
const std::string startEventEpisode = "startEventEpisode";
const std::string finishEventEpisode = "finishEventEpisode";
const std::string districtUnlocked = "districtUnlocked";
const std::string bombDropped = "bombDropped";
const std::string bombKilled = "bombKilled";
const std::string squatterBombed = "squatterBombed";
const std::string blockUnlocked = "blockUnlocked";
const std::string blockBeginClear = "blockBeginClear";
const std::string blockTapped = "blockTapped";
const std::string unlockModalOpened = "unlockModalOpened";
const std::string bribeClosed = "bribeClosed";
const std::string bribeBuyout = "bribeBuyout";
const std::string bribeTapped = "bribeTapped";
const std::string closeCharUnlockModal = "closeCharUnlockModal";
const std::string modalShown = "modalShown";
const std::string confirmPurchaseOpened = "confirmPurchaseOpened";
const std::string placeFromInventory = "placeFromInventory";
const std::string goalCompleted = "goalCompleted";
const std::string eventBuildingStartAnimation = "eventBuildingStartAnimation";
const std::string materialAdded = "materialAdded";
const std::string materialEarned = "materialEarned";
const std::string gainedEventXp = "gainedEventXp";
const std::string eventLevelUp = "eventLevelUp";
const std::string giftBoxPlaced = "giftBoxPlaced";
const std::string movingDecoPurchased = "movingDecoPurchased";
const std::string destroyedSpaceObject = "destroyedSpaceObject";
const std::string eventPrizeClaimed = "eventPrizeClaimed";
const std::string poweredAttackUsed = "poweredAttackUsed";
const std::string poweredAttackHit = "poweredAttackHit";
const std::string poweredAttackHitBoss = "poweredAttackHitBoss";
const std::string combatWon = "combatWon";
const std::string combatLost = "combatLost";
const std::string squatterDefeated = "squatterDefeated";
const std::string enemyDefeated = "enemyDefeated";
const std::string squatterGroupDefeated = "squatterGroupDefeated";
const std::string combatBegin = "combatBegin";
const std::string combatEnd = "combatEnd";
const std::string goonTrained = "goonTrained";
const std::string goonSquatterDefeated = "goonSquatterDefeated";
const std::string cutsceneStarted = "cutsceneStarted";
const std::string cutsceneEnded = "cutsceneEnded";
const std::string bossTierCleared = "bossTierCleared";
const std::string latcherDestroyed = "latcherDestroyed";
const std::string miniShrineUnlocked = "miniShrineUnlocked";
const std::string chestOpened = "chestOpened";
const std::string chestRewardCollected = "chestRewardCollected";
const std::string bombModalOpened = "bombModalOpened";
const std::string shopClosed = "shopClosed";
const std::string finishIntroAnimation = "finishIntroAnimation";
const std::string tappedCharacter = "tappedCharacter";
const std::string startAction = "startAction";
const std::string actionTimeout = "actionTimeout";
const std::string finishVideoPlayback = "finishVideoPlayback";
const std::string dialogueClosed = "dialogueClosed";
const std::string openActionModal = "openActionModal";
const std::string bribeStepCompleted = "bribeStepCompleted";
const std::string materialFastFinish = "materialFastFinish";
const std::string bribeGoPressed = "bribeGoPressed";
const std::string blockReady = "blockReady";
const std::string shopOpened = "shopOpened";
const std::string shopItemDragged = "shopItemDragged";
const std::string ffBribeModalOpened = "ffBribeModalOpened";
const std::string repairTimeout = "repairTimeout";
const std::string promptFastFinish = "promptFastFinish";
const std::string tapQuestGoButton = "tapQuestGoButton";
const std::string closeFaceSpace = "closeFaceSpace";
const std::string closeFastFinish = "closeFastFinish";
const std::string cancelFastFinish = "cancelFastFinish";
const std::string openQuestInfo = "openQuestInfo";
const std::string scrollShop = "scrollShop";
const std::string socialTapped = "socialTapped";
const std::string tapPlayspace = "tapPlayspace";
const std::string loadedRemote = "loadedRemote";
const std::string closeDecoMode = "closeDecoMode";
const std::string tapRemoteCharacter = "tapRemoteCharacter";
const std::string tapFacebookLogin = "tapFacebookLogin";
const std::string giveGiftButtonLoaded = "giveGiftButtonLoaded";
const std::string tapGiveGift = "tapGiveGift";
const std::string duskRoamPositionInitialized = "duskRoamPositionInitialized";

const std::vector<const std::string*>& all()
{
    static const std::vector<const std::string*> names = {
        &repairBuilding, &constructionStart, &finishConstruction, &instantFinishConstruction,
        &startBuildingConstruction, &moveBuilding, &startNewBuildingPhase, &tapBuilding, &buildingOpened,
        &actionCompleted, &characterBribed, &characterSelected, &chDragStarted, &chDragEnded, &craftSkin,
        &startCraftSkin, &putOnSkin, &putSkinOnChar, &clearSquatterGoal, &visitNeighbor, &inviteNeighbor,
        &sendSocialGift, &enterDecorateMode, &exitDecorateMode, &viewedFaceSpace, &showEventHub, &showEventHubTab,
        &characterLevelChanged, &notEnoughBuilders, &builderAssigned, &builderUnlocked, &stashBuilding, &collectRent,
        &collectRentSkin, &constructBlankRoom, &latcherZapped, &startEventEpisode, &finishEventEpisode,
        &districtUnlocked, &bombDropped, &bombKilled, &squatterBombed, &blockUnlocked, &blockBeginClear,
        &blockTapped, &unlockModalOpened, &bribeClosed, &bribeBuyout, &bribeTapped, &closeCharUnlockModal,
        &modalShown, &confirmPurchaseOpened, &placeFromInventory, &goalCompleted, &eventBuildingStartAnimation,
        &materialAdded, &materialEarned, &gainedEventXp, &eventLevelUp, &giftBoxPlaced, &movingDecoPurchased,
        &destroyedSpaceObject, &eventPrizeClaimed, &poweredAttackUsed, &poweredAttackHit, &poweredAttackHitBoss,
        &combatWon, &combatLost, &squatterDefeated, &enemyDefeated, &squatterGroupDefeated, &combatBegin, &combatEnd,
        &goonTrained, &goonSquatterDefeated, &cutsceneStarted, &cutsceneEnded, &bossTierCleared, &latcherDestroyed,
        &miniShrineUnlocked, &chestOpened, &chestRewardCollected, &bombModalOpened, &shopClosed,
        &finishIntroAnimation, &tappedCharacter, &startAction, &actionTimeout, &finishVideoPlayback, &dialogueClosed,
        &openActionModal, &bribeStepCompleted, &materialFastFinish, &bribeGoPressed, &blockReady, &shopOpened,
        &shopItemDragged, &ffBribeModalOpened, &repairTimeout, &promptFastFinish, &tapQuestGoButton, &closeFaceSpace,
        &closeFastFinish, &cancelFastFinish, &openQuestInfo, &scrollShop, &socialTapped, &tapPlayspace,
        &loadedRemote, &closeDecoMode, &tapRemoteCharacter, &tapFacebookLogin, &giveGiftButtonLoaded, &tapGiveGift,
        &duskRoamPositionInitialized};
    return names;
}

std::vector<std::string> hangoutNames(const std::string& prefix, std::vector<std::string> characterIds)
{
    std::sort(characterIds.begin(), characterIds.end());
    std::vector<std::string> names;
    std::string joined = prefix;
    for (const std::string& id : characterIds) {
        names.push_back(prefix + "_" + id);
        joined += "_" + id;
    }
    names.push_back(std::move(joined));
    return names;
}

std::string relationshipLevelUpName(int level, const std::string& characterId)
{
    return "relationshipLevelUp_" + std::to_string(level) + characterId;
}

std::string relationshipSetLevelUpName(int level)
{
    return "relationshipSetLevelUp_" + std::to_string(level);
}

}  // namespace Vrn::ObjectiveEvent
