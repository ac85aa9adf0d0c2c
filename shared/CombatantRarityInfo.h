#pragma once
// One step of a hero's rarity ladder: the power sets it unlocks, its badge and name, what
// reaching it costs, and the loot dispenser a duplicate hero of this rarity turns into. A record
// of the table "CombatantRarity".

#include <string>
#include <vector>

#include "PriceFactory.h"
#include "common/Localization/LocalDataManager.h"
#include "core/LazyObject.h"

namespace Vrn {

class JsonMap;

struct CombatantRarityInfo {
    void initFromJson(const JsonMap& record);

    std::string id;
    std::vector<std::string> powerSetIds;
    std::string badge = "badge_rare_1.png";
    LocalizedText name;
    // Id of the "LootDispenser" record a duplicate hero yields; empty: a duplicate yields nothing.
    std::string duplicateLootDispenser;
    // Price of reaching this rarity; an empty id makes it free.
    LazyObject<PriceFactory> price;
};

}  // namespace Vrn
