#pragma once
// The name of a hint request ("hintMaterial", "hintCurrency" ...): one text, matched by exact,
// case-sensitive equality. The names are part of the configuration vocabulary (script-action
// arguments and configured records carry them), so the constants below are the whole set.

#include <string>
#include <utility>

namespace Vrn {

class HintType {
public:
    HintType() = default;
    explicit HintType(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    bool operator==(const HintType& other) const { return m_name == other.m_name; }
    bool operator!=(const HintType& other) const { return m_name != other.m_name; }

    // The names (the lookup dispatches all but the last four).
    static const HintType Prefix;  // "hint": the game's hint hook takes any name beginning so
    static const HintType Action;
    static const HintType ActionFromActions;
    static const HintType ActionGroup;
    static const HintType Character;
    static const HintType Building;
    static const HintType TeaserBuilding;
    static const HintType Relic;
    static const HintType BasicRelic;
    static const HintType GuardedRelic;
    static const HintType Material;
    static const HintType Currency;
    static const HintType Skin;
    static const HintType Squatter;
    static const HintType SquatterGroup;
    static const HintType Latcher;
    static const HintType Boss;
    static const HintType BossGoonSquatter;
    static const HintType Investigation;
    static const HintType ProgressionCombatant;
    static const HintType CharacterMaterial;
    static const HintType BuildingMaterial;
    static const HintType BuyBuilding;
    static const HintType ClearingDebris;

private:
    std::string m_name;
};

}  // namespace Vrn
