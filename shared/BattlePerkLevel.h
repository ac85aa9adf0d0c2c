#pragma once
// One level of a battle perk level set: the material count it needs, the modifiers it puts on
// the perk's buff, its buyout and level-up prices, and what keeps it out of reach. Built from
// one element of the section "BattlePerkLevel"; immutable once read.

#include <cstdint>
#include <optional>
#include <string>

namespace Vrn {

class JsonMap;
class Price;

class BattlePerkLevel {
public:
    // A modifier the level leaves to the buff.
    static constexpr float kNotSet = 3.4028235e38f;

    // Fatal for a missing or empty "levelSetId" or a level-up price the price table lacks.
    explicit BattlePerkLevel(const JsonMap& record);

    // The modifiers with the unset one neutral (0 added, 1 multiplied).
    float getAdditiveModifier() const { return additiveModifier == kNotSet ? 0.0f : additiveModifier; }
    float getMultiplicativeModifier() const { return multiplicativeModifier == kNotSet ? 1.0f : multiplicativeModifier; }
    bool hasAdditiveModifier() const { return additiveModifier != kNotSet; }
    bool hasMultiplicativeModifier() const { return multiplicativeModifier != kNotSet; }

    std::string levelSetId;
    int32_t level = 0;
    int32_t materialCountRequired = 1;
    float additiveModifier = kNotSet;
    float multiplicativeModifier = kNotSet;
    // Premium price of the whole material requirement.
    int64_t buyoutPremium = 0;
    // Owned by the price table; null without a price.
    const Price* levelUpPrice = nullptr;
    bool comingSoon = false;
    std::string predicate;
    // Texts of the configured tokens; absent when not configured or empty.
    std::optional<std::string> lockTitle;
    std::optional<std::string> lockText;
};

}  // namespace Vrn
