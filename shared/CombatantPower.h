#pragma once
// One numbered tier of a hero power set: its price, the predicate that lets it be bought, the
// stat boosts it gives and its texts. Built from one element of the section "CombatantPower";
// the power table owns the tiers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CombatantPowerSetFactory.h"
#include "Predicate.h"
#include "PriceFactory.h"
#include "common/Localization/LocalDataManager.h"
#include "core/LazyObject.h"

namespace Vrn {

class JsonMap;

struct CombatantPower {
    // Fatal for a tier below 1 (also a missing "tier").
    explicit CombatantPower(const JsonMap& record);

    // Purchase
    // The predicate says no to buying it now.
    bool isLocked() const;
    // The local player's evaluation of the price says it is affordable.
    bool canAfford();

    // Texts
    // Empty for tier 1; else the set's upgrade format fed with (token - 1) x 100 per token.
    std::string upgradeDescription();

    LazyObject<CombatantPowerSetFactory> set;
    std::string setId;
    // setId followed by the decimal tier ("shield3").
    std::string key;
    int32_t tier = 0;
    // Combat stat id to boost; only boosts above 0 are kept.
    std::map<int32_t, float> statBoosts;
    std::vector<float> upgradeTokens;
    LazyObject<PriceFactory> price;
    Predicate predicate = Predicate::alwaysTrue;
    LocalizedText levelText;
    LocalizedText unlockDescription;
};

}  // namespace Vrn
