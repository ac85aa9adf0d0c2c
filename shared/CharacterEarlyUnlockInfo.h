#pragma once
// A hero's early-unlock offer: a record of the section "CharacterEarlyUnlock" keyed by the hero's
// "characterId" (CharacterEarlyUnlockInfoFactory), with the texts and images of its shop tile,
// info modal and action modal.

#include <string>
#include <vector>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

struct CharacterEarlyUnlockInfo {
    bool enabled = false;
    std::string consideredEarlyUnlockPredicate;
    std::string infoShopTileJson;
    std::string infoModalJson;
    LocalizedText infoDesc1;
    LocalizedText infoDesc2;
    LocalizedText infoAbilityName;
    LocalizedText infoAbilityDesc;
    std::string infoAbilityImage;
    std::string actionModalJson;
    LocalizedText actionAbilityDesc;
    LocalizedText actionAbilityLabel;
    std::string actionAbilityImage;
    std::vector<std::string> actionIds;

    void initFromJson(const JsonMap& record);
};

}  // namespace Vrn
